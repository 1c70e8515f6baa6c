/*
 * Checks the 3D renderer's frame against a read-back back buffer. Some tests clear to black, then
 * arm a red clear colour, so that a red corner afterwards shows that some call drew a frame. On
 * that basis the tests cover which update hints paint, zero-area sizes, suspended painting and the
 * wireframe reset. Other tests cover the scene and device wiring, the axis glyph and printing,
 * overlay images loaded on the first real size, teardown of the scene's objects and globals, and
 * the double blend of a see-through piece.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "document/EditMode.h"
#include "objects/SceneServices.h"

namespace {

constexpr Rgb kRed = {255, 0, 0};

// A box that counts its deletions.
class CountedBox : public CTest3DObject {
public:
    explicit CountedBox(int* deletions) : CTest3DObject(kModelObjectType), m_deletions(deletions) {}
    // Counts each destruction through the caller's counter, which must outlive the box.
    ~CountedBox() override { ++*m_deletions; }

private:
    int* m_deletions;
};

class ViewFrameTest : public SceneFrameTest {
protected:
    // Draws a frame on black, then sets red as the colour the next frame
    // clears to: a red back buffer afterwards means a frame was drawn.
    void PrepareToSeeTheNextFrame() {
        renderer->GetEngine().SetClearColor(0, 0, 0);
        ASSERT_TRUE(renderer->RenderFrame());
        renderer->GetEngine().SetClearColor(255, 0, 0);
    }

    // Only the corner pixel (2,2) is checked, so the test relies on that corner showing the clear
    // colour and not the scene.
    bool WasAFrameDrawn() {
        ReadBackBuffer();
        return Distance(BackBufferAt(2, 2), kRed) <= 2;
    }
};

TEST_F(ViewFrameTest, FrameShowsTheSceneBoxTheBackgroundAndTheAxisGlyph) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    // Sizing the renderer makes its scene the global current scene, tied to the fixture's
    // document.
    EXPECT_EQ(g_pCurrentScene, &renderer->GetScene());
    EXPECT_EQ(renderer->GetScene().GetDocument(), doc.get());
    AddBox({0, -25, 0}, 8, kBoxColour);
    LookAtOriginFromTheFront();
    ASSERT_TRUE(renderer->RenderFrame());
    ReadBackBuffer();

    EXPECT_LE(FarthestAround({0, -25, -8}, kBoxColour, 6), 2);
    EXPECT_LE(Distance(BackBufferAt(2, 2), kBackground), 2);
    EXPECT_LE(Distance(BackBufferAt(1021, 2), kBackground), 2);
    // Above the box and off the ground's edge-on grid.
    EXPECT_LE(FarthestAround({0, 20, 0}, kBackground, 6), 2);
    // The axis glyph is drawn with a red line, so red at its middle shows the glyph was drawn.
    EXPECT_TRUE(ColourNear(AxisLineMiddle(), kRed, 3));
}

TEST_F(ViewFrameTest, PrintingHidesTheAxisGlyph) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    LookAtOriginFromTheFront();
    doc->SetEditMode(EditMode::kPlanPrint);
    ASSERT_TRUE(renderer->RenderFrame());
    ReadBackBuffer();
    // In the plan print mode the same spot is not red, so the glyph is left out.
    EXPECT_FALSE(ColourNear(AxisLineMiddle(), kRed, 3));
}

TEST_F(ViewFrameTest, OnlyTheFullRefreshHintPaints) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    // Of these hints only 2100 makes OnUpdate draw; every other hint, 0 included, leaves the armed
    // red unused.
    const struct {
        int hint;
        bool paints;
    } cases[] = {
        {2100, true},  {2300, false}, {2301, false}, {901, false}, {932, false},
        {942, false},  {995, false},  {996, false},  {997, false}, {998, false},
        {2000, false}, {2001, false}, {0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        PrepareToSeeTheNextFrame();
        renderer->OnUpdate(c.hint);
        EXPECT_EQ(WasAFrameDrawn(), c.paints);
    }
}

// A zero width, a zero height or both stop every drawing path, even a full refresh and a frame
// that is not presented; going back to a size with an area draws straight away.
TEST_F(ViewFrameTest, SizeWithoutAnAreaDrawsNothingUntilTheAreaComesBack) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    const struct {
        int width;
        int height;
    } sizes[] = {{0, kWindowHeight}, {kWindowWidth, 0}, {0, 0}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        PrepareToSeeTheNextFrame();
        renderer->OnSize(size.width, size.height);
        EXPECT_FALSE(renderer->RenderFrame());
        renderer->OnUpdate(kFullRefreshHint);
        EXPECT_FALSE(renderer->RenderFrameNoPresent(1.0f, 0.0f, 0.0f));
        EXPECT_FALSE(WasAFrameDrawn());

        renderer->OnSize(kWindowWidth, kWindowHeight);
        EXPECT_TRUE(WasAFrameDrawn()) << "a size with an area paints at once";
    }
}

// Suspension blocks RenderFrame, refreshes and resizes, yet RenderFrameNoPresent still draws, so
// captures keep working while the window stays unchanged.
TEST_F(ViewFrameTest, SuspendedPaintingLeavesTheWindowButNotCaptures) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    PrepareToSeeTheNextFrame();
    renderer->SetPaintingSuspended(true);
    renderer->OnUpdate(kFullRefreshHint);
    renderer->OnSize(kWindowWidth, kWindowHeight);
    EXPECT_FALSE(renderer->RenderFrame());
    EXPECT_FALSE(WasAFrameDrawn());

    EXPECT_TRUE(renderer->RenderFrameNoPresent(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(WasAFrameDrawn());

    renderer->SetPaintingSuspended(false);
    PrepareToSeeTheNextFrame();
    renderer->OnUpdate(kFullRefreshHint);
    EXPECT_TRUE(WasAFrameDrawn());
}

TEST_F(ViewFrameTest, ResetCameraReturnsToSolidDisplay) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    gfx::Device& device = *renderer->GetEngine().GetDevice();
    // Starts at 0 so that a failed GetRenderState cannot pass the check with a stale value.
    uint32_t fillMode = 0;
    EXPECT_FALSE(renderer->IsWireframe());

    renderer->SetWireframe(true);
    EXPECT_TRUE(renderer->IsWireframe());
    device.GetRenderState(gfx::RenderState::FillMode, &fillMode);
    EXPECT_EQ(fillMode, gfx::kFillWireframe);

    // ResetCamera clears the wireframe flag and also sets the device's fill mode back to solid.
    renderer->ResetCamera();
    EXPECT_FALSE(renderer->IsWireframe());
    device.GetRenderState(gfx::RenderState::FillMode, &fillMode);
    EXPECT_EQ(fillMode, gfx::kFillSolid);
}

TEST_F(ViewFrameTest, FirstSizeLoadsTheOverlayImages) {
    EXPECT_FALSE(renderer->GetOverlayImages().watermark.IsValid());
    // A size with no width does not load the images; only the first size with an area does.
    renderer->OnSize(0, kWindowHeight);
    EXPECT_FALSE(renderer->GetOverlayImages().watermark.IsValid());
    EXPECT_EQ(renderer->GetScene().GetDocument(), nullptr);

    renderer->OnSize(kWindowWidth, kWindowHeight);
    EXPECT_TRUE(renderer->GetOverlayImages().watermark.IsValid());
    EXPECT_TRUE(renderer->GetOverlayImages().banner.IsValid());
}

TEST_F(ViewFrameTest, ClosingTheViewDeletesItsObjectsAndTakesBackTheDevice) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    int deletions = 0;
    auto* box = new CountedBox(&deletions);
    box->MakeBox({-5, -5, -5}, {5, 5, 5}, 1, renderer->GetEngine().GetDevice());
    renderer->GetScene().AddObjectIfAbsent(kModelObjectType, box);
    // Destroying the renderer deletes the scene's objects exactly once and clears both globals.
    renderer.reset();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(g_pCurrentScene, nullptr);
    EXPECT_EQ(g_pD3DDevice, nullptr);
}

}  // namespace

namespace {

// A see-through piece before the background is blended in its colour, then
// drawn in black as depth only, then blended once more over the nearest
// layer: two blends in all, however the passes are set up.
TEST_F(SceneFrameTest, ASeeThroughPieceIsBlendedTwiceOverWhatLiesBehind) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    constexpr Rgb kGlass = {220, 40, 40};
    CTest3DObject* glass = AddBox({0, 20, 0}, 8, kGlass);
    gfx::Material material = glass->GetMaterial(0);
    material.diffuse.a = 0.5f;
    glass->SetMaterial(0, material);
    // Needed after changing the alpha, so that the box is drawn as see-through.
    glass->UpdateTranslucency();
    LookAtOriginFromTheFront();
    ASSERT_TRUE(renderer->RenderFrame());
    ReadBackBuffer();
    // Two half blends leave three quarters of the glass over one quarter of what lies under, and
    // the +2 rounds to the nearest value: twice(220, 100) = (660 + 100 + 2) / 4 = 190.
    auto twice = [](int over, int under) { return (3 * over + under + 2) / 4; };
    const Rgb expected = {twice(kGlass.r, kBackground.r), twice(kGlass.g, kBackground.g),
                          twice(kGlass.b, kBackground.b)};
    EXPECT_LE(FarthestAround({0, 20, -8}, expected, 4), 3);
}

}  // namespace
