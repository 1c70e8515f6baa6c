/*
 * Tests the diagonal arrangement of tiles. An L-shaped motif, a rectangle with one corner notch
 * cut out, is stamped on a lattice to fill a repeat image. The first test gives every motif pixel
 * its own coordinates as red and green. Each result pixel can then be traced back to its source
 * and checked: it lies outside the notch, and its offset from the source is a lattice vector.
 * Other tests cover notches that leave no L and give an empty image with no error, and three tiles
 * in an L that yield one top-left notch and a 150 by 150 pattern. A last test checks how
 * candidates at two corners are ordered and cycled.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "TileImages.h"
#include "library/tiles/TilePattern.h"

using namespace tiles;

namespace {

// A pattern whose every pixel tells where it came from: red = x, green = y,
// blue never 0, so an unstamped result pixel (all 0) stands out.
image::CImage PositionPattern(int w, int h) {
    // Coordinates are stored as uint8, so this only works for patterns up to 256 pixels on each
    // side; every case here stays below that.
    image::CImage img;
    img.Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.SetPixelColor(x, y, {std::uint8_t(x), std::uint8_t(y), 7});
    return img;
}

// These are the two lattice generators, (sx, sy) and (tx, ty), along which the motif repeats.
struct StepVectors {
    int sx, sy, tx, ty;
};

// For each corner, the determinant sx*ty - sy*tx equals the L's area. For example, top-left 100 by
// 100 with a notch at (50,50) gives s=(100,-50) and t=(50,50); the determinant is 100*50 + 50*50 =
// 7500, which is 10000 - 50*50.
StepVectors Steps(int corner, int w, int h, int nx, int ny) {
    switch (corner) {
        case kTopLeft:
            return {w, -ny, w - nx, h - ny};
        case kTopRight:
            return {nx, ny - h, w - nx, h};
        case kBottomLeft:
            return {w - nx, -ny, w, h - ny};
        default:
            return {w, ny - h, nx, ny};
    }
}

}  // namespace

TEST(TileDiagonal, EveryResultPixelComesFromTheMotifOnTheLattice) {
    struct Case {
        int w, h, corner, nx, ny;
    };
    const Case cases[] = {
        {100, 100, kTopLeft, 50, 50},    {90, 60, kTopLeft, 30, 20},
        {90, 60, kTopRight, 70, 45},     {90, 60, kBottomLeft, 10, 15},
        {90, 60, kBottomRight, 55, 40},  {50, 120, kTopRight, 49, 1},
        {120, 40, kBottomLeft, 119, 39}, {37, 53, kBottomRight, 12, 29},
        {64, 64, kTopLeft, 1, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " corner " << c.corner << " at "
                                        << c.nx << "," << c.ny);
        const image::CImage pattern = PositionPattern(c.w, c.h);
        const ComposedPattern result =
            ComposeDiagonal(pattern, float(c.w), float(c.h), {c.corner, float(c.nx), float(c.ny)});
        ASSERT_TRUE(result.image.IsValid());
        const bool left = c.corner == kTopLeft || c.corner == kBottomLeft;
        const bool top = c.corner == kTopLeft || c.corner == kTopRight;
        // b and a are the notch's width and height, measured from its own corner. For example, 90
        // by 60 top-right at (70,45) gives b=20 and a=45.
        const int b = left ? c.nx : c.w - c.nx;
        const int a = top ? c.ny : c.h - c.ny;
        const long area = long(c.w) * c.h - long(a) * b;
        // For that case the area is 5400 - 900 = 4500. The width is 4500/gcd(60,45) = 300 and the
        // height is 4500/gcd(90,20) = 450.
        EXPECT_EQ(result.image.GetWidth(), area / std::gcd(c.h, a));
        EXPECT_EQ(result.image.GetHeight(), area / std::gcd(c.w, b));

        const StepVectors v = Steps(c.corner, c.w, c.h, c.nx, c.ny);
        int failures = 0;
        // At most three failures are reported per case, so a broken result does not flood the
        // output.
        for (int y = 0; y < result.image.GetHeight() && failures < 3; ++y) {
            for (int x = 0; x < result.image.GetWidth() && failures < 3; ++x) {
                const image::Color px = result.image.GetPixelColor(x, y);
                // A pixel is in the notch when its source coordinates fall inside the cut-out
                // corner rectangle, which is not part of the motif.
                const bool inNotch =
                    (left ? px.r < c.nx : px.r >= c.nx) && (top ? px.g < c.ny : px.g >= c.ny);
                // The motif pixel's offset from its stamp must be a lattice vector.
                const long dx = x - px.r;
                const long dy = y - px.g;
                // These are Cramer's-rule numerators. The offset (dx,dy) is an integer combination
                // of s and t exactly when both i and j are multiples of the determinant, which is
                // the area.
                const long i = dx * v.ty - dy * v.tx;
                const long j = long(v.sx) * dy - long(v.sy) * dx;
                // A blue value other than 7 means the result pixel was never stamped.
                if (px.b != 7 || inNotch || i % area != 0 || j % area != 0) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " holds " << int(px.r) << ","
                                  << int(px.g) << "," << int(px.b);
                    ++failures;
                }
            }
        }
    }
}

TEST(TileDiagonal, ANotchThatLeavesNoLShapeGivesAnEmptyResult) {
    const image::CImage pattern = PositionPattern(60, 40);
    // The list covers no corner at all, a notch of zero or below-pixel extent, notches that reach
    // the far edge (x 60 top-right, y 40 bottom-left), and coordinates outside the pattern.
    const NotchCandidate notches[] = {
        {kNoNotch, 20.0f, 20.0f},     {kTopLeft, 0.0f, 20.0f},     {kTopLeft, 20.0f, 0.5f},
        {kTopRight, 60.0f, 10.0f},    {kBottomLeft, 30.0f, 40.0f}, {kBottomRight, -5.0f, 10.0f},
        {kBottomRight, 30.0f, 90.0f},
    };
    for (const NotchCandidate& n : notches) {
        const ComposedPattern result = ComposeDiagonal(pattern, 60.0f, 40.0f, n);
        EXPECT_FALSE(result.image.IsValid()) << n.corner << " " << n.x << "," << n.y;
        // Refusing such a notch is not an error: the image is empty and no message is set.
        EXPECT_TRUE(result.error.empty());
    }
}

TEST(TileDiagonal, ThreeTilesInAnLFindTheirNotchAndComposeIt) {
    CTilePattern pattern;
    TilePatternSettings s;
    const auto bmp = SolidBmp(4, 4, {10, 200, 10});
    // AddTile returns false when it accepts a tile. The three 50 by 50 tiles fill every quarter
    // but the top-left, which leaves a top-left notch at (50,50).
    ASSERT_FALSE(pattern.AddTile(bmp, 50.0f, 50.0f, s, {50, 0, 100, 50}));
    ASSERT_FALSE(pattern.AddTile(bmp, 50.0f, 50.0f, s, {0, 50, 50, 100}));
    ASSERT_FALSE(pattern.AddTile(bmp, 50.0f, 50.0f, s, {50, 50, 100, 100}));
    pattern.FindNotchCandidates();
    const NotchCandidate chosen = pattern.ChosenNotch();
    EXPECT_EQ(chosen.corner, kTopLeft);
    EXPECT_FLOAT_EQ(chosen.x, 50.0f);
    EXPECT_FLOAT_EQ(chosen.y, 50.0f);
    ASSERT_EQ(pattern.NotchCandidates().size(), 1u);

    s.arrangement = Arrangement::Diagonal;
    s.offsetOn = true;  // ignored in the diagonal arrangement
    s.offset = 25.0f;
    // The area is 10000 - 2500 = 7500, and 7500/gcd(100,50) = 150 both ways.
    const ComposedPattern result = pattern.ComposePattern(s);
    ASSERT_EQ(result.image.GetWidth(), 150);
    ASSERT_EQ(result.image.GetHeight(), 150);
    EXPECT_FLOAT_EQ(result.repeatWidth, 150.0f);
    // All three tiles are the same green, so green 200 at every pixel shows the lattice leaves no
    // gap.
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
            ASSERT_EQ(result.image.GetPixelColor(x, y).g, 200) << x << "," << y;

    // A click in the view forgets the notch: nothing to compose.
    pattern.ClearNotch();
    // With no notch chosen, the pattern gives an invalid image.
    EXPECT_FALSE(pattern.ComposePattern(s).image.IsValid());
}

TEST(TileDiagonal, CandidatesOfEveryCornerCycleFromTheFarthest) {
    // A plus-less cross: a 2 x 2 block with the top-left and bottom-right
    // quarter missing gives a top-left and a bottom-right notch.
    CTilePattern pattern;
    const TilePatternSettings s;
    const auto bmp = SolidBmp(4, 4, {10, 200, 10});
    // The bounding box is 80 by 60. The top-left quarter (0,0)-(40,30) is empty, and so is the
    // strip (70,30)-(80,60) at the bottom right.
    ASSERT_FALSE(pattern.AddTile(bmp, 40.0f, 30.0f, s, {40, 0, 80, 30}));
    ASSERT_FALSE(pattern.AddTile(bmp, 40.0f, 30.0f, s, {0, 30, 40, 60}));
    ASSERT_FALSE(pattern.AddTile(bmp, 30.0f, 30.0f, s, {40, 30, 70, 60}));
    pattern.FindNotchCandidates();
    const auto& list = pattern.NotchCandidates();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].corner, kTopLeft);
    EXPECT_EQ(list[1].corner, kBottomRight);
    EXPECT_FLOAT_EQ(list[1].x, 70.0f);
    EXPECT_FLOAT_EQ(list[1].y, 30.0f);
    // (40, 30) is 50 from (0, 0); (70, 30) is about 31 from (80, 60).
    EXPECT_EQ(pattern.ChosenNotch().corner, kTopLeft);
    // Stepping past the second of the two candidates wraps back to the first.
    pattern.NextNotchCandidate();
    EXPECT_EQ(pattern.ChosenNotch().corner, kBottomRight);
    pattern.NextNotchCandidate();
    EXPECT_EQ(pattern.ChosenNotch().corner, kTopLeft);
}
