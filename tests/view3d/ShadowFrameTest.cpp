#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "FrameFixture.h"
#include "foundation/WallFaceItem.h"
#include "objects/LightObject.h"
#include "objects/WallObject.h"
#include "platform/gfx/DeviceCallLog.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/VertexBuffer.h"

namespace {

constexpr int kBufferWidth = 1024;
constexpr int kBufferHeight = 768;
constexpr Rgb kWhite = {255, 255, 255};
// White under the view's shadow colour, black at 0.4.
constexpr Rgb kShadowed = {153, 153, 153};

struct Box {
    gfx::Vector3 min;
    gfx::Vector3 max;
};

// The distance along the ray to the box, when it meets it ahead.
std::optional<float> RayHitsBox(const gfx::Vector3& o, const gfx::Vector3& d, const Box& box) {
    float nearest = 0.0f;
    float farthest = 1e30f;
    const float origin[3] = {o.x, o.y, o.z};
    const float direction[3] = {d.x, d.y, d.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        nearest = std::max(nearest, t0);
        farthest = std::min(farthest, t1);
    }
    if (nearest > farthest) {
        return std::nullopt;
    }
    return nearest;
}

struct Triangle {
    gfx::Vector3 a, b, c;
};

// The distance along the ray to the triangle, either side of it, when it
// meets it ahead (past a hair's breadth, so that a point on the triangle
// does not meet it).
std::optional<float> RayHitsTriangle(const gfx::Vector3& o, const gfx::Vector3& d,
                                     const Triangle& triangle) {
    const gfx::Vector3 e1 = triangle.b - triangle.a;
    const gfx::Vector3 e2 = triangle.c - triangle.a;
    const gfx::Vector3 p = gfx::Vec3Cross(d, e2);
    const float det = gfx::Vec3Dot(e1, p);
    if (std::fabs(det) < 1e-12f) {
        return std::nullopt;
    }
    const gfx::Vector3 s = o - triangle.a;
    const float u = gfx::Vec3Dot(s, p) / det;
    const gfx::Vector3 q = gfx::Vec3Cross(s, e1);
    const float v = gfx::Vec3Dot(d, q) / det;
    const float t = gfx::Vec3Dot(e2, q) / det;
    if (u < 0.0f || v < 0.0f || u + v > 1.0f || t <= 1e-4f) {
        return std::nullopt;
    }
    return t;
}

// White rooms that receive shadows and white casters, a lamp and the sun,
// and the shadows a frame must show, worked out by casting rays.
class ShadowSceneTest : public SceneFrameTest {
protected:
    CTest3DObject* AddWhiteBox(const Box& box, std::vector<C3DObject*> lights = {}) {
        auto* object = new CTest3DObject(kModelObjectType);
        const gfx::Vector3 centre = (box.min + box.max) * 0.5f;
        object->MakeBox(box.min - centre, box.max - centre, 1, renderer->GetEngine().GetDevice());
        gfx::Material material;
        material.emissive = {1, 1, 1, 1};
        material.diffuse.a = 1.0f;
        object->SetMaterial(0, material);
        object->UpdateTranslucency();
        object->SetPosition(centre.x, centre.y, centre.z);
        object->SetShadow(lights.empty() ? 0 : 1);
        object->ShadowLights() = std::move(lights);
        object->BuildShadowVolume();
        renderer->GetScene().AddObjectIfAbsent(kModelObjectType, object);
        return object;
    }

    // The screen overlay as the view makes it: the window's quad twice over
    // (the back buffer is twice the window) in the view's shadow colour.
    void SetOverlay(bool twoSided) {
        gfx::Device& device = *renderer->GetEngine().GetDevice();
        gfx::VertexBuffer* quad = nullptr;
        ASSERT_EQ(
            device.CreateVertexBuffer(80, gfx::kUsageWriteOnly, gfx::kFvfXyzRhw | gfx::kFvfDiffuse,
                                      gfx::Pool::Managed, &quad),
            gfx::kOk);
        struct Corner {
            float x, y, z, rhw;
            uint32_t colour;
        };
        const float w = 2.0f * kWindowWidth;
        const float h = 2.0f * kWindowHeight;
        const Corner corners[4] = {{0, h, 0, 1, 0x66000000u},
                                   {0, 0, 0, 1, 0x66000000u},
                                   {w, h, 0, 1, 0x66000000u},
                                   {w, 0, 0, 1, 0x66000000u}};
        void* data = nullptr;
        quad->Lock(0, 80, &data, 0);
        std::memcpy(data, corners, sizeof(corners));
        quad->Unlock();
        gfx::Caps caps;
        device.GetDeviceCaps(&caps);
        if (!twoSided) {
            caps.stencilCaps &= ~gfx::kStencilCapsTwoSided;
        }
        renderer->GetScene().SetScreenOverlay(caps,
                                              gfx::ResourceRef<gfx::VertexBuffer>::Adopt(quad));
    }

    // Whether the point where the pixel's ray first meets the room is hidden
    // from a light by a caster of that light: the mask the stencil buffer
    // must hold. Pixels on the casters themselves are left out (-1) unless
    // the casters are judged too.
    int ExpectedShadow(int x, int y) const {
        const C3DCamera& camera = renderer->GetEngine().GetCamera();
        gfx::Vector3 origin;
        gfx::Vector3 direction;
        ComputeWorldPickRay(camera.GetProjection(), camera.GetView(), x, y, kBufferWidth,
                            kBufferHeight, &origin, &direction);
        float nearest = 1e30f;
        bool onCaster = false;
        for (const auto* list : {&receivers, &casters}) {
            for (const Box& box : *list) {
                const std::optional<float> t = RayHitsBox(origin, direction, box);
                if (t && *t < nearest) {
                    nearest = *t;
                    onCaster = list == &casters;
                }
            }
        }
        for (const Triangle& triangle : lampCasterTriangles) {
            const std::optional<float> t = RayHitsTriangle(origin, direction, triangle);
            if (t && *t < nearest) {
                nearest = *t;
                onCaster = true;
            }
        }
        if ((onCaster && !judgeCasters) || nearest == 1e30f) {
            return -1;
        }
        return IsHiddenFromALight(origin + direction * nearest) ? 1 : 0;
    }

    // Whether a caster stands between the point and one of its lights. A
    // point on a caster's face turned from the light lies in that caster's
    // own shadow.
    bool IsHiddenFromALight(const gfx::Vector3& point) const {
        const gfx::Vector3 toLamp = lamp.GetPosition() - point;
        const gfx::Vector3 toSun = -sun.GetLight().direction;
        // A step towards the light: off a lit face, into a turned one.
        constexpr float kStep = 0.01f;
        const gfx::Vector3 lampWay = gfx::Vec3Normalize(toLamp);
        for (const Triangle& triangle : lampCasterTriangles) {
            const std::optional<float> t =
                RayHitsTriangle(point + lampWay * kStep, lampWay, triangle);
            if (t && *t < gfx::Vec3Length(toLamp)) {
                return true;
            }
        }
        for (size_t i = 0; i < casters.size(); ++i) {
            if (i == 0) {
                const gfx::Vector3 way = gfx::Vec3Normalize(toLamp);
                const std::optional<float> t = RayHitsBox(point + way * kStep, way, casters[i]);
                if (t && *t < gfx::Vec3Length(toLamp)) {
                    return true;
                }
            }
            const gfx::Vector3 way = gfx::Vec3Normalize(toSun);
            if (RayHitsBox(point + way * kStep, way, casters[i])) {
                return true;
            }
        }
        return false;
    }

    struct MaskComparison {
        int compared = 0;
        int shadowed = 0;
        int differing = 0;
        int neither = 0;
    };

    // The frame's darkened pixels against the expected mask.
    MaskComparison CompareWithExpectedMask() {
        ReadBackBuffer();
        MaskComparison result;
        for (int y = 0; y < kBufferHeight; y += 2) {
            for (int x = 0; x < kBufferWidth; x += 2) {
                const int expected = ExpectedShadow(x, y);
                if (expected < 0) {
                    continue;
                }
                const Rgb pixel = BackBufferAt(x, y);
                const bool dark = Distance(pixel, kShadowed) <= 3;
                if (!dark && Distance(pixel, kWhite) > 3) {
                    ++result.neither;
                }
                ++result.compared;
                result.shadowed += expected;
                result.differing += (dark != (expected == 1)) ? 1 : 0;
            }
        }
        return result;
    }

    // The volume draws the device log holds.
    static long CountVolumeDraws(const gfx::DeviceCallLog& log) {
        return std::count_if(log.begin(), log.end(), [](const gfx::DeviceCall& c) {
            return c.kind == gfx::DeviceCall::Kind::DrawUP;
        });
    }

    // Each eye stands in a light's shadow; in both stencil modes its frame
    // darkens what the ray cast finds hidden, the casters' own faces too.
    struct Pose {
        const char* name;
        gfx::Vector3 eye;
        double heading;
        double pitch;
    };
    void ExpectEachEyeInAShadowSeesTheRayCastShadows(std::span<const Pose> poses) {
        judgeCasters = true;
        for (const Pose& pose : poses) {
            SCOPED_TRACE(pose.name);
            ASSERT_TRUE(IsHiddenFromALight(pose.eye));
            CHousViewCamera& camera = renderer->GetCamera();
            camera.SetCameraAngles(pose.heading, pose.pitch);
            camera.SetCameraPosition(pose.eye);
            camera.UpdateCamera();
            for (const bool twoSided : {true, false}) {
                SCOPED_TRACE(twoSided ? "two-sided stencil" : "two passes");
                SetOverlay(twoSided);
                ASSERT_TRUE(renderer->RenderFrameNoPresent(1.0f, 0.0f, 0.0f));
                const MaskComparison mask = CompareWithExpectedMask();
                EXPECT_GT(mask.compared, kBufferWidth * kBufferHeight / 4 / 2);
                EXPECT_GT(mask.shadowed, mask.compared / 50);
                EXPECT_LT(mask.shadowed, mask.compared * 49 / 50);
                EXPECT_LT(mask.differing, mask.compared / 100);
                EXPECT_LT(mask.neither, mask.compared / 1000);
            }
        }
    }

    CLightObject lamp;
    CLightObject sun;
    // Whether the casters' own faces are compared too.
    bool judgeCasters = false;
    std::vector<Box> receivers;
    // The first casts from both lights, the others from the sun only.
    std::vector<Box> casters;
    // Casters of the lamp alone, in world coordinates.
    std::vector<Triangle> lampCasterTriangles;
};

// A room lit by a lamp and the sun: white floor and walls that receive
// shadows, and two white boxes that cast them, one for both lights and one
// for the sun only.
class ShadowFrameTest : public ShadowSceneTest {
protected:
    void SetUp() override {
        ShadowSceneTest::SetUp();
        BuildRoom();
    }

    void BuildRoom() {
        renderer->OnSize(kWindowWidth, kWindowHeight);
        lamp.SetLightType(static_cast<int>(gfx::LightType::Point));
        lamp.SetPosition(60, 100, -50);
        sun.SetLightType(static_cast<int>(gfx::LightType::Directional));
        sun.LightSettings().direction = gfx::Vec3Normalize({-0.5f, -1.0f, 0.6f});

        receivers = {{{-200, -10, -200}, {200, 1, 200}},
                     {{-200, 1, 150}, {200, 60, 160}},
                     {{-160, 1, -200}, {-150, 60, 200}},
                     {{150, 1, -200}, {160, 60, 200}}};
        for (const Box& box : receivers) {
            AddWhiteBox(box);
        }
        casters = {{{-20, 1, -20}, {20, 41, 20}}, {{-110, 1, 60}, {-80, 71, 90}}};
        lampCaster = AddWhiteBox(casters[0], {&lamp, &sun});
        AddWhiteBox(casters[1], {&sun});

        CHousViewCamera& camera = renderer->GetCamera();
        camera.SetCameraAngles(0.0, 1.1);
        camera.SetCameraPosition({0, 300, -170});
        camera.UpdateCamera();
    }

    // The box in the way of both lights.
    CTest3DObject* lampCaster = nullptr;
};

TEST_F(ShadowFrameTest, BothStencilModesDarkenWhatTheLightsCannotSee) {
    for (const bool twoSided : {true, false}) {
        SCOPED_TRACE(twoSided ? "two-sided stencil" : "two passes");
        SetOverlay(twoSided);
        ASSERT_TRUE(renderer->RenderFrameNoPresent(1.0f, 0.0f, 0.0f));
        const MaskComparison mask = CompareWithExpectedMask();
        // The room fills the frame, and the shadows are a good part of it.
        EXPECT_GT(mask.compared, kBufferWidth * kBufferHeight / 4 * 8 / 10);
        EXPECT_GT(mask.shadowed, mask.compared / 50);
        // Only pixels along a shadow's edge may fall the other way.
        EXPECT_LT(mask.differing, mask.compared / 100);
        EXPECT_LT(mask.neither, mask.compared / 1000);
    }
}

// An eye that stands in a shadow sees the same shadows: what is lit stays
// light and what the casters hide goes dark, on the room and on the casters'
// own faces, whichever light's volume holds the eye.
TEST_F(ShadowFrameTest, AnEyeInsideAVolumeSeesTheShadowsTheRightWayRound) {
    const Pose poses[] = {
        // Behind the first box as the lamp sees it, looking away from the lamp.
        {"in the lamp's shadow of a box", {-32, 22, 28}, -0.8, 0.3},
        // The same place facing the box: its faces turned from the lamp are
        // turned from the sun too, where both lights' volumes hold them.
        {"in the lamp's shadow, facing the box", {-32, 22, 28}, 3.0, 0.3},
        // Behind the tall box as the sun sees it.
        {"in the sun's shadow of the tall box", {-120, 20, 100}, -0.8, 0.2},
    };
    ExpectEachEyeInAShadowSeesTheRayCastShadows(poses);
}

TEST_F(ShadowFrameTest, VolumesAreCountedOnceEachThenTheOverlayDarkensAndRestores) {
    using gfx::DeviceCall;
    using gfx::RenderState;
    using gfx::TextureStageState;
    const std::vector<DeviceCall> overlay = {
        DeviceCall::State(RenderState::ZEnable, 0),
        DeviceCall::State(RenderState::StencilEnable, 1),
        DeviceCall::State(RenderState::AlphaBlendEnable, 1),
        DeviceCall::State(RenderState::SrcBlend, gfx::kBlendSrcAlpha),
        DeviceCall::State(RenderState::DestBlend, gfx::kBlendInvSrcAlpha),
        DeviceCall::StageState(0, TextureStageState::ColorOp, gfx::kTopModulate),
        DeviceCall::StageState(0, TextureStageState::ColorArg1, gfx::kTaTexture),
        DeviceCall::StageState(0, TextureStageState::ColorArg2, gfx::kTaDiffuse),
        DeviceCall::StageState(0, TextureStageState::AlphaOp, gfx::kTopModulate),
        DeviceCall::StageState(0, TextureStageState::AlphaArg1, gfx::kTaTexture),
        DeviceCall::StageState(0, TextureStageState::AlphaArg2, gfx::kTaDiffuse),
        DeviceCall::State(RenderState::StencilRef, 1),
        DeviceCall::State(RenderState::StencilFunc, gfx::kCmpLessEqual),
        DeviceCall::State(RenderState::StencilPass, gfx::kStencilOpKeep),
        DeviceCall::Fvf(gfx::kFvfXyzRhw | gfx::kFvfDiffuse),
        DeviceCall::StreamSource(20),
        DeviceCall::Draw(gfx::PrimitiveType::TriangleStrip, 2),
        DeviceCall::State(RenderState::ZEnable, 1),
        DeviceCall::State(RenderState::StencilEnable, 0),
        DeviceCall::State(RenderState::AlphaBlendEnable, 0),
    };
    for (const bool twoSided : {true, false}) {
        SCOPED_TRACE(twoSided ? "two-sided stencil" : "two passes");
        SetOverlay(twoSided);
        gfx::DeviceCallLog log;
        renderer->GetEngine().GetDevice()->SetCallLog(&log);
        ASSERT_TRUE(renderer->RenderFrameNoPresent(1.0f, 0.0f, 0.0f));
        renderer->GetEngine().GetDevice()->SetCallLog(nullptr);

        const auto start = std::search(log.begin(), log.end(), overlay.begin(), overlay.end());
        ASSERT_NE(start, log.end()) << "the overlay's calls in order";
        // The two casters' volumes, once each or twice each, before it.
        const auto volumeDraws = std::count_if(log.begin(), start, [](const DeviceCall& c) {
            return c.kind == DeviceCall::Kind::DrawUP;
        });
        EXPECT_EQ(volumeDraws, twoSided ? 2 : 4);
        EXPECT_EQ(std::count(start + 1, log.end(), overlay.front()), 0);
    }
}

TEST_F(ShadowFrameTest, NoShadowsWithoutTheSettingOrAStencilBuffer) {
    SetOverlay(true);
    doc->Settings().showShadow = 0;
    ASSERT_TRUE(renderer->RenderFrameNoPresent(1.0f, 0.0f, 0.0f));
    MaskComparison mask = CompareWithExpectedMask();
    EXPECT_EQ(mask.differing, mask.shadowed);

    // A depth buffer without stencil bits: the passes are left out, and the
    // overlay does not darken the whole window.
    doc->Settings().showShadow = 1;
    renderer.reset();
    script.depthFormats = std::vector<gfx::Format>{gfx::Format::D16};
    renderer = MakeRenderer();
    BuildRoom();
    ASSERT_EQ(renderer->GetEngine().GetDevice()->GetStencilBits(), 0);
    SetOverlay(true);
    ASSERT_TRUE(renderer->RenderFrameNoPresent(1.0f, 0.0f, 0.0f));
    mask = CompareWithExpectedMask();
    EXPECT_GT(mask.shadowed, 0);
    EXPECT_EQ(mask.differing, mask.shadowed);
}

// A caster counts its volume on a level when it is shown and casts, when
// both its stored level and its height put it there, and, with the current
// storey's shadows only, when it stands on the eye's storey.
TEST_F(ShadowFrameTest, OnlyShownCastersOfTheLevelAndStoreyCountTheirVolumes) {
    SetOverlay(true);
    CDesignScene& scene = renderer->GetScene();
    // Two levels and two storeys, from 0 and from 500; the floors have no
    // mesh, so they are never drawn. The eye (at 300) is on the lower one.
    for (const float height : {0.0f, 500.0f}) {
        auto* floor = new CTest3DObject(kFloorObjectType);
        floor->SetPosition(0, height, 0);
        scene.AddObjectIfAbsent(kFloorObjectType, floor);
    }
    auto* ceiling = new CTest3DObject(kCeilingObjectType);
    ceiling->SetPosition(0, 490, 0);
    scene.AddObjectIfAbsent(kCeilingObjectType, ceiling);
    scene.RebuildFloorLevels();
    ASSERT_EQ(scene.GetFloorLevelIndex(), 1);
    ASSERT_EQ(scene.GetStoreyIndex(), 1);

    const gfx::Vector3 standing = lampCaster->GetPosition();
    const gfx::Vector3 upstairs = {standing.x, standing.y + 500, standing.z};
    struct Case {
        const char* name;
        std::function<void(CTest3DObject&)> change;
        int levelShadows;
        int level;
        long draws;
    };
    const Case cases[] = {
        {"both casters", [](CTest3DObject&) {}, 0, 0, 2},
        {"hidden", [](CTest3DObject& box) { box.SetHidden(1); }, 0, 0, 1},
        {"not casting", [](CTest3DObject& box) { box.SetShadow(0); }, 0, 0, 1},
        {"stored upstairs, standing below", [](CTest3DObject& box) { box.SetFloorIndex(1); }, 0, 0,
         1},
        {"stored upstairs, drawn upstairs", [](CTest3DObject& box) { box.SetFloorIndex(1); }, 0, 1,
         0},
        {"standing upstairs, stored below",
         [&](CTest3DObject& box) { box.SetPositionVector(upstairs); }, 0, 1, 0},
        {"upstairs by both",
         [&](CTest3DObject& box) {
             box.SetPositionVector(upstairs);
             box.SetFloorIndex(1);
         },
         0, 1, 1},
        {"upstairs, only the eye's storey",
         [&](CTest3DObject& box) {
             box.SetPositionVector(upstairs);
             box.SetFloorIndex(1);
         },
         1, 1, 0},
        {"the eye's storey", [](CTest3DObject&) {}, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lampCaster->SetHidden(0);
        lampCaster->SetShadow(1);
        lampCaster->SetFloorIndex(0);
        lampCaster->SetPositionVector(standing);
        c.change(*lampCaster);
        doc->Settings().showLevelShadow = c.levelShadows;
        gfx::DeviceCallLog log;
        renderer->GetEngine().GetDevice()->SetCallLog(&log);
        scene.RenderShadowsOfType(kModelObjectType, c.level);
        renderer->GetEngine().GetDevice()->SetCallLog(nullptr);
        EXPECT_EQ(CountVolumeDraws(log), c.draws);
    }
}

TEST_F(ShadowFrameTest, OrthographicViewsCountNoVolumesAndDarkenNothing) {
    SetOverlay(true);
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        if (orthographic) {
            renderer->GetCamera().SetOrthoView(5);
        }
        gfx::DeviceCallLog log;
        renderer->GetEngine().GetDevice()->SetCallLog(&log);
        ASSERT_TRUE(renderer->RenderFrameNoPresent(1.0f, 0.0f, 0.0f));
        renderer->GetEngine().GetDevice()->SetCallLog(nullptr);
        EXPECT_EQ(CountVolumeDraws(log), orthographic ? 0 : 2);
        const gfx::DeviceCall overlayStride = gfx::DeviceCall::StreamSource(20);
        EXPECT_EQ(std::count(log.begin(), log.end(), overlayStride), orthographic ? 0 : 1);
    }
}

// A room whose front is a real wall, 300 long, 20 thick and 280 high, with a
// window through it, lit by a lamp inside well below the wall's top; the
// floor runs on outside, where the wall's shadow falls.
class WallShadowFrameTest : public ShadowSceneTest {
protected:
    void SetUp() override {
        ShadowSceneTest::SetUp();
        renderer->OnSize(kWindowWidth, kWindowHeight);
        lamp.SetLightType(static_cast<int>(gfx::LightType::Point));
        lamp.SetPosition(0, 120, 50);
        receivers = {{{-300, -10, -220}, {300, 1, 500}},
                     {{-200, 1, -220}, {200, 60, -200}},
                     {{-170, 1, -200}, {-150, 60, 150}},
                     {{150, 1, -200}, {170, 60, 150}}};
        for (const Box& box : receivers) {
            AddWhiteBox(box);
        }
        AddWall();
    }

    void AddWall() {
        auto* wall = new CWallObject();
        wall->SetDevice(renderer->GetEngine().GetDevice());
        // Plan points as the plan tools store them: the wall's inner side
        // (face 5) at z = 0, its outer side (face 3) at z = 20.
        wall->SetOutline({{0, 0}, {0, 20}, {300, 20}, {300, 0}});
        ASSERT_EQ(wall->BuildMesh(1, 280.0f), 1);
        wall->SetUniformScale(1.0f);
        constexpr int kOuterFace = 3;
        auto window = std::make_unique<WallFaceItem>(kOuterFace, 1, WallFaceItem::kRectangle);
        window->SetCorners({20, 10}, {100, 120});
        wall->AddFaceItem(std::move(window));
        ASSERT_EQ(wall->RebuildFace(kOuterFace), 1);
        wall->MarkOpeningsApplied();
        gfx::Material material;
        material.emissive = {1, 1, 1, 1};
        material.diffuse.a = 1.0f;
        for (int part = 0; part < wall->GetMaterialCount(); ++part) {
            wall->SetMaterial(part, material);
        }
        wall->UpdateTranslucency();
        wall->SetPosition(-150, 1, 150);
        wall->UpdateWorldMatrix();
        wall->SetShadow(1);
        wall->ShadowLights() = {&lamp};
        wall->BuildShadowVolume();
        renderer->GetScene().AddObjectIfAbsent(kWallObjectType, wall);

        const std::vector<MeshVertex>& v = wall->GetMeshVertices();
        const std::vector<uint16_t>& index = wall->GetMeshIndices();
        auto world = [&](uint16_t i) {
            return gfx::Vec3TransformCoord({v[i].x, v[i].y, v[i].z}, wall->GetWorldMatrix());
        };
        for (size_t t = 0; t + 2 < index.size(); t += 3) {
            lampCasterTriangles.push_back(
                {world(index[t]), world(index[t + 1]), world(index[t + 2])});
        }
    }
};

// Outside the room, in the wall's shadow, the eye sees the outer side of
// the wall and the ground round it dark, and the light that comes through
// the window: on the ground outside, on the window's inner faces and on the
// room beyond it.
TEST_F(WallShadowFrameTest, AnEyeOutsideInTheWallsShadowSeesThroughTheWindowTheRightWayRound) {
    const Pose poses[] = {
        {"looking down at the wall", {-100, 150, 420}, 2.572, 0.295},
        {"looking into the window", {20, 60, 260}, 2.48, 0.1},
    };
    ExpectEachEyeInAShadowSeesTheRayCastShadows(poses);
}

}  // namespace
