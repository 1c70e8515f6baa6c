/*
 * Checks how tile images are built and placed, at ten pixels per centimetre. ComposeTileImage
 * turns a decoded source and a size in centimetres into an image, with optional seam borders.
 * CheckTileSize decides whether a size is refused. CTilePattern collects tiles through AddTile,
 * which returns true when it adds nothing. LayoutPattern and ComposePattern then build the pattern
 * from the tiles, with optional offset bands. ApplyToSelected resizes the selected tile, and
 * SnapTilePosition and DragRectangle steer a tile being dragged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TileImages.h"
#include "library/tiles/TilePattern.h"

using namespace tiles;

namespace {

// Pixels read back from composed images are compared with these colours; kBlack is what areas no
// tile covers read as.
const image::Color kRed{200, 0, 0};
const image::Color kBlue{0, 0, 200};
const image::Color kBlack{0, 0, 0};

// Builds a CanvasRect from left, top, right, bottom, in that order.
CanvasRect Rect(int l, int t, int r, int b) {
    return {l, t, r, b};
}

}  // namespace

TEST(TileImage, SeamsAreBordersOfTheSeamColourByAlignment) {
    const std::vector<std::uint8_t> bmp = SolidBmp(8, 8, kRed);
    image::CImage source;
    ASSERT_TRUE(source.Decode(bmp.data(), bmp.size()));
    TilePatternSettings s;
    s.seams = true;
    s.upDownSeam = 1.0f;
    s.leftRightSeam = 1.0f;
    s.seamColour = 0x00C80000;  // blue as COLORREF

    // 20 cm at ten pixels per centimetre is 200 px, and the one-centimetre seams add 10 px in each
    // direction, giving 210.
    image::CImage centred = ComposeTileImage(source, 20.0f, 20.0f, s);
    ASSERT_EQ(centred.GetWidth(), 210);
    ASSERT_EQ(centred.GetHeight(), 210);
    // Centred seams split the 10 px evenly, so columns 0..4 and 205..209 are seam colour and
    // 5..204 are tile.
    EXPECT_EQ(centred.GetPixelColor(4, 100), kBlue);
    EXPECT_EQ(centred.GetPixelColor(5, 5), kRed);
    EXPECT_EQ(centred.GetPixelColor(204, 204), kRed);
    EXPECT_EQ(centred.GetPixelColor(205, 100), kBlue);

    // Alignment 1 puts the whole seam on the right and bottom, so the tile fills 0..199 and rows
    // or columns 200..209 are seam.
    s.seamAlignment = 1;
    image::CImage topLeft = ComposeTileImage(source, 20.0f, 20.0f, s);
    ASSERT_EQ(topLeft.GetWidth(), 210);
    EXPECT_EQ(topLeft.GetPixelColor(0, 0), kRed);
    EXPECT_EQ(topLeft.GetPixelColor(199, 199), kRed);
    EXPECT_EQ(topLeft.GetPixelColor(200, 50), kBlue);
    EXPECT_EQ(topLeft.GetPixelColor(50, 200), kBlue);

    // Without seams the width is the size times ten, even for a fractional size: 30.5 gives 305.
    s.seams = false;
    EXPECT_EQ(ComposeTileImage(source, 30.5f, 2.0f, s).GetWidth(), 305);
}

TEST(TileImage, SizesOutsideThePositiveFiniteCapAreRefused) {
    TilePatternSettings plain;
    TilePatternSettings seams;
    seams.seams = true;
    seams.upDownSeam = 100.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float w, h;
        const TilePatternSettings& s;
        bool refused;
    };
    // Zero, negative, NaN and infinite sizes are refused. 0.05 is refused and 0.1 accepted, so the
    // lower bound lies between them. 10000 x 1 and 3000 x 3000 are refused while 3276 x 10 passes.
    // 3270 fails once a 100 cm seam is added, so the cap is checked against the size with its
    // seams.
    const Case cases[] = {
        {0.0f, 10.0f, plain, true},      {-5.0f, 10.0f, plain, true},
        {10.0f, nan, plain, true},       {inf, 10.0f, plain, true},
        {0.05f, 10.0f, plain, true},     {10000.0f, 1.0f, plain, true},
        {3000.0f, 3000.0f, plain, true}, {3276.0f, 10.0f, plain, false},
        {3270.0f, 10.0f, seams, true},   {0.1f, 0.1f, plain, false},
    };
    for (const Case& c : cases) {
        // A refusal is an optional: has_value() means the size is refused.
        const auto refusal = CheckTileSize(c.w, c.h, c.s);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.w << " x " << c.h;
    }
    // AddTile returns true when it adds nothing: here for a zero size, and below for three bytes
    // that do not decode as an image. In both cases the tile list stays empty.
    CTilePattern pattern;
    EXPECT_TRUE(pattern.AddTile(SolidBmp(4, 4, kRed), 0.0f, 0.0f, plain, Rect(0, 0, 0, 0)));
    EXPECT_TRUE(pattern.Tiles().empty());
    EXPECT_TRUE(pattern.AddTile({1, 2, 3}, 10.0f, 10.0f, plain, Rect(0, 0, 10, 10)));
    EXPECT_TRUE(pattern.Tiles().empty());
}

TEST(TileLayout, UsesTheExactWidthsNotTheRoundedFootprints) {
    CTilePattern pattern;
    const TilePatternSettings s;
    // A false return means the tile was added. The rects are rounded to whole units (31 wide), but
    // the layout sums the exact widths: 30.5 + 30.5 = 61, and the second piece starts at 305 px
    // rather than 310.
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kRed), 30.5f, 20.0f, s, Rect(0, 0, 31, 20)));
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kBlue), 30.5f, 20.0f, s, Rect(31, 0, 62, 20)));
    const PatternLayout layout = pattern.LayoutPattern();
    EXPECT_FLOAT_EQ(layout.width, 61.0f);
    EXPECT_FLOAT_EQ(layout.height, 20.0f);
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_EQ(layout.pieces[1].left, 305);

    // The composed image follows the exact layout: 61 cm gives 610 px, red ends at column 304 and
    // blue starts at 305. repeatWidth is the pattern's width in centimetres.
    const ComposedPattern composed = pattern.ComposePattern(s);
    ASSERT_EQ(composed.image.GetWidth(), 610);
    EXPECT_EQ(composed.image.GetPixelColor(304, 5), kRed);
    EXPECT_EQ(composed.image.GetPixelColor(305, 5), kBlue);
    EXPECT_FLOAT_EQ(composed.repeatWidth, 61.0f);
}

TEST(TileLayout, ALongerTileStretchesItsColumnAndLeavesTheGapBlack) {
    CTilePattern pattern;
    const TilePatternSettings s;
    // With no tiles, the composed image is invalid.
    EXPECT_FALSE(pattern.ComposePattern(s).image.IsValid());
    // A taller tile on the left pushes the row below it down.
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kRed), 10.0f, 10.0f, s, Rect(0, 0, 10, 10)));
    // A 10.5 x 12.5 tile sits under a 10 x 10 one. The pattern widens to 105 px and grows to 10 +
    // 12.5 = 22.5 cm, or 225 px. Column 102 at row 50 lies beside the narrower red tile, where
    // nothing is drawn.
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kBlue), 10.5f, 12.5f, s, Rect(0, 10, 10, 22)));
    const ComposedPattern composed = pattern.ComposePattern(s);
    EXPECT_EQ(composed.image.GetWidth(), 105);
    EXPECT_EQ(composed.image.GetHeight(), 225);
    EXPECT_EQ(composed.image.GetPixelColor(102, 50), kBlack);
}

TEST(TileOffset, BandsAreShiftedWithWrapAndBoundedByTheCap) {
    CTilePattern pattern;
    TilePatternSettings s;
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kRed), 30.0f, 30.0f, s, Rect(0, 0, 30, 30)));
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kBlue), 30.0f, 30.0f, s, Rect(30, 0, 60, 30)));
    s.offsetOn = true;
    s.offset = 30.0f;  // "1/2" of 60 cm
    // With offsetOn, the 60 x 30 row is repeated as bands, each shifted by the offset with
    // wrap-around. 60 / 30 gives two bands, so the image is 600 px tall. The second band, from row
    // 300, is shifted 30 cm and starts with blue.
    const ComposedPattern bands = pattern.ComposePattern(s);
    ASSERT_EQ(bands.image.GetWidth(), 600);
    ASSERT_EQ(bands.image.GetHeight(), 600);
    EXPECT_EQ(bands.image.GetPixelColor(0, 299), kRed);
    EXPECT_EQ(bands.image.GetPixelColor(0, 300), kBlue);
    EXPECT_EQ(bands.image.GetPixelColor(300, 300), kRed);
    EXPECT_FLOAT_EQ(bands.repeatWidth, 60.0f);
    EXPECT_FLOAT_EQ(bands.repeatHeight, 60.0f);

    s.arrangement = Arrangement::Vertical;
    s.offset = 10.0f;  // three column bands of the 30 cm height
    // Vertical arrangement makes column bands instead: 30 / 10 gives three, so 3 x 600 px wide and
    // 300 px tall. The second column band starts at x = 600.
    const ComposedPattern columns = pattern.ComposePattern(s);
    ASSERT_EQ(columns.image.GetWidth(), 1800);
    ASSERT_EQ(columns.image.GetHeight(), 300);
    EXPECT_EQ(columns.image.GetPixelColor(600, 100), kRed);
    EXPECT_EQ(columns.image.GetPixelColor(900, 100), kBlue);

    // No bands: an empty result and no message.
    s.arrangement = Arrangement::Horizontal;
    // Zero, negative, NaN and offsets wider than the 60 cm pattern all produce no bands and an
    // empty error.
    for (float offset : {0.0f, -3.0f, 60.5f, std::numeric_limits<float>::quiet_NaN()}) {
        s.offset = offset;
        const ComposedPattern none = pattern.ComposePattern(s);
        EXPECT_FALSE(none.image.IsValid()) << offset;
        EXPECT_TRUE(none.error.empty()) << offset;
    }
    // A tiny offset asks for thousands of bands: refused with a message.
    s.offset = 0.01f;
    // 0.01 cm against 60 cm would need 6000 bands, so composing is refused with kPatternTooLarge.
    const ComposedPattern tooMany = pattern.ComposePattern(s);
    EXPECT_FALSE(tooMany.image.IsValid());
    EXPECT_EQ(tooMany.error, kPatternTooLarge);
}

TEST(TileOffset, APatternBeyondTheCapIsRefused) {
    CTilePattern pattern;
    const TilePatternSettings s;
    // Each 3000 x 1 tile passes CheckTileSize by itself, but side by side they make a 6000 cm row
    // that the composed pattern's cap refuses.
    ASSERT_FALSE(pattern.AddTile(SolidBmp(2, 2, kRed), 3000.0f, 1.0f, s, Rect(0, 0, 300, 1)));
    ASSERT_FALSE(pattern.AddTile(SolidBmp(2, 2, kRed), 3000.0f, 1.0f, s, Rect(300, 0, 600, 1)));
    const ComposedPattern composed = pattern.ComposePattern(s);
    EXPECT_FALSE(composed.image.IsValid());
    EXPECT_EQ(composed.error, kPatternTooLarge);
}

TEST(TilePlacing, ApplyTestsTheNewSizeWithItsSeams) {
    CTilePattern pattern;
    TilePatternSettings s;
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kRed), 20.0f, 20.0f, s, Rect(0, 0, 20, 20)));
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kBlue), 20.0f, 20.0f, s, Rect(20, 0, 40, 20)));
    PatternTile* first = pattern.Tiles()[0].get();
    pattern.Select(first);
    std::string message;

    // ApplyToSelected returns true only when it changes the tile. Widening the tile at 0 to 25 cm
    // would run past the neighbour's left edge at 20. The tile is left as it was and no message is
    // set.
    EXPECT_FALSE(pattern.ApplyToSelected(0, 0, 25.0f, 20.0f, s, message));
    EXPECT_EQ(first->rect.right, 20);
    EXPECT_TRUE(message.empty());

    s.seams = true;
    s.upDownSeam = 2.0f;
    // With a 2 cm seam, 19.5 needs 21.5 cm, more than the 20 available; the width stays 20.
    EXPECT_FALSE(pattern.ApplyToSelected(0, 0, 19.5f, 20.0f, s, message));
    EXPECT_FLOAT_EQ(first->width, 20.0f);

    // 18 + 2 = 20 fits. The rect becomes 18 x 15, and composed is rebuilt 200 px wide, which is 18
    // cm plus its 2 cm seam.
    ASSERT_TRUE(pattern.ApplyToSelected(0, 0, 18.0f, 15.0f, s, message));
    EXPECT_EQ(first->rect.right, 18);
    EXPECT_EQ(first->rect.bottom, 15);
    EXPECT_EQ(first->composed.GetWidth(), 200);

    // An invalid size is a separate failure, and it does fill message.
    EXPECT_FALSE(pattern.ApplyToSelected(0, 0, 0.0f, 15.0f, s, message));
    EXPECT_EQ(message, kBadTileSize);

    // With no tile selected there is nothing to apply to, so the call returns false.
    pattern.Select(nullptr);
    EXPECT_FALSE(pattern.ApplyToSelected(50, 50, 10.0f, 10.0f, s, message));
}

TEST(TilePlacing, ADraggedTileSnapsAgainstItsNeighbourOrStays) {
    CTilePattern pattern;
    const TilePatternSettings s;
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kRed), 20.0f, 20.0f, s, Rect(0, 0, 20, 20)));
    // ResetSnap clears what SnapTilePosition remembers between calls, so each scenario starts
    // afresh.
    pattern.ResetSnap();
    // Moving left from free space at x = 30 into the tile: stops touching it.
    EXPECT_EQ(pattern.SnapTilePosition(30, 0, 20.0f, 20.0f, nullptr), std::make_pair(30, 0));
    // At x = 15, the 20-wide tile would overlap the one at 0..20, so it snaps to 20 and touches
    // that tile's right edge.
    EXPECT_EQ(pattern.SnapTilePosition(15, 0, 20.0f, 20.0f, nullptr), std::make_pair(20, 0));
    // Coming from the left, it stops at its left edge.
    pattern.ResetSnap();
    ASSERT_FALSE(pattern.AddTile(SolidBmp(4, 4, kBlue), 20.0f, 20.0f, s, Rect(60, 0, 80, 20)));
    EXPECT_EQ(pattern.SnapTilePosition(25, 0, 20.0f, 20.0f, nullptr), std::make_pair(25, 0));
    // Moving right from 25 to 45, the span 45..65 would overlap the tile at 60, so it stops at 40
    // with its right edge on 60.
    EXPECT_EQ(pattern.SnapTilePosition(45, 0, 20.0f, 20.0f, nullptr), std::make_pair(40, 0));
    // Too narrow a gap to touch either: it stays where it was.
    pattern.ResetSnap();
    // A 45-wide tile cannot fit the 40-unit gap between 20 and 60. (-1, -1) tells the caller to
    // keep the previous position.
    EXPECT_EQ(pattern.SnapTilePosition(25, 0, 45.0f, 20.0f, nullptr), std::make_pair(-1, -1));

    // The drag rectangle stays inside the view.
    pattern.ResetSnap();
    // A 20-wide rect at x = 390 in a 400-wide view is pulled back, so its right edge is 399 and
    // its left edge 379.
    const CanvasRect r = pattern.DragRectangle(390, 300, 20.0f, 20.0f, 400, nullptr);
    EXPECT_EQ(r.right, 399);
    EXPECT_EQ(r.left, 379);
}
