/*
 * Hosts the pages in a simplebook child kept below the caption. Each change of caption visibility,
 * caption height or window size calls PlaceBook, which sizes the book to GetMessageRect. Painting
 * clears to the button face and draws through the base class's DrawFrame. ShowBook hides the book
 * to uncover the message.
 */
#include "shell/options/PageFrameWnd.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/simplebook.h>

#include <cmath>

bool CPageFrameWnd::CreateFrame(wxWindow* parent, const wxRect& rect, int id) {
    if (!Create(parent, id, rect.GetPosition(), rect.GetSize(),
                wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN, "Page Frame")) {
        return false;
    }
    // A buffered paint DC needs the paint background style, and OnPaint clears the whole area
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pBook = new wxSimplebook(this, wxID_ANY);
    Bind(wxEVT_PAINT, &CPageFrameWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CPageFrameWnd::OnSize, this);
    PlaceBook();
    return true;
}

wxWindow* CPageFrameWnd::GetFrameWnd() {
    // There is no native handle before Create succeeds, so callers get null rather than an unmade
    // window.
    return GetHandle() != nullptr ? this : nullptr;
}

void CPageFrameWnd::ShowCaption(bool show) {
    CPageFrame::ShowCaption(show);
    PlaceBook();
}

void CPageFrameWnd::SetCaptionHeight(int height) {
    CPageFrame::SetCaptionHeight(height);
    PlaceBook();
}

wxRect CPageFrameWnd::GetMessageRect() {
    wxRect rect = GetFrameClientRect();
    if (IsCaptionShown()) {
        // The extra pixel leaves a line between caption and page: a caption height of 24 in a
        // 300x200 client puts the rect at y 25 with height 175.
        rect.y += GetCaptionHeight() + 1;
        rect.height -= GetCaptionHeight() + 1;
    }
    return rect;
}

void CPageFrameWnd::DrawCaption(wxDC& dc, const wxRect& rect, const wxString& text,
                                const wxBitmap& icon) {
    // GTK cannot read a pixel of the screen back: the strip runs into the
    // face colour the dialog is painted with.
    const wxColour start = wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION);
    const wxColour end = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // At least 1, so a one-pixel strip never divides by zero. For width 101, start red 100 and end
    // red 200, the step is 1.0, column 50 is red 150 and the last column reaches the end colour.
    const int span = std::max(rect.width - 1, 1);
    const double stepRed = static_cast<double>(end.Red() - start.Red()) / span;
    const double stepGreen = static_cast<double>(end.Green() - start.Green()) / span;
    const double stepBlue = static_cast<double>(end.Blue() - start.Blue()) / span;
    for (int x = 0; x < rect.width; ++x) {
        const wxColour colour(static_cast<unsigned char>(std::trunc(start.Red() + x * stepRed)),
                              static_cast<unsigned char>(std::trunc(start.Green() + x * stepGreen)),
                              static_cast<unsigned char>(std::trunc(start.Blue() + x * stepBlue)));
        dc.SetPen(wxPen(colour, 1));
        dc.DrawLine(rect.x + x, rect.y, rect.x + x, rect.GetBottom() + 1);
    }

    wxRect textRect = rect;
    if (icon.IsOk()) {
        // Centred vertically: a height of 24 and a 16-pixel icon put it 4 pixels down. The text
        // then starts past the icon and a 3-pixel gap.
        dc.DrawBitmap(icon, rect.x + 3, rect.y + (rect.height - icon.GetHeight()) / 2, true);
        textRect.x += icon.GetWidth() + 3;
        textRect.width -= icon.GetWidth() + 3;
    }
    textRect.x += 2;
    textRect.width -= 2;
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT));
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT));
    const wxString shown =
        wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, std::max(textRect.width, 0));
    dc.DrawLabel(shown, textRect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

void CPageFrameWnd::ShowBook(bool show) {
    if (m_pBook != nullptr) {
        m_pBook->Show(show);
    }
    // Repaints the whole frame so the message appears or disappears with the book.
    Refresh();
}

void CPageFrameWnd::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    DrawFrame(dc);
}

void CPageFrameWnd::OnSize(wxSizeEvent& event) {
    PlaceBook();
    event.Skip();
}

void CPageFrameWnd::PlaceBook() {
    if (m_pBook != nullptr) {
        m_pBook->SetSize(GetMessageRect());
    }
}
