/*
 * Checks tile sizes against the image limits and builds each tile's image from its source, its
 * seams and its seam colour. CTilePattern keeps the tiles in canvas units and checks that they do
 * not overlap, snapping a dragged tile to the first tile it would cover. For layout, each tile
 * edge gets a position in centimetres from the tiles' real sizes, which may differ from their
 * canvas extents. PaintPieces draws the placed tile images into one BGRX buffer, which
 * ComposePattern returns plain or hands to the offset-band or diagonal composition.
 */
#include "library/tiles/TilePattern.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tiles {

namespace {

// Both sides must be positive and at most kMaxPatternSide, and the area at most kMaxPatternPixels.
// The product is taken in 64 bits, so two sides near the limit cannot overflow.
bool WithinImageCap(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPatternSide && height <= kMaxPatternSide &&
           width * height <= kMaxPatternPixels;
}

// Truncates toward zero, so 2.35 cm gives 23 pixels and 0.09 cm gives 0.
int SeamPixels(float cm) {
    return static_cast<int>(cm * kPixelsPerCm);
}

}  // namespace

// The ranges are half-open, so rectangles that only share an edge, such as 0..10 and 10..20, do
// not intersect.
bool CanvasRect::Intersects(const CanvasRect& o) const {
    return std::max(left, o.left) < std::min(right, o.right) &&
           std::max(top, o.top) < std::min(bottom, o.bottom);
}

// The right and bottom edges are outside the rectangle.
bool CanvasRect::Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
}

std::optional<std::string> CheckTileSize(float width, float height, const TilePatternSettings& s) {
    // Zero marks a refused side: one that is not finite, not positive or longer than
    // kMaxPatternSide centimetres.
    const auto pixels = [](float cm) -> std::int64_t {
        if (!std::isfinite(cm) || cm <= 0.0f || cm > float(kMaxPatternSide))
            return 0;
        return static_cast<std::int64_t>(cm * kPixelsPerCm);
    };
    std::int64_t w = pixels(width);
    std::int64_t h = pixels(height);
    // A side under 0.1 cm also truncates to 0 pixels and is refused, for example 0.05 cm.
    if (w <= 0 || h <= 0)
        return std::string(kBadTileSize);
    // Seams are checked and counted only when they are on. The up-down seam widens the tile and
    // the left-right seam heightens it, so a 30 cm tile with a 0.5 cm seam is 300 + 5 = 305 pixels
    // wide.
    if (s.seams) {
        if (!std::isfinite(s.upDownSeam) || !std::isfinite(s.leftRightSeam) ||
            s.upDownSeam < 0.0f || s.leftRightSeam < 0.0f ||
            s.upDownSeam > float(kMaxPatternSide) || s.leftRightSeam > float(kMaxPatternSide))
            return std::string(kBadTileSize);
        w += SeamPixels(s.upDownSeam);
        h += SeamPixels(s.leftRightSeam);
    }
    if (!WithinImageCap(w, h))
        return std::string(kBadTileSize);
    return std::nullopt;
}

image::CImage ComposeTileImage(const image::CImage& source, float width, float height,
                               const TilePatternSettings& s) {
    image::CImage tile;
    // The size is checked again here, so callers that skip CheckTileSize still get an invalid
    // image and not an oversized one.
    if (!source.IsValid() || CheckTileSize(width, height, s))
        return tile;
    tile = source;
    if (!tile.Resample(SeamPixels(width), SeamPixels(height), image::Interpolation::NearestPixel))
        return {};
    if (s.seams) {
        const int g = SeamPixels(s.upDownSeam);
        const int k = SeamPixels(s.leftRightSeam);
        // The low byte of seamColour is the first component and the third byte is the last, as in
        // the 0x00BBGGRR layout.
        const image::Color colour{std::uint8_t(s.seamColour & 0xFF),
                                  std::uint8_t((s.seamColour >> 8) & 0xFF),
                                  std::uint8_t((s.seamColour >> 16) & 0xFF)};
        // With alignment 1 all of each seam goes to one pair of sides. Otherwise each seam is
        // split in halves that truncate, so a 5-pixel seam gives 2 and 2.
        const bool ok = s.seamAlignment == 1 ? tile.Expand(0, 0, g, k, colour)
                                             : tile.Expand(g / 2, k / 2, g / 2, k / 2, colour);
        if (!ok)
            return {};
    }
    return tile;
}

std::optional<std::string> CTilePattern::AddTile(const std::vector<std::uint8_t>& bmp, float width,
                                                 float height, const TilePatternSettings& s,
                                                 const CanvasRect& rect) {
    // The size is checked before the bytes are decoded, so a refused size never costs a decode.
    if (auto refused = CheckTileSize(width, height, s))
        return refused;
    auto tile = std::make_unique<PatternTile>();
    if (!tile->source.Decode(bmp.data(), bmp.size(), image::ImageFormat::Bmp))
        return tile->source.GetLastError();
    tile->composed = ComposeTileImage(tile->source, width, height, s);
    if (!tile->composed.IsValid())
        return std::string(kBadTileSize);
    tile->rect = rect;
    tile->width = width;
    tile->height = height;
    tile->seams = s.seams;
    tile->upDownSeam = s.upDownSeam;
    tile->leftRightSeam = s.leftRightSeam;
    tile->seamColour = s.seamColour;
    tile->seamAlignment = s.seamAlignment;
    // The new tile is appended but not selected.
    m_tiles.push_back(std::move(tile));
    return std::nullopt;
}

bool CTilePattern::ApplyToSelected(int x, int y, float width, float height,
                                   const TilePatternSettings& s, std::string& message) {
    // Both false cases that come from the selection or from the fit leave the message empty, so
    // only a size refusal gives a message.
    message.clear();
    if (!m_selected)
        return false;
    if (auto refused = CheckTileSize(width, height, s)) {
        message = *refused;
        return false;
    }
    // The fit is tried with the new size and its seams, so that a grown tile
    // cannot cover its neighbours.
    const float w = width + (s.seams ? s.upDownSeam : 0.0f);
    const float h = height + (s.seams ? s.leftRightSeam : 0.0f);
    // The selected tile is passed as the one moving, so it never collides with its own old
    // rectangle.
    if (!CanPlaceTile(x, y, w, h, m_selected))
        return false;
    image::CImage composed = ComposeTileImage(m_selected->source, width, height, s);
    if (!composed.IsValid()) {
        message = kBadTileSize;
        return false;
    }
    // The tile is changed only after every check has passed, so a refusal leaves it as it was.
    PatternTile& t = *m_selected;
    t.rect = {x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
    t.width = width;
    t.height = height;
    t.seams = s.seams;
    t.upDownSeam = s.upDownSeam;
    t.leftRightSeam = s.leftRightSeam;
    t.seamColour = s.seamColour;
    t.seamAlignment = s.seamAlignment;
    t.composed = std::move(composed);
    return true;
}

void CTilePattern::ClearTiles() {
    // m_selected points into m_tiles and would dangle if it were kept.
    m_tiles.clear();
    m_selected = nullptr;
}

PatternTile* CTilePattern::TileAtViewPoint(int x, int y, int zoom) const {
    for (const auto& t : m_tiles) {
        // Canvas units are scaled to view pixels. At zoom 2 a rectangle from 10 to 20 covers view
        // pixels 20 to 39.
        const CanvasRect r{t->rect.left * zoom, t->rect.top * zoom, t->rect.right * zoom,
                           t->rect.bottom * zoom};
        if (r.Contains(x, y))
            return t.get();
    }
    return nullptr;
}

bool CTilePattern::CanPlaceTile(int x, int y, float w, float h, const PatternTile* moving) const {
    // The far edges truncate the float sums, so x = 10 with w = 30.9 gives a right edge of 40.
    const CanvasRect r{x, y, static_cast<int>(float(x) + w), static_cast<int>(float(y) + h)};
    return std::none_of(m_tiles.begin(), m_tiles.end(),
                        [&](const auto& t) { return t.get() != moving && t->rect.Intersects(r); });
}

std::pair<int, int> CTilePattern::SnapTilePosition(int x, int y, float w, float h,
                                                   const PatternTile* moving) {
    // The sizes are rounded for the overlap test but kept as floats when the tile is placed
    // against a left or top edge.
    const int rw = static_cast<int>(std::lround(w));
    const int rh = static_cast<int>(std::lround(h));
    const CanvasRect proposed{x, y, x + rw, y + rh};
    std::pair<int, int> result{x, y};
    for (const auto& tile : m_tiles) {
        const PatternTile& s = *tile;
        if (&s == moving || !s.rect.Intersects(proposed))
            continue;
        // An axis on which nothing is crossed stays at the last accepted place.
        int nx = m_lastX;
        int ny = m_lastY;
        // The tile moved left across s's right edge, so its left edge is put on that edge. With
        // the last x at 50, s.right at 40 and a proposal at 35, the new x is 40.
        if (x <= s.rect.right && s.rect.right <= m_lastX)
            nx = s.rect.right;
        if (y <= s.rect.bottom && s.rect.bottom <= m_lastY)
            ny = s.rect.bottom;
        // The tile moved right across s's left edge, so its right edge is put there.
        if (m_lastX + rw <= s.rect.left && s.rect.left <= x + rw)
            nx = static_cast<int>(float(s.rect.left) - w);
        if (m_lastY + rh <= s.rect.top && s.rect.top <= y + rh)
            ny = static_cast<int>(float(s.rect.top) - h);
        // Only the first overlapping tile is handled. If the snapped place also overlaps, the tile
        // stays at the last accepted place.
        result =
            CanPlaceTile(nx, ny, w, h, moving) ? std::pair{nx, ny} : std::pair{m_lastX, m_lastY};
        break;
    }
    // This position becomes the reference for the next call, until ResetSnap sets it back to -1.
    m_lastX = result.first;
    m_lastY = result.second;
    return result;
}

CanvasRect CTilePattern::DragRectangle(int x, int y, float w, float h, int viewSize,
                                       const PatternTile* moving) {
    auto [sx, sy] = SnapTilePosition(x, y, w, h, moving);
    int right = sx + static_cast<int>(std::lround(w));
    int bottom = sy + static_cast<int>(std::lround(h));
    // The rectangle is pulled back inside the view and its start is shifted by the float size.
    // With viewSize 500, sx 480 and w 30, the right edge goes from 510 to 499 and sx becomes 469.
    if (right >= viewSize) {
        right = viewSize - 1;
        sx = static_cast<int>(float(right) - w);
    }
    if (bottom >= viewSize) {
        bottom = viewSize - 1;
        sy = static_cast<int>(float(bottom) - h);
    }
    return {sx, sy, right, bottom};
}

namespace {

// Positions of one axis' edges: each tile's end edge is reached from its start
// edge by the tile's exact extent, the longest way counting, starting from the
// smallest edge. Edges run in ascending order, so one pass in that order gives
// what a depth-first walk over every path would.
std::map<int, float> PlaceEdges(const std::vector<std::unique_ptr<PatternTile>>& tiles,
                                bool xAxis) {
    std::map<int, float> position;
    std::map<int, bool> reached;
    for (const auto& t : tiles) {
        for (int e : xAxis ? std::array{t->rect.left, t->rect.right}
                           : std::array{t->rect.top, t->rect.bottom}) {
            // An edge that no tile path reaches keeps its canvas value, read as centimetres.
            position[e] = float(e);
            reached[e] = false;
        }
    }
    if (position.empty())
        return position;
    // Only the smallest edge is reached at first.
    reached.begin()->second = true;
    std::map<int, bool> set;
    for (auto& [edge, pos] : position) {
        if (!reached[edge])
            continue;
        for (const auto& t : tiles) {
            const int start = xAxis ? t->rect.left : t->rect.top;
            const int end = xAxis ? t->rect.right : t->rect.bottom;
            // Tiles that do not start at this edge, or have no positive extent, are skipped.
            if (start != edge || end <= start)
                continue;
            const float extent = xAxis ? t->width + (t->seams ? t->upDownSeam : 0.0f)
                                       : t->height + (t->seams ? t->leftRightSeam : 0.0f);
            // For example, tiles 0..30 with a real width of 30.5 and 30..60 with a width of 30 put
            // edge 30 at 30.5 and edge 60 at 60.5.
            const float d = pos + extent;
            float& stored = position[end];
            // The first arrival replaces the canvas default even when it is smaller, and later
            // arrivals keep the largest.
            stored = set[end] ? std::max(stored, d) : d;
            set[end] = true;
            reached[end] = true;
        }
    }
    return position;
}

}  // namespace

PatternLayout CTilePattern::LayoutPattern() const {
    PatternLayout layout;
    if (m_tiles.empty())
        return layout;
    const auto xs = PlaceEdges(m_tiles, true);
    const auto ys = PlaceEdges(m_tiles, false);
    // The pattern's size is the position of its largest edge on each axis.
    layout.width = xs.rbegin()->second;
    layout.height = ys.rbegin()->second;
    for (const auto& t : m_tiles) {
        const std::array<float, 4> cm{xs.at(t->rect.left), ys.at(t->rect.top), xs.at(t->rect.right),
                                      ys.at(t->rect.bottom)};
        layout.pieceCm.push_back(cm);
        // Pixel edges are the centimetre positions truncated at 10 pixels per centimetre. Each
        // piece points at its tile's composed image, which stays valid only while the tiles are
        // unchanged.
        layout.pieces.push_back({static_cast<int>(cm[0] * kPixelsPerCm),
                                 static_cast<int>(cm[1] * kPixelsPerCm),
                                 static_cast<int>(cm[2] * kPixelsPerCm),
                                 static_cast<int>(cm[3] * kPixelsPerCm), &t->composed});
    }
    return layout;
}

std::pair<float, float> CTilePattern::GetPatternSize() const {
    const PatternLayout layout = LayoutPattern();
    return {layout.width, layout.height};
}

ComposedPattern CTilePattern::ComposePattern(const TilePatternSettings& s) const {
    ComposedPattern result;
    const PatternLayout layout = LayoutPattern();
    const std::int64_t w = static_cast<std::int64_t>(double(layout.width) * kPixelsPerCm);
    const std::int64_t h = static_cast<std::int64_t>(double(layout.height) * kPixelsPerCm);
    // An empty layout gives an empty result with no error, which is not the same as a pattern that
    // is too large.
    if (w <= 0 || h <= 0)
        return result;
    if (!WithinImageCap(w, h)) {
        result.error = kPatternTooLarge;
        return result;
    }
    const int width = static_cast<int>(w);
    const int height = static_cast<int>(h);
    const std::vector<std::uint8_t> rows = PaintPieces(layout, width, height);
    // The diagonal arrangement ignores the offset and uses the notch chosen at this moment.
    if (s.arrangement == Arrangement::Diagonal) {
        image::CImage pattern;
        pattern.CreateFromRows(rows.data(), width, height, std::size_t(width) * 4,
                               image::PixelLayout::Bgrx32);
        return ComposeDiagonal(pattern, layout.width, layout.height, ChosenNotch());
    }
    if (s.offsetOn)
        return ComposeOffsetBands(rows, width, height, layout.width, layout.height, s.offset,
                                  s.arrangement == Arrangement::Vertical);
    result.image.CreateFromRows(rows.data(), width, height, std::size_t(width) * 4,
                                image::PixelLayout::Bgrx32);
    // A plain pattern repeats at its own size in centimetres.
    result.repeatWidth = layout.width;
    result.repeatHeight = layout.height;
    return result;
}

std::vector<std::uint8_t> PaintPieces(const PatternLayout& layout, int width, int height) {
    // Every pixel starts at zero, so gaps between pieces stay black.
    std::vector<std::uint8_t> rows(std::size_t(width) * height * 4, 0);
    for (const LayoutPiece& piece : layout.pieces) {
        const image::CImage& img = *piece.image;
        // Each piece is clipped to the buffer. The source column starts at x0 - left, which skips
        // any part of the piece left of zero.
        const int x0 = std::max(piece.left, 0);
        const int x1 = std::min(piece.left + img.GetWidth(), width);
        if (x1 <= x0)
            continue;
        for (int y = std::max(piece.top, 0); y < std::min(piece.top + img.GetHeight(), height);
             ++y) {
            const std::uint8_t* from = img.GetBits() +
                                       std::size_t(y - piece.top) * img.GetStride() +
                                       (x0 - piece.left) * 4;
            // Pieces later in the layout overwrite earlier ones where they overlap. Source rows
            // are read as 4 bytes a pixel, at the image's stride.
            std::copy(from, from + std::size_t(x1 - x0) * 4,
                      rows.begin() + (std::size_t(y) * width + x0) * 4);
        }
    }
    return rows;
}

}  // namespace tiles
