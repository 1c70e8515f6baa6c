#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "FrameFixture.h"
#include "document/EditMode.h"

namespace {

// Where the glyph's pixels of one colour lie in the back buffer.
struct PixelBounds {
    int count = 0;
    int left = 1024, top = 768, right = -1, bottom = -1;
};

class AxisLabelsTest : public SceneFrameTest {
protected:
    // Where the frame puts the glyph for the current camera and window.
    AxisOverlayLayout Layout() const {
        return LayOutAxisOverlay(renderer->GetEngine().GetCamera(), renderer->GetCamera(),
                                 CHousViewCamera::GetViewAngle(doc->Settings()), 1024, 768);
    }
    std::array<AxisLabelSpot, 3> Spots() const { return Layout().spots; }

    PixelBounds BoundsOfColour(const Rgb& colour) const {
        PixelBounds b;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                if (Distance(BackBufferAt(x, y), colour) <= 40) {
                    ++b.count;
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                }
            }
        }
        return b;
    }

    // The perspective view level with the origin, or an orthographic or
    // isometric preset.
    void ShowPreset(int preset) {
        if (preset == 0) {
            renderer->GetCamera().SetOrthoOn(0);
            LookAtOriginFromTheFront();
        } else {
            renderer->GetCamera().SetOrthoView(preset);
        }
    }

    static std::string PresetName(int preset) {
        return preset == 0 ? std::string("perspective") : "preset " + std::to_string(preset);
    }

    static constexpr Rgb kGlyphColours[] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};

    // Checks the bounds of each glyph colour's pixels in the frame read back;
    // every colour must show.
    void CheckEachGlyphColour(const std::function<void(const PixelBounds&)>& check) const {
        for (const Rgb& colour : kGlyphColours) {
            SCOPED_TRACE(testing::Message() << colour.r << "," << colour.g << "," << colour.b);
            const PixelBounds b = BoundsOfColour(colour);
            ASSERT_GT(b.count, 0);
            check(b);
        }
    }

    // Pixels of the letter's cell within 60 of the colour.
    int PixelsOfColour(const AxisLabelSpot& spot, const Rgb& colour) const {
        int count = 0;
        for (int y = spot.top; y < spot.top + CAxisLabelAtlas::kCellSize; ++y) {
            for (int x = spot.left; x < spot.left + CAxisLabelAtlas::kCellSize; ++x) {
                if (x >= 0 && y >= 0 && x < 1024 && y < 768 &&
                    Distance(BackBufferAt(x, y), colour) <= 60) {
                    ++count;
                }
            }
        }
        return count;
    }
};

TEST_F(AxisLabelsTest, LabelsStandAboveTheAxisEndsInTheirAxisColours) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    LookAtOriginFromTheFront();
    ASSERT_TRUE(renderer->RenderFrame());
    ReadBackBuffer();
    const std::array<AxisLabelSpot, 3> spots = Spots();
    const struct {
        char letter;
        Rgb colour;
    } expected[] = {{'x', {255, 0, 0}}, {'z', {0, 0, 255}}, {'y', {0, 255, 0}}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        SCOPED_TRACE(expected[i].letter);
        EXPECT_EQ(spots[i].letter, expected[i].letter);
        // A bold letter of height 30 covers well over 40 pixels, and not
        // its whole cell.
        const int covered = PixelsOfColour(spots[i], expected[i].colour);
        EXPECT_GT(covered, 40);
        EXPECT_LT(covered, CAxisLabelAtlas::kCellSize * CAxisLabelAtlas::kCellSize / 2);
    }
    // 20 window pixels above the end of the x axis, twice that in the back
    // buffer.
    const POINT end = WindowPointOf(Layout().points.xEnd);
    EXPECT_EQ(spots[0].left, end.x * kScale);
    EXPECT_EQ(spots[0].top, (end.y - 20) * kScale);
}

// The glyph, lines and labels, stands in the lower-left corner of the view
// in perspective and in every orthographic and isometric preset.
TEST_F(AxisLabelsTest, TheGlyphStandsInTheLowerLeftCornerOfEveryView) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    // A room-sized piece for the presets to frame.
    AddBox({300, 150, 400}, 300, kBoxColour);
    for (int preset = 0; preset <= 10; ++preset) {
        SCOPED_TRACE(PresetName(preset));
        ShowPreset(preset);
        ASSERT_TRUE(renderer->RenderFrame());
        ReadBackBuffer();
        CheckEachGlyphColour([](const PixelBounds& b) {
            EXPECT_LT(b.right, 1024 / 5) << b.left << ".." << b.right;
            EXPECT_GT(b.top, 768 * 3 / 5) << b.top << ".." << b.bottom;
        });
        // The three lines start 2.5 % in from the left and from the bottom
        // (an axis along the view is a point under the others).
        bool atOrigin = false;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const Rgb pixel = BackBufferAt(26 + dx, 749 + dy);
                atOrigin =
                    atOrigin || std::any_of(std::begin(kGlyphColours), std::end(kGlyphColours),
                                            [&](const Rgb& c) { return Distance(pixel, c) <= 40; });
            }
        }
        EXPECT_TRUE(atOrigin);
    }
}

// The whole glyph, its three lines and its three letters, lies inside the
// view in perspective and in every preset, still in the lower-left corner:
// at the size the program's 3D view opens with, at the size a window
// manager gives it maximised, and at a small one. A line or letter running
// off the view would be cut at the edge and leave its colour on the edge's
// pixels; none does, and each letter is drawn where the frame put it.
TEST_F(AxisLabelsTest, TheWholeGlyphStaysInsideTheViewInEveryPreset) {
    AddBox({300, 150, 400}, 300, kBoxColour);
    const struct {
        int width;
        int height;
    } sizes[] = {{696, 653}, {696, 858}, {kWindowWidth, kWindowHeight}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        renderer->OnSize(size.width, size.height);
        for (int preset = 0; preset <= 10; ++preset) {
            SCOPED_TRACE(PresetName(preset));
            ShowPreset(preset);
            ASSERT_TRUE(renderer->RenderFrame());
            ReadBackBuffer();
            CheckEachGlyphColour([](const PixelBounds& b) {
                EXPECT_GT(b.left, 0);
                EXPECT_GT(b.top, 0);
                EXPECT_LT(b.right, 1023);
                EXPECT_LT(b.bottom, 767);
                // Still in the lower-left corner.
                EXPECT_LT(b.right, 1024 / 5);
                EXPECT_GT(b.top, 768 * 3 / 5);
            });
            const std::array<AxisLabelSpot, 3> spots = Spots();
            for (std::size_t i = 0; i < spots.size(); ++i) {
                SCOPED_TRACE(spots[i].letter);
                EXPECT_GT(PixelsOfColour(spots[i], kGlyphColours[i]), 40);
            }
        }
    }
}

TEST_F(AxisLabelsTest, PrintingHidesTheLabels) {
    renderer->OnSize(kWindowWidth, kWindowHeight);
    LookAtOriginFromTheFront();
    doc->SetEditMode(EditMode::kPlanPrint);
    ASSERT_TRUE(renderer->RenderFrame());
    ReadBackBuffer();
    EXPECT_EQ(PixelsOfColour(Spots()[0], {255, 0, 0}), 0);
}

}  // namespace
