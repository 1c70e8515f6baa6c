/*
 * Checks and placements that the face editor runs before it accepts an item: overlap with other
 * items, split lines that are doubled or on the border, corners moved off the border, centring a
 * fixed-size opening, and tests on each polygon vertex and on the closing edge. Captured polygon
 * vertices come in as integer POINTs and are turned into floats, and each edge test builds a
 * CSegment2F and asks the edges or the items whether they meet it. Removed items (deleted != 0)
 * are skipped by the overlap, vertex and edge tests, but IsSplitLineRefused still counts them.
 */
#include "plan2d/faceedit/WallFacePlacementRules.h"

#include <algorithm>
#include <cmath>

#include "foundation/GeometryMath.h"
#include "foundation/Segment2F.h"
#include "plan2d/faceedit/WallFaceDivisions.h"

namespace {

// Below this the outline would double back on the edge it just drew.
constexpr float kMinimumTurn = 0.05f;
// The shortest edge, in face units, that a new vertex or the closing edge may make.
constexpr float kMinimumEdge = 0.1f;

CVector2F ToFloat(POINT p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Measures the angle at corner between the edge back to the previous vertex and the edge on to
// next. A value near zero means next runs back along the edge just drawn.
bool TurnsEnough(const CVector2F& corner, const CVector2F& back, const CVector2F& next) {
    return std::fabs((back - corner).GetAngleTo(next - corner)) >= kMinimumTurn;
}

// Edges first..last-1 (edge i runs from vertex i to vertex i + 1).
bool SegmentMeetsEdges(const CSegment2F& s, std::span<const POINT> vertices, std::size_t first,
                       std::size_t last) {
    // Edge i reads vertex i + 1, so last must not exceed vertices.size() - 1.
    for (std::size_t i = first; i < last; ++i) {
        if (s.Intersects({ToFloat(vertices[i]), ToFloat(vertices[i + 1])})) {
            return true;
        }
    }
    return false;
}

bool SegmentMeetsItems(const CSegment2F& s, const std::vector<WallFaceItem>& items) {
    for (const WallFaceItem& item : items) {
        if (item.deleted == 0 && item.IntersectsSegment(s)) {
            return true;
        }
    }
    return false;
}

bool IsSplitLineKind(int kind) {
    return kind == WallFaceItem::kHorizontalSplitLine || kind == WallFaceItem::kVerticalSplitLine;
}

}  // namespace

bool MeetsOtherItem(const WallFaceItem& item, const std::vector<WallFaceItem>& items, int skip) {
    // Split lines never count as meeting anything, whether as the item tested or as the other
    // item. A skip of -1 skips no index.
    if (IsSplitLineKind(item.kind)) {
        return false;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const WallFaceItem& other = items[i];
        if (static_cast<int>(i) == skip || other.deleted != 0 || IsSplitLineKind(other.kind)) {
            continue;
        }
        if (item.Intersects(other)) {
            return true;
        }
    }
    return false;
}

bool IsSplitLineRefused(int kind, float value, float width, float height,
                        const std::vector<WallFaceItem>& items) {
    const bool horizontal = kind == WallFaceItem::kHorizontalSplitLine;
    // Example: on a face 300 high, a horizontal line at y 0 or y 300 is always refused. A line at
    // y 150 is refused only when some horizontal item has firstCorner.y of exactly 150.
    if (value == 0.0f || value == (horizontal ? height : width)) {
        return true;
    }
    for (const WallFaceItem& item : items) {
        if (item.kind == kind && (horizontal ? item.firstCorner.y : item.firstCorner.x) == value) {
            return true;
        }
    }
    return false;
}

CVector2F ClampCornerToFace(CVector2F p, float width, float height) {
    // Only a coordinate lying exactly on the border moves. With width 300, x 300 becomes 299.9,
    // while x 150 stays.
    if (p.x == 0.0f) {
        p.x = 0.1f;
    } else if (p.x == width) {
        p.x = width - 0.1f;
    }
    if (p.y == 0.0f) {
        p.y = 0.1f;
    } else if (p.y == height) {
        p.y = height - 0.1f;
    }
    return p;
}

FixedSizeRectangle PlaceFixedSize(POINT at, int width, int height, float faceWidth,
                                  float faceHeight) {
    // Example: width 80 gives halfWidth 40. A click at x 20 gives max(-20, 1) = 1. On a face 300
    // wide, a click at x 280 reaches 320 >= 300, so the anchor becomes 300 - 80 - 1 = 219 and the
    // end 299.
    const int halfWidth = RoundToInt(width / 2.0);
    const int halfHeight = RoundToInt(height / 2.0);
    FixedSizeRectangle placed;
    placed.anchor.x = std::max(at.x - halfWidth, 1);
    placed.anchor.y = std::max(at.y - halfHeight, 1);
    // The far-side test runs after the near-side one, so it wins when both apply.
    if (static_cast<float>(at.x + halfWidth) >= faceWidth) {
        placed.anchor.x = TruncateToInt(faceWidth - static_cast<float>(width) - 1.0f);
    }
    if (static_cast<float>(at.y + halfHeight) >= faceHeight) {
        placed.anchor.y = TruncateToInt(faceHeight - static_cast<float>(height) - 1.0f);
    }
    placed.end = {placed.anchor.x + width, placed.anchor.y + height};
    return placed;
}

bool IsPolygonVertexAllowed(std::span<const POINT> vertices, POINT v, bool testDivisions,
                            const std::vector<float>& divisions,
                            const std::vector<WallFaceItem>& items) {
    const CVector2F next = ToFloat(v);
    const std::size_t n = vertices.size();
    if (n >= 1) {
        const CVector2F last = ToFloat(vertices[n - 1]);
        // Only the x coordinates of the new edge are passed in, so division positions are tested
        // along x alone.
        if (testDivisions && SpanCrossesDivision(last.x, next.x, divisions)) {
            return false;
        }
        // A doubled first click would leave a zero edge that no later vertex can turn from.
        if ((next - last).GetLength() < kMinimumEdge) {
            return false;
        }
        if (n >= 2) {
            // Measures the turn at the last vertex, between the edge from vertex n-2 and the new
            // edge.
            if (!TurnsEnough(last, ToFloat(vertices[n - 2]), next)) {
                return false;
            }
            // Tests edges 0 to n-3. Edge n-2 ends at last, the same point the new edge starts
            // from, so including it would always report a meeting.
            if (SegmentMeetsEdges({last, next}, vertices, 0, n - 2)) {
                return false;
            }
        }
    }
    // A vertex inside any live item is refused, including the first vertex.
    for (const WallFaceItem& item : items) {
        if (item.deleted == 0 && item.ContainsPoint(next)) {
            return false;
        }
    }
    // The first vertex has no edge yet, so only the containment test applies to it.
    return n == 0 || !SegmentMeetsItems({ToFloat(vertices[n - 1]), next}, items);
}

PolygonRefusal CheckPolygonClosing(std::span<const POINT> vertices, bool testDivisions,
                                   const std::vector<float>& divisions,
                                   const std::vector<WallFaceItem>& items) {
    const std::size_t n = vertices.size();
    // Fewer than three vertices cannot close, and this is reported as Crossing, the same refusal
    // as a bad edge.
    if (n < 3) {
        return PolygonRefusal::Crossing;
    }
    const CVector2F first = ToFloat(vertices[0]);
    const CVector2F last = ToFloat(vertices[n - 1]);
    // The division test runs first, so Division is returned even when the edge would also cross.
    if (testDivisions && SpanCrossesDivision(last.x, first.x, divisions)) {
        return PolygonRefusal::Division;
    }
    // The closing edge must be long enough and turn enough at both of its ends: at last (coming
    // from vertex n-2) and at first (going on to vertex 1). It is tested against edges 1 to n-3,
    // because edges 0 and n-2 share its endpoints. With four vertices, only edge 1 (v1 to v2) is
    // tested.
    const bool crossing = (first - last).GetLength() < kMinimumEdge ||
                          !TurnsEnough(last, ToFloat(vertices[n - 2]), first) ||
                          !TurnsEnough(first, last, ToFloat(vertices[1])) ||
                          SegmentMeetsEdges({last, first}, vertices, 1, n - 2) ||
                          SegmentMeetsItems({last, first}, items);
    return crossing ? PolygonRefusal::Crossing : PolygonRefusal::None;
}
