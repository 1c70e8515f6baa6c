#include "foundation/PolygonTriangulation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "foundation/CyclicIndexSet.h"
#include "foundation/PointGrid.h"

namespace {

// How many triangles are tested between two polls of a long triangulation.
constexpr std::size_t kPollInterval = 1024;

// v lies on the same side of the line first-second as `opposite`, or on it.
bool OnSideOf(const CVector2F& first, const CVector2F& second, const CVector2F& opposite,
              const CVector2F& v) {
    const CVector2F edge = second - first;
    return edge.Cross(v - first) * edge.Cross(opposite - first) >= 0.0f;
}

bool IsInTriangle(const CVector2F& p1, const CVector2F& p2, const CVector2F& p3,
                  const CVector2F& v) {
    return OnSideOf(p1, p2, p3, v) && OnSideOf(p1, p3, p2, v) && OnSideOf(p2, p3, p1, v);
}

bool HoldsPoint(const CVector2F& p1, const CVector2F& p2, const CVector2F& p3, const CVector2F& v) {
    return v != p1 && v != p2 && v != p3 && IsInTriangle(p1, p2, p3, v);
}

// Every side's test of a triangle has the opposite corner off its line.
bool HasArea(const CVector2F& p1, const CVector2F& p2, const CVector2F& p3) {
    return (p2 - p1).Cross(p3 - p1) != 0.0f && (p3 - p1).Cross(p2 - p1) != 0.0f &&
           (p3 - p2).Cross(p1 - p2) != 0.0f;
}

// Where the float side tests of a triangle may hold a point. A side's test
// errs only for points within a few float units of angle of its line seen
// from its first corner, 1e-6 with room to spare: when every corner is ten
// times wider than that, those points lie inside the triangle with each side
// moved out by that angle times its reach, and nowhere else (`bounded`). A
// needle-thin triangle, or one too small to tell, may hold a point anywhere;
// one too far out is not placed at all (not `finite`). Sides long enough
// keep the products of the tests normal.
struct Reach {
    // The triangle widened as far as it reaches, or as it is when not bounded.
    CPointGrid::Triangle near;
    double margin = 0.0;
    bool finite = false;
    bool bounded = false;
};

Reach ReachOf(const CVector2F& p1, const CVector2F& p2, const CVector2F& p3) {
    constexpr double kWidestCoordinate = 1e15;
    constexpr double kShortestSide = 1e-6;
    constexpr double kRoundingAngle = 1e-6;
    constexpr double kNarrowestSine = 1e-5;
    Reach reach;
    const CPointGrid::Triangle corners = {{{p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}}};
    for (const CPointGrid::Corner& corner : corners) {
        if (!(std::abs(corner.x) <= kWidestCoordinate && std::abs(corner.y) <= kWidestCoordinate)) {
            return reach;
        }
    }
    reach.finite = true;
    reach.near = corners;
    // Side i runs from corner i to corner i + 1. Within the widest
    // coordinate the squares cannot overflow, so no hypot is needed.
    double sides[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const CPointGrid::Corner& from = corners[i];
        const CPointGrid::Corner& to = corners[(i + 1) % 3];
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        sides[i] = std::sqrt(dx * dx + dy * dy);
    }
    const double shortest = std::min({sides[0], sides[1], sides[2]});
    const double longest = std::max({sides[0], sides[1], sides[2]});
    const double middle = sides[0] + sides[1] + sides[2] - shortest - longest;
    const auto& [a, b, c] = corners;
    const double twiceArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // The narrowest corner lies between the two longest sides.
    if (shortest < kShortestSide || std::abs(twiceArea) < kNarrowestSine * longest * middle) {
        return reach;
    }
    // Widened, a corner moves by the shift over the sine of half its angle,
    // under half the longest side: no point held lies further than twice the
    // longest side from the first corner of its side.
    const double shift = kRoundingAngle * 2 * longest;
    const double outward = twiceArea > 0.0 ? 1.0 : -1.0;
    CPointGrid::Corner normals[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const CPointGrid::Corner& from = corners[i];
        const CPointGrid::Corner& to = corners[(i + 1) % 3];
        normals[i] = {outward * (to.y - from.y) / sides[i], -outward * (to.x - from.x) / sides[i]};
    }
    // Corner i, between sides i - 1 and i, moves to where the moved sides meet.
    for (std::size_t i = 0; i < 3; ++i) {
        const CPointGrid::Corner& n1 = normals[(i + 2) % 3];
        const CPointGrid::Corner& n2 = normals[i];
        const double scale = shift / (1.0 + n1.x * n2.x + n1.y * n2.y);
        reach.near[i] = {corners[i].x + scale * (n1.x + n2.x),
                         corners[i].y + scale * (n1.y + n2.y)};
    }
    reach.margin = shift;
    reach.bounded = true;
    return reach;
}

// Some of the ring's points, by place as a group of a grid the sets of a
// ring share (when there is one) and side by side for the long scans.
class RingPointSet {
public:
    using Index = std::uint32_t;
    static constexpr Index kNone = UINT32_MAX;

    // Empty, over the points of `polygon` and the grid's group (not 0).
    void Start(std::span<const CVector2F> polygon, CPointGrid* grid, std::uint8_t group) {
        m_points = polygon;
        m_grid = grid;
        m_group = group;
        m_slot.assign(polygon.size(), kNone);
        m_members.clear();
        m_memberPoints.clear();
    }

    bool Has(std::size_t i) const { return m_slot[i] != kNone; }

    void Add(std::size_t i) {
        if (Has(i)) {
            return;
        }
        if (m_grid != nullptr) {
            m_grid->SetGroup(i, m_group);
        }
        m_slot[i] = static_cast<Index>(m_members.size());
        m_members.push_back(static_cast<Index>(i));
        m_memberPoints.push_back(m_points[i]);
    }

    // Whether `i` was in the set.
    bool Drop(std::size_t i) {
        if (!Has(i)) {
            return false;
        }
        if (m_grid != nullptr) {
            m_grid->SetGroup(i, 0);
        }
        const Index slot = m_slot[i];
        const Index last = m_members.back();
        m_members[slot] = last;
        m_memberPoints[slot] = m_points[last];
        m_slot[last] = slot;
        m_slot[i] = kNone;
        m_members.pop_back();
        m_memberPoints.pop_back();
        return true;
    }

    // A member the triangle holds, kNone when none; `tests` counts the
    // members tested. A needle-thin triangle may hold a point far off along a
    // side: one near it is looked for first, as it mostly holds one, then
    // every member.
    Index FindHeld(const CVector2F& a, const CVector2F& b, const CVector2F& c, const Reach& reach,
                   std::size_t& tests) const {
        const auto holds = [&](const CVector2F& v) {
            ++tests;
            return HoldsPoint(a, b, c, v);
        };
        if (reach.finite) {
            const Index near = m_grid->FindNear(reach.near, reach.margin, m_group, holds);
            if (near != kNone || reach.bounded) {
                return near;
            }
        }
        return ScanHeld(a, b, c, tests);
    }

private:
    // Every member in turn. The tests of a block of members are worked out
    // together, without a branch, so that they run side by side; each gives
    // what HoldsPoint gives.
    Index ScanHeld(const CVector2F& a, const CVector2F& b, const CVector2F& c,
                   std::size_t& tests) const {
        constexpr std::size_t kBlock = 16;
        const CVector2F ab = b - a;
        const CVector2F ac = c - a;
        const CVector2F bc = c - b;
        const float abOpposite = ab.Cross(c - a);
        const float acOpposite = ac.Cross(b - a);
        const float bcOpposite = bc.Cross(a - b);
        const std::size_t count = m_memberPoints.size();
        for (std::size_t start = 0; start < count; start += kBlock) {
            const std::size_t size = std::min(kBlock, count - start);
            tests += size;
            const CVector2F* points = m_memberPoints.data() + start;
            std::array<std::uint8_t, kBlock> held{};
            for (std::size_t k = 0; k < size; ++k) {
                const CVector2F v = points[k];
                const bool corner = ((v.x == a.x) & (v.y == a.y)) | ((v.x == b.x) & (v.y == b.y)) |
                                    ((v.x == c.x) & (v.y == c.y));
                const bool inside = (ab.Cross(v - a) * abOpposite >= 0.0f) &
                                    (ac.Cross(v - a) * acOpposite >= 0.0f) &
                                    (bc.Cross(v - b) * bcOpposite >= 0.0f);
                held[k] = static_cast<std::uint8_t>(inside & !corner);
            }
            for (std::size_t k = 0; k < size; ++k) {
                if (held[k] != 0) {
                    return m_members[start + k];
                }
            }
        }
        return kNone;
    }

    std::span<const CVector2F> m_points;
    CPointGrid* m_grid = nullptr;
    std::uint8_t m_group = 0;
    // Where each point is in the lists below, kNone when not a member.
    std::vector<Index> m_slot;
    std::vector<Index> m_members;
    std::vector<CVector2F> m_memberPoints;
};

// The points left of the outline as a ring, and the set of the triangles
// (each named by its first point, the ear tip after it) not yet known to be
// no ear; the walk round the ring steps over the known ones at once.
//
// A triangle on a left turn that holds any point mostly holds one that
// does not turn left: on an outline that does not cross itself, the point
// of the intruding boundary deepest inside has the triangle's side on its
// left and both neighbours behind. So the points are kept in a grid in two
// groups by their turn, and a triangle is tested against the few near it
// that do not turn left first; one that holds none of those is tested
// against the few near it that turn left, which it can hold on a tangled
// outline. A triangle of no area holds every point, wherever it lies, so
// it is tested against the ring.
//
// A triangle found to hold a point stays no ear while its corners stay and
// that point still counts (turns right, or for a point found among those
// turning left or for a triangle of no area, is on the ring); it waits on
// that point's list until then.
class EarRing {
public:
    // Outlines are read with 32-bit counts.
    using Index = std::uint32_t;

    // Takes up `polygon` afresh; the lists keep their storage from the last.
    void Start(std::span<const CVector2F> polygon) {
        const std::size_t n = polygon.size();
        m_points = polygon;
        m_next.resize(n);
        m_previous.resize(n);
        m_inRing.assign(n, 1);
        m_turns.resize(n);
        m_heldBy.assign(n, kNone);
        m_lastHeld.assign(n, kNone);
        m_firstWaiting.assign(n, kNone);
        m_nextWaiting.assign(n, kNone);
        m_previousWaiting.assign(n, kNone);
        m_untested.Reset(n, true);
        m_pointTests = 0;
        m_gridded = n > kLargestUngridded;
        if (m_gridded) {
            m_grid.Reset(polygon);
        }
        CPointGrid* grid = m_gridded ? &m_grid : nullptr;
        m_turningRight.Start(polygon, grid, 1);
        m_turningLeft.Start(polygon, grid, 2);
        m_left = n;
        for (std::size_t i = 0; i < m_left; ++i) {
            m_next[i] = static_cast<Index>((i + 1) % m_left);
            m_previous[i] = static_cast<Index>((i + m_left - 1) % m_left);
        }
        for (std::size_t i = 0; i < m_left; ++i) {
            UpdateTurn(i);
        }
    }

    std::size_t Left() const { return m_left; }
    // The points tested for lying in a triangle since the start.
    std::size_t PointTests() const { return m_pointTests; }
    std::size_t Next(std::size_t i) const { return m_next[i]; }
    const CVector2F& Point(std::size_t i) const { return m_points[i]; }

    // The first triangle at or after `from` along the ring not known to be no
    // ear; CCyclicIndexSet::kNone when every one is known. The ring keeps the
    // order of the outline, so its next point in index order is the next
    // point along it.
    std::size_t NextUntested(std::size_t from) const { return m_untested.NextFrom(from); }

    // Whether the triangle from `p1` is an ear. When not, it is skipped
    // until something it depends on changes.
    bool IsEar(std::size_t p1) {
        const std::size_t p2 = m_next[p1];
        const std::size_t p3 = m_next[p2];
        if (!(m_turns[p2] >= 0.0f)) {
            // Only a change of its neighbours changes the turn.
            m_untested.Erase(p1);
            return false;
        }
        const CVector2F& a = m_points[p1];
        const CVector2F& b = m_points[p2];
        const CVector2F& c = m_points[p3];
        const Index held = HasArea(a, b, c) ? FindHeldWithArea(a, b, c)
                                            : FindHeldOnRing(p1, p2, p3, m_lastHeld[p1]);
        if (held == kNone) {
            return true;
        }
        m_untested.Erase(p1);
        Wait(p1, held);
        return false;
    }

    void Remove(std::size_t q) {
        const Index p = m_previous[q];
        const Index r = m_next[q];
        m_next[p] = r;
        m_previous[r] = p;
        m_inRing[q] = false;
        m_untested.Erase(q);
        StopWaiting(q);
        m_turningRight.Drop(q);
        m_turningLeft.Drop(q);
        // Whatever waited on q, turning right or only on the ring, is free.
        Release(q);
        --m_left;
        UpdateTurn(p);
        UpdateTurn(r);
        // The triangles starting at p and at the point before it changed.
        CornersChanged(p);
        CornersChanged(m_previous[p]);
    }

private:
    static constexpr Index kNone = UINT32_MAX;
    // Up to this many points, a scan of the points costs less than placing
    // them in a grid; which held point is found does not change the
    // triangles, only how soon a triangle is tried again in vain.
    static constexpr std::size_t kLargestUngridded = 48;

    Index FindHeldWithArea(const CVector2F& a, const CVector2F& b, const CVector2F& c) {
        const Reach reach = m_gridded ? ReachOf(a, b, c) : Reach{};
        const Index held = m_turningRight.FindHeld(a, b, c, reach, m_pointTests);
        return held != kNone ? held : m_turningLeft.FindHeld(a, b, c, reach, m_pointTests);
    }

    // The scan starts where the point held last time was cut: past a long
    // run of points equal to the corners, the next one is held as well.
    Index FindHeldOnRing(std::size_t p1, std::size_t p2, std::size_t p3, Index remembered) {
        const CVector2F& a = m_points[p1];
        const CVector2F& b = m_points[p2];
        const CVector2F& c = m_points[p3];
        std::size_t start = m_next[p3];
        if (remembered != kNone) {
            // A cut point keeps the next it had, which leads back onto the ring.
            start = remembered;
            while (!m_inRing[start]) {
                start = m_next[start];
            }
        }
        for (std::size_t i = start;;) {
            ++m_pointTests;
            if (HoldsPoint(a, b, c, m_points[i])) {
                return static_cast<Index>(i);
            }
            i = m_next[i];
            if (i == start) {
                return kNone;
            }
        }
    }

    void UpdateTurn(std::size_t i) {
        const CVector2F& q = m_points[i];
        m_turns[i] = (q - m_points[m_previous[i]]).Cross(m_points[m_next[i]] - q);
        // Not a left turn, NaN included: such a point is the one mostly
        // found in a triangle that is no ear.
        if (!(m_turns[i] > 0.0f)) {
            m_turningLeft.Drop(i);
            m_turningRight.Add(i);
        } else {
            // What waited here found it turning right; tested again, each
            // finds what it holds now.
            if (m_turningRight.Drop(i)) {
                Release(i);
            }
            m_turningLeft.Add(i);
        }
    }

    void CornersChanged(std::size_t i) {
        StopWaiting(i);
        m_lastHeld[i] = kNone;
        m_untested.Insert(i);
    }

    // Triangle t holds `point`, and is no ear until `point` is released.
    void Wait(std::size_t t, Index point) {
        m_heldBy[t] = point;
        m_lastHeld[t] = point;
        m_previousWaiting[t] = kNone;
        m_nextWaiting[t] = m_firstWaiting[point];
        if (m_nextWaiting[t] != kNone) {
            m_previousWaiting[m_nextWaiting[t]] = static_cast<Index>(t);
        }
        m_firstWaiting[point] = static_cast<Index>(t);
    }

    void StopWaiting(std::size_t t) {
        const Index point = m_heldBy[t];
        if (point == kNone) {
            return;
        }
        const Index before = m_previousWaiting[t];
        const Index after = m_nextWaiting[t];
        (before == kNone ? m_firstWaiting[point] : m_nextWaiting[before]) = after;
        if (after != kNone) {
            m_previousWaiting[after] = before;
        }
        m_heldBy[t] = kNone;
    }

    // Every triangle waiting on `point` is tested again when the walk comes.
    void Release(std::size_t point) {
        for (Index t = m_firstWaiting[point]; t != kNone; t = m_nextWaiting[t]) {
            m_heldBy[t] = kNone;
            m_untested.Insert(t);
        }
        m_firstWaiting[point] = kNone;
    }

    std::span<const CVector2F> m_points;
    // Narrow indices keep the arrays the walk goes through small.
    std::vector<Index> m_next;
    std::vector<Index> m_previous;
    std::vector<std::uint8_t> m_inRing;
    std::vector<float> m_turns;
    // Per triangle, the point it waits on and the point it was last found to
    // hold (kept after a release, where a scan of the ring starts again).
    std::vector<Index> m_heldBy;
    std::vector<Index> m_lastHeld;
    // Per point, the triangles waiting on it, linked both ways.
    std::vector<Index> m_firstWaiting;
    std::vector<Index> m_nextWaiting;
    std::vector<Index> m_previousWaiting;
    CCyclicIndexSet m_untested{0, false};
    // The ring's points that do not turn left and those that do, two groups
    // of one grid.
    CPointGrid m_grid;
    bool m_gridded = false;
    RingPointSet m_turningRight;
    RingPointSet m_turningLeft;
    std::size_t m_left = 0;
    std::size_t m_pointTests = 0;
};

// Most polygons cut are a face with a hole or two: the ring's lists are kept
// per thread for the next one rather than allocated afresh. Large outlines,
// and a triangulation started from within another's keepGoing, take their
// own.
constexpr std::size_t kLargestKeptRing = 4096;

class RingLease {
public:
    explicit RingLease(std::size_t points) {
        if (points <= kLargestKeptRing && !s_keptInUse) {
            s_keptInUse = true;
            m_ring = &s_kept;
        } else {
            m_own = std::make_unique<EarRing>();
            m_ring = m_own.get();
        }
    }
    ~RingLease() {
        if (m_ring == &s_kept) {
            s_keptInUse = false;
        }
    }
    RingLease(const RingLease&) = delete;
    RingLease& operator=(const RingLease&) = delete;

    EarRing& Ring() { return *m_ring; }

private:
    static thread_local EarRing s_kept;
    static thread_local bool s_keptInUse;
    std::unique_ptr<EarRing> m_own;
    EarRing* m_ring = nullptr;
};

thread_local EarRing RingLease::s_kept;
thread_local bool RingLease::s_keptInUse = false;

// Small outlines, such as a face piece with one opening bridged in, are
// walked with plain scans on the stack: the same walk and the same ear test
// as the ring's, without its lists to set up. A triangle found no ear is not
// skipped but tested again when the walk comes round; the point found in it
// settles that test while its corners stay and the point still counts.
constexpr std::size_t kLargestScanned = 32;

bool TriangulateScanned(std::span<const CVector2F> polygon, std::vector<CVector2F>& triangles,
                        bool keepOrder, TriangulationSteps& steps) {
    using Index = std::uint8_t;
    using Mask = std::uint32_t;
    const std::size_t n = polygon.size();
    std::array<Index, kLargestScanned> next;
    std::array<Index, kLargestScanned> previous;
    // The points still in the ring, and those of them not turning left.
    Mask ring = n == kLargestScanned ? ~Mask{0} : (Mask{1} << n) - 1;
    Mask turningRight = 0;
    for (std::size_t i = 0; i < n; ++i) {
        next[i] = static_cast<Index>(i + 1 == n ? 0 : i + 1);
        previous[i] = static_cast<Index>(i == 0 ? n - 1 : i - 1);
    }
    std::array<float, kLargestScanned> turns;
    const auto updateTurn = [&](std::size_t i) {
        const CVector2F& q = polygon[i];
        turns[i] = (q - polygon[previous[i]]).Cross(polygon[next[i]] - q);
        const Mask bit = Mask{1} << i;
        turningRight = !(turns[i] > 0.0f) ? turningRight | bit : turningRight & ~bit;
    };
    for (std::size_t i = 0; i < n; ++i) {
        updateTurn(i);
    }
    // Per triangle (named by its first point), the point last found in it,
    // with kOnRing set when it was found among every point or among those
    // turning left rather than those not turning left. While the triangle's
    // corners stay and that point still counts, the triangle holds it still
    // and is no ear.
    constexpr Index kNoneHeld = 0xFF;
    constexpr Index kOnRing = 0x80;
    std::array<Index, kLargestScanned> held;
    held.fill(kNoneHeld);
    // The ear test of EarRing::IsEar: a triangle with area is tested against
    // the points that do not turn left, then against the others, one without
    // against every point. The corners hold none of their own points.
    const auto isEar = [&](std::size_t p1) {
        const std::size_t p2 = next[p1];
        if (!(turns[p2] >= 0.0f)) {
            return false;
        }
        if (held[p1] != kNoneHeld) {
            const Mask counted = (held[p1] & kOnRing) != 0 ? ring : turningRight;
            if ((counted >> (held[p1] & ~kOnRing) & 1) != 0) {
                return false;
            }
        }
        const std::size_t p3 = next[p2];
        const CVector2F& a = polygon[p1];
        const CVector2F& b = polygon[p2];
        const CVector2F& c = polygon[p3];
        const Mask others = ring & ~(Mask{1} << p1 | Mask{1} << p2 | Mask{1} << p3);
        const bool area = HasArea(a, b, c);
        const Mask turningRightLooked = area ? others & turningRight : 0;
        for (const Mask looked : {turningRightLooked, others & ~turningRightLooked}) {
            for (Mask unseen = looked; unseen != 0; unseen &= unseen - 1) {
                const auto point = static_cast<std::size_t>(std::countr_zero(unseen));
                ++steps.pointTests;
                if (HoldsPoint(a, b, c, polygon[point])) {
                    const bool turnsRight = (turningRightLooked >> point & 1) != 0;
                    held[p1] = static_cast<Index>(turnsRight ? point : point | kOnRing);
                    return false;
                }
            }
        }
        return true;
    };
    std::size_t left = n;
    std::size_t current = 0;
    // Triangles found no ear since the last cut: a whole lap of them fails.
    std::size_t misses = 0;
    while (left >= 3) {
        if (misses == left) {
            return false;
        }
        const std::size_t q = next[current];
        ++steps.earTries;
        if (!isEar(current)) {
            ++misses;
            current = q;
            continue;
        }
        const std::size_t r = next[q];
        triangles.push_back(polygon[current]);
        triangles.push_back(polygon[keepOrder ? q : r]);
        triangles.push_back(polygon[keepOrder ? r : q]);
        next[current] = static_cast<Index>(r);
        previous[r] = static_cast<Index>(current);
        // The triangles from current and from the point before it lost q.
        held[current] = kNoneHeld;
        held[previous[current]] = kNoneHeld;
        ring &= ~(Mask{1} << q);
        turningRight &= ~(Mask{1} << q);
        --left;
        updateTurn(current);
        updateTurn(r);
        misses = 0;
        current = r;
    }
    return true;
}

// The walk tries the triangle from each point in turn, cuts the first ear
// and goes on after it, and gives up after a whole lap without an ear. Only
// a cut changes the ring, so during such a lap every triangle known to be
// no ear stays so: the walk goes straight to the next untested one, and once
// none is left the lap would end in failure.
bool ClipEars(EarRing& ring, std::vector<CVector2F>& triangles, bool keepOrder,
              const std::function<bool()>& keepGoing, std::size_t& tries) {
    std::size_t current = 0;
    while (ring.Left() >= 3) {
        current = ring.NextUntested(current);
        if (current == CCyclicIndexSet::kNone) {
            return false;
        }
        if (++tries % kPollInterval == 0 && keepGoing && !keepGoing()) {
            return false;
        }
        const std::size_t q = ring.Next(current);
        if (!ring.IsEar(current)) {
            current = q;
            continue;
        }
        const std::size_t r = ring.Next(q);
        triangles.push_back(ring.Point(current));
        triangles.push_back(ring.Point(keepOrder ? q : r));
        triangles.push_back(ring.Point(keepOrder ? r : q));
        ring.Remove(q);
        current = r;
    }
    return true;
}

bool TriangulateOnRing(std::span<const CVector2F> polygon, std::vector<CVector2F>& triangles,
                       bool keepOrder, const std::function<bool()>& keepGoing,
                       TriangulationSteps& steps) {
    RingLease lease(polygon.size());
    EarRing& ring = lease.Ring();
    ring.Start(polygon);
    const bool done = ClipEars(ring, triangles, keepOrder, keepGoing, steps.earTries);
    steps.pointTests = ring.PointTests();
    return done;
}

}  // namespace

bool PolygonHasPointInTriangle(const CVector2F& p1, const CVector2F& p2, const CVector2F& p3,
                               std::span<const CVector2F> polygon) {
    return std::any_of(polygon.begin(), polygon.end(),
                       [&](const CVector2F& v) { return HoldsPoint(p1, p2, p3, v); });
}

bool TriangulatePolygon(std::span<const CVector2F> polygon, std::vector<CVector2F>& triangles,
                        bool keepOrder, const std::function<bool()>& keepGoing,
                        TriangulationSteps* steps) {
    TriangulationSteps counted;
    const bool done = polygon.size() < 3 ||
                      (polygon.size() <= kLargestScanned && !keepGoing
                           ? TriangulateScanned(polygon, triangles, keepOrder, counted)
                           : TriangulateOnRing(polygon, triangles, keepOrder, keepGoing, counted));
    if (steps != nullptr) {
        *steps = counted;
    }
    return done;
}
