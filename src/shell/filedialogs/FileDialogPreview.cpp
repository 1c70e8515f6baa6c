/*
 * A child window of a labelled box that paints by asking its rules to draw into a back buffer the
 * size of its client area, then copying that buffer to the screen. On each resize it tells its
 * rules the new area and repaints.
 */
#include "shell/filedialogs/FileDialogPreview.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <utility>

#include "plan2d/BackBufferPaint.h"
#include "platform/draw/ImageDrawContext.h"

CFileDialogPreview::CFileDialogPreview(wxStaticBoxSizer& box, int id, const wxSize& size,
                                       PaintRules paint, SizeRules resize)
    : wxWindow(box.GetStaticBox(), id, wxDefaultPosition, size),
      m_paint(std::move(paint)),
      m_resize(std::move(resize)) {
    // wx will not erase the background, so the paint handler has to cover the whole area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    box.Add(this, 1, wxEXPAND | wxALL, 4);
    Bind(wxEVT_PAINT, &CFileDialogPreview::OnPaint, this);
    // Skip lets the default size handling run; after it, the rules get the new rectangle before
    // the repaint.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        m_resize(GetArea());
        Refresh(false);
    });
}

draw::Rect CFileDialogPreview::GetArea() const {
    const wxSize size = GetClientSize();
    return {0, 0, size.x, size.y};
}

void CFileDialogPreview::OnPaint(wxPaintEvent&) {
    // The paint DC is made before any early return, since wx needs one in every paint handler.
    wxPaintDC dc(this);
    const draw::Rect area = GetArea();
    // A zero-sized client area draws nothing and makes no buffer.
    if (area.IsEmpty()) {
        return;
    }
    // A new buffer is made on each paint, matched to the current client size.
    draw::ImageDrawContext backBuffer(area.Width(), area.Height());
    m_paint(backBuffer);
    ShowBackBuffer(dc, backBuffer);
}
