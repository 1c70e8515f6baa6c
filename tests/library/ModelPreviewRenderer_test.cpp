/*
 * Checks that CModelPreviewRenderer draws a starter-library chair into BGRA frames of its own
 * size, that turning, scaling, resizing and softening change what it shows, and that it leaves no
 * EGL context current. Each test keeps a FakeDocumentServices alive while the renderer works, and
 * judges drawing by counting pixels that differ from the background.
 */
#include "library/ModelPreviewRenderer.h"

#include <gtest/gtest.h>

#include <epoxy/egl.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "library/ModelViewerRules.h"
#include "objects/FakeDocumentServices.h"
#include "objects/ModelObject.h"

namespace {

const std::filesystem::path kStarterLibrary = VELMORA_BUILD_STARTER_LIBRARY_DIR;
const std::string kChair = (kStarterLibrary / "SModel/01桌椅/餐椅.qvx").string();

// Pixels that are not the viewer's background (150, 150, 200).
int CountModelPixels(const std::vector<uint8_t>& bgra) {
    int count = 0;
    for (size_t i = 0; i + 3 < bgra.size(); i += 4) {
        // In BGRA order the background is blue 200, green 150, red 150; alpha is ignored, and the
        // i + 3 bound skips a trailing partial pixel.
        if (bgra[i] != 200 || bgra[i + 1] != 150 || bgra[i + 2] != 150) {
            ++count;
        }
    }
    return count;
}

TEST(ModelPreviewRenderer, DrawsTheModelCentredAndTurnedAndGivesItsScale) {
    FakeDocumentServices document;
    CModelPreviewRenderer renderer(96, 80);
    ASSERT_TRUE(renderer.IsAvailable());
    ASSERT_TRUE(renderer.LoadModel(kChair));
    const CModelObject* model = renderer.GetModel();
    ASSERT_NE(model, nullptr);
    // The mesh is centred on its box, at scale 1.
    EXPECT_NEAR(model->GetBoxMin().y + model->GetBoxMax().y, 0.0f, 1e-3f);
    EXPECT_NEAR(model->GetBoxMin().x + model->GetBoxMax().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(renderer.GetModelScale(), 1.0f);

    const std::vector<uint8_t> front = renderer.Render(0.0f, 0.0f);
    ASSERT_EQ(front.size(), 96u * 80u * 4u);
    const int shown = CountModelPixels(front);
    // More than one pixel in fifty, here 153 of 7680, must show the model; changing either Render
    // argument alone must change the frame.
    EXPECT_GT(shown, 96 * 80 / 50);
    EXPECT_NE(renderer.Render(1.2f, 0.0f), front);
    EXPECT_NE(renderer.Render(0.0f, 0.5f), front);

    // The slider's largest scale brings the model nearer: it covers more.
    const auto largest = static_cast<float>(ModelScaleForSliderPosition(10));
    renderer.SetModelScale(largest);
    // Position 10 gives 1.2 to the tenth power, about 6.1917.
    EXPECT_NEAR(renderer.GetModelScale(), 6.1917f, 1e-3f);
    EXPECT_GT(CountModelPixels(renderer.Render(0.0f, 0.0f)), shown * 2);
    // No context is left current for the windows' own.
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

TEST(ModelPreviewRenderer, ResizedFramesAndTheSofteningKeepTheModelInSight) {
    FakeDocumentServices document;
    CModelPreviewRenderer renderer(64, 48);
    ASSERT_TRUE(renderer.LoadModel(kChair));
    // Nothing drawn yet: nothing to soften.
    EXPECT_TRUE(renderer.SmoothLastFrame().empty());

    ASSERT_TRUE(renderer.Resize(120, 90));
    // A zero width is refused and the 120 by 90 size stays.
    EXPECT_FALSE(renderer.Resize(0, 90));
    EXPECT_EQ(renderer.GetWidth(), 120);
    const std::vector<uint8_t> frame = renderer.Render(0.3f, 0.0f);
    ASSERT_EQ(frame.size(), 120u * 90u * 4u);
    EXPECT_GT(CountModelPixels(frame), 120 * 90 / 50);

    const std::vector<uint8_t> soft = renderer.SmoothLastFrame();
    ASSERT_EQ(soft.size(), frame.size());
    EXPECT_NE(soft, frame);
    EXPECT_GT(CountModelPixels(soft), 120 * 90 / 50);
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

// Loading a bitmap fails, drops the chair loaded before, resets the scale to 1 and makes Render
// return an empty frame.
TEST(ModelPreviewRenderer, AFileWithoutAModelShowsNothing) {
    FakeDocumentServices document;
    CModelPreviewRenderer renderer(32, 32);
    ASSERT_TRUE(renderer.LoadModel(kChair));
    EXPECT_FALSE(renderer.LoadModel((kStarterLibrary / "NoPic.bmp").string()));
    EXPECT_EQ(renderer.GetModel(), nullptr);
    EXPECT_FLOAT_EQ(renderer.GetModelScale(), 1.0f);
    EXPECT_TRUE(renderer.Render(0.0f, 0.0f).empty());
}

}  // namespace
