/*
 * Prints through a PDF print service installed for each case and reads the PDF back, checking
 * where text jobs break pages, how header, line and footer pieces step the y cursor and what they
 * leave in the draw context, how a picture is fitted to the paper and cut into bands, and what a
 * failed printer leaves behind. A recording draw context captures each text, line and bitmap call
 * with the state it was drawn in, so positions, fonts and pens can be compared directly.
 */
#include "output/PrintJobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DibImage.h"
#include "output/ImagePrinting.h"
#include "platform/draw/FontConfiguration.h"
#include "platform/draw/RecordingDrawContext.h"
#include "support/PdfPrintService.h"
#include "support/TempFolder.h"

namespace {

std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back("line " + std::to_string(i));
    }
    return lines;
}

class PrintJobsTest : public ::testing::Test {
protected:
    // Each test draws with the program's font configuration, so face names and metrics come from
    // the program's fonts rather than the machine's.
    void SetUp() override { draw::UseProgramFontConfiguration(); }

    TempFolder m_folder;
};

// Expected page count and break lines for one input size.
struct TextJobCase {
    int lines;
    int pages;
    // The last line of page 1, the first of page 2; empty when none.
    std::string lastOfFirstPage;
    std::string firstOfSecondPage;
};

// A page holds 46 lines, and the break comes as soon as a page fills, even with nothing left to
// print: 46 lines give a second page with no text, and 91 lines give 46 + 45 and then an empty
// third page. Zero lines still print one page with its header.
TEST_F(PrintJobsTest, TextJobBreaksAfterFortySixThenFortyFiveLines) {
    const std::vector<TextJobCase> cases = {
        {0, 1, "", ""},
        {46, 2, "line 46", ""},
        {47, 2, "line 46", "line 47"},
        {91, 3, "line 46", "line 47"},
    };
    for (const TextJobCase& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::filesystem::path pdf =
            m_folder.Path() / ("text" + std::to_string(c.lines) + ".pdf");
        CPdfPrintService printer(pdf);
        CScopedPrintService installed(printer);
        // PrintTextLines returns 1 when the job went through; the failed-printer test sees 0.
        EXPECT_EQ(PrintTextLines(NumberedLines(c.lines)), 1);
        EXPECT_EQ(PdfPageCount(pdf), c.pages);

        const std::string first = PdfText(pdf, 1, 1);
        // Every page carries its page-number text, checked here on page 1 and below on page 2.
        EXPECT_NE(first.find("第 1 頁"), std::string::npos) << first;
        if (!c.lastOfFirstPage.empty()) {
            EXPECT_NE(first.find(c.lastOfFirstPage + "\n"), std::string::npos) << first;
            EXPECT_EQ(first.find("line 47\n"), std::string::npos) << first;
        }
        if (c.pages > 1) {
            const std::string second = PdfText(pdf, 2, 2);
            EXPECT_NE(second.find("第 2 頁"), std::string::npos) << second;
            if (c.firstOfSecondPage.empty()) {
                // With exactly 46 lines the second page holds only header and footer, whose texts
                // contain no "line".
                EXPECT_EQ(second.find("line"), std::string::npos) << second;
            } else {
                EXPECT_NE(second.find(c.firstOfSecondPage + "\n"), std::string::npos) << second;
            }
        }
    }
}

TEST_F(PrintJobsTest, PagePiecesSpaceByTheStartingFontAndRestoreTheContext) {
    // A 4958 x 7017 page at 600 dots per inch with printing set, so the default font is chosen at
    // printer resolution.
    draw::RecordingDrawContext dc({4958, 7017}, 600, true);
    SelectPrinterDefaultFont(dc);
    const draw::TextMetrics metrics = dc.GetTextMetrics();
    // One line's advance is the font height plus its external leading; every y check below counts
    // in this unit.
    const int h = metrics.height + metrics.externalLeading;
    ASSERT_GT(h, 50);  // a printer's cell, not a screen's
    const draw::Font startFont = dc.GetCurrentFont();

    int y = 0;
    PrintPageHeader(dc, "head", y);
    // The header and each text line move y down by one line; the footer leaves y where it was.
    EXPECT_EQ(y, h);
    PrintTextLine(dc, "text", y);
    EXPECT_EQ(y, 2 * h);
    PrintPageFooter(dc, "foot", y, 3);
    EXPECT_EQ(y, 2 * h);
    // Header and footer select their own font and alignment but put back the font and top-left
    // alignment they found.
    EXPECT_EQ(dc.GetCurrentFont(), startFont);
    EXPECT_EQ(dc.GetTextAlign(), draw::TA_LEFT | draw::TA_TOP);

    std::vector<std::string> texts;
    // Every text record is in the starting font scaled to 600 dpi, and every line record uses the
    // page-wide rule pen.
    for (const draw::DrawRecord& record : dc.Records()) {
        if (record.op == draw::DrawOp::TextOut) {
            texts.push_back(record.text);
            EXPECT_EQ(record.state.font.faceName, "Courier New");
            // MulDiv(-12, 600, 92)
            EXPECT_EQ(record.state.font.height, -78);
        } else if (record.op == draw::DrawOp::Line) {
            // Blue in BGR, 10 wide, across the page.
            EXPECT_EQ(record.state.pen.color, 0xFF0000u);
            EXPECT_EQ(record.state.pen.width, 10);
            EXPECT_EQ(record.points[1].x, 4958);
        }
    }
    // The footer writes its name and then the page-number text for page 3, the number passed in.
    EXPECT_EQ(texts, (std::vector<std::string>{"head", "text", "foot", "第 3 頁"}));
    // Record order is header text, header rule, the text line, footer rule, footer name, page
    // number.
    const auto& records = dc.Records();
    // Header text two lines above its rule; the footer's rule one line
    // below y, its texts one lower, the name ending at the right edge.
    EXPECT_EQ(records[0].points[0].y, -2 * h);
    EXPECT_EQ(records[1].points[0].y, 0);
    // The footer starts with y at 2h, so its rule lands at 3h and its texts at 4h.
    EXPECT_EQ(records[3].points[0].y, 3 * h);
    EXPECT_EQ(records[4].points[0], (draw::Point{4958, 4 * h}));
    EXPECT_EQ(records[4].state.textAlign, draw::TA_RIGHT | draw::TA_TOP);
    // The footer name is right-aligned on the page's right edge and drawn bolder than normal.
    EXPECT_GT(records[4].state.font.weight, draw::FW_NORMAL);
}

TEST_F(PrintJobsTest, FailedPrinterEndsTheJobWithNothingLeft) {
    // The folder "missing" is never created, so the service cannot open its PDF and the job fails.
    const std::filesystem::path pdf = m_folder.Path() / "missing" / "text.pdf";
    CPdfPrintService printer(pdf);
    CScopedPrintService installed(printer);
    EXPECT_EQ(PrintTextLines(NumberedLines(3)), 0);
    // A failed job leaves no partial PDF.
    EXPECT_FALSE(std::filesystem::exists(pdf));

    CDibImage image;
    // An empty image fails at once; the job count staying at 1, the failed text job, shows it
    // never started a printer job.
    EXPECT_EQ(PrintImagePage("head", "foot", image), PrintOutcome::Failed);
    EXPECT_EQ(printer.jobs, 1) << "an empty picture reaches no printer";
}

TEST(ImagePageFit, PictureFillsThePaperWithoutRunningOff) {
    struct Case {
        const char* name;
        int pageWidth, pageHeight, imageWidth, imageHeight;
        ImagePageFit fit;
    };
    // Portrait 4:3 fills the 4800 width, height 4800 x 768 / 1024 = 3600, centred at (6600 - 3600)
    // / 2 = 1500. Landscape 4:3: filling the 4800 height would give width 6400, and 80% of that is
    // 5120 x 3840, centred at 740, 480. 16:9 fills the 6600 width, height 6600 x 1080 / 1920 =
    // 3712 after truncation, y = 544. The tall picture fills the height, width 3960, x = 420. A
    // zero image side or a zero page gives an all-zero fit.
    const std::vector<Case> cases = {
        {"portrait 4:3", 4800, 6600, 1024, 768, {0, 1500, 4800, 3600}},
        {"landscape 4:3 at 80%", 6600, 4800, 1024, 768, {740, 480, 5120, 3840}},
        {"landscape 16:9 shrinks to the width", 6600, 4800, 1920, 1080, {0, 544, 6600, 3712}},
        {"tall picture shrinks to the height", 4800, 6600, 600, 1000, {420, 0, 3960, 6600}},
        {"empty picture", 4800, 6600, 0, 768, {}},
        {"no page", 0, 0, 1024, 768, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePageFit fit =
            FitImageToPage(c.pageWidth, c.pageHeight, c.imageWidth, c.imageHeight);
        EXPECT_EQ(fit, c.fit);
        // In every case the placed rectangle stays inside the page.
        EXPECT_LE(fit.x + fit.width, c.pageWidth);
        EXPECT_LE(fit.y + fit.height, c.pageHeight);
    }
}

TEST(ImageBands, ThreeBandsFromTheTopLoseTheBottomRemainder) {
    // 4 x 7 bottom-up: two rows a band, the bottom row left out.
    std::vector<uint8_t> bits(size_t(16) * 7, 0);
    // Builds a BMP in memory: a 14-byte file header, a 40-byte info header, then 7 pixel rows of
    // 16 bytes; the positive height marks the rows bottom-up.
    std::string bmp = "BM";
    const auto le32 = [&bmp](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bmp += char((v >> (8 * i)) & 0xFF);
        }
    };
    const auto le16 = [&bmp](uint16_t v) {
        bmp += char(v & 0xFF);
        bmp += char(v >> 8);
    };
    // File size is the 54 header bytes plus the pixels; then the reserved field and the offset of
    // the pixels.
    le32(54 + uint32_t(bits.size()));
    le32(0);
    le32(54);
    // Info header: its size 40, width 4, height 7, one plane, 32 bits per pixel, no compression,
    // the pixel size, then resolutions and palette counts left zero.
    le32(40);
    le32(4);
    le32(7);
    le16(1);
    le16(32);
    le32(0);
    le32(uint32_t(bits.size()));
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    bmp.append(bits.begin(), bits.end());
    CDibImage image;
    ASSERT_TRUE(
        image.LoadFromMemory(std::span(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size())));

    draw::RecordingDrawContext dc({4800, 6600}, 600, true);
    int y = 100;
    // Returns 1; three bands of 1000 units each move y from 100 by 3000, and 7 rows over 3 bands
    // give 2 rows a band with one row left out.
    EXPECT_EQ(PrintImageInBands(dc, image, 10, y, 3001, 400), 1);
    EXPECT_EQ(y, 100 + 3 * 1000);
    std::vector<draw::Rect> sources;
    std::vector<int> tops;
    for (const draw::DrawRecord& record : dc.Records()) {
        ASSERT_EQ(record.op, draw::DrawOp::StretchDIBits);
        sources.push_back(record.source);
        tops.push_back(record.points[0].y);
        // Every band is stretched in halftone mode.
        EXPECT_EQ(record.state.stretchBltMode, draw::HALFTONE);
    }
    // Source rows count from the bottom of the block.
    EXPECT_EQ(sources, (std::vector<draw::Rect>{{0, 5, 4, 7}, {0, 3, 4, 5}, {0, 1, 4, 3}}));
    // Bands are drawn one under another, the top band first.
    EXPECT_EQ(tops, (std::vector<int>{100, 1100, 2100}));
}

}  // namespace
