/*
 * Tests how an object builds its shadow volume from the lights in its shadow-light list. The
 * caster is a ground square, and the fixture owns the lights while the caster only points at them.
 * Each BuildShadowVolume call reads the object's transform, its shadow flag and those lights.
 * Quads come six vertices at a time, with a corner and its pushed copy at fixed offsets inside
 * each quad, and PushedCorner and the tests index into them directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ShadowMeshes.h"
#include "Test3DObject.h"
#include "objects/LightObject.h"
#include "objects/ShadowVolume.h"
#include "platform/gfx/LightMaterial.h"

namespace {

// The distance a silhouette corner is pushed away from its light; the tests compare pushed
// coordinates against it.
constexpr float kE = CShadowVolume::kExtrusionLength;

class ShadowCasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        caster.SetMesh(MakeGroundSquare());
        caster.SetUniformScale(1.0f);
        caster.SetShadow(1);
    }

    CLightObject& AddLight(gfx::LightType type, const gfx::Vector3& position,
                           const gfx::Vector3& direction) {
        // unique_ptr keeps each light at a fixed address while the vector grows, because the
        // caster holds raw pointers to them.
        auto& light = *lights.emplace_back(std::make_unique<CLightObject>());
        light.SetLightType(static_cast<int>(type));
        light.SetPosition(position.x, position.y, position.z);
        light.LightSettings().direction = direction;
        caster.ShadowLights().push_back(&light);
        return light;
    }

    const std::vector<gfx::Vector3>& Volume() const {
        return caster.GetShadowVolume().GetVertices();
    }

    // Where the quads push a corner of the square: the far end of a quad's
    // side that starts there.
    std::optional<gfx::Vector3> PushedCorner(const gfx::Vector3& corner) const {
        const std::vector<gfx::Vector3>& v = Volume();
        // The loop steps one quad at a time. Inside a quad, vertex 0 ends at vertex 2 and vertex 1
        // ends at vertex 4, so a corner is found whichever side of the quad starts there.
        for (size_t q = 0; q + 5 < caster.GetShadowVolume().GetQuadVertexCount(); q += 6) {
            for (const auto& [near, far] : {std::pair{q, q + 2}, std::pair{q + 1, q + 4}}) {
                if (v[near].x == corner.x && v[near].y == corner.y && v[near].z == corner.z) {
                    return v[far];
                }
            }
        }
        // No quad side starts at that corner.
        return std::nullopt;
    }

    CTest3DObject caster;
    std::vector<std::unique_ptr<CLightObject>> lights;
};

TEST_F(ShadowCasterTest, PointLightIsTakenAtItsPositionInObjectSpace) {
    // With the caster at (100, 0, 50) and the light at (100, 10, 50), the light sits at (0, 10, 0)
    // in object space, straight above corner (0, 0, 0).
    caster.SetPosition(100, 0, 50);
    AddLight(gfx::LightType::Point, {100, 10, 50}, {0, -1, 0});
    caster.BuildShadowVolume();
    // Four quads of six vertices, one for each edge of the square.
    ASSERT_EQ(caster.GetShadowVolume().GetQuadVertexCount(), 24u);
    EXPECT_EQ(caster.GetShadowVolume().GetCapacity(), 2u);
    // Corner (0, 0, 0) lies right under the light: pushed straight down.
    const std::optional<gfx::Vector3> pushed = PushedCorner({0, 0, 0});
    ASSERT_TRUE(pushed);
    EXPECT_FLOAT_EQ(pushed->x, 0.0f);
    EXPECT_FLOAT_EQ(pushed->y, -kE);
    EXPECT_FLOAT_EQ(pushed->z, 0.0f);
}

TEST_F(ShadowCasterTest, DirectionalLightTurnsWithTheObjectButDoesNotMoveWithIt) {
    caster.SetPosition(100, 0, 50);
    caster.SetScale(2, 2, 2);
    // The inverse's rotation and scale carry the direction, normalised;
    // the translation does not.
    AddLight(gfx::LightType::Directional, {0, 0, 0}, {0, 3, 0});
    caster.BuildShadowVolume();
    ASSERT_EQ(caster.GetShadowVolume().GetQuadVertexCount(), 24u);
    for (size_t quad = 0; quad < 24; quad += 6) {
        const gfx::Vector3 p = Volume()[quad];
        const gfx::Vector3 q = Volume()[quad + 2];
        EXPECT_FLOAT_EQ(q.x, p.x);
        EXPECT_FLOAT_EQ(q.y, p.y + kE);
        EXPECT_FLOAT_EQ(q.z, p.z);
    }
}

TEST_F(ShadowCasterTest, EachLightAddsItsQuadsInListOrder) {
    AddLight(gfx::LightType::Directional, {}, {0, 1, 0});
    AddLight(gfx::LightType::Point, {0, -5, 0}, {});
    AddLight(gfx::LightType::Point, {0, 5, 0}, {});
    caster.BuildShadowVolume();
    // The capacity follows the light count: 2 for one light here, 6 for three.
    EXPECT_EQ(caster.GetShadowVolume().GetCapacity(), 6u);
    // The light below sees no face of the square: the others' quads only.
    ASSERT_EQ(caster.GetShadowVolume().GetQuadVertexCount(), 48u);
    // Vertex 2 belongs to the first quad, which comes from the directional light and is pushed up
    // by kE. Vertex 26 belongs to the fifth quad, the first one from the light above, and is
    // pushed downward.
    EXPECT_FLOAT_EQ(Volume()[2].y, kE);
    EXPECT_LT(Volume()[26].y, -kE / 2);
}

TEST_F(ShadowCasterTest, VolumeStaysWhenShadowsGoOffAndGoesWithASingularMatrix) {
    AddLight(gfx::LightType::Point, {0, 5, 0}, {});
    caster.BuildShadowVolume();
    ASSERT_FALSE(Volume().empty());
    // Copied, so that later rebuilds can be compared against it.
    const std::vector<gfx::Vector3> built = Volume();

    // With shadows off, and again with no lights, a rebuild leaves the earlier volume in place.
    caster.SetShadow(0);
    caster.BuildShadowVolume();
    EXPECT_EQ(Volume().size(), built.size());
    caster.SetShadow(1);
    caster.ShadowLights().clear();
    caster.BuildShadowVolume();
    EXPECT_EQ(Volume().size(), built.size());

    // A zero scale has no object space to carry the light into.
    caster.ShadowLights().push_back(lights[0].get());
    caster.SetScale(0, 1, 1);
    caster.BuildShadowVolume();
    EXPECT_TRUE(Volume().empty());

    // A copy starts without a volume of its own.
    caster.SetScale(1, 1, 1);
    // Rebuilt at unit scale so the original has a volume the copy must not share.
    caster.BuildShadowVolume();
    ASSERT_FALSE(Volume().empty());
    CTest3DObject copy(caster);
    EXPECT_TRUE(copy.GetShadowVolume().GetVertices().empty());
}

}  // namespace
