/*
 * Paints a tile-pattern editor and routes mouse input to it. Every mouse press, move, release or
 * library drop goes to the CTilePatternEditor first, then calls the changed callback, then
 * repaints. Painting clears to white and shifts the origin by the editor's scroll. Mode 0 draws
 * the tiles with drag and selection outlines and, for arrangement 2, the notched pattern outline.
 * Any other mode draws the composed preview, whose stretched bitmap is cached until the preview
 * generation or zoom changes. CSpellFrame is a sunken 404×404 frame whose only child is the view,
 * filling it.
 */
#include "library/ui/SpellView.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "library/tiles/TilePatternEditor.h"

namespace {

constexpr int kFrameSide = 404;

// Copies the rows as 3-byte BGR pixels and swaps the first and third byte of each into wxImage's
// RGB buffer: B,G,R = 10,20,30 becomes R,G,B = 30,20,10.
wxImage ToWxImage(const image::CImage& source) {
    const std::vector<std::uint8_t> bgr = source.CopyRows(image::PixelLayout::Bgr24);
    wxImage result(source.GetWidth(), source.GetHeight(), false);
    unsigned char* rgb = result.GetData();
    for (std::size_t i = 0; i + 2 < bgr.size(); i += 3) {
        rgb[i] = bgr[i + 2];
        rgb[i + 1] = bgr[i + 1];
        rgb[i + 2] = bgr[i];
    }
    return result;
}

// Gives an empty bitmap for an invalid image or a non-positive size. Nearest-neighbour scaling
// keeps the pixels as hard blocks when zoomed.
wxBitmap Stretched(const image::CImage& source, int width, int height) {
    if (!source.IsValid() || width <= 0 || height <= 0) {
        return {};
    }
    return wxBitmap(ToWxImage(source).Scale(width, height, wxIMAGE_QUALITY_NEAREST));
}

}  // namespace

// The view starts at the parent's client size; the frame's sizer then keeps it filling the parent.
CSpellView::CSpellView(wxWindow* parent, tiles::CTilePatternEditor& editor,
                       std::function<void()> changed)
    : wxWindow(parent, 101, wxDefaultPosition, parent->GetClientSize(), wxWANTS_CHARS, "Viewer"),
      m_editor(editor),
      m_changed(std::move(changed)) {
    // The paint background style stops the toolkit from erasing behind the buffered paint, which
    // draws every pixel itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSpellView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSpellView::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CSpellView::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CSpellView::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSpellView::OnCaptureLost, this);
}

// Every hint leads to the same full repaint.
void CSpellView::OnDocumentUpdate(int /*hint*/) {
    Refresh();
}

void CSpellView::DropLibraryEntry(int x, int y) {
    m_editor.DropAt(x, y);
    m_changed();
    Refresh();
}

// Only while a texture is being dragged in edit mode does the move count as a drag into the
// editor. The cursor answer is always 0.
int CSpellView::GetLibraryDragCursor(int x, int y) {
    // The browser holds the pointer, so its moves arrive here.
    if (m_editor.IsTextureDragged() && m_editor.Fields().mode == 0) {
        m_editor.MouseMove(x, y, true);
        m_changed();
        Refresh();
    }
    return 0;
}

void CSpellView::OnPaint(wxPaintEvent& /*event*/) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Shifts drawing by the negative scroll, so canvas coordinates can be drawn unchanged.
    dc.SetDeviceOrigin(-m_editor.ScrollX(), -m_editor.ScrollY());
    if (m_editor.Fields().mode == 0) {
        DrawEditMode(dc);
    } else {
        DrawPreview(dc);
    }
}

void CSpellView::DrawEditMode(wxDC& dc) {
    const int z = m_editor.Zoom();
    // Maps a canvas rectangle to pixels: left 3, top 2, right 7, bottom 5 at zoom 4 gives x 12, y
    // 8, width 16, height 12.
    const auto scaled = [z](const tiles::CanvasRect& r) {
        return wxRect(r.left * z, r.top * z, (r.right - r.left) * z, (r.bottom - r.top) * z);
    };
    for (const auto& tile : m_editor.Pattern().Tiles()) {
        const wxRect r = scaled(tile->rect);
        const wxBitmap bitmap = Stretched(tile->composed, r.width, r.height);
        if (bitmap.IsOk()) {
            dc.DrawBitmap(bitmap, r.GetTopLeft());
        }
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (m_editor.IsTextureDragged()) {
        dc.SetPen(wxPen(*wxGREEN, 1));
        dc.DrawRectangle(scaled(m_editor.DragRect()));
    }
    if (const tiles::PatternTile* selected = m_editor.Pattern().Selected()) {
        dc.SetPen(wxPen(*wxRED, 1));
        dc.DrawRectangle(scaled(selected->rect));
    }
    const tiles::NotchCandidate notch = m_editor.Pattern().ChosenNotch();
    // The outline is drawn only for arrangement 2 and only when a notch has been chosen.
    if (m_editor.Fields().arrangement == 2 && notch.corner != tiles::kNoNotch) {
        const auto [w, h] = m_editor.Pattern().DiagonalPatternSize();
        const int W = static_cast<int>(w * z);
        const int H = static_cast<int>(h * z);
        const int nx = static_cast<int>(notch.x * z);
        const int ny = static_cast<int>(notch.y * z);
        // The pattern's outline with the notch rectangle cut from its corner.
        std::vector<wxPoint> outline;
        // Each outline walks the pattern's edge clockwise and closes on its start point. The notch
        // point (nx, ny) marks the inner corner cut out of the named corner, and the default case
        // handles the bottom-right corner.
        switch (notch.corner) {
            case tiles::kTopLeft:
                outline = {{nx, 0}, {W, 0}, {W, H}, {0, H}, {0, ny}, {nx, ny}, {nx, 0}};
                break;
            case tiles::kTopRight:
                outline = {{0, 0}, {nx, 0}, {nx, ny}, {W, ny}, {W, H}, {0, H}, {0, 0}};
                break;
            case tiles::kBottomLeft:
                outline = {{0, 0}, {W, 0}, {W, H}, {nx, H}, {nx, ny}, {0, ny}, {0, 0}};
                break;
            default:
                outline = {{0, 0}, {W, 0}, {W, ny}, {nx, ny}, {nx, H}, {0, H}, {0, 0}};
                break;
        }
        dc.SetPen(wxPen(*wxBLUE, 1));
        dc.DrawLines(static_cast<int>(outline.size()), outline.data());
        dc.SetBrush(*wxBLUE_BRUSH);
        // A 5×5 filled square centred on the notch point.
        dc.DrawRectangle(nx - 2, ny - 2, 5, 5);
    }
}

void CSpellView::DrawPreview(wxDC& dc) {
    const tiles::ComposedPattern& preview = m_editor.Preview();
    if (!preview.image.IsValid()) {
        return;
    }
    const int z = m_editor.Zoom();
    const int stepX = static_cast<int>(preview.repeatWidth * z);
    const int stepY = static_cast<int>(preview.repeatHeight * z);
    if (stepX <= 0 || stepY <= 0) {
        return;
    }
    // The stretched bitmap is rebuilt only when the editor's preview generation or the zoom has
    // changed since the last paint.
    if (m_previewGeneration != m_editor.PreviewGeneration() || m_previewZoom != z) {
        m_previewBitmap = Stretched(preview.image, stepX, stepY);
        m_previewGeneration = m_editor.PreviewGeneration();
        m_previewZoom = z;
    }
    if (!m_previewBitmap.IsOk()) {
        return;
    }
    // Arrangement 2 draws the preview once at the origin, without repeating it.
    if (m_editor.Fields().arrangement == 2) {
        dc.DrawBitmap(m_previewBitmap, 0, 0);
        return;
    }
    // Repeats the bitmap across a ViewSize square. With side 400 and a 64-pixel step, it starts at
    // 0, 64, … 384 on each axis, and the last copy runs past the edge.
    const int side = m_editor.ViewSize();
    for (int y = 0; y < side; y += stepY) {
        for (int x = 0; x < side; x += stepX) {
            dc.DrawBitmap(m_previewBitmap, x, y);
        }
    }
}

// Captures the mouse so the drag keeps reporting moves and the release even outside the view.
void CSpellView::OnLeftDown(wxMouseEvent& event) {
    m_editor.LeftDown(event.GetX(), event.GetY());
    if (!HasCapture()) {
        CaptureMouse();
    }
    m_changed();
    Refresh();
}

// The editor hears every move, but the view repaints only while the left button is held.
void CSpellView::OnMotion(wxMouseEvent& event) {
    m_editor.MouseMove(event.GetX(), event.GetY(), event.LeftIsDown());
    m_changed();
    if (event.LeftIsDown()) {
        Refresh();
    }
}

// Releases capture before telling the editor the drag has ended.
void CSpellView::OnLeftUp(wxMouseEvent& /*event*/) {
    if (HasCapture()) {
        ReleaseMouse();
    }
    m_editor.LeftUp();
    m_changed();
    Refresh();
}

// wxWidgets requires a window that captures the mouse to handle this event; the handler does
// nothing.
void CSpellView::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/) {}

// Fixed at 404 pixels square with a matching minimum size. It hands the editor and callback to the
// view it creates.
CSpellFrame::CSpellFrame(wxWindow* parent, int id, tiles::CTilePatternEditor& editor,
                         std::function<void()> changed)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(kFrameSide, kFrameSide), wxBORDER_SUNKEN,
               "SpellView") {
    SetMinSize(wxSize(kFrameSide, kFrameSide));
    m_view = new CSpellView(this, editor, std::move(changed));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, 1, wxEXPAND);
    SetSizer(sizer);
}
