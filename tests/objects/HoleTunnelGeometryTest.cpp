/*
 * Tests the tunnel geometry that joins a hole's near outline to its far outline with one quad per
 * edge. AddTunnelQuads appends bands pairing near points k and k+1 with far points k and k+1. u
 * runs across each band, and vq and vr give each far corner's depth as a share of the deepest one.
 * MatchFarOutline must run first to line the far outline up with the near one: it reverses a
 * polygon, and it reverses and also rotates a round hole. Square and Circle build the outlines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "objects/HoleTunnelGeometry.h"

namespace {

// A square hole of side 10 at z = 0, and the same square at z = depth of
// each corner.
std::vector<TunnelPoint> Square(std::vector<float> depths) {
    // The corners run round the square in order, so k and k+1 always share an edge.
    const float corners[4][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    std::vector<TunnelPoint> points;
    for (std::size_t k = 0; k < 4; ++k) {
        // An empty depth list puts every corner flat at z 0, which is the near side.
        points.push_back({corners[k][0], corners[k][1], depths.empty() ? 0.0f : depths[k]});
    }
    return points;
}

std::vector<TunnelPoint> Circle(int count, float radius, float z, int firstStep) {
    std::vector<TunnelPoint> points;
    for (int k = 0; k < count; ++k) {
        // firstStep shifts the starting point round by that many steps of 2π/count.
        const double a = 2.0 * 3.141592653589793 * (k + firstStep) / count;
        points.push_back({radius * static_cast<float>(std::cos(a)),
                          radius * static_cast<float>(std::sin(a)), z});
    }
    return points;
}

}  // namespace

TEST(HoleTunnelGeometryTest, FarSideVRunsToEachCornersShareOfTheDeeperOne) {
    const struct {
        const char* name;
        std::vector<float> farDepths;
        std::vector<std::array<float, 2>> v;  // vq, vr per band
    } cases[] = {
        {"even wall", {20, 20, 20, 20}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"first corner shallower", {10, 20, 20, 20}, {{0.5f, 1}, {1, 1}, {1, 1}, {1, 0.5f}}},
        // No depth at all must not divide by it.
        {"no thickness", {0, 0, 0, 0}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TunnelPoint> nearSide = Square({});
        const std::vector<TunnelPoint> farSide = Square(c.farDepths);
        std::vector<TunnelQuad> quads;
        // A non-round outline gives each band the full u range 0 to 1.
        AddTunnelQuads(nearSide, farSide, false, quads);
        ASSERT_EQ(quads.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(quads[k].m, nearSide[k]);
            EXPECT_EQ(quads[k].o, nearSide[(k + 1) % 4]);
            EXPECT_EQ(quads[k].q, farSide[k]);
            EXPECT_EQ(quads[k].r, farSide[(k + 1) % 4]);
            EXPECT_EQ(quads[k].u0, 0.0f);
            EXPECT_EQ(quads[k].u1, 1.0f);
            EXPECT_FLOAT_EQ(quads[k].vq, c.v[k][0]);
            EXPECT_FLOAT_EQ(quads[k].vr, c.v[k][1]);
        }
    }
}

TEST(HoleTunnelGeometryTest, RoundHoleRunsOnceRoundInThirtySixSteps) {
    const std::vector<TunnelPoint> nearSide = Circle(36, 20, 0, 0);
    std::vector<TunnelPoint> farSide = Circle(36, 20, 20, 0);
    // The far face lists its circle the other way round and from another
    // point; matching turns it back.
    std::reverse(farSide.begin(), farSide.end());
    // Starting the far circle seven points along, and running it the other way, means matching
    // must both reverse and rotate it.
    std::rotate(farSide.begin(), farSide.begin() + 7, farSide.end());
    MatchFarOutline(farSide, nearSide.front(), true);

    std::vector<TunnelQuad> quads;
    AddTunnelQuads(nearSide, farSide, true, quads);
    ASSERT_EQ(quads.size(), 36u);
    for (std::size_t k = 0; k < quads.size(); ++k) {
        SCOPED_TRACE(k);
        // A round hole spreads u once round, so band k spans k/36 to (k+1)/36.
        EXPECT_FLOAT_EQ(quads[k].u0, k / 36.0f);
        EXPECT_FLOAT_EQ(quads[k].u1, (k + 1) / 36.0f);
        // Every band runs straight across the wall.
        EXPECT_NEAR(quads[k].q[0], quads[k].m[0], 1e-4f);
        EXPECT_NEAR(quads[k].q[1], quads[k].m[1], 1e-4f);
        EXPECT_FLOAT_EQ(quads[k].vq, 1.0f);
        EXPECT_FLOAT_EQ(quads[k].vr, 1.0f);
    }
}

TEST(HoleTunnelGeometryTest, OutlinesThatDoNotPairMakeNoTunnel) {
    const std::vector<TunnelPoint> square = Square({});
    const std::vector<TunnelPoint> triangle(square.begin(), square.begin() + 3);
    const std::vector<TunnelPoint> line(square.begin(), square.begin() + 2);
    std::vector<TunnelQuad> quads;
    // A square against a triangle has a different point count, and a two-point line has no wall,
    // so neither call adds a quad.
    AddTunnelQuads(square, triangle, false, quads);
    AddTunnelQuads(line, line, false, quads);
    EXPECT_TRUE(quads.empty());
    // A polygon's far side is only reversed, never turned.
    std::vector<TunnelPoint> matched = square;
    MatchFarOutline(matched, square[2], false);
    EXPECT_EQ(matched, std::vector<TunnelPoint>(square.rbegin(), square.rend()));
}

TEST(HoleTunnelGeometryTest, BandsOfAnotherHoleFollowThoseListedBefore) {
    const std::vector<TunnelPoint> nearSide = Square({});
    const std::vector<TunnelPoint> shallow = Square({20, 20, 20, 20});
    const std::vector<TunnelPoint> deep = Square({10, 20, 20, 20});
    std::vector<TunnelQuad> quads;
    // The second call appends after the first call's four bands and leaves them untouched. Its
    // band 0 has vq 0.5 from the depth 10 of 20 corner.
    AddTunnelQuads(nearSide, shallow, false, quads);
    AddTunnelQuads(nearSide, deep, false, quads);
    ASSERT_EQ(quads.size(), 8u);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(quads[k].q, shallow[k]);
        EXPECT_EQ(quads[4 + k].q, deep[k]);
    }
    EXPECT_FLOAT_EQ(quads[4].vq, 0.5f);
}
