/*
 * Checks that ImageDrawContext, which draws into an in-memory image through calls named after
 * Windows GDI ones, reproduces Windows pixel results on top of cairo. Each test makes its own
 * context, fills it through the PixelTestUtil helpers and draws. It then reads the pixels back
 * with GetPixel, CountPixels, RunsAlongRow, InkBox or the raw ImageBytes. The cases pin down
 * left-out end points and box edges, XOR drawing that undoes itself, pen widths and dash lengths
 * under a scaled mapping, arc direction, background modes, DIB row order and when a clip takes
 * effect.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "PixelTestUtil.h"
#include "platform/draw/ImageDrawContext.h"
#include "support/ImageBytes.h"

namespace draw {
namespace {

using test::CountPixels;
using test::FillWith;
using test::InkBox;
using test::RunsAlongRow;

constexpr COLORREF kWhite = Rgb(255, 255, 255);
constexpr COLORREF kBlack = Rgb(0, 0, 0);
constexpr COLORREF kRed = Rgb(255, 0, 0);

// Stripes, bands, a hatch and scattered pixels, so that no XOR result can
// pass by accident on a flat colour.
void PaintBusyBackground(ImageDrawContext& dc) {
    // Each column is one solid colour. The uint8_t casts wrap past 255, so the colours cycle
    // across the width.
    for (int32_t x = 0; x < dc.Width(); ++x) {
        dc.FillRect({x, 0, x + 1, dc.Height()},
                    Brush::Solid(Rgb(uint8_t(x * 7), uint8_t(255 - x * 3), uint8_t(x * 13))));
    }
    dc.SetBkColor(Rgb(10, 200, 90));
    dc.FillRect({0, 40, dc.Width(), 90}, Brush::Hatched(HS_DIAGCROSS, Rgb(250, 250, 0)));
    // Scatters 400 pixels by stepping 37 and 53 modulo the size; for example, i = 5 lands on (185,
    // 115) in a 200 x 150 image.
    for (int32_t i = 0; i < 400; ++i) {
        dc.SetPixel((i * 37) % dc.Width(), (i * 53) % dc.Height(), Rgb(uint8_t(i), 0, 255));
    }
}

TEST(ImageDrawContextTest, XorPreviewDrawnTwiceLeavesBackBufferUnchanged) {
    ImageDrawContext dc(200, 150);
    PaintBusyBackground(dc);
    const std::vector<uint8_t> before = ImageBytes(dc);

    // The pass draws a cosmetic line, a wide square-capped rectangle, a dotted ellipse and a
    // hatched polygon, so every pen and brush path takes part in the XOR.
    auto drawPreview = [&dc] {
        dc.SetROP2(R2_XORPEN);
        dc.SelectBrush(Brush::Null());
        dc.SelectPen(Pen::Create(PS_SOLID, 0, Rgb(32, 64, 128)));
        dc.MoveTo(5, 140);
        dc.LineTo(190, 7);
        dc.SelectPen(Pen::CreateExt(PS_GEOMETRIC | PS_ENDCAP_SQUARE, 5, Rgb(0, 255, 255)));
        dc.Rectangle(20, 15, 120, 100);
        dc.SetBkColor(Rgb(0x12, 0x34, 0x56));  // dotted gaps are XORed with it
        dc.SelectPen(Pen::Create(PS_DOT, 0, Rgb(200, 10, 10)));
        dc.Ellipse(60, 30, 185, 145);
        dc.SelectBrush(Brush::Hatched(HS_CROSS, Rgb(90, 90, 255)));
        const Point triangle[] = {{100, 5}, {160, 70}, {40, 70}};
        dc.Polygon(triangle);
    };
    drawPreview();
    // The first pass must change the image, or the restored check below would prove nothing.
    EXPECT_NE(ImageBytes(dc), before);
    drawPreview();
    // XOR is its own inverse, so the same pass again brings back every byte, even where figures
    // overlap.
    EXPECT_EQ(ImageBytes(dc), before);
}

TEST(ImageDrawContextTest, XorRectangleOfFourLinesCoversEveryOutlinePixelOnce) {
    // Each LineTo leaves out its last pixel, so each corner is XORed once:
    // no corner is missing and none cancels itself out.
    ImageDrawContext dc(64, 64);
    FillWith(dc, kBlack);
    const COLORREF pen = Rgb(0, 255, 255);
    dc.SetROP2(R2_XORPEN);
    dc.SelectPen(Pen::Create(PS_SOLID, 0, pen));
    dc.MoveTo(10, 10);
    dc.LineTo(50, 10);
    dc.LineTo(50, 40);
    dc.LineTo(10, 40);
    dc.LineTo(10, 10);
    const auto onOutline = [](int32_t x, int32_t y) {
        return ((y == 10 || y == 40) && x >= 10 && x <= 50) ||
               ((x == 10 || x == 50) && y >= 10 && y <= 40);
    };
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            // ASSERT stops at the first wrong pixel instead of reporting thousands of them.
            ASSERT_EQ(dc.GetPixel(x, y), onOutline(x, y) ? pen : kBlack) << x << "," << y;
        }
    }
}

TEST(ImageDrawContextTest, FiguresKeepTheWindowsPixelConventions) {
    struct Case {
        const char* what;
        Point inside;
        Point outside;
    };
    ImageDrawContext dc(80, 80);
    FillWith(dc, kWhite);
    dc.SelectBrush(Brush::Null());
    dc.MoveTo(0, 0);
    dc.LineTo(10, 0);
    dc.MoveTo(10, 2);
    dc.LineTo(0, 2);
    dc.MoveTo(0, 4);
    // From (0,4) to (5,9) the line takes one pixel per step: (4,8) is drawn, the end (5,9) is left
    // out, and (3,6) beside (2,6) stays white.
    dc.LineTo(5, 9);
    dc.Rectangle(20, 20, 30, 30);
    // The box runs to 51, so the ellipse's right-most pixel is at 50.
    dc.Ellipse(40, 0, 51, 11);
    dc.SelectPen(Pen::Stock(NULL_PEN));
    dc.SelectBrush(Brush::Solid(kBlack));
    // With no pen only the fill is drawn, covering 20 to 28 across, one pixel short of the 29 that
    // a pen outline reaches.
    dc.Rectangle(20, 40, 30, 50);
    const Case cases[] = {
        {"line to the right: first pixel", {0, 0}, {10, 0}},
        {"line to the right: last pixel left out", {9, 0}, {10, 0}},
        {"line to the left: first pixel", {10, 2}, {0, 2}},
        {"line to the left: last pixel left out", {1, 2}, {0, 2}},
        {"diagonal: one pixel per step", {4, 8}, {5, 9}},
        {"diagonal: no thickening", {2, 6}, {3, 6}},
        {"rectangle: right edge inside the box", {29, 25}, {30, 25}},
        {"rectangle: bottom edge inside the box", {25, 29}, {25, 30}},
        {"rectangle: no fill with a null brush", {20, 20}, {25, 25}},
        {"ellipse: rightmost pixel inside the box", {50, 5}, {51, 5}},
        {"ellipse: leftmost pixel on the box", {40, 5}, {39, 5}},
        {"rectangle without pen: one pixel smaller", {28, 48}, {29, 48}},
        {"rectangle without pen: from the top left", {20, 40}, {19, 40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dc.GetPixel(c.inside.x, c.inside.y), kBlack) << c.what;
        EXPECT_EQ(dc.GetPixel(c.outside.x, c.outside.y), kWhite) << c.what;
    }
}

TEST(ImageDrawContextTest, CosmeticPenStaysOnePixelWhileGeometricPenScales) {
    struct Case {
        const char* what;
        Pen pen;
        int expectedRows;
    };
    const Case cases[] = {
        {"cosmetic", Pen::Create(PS_SOLID, 0, kBlack), 1},
        {"cosmetic dashed", Pen::Create(PS_DASH, 0, kBlack), 1},
        {"simple pen of width 2", Pen::Create(PS_SOLID, 2, kBlack), 8},
        {"geometric flat width 3", Pen::CreateExt(PS_GEOMETRIC | PS_ENDCAP_FLAT, 3, kBlack), 12},
    };
    for (const Case& c : cases) {
        ImageDrawContext dc(100, 100);
        FillWith(dc, kWhite);
        // One logical unit becomes four pixels, so the line lies on device row 40 and device
        // column 10 crosses it.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1, 1);
        dc.SetViewportExt(4, 4);
        dc.SelectPen(c.pen);
        dc.MoveTo(2, 10);
        dc.LineTo(20, 10);
        // Counts the black pixels down device column 10: a width-0 pen stays one pixel, while
        // widths 2 and 3 scale to 8 and 12.
        const int rows = CountPixels(dc, {10, 0, 11, 100}, [](COLORREF p) { return p == kBlack; });
        EXPECT_EQ(rows, c.expectedRows) << c.what;
    }
}

TEST(ImageDrawContextTest, DashedPensLeaveGapsWhereExpected) {
    struct Case {
        const char* what;
        Pen pen;
        int scale;
        std::vector<int> runs;  // ink, gap, ink, gap, ink from x = 0
    };
    const uint32_t dash[] = {51, 21};
    const Case cases[] = {
        {"cosmetic dash", Pen::Create(PS_DASH, 0, kBlack), 1, {18, 6, 18, 6, 18}},
        {"cosmetic dot", Pen::Create(PS_DOT, 0, kBlack), 1, {3, 3, 3, 3, 3}},
        {"cosmetic dash under a scaled mapping",
         Pen::Create(PS_DASH, 0, kBlack),
         2,
         {18, 6, 18, 6, 18}},
        {"cosmetic dash-dot", Pen::Create(PS_DASHDOT, 0, kBlack), 1, {9, 6, 3, 6, 9}},
        {"user style, flat ends",
         Pen::CreateExt(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_USERSTYLE, 6, kBlack, dash),
         1,
         {51, 21, 51, 21, 51}},
        {"user style scales with the mapping",
         Pen::CreateExt(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_USERSTYLE, 3, kBlack, dash),
         2,
         {102, 42, 102, 42, 102}},
    };
    for (const Case& c : cases) {
        ImageDrawContext dc(800, 40);
        FillWith(dc, kWhite);
        // Transparent mode leaves the gaps white; otherwise they would take the background colour,
        // as the next test shows.
        dc.SetBkMode(TRANSPARENT);
        dc.SetMapMode(MM_ANISOTROPIC);
        // The viewport scale stretches the logical units. User-style dashes and gaps grow with it
        // (51 and 21 become 102 and 42), while cosmetic dashes keep their pixel lengths.
        dc.SetViewportExt(c.scale, c.scale);
        dc.SelectPen(c.pen);
        dc.MoveTo(0, 10);
        dc.LineTo(390, 10);
        std::vector<int> runs = RunsAlongRow(dc, 10 * c.scale, 0, 800, kWhite);
        // Only the first five runs are compared, so whatever follows them along the rest of the
        // line does not matter.
        runs.resize(c.runs.size());
        EXPECT_EQ(runs, c.runs) << c.what;
    }
}

TEST(ImageDrawContextTest, OpaqueBackgroundFillsTheGapsOfCosmeticDashes) {
    ImageDrawContext dc(60, 10);
    FillWith(dc, kWhite);
    dc.SetBkColor(kRed);
    dc.SelectPen(Pen::Create(PS_DASH, 0, kBlack));
    dc.MoveTo(0, 5);
    dc.LineTo(48, 5);
    EXPECT_EQ(dc.GetPixel(17, 5), kBlack);
    // Without SetBkMode the background stays opaque, so the gap after the first 18-pixel dash,
    // pixels 18 to 23, takes the red background colour.
    EXPECT_EQ(dc.GetPixel(18, 5), kRed);
    EXPECT_EQ(dc.GetPixel(23, 5), kRed);
    EXPECT_EQ(dc.GetPixel(24, 5), kBlack);
    // The end point 48 is left out, so that pixel stays white.
    EXPECT_EQ(dc.GetPixel(48, 5), kWhite);
}

TEST(ImageDrawContextTest, ArcRunsCounterClockwiseByDefault) {
    struct Case {
        int32_t direction;
        bool inkUpperRight;  // the quarter from east up to north
        bool inkLowerLeft;
    };
    const Case cases[] = {{AD_COUNTERCLOCKWISE, true, false}, {AD_CLOCKWISE, false, true}};
    for (const Case& c : cases) {
        ImageDrawContext dc(120, 120);
        FillWith(dc, kWhite);
        dc.SetArcDirection(c.direction);
        // Circle of radius 50 around (60.5, 60.5); from the east radial to
        // the north radial.
        dc.Arc(10, 10, 111, 111, 110, 60, 60, 10);
        const auto ink = [](COLORREF p) { return p != kWhite; };
        // The upper-right box holds the quarter's midpoint, about (95.9, 25.1) at 45 degrees.
        // Counterclockwise drawing runs that short quarter; clockwise drawing goes the long way,
        // through the lower-left box around (25, 96).
        const bool upperRight = CountPixels(dc, {93, 23, 99, 29}, ink) > 0;
        const bool lowerLeft = CountPixels(dc, {22, 92, 28, 98}, ink) > 0;
        EXPECT_EQ(upperRight, c.inkUpperRight) << c.direction;
        EXPECT_EQ(lowerLeft, c.inkLowerLeft) << c.direction;
        // Both radial ends lie on the circle: east (110, 60), north (60, 10).
        EXPECT_GT(CountPixels(dc, {108, 58, 112, 63}, ink), 0) << c.direction;
        EXPECT_GT(CountPixels(dc, {58, 9, 63, 13}, ink), 0) << c.direction;
    }
}

TEST(ImageDrawContextTest, PieFillsTheWedgeAndChordTheSegment) {
    // The quarter from the east radial up to the north one, of a circle of
    // radius 50 around (60.5, 60.5), filled black.
    struct Case {
        bool pie;
        bool inkNearCentre;  // between the chord and the centre
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        ImageDrawContext dc(120, 120);
        FillWith(dc, kWhite);
        dc.SelectBrush(Brush::Solid(kBlack));
        if (c.pie) {
            // Both figures use the same radials; the chord is the line from (110,60) to (60,10),
            // that is, y = x - 50.
            dc.Pie(10, 10, 111, 111, 110, 60, 60, 10);
        } else {
            dc.Chord(10, 10, 111, 111, 110, 60, 60, 10);
        }
        EXPECT_EQ(dc.GetPixel(95, 25), kBlack) << c.pie;  // beyond the chord, inside the arc
        // (70,50) lies 30 below that line, between it and the centre, so only the pie's wedge
        // reaches it.
        EXPECT_EQ(dc.GetPixel(70, 50) == kBlack, c.inkNearCentre) << c.pie;
        EXPECT_EQ(dc.GetPixel(40, 80), kWhite) << c.pie;  // the opposite quarter
    }
}

TEST(ImageDrawContextTest, HatchBrushPaintsBackgroundOnlyWhenOpaque) {
    ImageDrawContext dc(16, 16);
    const Brush hatch = Brush::Hatched(HS_HORIZONTAL, kBlack);
    FillWith(dc, kRed);
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect({0, 0, 16, 16}, hatch);
    const Rect all{0, 0, 16, 16};
    // HS_HORIZONTAL gives two black rows in 16, so with a transparent background the other 14 rows
    // keep the red underneath.
    EXPECT_EQ(CountPixels(dc, all, [](COLORREF p) { return p == kBlack; }), 2 * 16);
    EXPECT_EQ(CountPixels(dc, all, [](COLORREF p) { return p == kRed; }), 14 * 16);

    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kWhite);
    dc.FillRect({0, 0, 16, 16}, hatch);
    // Opaque mode paints those 14 rows in the background colour.
    EXPECT_EQ(CountPixels(dc, all, [](COLORREF p) { return p == kWhite; }), 14 * 16);
}

// The context keeps the last solid colour it gave cairo; a hatch or a
// picture painted in between must not leave its pattern as that colour.
TEST(ImageDrawContextTest, SolidColourAfterAPatternIsPaintedAgain) {
    ImageDrawContext dc(24, 8);
    FillWith(dc, kWhite);
    dc.SetBkMode(TRANSPARENT);
    const Rect first{0, 0, 8, 8};
    const Rect hatched{8, 0, 16, 8};
    const Rect last{16, 0, 24, 8};
    dc.FillRect(first, Brush::Solid(kRed));
    dc.FillRect(hatched, Brush::Hatched(HS_HORIZONTAL, kBlack));
    // The hatch between the two red fills changes what cairo draws with. This fill is red in all
    // 64 pixels only if the colour is given to cairo again.
    dc.FillRect(last, Brush::Solid(kRed));
    EXPECT_EQ(CountPixels(dc, last, [](COLORREF p) { return p == kRed; }), 64);

    // Lines of the pen in that colour after a hatch, too.
    FillWith(dc, kWhite);
    dc.SelectPen(Pen::Create(PS_SOLID, 1, kRed));
    dc.FillRect(hatched, Brush::Hatched(HS_VERTICAL, kBlack));
    dc.MoveTo(16, 3);
    // A vertical line and a diagonal line of four pixels each give at least eight red pixels, and
    // no other colour may appear in that area.
    dc.LineTo(16, 7);
    dc.MoveTo(17, 3);
    dc.LineTo(21, 7);
    EXPECT_GE(CountPixels(dc, last, [](COLORREF p) { return p == kRed; }), 8);
    EXPECT_EQ(CountPixels(dc, last, [](COLORREF p) { return p != kRed && p != kWhite; }), 0);
}

TEST(ImageDrawContextTest, StretchDIBitsReadsRowsInTheBlocksOrder) {
    // Two rows of two pixels, BGR, each row padded to eight bytes. Stored
    // first: blue, green; stored second: red, white.
    const uint8_t bits24[] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    // Two pixels at four bytes each already fill eight bytes, so these rows need no padding.
    const uint8_t bits32[] = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0};
    constexpr COLORREF kBlue = Rgb(0, 0, 255);
    struct Case {
        const char* what;
        // Holds width, height, bits per pixel and the bytes; a negative height marks rows stored
        // top-down.
        DibPixels pixels;
        Rect source;  // x, y, width, height
        Rect dest;    // x, y, width, height
        COLORREF topLeft, topRight, bottomLeft;
    };
    // In the last case the source band starts at y = 1, counted from the bottom of a bottom-up
    // block. It is therefore the row stored second, red and white, stretched over the whole image.
    const Case cases[] = {
        {"bottom-up: the first stored row is the bottom",
         {2, 2, 24, bits24},
         {0, 0, 2, 2},
         {0, 0, 20, 20},
         kRed,
         kWhite,
         kBlue},
        {"top-down: the first stored row is the top",
         {2, -2, 24, bits24},
         {0, 0, 2, 2},
         {0, 0, 20, 20},
         kBlue,
         Rgb(0, 255, 0),
         kRed},
        {"32-bit rows", {2, 2, 32, bits32}, {0, 0, 2, 2}, {0, 0, 20, 20}, kRed, kWhite, kBlue},
        {"bottom-up band counted from the bottom",
         {2, 2, 24, bits24},
         {0, 1, 2, 1},
         {0, 0, 20, 20},
         kRed,
         kWhite,
         kRed},
    };
    for (const Case& c : cases) {
        ImageDrawContext dc(20, 20);
        FillWith(dc, kBlack);
        const int32_t rows =
            dc.StretchDIBits(c.dest.left, c.dest.top, c.dest.right, c.dest.bottom, c.source.left,
                             c.source.top, c.source.right, c.source.bottom, c.pixels);
        // StretchDIBits returns the number of source rows it copied, here the source height.
        EXPECT_EQ(rows, c.source.bottom) << c.what;
        EXPECT_EQ(dc.GetPixel(0, 0), c.topLeft) << c.what;
        EXPECT_EQ(dc.GetPixel(19, 0), c.topRight) << c.what;
        EXPECT_EQ(dc.GetPixel(0, 19), c.bottomLeft) << c.what;
    }
    ImageDrawContext dc(20, 20);
    // Rows 1 to 2 would need a third row in a two-row block, so nothing is drawn and 0 comes back.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 20, 20, 0, 1, 2, 2, {2, 2, 24, bits24}), 0)
        << "a source beyond the block is refused";
}

TEST(ImageDrawContextTest, ClipRectangleLimitsEveryKindOfDrawing) {
    ImageDrawContext dc(40, 40);
    FillWith(dc, kWhite);
    dc.SetMapMode(MM_ANISOTROPIC);
    // With the view scaled by 2, the logical clip 5 to 10 covers device pixels 10 to 20, while
    // GetClipBox answers in logical units.
    dc.SetViewportExt(2, 2);
    EXPECT_EQ(dc.IntersectClipRect(5, 5, 10, 10), SIMPLEREGION);
    EXPECT_EQ(dc.GetClipBox(), (Rect{5, 5, 10, 10}));
    dc.FillRect({0, 0, 20, 20}, Brush::Solid(kBlack));
    dc.SetROP2(R2_XORPEN);
    dc.SelectPen(Pen::Create(PS_SOLID, 0, kRed));
    dc.MoveTo(0, 15);
    // Logical row 15 falls on device row 30, outside the clip, so this line leaves no pixel.
    // Logical row 7 falls on device row 14, inside it.
    dc.LineTo(20, 15);
    dc.MoveTo(0, 7);
    dc.LineTo(20, 7);
    EXPECT_EQ(InkBox(dc, kWhite), (Rect{10, 10, 20, 20}));
    EXPECT_EQ(dc.GetPixel(12, 14), kRed) << "XORed over the black fill";
    EXPECT_EQ(dc.GetPixel(12, 15), kBlack);
    dc.RemoveClip();
    // Without a clip the box is the whole 40-pixel image, which is 20 logical units under the
    // scale.
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 20, 20}));
}

// The clip reaches cairo lazily at the next drawing, so every change is
// followed by a fill in a colour of its own, and the pixels of that colour
// must be exactly the expected rectangle.
TEST(ImageDrawContextTest, EachClipChangeTakesEffectAtTheNextDrawing) {
    struct Step {
        const char* what;
        std::function<void(ImageDrawContext&)> change;
        Rect fill;
        Rect painted;
    };
    const Rect whole{0, 0, 20, 20};
    // The second clip intersects with the first, so {2,2,15,15} and {5,0,20,10} give {5,2,15,10}.
    // Reversed corners are put in order for clips and fills alike.
    const Step steps[] = {
        {"first clip",
         [](ImageDrawContext& dc) { dc.IntersectClipRect(2, 2, 15, 15); },
         whole,
         {2, 2, 15, 15}},
        {"second clip narrows",
         [](ImageDrawContext& dc) { dc.IntersectClipRect(5, 0, 20, 10); },
         whole,
         {5, 2, 15, 10}},
        {"clip inside a saved state",
         [](ImageDrawContext& dc) {
             // The clip set after SaveDC is undone by RestoreDC(-1), which returns to the most
             // recently saved state.
             dc.SaveDC();
             dc.IntersectClipRect(8, 4, 12, 8);
         },
         whole,
         {8, 4, 12, 8}},
        {"restored state brings its clip back",
         [](ImageDrawContext& dc) { EXPECT_TRUE(dc.RestoreDC(-1)); },
         whole,
         {5, 2, 15, 10}},
        {"removed clip", [](ImageDrawContext& dc) { dc.RemoveClip(); }, whole, whole},
        {"clip given right to left, bottom to top",
         [](ImageDrawContext& dc) { dc.IntersectClipRect(15, 12, 3, 4); },
         whole,
         {3, 4, 15, 12}},
        {"removed again", [](ImageDrawContext& dc) { dc.RemoveClip(); }, whole, whole},
        {"fill given right to left, bottom to top",
         [](ImageDrawContext&) {},
         {12, 9, 4, 2},
         {4, 2, 12, 9}},
    };
    ImageDrawContext dc(20, 20);
    FillWith(dc, kWhite);
    uint8_t shade = 0;
    // Each step adds 20 to the red part, so the eight fills get distinct colours, up to 160,
    // without wrapping.
    for (const Step& step : steps) {
        step.change(dc);
        shade += 20;
        const COLORREF color = Rgb(shade, 0, 255);
        dc.FillRect(step.fill, Brush::Solid(color));
        const auto isColor = [color](COLORREF pixel) { return pixel == color; };
        // Matching counts over the whole image and over the expected rectangle show that the
        // colour fills that rectangle and nothing else.
        EXPECT_EQ(CountPixels(dc, whole, isColor), step.painted.Width() * step.painted.Height())
            << step.what;
        EXPECT_EQ(CountPixels(dc, step.painted, isColor),
                  step.painted.Width() * step.painted.Height())
            << step.what;
    }
}

TEST(ImageDrawContextTest, InvertRectInvertsTwiceBackToTheStart) {
    ImageDrawContext dc(10, 10);
    FillWith(dc, Rgb(10, 20, 30));
    dc.InvertRect({2, 2, 5, 5});
    // Inverting flips each channel, so 10, 20, 30 becomes 245, 235, 225. The right and bottom
    // edges are left out, so (5,5) keeps its colour.
    EXPECT_EQ(dc.GetPixel(2, 2), Rgb(245, 235, 225));
    EXPECT_EQ(dc.GetPixel(5, 5), Rgb(10, 20, 30));
    dc.InvertRect({2, 2, 5, 5});
    EXPECT_EQ(dc.GetPixel(2, 2), Rgb(10, 20, 30));
}

}  // namespace
}  // namespace draw
