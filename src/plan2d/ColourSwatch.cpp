/*
 * Paints a stored colour as one rectangle over the whole client area, outlined with the black pen;
 * a new colour is stored and a repaint is queued.
 */
#include "plan2d/ColourSwatch.h"

#include <wx/dcclient.h>

CColourSwatch::CColourSwatch(wxWindow* parent, int id, draw::COLORREF colour)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(60, 24)), m_colour(colour) {
    Bind(wxEVT_PAINT, &CColourSwatch::OnPaint, this);
}

void CColourSwatch::SetColour(draw::COLORREF colour) {
    m_colour = colour;
    // Refresh(false) skips erasing the background, since the rectangle covers the whole client
    // area anyway.
    Refresh(false);
}

void CColourSwatch::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(
        wxBrush(wxColour(draw::RedOf(m_colour), draw::GreenOf(m_colour), draw::BlueOf(m_colour))));
    const wxSize size = GetClientSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
}
