#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/GeometryMath.h"
#include "foundation/HitTests.h"
#include "foundation/PolygonOrientation.h"
#include "foundation/PolygonTriangulation.h"
#include "foundation/SegmentCrossing.h"
#include "objects/FaceCutTriangles.h"
#include "objects/ItemReachTree.h"
#include "objects/ReserveMore.h"
#include "objects/WallObject.h"

namespace {

constexpr int kCirclePoints = 36;
// The bridge search tries every pair of points against every edge; beyond
// this much work the region counts as not cuttable, so that a damaged item
// of many points cannot hold the program.
constexpr double kBridgeWorkLimit = 4.0e7;

// Exact crossing-number test of the triangle's centre, for triangles that
// the outline does not cross.
bool CentreInsidePolygon(const CVector2F& a, const CVector2F& b, const CVector2F& c,
                         std::span<const CVector2F> polygon) {
    const float px = (a.x + b.x + c.x) / 3.0f;
    const float py = (a.y + b.y + c.y) / 3.0f;
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const CVector2F& p = polygon[i];
        const CVector2F& q = polygon[j];
        if ((p.y > py) != (q.y > py) && px < (q.x - p.x) * (py - p.y) / (q.y - p.y) + p.x) {
            inside = !inside;
        }
    }
    return inside;
}

// A triangle's edges in the order its uncrossed chain walks them (crossed
// edges last), so that a region starts where the chain of its first
// triangle starts.
std::array<std::size_t, 3> EdgeOrder(int code) {
    switch (code) {
        case 2:
        case 6:
            return {2, 0, 1};
        case 4:
        case 5:
            return {1, 2, 0};
        default:
            return {0, 1, 2};
    }
}

uint64_t PointKey(const CVector2F& p) {
    return static_cast<uint64_t>(std::bit_cast<uint32_t>(p.x + 0.0f)) << 32 |
           std::bit_cast<uint32_t>(p.y + 0.0f);
}

// Edges by the key of their start point, and by index within one key.
struct EdgeStart {
    uint64_t key = 0;
    std::size_t edge = 0;
    bool operator<(const EdgeStart& other) const {
        return key != other.key ? key < other.key : edge < other.edge;
    }
};

struct Edge {
    CVector2F from;
    CVector2F to;
};

// The lists one cut works in, kept from item to item so that each cut
// reuses their room.
struct CutLists {
    std::vector<Edge> edges;
    std::vector<uint64_t> startKeys;
    std::vector<EdgeStart> byStart;
    // A byte per edge: the flags are read and set far more than they weigh.
    std::vector<uint8_t> used;
    std::vector<CVector2F> hole;
    std::vector<CVector2F> joined;
};

// Up to this many edges, as an opening among a few triangles gives, a scan
// of them all finds an edge sooner than sorting them by start first.
constexpr std::size_t kLargestScannedRegion = 24;
constexpr std::size_t kNoEdge = static_cast<std::size_t>(-1);

// The outline of the union of the removed triangles: every edge whose
// reverse is not also removed, linked end to start (exact comparison) into
// closed loops. False unless exactly one loop results.
bool TraceRegion(const std::vector<CVector2F>& removed, const std::vector<int>& codes,
                 std::vector<CVector2F>& region, CutLists& lists) {
    std::vector<Edge>& edges = lists.edges;
    edges.clear();
    edges.reserve(3 * codes.size());
    for (std::size_t t = 0; t < codes.size(); ++t) {
        const CVector2F* v = &removed[3 * t];
        for (const std::size_t k : EdgeOrder(codes[t])) {
            edges.push_back({v[k], v[(k + 1) % 3]});
        }
    }
    std::vector<uint64_t>& startKeys = lists.startKeys;
    startKeys.resize(edges.size());
    for (std::size_t e = 0; e < edges.size(); ++e) {
        startKeys[e] = PointKey(edges[e].from);
    }
    const bool scanned = edges.size() <= kLargestScannedRegion;
    std::vector<EdgeStart>& byStart = lists.byStart;
    if (!scanned) {
        byStart.resize(edges.size());
        for (std::size_t e = 0; e < edges.size(); ++e) {
            byStart[e] = {startKeys[e], e};
        }
        std::sort(byStart.begin(), byStart.end());
    }
    const auto startingAt = [&byStart](uint64_t key) {
        return std::equal_range(
            byStart.begin(), byStart.end(), EdgeStart{key, 0},
            [](const EdgeStart& a, const EdgeStart& b) { return a.key < b.key; });
    };
    std::vector<uint8_t>& used = lists.used;
    used.assign(edges.size(), 0);
    // Of several reverses, the latest edge pairs first.
    const auto reverseOf = [&](std::size_t e) {
        const uint64_t key = PointKey(edges[e].to);
        const auto reverses = [&](std::size_t k) {
            return !used[k] && edges[k].from == edges[e].to && edges[k].to == edges[e].from;
        };
        if (scanned) {
            for (std::size_t k = edges.size(); k-- > 0;) {
                if (startKeys[k] == key && reverses(k)) {
                    return k;
                }
            }
            return kNoEdge;
        }
        auto [first, last] = startingAt(key);
        while (last != first) {
            --last;
            if (reverses(last->edge)) {
                return last->edge;
            }
        }
        return kNoEdge;
    };
    // Of several edges going on, the earliest.
    const auto unusedFrom = [&](const CVector2F& point) {
        const uint64_t key = PointKey(point);
        if (scanned) {
            for (std::size_t k = 0; k < edges.size(); ++k) {
                if (startKeys[k] == key && !used[k]) {
                    return k;
                }
            }
            return kNoEdge;
        }
        auto [first, last] = startingAt(key);
        const auto next = std::find_if(
            first, last, [&used](const EdgeStart& start) { return !used[start.edge]; });
        return next == last ? kNoEdge : next->edge;
    };
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const std::size_t reverse = reverseOf(e);
        if (reverse != kNoEdge) {
            used[e] = used[reverse] = 1;
        }
    }
    std::size_t loops = 0;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (used[e]) {
            continue;
        }
        if (++loops > 1) {
            return false;
        }
        const CVector2F start = edges[e].from;
        std::size_t at = e;
        for (;;) {
            used[at] = 1;
            region.push_back(edges[at].from);
            if (edges[at].to == start) {
                break;
            }
            at = unusedFrom(edges[at].to);
            if (at == kNoEdge) {
                return false;
            }
        }
    }
    return loops == 1;
}

// Side of the point to the line through a and b: positive to the left.
float SideOf(const CVector2F& a, const CVector2F& b, const CVector2F& p) {
    return (b - a).Cross(p - a);
}

// The removed triangles with the outline taken out exactly: each is cut
// along the line of every outline edge, so that every piece lies wholly
// inside or wholly outside the outline, and the pieces outside are kept.
// Serves where the outline touches or leaves the face, or the region
// cannot be bridged. False when the pieces grow past what a mesh holds.
bool CutAlongOutline(const std::vector<CVector2F>& removed, std::span<const CVector2F> polygon,
                     std::vector<CVector2F>& kept) {
    constexpr std::size_t kMostPieces = 0xFFFF / 3;
    std::vector<CVector2F> pieces = removed;
    const std::size_t n = polygon.size();
    for (std::size_t e = 0; e < n; ++e) {
        const CVector2F& a = polygon[e];
        const CVector2F& b = polygon[(e + 1) % n];
        if (a == b) {
            continue;
        }
        std::vector<CVector2F> next;
        for (std::size_t t = 0; t + 2 < pieces.size(); t += 3) {
            const CVector2F* v = &pieces[t];
            const float d[3] = {SideOf(a, b, v[0]), SideOf(a, b, v[1]), SideOf(a, b, v[2])};
            const bool left = d[0] > 0 || d[1] > 0 || d[2] > 0;
            const bool right = d[0] < 0 || d[1] < 0 || d[2] < 0;
            if (!left || !right) {
                next.insert(next.end(), v, v + 3);
                continue;
            }
            auto cross = [&](int i, int j) {
                const float t = d[i] / (d[i] - d[j]);
                return v[i] + (v[j] - v[i]) * t;
            };
            int lead = 0;
            for (int k = 0; k < 3; ++k) {
                const int sk = d[k] > 0 ? 1 : (d[k] < 0 ? -1 : 0);
                const int s1 = d[(k + 1) % 3] > 0 ? 1 : (d[(k + 1) % 3] < 0 ? -1 : 0);
                const int s2 = d[(k + 2) % 3] > 0 ? 1 : (d[(k + 2) % 3] < 0 ? -1 : 0);
                if (sk == 0) {
                    lead = k;
                    break;
                }
                if (sk != s1 && sk != s2) {
                    lead = k;
                }
            }
            const int i1 = (lead + 1) % 3;
            const int i2 = (lead + 2) % 3;
            if (d[lead] == 0.0f) {
                const CVector2F x = cross(i1, i2);
                next.insert(next.end(), {v[lead], v[i1], x, v[lead], x, v[i2]});
            } else {
                const CVector2F x = cross(lead, i1);
                const CVector2F y = cross(lead, i2);
                next.insert(next.end(), {v[lead], x, y, x, v[i1], v[i2], x, v[i2], y});
            }
        }
        pieces = std::move(next);
        if (pieces.size() / 3 > kMostPieces) {
            return false;
        }
    }
    for (std::size_t t = 0; t + 2 < pieces.size(); t += 3) {
        if (!CentreInsidePolygon(pieces[t], pieces[t + 1], pieces[t + 2], polygon)) {
            kept.insert(kept.end(), pieces.begin() + static_cast<long>(t),
                        pieces.begin() + static_cast<long>(t) + 3);
        }
    }
    return true;
}

// The box around points, grown by a margin that covers the rounding of the
// region tests, so that a triangle whose box misses it is certainly
// untouched by the outline.
struct Bounds {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool Misses(const Bounds& other) const {
        return other.right < left || other.left > right || other.top < bottom || other.bottom > top;
    }
};

Bounds BoundsOf(std::span<const CVector2F> points, float margin) {
    Bounds box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const CVector2F& p : points) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    box.left -= margin;
    box.bottom -= margin;
    box.right += margin;
    box.top += margin;
    return box;
}

// BoundsOf the two ends of an edge, with no margin.
Bounds EdgeBounds(const CVector2F& a, const CVector2F& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

float LargestCoordinate(std::span<const CVector2F> points) {
    float largest = 0.0f;
    for (const CVector2F& p : points) {
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    }
    return largest;
}

// A rectangle of finite corners, neither side of length 0: its orientation
// is plain from its corners, and stays as it is when oriented again.
bool HasCertainTurning(const WallFaceItem& item) {
    const CVector2F& a = item.firstCorner;
    const CVector2F& b = item.secondCorner;
    return item.kind == WallFaceItem::kRectangle && std::isfinite(a.x) && std::isfinite(a.y) &&
           std::isfinite(b.x) && std::isfinite(b.y) && a.x != b.x && a.y != b.y;
}

}  // namespace

std::vector<CVector2F> CWallObject::GetItemPolygon(const WallFaceItem& item) {
    std::vector<CVector2F> polygon;
    GetItemPolygon(item, polygon);
    return polygon;
}

void CWallObject::GetItemPolygon(const WallFaceItem& item, std::vector<CVector2F>& polygon) {
    polygon.clear();
    const CVector2F& a = item.firstCorner;
    const CVector2F& b = item.secondCorner;
    switch (item.kind) {
        case WallFaceItem::kRectangle:
            polygon.assign({{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}});
            // Square corners all turn the same way: clockwise when width and
            // height have the same sign.
            if (HasCertainTurning(item)) {
                if ((b.x > a.x) == (b.y > a.y)) {
                    std::reverse(polygon.begin(), polygon.end());
                }
                return;
            }
            break;
        case WallFaceItem::kCircle: {
            const float r = (b - a).GetLength();
            for (int i = 0; i < kCirclePoints; ++i) {
                const double angle = i * 10 * kPi / 180.0;
                polygon.emplace_back(a.x + r * static_cast<float>(std::cos(angle)),
                                     a.y + r * static_cast<float>(std::sin(angle)));
            }
            break;
        }
        case WallFaceItem::kPolygon:
            polygon.assign(item.outline.begin(), item.outline.end());
            break;
        default:
            return;
    }
    OrientPolygon(polygon);
}

int CWallObject::ClassifyTriangle(const CVector2F& v1, const CVector2F& v2, const CVector2F& v3,
                                  std::span<const CVector2F> polygon) {
    if (polygon.empty()) {
        return 0;
    }
    const CVector2F triangle[] = {v1, v2, v3};
    const Bounds box = BoundsOf(triangle, 0.0f);
    int code = 0;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CVector2F& e1 = polygon[i];
        const CVector2F& e2 = polygon[i + 1 < n ? i + 1 : 0];
        // An edge apart from the triangle crosses none of its sides.
        if (box.Misses(EdgeBounds(e1, e2))) {
            continue;
        }
        if (SegmentsCross(v1, v2, e1, e2)) {
            code |= 4;
        }
        if (SegmentsCross(v2, v3, e1, e2)) {
            code |= 2;
        }
        if (SegmentsCross(v1, v3, e1, e2)) {
            code |= 1;
        }
    }
    if (code != 0) {
        return code;
    }
    // The region test rounds to hundredths: a point a whole unit outside the
    // triangle's box is outside it.
    if (BoundsOf(triangle, 1.0f).Misses(BoundsOf({&polygon.front(), 1}, 0.0f))) {
        return 0;
    }
    return RoundedPointInPolygon(polygon.front(), triangle) ? 7 : 0;
}

int CWallObject::SegmentCrossesPolygons(const CVector2F& a, const CVector2F& b,
                                        std::span<const CVector2F> first,
                                        std::span<const CVector2F> second) {
    // Any crossing edge settles it: the second outline's edges go first, as
    // a bridge passes its hole there and the hole most often stands in the
    // way. An edge ending where the segment ends is out at SegmentsCross's
    // first test.
    for (const std::span<const CVector2F> polygon : {second, first}) {
        const std::size_t n = polygon.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (SegmentsCross(a, b, polygon[i], polygon[i + 1 < n ? i + 1 : 0])) {
                return 1;
            }
        }
    }
    return 0;
}

namespace {

// BridgeHole on lists the caller keeps: region and hole are oriented in
// place (the hole only when not `holeOriented` already), joined is worked in.
bool BridgeHoleWithin(std::vector<CVector2F>& region, std::vector<CVector2F>& hole,
                      bool holeOriented, std::vector<CVector2F>& joined,
                      std::vector<CVector2F>& triangles) {
    if (region.size() < 3 || hole.size() < 3) {
        return false;
    }
    const double m = static_cast<double>(region.size());
    const double n = static_cast<double>(hole.size());
    if (m * n * (m + n) > kBridgeWorkLimit) {
        return false;
    }
    OrientPolygon(region);
    if (!holeOriented) {
        OrientPolygon(hole);
    }
    for (std::size_t a = 0; a < region.size(); ++a) {
        for (std::size_t b = 0; b < hole.size(); ++b) {
            if (CWallObject::SegmentCrossesPolygons(region[a], hole[b], region, hole) != 0) {
                continue;
            }
            // The hole backwards from b round to b again, then the region
            // onwards from a round to a again.
            const std::size_t n = hole.size();
            const std::size_t m = region.size();
            joined.resize(n + m + 2);
            for (std::size_t k = 0, i = b; k <= n; ++k, i = i == 0 ? n - 1 : i - 1) {
                joined[k] = hole[i];
            }
            for (std::size_t k = 0, i = a; k <= m; ++k, i = i + 1 == m ? 0 : i + 1) {
                joined[n + 1 + k] = region[i];
            }
            OrientPolygon(joined);
            // Straight onto the list, taken back should the triangulation fail.
            const std::size_t before = triangles.size();
            ReserveMore(triangles, 3 * (joined.size() - 2));
            if (!TriangulatePolygon(joined, triangles, false)) {
                triangles.resize(before);
                return false;
            }
            return true;
        }
    }
    return false;
}

}  // namespace

bool CWallObject::BridgeHole(std::vector<CVector2F> region, std::vector<CVector2F> hole,
                             std::vector<CVector2F>& triangles) {
    std::vector<CVector2F> joined;
    return BridgeHoleWithin(region, hole, false, joined, triangles);
}

void CWallObject::GetFaceTriangles(std::vector<CVector2F>& triangles, int face) const {
    triangles.clear();
    if (face >= 2) {
        const CVector2F size = GetFaceSize(face);
        triangles = {{0.0f, 0.0f}, {0.0f, size.y},   {size.x, size.y},
                     {0.0f, 0.0f}, {size.x, size.y}, {size.x, 0.0f}};
        return;
    }
    std::vector<CVector2F> outline = GetCapOutline(face);
    OrientPolygon(outline);
    TriangulatePolygon(outline, triangles, false);
}

std::vector<CVector2F> CWallObject::GetCapOutline(int face) const {
    const CVector2F origin = GetFaceOrigin(face);
    std::vector<CVector2F> outline;
    outline.reserve(m_outline.size());
    for (const CVector2F& p : m_outline) {
        if (face == 0) {
            outline.emplace_back(p.x - origin.x, origin.y - p.y);
        } else {
            outline.emplace_back(p.x - origin.x, p.y - origin.y + m_extent[1]);
        }
    }
    return outline;
}

bool CWallObject::ClipFaceByItems(const std::vector<WallFaceItem*>& items,
                                  std::vector<CVector2F>& triangles, int face,
                                  const WallFaceItem** failedItem) const {
    GetFaceTriangles(triangles, face);
    // The items' outlines one after another in a single list: polygon i
    // runs from starts[i] to starts[i + 1].
    std::vector<const WallFaceItem*> cutters;
    std::vector<CVector2F> outlinePoints;
    std::vector<std::size_t> starts{0};
    std::vector<CVector2F> polygon;
    // Room for openings of four corners each, the most common.
    cutters.reserve(items.size());
    starts.reserve(items.size() + 1);
    outlinePoints.reserve(4 * items.size());
    for (const WallFaceItem* item : items) {
        if (item->face != face) {
            continue;
        }
        GetItemPolygon(*item, polygon);
        if (polygon.size() >= 3) {
            cutters.push_back(item);
            outlinePoints.insert(outlinePoints.end(), polygon.begin(), polygon.end());
            starts.push_back(outlinePoints.size());
        }
    }
    if (cutters.empty()) {
        return true;
    }
    const auto outlineOf = [&](std::size_t i) {
        return std::span<const CVector2F>(outlinePoints)
            .subspan(starts[i], starts[i + 1] - starts[i]);
    };
    // The reach of each item up to the first one that no cut can work with:
    // the cutting stops there.
    std::size_t usable = 0;
    float extent = LargestCoordinate(triangles);
    while (usable < cutters.size() && UsableCutPoints(outlineOf(usable))) {
        extent = std::max(extent, LargestCoordinate(outlineOf(usable)));
        ++usable;
    }
    const float margin = CutReachMargin(extent);
    std::vector<CItemReachTree::Box> reaches;
    reaches.reserve(usable);
    for (std::size_t i = 0; i < usable; ++i) {
        const Bounds reach = BoundsOf(outlineOf(i), margin);
        reaches.push_back({reach.left, reach.bottom, reach.right, reach.top});
    }
    const std::size_t usableItems = reaches.size();
    const CItemReachTree tree(std::move(reaches));
    CFaceCutTriangles faceTriangles(tree, usableItems);
    faceTriangles.Add(triangles, 0);

    // Kept across the items, so that each cut reuses their room.
    std::vector<CVector2F> removed;
    std::vector<int> codes;
    std::vector<uint32_t> removedTriangles;
    std::vector<uint32_t> keptCandidates;
    std::vector<CVector2F> added;
    std::vector<CVector2F> region;
    CutLists lists;
    for (std::size_t i = 0; i < cutters.size(); ++i) {
        const std::span<const CVector2F> outline = outlineOf(i);
        bool cut = i < usableItems && !faceTriangles.HoldsUnusablePoints();
        removed.clear();
        codes.clear();
        removedTriangles.clear();
        keptCandidates.clear();
        added.clear();
        if (cut) {
            for (const uint32_t t : faceTriangles.TakeCandidatesOf(i)) {
                const CVector2F* v = faceTriangles.Points(t);
                int code = ClassifyTriangle(v[0], v[1], v[2], outline);
                // A triangle wholly inside the outline is not part of the face.
                if (code == 0 && CentreInsidePolygon(v[0], v[1], v[2], outline)) {
                    code = 8;
                }
                if (code == 0) {
                    keptCandidates.push_back(t);
                } else {
                    removed.insert(removed.end(), v, v + 3);
                    codes.push_back(code);
                    removedTriangles.push_back(t);
                }
            }
        }
        // Triangles only covered by the outline leave nothing to bridge.
        const bool covered = std::all_of(codes.begin(), codes.end(), [](int c) { return c == 8; });
        if (cut && !covered) {
            region.clear();
            lists.hole.assign(outline.begin(), outline.end());
            if (!TraceRegion(removed, codes, region, lists) ||
                !BridgeHoleWithin(region, lists.hole, HasCertainTurning(*cutters[i]), lists.joined,
                                  added)) {
                added.clear();
                cut = CutAlongOutline(removed, outline, added);
            }
        }
        if (!cut) {
            if (failedItem != nullptr) {
                *failedItem = cutters[i];
            }
            return false;
        }
        for (const uint32_t t : removedTriangles) {
            faceTriangles.Remove(t);
        }
        for (const uint32_t t : keptCandidates) {
            faceTriangles.PassOn(t, i + 1);
        }
        faceTriangles.Add(added, i + 1);
    }
    triangles = faceTriangles.Remaining();
    return true;
}

std::vector<std::vector<CVector2F>> CWallObject::BuildItemAreaPolygons(
    int face, const std::vector<WallFaceItem*>& items) const {
    std::vector<std::vector<CVector2F>> areas;
    for (const WallFaceItem* item : items) {
        if (item->face != face || !item->IsSplitArea() || item->applied != 0) {
            continue;
        }
        std::vector<CVector2F>& area = areas.emplace_back();
        TriangulatePolygon(GetItemPolygon(*item), area, false);
    }
    return areas;
}
