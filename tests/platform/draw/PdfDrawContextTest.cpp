/*
 * Checks that a PDF drawing context opened on a file reports printer-like device capabilities and
 * keeps Chinese and Latin text on each of two pages split by EndPage. It also checks that both Ok
 * and Close report failure when the file cannot be created. The fixture gives each test its own
 * temporary folder, and PdfText reads the finished file back as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/draw/PdfDrawContext.h"
#include "support/PdfReadBack.h"
#include "support/TempFolder.h"

namespace draw {
namespace {

namespace fs = std::filesystem;

class PdfDrawContextTest : public ::testing::Test {
protected:
    TempFolder m_folder;
};

TEST_F(PdfDrawContextTest, PrintedPagesKeepChineseAndLatinText) {
    const fs::path file = m_folder.Path() / "plan.pdf";
    PdfDrawContext dc(file.string(), 595, 842);  // A4 at 600 dpi
    ASSERT_TRUE(dc.Ok());
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    // A 595 by 842 point page at 600 dpi gives 595 / 72 × 600 ≈ 4958.3 and 842 / 72 × 600 ≈
    // 7016.7, which are expected to round to 4958 and 7017 pixels.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 4958);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 7017);

    Font font;
    font.faceName = "Courier New";
    font.height = -100;
    dc.SelectFont(font);
    dc.TextOut(300, 300, "室內設計");
    dc.SelectPen(Pen::Create(PS_SOLID, 10, Rgb(0, 0, 255)));
    dc.MoveTo(300, 500);
    dc.LineTo(4000, 500);
    dc.EndPage();
    dc.TextOut(300, 300, "第 2 頁 Plan 1:50");
    ASSERT_TRUE(dc.Close());

    const std::string text = PdfText(file);
    EXPECT_NE(text.find("室內設計"), std::string::npos) << text;
    EXPECT_NE(text.find("第 2 頁 Plan 1:50"), std::string::npos) << text;
    // The form feed in the extracted text is taken as the break between the first and second page.
    EXPECT_NE(text.find('\f'), std::string::npos) << "two pages";
}

TEST_F(PdfDrawContextTest, UnwritablePathReportsFailure) {
    // The folder named missing is never created, so the file cannot be opened there.
    PdfDrawContext dc((m_folder.Path() / "missing" / "plan.pdf").string(), 595, 842);
    EXPECT_FALSE(dc.Ok());
    // Drawing on a context that failed to open is still expected to return normally, and Close
    // must still report the failure.
    dc.TextOut(0, 0, "x");
    EXPECT_FALSE(dc.Close());
}

}  // namespace
}  // namespace draw
