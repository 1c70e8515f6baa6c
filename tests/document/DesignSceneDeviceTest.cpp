/*
 * Tests the scene's device-bound resources. The main check moves textures, vertex buffers, grid
 * lines and the screen overlay to a new graphics device and compares a rendered frame before and
 * after. Smaller tests cover how the shadow colour is packed to ARGB, the overlay quad's vertices,
 * the two grid-axis buffers and the device slot a light is set into. Boxes and a light built by
 * the helpers are drawn through RenderScene, and the back buffer is read back as B, G, R, A bytes
 * for pixel checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

#include "SceneDeviceFixture.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/VectorMath.h"
#include "platform/gfx/VertexBuffer.h"
#include "support/RecordingProgress.h"

namespace {

class DesignSceneDeviceTest : public SceneDeviceTest {
protected:
    // A white box lit by the scene's lights, wearing texture.
    CTest3DObject* AddBox(float x, gfx::Texture* texture) {
        // A cube 12 units wide with white diffuse and ambient material, so its lit colour comes
        // from the texture. Translucency is recomputed only after the material and texture are
        // set.
        auto* box = new CTest3DObject(kModelObjectType);
        box->MakeBox({-6, -6, -6}, {6, 6, 6}, 1, device.get());
        gfx::Material white;
        white.diffuse = {1, 1, 1, 1};
        white.ambient = {1, 1, 1, 1};
        box->SetMaterial(0, white);
        box->SetTexture(0, texture);
        box->TextureNames()[0] = "stripes.bmp";
        box->UpdateTranslucency();
        box->SetPosition(x, 0, 0);
        scene->AddObjectIfAbsent(kModelObjectType, box);
        return box;
    }

    // A white light shining along +z, away from the camera.
    CLightObject* AddLight() {
        // A directional light in slot 0, applied and enabled on the current device before the
        // scene gets it.
        auto* light = new CLightObject();
        light->SetDevice(device.get());
        light->SetNumber(0);
        gfx::Light& settings = light->LightSettings();
        settings.type = gfx::LightType::Directional;
        settings.diffuse = {1, 1, 1, 1};
        settings.direction = {0, 0, 1};
        light->ApplyLight();
        light->Enable();
        scene->AddObjectIfAbsent(kLightObjectType, light);
        return light;
    }

    // The scene seen from 60 in front, as B, G, R, A bytes.
    std::vector<uint8_t> RenderFrame(gfx::Device& on) {
        on.Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000040, 1.0f, 0);
        on.BeginScene();
        // The camera sits at (0, 0, -60) looking at the origin with y up. The projection has a
        // 60-degree field of view, aspect 1, and near and far planes at 1 and 500.
        on.SetTransform(gfx::TransformType::View,
                        gfx::MatrixLookAtLH({0, 0, -60}, {0, 0, 0}, {0, 1, 0}));
        on.SetTransform(gfx::TransformType::Projection,
                        gfx::MatrixPerspectiveFovLH(std::numbers::pi_v<float> / 3, 1, 1, 500));
        scene->RenderScene();
        on.EndScene();
        std::vector<uint8_t> pixels;
        EXPECT_EQ(gfx::kOk, on.GetBackBufferPixels(&pixels));
        return pixels;
    }

    // The maximum absolute per-byte difference over the shorter buffer. For example, bytes 200 and
    // 198 give 2, the tolerance the move test allows. Sizes are checked separately.
    static int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int largest = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            largest = std::max(largest, std::abs(int{a[i]} - int{b[i]}));
        }
        return largest;
    }

    // The blue and red of the back-buffer pixel at (x, y).
    static std::pair<int, int> BlueRedAt(const std::vector<uint8_t>& pixels, int x, int y) {
        // Pixels are row-major with kSide pixels per row and 4 bytes each. For example, (15, 32)
        // starts at byte (32·kSide + 15)·4, with blue at +0 and red at +2.
        const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSide + x) * 4];
        return {p[0], p[2]};
    }
};

}  // namespace

TEST_F(DesignSceneDeviceTest, MovedSceneDrawsTheSameFrameOnTheNewDevice) {
    // Red on the left half, blue on the right, shared by both boxes.
    const std::string stripes = WriteBitmap("stripes.bmp", 4, 4, [](int x, int) {
        // In the 4×4 bitmap, columns 0 and 1 are red and columns 2 and 3 are blue.
        return x < 2 ? image::Color{255, 0, 0, 255} : image::Color{0, 0, 255, 255};
    });
    // This texture is loaded into the cache but worn by nothing. The cache loop below checks that
    // it moves as well.
    const std::string unworn = WriteBitmap("unworn.bmp", 2, 2, [](int, int) {
        return image::Color{1, 2, 3, 255};
    });
    gfx::Texture* shared = nullptr;
    gfx::Texture* spare = nullptr;
    ASSERT_EQ(scene->GetTexture(stripes, 0, &shared, nullptr), S_OK);
    ASSERT_EQ(scene->GetTexture(unworn, 0, &spare, nullptr), S_OK);
    CTest3DObject* left = AddBox(-12, shared);
    CTest3DObject* right = AddBox(12, shared);
    AddLight();
    ASSERT_TRUE(scene->CreateGridLineBuffers(300, 200));
    ASSERT_TRUE(scene->CreateScreenOverlay(kSide, kSide, {0, 0, 0, 0.4f}));

    const std::vector<uint8_t> before = RenderFrame(*device);
    // The lit boxes show both stripes of their texture.
    const auto [leftBlue, leftRed] = BlueRedAt(before, 15, 32);
    // A sum above 150 shows textured, lit colour rather than the background.
    EXPECT_GT(leftRed + leftBlue, 150) << "the left box is lit and textured";

    // As the switch does it: the old device goes first, then its objects
    // move to the new one.
    std::unique_ptr<gfx::Device> second = MakeDevice(1);
    ASSERT_TRUE(second);
    device.reset();
    target.device = second.get();
    // Records the progress window that the recreation opens.
    RecordingProgress progress;
    scene->RecreateDeviceObjects(second.get());

    // Exactly one window opens, with a range of 3, and it is stepped three times and closed.
    ASSERT_EQ(progress.windows.size(), 1u);
    EXPECT_EQ(progress.windows[0].request.text, "執行硬體加速切換...");
    EXPECT_EQ(progress.windows[0].request.range, 3);
    EXPECT_EQ(progress.windows[0].steps, 3);
    EXPECT_TRUE(progress.windows[0].closed);

    EXPECT_EQ(left->GetTexture(0), right->GetTexture(0)) << "a shared texture is moved once";
    EXPECT_EQ(left->GetTexture(0)->GetDevice(), second.get());
    EXPECT_EQ(left->GetDevice(), second.get());
    for (const auto& entry : scene->GetTextureCache().GetEntries()) {
        EXPECT_EQ(entry->GetTexture()->GetDevice(), second.get()) << entry->GetName();
    }
    gfx::Texture* again = nullptr;
    // Asking the cache again returns the moved texture instead of loading a new one.
    ASSERT_EQ(scene->GetTexture(stripes, 0, &again, nullptr), S_OK);
    EXPECT_EQ(again, left->GetTexture(0));
    EXPECT_EQ(scene->GetGridLineBuffer(0)->GetDevice(), second.get());
    EXPECT_EQ(scene->GetGridLineBuffer(1)->GetDevice(), second.get());
    EXPECT_EQ(scene->GetScreenOverlay()->GetDevice(), second.get());

    const std::vector<uint8_t> after = RenderFrame(*second);
    ASSERT_EQ(after.size(), before.size());
    // The frame on the new device differs by at most 2 in any byte.
    EXPECT_LE(LargestDifference(before, after), 2);
    EXPECT_TRUE(messages.empty());
    scene.reset();
}

namespace {

// Locks the buffer read-only from offset 0 for sizeof(std::array<T, N>) bytes, copies them out and
// unlocks. The buffer must hold at least that many bytes.
template <typename T, std::size_t N>
std::array<T, N> ReadBuffer(gfx::VertexBuffer* buffer) {
    std::array<T, N> contents{};
    void* data = nullptr;
    EXPECT_EQ(gfx::kOk, buffer->Lock(0, sizeof(contents), &data, gfx::kLockReadOnly));
    std::memcpy(contents.data(), data, sizeof(contents));
    buffer->Unlock();
    return contents;
}

// Matches the overlay's format of position and reciprocal w followed by a packed ARGB diffuse
// colour.
struct OverlayVertex {
    float x, y, z, rhw;
    uint32_t colour;
};

}  // namespace

// Channels map to bytes as A, R, G, B. Each is clamped to 0..1, then rounded. For example, 0.4·255
// = 102 = 0x66, 0.5·255 = 127.5 rounds to 0x80, 0.998·255 ≈ 254.5 becomes 0xFE, and -1, 2 and NaN
// become 0, 0xFF and 0.
TEST_F(DesignSceneDeviceTest, ShadowColourChannelsRoundToBytes) {
    const struct {
        ShadowColor colour;
        uint32_t argb;
    } cases[] = {
        {{0, 0, 0, 0.4f}, 0x66000000},
        {{1, 0.5f, -1, 2}, 0xFFFF8000},
        {{0.998f, 0.001f, 0, 1}, 0xFFFE0000},
        {{std::nanf(""), 0, 0, 0}, 0x00000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDesignScene::ShadowColourToArgb(c.colour), c.argb);
    }
}

// For a 100×50 window the quad spans x 0..200 and y 0..100, twice the window, at z 0 with rhw 1.
TEST_F(DesignSceneDeviceTest, OverlayQuadCoversTwiceTheWindowInTheShadowColour) {
    ASSERT_TRUE(scene->CreateScreenOverlay(100, 50, {0, 0, 0, 0.4f}));
    EXPECT_EQ(scene->GetScreenOverlay()->GetFvf(), gfx::kFvfXyzRhw | gfx::kFvfDiffuse);
    EXPECT_GT(scene->GetDeviceCapabilities().maxTextureWidth, 0u);
    auto quad = ReadBuffer<OverlayVertex, 4>(scene->GetScreenOverlay());
    const float corners[4][2] = {{0, 100}, {0, 0}, {200, 100}, {200, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad[i].x, corners[i][0]);
        EXPECT_EQ(quad[i].y, corners[i][1]);
        EXPECT_EQ(quad[i].z, 0.0f);
        EXPECT_EQ(quad[i].rhw, 1.0f);
        EXPECT_EQ(quad[i].colour, 0x66000000u);
    }
    // Updating rewrites only the colour: 0.8, 0.2, 0.4 and 0.6 become 0xCC, 0x33, 0x66 and 0x99,
    // while the positions stay put.
    scene->UpdateScreenOverlayColor({0.2f, 0.4f, 0.6f, 0.8f});
    quad = ReadBuffer<OverlayVertex, 4>(scene->GetScreenOverlay());
    for (const OverlayVertex& vertex : quad) {
        EXPECT_EQ(vertex.colour, 0xCC336699u);
    }
    EXPECT_EQ(quad[2].x, 200.0f);

    // With no device, creation fails and the overlay is cleared to null.
    target.device = nullptr;
    EXPECT_FALSE(scene->CreateScreenOverlay(100, 50, {0, 0, 0, 0.4f}));
    EXPECT_EQ(scene->GetScreenOverlay(), nullptr);
}

// The first buffer runs from the origin along +x for the width. The second runs along -z for the
// depth.
TEST_F(DesignSceneDeviceTest, GridLineBuffersHoldTheTwoAxes) {
    ASSERT_TRUE(scene->CreateGridLineBuffers(300, 200));
    gfx::VertexBuffer* xAxis = scene->GetGridLineBuffer(0);
    ASSERT_NE(xAxis, nullptr);
    using Line = std::array<gfx::Vector3, 2>;
    const auto line = [](gfx::VertexBuffer* buffer) {
        const auto read = ReadBuffer<gfx::Vector3, 2>(buffer);
        return Line{read[0], read[1]};
    };
    EXPECT_EQ(line(xAxis), (Line{gfx::Vector3{0, 0, 0}, gfx::Vector3{300, 0, 0}}));
    EXPECT_EQ(line(scene->GetGridLineBuffer(1)),
              (Line{gfx::Vector3{0, 0, 0}, gfx::Vector3{0, 0, -200}}));

    // The buffers stay; their lines follow the ground.
    ASSERT_TRUE(scene->CreateGridLineBuffers(50, 60));
    EXPECT_EQ(scene->GetGridLineBuffer(0), xAxis);
    EXPECT_EQ(line(xAxis), (Line{gfx::Vector3{0, 0, 0}, gfx::Vector3{50, 0, 0}}));
    EXPECT_TRUE(messages.empty());

    // A scene with no view cannot create the buffers and reports "Set Grid error!".
    CDesignScene withoutView;
    EXPECT_FALSE(withoutView.CreateGridLineBuffers(300, 200));
    EXPECT_EQ(messages, std::vector<std::string>{"Set Grid error!"});
}

// A light numbered 5 is set into device light slot 5, along with its type and colour.
TEST_F(DesignSceneDeviceTest, DeviceLightIsSetUnderTheLightsIndex) {
    CLightObject light;
    light.SetNumber(5);
    light.LightSettings().type = gfx::LightType::Spot;
    light.LightSettings().diffuse = {0.25f, 0.5f, 0.75f, 1};
    scene->SetDeviceLight(light);
    gfx::Light set;
    ASSERT_EQ(gfx::kOk, device->GetLight(5, &set));
    EXPECT_EQ(set.type, gfx::LightType::Spot);
    EXPECT_EQ(set.diffuse.b, 0.75f);
}
