/*
 * Finds the closed region of a DXF line network around a point. FindRegionAround casts a ray to +x
 * through CastRay, whose hits come nearest first. From each hit, TraceRegion walks along segment
 * crossings, each step taking the crossing TurnMeasure rates best, until the walk passes its start
 * again. The first closed walk whose polygon holds the point, as PointInPolygonList judges on a
 * 0.01 grid, becomes the outline: flipped to stored y, with repeats and collinear points removed.
 */
#include "plan2d/PlanRegionTrace.h"

#include <algorithm>

#include "foundation/GeometryMath.h"
#include "platform/draw/PolygonRegion.h"

namespace {

// Where the ray from the clicked point meets a segment.
struct RayHit {
    CVector2F point;
    // Points into the network list, so the hit stays usable only while that list lives.
    const DxfLineSegment* segment = nullptr;
};

draw::Point ToGridPoint(const CVector2F& p) {
    // The ×100 rounding puts points on a 0.01 grid; for example, (1.234, 5.678) becomes (123,
    // 568).
    return {RoundToInt(p.x * 100.0), RoundToInt(p.y * 100.0)};
}

// The ray hits in the order they are tried; nothing when p lies on a line.
std::optional<std::vector<RayHit>> CastRay(const std::list<DxfLineSegment>& network,
                                           const CVector2F& p) {
    std::vector<RayHit> hits;
    for (const DxfLineSegment& segment : network) {
        const CVector2F& a = segment.start;
        const CVector2F& b = segment.end;
        // A zero cross product means p lies on the segment's line.
        if ((a - p).Cross(b - p) == 0.0f) {
            // A dot product of zero or less puts p between the ends or on one, so p is on a line
            // and there is no region.
            if ((p - a).Dot(p - b) <= 0.0f) {
                return std::nullopt;
            }
            if (a.y == b.y) {
                continue;
            }
        }
        // Both ends strictly on one side of the ray's height means no crossing. An end exactly at
        // p.y counts, so a ray through a shared corner meets both segments there.
        if ((b.y - p.y) * (a.y - p.y) > 0.0f) {
            continue;
        }
        const CVector2F d = b - a;
        // d.y is never zero here: horizontal segments were dropped by the test above or the
        // collinear skip. For example, a (0,0), b (10,10) and p (2,5) give x = (5,5), which lies
        // right of p and is kept.
        const CVector2F x = a + d * ((p.y - a.y) / d.y);
        if (x.x > p.x) {
            hits.push_back({x, &segment});
        }
    }
    // Nearest first; at equal x, as at a corner, the larger direction value goes first, and
    // stable_sort keeps list order for full ties.
    std::stable_sort(hits.begin(), hits.end(), [](const RayHit& l, const RayHit& r) {
        if (l.point.x != r.point.x) {
            return l.point.x < r.point.x;
        }
        return l.segment->direction > r.segment->direction;
    });
    return hits;
}

}  // namespace

TurnRating TurnMeasure(const CVector2F& previous, const CVector2F& current,
                       const DxfLineSegment& segment, const CVector2F& point,
                       const DxfLineSegment& other) {
    // The segment length c sets the push: crossings on the segment lie at most c away, so pushed
    // values land behind the plain ones.
    const float c = (segment.end - segment.start).GetLength();
    const CVector2F ahead = point - current;
    float r = ahead.GetLength();
    if (ahead.Cross(other.start - point) <= 0.0f && ahead.Cross(other.end - point) <= 0.0f) {
        // For example, with c 10 and r 4: the plain value is 4, the other-side push gives 16, and
        // a later right turn takes that to 36 (or 24 without the first push).
        r = 2.0f * c - r;
    }
    if ((current - previous).Cross(ahead) < 0.0f) {
        r = 2.0f * c + r;
    }
    const CVector2F back = current - point;
    // The larger of the angles from the way back to the other segment's two ends.
    const float angle = std::max(back.GetPositiveAngleTo(other.start - point),
                                 back.GetPositiveAngleTo(other.end - point));
    return {r, angle};
}

bool TraceRegion(std::vector<CVector2F>& points, const CVector2F& start,
                 const DxfLineSegment& startSegment, std::size_t stepLimit) {
    // points already holds the point the walk comes from, so there is a previous point at the
    // first step.
    points.push_back(start);
    const DxfLineSegment* segment = &startSegment;
    for (std::size_t step = 0; step < stepLimit; ++step) {
        const CVector2F current = points.back();
        const CVector2F previous = points[points.size() - 2];
        const DxfLineCrossing* chosen = nullptr;
        TurnRating best;
        for (const DxfLineCrossing& crossing : segment->pieces) {
            // A crossing at the current point is skipped, so the walk never stands still.
            if (crossing.point == current) {
                continue;
            }
            const TurnRating rating =
                TurnMeasure(previous, current, *segment, crossing.point, *crossing.other);
            // The smaller distance wins and ties go to the wider angle; on a full tie the earlier
            // crossing in the list stays chosen.
            if (chosen == nullptr || rating.distance < best.distance ||
                (rating.distance == best.distance && rating.angle > best.angle)) {
                chosen = &crossing;
                best = rating;
            }
        }
        if (chosen == nullptr) {
            return false;
        }
        const CVector2F& next = chosen->point;
        // The walk closes back on the start segment after at least one crossing, when the next
        // point lies at or past start as seen from current. For example, start (0,0), current
        // (-5,0) and next (3,0) give a dot product of -15, so the walk closes and next is not
        // appended.
        if (points.size() > 2 && segment == &startSegment &&
            (start - next).Dot(start - current) <= 0.0f) {
            return true;
        }
        points.push_back(next);
        // The walk goes on along the crossing's other segment.
        segment = chosen->other;
    }
    // A walk that never comes back to its start.
    return false;
}

std::optional<OutlinePoints> FindRegionAround(const std::list<DxfLineSegment>& network,
                                              const CVector2F& p, std::size_t stepLimit) {
    // A point on a line has no region.
    const std::optional<std::vector<RayHit>> hits = CastRay(network, p);
    if (!hits) {
        return std::nullopt;
    }
    for (const RayHit& hit : *hits) {
        // p seeds the walk as its previous point for the first step.
        std::vector<CVector2F> points{p};
        if (!TraceRegion(points, hit.point, *hit.segment, stepLimit)) {
            continue;
        }
        // p is dropped, leaving only the walk's own points.
        points.erase(points.begin());
        // A closed walk can go round a region that does not hold p, such as a neighbouring room;
        // the next hit is tried then.
        if (!PointInPolygonList(p, points)) {
            continue;
        }
        // A ray through a corner starts the walk on that corner, and the
        // walk ends on it again: the repeat would make the corner look
        // straight to the collinear test and lose it.
        if (points.size() > 1 && points.back() == points.front()) {
            points.pop_back();
        }
        OutlinePoints outline;
        outline.reserve(points.size());
        for (const CVector2F& point : points) {
            // Consecutive repeats are dropped as y is flipped to stored form.
            if (outline.empty() || point.x != outline.back().x ||
                -static_cast<double>(point.y) != outline.back().y) {
                outline.emplace_back(point.x, -static_cast<double>(point.y));
            }
        }
        RemoveCollinearPoints(outline);
        return outline;
    }
    // No walk closed around p.
    return std::nullopt;
}

bool PointInPolygonList(const CVector2F& p, const std::vector<CVector2F>& polygon) {
    std::vector<draw::Point> corners;
    corners.reserve(polygon.size());
    for (const CVector2F& corner : polygon) {
        corners.push_back(ToGridPoint(corner));
    }
    // When Create gives no region, the answer is false.
    const std::optional<draw::PolygonRegion> region = draw::PolygonRegion::Create(corners);
    return region && region->Contains(ToGridPoint(p));
}
