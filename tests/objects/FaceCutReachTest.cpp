#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "objects/FaceCutTriangles.h"
#include "objects/ItemReachTree.h"
#include "objects/WallObject.h"

namespace {

CItemReachTree::Box ReachOf(const std::vector<CVector2F>& polygon, float margin) {
    CItemReachTree::Box box{polygon.front().x, polygon.front().y, polygon.front().x,
                            polygon.front().y};
    for (const CVector2F& p : polygon) {
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
               std::max(box.top, p.y)};
    }
    return {box.left - margin, box.bottom - margin, box.right + margin, box.top + margin};
}

// Every triangle an item's outline would cut must be offered to the item:
// the reach is tested where it is tightest, with triangles whose corners or
// edges lie a hair from the outline (inside, on it or just outside), slivers
// along its edges, and faces from a metre to a few kilometres long.
TEST(FaceCutReachTest, EveryTriangleTheOutlineCutsIsWithinItsReach) {
    std::mt19937 random(11);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const float hairs[] = {0.0f, 1e-4f, 1e-3f, 5e-3f, 0.01f, 0.02f, 0.05f, 0.1f};
    int cut = 0;
    for (int round = 0; round < 20000; ++round) {
        const float extent = std::pow(10.0f, uniform(2.0f, 5.5f));
        const CVector2F centre{uniform(0.0f, extent), uniform(0.0f, 300.0f)};
        const float halfWidth = uniform(1.0f, 80.0f);
        const float halfHeight = uniform(1.0f, 80.0f);
        const float turn = random() % 2 == 0 ? 0.0f : uniform(-0.5f, 0.5f);
        std::vector<CVector2F> polygon;
        for (const auto& [x, y] : std::array<std::array<float, 2>, 4>{{{-halfWidth, -halfHeight},
                                                                       {halfWidth, -halfHeight},
                                                                       {halfWidth, halfHeight},
                                                                       {-halfWidth, halfHeight}}}) {
            polygon.emplace_back(centre.x + x * std::cos(turn) - y * std::sin(turn),
                                 centre.y + x * std::sin(turn) + y * std::cos(turn));
        }
        // A corner of the triangle by an edge of the outline, the triangle
        // running away from it to the far end of the face or nearby.
        const std::size_t edge = random() % 2 == 0 ? 0 : random() % 4;
        const CVector2F& a = polygon[edge];
        const CVector2F& b = polygon[(edge + 1) % 4];
        const CVector2F along = b - a;
        const CVector2F outward = CVector2F(along.y, -along.x) * (1.0f / along.GetLength());
        const float side = random() % 3 == 0 ? -1.0f : 1.0f;
        // Now and then right by the outline's first point, which the
        // region test rounds to hundredths.
        const float at = random() % 4 == 0 ? 0.0f : uniform(-0.2f, 1.2f);
        const CVector2F near = a + along * at + outward * (side * hairs[random() % 8]);
        const CVector2F farAway = random() % 2 == 0
                                      ? CVector2F(extent, uniform(0.0f, 300.0f))
                                      : near + CVector2F(uniform(-200, 200), uniform(-200, 200));
        const CVector2F third = random() % 2 == 0
                                    ? near + along * uniform(-1.0f, 1.0f)
                                    : farAway + CVector2F(uniform(-1, 1), uniform(-1, 1));
        const std::array<CVector2F, 3> triangle = {near, farAway, third};
        if (CWallObject::ClassifyTriangle(near, farAway, third, polygon) == 0) {
            continue;
        }
        ++cut;
        const float largest = std::max({extent, std::fabs(centre.x) + 120.0f, 400.0f});
        EXPECT_TRUE(CItemReachTree::TriangleTouchesBox(triangle.data(),
                                                       ReachOf(polygon, CutReachMargin(largest))))
            << "round " << round;
    }
    // Enough of the triangles reach into the outline to test the margin.
    EXPECT_GT(cut, 3000);
}

// The region test rounds points to hundredths: a triangle that passes a
// hair outside the outline's first point, away from the outline, may
// still be taken to hold that point, and so must reach the item.
TEST(FaceCutReachTest, ATriangleAHairPastTheFirstPointIsWithinReach) {
    std::mt19937 random(5);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int cut = 0;
    for (int round = 0; round < 20000; ++round) {
        const float extent = std::pow(10.0f, uniform(2.0f, 5.0f));
        const CVector2F first{uniform(0.0f, extent), uniform(0.0f, 300.0f)};
        const float width = uniform(5.0f, 100.0f);
        const float height = uniform(5.0f, 100.0f);
        const std::vector<CVector2F> polygon = {first,
                                                {first.x + width, first.y},
                                                {first.x + width, first.y + height},
                                                {first.x, first.y + height}};
        // A line past the corner, the triangle beyond it, away from the
        // outline.
        const float angle = uniform(3.2f, 4.6f);
        const CVector2F normal{std::cos(angle), std::sin(angle)};
        const CVector2F along{-normal.y, normal.x};
        const CVector2F foot = first + normal * uniform(0.0005f, 0.02f);
        const std::array<CVector2F, 3> triangle = {foot - along * uniform(0.5f, 50.0f),
                                                   foot + along * uniform(0.5f, 50.0f),
                                                   foot + normal * uniform(0.5f, 50.0f)};
        if (CWallObject::ClassifyTriangle(triangle[0], triangle[1], triangle[2], polygon) == 0) {
            continue;
        }
        ++cut;
        EXPECT_TRUE(CItemReachTree::TriangleTouchesBox(
            triangle.data(), ReachOf(polygon, CutReachMargin(first.x + width))))
            << "round " << round;
    }
    EXPECT_GT(cut, 100);
}

}  // namespace
