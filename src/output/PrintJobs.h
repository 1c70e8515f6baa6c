#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace draw {
class DrawContext;
}

// The page pieces of the hand-made print jobs, drawn on a printer's
// context in device pixels. Each reads its line height from the font the
// context holds when it starts, and selects back what it changed.

// The text at (0, y - 2 h) and a blue rule across the page at y; y moves
// down one line.
void PrintPageHeader(draw::DrawContext& dc, std::string_view text, int& y);
// A rule across the page one line below y, the text ending at the right
// edge one line lower, and "第 n 頁" at the left when page > 0.
void PrintPageFooter(draw::DrawContext& dc, std::string_view text, int y, int page);
// The line at (0, y); y moves down one line.
void PrintTextLine(draw::DrawContext& dc, std::string_view line, int& y);

// A fresh page holds the printer's own default font: a screen's 16-pixel
// cell at the printer's resolution. The pieces above space their lines by it.
void SelectPrinterDefaultFont(draw::DrawContext& dc);

// Lines of the text job on each page: the first page takes 46, every later
// one a header rule and 45.
struct TextPageRange {
    size_t first = 0;
    size_t end = 0;
};
int CountTextPages(size_t lineCount);
TextPageRange GetTextPageRange(size_t lineCount, int page);

// Prints the lines with page numbers after the print dialog: 1 when every
// page went to the printer, 0 when cancelled or failed. The caller says why.
int PrintTextLines(const std::vector<std::string>& lines);
