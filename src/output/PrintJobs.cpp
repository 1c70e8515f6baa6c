/*
 * Draws the hand-made print jobs page by page in device pixels. The header, footer and text-line
 * pieces each measure their line height from the font selected before them, then select a blue
 * rule pen, a Courier New font and an alignment through CPieceStyle, which restores all three when
 * it leaves scope. The callers share a y that the pieces move downward. CountTextPages and
 * GetTextPageRange split the lines into 46 on the first page and 45 on each later one, and
 * CTextPrintout hands those pages to RunPrintJob for PrintTextLines.
 */
#include "output/PrintJobs.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "foundation/PrintService.h"
#include "platform/draw/DrawContext.h"

namespace {

constexpr int kFirstPageLines = 46;
constexpr int kLaterPageLines = 45;
constexpr int kScreenDefaultCell = 16;
constexpr int kScreenDpi = 96;
constexpr int kPenWidth = 10;
// BGR: blue.
constexpr draw::COLORREF kRuleColor = 0xFF0000;
constexpr int32_t kBoldWeight = 700;

// Rounds half away from zero and returns -1 for a zero denominator. For example, MulDiv(16, 600,
// 96) = 100, and MulDiv(-12, 600, 92) takes -7200 - 46 = -7246, divides by 92 and truncates to
// -78.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) {
        return -1;
    }
    const int64_t product = int64_t(number) * numerator;
    const int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
    const int64_t rounded = (product < 0) == (denominator < 0) ? product + half : product - half;
    return int32_t(rounded / denominator);
}

int LineHeight(const draw::DrawContext& dc) {
    const draw::TextMetrics metrics = dc.GetTextMetrics();
    // The height comes from whatever font is selected when called, so callers measure before
    // CPieceStyle swaps in the print font.
    return metrics.height + metrics.externalLeading;
}

draw::Font PrintFont(const draw::DrawContext& dc, bool bold) {
    draw::Font font;
    // The height scales with the printer's vertical resolution: at 600 dpi it is -78.
    font.height = MulDiv(-12, dc.GetDeviceCaps(draw::LOGPIXELSY), 92);
    font.faceName = "Courier New";
    // The footer's face is the family's bold one.
    font.weight = bold ? kBoldWeight : draw::FW_NORMAL;
    return font;
}

// The pen, font and text alignment of one piece, selected back at the end.
class CPieceStyle {
public:
    // Members are initialised in declaration order (pen, font, alignment), and each keeps the
    // previous selection the call returns; the destructor restores them in reverse.
    CPieceStyle(draw::DrawContext& dc, bool bold, uint32_t align)
        : m_dc(dc),
          m_pen(dc.SelectPen(draw::Pen::Create(draw::PS_SOLID, kPenWidth, kRuleColor))),
          m_font(dc.SelectFont(PrintFont(dc, bold))),
          m_align(dc.SetTextAlign(align)) {}
    ~CPieceStyle() {
        m_dc.SetTextAlign(m_align);
        m_dc.SelectFont(m_font);
        m_dc.SelectPen(m_pen);
    }
    // Copying is deleted so the previous pen, font and alignment are restored exactly once.
    CPieceStyle(const CPieceStyle&) = delete;
    CPieceStyle& operator=(const CPieceStyle&) = delete;

private:
    draw::DrawContext& m_dc;
    draw::Pen m_pen;
    draw::Font m_font;
    uint32_t m_align;
};

void DrawRule(draw::DrawContext& dc, int y) {
    dc.MoveTo(0, y);
    // HORZRES is the page width in device pixels, so the rule spans the whole printable width.
    dc.LineTo(dc.GetDeviceCaps(draw::HORZRES), y);
}

// Only a reference to the lines is held, so the vector must outlive the job; PrintTextLines keeps
// it alive around RunPrintJob.
class CTextPrintout : public IPrintout {
public:
    explicit CTextPrintout(const std::vector<std::string>& lines) : m_lines(lines) {}

    std::string GetTitle() const override { return {}; }
    int GetPageCount() const override { return CountTextPages(m_lines.size()); }

    bool PrintPage(draw::DrawContext& dc, int page) override {
        // The default font is selected first on every page, so every piece's line height comes
        // from that font.
        SelectPrinterDefaultFont(dc);
        int y = 0;
        // Pages after the first start with an empty header whose rule lies at y = 0; their text
        // then begins one line lower.
        if (page > 1) {
            PrintPageHeader(dc, {}, y);
        }
        const TextPageRange range = GetTextPageRange(m_lines.size(), page);
        for (size_t i = range.first; i < range.end; ++i) {
            PrintTextLine(dc, m_lines[i], y);
        }
        // The footer follows the last line of this page and carries its page number.
        PrintPageFooter(dc, {}, y, page);
        return true;
    }

private:
    const std::vector<std::string>& m_lines;
};

}  // namespace

void PrintPageHeader(draw::DrawContext& dc, std::string_view text, int& y) {
    const int h = LineHeight(dc);
    {
        CPieceStyle style(dc, false, draw::TA_LEFT | draw::TA_TOP);
        // The text goes two lines above y and the rule at y; the inner block restores the style
        // before y moves.
        dc.TextOut(0, y - 2 * h, text);
        DrawRule(dc, y);
    }
    y += h;
}

void PrintPageFooter(draw::DrawContext& dc, std::string_view text, int y, int page) {
    const int h = LineHeight(dc);
    CPieceStyle style(dc, true, draw::TA_RIGHT | draw::TA_TOP);
    DrawRule(dc, y + h);
    dc.TextOut(dc.GetDeviceCaps(draw::HORZRES), y + 2 * h, text);
    if (page > 0) {
        char number[32];
        std::snprintf(number, sizeof number, "第 %d 頁", page);
        // The left-hand page number needs left alignment; the destructor still restores the
        // alignment saved when the piece began.
        dc.SetTextAlign(draw::TA_LEFT | draw::TA_TOP);
        dc.TextOut(0, y + 2 * h, number);
    }
}

void PrintTextLine(draw::DrawContext& dc, std::string_view line, int& y) {
    const int h = LineHeight(dc);
    {
        CPieceStyle style(dc, false, draw::TA_LEFT | draw::TA_TOP);
        dc.TextOut(0, y, line);
    }
    y += h;
}

void SelectPrinterDefaultFont(draw::DrawContext& dc) {
    draw::Font font;
    // A 16-pixel cell at 96 dpi becomes 100 pixels on a 600 dpi printer.
    font.height = MulDiv(kScreenDefaultCell, dc.GetDeviceCaps(draw::LOGPIXELSY), kScreenDpi);
    dc.SelectFont(font);
}

int CountTextPages(size_t lineCount) {
    // The page break follows a full page at once, before the job knows
    // whether another line comes.
    if (lineCount < size_t(kFirstPageLines)) {
        return 1;
    }
    // For example, 45 lines give 1 page, 46 give 2 (the second holding only its header and
    // footer), 90 give 2 and 91 give 3.
    return 2 + int((lineCount - kFirstPageLines) / kLaterPageLines);
}

TextPageRange GetTextPageRange(size_t lineCount, int page) {
    if (page < 1) {
        return {};
    }
    // Page 3 starts at 46 + 45 = 91 and ends at 136. Both ends are clamped to lineCount, so a page
    // past the text gets an empty range, as does any page below 1.
    const size_t first =
        page == 1 ? 0 : size_t(kFirstPageLines) + size_t(page - 2) * kLaterPageLines;
    const size_t end = first + (page == 1 ? kFirstPageLines : kLaterPageLines);
    return {std::min(first, lineCount), std::min(end, lineCount)};
}

int PrintTextLines(const std::vector<std::string>& lines) {
    CTextPrintout printout(lines);
    // Only PrintOutcome::Printed counts as success; every other outcome returns 0.
    return RunPrintJob(printout) == PrintOutcome::Printed ? 1 : 0;
}
