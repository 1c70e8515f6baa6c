#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>

#include "document/DocumentViews.h"

namespace tiles {
class CTilePatternEditor;
struct PatternTile;
}  // namespace tiles

// The tile pattern's canvas: draws the tiles or the repeated preview and
// passes the mouse to the editor. Being a document view, it takes the drops
// of the texture browser, which holds the pointer while it drags.
class CSpellView : public wxWindow, public IDocumentView {
public:
    CSpellView(wxWindow* parent, tiles::CTilePatternEditor& editor, std::function<void()> changed);

    // IDocumentView
    void OnDocumentUpdate(int hint) override;
    void ActivateFrame() override {}
    void ShowFrame(bool show) override { Show(show); }
    void DropLibraryEntry(int x, int y) override;
    int GetLibraryDragCursor(int x, int y) override;

private:
    void OnPaint(wxPaintEvent& event);
    void DrawEditMode(wxDC& dc);
    void DrawPreview(wxDC& dc);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    tiles::CTilePatternEditor& m_editor;
    std::function<void()> m_changed;
    // The preview scaled to the zoom, made again when either changes.
    wxBitmap m_previewBitmap;
    int m_previewGeneration = -1;
    int m_previewZoom = 0;
};

// The window over which the canvas lies, 404 x 404 pixels.
class CSpellFrame : public wxWindow {
public:
    CSpellFrame(wxWindow* parent, int id, tiles::CTilePatternEditor& editor,
                std::function<void()> changed);
    CSpellView* GetView() const { return m_view; }

private:
    CSpellView* m_view;
};
