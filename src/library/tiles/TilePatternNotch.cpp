/*
 * Finds the points where a corner notch may be cut from the laid-out pattern and keeps one of them
 * chosen. For each corner kind, piece corners inside the pattern are kept when their quadrant
 * towards that corner holds no piece. Inner corners of stepped empty regions are added, and the
 * candidate farthest from its corner is chosen; NextNotchCandidate then cycles through the list.
 */
#include <algorithm>
#include <cmath>

#include "library/tiles/TilePattern.h"

namespace tiles {

namespace {

using Piece = std::array<float, 4>;  // left, top, right, bottom in cm

// No piece lies in the quadrant between corner kind k of the pattern and p.
bool QuadrantIsEmpty(const std::vector<Piece>& pieces, int k, float x, float y) {
    // A piece meets the quadrant only if it reaches past the point towards the corner on both
    // axes; touching along an edge does not count. For top-left, a piece with left 10 against x 10
    // leaves the quadrant empty.
    return std::none_of(pieces.begin(), pieces.end(), [&](const Piece& p) {
        const bool leftOf = k == kTopLeft || k == kBottomLeft;
        const bool above = k == kTopLeft || k == kTopRight;
        const bool xIn = leftOf ? p[0] < x : p[2] > x;
        const bool yIn = above ? p[1] < y : p[3] > y;
        return xIn && yIn;
    });
}

bool InsideAnyPiece(const std::vector<Piece>& pieces, float x, float y) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) {
        return x > p[0] && x < p[2] && y > p[1] && y < p[3];
    });
}

bool Holds(const std::vector<NotchCandidate>& list, float x, float y) {
    return std::any_of(list.begin(), list.end(),
                       [&](const NotchCandidate& c) { return c.x == x && c.y == y; });
}

}  // namespace

void CTilePattern::ClearNotch() {
    m_candidates.clear();
    m_chosen = -1;
}

NotchCandidate CTilePattern::ChosenNotch() const {
    return m_chosen >= 0 && m_chosen < int(m_candidates.size()) ? m_candidates[m_chosen]
                                                                : NotchCandidate{};
}

void CTilePattern::FindNotchCandidates() {
    ClearNotch();
    const PatternLayout layout = LayoutPattern();
    m_diagonalW = layout.width;
    m_diagonalH = layout.height;
    const float w = layout.width;
    const float h = layout.height;
    std::vector<std::pair<float, float>> corners;
    for (const Piece& p : layout.pieceCm) {
        for (float x : {p[0], p[2]}) {
            for (float y : {p[1], p[3]}) {
                // Points on the pattern's outer edges are skipped, since a notch there would be
                // empty or take a whole side; the float test is exact.
                if (x != 0.0f && x != w && y != 0.0f && y != h)
                    corners.emplace_back(x, y);
            }
        }
    }
    for (int k = kTopLeft; k <= kBottomRight; ++k) {
        std::vector<NotchCandidate> kept;
        for (auto [x, y] : corners) {
            if (QuadrantIsEmpty(layout.pieceCm, k, x, y) && !Holds(kept, x, y))
                kept.push_back({k, x, y});
        }
        // Inner corners of a stepped empty region are no tile's corner: they
        // are met where one kept point's column crosses another's row.
        const std::size_t keptCount = kept.size();
        for (std::size_t i = 0; i < keptCount; ++i) {
            for (std::size_t j = 0; j < keptCount; ++j) {
                const NotchCandidate p = kept[i];
                const NotchCandidate q = kept[j];
                const bool leftwards = k == kTopLeft || k == kBottomRight;
                // q must lie further along the empty side than p and below it; only the first
                // keptCount points pair up, so added points make no further pairs.
                if (!(leftwards ? q.x < p.x : q.x > p.x) || !(q.y > p.y))
                    continue;
                const bool columnOfP = k == kTopLeft || k == kTopRight;
                const float x = columnOfP ? p.x : q.x;
                const float y = columnOfP ? q.y : p.y;
                if (InsideAnyPiece(layout.pieceCm, x, y) ||
                    !QuadrantIsEmpty(layout.pieceCm, k, x, y) || Holds(kept, x, y))
                    continue;
                kept.push_back({k, x, y});
            }
        }
        m_candidates.insert(m_candidates.end(), kept.begin(), kept.end());
    }
    // The candidate farthest from its own pattern corner is chosen, the first one on a tie. With w
    // 60 and h 40, a bottom-right candidate at (45, 30) lies about 18.0 away. With no candidates,
    // m_chosen stays −1.
    float farthest = -1.0f;
    for (std::size_t i = 0; i < m_candidates.size(); ++i) {
        const NotchCandidate& c = m_candidates[i];
        const float cx = c.corner == kTopRight || c.corner == kBottomRight ? w : 0.0f;
        const float cy = c.corner == kBottomLeft || c.corner == kBottomRight ? h : 0.0f;
        const float d = std::hypot(c.x - cx, c.y - cy);
        if (d > farthest) {
            farthest = d;
            m_chosen = int(i);
        }
    }
}

void CTilePattern::NextNotchCandidate() {
    if (m_candidates.empty())
        return;
    // Wraps to the first candidate after the last, and moves from −1 to 0.
    m_chosen = (m_chosen + 1) % int(m_candidates.size());
}

}  // namespace tiles
