/*
 * Tests the low-level camera's view and projection matrices and the house-view camera built on top
 * of it. Covered are how heading and pitch are stored, how settings are clamped into the
 * projection, how the ten orthographic presets frame the selection, the scene or the ground, and
 * how window pixels map to world points and back. The fixture creates the house view on a shared
 * camera with a 640 by 480 window. It then resets it and rebuilds its view and projection, so each
 * test starts from the reset eye looking along +z. A fake scene supplies bounding boxes and
 * records the last pitch it was told.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ViewTestSupport.h"
#include "foundation/GeometryMath.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/VectorMath.h"
#include "view3d/3DCamera.h"
#include "view3d/HousViewCamera.h"

namespace {

constexpr float kPiF = 3.14159265f;

void ExpectVector(const gfx::Vector3& actual, const gfx::Vector3& expected, float tolerance,
                  const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(C3DCamera, EyeAtOriginLookingAlongZGivesIdentityViewAndSideMinusX) {
    C3DCamera camera;
    // Side is direction cross up: (0, 0, 1) x (0, 1, 0) = (-1, 0, 0).
    camera.SetView({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_FLOAT_EQ(camera.GetView().m[row][column], row == column ? 1.0f : 0.0f)
                << row << ", " << column;
        }
    }
    ExpectVector(camera.GetSide(), {-1, 0, 0}, 0.0f, "side");
    ExpectVector(camera.GetDirection(), {0, 0, 1}, 0.0f, "direction");
}

TEST(C3DCamera, InverseViewKeepsOnlyTheRotation) {
    C3DCamera camera;
    // The target lies one unit along +x from the eye, so the camera's forward axis is the world's
    // +x.
    camera.SetView({100, 50, -30}, {101, 50, -30}, {0, 1, 0});
    const gfx::Matrix& inverse = camera.GetInverseView();
    // The translation row is zero, because only the rotation is inverted.
    EXPECT_EQ(inverse.m[3][0], 0.0f);
    EXPECT_EQ(inverse.m[3][1], 0.0f);
    EXPECT_EQ(inverse.m[3][2], 0.0f);
    // Camera +z is the world's +x for this camera.
    EXPECT_NEAR(inverse.m[2][0], 1.0f, 1e-6f);
}

TEST(C3DCamera, OrthographicWidthIsSizeOverFov) {
    C3DCamera camera;
    camera.SetProjectionKind(1);
    // VIEW_ANGLE 45 and size 100: the width is 100 / 0.785 = 127.3 whatever
    // the aspect.
    camera.SetProjection(45 * 0.017453292f, 4.0f / 3.0f, 1.0f, 15000.0f, 100.0f);
    // Row 0 holds 2 over the width and row 1 holds 2 over the height, so dividing 2 by them
    // recovers 127.32 and 100.
    EXPECT_NEAR(2.0f / camera.GetProjection().m[0][0], 127.32f, 0.01f);
    EXPECT_NEAR(2.0f / camera.GetProjection().m[1][1], 100.0f, 1e-3f);
}

class HousViewCameraTest : public ViewDocumentTest {
protected:
    // The base setup runs first so that doc exists when the view is built on it. The reset comes
    // before UpdateCamera and UpdateProjection, so the pose and the 640 by 480 aspect are both in
    // place for every test.
    void SetUp() override {
        ViewDocumentTest::SetUp();
        view = std::make_unique<CHousViewCamera>(camera, *doc);
        view->SetWindowSize(640, 480);
        view->ResetCamera();
        view->UpdateCamera();
        view->UpdateProjection(doc->Settings());
    }

    C3DCamera camera;
    std::unique_ptr<CHousViewCamera> view;
    // Tests fill its scene and selection boxes and read back the last pitch it was given.
    FakeScene scene;
};

TEST_F(HousViewCameraTest, PerspectiveMapsKnownPointsOfA640By480View) {
    doc->Settings().viewAngle = 45;
    doc->Settings().farShow3DDistance = 15000.0f;
    view->UpdateProjection(doc->Settings());
    // The reset eye looks along +z with y up, so view space is the world
    // less the eye. With tan 22.5 = 0.41421356, at distance z the frame
    // reaches 0.41421356 z up and 4/3 of that across; the depth is
    // 15000 / 14999 (1 - 1 / z): 0 on the near plane, 1 on the far one.
    struct Case {
        const char* what;
        gfx::Vector3 viewPoint;
        gfx::Vector3 ndc;
        POINT pixel;
    };
    const Case cases[] = {
        {"near plane centre", {0, 0, 1}, {0, 0, 0}, {320, 240}},
        {"far plane centre", {0, 0, 15000}, {0, 0, 1}, {320, 240}},
        {"right edge at 10", {5.5228475f, 0, 10}, {1, 0, 0.9000600f}, {640, 240}},
        {"top edge at 10", {0, 4.1421356f, 10}, {0, 1, 0.9000600f}, {320, 0}},
        {"half right, half down at 2",
         {0.5522847f, -0.4142136f, 2},
         {0.5f, -0.5f, 0.5000333f},
         {480, 360}},
    };
    const gfx::Matrix viewProjection = camera.GetView() * camera.GetProjection();
    for (const Case& c : cases) {
        // The reset view has no rotation, so the reset eye plus the view-space offset is the world
        // point.
        const gfx::Vector3 world = CHousViewCamera::kResetEye + c.viewPoint;
        const gfx::Vector4 clip = gfx::Vec3Transform(world, viewProjection);
        // w carries the view-space depth, which the perspective divide uses as its divisor.
        EXPECT_NEAR(clip.w, c.viewPoint.z, 1e-3f) << c.what;
        ExpectVector({clip.x / clip.w, clip.y / clip.w, clip.z / clip.w}, c.ndc, 1e-4f, c.what);
        // Pixel x is 320 (1 + ndc x) and pixel y is 240 (1 - ndc y). For the half-right, half-down
        // point that gives 480 and 360.
        const POINT pixel = view->ProjectToWindow(world.x, world.y, world.z);
        EXPECT_NEAR(pixel.x, c.pixel.x, 1) << c.what;
        EXPECT_NEAR(pixel.y, c.pixel.y, 1) << c.what;
    }
}

TEST_F(HousViewCameraTest, SetCameraAnglesNormalisesHeadingAndPitch) {
    struct Case {
        double heading, pitch;
        float storedHeading, storedPitch;
    };
    const double pi = kPi;
    // Heading wraps into one turn: -0.1 becomes 2 pi - 0.1, and a value just past 2 pi snaps to 0.
    // Pitch 1.5 pi becomes -0.5 pi, while pi itself is kept.
    const Case cases[] = {
        {0.0, 0.0, 0.0f, 0.0f},
        {-0.1, 0.0, static_cast<float>(2 * pi - 0.1), 0.0f},
        {2 * pi + 0.0005, 0.0, 0.0f, 0.0f},  // the 0.0008 snap
        {7.0, 0.0, static_cast<float>(7.0 - 2 * pi), 0.0f},
        {0.0, 1.5 * pi, 0.0f, static_cast<float>(-0.5 * pi)},
        {0.0, pi, 0.0f, static_cast<float>(pi)},
        {0.0, -0.3, 0.0f, -0.3f},
        {0.25 * pi, 0.25 * pi, static_cast<float>(0.25 * pi), static_cast<float>(0.25 * pi)},
    };
    for (const Case& c : cases) {
        view->SetCameraAngles(c.heading, c.pitch);
        EXPECT_NEAR(view->GetCameraHeading(), c.storedHeading, 1e-6f) << c.heading;
        EXPECT_NEAR(view->GetCameraPitch(), c.storedPitch, 1e-6f) << c.pitch;
        // The expected direction uses the unwrapped angles, which give the same vector. Because y
        // is -sin pitch, a positive pitch looks down.
        const gfx::Vector3 expected = {static_cast<float>(std::sin(c.heading) * std::cos(c.pitch)),
                                       static_cast<float>(-std::sin(c.pitch)),
                                       static_cast<float>(std::cos(c.heading) * std::cos(c.pitch))};
        ExpectVector(view->GetDirection(), expected, 1e-6f, "direction");
    }
}

TEST_F(HousViewCameraTest, ProjectionClampsViewAngleAndFarDistance) {
    struct Case {
        int viewAngle;
        float far;
        int usedAngle;
        float usedFar;
    };
    // The view angle is held between 30 and 90 degrees. A far distance of 500, NaN or infinity
    // becomes 1000, while 15000 passes through.
    const Case cases[] = {
        {45, 15000.0f, 45, 15000.0f},
        {10, 500.0f, 30, 1000.0f},
        {120, std::numeric_limits<float>::quiet_NaN(), 90, 1000.0f},
        {0, std::numeric_limits<float>::infinity(), 30, 1000.0f},
    };
    for (const Case& c : cases) {
        doc->Settings().viewAngle = c.viewAngle;
        doc->Settings().farShow3DDistance = c.far;
        view->UpdateProjection(doc->Settings());
        EXPECT_FLOAT_EQ(camera.GetFieldOfView(), c.usedAngle * 0.017453292f) << c.viewAngle;
        EXPECT_FLOAT_EQ(camera.GetFar(), c.usedFar) << c.far;
        EXPECT_FLOAT_EQ(camera.GetAspect(), 640.0f / 480.0f);
        // Every clamped case must still produce a finite matrix.
        for (const auto& row : camera.GetProjection().m) {
            for (float value : row) {
                EXPECT_TRUE(std::isfinite(value));
            }
        }
    }
}

TEST_F(HousViewCameraTest, PresetsFrameTheBoxFromEachSide) {
    // Centre (100, 50, 25); half extents 100, 50, 25.
    scene.scene = Box{{0, 0, 0}, {200, 100, 50}};
    view->SetSceneLink(&scene);
    // Step-4 size: round(100^0.96 * 5.5).
    const int diagonalSize = RoundToInt(std::pow(100.0, 0.96) * 5.5);
    ASSERT_EQ(diagonalSize, 457);
    struct Case {
        int preset;
        gfx::Vector3 eye;
        float heading, pitch;  // units of pi
        int size;
    };
    // Each axis preset puts the eye two half extents from the centre, e.g. x 100 - 200 = -100 for
    // preset 3 and z 25 - 50 = -25 for preset 1. Top and bottom add 10 more: 50 + 100 + 10 = 160.
    // The diagonal presets offset all three axes by 200 and pitch down pi / 4.
    const Case cases[] = {
        {1, {100, 50, -25}, 0.0f, 0.0f, 200},
        {2, {100, 50, 75}, 1.0f, 0.0f, 200},
        {3, {-100, 50, 25}, 0.5f, 0.0f, 110},
        {4, {300, 50, 25}, 1.5f, 0.0f, 110},
        {5, {100, 160, 25}, 0.0f, 0.5f, 200},
        {6, {100, -60, 25}, 0.0f, -0.5f, 200},
        {7, {-100, 250, -175}, 0.25f, 0.25f, diagonalSize},
        {8, {300, 250, -175}, 1.75f, 0.25f, diagonalSize},
        {9, {-100, 250, 225}, 0.75f, 0.25f, diagonalSize},
        {10, {300, 250, 225}, 1.25f, 0.25f, diagonalSize},
    };
    for (const Case& c : cases) {
        view->SetOrthoView(c.preset);
        ExpectVector(view->GetCameraPosition(), c.eye, 1e-3f, "eye");
        EXPECT_NEAR(view->GetCameraHeading(), c.heading * kPiF, 1e-5f) << c.preset;
        EXPECT_NEAR(view->GetCameraPitch(), c.pitch * kPiF, 1e-5f) << c.preset;
        EXPECT_EQ(view->GetOrthoSize(), c.size) << c.preset;
        EXPECT_EQ(view->GetPreset(), c.preset);
        EXPECT_EQ(view->IsOrthoOn(), 1);
        EXPECT_EQ(camera.GetProjectionKind(), 1);
        EXPECT_NEAR(scene.lastPitch, c.pitch * kPiF, 1e-5f) << "the scene heard of the move";
    }

    // Preset 0 keeps the pose and takes the step-4 size.
    view->SetOrthoView(0);
    // This is the eye preset 10 left behind.
    ExpectVector(view->GetCameraPosition(), {300, 250, 225}, 1e-3f, "eye");
    EXPECT_EQ(view->GetOrthoSize(), diagonalSize);

    // Only the first preset saved the perspective camera.
    view->RestorePerspective();
    // The restored eye is the fixture's reset pose.
    ExpectVector(camera.GetEye(), {400, 150, -800}, 0.0f, "restored eye");
    EXPECT_EQ(view->GetCameraHeading(), 0.0f);
    EXPECT_EQ(view->GetCameraPitch(), 0.0f);
}

// Leaving a preset returns to the perspective projection, not only to the
// perspective camera's pose.
TEST_F(HousViewCameraTest, LeavingAPresetProjectsInPerspectiveAgain) {
    view->SetOrthoView(5);
    ASSERT_EQ(camera.GetProjectionKind(), 1);
    view->SetOrthoOn(0);
    view->RestorePerspective();
    // Restoring the perspective camera also sets the projection kind back to 0.
    EXPECT_EQ(camera.GetProjectionKind(), 0);
    view->UpdateProjection(doc->Settings());
    // A perspective matrix divides by the depth: w takes z.
    EXPECT_EQ(camera.GetProjection().m[2][3], 1.0f);
    EXPECT_EQ(camera.GetProjection().m[3][3], 0.0f);
}

TEST_F(HousViewCameraTest, PresetsPreferTheSelectionToTheScene) {
    scene.scene = Box{{0, 0, 0}, {200, 100, 50}};
    scene.selection = Box{{10, 0, 10}, {30, 20, 50}};
    view->SetSceneLink(&scene);
    view->SetOrthoView(5);
    // Once a selection exists the scene box is ignored. The eye follows the same rule as above:
    // centre y plus twice the half height plus 10.
    ExpectVector(view->GetCameraPosition(), {20, 10 + 20 + 10, 30}, 1e-4f, "eye above selection");
}

TEST_F(HousViewCameraTest, TopPresetOnAPointIsTenAboveItWithAUsableSize) {
    // A zero-size box has no extents, so every preset falls back to kDefaultOrthoSize and the
    // projection stays finite.
    scene.scene = Box{{5, 7, 9}, {5, 7, 9}};
    view->SetSceneLink(&scene);
    for (int preset : {5, 0, 1, 7}) {
        view->SetOrthoView(preset);
        EXPECT_EQ(view->GetOrthoSize(), CHousViewCamera::kDefaultOrthoSize) << preset;
        view->UpdateProjection(doc->Settings());
        for (const auto& row : camera.GetProjection().m) {
            for (float value : row) {
                EXPECT_TRUE(std::isfinite(value)) << preset;
            }
        }
    }
    view->SetOrthoView(5);
    // With zero half extents the top eye sits exactly 10 above the point.
    ExpectVector(view->GetCameraPosition(), {5, 17, 9}, 0.0f, "eye");
}

TEST_F(HousViewCameraTest, EmptySceneFramesTheGround) {
    // Without a scene store, and with one whose scene is empty.
    for (bool linked : {false, true}) {
        // A null link and a linked store with no boxes set are both treated as an empty scene.
        view->SetSceneLink(linked ? &scene : nullptr);
        view->SetOrthoView(5);
        // Ground 3000 x 3000: centre (1500, 0, -1500).
        ExpectVector(view->GetCameraPosition(), {1500, 10, -1500}, 0.0f, "eye");
        EXPECT_EQ(view->GetOrthoSize(), 3300);
    }
}

TEST_F(HousViewCameraTest, PanOrthoMovesAcrossAndUpFromThePanOrigin) {
    // BeginOrthoPan records the eye, and each PanOrtho offsets from that record rather than from
    // the current eye.
    view->BeginOrthoPan();
    view->PanOrtho(10.0f, 5.0f);
    // direction x up = (-1, 0, 0) for the reset camera.
    ExpectVector(camera.GetEye(), {390, 155, -800}, 1e-4f, "eye");
    view->PanOrtho(-10.0f, 0.0f);
    // The second pan moves -10 along (-1, 0, 0) from the recorded 400, giving 410, and the earlier
    // 5 upward is gone.
    ExpectVector(camera.GetEye(), {410, 150, -800}, 1e-4f, "eye from the same origin");
}

// In perspective and in the orthographic presets a drop lands on the floor
// where the pointer shows it.
TEST_F(HousViewCameraTest, UnprojectingAProjectedGroundPointFindsItAgain) {
    scene.scene = Box{{400, 0, -600}, {600, 100, -300}};
    view->SetSceneLink(&scene);
    // -1 stands for the perspective camera turned to heading 0.3 and pitch 0.4. The other values
    // are the top preset and two diagonal presets.
    for (const int preset : {-1, 5, 7, 8}) {
        SCOPED_TRACE(preset);
        if (preset < 0) {
            view->SetCameraAngles(0.3, 0.4);
            view->UpdateCamera();
        } else {
            view->SetOrthoView(preset);
        }
        view->UpdateProjection(doc->Settings());
        for (const gfx::Vector3& ground :
             {gfx::Vector3{505, 0, -462}, gfx::Vector3{450, 0, -350}, gfx::Vector3{560, 0, -550}}) {
            const POINT pixel = view->ProjectToWindow(ground.x, ground.y, ground.z);
            // A point off screen could not test the round trip.
            ASSERT_GT(pixel.x, 0);
            ASSERT_LT(pixel.x, 640);
            ASSERT_GT(pixel.y, 0);
            ASSERT_LT(pixel.y, 480);
            // Casts the pixel's ray onto the plane y = 0.
            const gfx::Vector3 hit = view->UnprojectToPlane(pixel, 1, 0);
            // One pixel spans a few centimetres at these distances.
            ExpectVector(hit, ground, 6.0f, "hit");
            EXPECT_NEAR(hit.y, 0.0f, 1e-3f);
        }
    }
}

TEST_F(HousViewCameraTest, RayAlongThePlaneMeetsItNowhere) {
    // Level camera at (400, 150, -800): the centre ray runs along y = 150.
    const POINT centre = {320, 240};
    // A ray parallel to the plane never meets it, so the eye is returned instead of a non-finite
    // point.
    gfx::Vector3 hit = view->UnprojectToPlane(centre, 1, 150);
    ExpectVector(hit, {400, 150, -800}, 1e-3f, "parallel ray gives the eye");
    EXPECT_TRUE(std::isfinite(hit.x) && std::isfinite(hit.y) && std::isfinite(hit.z));

    // A ray above the horizon meets the floor behind the camera.
    const POINT above = {320, 100};
    hit = view->UnprojectToPlane(above, 1, 0);
    EXPECT_NEAR(hit.y, 0.0f, 1e-3f);
    // The line is followed backwards, so the hit lies behind the eye, below z -800.
    EXPECT_LT(hit.z, -800.0f);

    // While a library entry is being placed, neither is a drop point.
    doc->GetPlacement().inProgress = 1;
    // While a placement is in progress, parallel and backward hits return x -100. A ray below the
    // horizon still finds the floor.
    EXPECT_EQ(view->UnprojectToPlane(centre, 1, 150).x, -100.0f);
    EXPECT_EQ(view->UnprojectToPlane(above, 1, 0).x, -100.0f);
    const POINT below = {320, 400};
    EXPECT_NE(view->UnprojectToPlane(below, 1, 0).x, -100.0f);
}

}  // namespace
