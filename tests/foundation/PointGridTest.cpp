/*
 * Checks CPointGrid against brute-force scans. Each point gets group 1 (on) or 0 (off) through
 * SetGroup, and FindNear is called with a triangle, a margin, group 1 and a predicate.
 * WithinMargin and DistanceToSegment supply the reference answer. The first test requires FindNear
 * to report a point exactly when some on point satisfies the predicate. The second requires a grid
 * refilled by Reset to return the same index as a grid built fresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/PointGrid.h"

namespace {

using GridPoints = std::vector<CVector2F>;
using Triangle = CPointGrid::Triangle;

// Distance from (x, y) to the nearest point of segment a-b. The projection parameter t is clamped
// to [0, 1], and a zero-length segment uses t = 0, its point a. For a = (0, 0), b = (10, 0) and
// (15, 3): t = 150 / 100 = 1.5 clamps to 1, giving hypot(-5, -3) ≈ 5.83.
double DistanceToSegment(const CPointGrid::Corner& a, const CPointGrid::Corner& b, double x,
                         double y) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// Inside the triangle, or within `margin` of a side.
bool WithinMargin(const Triangle& t, double margin, const CVector2F& v) {
    // Cross product of side i with v - a. Its sign tells which side of the directed edge v lies
    // on, and it is zero on the edge's line.
    const auto side = [&](std::size_t i) {
        const CPointGrid::Corner& a = t[i];
        const CPointGrid::Corner& b = t[(i + 1) % 3];
        return (b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x);
    };
    const double s0 = side(0), s1 = side(1), s2 = side(2);
    // All three signs agreeing, zeros included, means inside or on the boundary for either
    // winding, so corner order does not matter.
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) {
        return true;
    }
    // Outside the triangle, a point counts only if some side lies within the margin. With margin 0
    // this only catches points exactly on a side.
    for (std::size_t i = 0; i < 3; ++i) {
        if (DistanceToSegment(t[i], t[(i + 1) % 3], v.x, v.y) <= margin) {
            return true;
        }
    }
    return false;
}

// Whatever the layout (scattered, on one line, in one point, wound in a
// band, with points the grid cannot place) and the triangle (large, small,
// thin, with corners on the points), a point switched on within the margin
// of a triangle is found, also after switching points off and on again, and
// one switched off or only held by the test never hides it.
TEST(PointGrid, FindsEverySwitchedOnPointNearATriangle) {
    // Fixed seed, so every run builds the same layouts, switches and triangles.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::pair<std::string, GridPoints>> layouts;
    GridPoints scattered, line, thin;
    for (int i = 0; i < 500; ++i) {
        scattered.emplace_back(coordinate(random), coordinate(random));
        line.emplace_back(coordinate(random), 7.0f);
        thin.emplace_back(coordinate(random) * 50.0f, coordinate(random) * 0.01f);
    }
    layouts.emplace_back("scattered", scattered);
    layouts.emplace_back("on one line", line);
    layouts.emplace_back("long and thin", thin);
    layouts.emplace_back("one place", GridPoints(50, CVector2F(3.0f, 4.0f)));
    GridPoints unplaced = scattered;
    // NaN and magnitudes above 1e15 are the values the test treats as unplaced (see `placed`
    // below).
    unplaced.insert(unplaced.end(), {{nan, 1.0f}, {1e20f, 2.0f}, {5.0f, -1e30f}});
    layouts.emplace_back("with points not placed", unplaced);
    layouts.emplace_back("none placed", GridPoints{{nan, nan}, {1e20f, 1e20f}});
    GridPoints band;
    for (int i = 0; i < 600; ++i) {
        const float turn = 0.05f * static_cast<float>(i);
        // The radius grows by 3 per radian, and odd points sit 0.5 further out, giving two close
        // strands along the spiral.
        const float radius = 10.0f + 3.0f * turn + (i % 2 == 0 ? 0.0f : 0.5f);
        band.emplace_back(radius * std::cos(turn), radius * std::sin(turn));
    }
    layouts.emplace_back("wound in a band", band);

    for (const auto& [name, points] : layouts) {
        CPointGrid grid(points);
        std::vector<bool> on(points.size());
        for (int query = 0; query < 1200; ++query) {
            // Query 0 also lands here, so every point has a group before the first search. About
            // two thirds of the points end up switched on each time.
            if (query % 400 == 0) {
                for (std::size_t i = 0; i < points.size(); ++i) {
                    on[i] = random() % 3 != 0;
                    grid.SetGroup(i, on[i] ? 1 : 0);
                }
            }
            Triangle t;
            const auto pointAt = [&] {
                const CVector2F& p = points[random() % points.size()];
                return CPointGrid::Corner{p.x, p.y};
            };
            for (CPointGrid::Corner& corner : t) {
                // The triangle kind follows query % 3 and the margin follows query % 2. Since 3
                // and 2 are coprime, each kind is tried with both margins.
                switch (query % 3) {
                    case 0:
                        corner = {coordinate(random), coordinate(random)};
                        break;
                    case 1:
                        corner = pointAt();
                        break;
                    default: {
                        // Small, around one point.
                        const CPointGrid::Corner p = pointAt();
                        corner = {p.x + coordinate(random) * 0.05, p.y + coordinate(random) * 0.05};
                    }
                }
                // Corners taken from unplaced points (NaN, 1e20, -1e30) are redrawn, so every
                // triangle stays finite.
                if (!std::isfinite(corner.x) || !std::isfinite(corner.y) ||
                    std::abs(corner.x) > 1e15 || std::abs(corner.y) > 1e15) {
                    corner = {coordinate(random), coordinate(random)};
                }
            }
            const double margin = query % 2 == 0 ? 0.0 : 5.0;
            // A quarter of the queries look for the points off the grid only.
            const bool wantUnplaced = query % 4 == 3;
            const auto holds = [&](const CVector2F& v) {
                // NaN fails both comparisons, so NaN points also count as unplaced.
                const bool placed = std::abs(v.x) <= 1e15f && std::abs(v.y) <= 1e15f;
                // FindNear gets this same predicate. In unplaced queries the triangle is ignored,
                // so the grid must still report points that lie off it.
                return wantUnplaced ? !placed : WithinMargin(t, margin, v);
            };
            bool any = false;
            for (std::size_t i = 0; i < points.size(); ++i) {
                any = any || (on[i] && holds(points[i]));
            }
            const std::uint32_t found = grid.FindNear(t, margin, 1, holds);
            // Only whether a point is found is compared, since FindNear may return any qualifying
            // index. That index is checked below.
            ASSERT_EQ(found != CPointGrid::kNone, any) << name << " query " << query;
            if (found != CPointGrid::kNone) {
                EXPECT_TRUE(on[found] && holds(points[found])) << name;
            }
        }
    }
}

// A grid sorted afresh after other points, more or fewer, some switched on,
// finds what a new grid of the same points finds.
TEST(PointGrid, ResetFindsAsANewGrid) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    const auto scatter = [&](std::size_t count, float scale) {
        GridPoints points;
        for (std::size_t i = 0; i < count; ++i) {
            points.emplace_back(coordinate(random) * scale, coordinate(random));
        }
        return points;
    };
    // Sizes shrink and grow between rounds. One round holds an unplaced point, and the last puts
    // all forty points in one place.
    const std::vector<GridPoints> series = {
        scatter(800, 1.0f), scatter(7, 0.1f), GridPoints{{1e20f, 0.0f}, {2.0f, 2.0f}},
        scatter(300, 20.0f), GridPoints(40, CVector2F(1.0f, 1.0f))};
    CPointGrid reused;
    for (const GridPoints& points : series) {
        reused.Reset(points);
        CPointGrid fresh(points);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const bool on = random() % 2 == 0;
            reused.SetGroup(i, on ? 1 : 0);
            fresh.SetGroup(i, on ? 1 : 0);
        }
        for (int query = 0; query < 300; ++query) {
            Triangle t;
            for (CPointGrid::Corner& corner : t) {
                corner = {coordinate(random), coordinate(random)};
            }
            const auto holds = [&](const CVector2F& v) { return WithinMargin(t, 2.0, v); };
            // The indices must be equal, not merely both qualifying, so a reset grid must pick the
            // same point a new grid picks.
            ASSERT_EQ(reused.FindNear(t, 2.0, 1, holds), fresh.FindNear(t, 2.0, 1, holds))
                << points.size() << " points, query " << query;
        }
        // Every point on, so that a switch left over would show next round.
        for (std::size_t i = 0; i < points.size(); ++i) {
            reused.SetGroup(i, 1);
        }
    }
}

}  // namespace
