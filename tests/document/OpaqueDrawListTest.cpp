/*
 * Checks that COpaqueDrawList, filled with the fixture's boxes and drawn in one call, leaves the
 * same back-buffer pixels and the same five render and texture-stage states as calling Render on
 * each box, with textures both shown and hidden. It also checks that CanGroup turns down objects
 * whose draw differs. SetUp lights the scene and builds three boxes on the SceneDeviceTest device.
 * Draw wraps any drawing callback between a clear, a fixed starting state and a readback, so that
 * two frames can be compared field by field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "SceneDeviceFixture.h"
#include "document/OpaqueDrawList.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "platform/gfx/MatrixMath.h"

namespace {

// Boxes of two materials whose looks interleave from box to box (and one
// wears a texture), standing apart in depth with no face in another's
// plane, seen from the front: drawn from the grouped list they must give
// the picture and leave the states that each box's own draw gives.
class OpaqueDrawListTest : public SceneDeviceTest {
protected:
    // The base SetUp makes the device and the scene, so it has to run before anything here touches
    // device.
    void SetUp() override {
        SceneDeviceTest::SetUp();
        gfx::Light light;
        light.type = gfx::LightType::Directional;
        light.diffuse = {0.8f, 0.8f, 0.8f, 1.0f};
        // One directional light in slot 0 shades faces of different normals differently, so a
        // wrong material or state on any face would show in the pixels.
        light.direction = {0.3f, -0.4f, 0.87f};
        device->SetLight(0, light);
        device->LightEnable(0, true);
        const gfx::Material red = Lit(0.9f, 0.2f, 0.1f);
        const gfx::Material blue = Lit(0.1f, 0.3f, 0.9f);
        // MakeTexture keeps its own reference until the test ends, so the raw pointer handed to
        // the third box stays valid.
        gfx::Texture* checks = MakeTexture(0xFF40C060);
        // Each box takes the two materials in the opposite order from the box before it, so
        // neither material's faces come one after another in box order.
        AddBox({-20, -12, 30}, {4, 12, 40}, red, blue, nullptr);
        AddBox({-6, -16, 20}, {14, 6, 27}, blue, red, nullptr);
        AddBox({2, -4, 10}, {22, 18, 16}, red, blue, checks);
    }

    // Ambient equals diffuse and emissive is a quarter of it, so a red of 0.9 gives an emissive of
    // 0.225. Faces turned away from the light still carry their material's colour.
    static gfx::Material Lit(float r, float g, float b) {
        gfx::Material material;
        material.diffuse = {r, g, b, 1.0f};
        material.ambient = material.diffuse;
        material.emissive = {r / 4, g / 4, b / 4, 1.0f};
        return material;
    }

    void AddBox(const gfx::Vector3& min, const gfx::Vector3& max, const gfx::Material& first,
                const gfx::Material& second, gfx::Texture* secondTexture) {
        // emplace_back returns the new unique_ptr. The box it points to lives on the heap, so the
        // reference stays good when boxes grows.
        auto& box = *boxes.emplace_back(std::make_unique<CTest3DObject>(kModelObjectType));
        box.MakeBox(min, max, 2, device.get());
        box.SetMaterial(0, first);
        box.SetMaterial(1, second);
        box.SetTexture(1, secondTexture);
        box.SetRotation(0.3f, 0.0f, 0.0f);
        // Called after the materials, texture and rotation are set, so that it works from their
        // final values.
        box.UpdateTranslucency();
        box.UpdateWorldMatrix();
    }

    // states holds five values in the order they are read: ZWriteEnable, SrcBlend, DestBlend, then
    // stage 0 ColorOp and AlphaOp.
    struct Frame {
        std::vector<uint8_t> pixels;
        std::vector<uint32_t> states;
    };

    // The boxes drawn by draw on a cleared frame, with the states it leaves.
    Frame Draw(const std::function<void()>& draw) {
        // Colour and depth are cleared to the same values every time, so two frames differ only by
        // what the callback draws.
        device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF202020, 1.0f, 0);
        device->BeginScene();
        target.SetDefaultRenderStates();
        // States unlike those a draw leaves, so that the frame shows which
        // it leaves.
        device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(gfx::RenderState::SrcBlend, gfx::kBlendOne);
        device->SetRenderState(gfx::RenderState::DestBlend, gfx::kBlendZero);
        device->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::kTopSelectArg1);
        device->SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::kTopSelectArg1);
        // The eye at z = -40 looks at the origin. The boxes span z from 10 to 40, which puts them
        // 50 to 80 units away, inside the near plane at 1 and the far plane at 200.
        device->SetTransform(gfx::TransformType::View,
                             gfx::MatrixLookAtLH({0, 0, -40}, {0, 0, 0}, {0, 1, 0}));
        device->SetTransform(gfx::TransformType::Projection,
                             gfx::MatrixPerspectiveFovLH(0.9f, 1.0f, 1.0f, 200.0f));
        draw();
        device->EndScene();
        Frame frame;
        EXPECT_EQ(gfx::kOk, device->GetBackBufferPixels(&frame.pixels));
        for (const auto state : {gfx::RenderState::ZWriteEnable, gfx::RenderState::SrcBlend,
                                 gfx::RenderState::DestBlend}) {
            // Starts at 0, so a read that leaves it untouched still pushes a value and both frames
            // keep five entries.
            uint32_t value = 0;
            device->GetRenderState(state, &value);
            frame.states.push_back(value);
        }
        for (const auto stage :
             {gfx::TextureStageState::ColorOp, gfx::TextureStageState::AlphaOp}) {
            uint32_t value = 0;
            device->GetTextureStageState(0, stage, &value);
            frame.states.push_back(value);
        }
        return frame;
    }

    std::vector<std::unique_ptr<CTest3DObject>> boxes;
};

TEST_F(OpaqueDrawListTest, GroupedDrawGivesTheObjectByObjectPictureAndStates) {
    // Hiding textures changes how the third box draws, so the grouped draw must match in both
    // settings.
    for (const bool showTexture : {true, false}) {
        SCOPED_TRACE(showTexture);
        // Set before both draws, so the single and the grouped frame see the same setting.
        services.showTexture = showTexture;
        const Frame single = Draw([this] {
            for (const auto& box : boxes) {
                box->Render();
            }
        });
        COpaqueDrawList list;
        const Frame grouped = Draw([&] {
            for (const auto& box : boxes) {
                // A failed ASSERT leaves only the lambda. Draw still ends the scene and reads
                // back, and the test goes on with the failure recorded.
                ASSERT_TRUE(COpaqueDrawList::CanGroup(*box, showTexture));
                list.Add(*box, showTexture);
            }
            list.Draw(*device);
        });
        EXPECT_EQ(grouped.states, single.states);
        EXPECT_EQ(grouped.pixels, single.pixels);
        // The boxes were drawn at all: the frame is not the bare background.
        const Frame empty = Draw([] {});
        EXPECT_NE(grouped.pixels, empty.pixels);
    }
}

TEST_F(OpaqueDrawListTest, ObjectsThatDrawOtherwiseAreNotGrouped) {
    // The first box has no texture in either slot. Each case changes it, and the loop puts it
    // back.
    CTest3DObject& box = *boxes.front();
    TextureMappingRecord relief;
    // A relief record alone still groups. Grouping stops only when a normal map is added and
    // textures are shown.
    relief.bumpFlag = 1;
    const struct {
        const char* change;
        bool showTexture;
        bool grouped;
        std::function<void()> apply;
    } cases[] = {
        {"plain", true, true, [] {}},
        {"selected", true, false, [&box] { box.SetSelected(1); }},
        {"blended", true, false, [&box] { box.SetBlend(1); }},
        {"in a depth pass", true, false, [&box] { box.SetDepthPass(1); }},
        {"relief without a normal map", true, true, [&] { box.SetMappingRecord(0, relief); }},
        {"relief with a normal map", true, false,
         [&] {
             box.SetMappingRecord(0, relief);
             box.SetBumpTexture(0, gfx::ResourceRef<gfx::Texture>::Share(MakeTexture(0xFF8080FF)));
         }},
        {"relief with textures hidden", false, true,
         [&] {
             box.SetMappingRecord(0, relief);
             box.SetBumpTexture(0, gfx::ResourceRef<gfx::Texture>::Share(MakeTexture(0xFF8080FF)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        EXPECT_EQ(COpaqueDrawList::CanGroup(box, c.showTexture), c.grouped);
        // Every change is undone after each case, including changes that case never made, so no
        // case sees an earlier case's change.
        box.SetSelected(0);
        box.SetBlend(0);
        box.SetDepthPass(0);
        box.SetMappingRecord(0, TextureMappingRecord{});
        box.SetBumpTexture(0, {});
    }
}

}  // namespace
