/*
 * Finds the face-x positions where other outline points project onto a side face, and tests
 * whether item shapes cover any of them. ComputeDivisionPositions walks the outline once. The
 * crossing tests then compare only x extents against the list it returns.
 */
#include "plan2d/faceedit/WallFaceDivisions.h"

#include <algorithm>

#include "foundation/SegmentCrossing.h"

namespace {

// Tells whether the segment from an outline point to its foot on the face edge crosses any other
// outline edge. The face's own edge is skipped because the foot lies on it.
bool PerpendicularCrossesOutline(const std::vector<CVector2F>& outline, std::size_t faceEdge,
                                 const CVector2F& from, const CVector2F& foot) {
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i == faceEdge) {
            continue;
        }
        if (SegmentsCross(from, foot, outline[i], outline[(i + 1) % n])) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<float> ComputeDivisionPositions(const std::vector<CVector2F>& outline, int face) {
    std::vector<float> divisions;
    const std::size_t n = outline.size();
    // Faces 0 and 1 are caps. A face index past the last edge also gives an empty list.
    if (face < 2 || n < 2 || static_cast<std::size_t>(face - 2) >= n) {
        return divisions;
    }
    const std::size_t faceEdge = static_cast<std::size_t>(face - 2);
    const CVector2F a = outline[faceEdge];
    const CVector2F b = outline[(faceEdge + 1) % n];
    // e points from b to a, so t is 0 at b and 1 at a, and positions are measured from b. With
    // a=(0,0), b=(10,0) and p=(4,3): fromB=(-6,3), t=60/100=0.6, and the position is 10*0.6=6.
    const CVector2F e = a - b;
    const float lengthSquared = e.Dot(e);
    // A zero-length edge would make t divide by zero.
    if (lengthSquared == 0.0f) {
        return divisions;
    }
    for (const CVector2F& p : outline) {
        const CVector2F fromB = p - b;
        const float t = fromB.Dot(e) / lengthSquared;
        // The edge's own end points (t 1 and 0) are skipped, as are points whose foot falls at or
        // beyond either end. Points on the other side of the line, or exactly on it, are skipped
        // too.
        if (!(t > 0.0f && t < 1.0f) || !(fromB.Cross(e) > 0.0f)) {
            continue;
        }
        const CVector2F foot = b + e * t;
        if (PerpendicularCrossesOutline(outline, faceEdge, p, foot)) {
            continue;
        }
        divisions.push_back(e.GetLength() * t);
    }
    return divisions;
}

bool SpanCrossesDivision(float x1, float x2, const std::vector<float>& divisions) {
    const float low = std::min(x1, x2);
    const float high = std::max(x1, x2);
    // Both ends are inclusive: the span 0..6 crosses a division at 6.
    return std::any_of(divisions.begin(), divisions.end(),
                       [&](float d) { return low <= d && d <= high; });
}

bool ShapeCrossesDivision(int kind, const CVector2F& first, const CVector2F& second,
                          const std::vector<float>& divisions) {
    if (kind == WallFaceItem::kCircle) {
        const float r = (second - first).GetLength();
        // A circle spans its centre x plus and minus its radius.
        return SpanCrossesDivision(first.x - r, first.x + r, divisions);
    }
    return SpanCrossesDivision(first.x, second.x, divisions);
}

bool ItemCrossesDivision(const WallFaceItem& item, const std::vector<float>& divisions) {
    switch (item.kind) {
        case WallFaceItem::kRectangle:
        case WallFaceItem::kCircle:
            return ShapeCrossesDivision(item.kind, item.firstCorner, item.secondCorner, divisions);
        case WallFaceItem::kPolygon: {
            const std::size_t n = item.outline.size();
            for (std::size_t i = 0; i < n; ++i) {
                if (SpanCrossesDivision(item.outline[i].x, item.outline[(i + 1) % n].x,
                                        divisions)) {
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}
