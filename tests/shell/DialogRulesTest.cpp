/*
 * Checks the rules behind several dialogs and the progress bar, each without a window. Image
 * resolution turns a view size and tile scale into an output size, a memory estimate and an
 * anti-alias pass count. The refine level splits a face into cells and refuses cells that are too
 * small. A load warning takes the file name out of a path. A progress position steps, starts over
 * at the top of its range and clamps, even across the whole int range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "shell/dialogs/ImageResolution.h"
#include "shell/dialogs/LoadWarningText.h"
#include "shell/dialogs/RefineLevel.h"
#include "shell/progress/ProgressPosition.h"

TEST(ImageResolution, OutputSizeFollowsTilesAndViewProportions) {
    struct Case {
        int viewWidth;
        int viewHeight;
        int scale;
        std::string size;
        int64_t estimate;
    };
    // The rows fit width = 1024 × scale, height = width × viewHeight / viewWidth and estimate =
    // width × height × 3 / 1024. For example, 800×600 at scale 2 gives 2048 × 1536, and 2048 ×
    // 1536 × 3 / 1024 = 9216.
    const Case cases[] = {
        {800, 600, 2, "2048 X 1536", 9216},
        {800, 600, 1, "1024 X 768", 2304},
        {640, 481, 10, "10240 X 7696", 230880},  // integer division rounds down
        // A very tall view: the estimate needs more than 32 bits.
        {1, 100000, 10, "10240 X 1024000000", 30720000000},
    };
    for (const Case& c : cases) {
        CImageResolution resolution(c.viewWidth, c.viewHeight);
        resolution.SetScale(c.scale);
        EXPECT_EQ(resolution.GetSizeText(), c.size) << c.viewWidth << "x" << c.viewHeight;
        EXPECT_EQ(resolution.GetEstimatedKBytes(), c.estimate)
            << c.viewWidth << "x" << c.viewHeight;
    }
}

// A new resolution behaves as if SetScale(1) had been called, and its anti-alias value starts at
// 2.
TEST(ImageResolution, StartsAtOneTileWithItsEstimate) {
    CImageResolution resolution(800, 600);
    EXPECT_EQ(resolution.GetScale(), 1);
    EXPECT_EQ(resolution.GetSizeText(), "1024 X 768");
    EXPECT_EQ(resolution.GetEstimatedKBytes(), 2304);
    EXPECT_EQ(resolution.GetAntiAliasValue(), 2);
}

// With a zero-width view, the width still follows the tiles (3 × 1024 = 3072) while the height
// comes out 0.
TEST(ImageResolution, MinimisedViewKeepsTheHeight) {
    CImageResolution resolution(0, 600);
    resolution.SetScale(3);
    EXPECT_EQ(resolution.GetWidth(), 3072);
    EXPECT_EQ(resolution.GetHeight(), 0);
}

TEST(ImageResolution, AntiAliasValueGivesPassCount) {
    // Values 1 to 7 map to these pass counts, and 7 is skipped, so the starting value of 2 gives 3
    // passes.
    const int passes[] = {2, 3, 4, 5, 6, 8, 9};
    for (int value = 1; value <= 7; ++value) {
        CImageResolution resolution(800, 600);
        resolution.SetAntiAliasValue(value);
        EXPECT_EQ(resolution.GetPassCount(), passes[value - 1]) << "value " << value;
    }
}

// A 100 × 60 face at level 3 gives cells of 100 >> 3 = 12 by 60 >> 3 = 7. At level 0 no cell text
// is shown.
TEST(RefineLevel, LevelHalvesTheFaceAndRefusesSmallCells) {
    CRefineLevel refine(100, 60);
    EXPECT_EQ(refine.GetLevel(), 0);
    EXPECT_TRUE(refine.IsAccepted());
    EXPECT_EQ(refine.GetCellText(), "");

    refine.SetLevel(3);
    EXPECT_EQ(refine.GetCellWidth(), 12);
    EXPECT_EQ(refine.GetCellHeight(), 7);
    EXPECT_TRUE(refine.IsAccepted());
    EXPECT_EQ(refine.GetCellText(), "每格寬約12,長約7");

    refine.SetLevel(4);  // 60 >> 4 = 3
    // A refused level is still stored, and its cell text changes to the refusal.
    EXPECT_FALSE(refine.IsAccepted());
    EXPECT_EQ(refine.GetCellText(), "超過設定");
    EXPECT_EQ(refine.GetLevel(), 4);
}

TEST(LoadWarningText, FormatTakesTheFileNameOfThePath) {
    struct Case {
        const char* format;
        const char* path;
        const char* expected;
    };
    // Only what follows the last slash or backslash is put into the format, whichever separator
    // style the path uses.
    const Case cases[] = {
        {"找不到模型檔案 - %s", "D:\\lib\\chair.x", "找不到模型檔案 - chair.x"},
        {"找不到貼圖檔案 - %s", "/home/u/STexture/木紋.jpg", "找不到貼圖檔案 - 木紋.jpg"},
        {"找不到照片檔案 - %s", "photo.bmp", "找不到照片檔案 - photo.bmp"},
        // Names whose Big5 form holds the byte of a backslash stay whole.
        {"找不到模型檔案 - %s", "D:\\許功蓋\\許功.x", "找不到模型檔案 - 許功.x"},
        // The path is text, never a format.
        {"找不到模型檔案 - %s", "C:\\a\\100%s%d.x", "找不到模型檔案 - 100%s%d.x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLoadWarning(c.format, c.path), c.expected) << c.path;
    }
}

// Seven steps of 142 reach 994. The eighth would reach 1136, past the top of 1000, so the position
// starts over at the bottom of 0.
TEST(ProgressPosition, StepsThroughTheRangeAndStartsOver) {
    CProgressPosition progress;
    progress.SetPos(0);
    progress.SetRange(0, 1000);
    progress.SetStep(142);
    for (int i = 0; i < 7; ++i) {
        progress.StepIt();
    }
    EXPECT_EQ(progress.GetPos(), 994);
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 0);

    // A position above the range is clamped to its top.
    progress.SetPos(5000);
    EXPECT_EQ(progress.GetPos(), 1000);
}

// A range spanning all ints must still map onto a gauge with a positive range, with the top of the
// range filling it.
TEST(ProgressPosition, GaugeShowsAnyIntRange) {
    CProgressPosition progress;
    progress.SetRange(INT_MIN, INT_MAX);
    progress.SetPos(INT_MAX);
    EXPECT_GT(progress.GetGaugeRange(), 0);
    EXPECT_EQ(progress.GetGaugeValue(), progress.GetGaugeRange());

    // From INT_MAX - 1, a step of INT_MAX goes past the top, so the position starts over at the
    // bottom of the range, INT_MIN.
    progress.SetStep(INT_MAX);
    progress.SetPos(INT_MAX - 1);
    progress.StepIt();  // past the top without overflowing
    EXPECT_EQ(progress.GetPos(), INT_MIN);
}
