/*
 * Builds one repeatable image from a tile pattern for two kinds of arrangement. ComposeOffsetBands
 * repeats a BGRX pattern in bands along one axis, each band shifted one offset further than the
 * one before. ComposeDiagonal cuts a corner notch from the resampled pattern, which leaves an
 * L-shaped Motif, and has a DiagonalStamper lay copies of it on a lattice of two step vectors.
 * Both functions work out the result's size first and refuse it through WithinImageCap by
 * returning TooLarge. Other bad input returns the result untouched. Each result carries the repeat
 * size to map it with.
 */
#include <algorithm>
#include <cmath>

#include "foundation/GeometryMath.h"
#include "library/tiles/TilePattern.h"

namespace tiles {

namespace {

// Both sides must be positive and within kMaxPatternSide, and the area within kMaxPatternPixels;
// the product is taken in 64 bits so it cannot wrap before the test.
bool WithinImageCap(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPatternSide && height <= kMaxPatternSide &&
           width * height <= kMaxPatternPixels;
}

ComposedPattern TooLarge() {
    ComposedPattern result;
    result.error = kPatternTooLarge;
    return result;
}

}  // namespace

// pattern holds width × height pixels of 4 bytes each, rows packed without padding; patternW,
// patternH and offset share one unit, which kPixelsPerCm turns into pixels.
ComposedPattern ComposeOffsetBands(const std::vector<std::uint8_t>& pattern, int width, int height,
                                   float patternW, float patternH, float offset, bool vertical) {
    ComposedPattern result;
    const float side = vertical ? patternH : patternW;
    // A band count from a tiny offset would be unbounded; none beyond the side.
    if (!std::isfinite(offset) || offset <= 0.0f || offset > side)
        return result;
    // The number of bands before the shift runs through a whole side: with side 30 and offset 10,
    // n is 3 and bands 0, 1 and 2 are shifted by 0, 10 and 20.
    const int n = static_cast<int>(side / offset);
    if (n <= 0)
        return result;
    const std::int64_t outW =
        vertical ? static_cast<std::int64_t>(double(n) * patternW * kPixelsPerCm) : width;
    const std::int64_t outH =
        vertical ? height : static_cast<std::int64_t>(double(n) * patternH * kPixelsPerCm);
    if (!WithinImageCap(outW, outH))
        return TooLarge();

    std::vector<std::uint8_t> rows(std::size_t(outW) * outH * 4);
    const std::size_t patternStride = std::size_t(width) * 4;
    if (!vertical) {
        for (int y = 0; y < outH; ++y) {
            const int band = y / height;
            // Taken modulo the pattern width, the shift lies in [0, width), so both copies below
            // stay within the source row.
            const int shift = static_cast<int>(float(band) * offset * kPixelsPerCm) % width;
            const std::uint8_t* from = pattern.data() + std::size_t(y % height) * patternStride;
            std::uint8_t* to = rows.data() + std::size_t(y) * outW * 4;
            // Shifted right with wrap: the row's tail comes first.
            std::copy(from + std::size_t(width - shift) * 4, from + patternStride, to);
            // The head fills the rest: for width 8 and shift 3, source pixels 5–7 land at 0–2 and
            // pixels 0–4 at 3–7.
            std::copy(from, from + std::size_t(width - shift) * 4, to + std::size_t(shift) * 4);
        }
    } else {
        for (int y = 0; y < outH; ++y) {
            std::uint8_t* to = rows.data() + std::size_t(y) * outW * 4;
            for (int x0 = 0; x0 < outW; x0 += width) {
                const int band = x0 / width;
                const int shift = static_cast<int>(float(band) * offset * kPixelsPerCm) % height;
                // Reading source row y − shift moves this band's content down; the double modulo
                // keeps the row in [0, height) when y < shift, e.g. height 10, y 2 and shift 5
                // give row 7.
                const int sourceRow = ((y - shift) % height + height) % height;
                const std::size_t count = std::min<std::int64_t>(width, outW - x0);
                const std::uint8_t* from = pattern.data() + std::size_t(sourceRow) * patternStride;
                std::copy(from, from + count * 4, to + std::size_t(x0) * 4);
            }
        }
    }
    result.image.CreateFromRows(rows.data(), int(outW), int(outH), std::size_t(outW) * 4,
                                image::PixelLayout::Bgrx32);
    if (vertical) {
        result.repeatWidth = float(n * (width / kPixelsPerCm));
        result.repeatHeight = float(height / kPixelsPerCm);
    } else {
        result.repeatWidth = float(width / kPixelsPerCm);
        result.repeatHeight = float(n * (height / kPixelsPerCm));
    }
    return result;
}

namespace {

struct Motif {
    const image::CImage* image;
    int width, height;                         // Wp, Hp
    int nx, ny;                                // the notch point
    int cutLeft, cutTop, cutRight, cutBottom;  // the notch rectangle, half-open
};

// Stamps motifs into a zero-filled BGRX buffer of the result's size, clipping each at the edges;
// pixels no motif covers stay zero. The Motif is held by reference and must outlive the stamper.
class DiagonalStamper {
public:
    DiagonalStamper(const Motif& m, int width, int height)
        : m_motif(m),
          m_width(width),
          m_height(height),
          m_rows(std::size_t(width) * height * 4, 0) {}

    // True when the motif with its notch point at (px, py) reaches the result.
    bool Stamp(int px, int py) {
        const int left = px - m_motif.nx;
        const int top = py - m_motif.ny;
        if (left >= m_width || left + m_motif.width <= 0 || top >= m_height ||
            top + m_motif.height <= 0)
            return false;
        // Rows are clipped to the result; a notch row copies the columns left of cutLeft and right
        // of cutRight, and one of those spans is always empty because the notch touches the left
        // or the right side.
        for (int y = std::max(0, -top); y < std::min(m_motif.height, m_height - top); ++y) {
            const bool cutRow = y >= m_motif.cutTop && y < m_motif.cutBottom;
            CopySpan(y, left, top, 0, cutRow ? m_motif.cutLeft : m_motif.width);
            if (cutRow)
                CopySpan(y, left, top, m_motif.cutRight, m_motif.width);
        }
        return true;
    }

    // Whether a motif at py, and so every further one stepping by dy, has
    // passed the result's top (dy < 0) or bottom (dy > 0).
    bool Passed(int py, int dy) const {
        const int top = py - m_motif.ny;
        return dy < 0 ? top + m_motif.height <= 0 : top >= m_height;
    }

    std::vector<std::uint8_t>& Rows() { return m_rows; }

private:
    void CopySpan(int y, int left, int top, int from, int to) {
        from = std::max(from, -left);
        to = std::min(to, m_width - left);
        if (to <= from)
            return;
        const std::uint8_t* source =
            m_motif.image->GetBits() + std::size_t(y) * m_motif.image->GetStride() + from * 4;
        std::copy(source, source + std::size_t(to - from) * 4,
                  m_rows.begin() + (std::size_t(top + y) * m_width + left + from) * 4);
    }

    const Motif& m_motif;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rows;
};

}  // namespace

ComposedPattern ComposeDiagonal(const image::CImage& pattern, float patternW, float patternH,
                                const NotchCandidate& notch) {
    ComposedPattern result;
    const int wp = static_cast<int>(patternW);
    const int hp = static_cast<int>(patternH);
    if (notch.corner == kNoNotch || wp <= 0 || hp <= 0 || !pattern.IsValid())
        return result;
    image::CImage motifImage = pattern;
    if (!motifImage.Resample(wp, hp, image::Interpolation::NearestPixel))
        return result;

    const int nx = static_cast<int>(notch.x);
    const int ny = static_cast<int>(notch.y);
    const bool left = notch.corner == kTopLeft || notch.corner == kBottomLeft;
    const bool top = notch.corner == kTopLeft || notch.corner == kTopRight;
    // b and a are the notch rectangle's width and height, measured from the side its corner
    // touches: a bottom-right notch at (3, 2) in a 4 × 4 motif has b 1 and a 2.
    const int b = left ? nx : wp - nx;
    const int a = top ? ny : hp - ny;
    // A notch that is empty or takes a whole side leaves no L-shaped motif.
    if (a <= 0 || a >= hp || b <= 0 || b >= wp)
        return result;

    // c is the motif's area. For a 4 × 4 motif with a 2 × 2 notch, c is 12 and both divisors are
    // 2, so the result is 6 × 6.
    const std::int64_t c = std::int64_t(wp) * hp - std::int64_t(a) * b;
    const std::int64_t outW = c / GreatestCommonDivisor(hp, a);
    const std::int64_t outH = c / GreatestCommonDivisor(wp, b);
    if (!WithinImageCap(outW, outH))
        return TooLarge();

    const Motif motif{&motifImage,    wp,           hp, nx, ny, left ? 0 : nx, top ? 0 : ny,
                      left ? nx : wp, top ? ny : hp};
    // S = (sx, sy) steps to the next motif along a row and T = (tx, ty) to the next row. For a
    // top-left notch, sx·ty − sy·tx is wp·hp − nx·ny = c. In the 4 × 4 example S is (4, −2) and T
    // is (2, 2), so (6, 0) is S + T and (0, 6) is −S + 2T. The a and b checks make sy negative in
    // every case, so each walk along S leaves the result vertically and stops.
    int sx = 0, sy = 0, tx = 0, ty = 0;
    switch (notch.corner) {
        case kTopLeft:
            sx = wp, sy = -ny, tx = wp - nx, ty = hp - ny;
            break;
        case kTopRight:
            sx = nx, sy = ny - hp, tx = wp - nx, ty = hp;
            break;
        case kBottomLeft:
            sx = wp - nx, sy = -ny, tx = wp, ty = hp - ny;
            break;
        default:
            sx = wp, sy = ny - hp, tx = nx, ty = ny;
            break;
    }
    // Where the first motif's notch point goes: for a top-left notch its top-left corner lands at
    // (nx − wp, ny − hp), for the other kinds at the origin.
    const int startX = notch.corner == kTopLeft ? 2 * nx - wp : nx;
    const int startY = notch.corner == kTopLeft ? 2 * ny - hp : ny;

    DiagonalStamper stamper(motif, int(outW), int(outH));
    // One row of motifs along S through (px, py), in both directions until
    // they have passed the result's top or bottom: a row may start outside it.
    const auto row = [&](int px, int py) {
        bool reached = stamper.Stamp(px, py);
        for (int dir : {1, -1}) {
            for (int i = 1;; ++i) {
                const int qx = px + dir * i * sx;
                const int qy = py + dir * i * sy;
                if (stamper.Passed(qy, dir * sy))
                    break;
                reached = stamper.Stamp(qx, qy) || reached;
            }
        }
        return reached;
    };
    // Rows on both sides of the start, so the result is covered wherever the
    // start lies.
    for (int dir : {1, -1}) {
        // Row 0 is stamped by the downward pass only, so the upward pass starts at 1; each pass
        // ends at the first row that reaches nothing.
        for (int j = dir == 1 ? 0 : 1;; ++j) {
            if (!row(startX + dir * j * tx, startY + dir * j * ty))
                break;
        }
    }
    result.image.CreateFromRows(stamper.Rows().data(), int(outW), int(outH), std::size_t(outW) * 4,
                                image::PixelLayout::Bgrx32);
    result.repeatWidth = float(outW);
    result.repeatHeight = float(outH);
    return result;
}

}  // namespace tiles
