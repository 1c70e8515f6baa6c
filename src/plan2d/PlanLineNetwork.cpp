/*
 * Cleans up a list of plan line segments. AppendLineSegments fills it, MergeCollinearSegments
 * folds duplicate and overlapping lines together, and CutAndPruneSegments records each pairwise
 * crossing as a point plus a pointer to the partner element, then prunes dead ends through
 * PruneSegment's worklist. Merging erases elements, so it must run before crossings exist; erasing
 * afterwards would leave partners pointing at freed elements.
 */
#include "plan2d/PlanLineNetwork.h"

#include <algorithm>
#include <iterator>

#include "foundation/HitTests.h"
#include "foundation/SegmentCrossing.h"

namespace {

// Keys closer than this are nearly the same direction.
constexpr double kSameDirection = 0.001;
// Squared distance of two ends taken as one point.
constexpr float kCloseEnds = 0.0001f;

bool AreClose(const CVector2F& a, const CVector2F& b) {
    return (a - b).GetLengthSquared() <= kCloseEnds;
}

CVector2F Midpoint(const CVector2F& a, const CVector2F& b) {
    return (a + b) * 0.5f;
}

// s takes t in when they are one line; t is then to be removed.
bool MergeInto(DxfLineSegment& s, const DxfLineSegment& t) {
    // Near-duplicates, drawn the same way or reversed, become one segment through the midpoints of
    // their matched ends: (0,0)-(10,0) and (0.005,0)-(10,0.005) give (0.0025,0)-(10,0.0025).
    if (AreClose(s.start, t.start) && AreClose(s.end, t.end)) {
        s.start = Midpoint(s.start, t.start);
        s.end = Midpoint(s.end, t.end);
        return true;
    }
    if (AreClose(s.start, t.end) && AreClose(s.end, t.start)) {
        s.start = Midpoint(s.start, t.end);
        s.end = Midpoint(s.end, t.start);
        return true;
    }
    const CVector2F d = s.end - s.start;
    // Apart from near-duplicates, only exactly collinear pairs merge: both ends of t must give a
    // cross product of exactly 0 against s's direction.
    if (d.Cross(t.start - s.start) != 0.0f || d.Cross(t.end - s.start) != 0.0f) {
        return false;
    }
    const CSegment2F sLine(s.start, s.end);
    const CSegment2F tLine(t.start, t.end);
    if (!IsPointOnSegment(t.start, sLine) && !IsPointOnSegment(t.end, sLine) &&
        !IsPointOnSegment(s.start, tLine) && !IsPointOnSegment(s.end, tLine)) {
        return false;
    }
    CVector2F lo = s.start;
    CVector2F hi = s.end;
    // The dot products against d find t's ends lying before s.start or past s.end, and those
    // become the new ends. For s (0,0)-(4,0) and t (3,0)-(6,0), only t.end lies past s.end (dot
    // 8), so s becomes (0,0)-(6,0).
    if (d.Dot(t.start - s.start) < 0.0f) {
        lo = t.start;
    }
    if (d.Dot(t.end - s.start) < 0.0f) {
        lo = t.end;
    }
    if (d.Dot(t.start - s.end) > 0.0f) {
        hi = t.start;
    }
    if (d.Dot(t.end - s.end) > 0.0f) {
        hi = t.end;
    }
    s.start = lo;
    s.end = hi;
    return true;
}

// The segment's ends become its outermost crossings; false when they fall
// on one point.
bool TrimToCrossings(DxfLineSegment& segment) {
    // The first two crossings seed the span, so callers need at least two entries. A later
    // crossing outside the span replaces the bound it lies beyond, and the drawn ends are dropped.
    // For crossings at x = 2, 5, 8, the span 2..5 grows to 2..8 because 8 lies outside (dot 18)
    // and nearer 5.
    CVector2F start = segment.pieces[0].point;
    CVector2F end = segment.pieces[1].point;
    for (std::size_t k = 2; k < segment.pieces.size(); ++k) {
        const CVector2F& q = segment.pieces[k].point;
        if ((q - start).Dot(q - end) <= 0.0f) {
            continue;
        }
        if ((q - end).GetLengthSquared() >= (q - start).GetLengthSquared()) {
            start = q;
        } else {
            end = q;
        }
    }
    if (start == end) {
        return false;
    }
    segment.start = start;
    segment.end = end;
    return true;
}

// Removes only the first entry that names gone.
void DropCrossingWith(DxfLineSegment& partner, const DxfLineSegment* gone) {
    auto& pieces = partner.pieces;
    const auto found = std::find_if(pieces.begin(), pieces.end(),
                                    [gone](const DxfLineCrossing& c) { return c.other == gone; });
    if (found != pieces.end()) {
        pieces.erase(found);
    }
}

}  // namespace

void AppendLineSegments(std::list<DxfLineSegment>& network, const std::vector<CSegment2F>& lines) {
    for (const CSegment2F& line : lines) {
        if (line.start != line.end) {
            network.emplace_back(line.start, line.end);
        }
    }
}

void MergeCollinearSegments(std::list<DxfLineSegment>& network) {
    network.sort(
        [](const DxfLineSegment& a, const DxfLineSegment& b) { return a.direction < b.direction; });
    for (auto s = network.begin(); s != network.end(); ++s) {
        auto t = std::next(s);
        // After a merge the scan restarts at s's neighbour, because the grown s may now touch a
        // segment it passed over. Ascending order keeps the key difference non-negative.
        while (t != network.end() && t->direction - s->direction < kSameDirection) {
            if (MergeInto(*s, *t)) {
                network.erase(t);
                t = std::next(s);
            } else {
                ++t;
            }
        }
    }
}

void CutAndPruneSegments(std::list<DxfLineSegment>& network) {
    // The pair test runs over flat copies: walking the list in the inner
    // loop would cost more than the test itself.
    std::vector<DxfLineSegment*> segments;
    std::vector<CSegment2F> lines;
    segments.reserve(network.size());
    lines.reserve(network.size());
    for (DxfLineSegment& segment : network) {
        segments.push_back(&segment);
        lines.emplace_back(segment.start, segment.end);
    }
    // Each meeting is stored on both segments, and each entry points at the other list element.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            CVector2F point;
            if (IntersectFloatSegments(lines[i], lines[j], point)) {
                segments[i]->pieces.push_back({point, segments[j]});
                segments[j]->pieces.push_back({point, segments[i]});
            }
        }
    }
    for (auto segment = network.begin(); segment != network.end();) {
        PruneSegment(*segment);
        // Erasing at once is possible because nothing points at an emptied segment: PruneSegment
        // has already removed its entries from every partner.
        segment = segment->pieces.empty() ? network.erase(segment) : std::next(segment);
    }
    // Dead ends found by a later segment's cascade.
    network.remove_if([](const DxfLineSegment& segment) { return segment.pieces.empty(); });
}

void PruneSegment(DxfLineSegment& segment) {
    std::vector<DxfLineSegment*> pending{&segment};
    while (!pending.empty()) {
        DxfLineSegment& current = *pending.back();
        pending.pop_back();
        // A segment can be pushed more than once and is skipped once it is empty. A kept segment
        // is trimmed in place, so a partner that comes back after losing a crossing shrinks to its
        // remaining span.
        if (current.pieces.empty() || (current.pieces.size() >= 2 && TrimToCrossings(current))) {
            continue;
        }
        for (const DxfLineCrossing& crossing : current.pieces) {
            DropCrossingWith(*crossing.other, &current);
        }
        // The first partner's cascade runs first, as a recursion would.
        for (auto crossing = current.pieces.rbegin(); crossing != current.pieces.rend();
             ++crossing) {
            pending.push_back(crossing->other);
        }
        current.pieces.clear();
    }
}

std::size_t CountCrossings(const std::list<DxfLineSegment>& network) {
    std::size_t count = 0;
    for (const DxfLineSegment& segment : network) {
        count += segment.pieces.size();
    }
    return count;
}
