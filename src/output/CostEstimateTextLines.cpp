/*
 * Writes the estimate as plain text lines: fixed header and footer labels around one line per
 * section title, item, object, tile and sum.
 */
#include "output/CostEstimateTextLines.h"

#include "foundation/TextFormat.h"

void CCostEstimateTextLines::Head() {
    Add("裝修工程估價單：");
    Add("客戶名稱：");
    Add("工程名稱： 填單日期：" + DateText());
    Add("編號 品名 內容 數量 單位 單價 金額(元) 備註");
}

void CCostEstimateTextLines::SectionHeader(const CostEstimateSection& section) {
    // Only the name is written; the section letter shows in each line's code.
    Add(section.name);
}

void CCostEstimateTextLines::FurnitureItem(int n, const std::string& name,
                                           const std::string& content, const CostItemRecord& item) {
    // Name, content and remark are left-padded to 20, 45 and 100 CP950 bytes, which also checks
    // them. The count takes five columns and, as printf reads %.0d, a zero count prints as blanks.
    Add(FormatString("A-%1d %s %s %5.0d 件 %.2f %.2f %s", n, PadLeft(name, 20).c_str(),
                     PadLeft(content, 45).c_str(), item.count, CostItemPrice(item.unitPrice),
                     CostItemAmount(item.count, item.unitPrice),
                     PadLeft(item.description, 100).c_str()));
}

void CCostEstimateTextLines::ObjectLine(const CostEstimateSection& section, int k,
                                        const std::string& name) {
    Add(FormatString("%c-%1d %s", section.letter, k, PadLeft(name, 20).c_str()));
}

void CCostEstimateTextLines::TileLine(const CostEstimateSection& section, int k, int m,
                                      const std::string& name, const std::string& content,
                                      const CostItemRecord& item) {
    // The tile size follows the content with no blank between them; the area is right-aligned in
    // 12 columns with three decimals.
    Add(FormatString("%c-%1d-%1d %s %sW%1.0fxH%1.0f %3.0d 片 %.2f %.2f %s %12.3f平方公尺",
                     section.letter, k, m, PadLeft(name, 20).c_str(), PadLeft(content, 20).c_str(),
                     double{item.tileWidth}, double{item.tileHeight}, item.tileCount,
                     CostItemPrice(item.unitPrice), CostItemAmount(item.tileCount, item.unitPrice),
                     PadLeft(item.description, 20).c_str(), CostItemSquareMetres(item)));
}

void CCostEstimateTextLines::Subtotal(double sum) {
    Add(FormatString("* 上項合計 * * 共 * %.2f", sum));
}

void CCostEstimateTextLines::Total(double sum) {
    Add(FormatString("* 合計 * * 共 * %.2f", sum));
    Add("統一編號：");
    Add("地址：");
    Add("電話：  經辦人：");
    Add("傳真：  聯絡電話：");
}
