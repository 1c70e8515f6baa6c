/*
 * Makes pens for lines. Width 1 gives a plain pen of width 0 in the given style. Other widths give
 * a square-capped geometric pen: solid for styles without a dash pattern, user-styled for the four
 * dashed ones. The zoom constructor changes only the drawn width, while dash lengths follow the
 * nominal width.
 */
#include "foundation/LinePen.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace {

constexpr uint32_t kDash[] = {17, 7};
constexpr uint32_t kDot[] = {2, 4};
constexpr uint32_t kDashDot[] = {8, 7, 2, 7};
constexpr uint32_t kDashDotDot[] = {8, 4, 2, 4, 2, 4};

std::span<const uint32_t> DashPattern(int32_t style) {
    switch (style) {
        case draw::PS_DASH:
            return kDash;
        case draw::PS_DOT:
            return kDot;
        case draw::PS_DASHDOT:
            return kDashDot;
        case draw::PS_DASHDOTDOT:
            return kDashDotDot;
        default:
            return {};
    }
}

}  // namespace

CLinePen::CLinePen(int32_t style, int32_t width, draw::COLORREF colour) : m_nominalWidth(width) {
    CreateStyledPen(style, width, colour);
}

CLinePen::CLinePen(int32_t style, int32_t width, draw::COLORREF colour, int32_t zoomPercent)
    : m_nominalWidth(width) {
    CreateStyledPen(style, AdjustWidth(width, zoomPercent), colour);
}

// Width 1 stays 1 at every zoom. At 100 or less the width doubles (5 gives 10). At exactly 150 a
// third, rounded down, is added (6 gives 8). At exactly 250, widths from 7 lose 2 and widths from
// 3 lose 1 (4 gives 3). Any other zoom keeps the width.
int32_t CLinePen::AdjustWidth(int32_t width, int32_t zoomPercent) {
    if (width == 1) {
        return 1;
    }
    // A width read from a damaged design must not overflow.
    const auto saturated = [](int64_t w) {
        return static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
    };
    if (zoomPercent <= 100) {
        return saturated(2 * int64_t(width));
    }
    if (zoomPercent == 150) {
        return saturated(int64_t(width) + width / 3);
    }
    if (zoomPercent == 250) {
        if (width >= 7) {
            return width - 2;
        }
        if (width >= 3) {
            return width - 1;
        }
    }
    return width;
}

void CLinePen::CreateStyledPen(int32_t style, int32_t width, draw::COLORREF colour) {
    draw::Pen& pen = *this;
    if (width == 1) {
        pen = draw::Pen::Create(style, 0, colour);
        return;
    }
    const std::span<const uint32_t> pattern = DashPattern(style);
    if (pattern.empty()) {
        pen = draw::Pen::CreateExt(draw::PS_GEOMETRIC | draw::PS_ENDCAP_SQUARE | draw::PS_SOLID,
                                   width, colour);
        return;
    }
    // Each entry is multiplied by the nominal width and clamped to the unsigned 32-bit range:
    // PS_DASH at width 3 gives 51 and 21, and a negative width gives zeros.
    std::vector<uint32_t> dashes;
    for (const uint32_t entry : pattern) {
        const int64_t length = int64_t(entry) * m_nominalWidth;
        dashes.push_back(uint32_t(std::clamp<int64_t>(length, 0, UINT32_MAX)));
    }
    pen = draw::Pen::CreateExt(draw::PS_GEOMETRIC | draw::PS_ENDCAP_SQUARE | draw::PS_USERSTYLE,
                               width, colour, dashes);
}
