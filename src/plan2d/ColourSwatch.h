#pragma once

#include <wx/panel.h>

#include "platform/draw/DrawTypes.h"

// A colour shown as a solid rectangle in a black frame; the dialog that
// owns it binds the clicks that change it.
class CColourSwatch : public wxPanel {
public:
    CColourSwatch(wxWindow* parent, int id, draw::COLORREF colour);

    draw::COLORREF GetColour() const { return m_colour; }
    void SetColour(draw::COLORREF colour);

private:
    void OnPaint(wxPaintEvent& event);

    draw::COLORREF m_colour;
};
