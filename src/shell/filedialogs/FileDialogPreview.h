#pragma once

#include <wx/window.h>

#include <functional>

#include "platform/draw/DrawTypes.h"

class wxPaintEvent;
class wxStaticBoxSizer;

namespace draw {
class DrawContext;
}

// The preview area of a file dialog's extras, in a labelled box: its rules
// paint it through a back buffer and are told its client rectangle on each
// size.
class CFileDialogPreview : public wxWindow {
public:
    using PaintRules = std::function<void(draw::DrawContext&)>;
    using SizeRules = std::function<void(const draw::Rect&)>;

    // Created inside box and added to it, growing with it.
    CFileDialogPreview(wxStaticBoxSizer& box, int id, const wxSize& size, PaintRules paint,
                       SizeRules resize);

    draw::Rect GetArea() const;

private:
    void OnPaint(wxPaintEvent& event);

    PaintRules m_paint;
    SizeRules m_resize;
};
