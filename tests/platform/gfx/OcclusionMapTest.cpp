#include "platform/gfx/OcclusionMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "platform/gfx/Intersect.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/VectorMath.h"

namespace gfx {
namespace {

constexpr Viewport kViewport{0, 0, 1024, 768, 0.0f, 1.0f};
constexpr Vector3 kEye = {0, 100, 0};

// The eye looking along +z, as the 3D view sets it up.
Matrix EyeAlongZ() {
    return MatrixLookAtLH(kEye, {0, 100, 1}, {0, 1, 0}) *
           MatrixPerspectiveFovLH(0.9f, 4.0f / 3.0f, 10.0f, 1000.0f);
}

using Corners = std::vector<Vector3>;

// A rectangle across the view at depth z, its two halves turning clockwise
// on the screen as the eye sees them.
Corners WallFacingEye(float x0, float x1, float y0, float y1, float z) {
    const Vector3 topLeft = {x0, y1, z};
    const Vector3 topRight = {x1, y1, z};
    const Vector3 bottomRight = {x1, y0, z};
    const Vector3 bottomLeft = {x0, y0, z};
    return {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft};
}

Corners TurnedAround(Corners corners) {
    for (size_t t = 0; t + 2 < corners.size(); t += 3) {
        std::swap(corners[t + 1], corners[t + 2]);
    }
    return corners;
}

OcclusionMap MapOf(const std::vector<Corners>& lists, uint32_t cullMode = kCullCcw) {
    OcclusionMap map;
    map.Reset(EyeAlongZ(), kViewport, cullMode);
    for (const Corners& list : lists) {
        map.AddTriangles(list);
    }
    return map;
}

TEST(OcclusionMap, HidesOnlyWhatLiesWhollyBehindTheWall) {
    const OcclusionMap map = MapOf({WallFacingEye(-100, 100, 0, 200, 300)});
    ASSERT_FALSE(map.IsEmpty());
    const struct {
        const char* where;
        AxisBox box;
        bool hidden;
    } cases[] = {
        {"behind the middle", {{-20, 80, 400}, {20, 120, 420}}, true},
        {"behind, a hundredth of its distance back", {{-20, 80, 303}, {20, 120, 310}}, true},
        {"behind the seam of the halves", {{-5, 95, 500}, {5, 105, 510}}, true},
        {"behind, out past the left edge", {{-150, 80, 400}, {-110, 120, 420}}, false},
        {"behind, over the top edge", {{-20, 180, 350}, {20, 320, 360}}, false},
        {"in front", {{-20, 80, 200}, {20, 120, 220}}, false},
        {"through the wall", {{-20, 80, 290}, {20, 120, 310}}, false},
        {"a hair behind", {{-20, 80, 300.05f}, {20, 120, 310}}, false},
        {"around the eye", {{-20, 80, -50}, {20, 120, 500}}, false},
        {"off to the side of the view", {{2000, 80, 400}, {2100, 120, 420}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(map.Hides(c.box), c.hidden);
    }
}

TEST(OcclusionMap, AFaceThePipelineDropsHidesNothing) {
    const AxisBox behind = {{-20, 80, 400}, {20, 120, 420}};
    const Corners front = WallFacingEye(-200, 200, 0, 200, 300);
    const Corners back = TurnedAround(front);
    const struct {
        const char* what;
        Corners wall;
        uint32_t cullMode;
        bool hidden;
    } cases[] = {
        {"front, backs dropped", front, kCullCcw, true},
        {"back, backs dropped", back, kCullCcw, false},
        {"front, fronts dropped", front, kCullCw, false},
        {"back, fronts dropped", back, kCullCw, true},
        {"front, nothing dropped", front, kCullNone, true},
        {"back, nothing dropped", back, kCullNone, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MapOf({c.wall}, c.cullMode).Hides(behind), c.hidden);
    }
}

TEST(OcclusionMap, WallsMeetingBehindEachOtherHideTheirSeamTogether) {
    const AxisBox behindSeam = {{-5, 60, 450}, {5, 140, 460}};
    // Each wall runs a little behind the other, as walls meeting at a
    // corner do; neither covers the seam alone.
    const Corners left = WallFacingEye(-200, 4, 0, 200, 300);
    const Corners right = WallFacingEye(-4, 200, 0, 200, 301);
    EXPECT_FALSE(MapOf({left}).Hides(behindSeam));
    EXPECT_FALSE(MapOf({right}).Hides(behindSeam));
    EXPECT_TRUE(MapOf({left, right}).Hides(behindSeam));
    // Apart by a gap, they hide nothing seen through it.
    EXPECT_FALSE(MapOf({WallFacingEye(-200, -1, 0, 200, 300), WallFacingEye(1, 200, 0, 200, 300)})
                     .Hides(behindSeam));
}

TEST(OcclusionMap, AWallReachingBehindTheEyeHidesWhatLiesBeyondIt) {
    // A wall along the right of the view, from behind the eye to far
    // ahead, facing the eye: its halves are cut at the near plane.
    const Vector3 topFar = {100, 200, 600};
    const Vector3 topNear = {100, 200, -100};
    const Vector3 bottomNear = {100, 0, -100};
    const Vector3 bottomFar = {100, 0, 600};
    const OcclusionMap map = MapOf({{topFar, topNear, bottomNear, topFar, bottomNear, bottomFar}});
    EXPECT_TRUE(map.Hides({{150, 80, 300}, {200, 120, 320}}));
    EXPECT_FALSE(map.Hides({{50, 80, 300}, {90, 120, 320}}));
}

// A view over many small surfaces costs the map a bounded amount of work:
// once it is spent, later occluders are passed over, so the nearest given
// first keep their worth.
TEST(OcclusionMap, ItsWorkIsBoundedSoTheNearestComeFirst) {
    std::vector<Corners> tiles;
    for (int row = 0; row < 60; ++row) {
        for (int column = 0; column < 80; ++column) {
            const float x = -400.0f + 10.0f * column;
            const float y = -200.0f + 10.0f * row;
            tiles.push_back(WallFacingEye(x, x + 7, y, y + 7, 600));
        }
    }
    const Corners nearWall = WallFacingEye(-100, 100, 0, 200, 300);
    const AxisBox behind = {{-20, 80, 400}, {20, 120, 420}};

    std::vector<Corners> farFirst = tiles;
    farFirst.push_back(nearWall);
    const OcclusionMap spent = MapOf(farFirst);
    EXPECT_TRUE(spent.IsFull());
    EXPECT_FALSE(spent.Hides(behind));

    std::vector<Corners> nearFirst = {nearWall};
    nearFirst.insert(nearFirst.end(), tiles.begin(), tiles.end());
    EXPECT_TRUE(MapOf(nearFirst).Hides(behind));
}

// Whether the segment from the eye to p passes through a triangle the
// pipeline keeps before it reaches p.
bool Shielded(const Vector3& p, const std::vector<Corners>& lists) {
    const Vector3 ray = p - kEye;
    for (const Corners& list : lists) {
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            const Vector3& a = list[t];
            const Vector3& b = list[t + 1];
            const Vector3& c = list[t + 2];
            const Vector3 normal = Vec3Cross(b - a, c - a);
            if (Vec3Dot(normal, kEye - a) <= 0.0f) {
                continue;
            }
            const std::optional<TriangleHit> hit = IntersectTri(a, b, c, kEye, ray);
            if (hit && hit->distance < 1.0f) {
                return true;
            }
        }
    }
    return false;
}

bool InView(const Vector3& p) {
    const Vector4 c = Vec3Transform(p, EyeAlongZ());
    return c.w > 0 && std::fabs(c.x) <= c.w && std::fabs(c.y) <= c.w && c.z >= 0 && c.z <= c.w;
}

// Random walls and darts, some through the near plane or turned away,
// and random boxes: every point the view shows of a box the map hides
// lies behind a kept triangle.
TEST(OcclusionMap, EveryPointOfAHiddenBoxLiesBehindAnOccluder) {
    std::mt19937 random(17);
    auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int hidden = 0;
    int boxes = 0;
    for (int scene = 0; scene < 60; ++scene) {
        std::vector<Corners> lists;
        for (int w = 0; w < 6; ++w) {
            const float x = uniform(-300, 300);
            const float y = uniform(-100, 250);
            const float z = uniform(-50, 500);
            Corners wall = WallFacingEye(x, x + uniform(20, 400), y, y + uniform(20, 300), z);
            // Some are darts: a corner on the shared edge pulled inwards,
            // up to past the middle, bends the outline in there.
            if (uniform(0, 1) < 0.3f) {
                const float pull = uniform(0.0f, 0.8f);
                wall[0] = wall[3] = wall[0] + (wall[2] - wall[0]) * pull;
            }
            // Tilted about the vertical through its middle.
            const float tilt = uniform(-1.2f, 1.2f);
            for (Vector3& corner : wall) {
                corner.z += tilt * (corner.x - x);
            }
            lists.push_back(uniform(0, 1) < 0.2f ? TurnedAround(wall) : wall);
        }
        const OcclusionMap map = MapOf(lists);
        for (int k = 0; k < 80; ++k) {
            const Vector3 min = {uniform(-400, 400), uniform(-150, 300), uniform(0, 900)};
            const AxisBox box = {min,
                                 min + Vector3{uniform(1, 120), uniform(1, 120), uniform(1, 120)}};
            ++boxes;
            if (!map.Hides(box)) {
                continue;
            }
            ++hidden;
            for (int s = 0; s < 200; ++s) {
                // Corners, then points on the faces.
                Vector3 p = {s & 1 ? box.max.x : box.min.x, s & 2 ? box.max.y : box.min.y,
                             s & 4 ? box.max.z : box.min.z};
                if (s >= 8) {
                    p = {uniform(box.min.x, box.max.x), uniform(box.min.y, box.max.y),
                         uniform(box.min.z, box.max.z)};
                    const int face = s % 6;
                    const float side = face < 3 ? 0.0f : 1.0f;
                    (face % 3 == 0   ? p.x
                     : face % 3 == 1 ? p.y
                                     : p.z) =
                        face % 3 == 0   ? box.min.x + side * (box.max.x - box.min.x)
                        : face % 3 == 1 ? box.min.y + side * (box.max.y - box.min.y)
                                        : box.min.z + side * (box.max.z - box.min.z);
                }
                if (InView(p)) {
                    ASSERT_TRUE(Shielded(p, lists))
                        << "scene " << scene << " box " << k << " point " << p.x << ", " << p.y
                        << ", " << p.z;
                }
            }
        }
    }
    // The map must have hidden enough for the check to mean something.
    EXPECT_GT(hidden, boxes / 10);
}

}  // namespace
}  // namespace gfx
