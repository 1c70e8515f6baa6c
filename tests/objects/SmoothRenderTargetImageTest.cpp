/*
 * Checks SmoothRenderTargetPixels, which softens a BGRA buffer in place from a seed and returns
 * whether it did. The same seed gives the same bytes. A checkerboard's edges change, and every
 * alpha comes out as 255. A flat colour stays exactly as it was. A buffer whose size does not fit
 * width times height, or a zero size, is refused with false and left untouched.
 */
#include "objects/SmoothRenderTargetImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using TargetPixels = std::vector<std::uint8_t>;

// Black and white 4 x 4 squares with an alpha the picture must lose.
TargetPixels Checker(int width, int height) {
    // Each pixel takes four bytes in B, G, R, A order, and the colour flips every 4 pixels in x
    // and in y; for example at (5, 2), 5 / 4 + 2 / 4 = 1, which is odd, so that pixel is 255.
    TargetPixels bgra;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = ((x / 4 + y / 4) % 2 == 0) ? 0 : 255;
            bgra.insert(bgra.end(), {v, v, v, 7});
        }
    }
    return bgra;
}

TEST(SmoothRenderTargetImageTest, SoftensTheSameWayForTheSameSeed) {
    const TargetPixels original = Checker(16, 12);
    TargetPixels first = original;
    TargetPixels second = original;
    ASSERT_TRUE(SmoothRenderTargetPixels(first, 16, 12, 42));
    ASSERT_TRUE(SmoothRenderTargetPixels(second, 16, 12, 42));
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), original.size());
    int changed = 0;
    // Stepping by 4 compares the blue byte of each pixel and checks its alpha.
    for (std::size_t i = 0; i < first.size(); i += 4) {
        changed += first[i] != original[i] ? 1 : 0;
        EXPECT_EQ(first[i + 3], 255);
    }
    EXPECT_GT(changed, 0);
}

TEST(SmoothRenderTargetImageTest, FlatColourStaysFlat) {
    TargetPixels flat;
    for (int i = 0; i < 8 * 8; ++i) {
        flat.insert(flat.end(), {10, 120, 200, 255});
    }
    const TargetPixels original = flat;
    ASSERT_TRUE(SmoothRenderTargetPixels(flat, 8, 8, 1));
    EXPECT_EQ(flat, original);
}

TEST(SmoothRenderTargetImageTest, PixelsThatDoNotFitTheSizeAreLeftAlone) {
    TargetPixels pixels = Checker(4, 4);
    const TargetPixels original = pixels;
    // A 4 x 4 checker holds 64 bytes, while 5 x 4 needs 80, so the call is refused.
    EXPECT_FALSE(SmoothRenderTargetPixels(pixels, 5, 4, 1));
    EXPECT_FALSE(SmoothRenderTargetPixels(pixels, 0, 0, 1));
    EXPECT_EQ(pixels, original);
}

}  // namespace
