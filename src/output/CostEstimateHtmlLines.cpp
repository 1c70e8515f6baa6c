/*
 * Writes the estimate as an HTML page, line by line through the base list's Add. Head opens the
 * page and the nine-column item table. Section, item and sum rows fill that table, and Total
 * closes it and adds the footer table, so Head must come first and Total last. Each cell's content
 * sits on a line of its own between the row and cell-break fragments. Every name-like text passes
 * through Escaped, which also checks it for a CP950 form.
 */
#include "output/CostEstimateHtmlLines.h"

#include "foundation/TextFormat.h"

namespace {

constexpr const char* kRowStart = "        <tr><td bgcolor=beige>";
constexpr const char* kCellBreak = "        </td><td bgcolor=beige>";
constexpr const char* kRowEnd = "        </td></tr>";
// A title row has a code cell and a name cell; seven more cell breaks bring it to the table's nine
// columns.
constexpr int kEmptyCellsBehindTitle = 7;

std::string SumRow(const char* name, double sum) {
    // Nine cells, with the name in the second column and the sum, to two decimals, under the
    // amount heading.
    return FormatString(
        "        <tr><td bgcolor=beige></td><td bgcolor=beige>%s</td><td "
        "bgcolor=beige>*</td><td bgcolor=beige>*</td><td bgcolor=beige>共</td><td "
        "bgcolor=beige>*</td><td bgcolor=beige>%.2f</td><td bgcolor=beige></td><td "
        "bgcolor=beige></td></tr>",
        name, sum);
}

}  // namespace

void CCostEstimateHtmlLines::CompanyDataSlot() {
    Add("<!以下寫入資料>");
    Add("");
    Add("<!>");
}

void CCostEstimateHtmlLines::Head() {
    // The charset is big5 because the file is written in CP950.
    Add("<HTML><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=big5\"></meta></head>");
    Add("<BODY bgcolor=mintcream>");
    Add("<h1><center>裝修工程估價單</center></h1>");
    Add("    <table table width=\"100%\">");
    Add("        <tr><td align=\"left\">客戶名稱：");
    CompanyDataSlot();
    Add("        </td></tr><tr><td align=\"left\">工程名稱：");
    CompanyDataSlot();
    Add("        </td><td align=\"right\">填單日期：");
    Add(DateText());
    Add("        </td></tr>");
    Add("    </table>");
    Add("    <table width=\"100%\" frame=\"void\" border=1 bordercolor=lightslategray "
        "cellspacing=\"0\">");
    Add("        <tr><th bgcolor=blanchedalmond>編號</th>");
    // With 編號 before and 貼圖面積 after, these seven headings make up the nine columns.
    for (const char* heading : {"品名", "內容", "數量", "單位", "單價", "金額(元)", "備註"}) {
        Add(std::string("        <th bgcolor=blanchedalmond>") + heading + "</th>");
    }
    Add("        <th bgcolor=blanchedalmond>貼圖面積</th></tr>");
}

void CCostEstimateHtmlLines::Row(const std::vector<std::string>& values,
                                 const std::string* lastValue) {
    Add(kRowStart);
    for (const std::string& value : values) {
        Add(value);
        Add(kCellBreak);
    }
    if (lastValue != nullptr) {
        Add(*lastValue);
    }
    Add(kRowEnd);
}

void CCostEstimateHtmlLines::SectionHeader(const CostEstimateSection& section) {
    Add(kRowStart);
    Add(std::string(1, section.letter));
    Add(kCellBreak);
    Add(section.name);
    for (int i = 0; i < kEmptyCellsBehindTitle; ++i) {
        Add(kCellBreak);
    }
    Add(kRowEnd);
}

void CCostEstimateHtmlLines::FurnitureItem(int n, const std::string& name,
                                           const std::string& content, const CostItemRecord& item) {
    // Eight values, each followed by a break, give nine cells with the last one empty. As printf
    // reads %.0d, a count of 0 would print as an empty cell.
    Row({FormatString("A-%d", n), Escaped(name), Escaped(content), FormatString("%.0d", item.count),
         std::string("件"), FormatString("%.2f", CostItemPrice(item.unitPrice)),
         FormatString("%.2f", CostItemAmount(item.count, item.unitPrice)),
         Escaped(item.description)},
        nullptr);
}

void CCostEstimateHtmlLines::ObjectLine(const CostEstimateSection& section, int k,
                                        const std::string& name) {
    Add(kRowStart);
    // Codes run as letter-k, such as B-2 for the second object of its section.
    Add(FormatString("%c-%1d", section.letter, k));
    Add(kCellBreak);
    Add(Escaped(name));
    for (int i = 0; i < kEmptyCellsBehindTitle; ++i) {
        Add(kCellBreak);
    }
    Add(kRowEnd);
}

void CCostEstimateHtmlLines::TileLine(const CostEstimateSection& section, int k, int m,
                                      const std::string& name, const std::string& content,
                                      const CostItemRecord& item) {
    const std::string area = FormatString("%.3f平方公尺", CostItemSquareMetres(item));
    // The tile size is appended to the content cell after escaping, rounded to whole numbers, and
    // the area fills the ninth cell; C-1-3 is the third tiled part of the section's first object.
    Row({FormatString("%c-%1d-%1d", section.letter, k, m), Escaped(name),
         Escaped(content) +
             FormatString("W%.0fxH%.0f", double{item.tileWidth}, double{item.tileHeight}),
         FormatString("%.0d", item.tileCount), std::string("片"),
         FormatString("%.2f", CostItemPrice(item.unitPrice)),
         FormatString("%.2f", CostItemAmount(item.tileCount, item.unitPrice)),
         Escaped(item.description)},
        &area);
}

void CCostEstimateHtmlLines::Subtotal(double sum) {
    Add(SumRow("上項合計", sum));
    // A blank row of nine empty cells follows each subtotal.
    Add("        <tr><td bgcolor=beige>&nbsp;</td><td bgcolor=beige></td><td "
        "bgcolor=beige></td><td bgcolor=beige></td><td bgcolor=beige></td><td "
        "bgcolor=beige></td><td bgcolor=beige></td><td bgcolor=beige></td><td "
        "bgcolor=beige></td></tr>");
}

void CCostEstimateHtmlLines::Total(double sum) {
    Add(SumRow("合計", sum));
    // Closes the item table before opening the footer table of company fields.
    Add("    </table>");
    Add("    <table width=\"100%\">");
    Add("        <tr><td colspan=2>統一編號：");
    CompanyDataSlot();
    Add("        </td></tr><tr><td colspan=2>地址：");
    CompanyDataSlot();
    Add("        </td></tr><tr><td>電話：");
    CompanyDataSlot();
    Add("        </td><td>經辦人：");
    CompanyDataSlot();
    Add("        </td></tr><tr><td>傳真：");
    CompanyDataSlot();
    Add("        </td><td>聯絡電話：");
    CompanyDataSlot();
    Add("        </td></tr>");
    Add("    </table>");
    Add("</BODY>");
    Add("</HTML>");
}
