/*
 * Drives the 3D view renderer from the FrameTest fixture through its first sizing, frame drawing,
 * background choice and grid projection, then reads the results back from the drawn back buffer.
 * OnSize must come before RenderFrame can succeed, because the device is made on the first size
 * that has an area. The later tests size the view first and then inspect pixels through
 * ReadBackBuffer, BackBufferAt, LineCoverage and FarthestAround.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"
#include "foundation/GeometryMath.h"

namespace {

// A size with zero width leaves the setup pending, with no device and no frame. The 22 grid lines
// are the 11 lines each way that GridLinesAppearWhereTheirPointsProject walks.
TEST_F(FrameTest, FirstSizeSetsUpTheDeviceOnlyWithAnArea) {
    renderer->OnSize(0, 300);
    EXPECT_TRUE(renderer->IsFirstSizePending());
    EXPECT_EQ(renderer->GetEngine().GetDevice(), nullptr);
    EXPECT_FALSE(renderer->RenderFrame());

    renderer->OnSize(kWindowWidth, kWindowHeight);
    EXPECT_FALSE(renderer->IsFirstSizePending());
    ASSERT_NE(renderer->GetEngine().GetDevice(), nullptr);
    EXPECT_EQ(g_pD3DDevice, renderer->GetEngine().GetDevice());
    EXPECT_EQ(renderer->GetEngine().GetGridLineCount(), 22);
    EXPECT_TRUE(renderer->RenderFrame());

    renderer->SetPaintingSuspended(true);
    EXPECT_FALSE(renderer->RenderFrame());

    // Destroying the renderer must clear g_pD3DDevice, so the global does not outlive the view.
    renderer.reset();
    EXPECT_EQ(g_pD3DDevice, nullptr) << "the published device goes with the view";
}

TEST_F(FrameTest, OnlyASizeThatChangesDrawsAFrame) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    CD3DEngine& engine = renderer->GetEngine();
    // Equal stamps read as 1000 frames a second until a frame is presented.
    auto framePresented = [&engine] { return engine.GetFrameRate() != 1000; };
    // The first row repeats the size already set and must not draw. Each later row draws only if
    // its width or height differs from the row before, while the camera's window width follows
    // every row.
    const struct {
        int width;
        int height;
        bool drawn;
    } sizes[] = {{kWindowWidth, kWindowHeight, false},
                 {kWindowWidth - 10, kWindowHeight, true},
                 {kWindowWidth - 10, kWindowHeight - 10, true},
                 {kWindowWidth - 10, kWindowHeight - 10, false}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        // Both stamps are set to 7 before each size, so the rate reads 1000 unless that OnSize
        // presents a frame.
        engine.SetTickCountA(7);
        engine.SetTickCountB(7);
        renderer->OnSize(size.width, size.height);
        EXPECT_EQ(framePresented(), size.drawn);
        EXPECT_EQ(renderer->GetCamera().GetWindowWidth(), size.width);
    }
}

TEST_F(FrameTest, ViewStartsWithTheBackgroundTheSettingsChose) {
    const struct {
        const char* bgColor;
        Rgb background;
    } cases[] = {
        {"0", {255, 255, 255}},
        {"1", {0, 0, 0}},
        {"2", {150, 150, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bgColor);
        // The old view goes first, and the settings file is written before the new document and
        // renderer are made, so the new ones start from BG_COLOR.
        renderer.reset();
        WriteBytes(SettingsPath(), std::string("[3DView]\r\nBG_COLOR=") + c.bgColor + "\r\n");
        doc = std::make_unique<CHousDoc>();
        renderer = MakeRenderer();
        renderer->OnSize(kWindowWidth, kWindowHeight);
        ASSERT_TRUE(renderer->RenderFrame());
        ReadBackBuffer();
        // The top corners show the sky, above the ground and its grid.
        EXPECT_LE(Distance(BackBufferAt(2, 2), c.background), 2);
        EXPECT_LE(Distance(BackBufferAt(1021, 2), c.background), 2);
    }
}

TEST_F(FrameTest, GridLinesAppearWhereTheirPointsProject) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    // Straight down on the middle of the grid from 30 above it.
    CHousViewCamera& camera = renderer->GetCamera();
    // Heading 0 with pitch π/2 looks straight down. The eye at x 10, z -10 sits over the middle of
    // a grid running from 0 to 20 in x and from 0 to -20 in z.
    camera.SetCameraAngles(0.0, kPi / 2);
    camera.SetCameraPosition({10, 30, -10});
    camera.UpdateCamera();
    ASSERT_TRUE(renderer->RenderFrame());
    ReadBackBuffer();

    // Along every line, between the crossings. +x is to the right and +z up
    // in the picture.
    for (int k = 0; k <= 10; ++k) {
        // k from 0 to 10 gives lines at 0, 2, ..., 20. The sample points 1, 7, 13 and 19 are odd,
        // so none of them falls on a crossing.
        const auto line = static_cast<float>(2 * k);
        for (float along : {1.0f, 7.0f, 13.0f, 19.0f}) {
            // The flag picks the direction the line runs: true for a line of constant x, false for
            // one of constant z.
            EXPECT_NEAR(LineCoverage({line, 0, -along}, true, 3), 1.0, 0.05) << "x = " << line;
            EXPECT_NEAR(LineCoverage({along, 0, -line}, false, 3), 1.0, 0.05) << "z = " << -line;
        }
    }
    // This is the colour BG_COLOR=2 gave in the test above. Empty cells and ground outside the
    // grid must stay within a distance of 2 of it.
    const Rgb background = {150, 150, 200};
    // Nothing in the middle of a cell or outside the grid.
    for (float x : {1.0f, 9.0f, 19.0f}) {
        for (float z : {-1.0f, -11.0f, -19.0f}) {
            EXPECT_LE(FarthestAround({x, 0, z}, background, 6), 2) << x << ", " << z;
        }
    }
    // These points lie beyond each edge: 3 left of x 0, 3 right of x 20, and 2 past z 0.
    EXPECT_LE(FarthestAround({-3, 0, -10}, background, 6), 2);
    EXPECT_LE(FarthestAround({23, 0, -10}, background, 6), 2);
    EXPECT_LE(FarthestAround({10, 0, 2}, background, 6), 2);
}

}  // namespace

// The plan view lives on the stack, so it is detached before the test ends; ResetCamera must reach
// it exactly once.
TEST_F(FrameTest, ResetCameraScrollsThePlanBackToItsOrigin) {
    FakePlanView plan;
    doc->Attach2DView(&plan);
    renderer->ResetCamera();
    doc->Attach2DView(nullptr);
    EXPECT_EQ(plan.scrollResets, 1);
}
