/*
 * Checks how ImageDrawContext and RecordingDrawContext measure and place text: extents against the
 * painted ink, measures kept per font and text, opaque backgrounds, escapement, alignment, and the
 * sign rule for font height under a mapping mode. The image tests start from a white or red fill
 * and locate the ink with InkBox and CountPixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <vector>

#include "PixelTestUtil.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"

namespace draw {
namespace {

using test::CountPixels;
using test::FillWith;
using test::InkBox;

constexpr COLORREF kWhite = Rgb(255, 255, 255);
constexpr COLORREF kRed = Rgb(255, 0, 0);

Font MakeFont(const char* face, int32_t height, int32_t escapement = 0) {
    Font font;
    font.faceName = face;
    font.height = height;
    font.escapement = escapement;
    return font;
}

TEST(TextTest, ChineseTextDrawsInsideItsExtent) {
    ImageDrawContext dc(300, 100);
    FillWith(dc, kWhite);
    dc.SetBkMode(TRANSPARENT);
    // A negative height asks for a 32-pixel character height rather than a 32-pixel cell.
    dc.SelectFont(MakeFont("Arial", -32));
    const Size extent = dc.GetTextExtent("室內設計");
    // Four full-width characters of a 32-pixel em.
    EXPECT_NEAR(extent.cx, 128, 4);
    // The extent height is the font's cell height, not the height of the ink.
    EXPECT_EQ(extent.cy, dc.GetTextMetrics().height);

    dc.TextOut(10, 20, "室內設計");
    const Rect ink = InkBox(dc, kWhite);
    EXPECT_GT(CountPixels(dc, ink, [](COLORREF p) { return p != kWhite; }), 300);
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 20);
    // One pixel of slack on the right and bottom of the measured box.
    EXPECT_LE(ink.right, 10 + extent.cx + 1);
    EXPECT_LE(ink.bottom, 20 + extent.cy + 1);
    // About 128 pixels are expected, so more than 100 means all four characters drew with real
    // glyphs.
    EXPECT_GT(ink.Width(), 100) << "every character drew, none fell back to nothing";
}

// Measuring keeps what it laid out; a text measured again in a font that
// differs in one thing only must not get the other font's measure.
TEST(TextTest, EachFontKeepsItsOwnMeasureWhenMeasuredInTurn) {
    struct Case {
        const char* what;
        Font font;
        const char* text;
    };
    Font bold = MakeFont("Arial", -20);
    bold.weight = 700;
    Font italic = MakeFont("Arial", -20);
    italic.italic = true;
    const Case cases[] = {
        {"plain", MakeFont("Arial", -20), "Wide Plan"},
        {"taller", MakeFont("Arial", -40), "Wide Plan"},
        {"cell height", MakeFont("Arial", 20), "Wide Plan"},
        {"bold", bold, "Wide Plan"},
        {"italic", italic, "Wide Plan"},
        {"other text", MakeFont("Arial", -20), "Wide Plan 2"},
    };
    ImageDrawContext dc(10, 10);
    std::vector<Size> first;
    for (const Case& c : cases) {
        dc.SelectFont(c.font);
        first.push_back(dc.GetTextExtent(c.text));
    }
    // Confirms the cases really measure differently, since otherwise getting the first values back
    // would prove nothing.
    EXPECT_NE(first[0].cx, first[1].cx);
    EXPECT_NE(first[0].cx, first[5].cx);
    // Two rounds over the cases, so every font is measured again right after a different one,
    // including after the last case.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            dc.SelectFont(cases[i].font);
            EXPECT_EQ(dc.GetTextExtent(cases[i].text).cx, first[i].cx) << cases[i].what;
        }
    }
    // A mapping that halves the pixels halves the device layout, not the
    // logical measure.
    dc.SelectFont(cases[1].font);
    // With window 2 and viewport 1 there are two logical units per pixel; the extent is still
    // returned in logical units, within 2 of the first measure.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    EXPECT_NEAR(dc.GetTextExtent(cases[1].text).cx, first[1].cx, 2);
}

TEST(TextTest, OpaqueBackgroundFillsTheTextCell) {
    ImageDrawContext dc(200, 60);
    FillWith(dc, kRed);
    dc.SetBkColor(kWhite);
    // Without SetBkMode the context is expected to paint the background opaquely, in white over
    // the red fill.
    dc.SelectFont(MakeFont("Arial", 20));
    dc.TextOut(10, 10, "Plan 公尺");
    const Size extent = dc.GetTextExtent("Plan 公尺");
    // The cell is shrunk by one pixel on each side so that edge pixels do not count; no red may
    // remain inside it.
    const Rect inner{11, 11, 10 + extent.cx - 1, 10 + extent.cy - 1};
    EXPECT_EQ(CountPixels(dc, inner, [](COLORREF p) { return p == kRed; }), 0);
    // One pixel past the right end of the cell stays red, so the background fill stops at the
    // extent.
    EXPECT_EQ(dc.GetPixel(10 + extent.cx + 1, 15), kRed);
}

TEST(TextTest, EscapementTurnsTextCounterClockwise) {
    ImageDrawContext dc(200, 200);
    FillWith(dc, kWhite);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    // Escapement is in tenths of a degree, so 900 turns the text 90 degrees.
    dc.SelectFont(MakeFont("Arial", -24, 900));
    dc.TextOut(100, 180, "HHHHHH");
    const Rect ink = InkBox(dc, kWhite);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GT(ink.Height(), 3 * ink.Width()) << "reads upwards";
    EXPECT_LE(ink.bottom, 181) << "starts at the reference point and goes up";
    EXPECT_LE(ink.right, 101) << "the letters stand on the baseline, tops to the left";
    // The ink may reach at most one 24-pixel em to the left of the reference point.
    EXPECT_GE(ink.left, 100 - 24);
}

TEST(TextTest, AlignmentPlacesTheReferencePoint) {
    struct Case {
        uint32_t align;
        int32_t expectedCentreX;  // relative to the reference point
        bool inkAbove;            // the glyphs end at the reference line
    };
    // Centre with baseline puts the ink centred and above the point; right with bottom puts it to
    // the left and above; left with top puts it to the right and below.
    const Case cases[] = {
        {TA_CENTER | TA_BASELINE, 0, true},
        {TA_RIGHT | TA_BOTTOM, -1, true},
        {TA_LEFT | TA_TOP, 1, false},
    };
    for (const Case& c : cases) {
        ImageDrawContext dc(300, 120);
        FillWith(dc, kWhite);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(c.align);
        dc.SelectFont(MakeFont("Arial", -30));
        dc.TextOut(150, 60, "HHHH");
        const Rect ink = InkBox(dc, kWhite);
        const int32_t centre = (ink.left + ink.right) / 2 - 150;
        if (c.expectedCentreX == 0) {
            EXPECT_NEAR(centre, 0, 2) << c.align;
        } else {
            EXPECT_EQ(centre > 0, c.expectedCentreX > 0) << c.align;
        }
        // The bottom may touch row 60 plus one pixel and still count as above the reference line.
        EXPECT_EQ(ink.bottom <= 61, c.inkAbove) << c.align;
        EXPECT_EQ(ink.top >= 60, !c.inkAbove) << c.align;
    }
}

// A positive height sets the cell height and a negative one sets the character height. Under
// MM_ISOTROPIC with window 10 and viewport 25 (2.5 pixels per unit), both metrics and extents must
// stay the same in logical units, within 1.
TEST(TextTest, FontHeightFollowsTheSignRuleInLogicalUnits) {
    RecordingDrawContext dc;
    dc.SelectFont(MakeFont("Arial", 40));
    EXPECT_NEAR(dc.GetTextMetrics().height, 40, 1) << "positive: the cell height";
    dc.SelectFont(MakeFont("Arial", -40));
    const TextMetrics em = dc.GetTextMetrics();
    EXPECT_GT(em.height, 42) << "negative: the character height, the cell is taller";
    const Size extent = dc.GetTextExtent("HHHH");

    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(25, 25);
    EXPECT_NEAR(dc.GetTextMetrics().height, em.height, 1);
    EXPECT_NEAR(dc.GetTextExtent("HHHH").cx, extent.cx, 1);
}

}  // namespace
}  // namespace draw
