#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"

// A tile pattern: textures laid as tiles on a square canvas of whole
// centimetres, then composed into one image at 10 pixels a centimetre and
// repeated plainly, in offset bands or as a stepped L-shaped motif.
namespace tiles {

inline constexpr int kPixelsPerCm = 10;
// The largest image a pattern may become.
inline constexpr std::int64_t kMaxPatternPixels = std::int64_t{1} << 27;
inline constexpr int kMaxPatternSide = 32767;
inline constexpr char kPatternTooLarge[] = "拼花影像超過可處理的大小，請縮小磁磚或位移。";
inline constexpr char kBadTileSize[] = "磁磚的寬和高必須是大於 0 的數字，且不可超過影像的上限。";

enum class Arrangement { Horizontal = 0, Vertical = 1, Diagonal = 2 };

// The settings of the editor that the view and the composition read.
struct TilePatternSettings {
    bool seams = false;
    float upDownSeam = 0.0f;       // cm, added to a tile's width
    float leftRightSeam = 0.0f;    // cm, added to a tile's height
    std::uint32_t seamColour = 0;  // 0x00BBGGRR
    int seamAlignment = 0;         // 0 centre, 1 top-left
    Arrangement arrangement = Arrangement::Horizontal;
    bool offsetOn = false;
    float offset = 0.0f;  // cm
};

struct CanvasRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Overlap of positive area; touching edges do not intersect.
    [[nodiscard]] bool Intersects(const CanvasRect& other) const;
    [[nodiscard]] bool Contains(int x, int y) const;
};

struct PatternTile {
    CanvasRect rect;
    float width = 0.0f;  // the tile's real size, cm
    float height = 0.0f;
    bool seams = false;
    float upDownSeam = 0.0f;
    float leftRightSeam = 0.0f;
    std::uint32_t seamColour = 0;
    int seamAlignment = 0;
    image::CImage composed;  // the source at the tile's size with its seams
    image::CImage source;    // the texture as dropped
};

// One tile placed in the pattern image, pixels at 10 a centimetre.
struct LayoutPiece {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    const image::CImage* image = nullptr;
};

struct PatternLayout {
    float width = 0.0f;  // cm
    float height = 0.0f;
    std::vector<LayoutPiece> pieces;
    // The same pieces in centimetres, for the notch search.
    std::vector<std::array<float, 4>> pieceCm;
};

enum NotchCorner : int {
    kNoNotch = 0,
    kTopLeft = 1,
    kTopRight = 2,
    kBottomLeft = 3,
    kBottomRight = 4
};

struct NotchCandidate {
    int corner = kNoNotch;
    float x = 0.0f;
    float y = 0.0f;
};

// A composed pattern, or why there is none. An empty image with no message
// is a pattern with nothing to show (no tiles, no bands, no notch).
struct ComposedPattern {
    image::CImage image;
    float repeatWidth = 0.0f;  // cm
    float repeatHeight = 0.0f;
    std::string error;
};

// Null when width x height cm with these seams makes a tile image within the
// limits, else the message that refuses it.
std::optional<std::string> CheckTileSize(float width, float height, const TilePatternSettings& s);

// The source at trunc(width x 10) x trunc(height x 10) pixels, nearest
// pixel, with borders of the seam colour when seams are on. Invalid when the
// size is refused by CheckTileSize.
image::CImage ComposeTileImage(const image::CImage& source, float width, float height,
                               const TilePatternSettings& s);

class CTilePattern {
public:
    const std::vector<std::unique_ptr<PatternTile>>& Tiles() const { return m_tiles; }
    PatternTile* Selected() const { return m_selected; }
    void Select(PatternTile* tile) { m_selected = tile; }

    // A new tile from a dropped texture's BMP bytes; the message when the
    // bytes or the size are refused.
    std::optional<std::string> AddTile(const std::vector<std::uint8_t>& bmp, float width,
                                       float height, const TilePatternSettings& s,
                                       const CanvasRect& rect);
    // The selected tile takes the new place, size and seams when that fits
    // beside the others; false when it does not (nothing changes). A size
    // refused by CheckTileSize gives its message.
    bool ApplyToSelected(int x, int y, float width, float height, const TilePatternSettings& s,
                         std::string& message);
    void ClearTiles();

    // The first tile whose rectangle, times zoom, holds the view point.
    PatternTile* TileAtViewPoint(int x, int y, int zoom) const;

    // Whether (x, y, x + w, y + h) overlaps no tile but moving.
    bool CanPlaceTile(int x, int y, float w, float h, const PatternTile* moving) const;
    // Where a tile of w x h proposed at (x, y) goes: against the first tile
    // it would overlap, or back to the last accepted place.
    std::pair<int, int> SnapTilePosition(int x, int y, float w, float h, const PatternTile* moving);
    void ResetSnap() { m_lastX = m_lastY = -1; }
    // The drag rectangle for the mouse at canvas (x, y), kept inside a view of
    // viewSize units.
    CanvasRect DragRectangle(int x, int y, float w, float h, int viewSize,
                             const PatternTile* moving);

    PatternLayout LayoutPattern() const;
    std::pair<float, float> GetPatternSize() const;
    ComposedPattern ComposePattern(const TilePatternSettings& s) const;

    void FindNotchCandidates();
    void NextNotchCandidate();
    void ClearNotch();
    const std::vector<NotchCandidate>& NotchCandidates() const { return m_candidates; }
    NotchCandidate ChosenNotch() const;
    std::pair<float, float> DiagonalPatternSize() const { return {m_diagonalW, m_diagonalH}; }

private:
    std::vector<std::unique_ptr<PatternTile>> m_tiles;
    PatternTile* m_selected = nullptr;
    int m_lastX = -1;
    int m_lastY = -1;
    std::vector<NotchCandidate> m_candidates;
    int m_chosen = -1;
    float m_diagonalW = 0.0f;
    float m_diagonalH = 0.0f;
};

// The pieces painted into one image, later pieces over earlier ones.
// Rows are B, G, R, X, width x height.
std::vector<std::uint8_t> PaintPieces(const PatternLayout& layout, int width, int height);

// The pattern in offset bands; n = trunc(side / offset), 0 when the offset is
// not positive or beyond the side.
ComposedPattern ComposeOffsetBands(const std::vector<std::uint8_t>& pattern, int width, int height,
                                   float patternW, float patternH, float offset, bool vertical);

// The stepped arrangement of the pattern (width x height pixels, B, G, R, X)
// without its notch rectangle.
ComposedPattern ComposeDiagonal(const image::CImage& pattern, float patternW, float patternH,
                                const NotchCandidate& notch);

}  // namespace tiles
