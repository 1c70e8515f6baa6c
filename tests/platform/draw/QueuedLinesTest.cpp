/*
 * Compares two ImageDrawContexts given the same steps, where one of them has its pixels read after
 * every step. Any byte that differs shows that queued thin lines were painted in another order,
 * clip, colour or raster operation than drawing them one by one would give. Each step is a closure
 * that ExpectSameBytesWithAndWithoutReading runs on both contexts in turn, over a gradient
 * background. CrowdedLines builds a fixed pseudo-random set of lines. The last two tests check
 * that SaveDC and RestoreDC keep the clip, and that a PDF context puts each page's lines on that
 * page, read back through pdftoppm.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PixelTestUtil.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/PdfDrawContext.h"
#include "support/ImageBytes.h"
#include "support/TempFolder.h"

// Thin solid lines along the axes wait to be stroked together; whatever is
// drawn or read in between must see exactly the pixels that lines painted
// at once would give. The references read the pixels after every call, which
// paints each line on its own.
namespace draw {
namespace {

// Every image is 160 by 120, and CrowdedLines picks its ends up to 20 pixels beyond each edge.
constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 120;

using Step = std::function<void(ImageDrawContext&)>;

// Walks the length of a, so b must be at least as long; both buffers come from images of the same
// size.
size_t DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i] ? 1 : 0;
    }
    return count;
}

// One-pixel columns of different colours, so XOR, NOT and background results differ from column to
// column; uint8_t wraps, e.g. x = 60 gives Rgb(300 → 44, 140, 660 → 148).
void PaintGradient(ImageDrawContext& dc) {
    for (int32_t x = 0; x < dc.Width(); ++x) {
        dc.FillRect({x, 0, x + 1, dc.Height()},
                    Brush::Solid(Rgb(uint8_t(x * 5), uint8_t(200 - x), uint8_t(x * 11))));
    }
}

// The steps once as they are and once reading the pixels after each one:
// the same bytes either way.
void ExpectSameBytesWithAndWithoutReading(const std::vector<Step>& steps, const char* what) {
    ImageDrawContext queued(kWidth, kHeight);
    ImageDrawContext read(kWidth, kHeight);
    PaintGradient(queued);
    PaintGradient(read);
    for (const Step& step : steps) {
        step(queued);
        step(read);
        // The returned bytes are discarded; only the read itself matters here.
        ImageBytes(read);
    }
    // Zero differing bytes is required; the message names the case that failed.
    EXPECT_EQ(DifferingBytes(ImageBytes(queued), ImageBytes(read)), 0u) << what;
}

// Lines crowded into a small image: shared ends, repeats, reversed copies,
// points, lines along the axes and at every slope, and lines running off.
std::vector<Step> CrowdedLines() {
    // A fixed seed makes every call produce the same lines, so each case in a loop draws an
    // identical set.
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> x(-20, kWidth + 20);
    std::uniform_int_distribution<int32_t> y(-20, kHeight + 20);
    // Multiplied by 9 this gives axis lines of up to 54 pixels either way; a zero step gives a
    // single point.
    std::uniform_int_distribution<int32_t> step(-6, 6);
    std::vector<Point> ends;
    for (int i = 0; i < 150; ++i) {
        const Point a{x(random), y(random)};
        ends.push_back(a);
        // Of the 150 lines, 30 are horizontal, 30 vertical, 30 short lines of any slope within 6
        // pixels, and 60 join two free random points.
        switch (i % 5) {
            case 0:
                ends.push_back({a.x + step(random) * 9, a.y});
                break;
            case 1:
                ends.push_back({a.x, a.y + step(random) * 9});
                break;
            case 2:
                ends.push_back({a.x + step(random), a.y + step(random)});
                break;
            default:
                ends.push_back({x(random), y(random)});
                break;
        }
    }
    // Appends each of the first 20 lines twice more, once as it was and once reversed, for 190
    // lines in all; the braced list copies its four points before insert can reallocate ends.
    for (size_t i = 0; i < 40; i += 2) {
        ends.insert(ends.end(), {ends[i], ends[i + 1], ends[i + 1], ends[i]});
    }
    std::vector<Step> lines;
    for (size_t i = 0; i < ends.size(); i += 2) {
        // The ends are captured by value, so each step stays valid after ends is gone.
        lines.push_back([a = ends[i], b = ends[i + 1]](ImageDrawContext& dc) {
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
        });
    }
    return lines;
}

TEST(QueuedLinesTest, LinesPaintTheBytesOfLinesPaintedOneByOne) {
    struct Case {
        const char* what;
        int32_t rop2;
        Pen pen;
        bool clipped;
    };
    const Case cases[] = {
        {"thin copy", R2_COPYPEN, Pen::Create(PS_SOLID, 0, Rgb(20, 90, 200)), false},
        {"thin copy clipped", R2_COPYPEN, Pen::Create(PS_SOLID, 0, Rgb(20, 90, 200)), true},
        {"thin xor", R2_XORPEN, Pen::Create(PS_SOLID, 0, Rgb(255, 0, 255)), false},
        {"thin not clipped", R2_NOT, Pen::Create(PS_SOLID, 0, 0), true},
        {"dotted copy", R2_COPYPEN, Pen::Create(PS_DOT, 0, Rgb(0, 0, 0)), false},
        {"wide copy", R2_COPYPEN, Pen::Create(PS_SOLID, 3, Rgb(0, 120, 0)), false},
    };
    for (const Case& c : cases) {
        // The setup step runs first on both contexts and captures c by reference; this holds
        // because the steps are used only within this loop iteration.
        std::vector<Step> steps{[&c](ImageDrawContext& dc) {
            dc.SelectPen(c.pen);
            dc.SetROP2(c.rop2);
            // An opaque background in yellow means the gaps of the dotted pen are painted too, and
            // they must match as well.
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(Rgb(250, 240, 0));
            if (c.clipped) {
                // The clip 17,9 to 131,101 cuts through many lines, so clipped ends must be the
                // same whether queued or not.
                dc.IntersectClipRect(17, 9, 131, 101);
            }
        }};
        const std::vector<Step> lines = CrowdedLines();
        steps.insert(steps.end(), lines.begin(), lines.end());
        ExpectSameBytesWithAndWithoutReading(steps, c.what);
    }
}

// Lines in several colours and clips (one colour across clip changes too),
// with every other kind of drawing between them, each over the lines before.
TEST(QueuedLinesTest, EveryOtherDrawingComesAfterTheLinesBeforeIt) {
    // Each call to grid moves the start by 3; the braced list is evaluated left to right, so the
    // nine grids start at 3, 6, 9, 12, 2, 5, 8, 11 and 1, and no two share a line.
    int32_t shift = 0;
    const auto grid = [&shift](COLORREF colour) {
        shift += 3;
        return [colour, first = shift % 13](ImageDrawContext& dc) {
            dc.SelectPen(Pen::Create(PS_SOLID, 0, colour));
            // Vertical lines run at x = first, first + 13 and so on below 160; horizontal lines at
            // y of 120 and beyond fall off the image.
            for (int32_t v = first; v < 160; v += 13) {
                dc.MoveTo(v, 0);
                dc.LineTo(v, 120);
                dc.MoveTo(0, v);
                dc.LineTo(160, v);
            }
        };
    };
    const std::vector<Step> steps{
        grid(Rgb(255, 0, 0)),
        grid(Rgb(0, 0, 255)),
        [](ImageDrawContext& dc) { dc.IntersectClipRect(10, 10, 150, 110); },
        grid(Rgb(0, 255, 0)),
        [](ImageDrawContext& dc) {
            // Saves the state under the 10,10 to 150,110 clip before narrowing it, so
            // RestoreDC(-1) returns to that clip for the next grid in the same green.
            dc.SaveDC();
            dc.IntersectClipRect(30, 20, 90, 70);
        },
        grid(Rgb(0, 255, 0)),
        [](ImageDrawContext& dc) { dc.RestoreDC(-1); },
        grid(Rgb(0, 255, 0)),
        [](ImageDrawContext& dc) {
            // Each of the following single steps draws something other than a queued line, and
            // each must land on top of the grid drawn before it.
            dc.FillRect({20, 20, 60, 50}, Brush::Solid(Rgb(1, 2, 3)));
        },
        grid(Rgb(0, 80, 80)),
        [](ImageDrawContext& dc) { dc.SetPixel(31, 31, Rgb(200, 100, 0)); },
        [](ImageDrawContext& dc) {
            dc.InvertRect({40, 40, 100, 60});
        },
        grid(Rgb(60, 60, 0)),
        [](ImageDrawContext& dc) {
            // A single XOR line in the grid's pen between two copy-mode grids; the mode is set
            // back so the next grid queues as usual.
            dc.SetROP2(R2_XORPEN);
            dc.MoveTo(0, 18);
            dc.LineTo(160, 18);
            dc.SetROP2(R2_COPYPEN);
        },
        grid(Rgb(0, 0, 90)),
        [](ImageDrawContext& dc) { dc.Rectangle(50, 30, 120, 90); },
        [](ImageDrawContext& dc) { dc.TextOut(20, 60, "Plan"); },
        [](ImageDrawContext& dc) { dc.RemoveClip(); },
        grid(Rgb(90, 0, 0)),
    };
    // All of these steps run on one pair of contexts, so state such as the clip carries from one
    // step to the next.
    ExpectSameBytesWithAndWithoutReading(steps, "interleaved");
}

// Figures in the lines' own colour may be painted before the lines still
// waiting; anything else in between (another colour, a brush of another
// colour, dash gaps, a raster operation, text) must still come after them.
TEST(QueuedLinesTest, FiguresBetweenTheLinesPaintOverThemAsDrawn) {
    const COLORREF ink = Rgb(20, 40, 160);
    // Eleven lines each way at 5, 16, … 115, all in the selected pen.
    const auto axisLines = [](ImageDrawContext& dc) {
        for (int32_t v = 5; v < 120; v += 11) {
            dc.MoveTo(v, 0);
            dc.LineTo(v, 120);
            dc.MoveTo(0, v);
            dc.LineTo(160, v);
        }
    };
    // The figures use the pen, brush and raster operation set up by the case just before them.
    const auto figures = [](ImageDrawContext& dc) {
        dc.MoveTo(3, 7);
        dc.LineTo(150, 101);
        dc.Ellipse(20, 14, 77, 60);
        dc.Pie(60, 40, 120, 110, 130, 40, 60, 90);
        dc.Chord(90, 10, 150, 50, 90, 20, 150, 45);
        const Point triangle[] = {{10, 100}, {70, 70}, {40, 118}};
        dc.Polygon(triangle);
        dc.Rectangle(100, 60, 140, 100);
    };
    struct Case {
        const char* what;
        Pen pen;
        Brush brush;
        int32_t rop2;
    };
    const Case cases[] = {
        {"same colour", Pen::Create(PS_SOLID, 0, ink), Brush::Solid(ink), R2_COPYPEN},
        {"same colour, hollow", Pen::Create(PS_SOLID, 0, ink), Brush::Null(), R2_COPYPEN},
        {"same colour, wide", Pen::Create(PS_SOLID, 4, ink), Brush::Solid(ink), R2_COPYPEN},
        {"other pen colour", Pen::Create(PS_SOLID, 0, Rgb(200, 0, 0)), Brush::Null(), R2_COPYPEN},
        {"other brush colour", Pen::Create(PS_SOLID, 0, ink), Brush::Solid(Rgb(0, 200, 0)),
         R2_COPYPEN},
        {"hatched brush", Pen::Create(PS_SOLID, 0, ink), Brush::Hatched(HS_CROSS, ink), R2_COPYPEN},
        {"dash gaps", Pen::Create(PS_DOT, 0, ink), Brush::Null(), R2_COPYPEN},
        {"xor", Pen::Create(PS_SOLID, 0, ink), Brush::Solid(ink), R2_XORPEN},
    };
    for (const Case& c : cases) {
        // The lambdas capture c and ink by reference, which stay valid for the call below in this
        // iteration.
        const std::vector<Step> steps{
            [&](ImageDrawContext& dc) {
                dc.SetBkMode(OPAQUE);
                dc.SetBkColor(Rgb(250, 240, 0));
                // The first batch of axis lines is queued in the ink pen before the figures are
                // drawn.
                dc.SelectPen(Pen::Create(PS_SOLID, 0, ink));
            },
            axisLines,
            [&](ImageDrawContext& dc) {
                dc.SelectPen(c.pen);
                dc.SelectBrush(c.brush);
                dc.SetROP2(c.rop2);
            },
            figures,
            [&](ImageDrawContext& dc) {
                // Returning to copy mode and the ink pen lets the lines after the figures queue
                // again, so text is drawn between two batches.
                dc.SetROP2(R2_COPYPEN);
                dc.SelectPen(Pen::Create(PS_SOLID, 0, ink));
            },
            axisLines,
            [](ImageDrawContext& dc) { dc.TextOut(30, 50, "Ab"); },
            axisLines,
        };
        ExpectSameBytesWithAndWithoutReading(steps, c.what);
    }
}

TEST(QueuedLinesTest, RestoringTheStateKeepsOrBringsBackItsClip) {
    // Clip 2,2 to 10,10 leaves 8 × 8 = 64 writable pixels, which is the count the fills below are
    // checked against.
    ImageDrawContext dc(20, 20);
    test::FillWith(dc, Rgb(255, 255, 255));
    dc.IntersectClipRect(2, 2, 10, 10);
    const int32_t level = dc.SaveDC();
    dc.SelectPen(Pen::Create(PS_SOLID, 0, Rgb(0, 0, 0)));
    // Restoring straight after saving, with only a pen change in between, must keep the clip set
    // before SaveDC.
    dc.RestoreDC(level);
    const Rect whole{0, 0, 20, 20};
    const auto red = [](COLORREF c) { return c == Rgb(255, 0, 0); };
    dc.FillRect(whole, Brush::Solid(Rgb(255, 0, 0)));
    EXPECT_EQ(test::CountPixels(dc, whole, red), 64);

    dc.SaveDC();
    dc.IntersectClipRect(4, 4, 6, 6);
    dc.FillRect(whole, Brush::Solid(Rgb(0, 0, 255)));
    // The 4,4 to 6,6 clip let only 4 blue pixels through; after RestoreDC the red fill must reach
    // all 64 pixels of the old clip again, covering the blue.
    dc.RestoreDC(-1);
    dc.FillRect(whole, Brush::Solid(Rgb(255, 0, 0)));
    EXPECT_EQ(test::CountPixels(dc, whole, red), 64);
}

// The darkest grey level in rows top..bottom of a page rendered by poppler.
int DarkestInRows(const std::filesystem::path& pgm, int top, int bottom) {
    // Returns -1 if the file cannot be opened, and 256 if the header or pixels cannot be read or
    // no row falls in range.
    FILE* file = std::fopen(pgm.c_str(), "rb");
    if (file == nullptr) {
        return -1;
    }
    int width = 0;
    int height = 0;
    int maxValue = 0;
    int darkest = 256;
    if (std::fscanf(file, "P5 %d %d %d", &width, &height, &maxValue) == 3) {
        // Consumes the single whitespace byte that ends a binary PGM header before the pixel data.
        std::fgetc(file);
        // One byte per pixel, so this reads only files whose maxValue is at most 255.
        std::vector<unsigned char> pixels(size_t(width) * size_t(height));
        if (std::fread(pixels.data(), 1, pixels.size(), file) == pixels.size()) {
            // The rows are clamped to the image, so a range past either edge reads only what
            // exists.
            for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
                for (int x = 0; x < width; ++x) {
                    darkest = std::min(darkest, int(pixels[size_t(y) * size_t(width) + x]));
                }
            }
        }
    }
    std::fclose(file);
    return darkest;
}

TEST(QueuedLinesTest, EachPdfPageKeepsTheLinesDrawnOnIt) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "lines.pdf";
    // A 200-point page at 72 dpi makes one device pixel one point, and pdftoppm at -r 72 renders
    // it back at the same scale, so rows keep their numbers.
    PdfDrawContext dc(file.string(), 200, 200, 72);
    ASSERT_TRUE(dc.Ok());
    dc.MoveTo(20, 40);
    dc.LineTo(180, 40);
    dc.EndPage();
    dc.MoveTo(20, 150);
    dc.LineTo(180, 150);
    ASSERT_TRUE(dc.Close());

    // With -gray, pdftoppm writes each page as prefix-N.pgm, which gives the page-1 and page-2
    // names below.
    const std::string command = "/usr/bin/pdftoppm -r 72 -gray '" + file.string() + "' '" +
                                (folder.Path() / "page").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path first = folder.Path() / "page-1.pgm";
    const std::filesystem::path second = folder.Path() / "page-2.pgm";
    // The line at y = 40 must darken rows 38 to 42 of page one, and rows 140 to 159 there must
    // stay white, so the second page's line did not end up on the first.
    EXPECT_LT(DarkestInRows(first, 38, 43), 128);
    EXPECT_EQ(DarkestInRows(first, 140, 160), 255);
    EXPECT_LT(DarkestInRows(second, 148, 153), 128);
    EXPECT_EQ(DarkestInRows(second, 30, 50), 255);
}

}  // namespace
}  // namespace draw
