/*
 * Lays out and paints a page frame's caption strip and the message area below it, inside the frame
 * window's client area. Each setter stores its value and then repaints only the rectangle it
 * affects. DrawFrame paints the caption only while it is shown, and always paints the message.
 */
#include "shell/options/PageFrame.h"

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/window.h>

void CPageFrame::ShowCaption(bool show) {
    m_showCaption = show;
    // The rectangle is computed after the new state is stored, so it reflects that state.
    Invalidate(GetCaptionRect());
}

void CPageFrame::SetCaptionHeight(int height) {
    m_captionHeight = height;
    Invalidate(GetCaptionRect());
}

void CPageFrame::SetCaption(const wxString& text, const wxBitmap& icon) {
    m_caption = text;
    m_captionIcon = icon;
    Invalidate(GetCaptionRect());
}

void CPageFrame::SetMessageText(const wxString& text) {
    m_message = text;
    Invalidate(GetMessageRect());
}

void CPageFrame::SetMessageFormat(int format) {
    m_messageFormat = format;
    Invalidate(GetMessageRect());
}

void CPageFrame::DrawFrame(wxDC& dc) {
    if (m_showCaption) {
        DrawCaption(dc, GetCaptionRect(), m_caption, m_captionIcon);
    }
    DrawMessage(dc, GetMessageRect(), m_message, m_messageFormat);
}

wxRect CPageFrame::GetMessageRect() {
    wxRect rect = GetFrameClientRect();
    if (m_showCaption) {
        // With a 200-pixel client height and a 24-pixel caption, the message starts at y = 24 and
        // is 176 pixels high.
        rect.y += m_captionHeight;
        rect.height -= m_captionHeight;
    }
    return rect;
}

void CPageFrame::DrawMessage(wxDC& dc, const wxRect& rect, const wxString& text, int format) {
    // The message is drawn over the existing background in the system GUI font and button text
    // colour.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    dc.DrawLabel(text, rect, format);
}

wxRect CPageFrame::GetCaptionRect() {
    wxRect rect = GetFrameClientRect();
    // While the caption is hidden its rectangle has zero height, so the message area takes the
    // whole client area.
    rect.height = m_showCaption ? m_captionHeight : 0;
    return rect;
}

// Draws nothing in this class.
void CPageFrame::DrawCaption(wxDC&, const wxRect&, const wxString&, const wxBitmap&) {}

void CPageFrame::Invalidate(const wxRect& rect) {
    // Without a frame window, nothing is refreshed.
    if (wxWindow* window = GetFrameWnd()) {
        window->RefreshRect(rect);
    }
}

wxRect CPageFrame::GetFrameClientRect() {
    wxWindow* window = GetFrameWnd();
    // Without a frame window, the result is an empty rectangle, and so is every rectangle derived
    // from it.
    return window != nullptr ? wxRect(window->GetClientSize()) : wxRect();
}
