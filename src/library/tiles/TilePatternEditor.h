#pragma once

#include <cstdint>
#include <string>

#include "library/tiles/TilePattern.h"

struct LibraryPlacement;

namespace tiles {

// The editor's controls: the values that the editor window shows and
// edits, as their texts.
struct TilePatternFields {
    std::string x = "0";  // tile left and top, canvas units
    std::string y = "0";
    bool seams = false;
    std::string upDownSeam = "0";  // cm
    std::string leftRightSeam = "0";
    int seamAlignment = 0;    // 0 centre, 1 top-left
    std::string width = "0";  // cm
    std::string height = "0";
    int arrangement = 0;  // 0 horizontal, 1 vertical, 2 diagonal
    bool offsetOn = false;
    std::string offset = "0";  // cm
    int mode = 0;              // 0 edit, 1 preview
    int zoomIndex = 0;         // "X1" .. "X4"
    std::uint32_t seamColour = 0;
};

// The rules of the tile pattern editor, free of windows: the window passes
// its clicks, mouse moves and control changes here and shows what the
// fields, the tiles and the preview hold afterwards. Points are in pixels of
// the scrolled view.
class CTilePatternEditor {
public:
    static constexpr int kCanvasSide = 400;
    static constexpr char kDefaultFileName[] = "test.bmp";

    explicit CTilePatternEditor(LibraryPlacement& placement) : m_placement(placement) {}

    TilePatternFields& Fields() { return m_fields; }
    const TilePatternFields& Fields() const { return m_fields; }
    TilePatternSettings Settings() const;
    CTilePattern& Pattern() { return m_pattern; }
    const CTilePattern& Pattern() const { return m_pattern; }

    int ViewSize() const { return kCanvasSide * (m_fields.zoomIndex + 1); }
    int Zoom() const { return m_fields.zoomIndex + 1; }
    int ScrollRange() const { return kCanvasSide * m_fields.zoomIndex; }
    bool ScrollBarsShown() const { return m_fields.zoomIndex > 0; }
    void SetScroll(int x, int y);
    int ScrollX() const { return m_scrollX; }
    int ScrollY() const { return m_scrollY; }
    // The offset controls serve the plain arrangements, "下一個" the diagonal.
    bool OffsetControlsEnabled() const { return m_fields.arrangement != 2; }
    bool NextEnabled() const { return m_fields.arrangement == 2; }

    void ClearTiles();
    // Composes the pattern and saves it as a BMP file at a path the user
    // gives; false with no file when there is nothing to save, the user
    // cancels or the save fails (with a message).
    bool SavePattern();
    // The selected tile takes the fields' place, size and seams when that
    // fits; the document's texture drag ends and keeps the size.
    void Apply();
    void SetArrangement(int arrangement);
    // The offset becomes the fraction of the pattern's width (horizontal)
    // or height (vertical).
    void SetOffsetFraction(float fraction);
    void NextNotch();
    // Preview mode composes the pattern; a refused one says why.
    void SetMode(int mode);
    void SetZoom(int index);

    void LeftDown(int viewX, int viewY);
    // A point left of (above) the view stands for the
    // canvas's edge, whatever the scroll.
    void MouseMove(int viewX, int viewY, bool leftDown);
    // Drops a dragged texture as a new tile at the drag rectangle; the
    // document's drag ends either way.
    void LeftUp();
    // A texture let go over the view by a browser that held the pointer.
    void DropAt(int viewX, int viewY);

    bool IsTextureDragged() const;
    const CanvasRect& DragRect() const { return m_dragRect; }
    const ComposedPattern& Preview() const { return m_preview; }
    // Counts the previews built, so a window knows when to redraw its copy.
    int PreviewGeneration() const { return m_previewGeneration; }

private:
    std::pair<float, float> DragSize() const;
    void ShowTileFields(const PatternTile& tile);
    void BuildPreview();

    LibraryPlacement& m_placement;
    TilePatternFields m_fields;
    CTilePattern m_pattern;
    CanvasRect m_dragRect;
    ComposedPattern m_preview;
    int m_previewGeneration = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
};

}  // namespace tiles
