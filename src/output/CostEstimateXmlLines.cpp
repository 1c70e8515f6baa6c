/*
 * Builds the estimate as XML text appended through Add, in the walk's order. Head opens the root
 * and its List with the issue date, each section, object and tile becomes one ListItem, Subtotal
 * adds a sum row and a spacer row, and Total closes the List and the root. Head must therefore
 * come first and Total last for the markup to be well formed. Every ListItem carries the same nine
 * elements, Num through Area, with a full-width blank in the empty ones, and texts pass through
 * PadLeftEscaped with a width per element.
 */
#include "output/CostEstimateXmlLines.h"

#include "foundation/TextFormat.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// The full-width blank that fills empty elements and follows values.
constexpr const char* kFiller = "　";

// An item whose elements after Name are all fillers.
std::string TitleItem(const std::string& num, const std::string& name) {
    return "<ListItem><Num>" + num + "</Num><Name>" + name +
           "</Name><Content>　</Content><Amount>　</Amount><Unit>　</Unit><UnitPrice>　</"
           "UnitPrice><SubTotal>　</SubTotal><Memo>　</Memo><Area>　</Area></ListItem>";
}

std::string SumItem(const char* name, double sum) {
    return FormatString(
        "<ListItem><Num>　</Num><Name>%s</Name><Content>* </Content><Amount>* "
        "</Amount><Unit>共</Unit><UnitPrice>* </UnitPrice><SubTotal>%.2f　</SubTotal><Memo>　</"
        "Memo><Area>　</Area></ListItem>",
        name, sum);
}

}  // namespace

void CCostEstimateXmlLines::Head() {
    Add("<?xml version='1.0' encoding='Big5' ?><?xml-stylesheet type='text/xsl' "
        "href='CostEst.xsl' ?><CostEst><CusName></CusName><PrjName></PrjName><IssDate>" +
        DateText() + "</IssDate><List>");
}

void CCostEstimateXmlLines::SectionHeader(const CostEstimateSection& section) {
    Add(TitleItem(std::string(1, section.letter), section.name));
}

void CCostEstimateXmlLines::FurnitureItem(int n, const std::string& name,
                                          const std::string& content, const CostItemRecord& item) {
    // Num is the section letter with the item number, e.g. A-3. UnitPrice and SubTotal have two
    // decimals, so a count of 2 at 2345.67 gives 4691.34 as SubTotal.
    Add(FormatString(
        "<ListItem><Num>A-%1d</Num><Name>%s%s</Name><Content>%s%s</"
        "Content><Amount>%5.0d</Amount><Unit>件</Unit><UnitPrice>%.2f%s</"
        "UnitPrice><SubTotal>%.2f%s</SubTotal><Memo>%s%s</Memo><Area>　</Area></"
        "ListItem>",
        n, PadLeftEscaped(name, 50).c_str(), kFiller, PadLeftEscaped(content, 45).c_str(), kFiller,
        item.count, CostItemPrice(item.unitPrice), kFiller,
        CostItemAmount(item.count, item.unitPrice), kFiller,
        PadLeftEscaped(item.description, 100).c_str(), kFiller));
}

void CCostEstimateXmlLines::ObjectLine(const CostEstimateSection& section, int k,
                                       const std::string& name) {
    // Num is the section letter and the object number, e.g. C-2 for object 2, and Name gets the
    // padded name and a filler; every later element is a filler.
    Add(TitleItem(FormatString("%c-%1d", section.letter, k), PadLeftEscaped(name, 50) + kFiller));
}

void CCostEstimateXmlLines::TileLine(const CostEstimateSection& section, int k, int m,
                                     const std::string& name, const std::string& content,
                                     const CostItemRecord& item) {
    // Floors lack the filler behind the content.
    const char* contentFiller = item.kind == kFloorObjectType ? "" : kFiller;
    // Content gets the tile size rounded to whole units, e.g. W30xH60. The tile count, not the
    // item's count, fills Amount and drives SubTotal, and Area prints CostItemSquareMetres with
    // three decimals.
    Add(FormatString(
        "<ListItem><Num>%c-%1d-%1d</Num><Name>%s%s</Name><Content>%sW%1.0fxH%1.0f%s</"
        "Content><Amount>%3.0d%s</Amount><Unit>片</Unit><UnitPrice>%.2f%s</"
        "UnitPrice><SubTotal>%.2f%s</SubTotal><Memo>%s%s</Memo><Area>%12.3f平方公尺</Area></"
        "ListItem>",
        section.letter, k, m, PadLeftEscaped(name, 50).c_str(), kFiller,
        PadLeftEscaped(content, 45).c_str(), double{item.tileWidth}, double{item.tileHeight},
        contentFiller, item.tileCount, kFiller, CostItemPrice(item.unitPrice), kFiller,
        CostItemAmount(item.tileCount, item.unitPrice), kFiller,
        PadLeftEscaped(item.description, 45).c_str(), kFiller, CostItemSquareMetres(item)));
}

void CCostEstimateXmlLines::Subtotal(double sum) {
    Add(SumItem("上項合計", sum));
    // A row of fillers only, which sets the next section apart from this sum.
    Add(TitleItem(kFiller, kFiller));
}

void CCostEstimateXmlLines::Total(double sum) {
    Add(SumItem("合計", sum));
    Add("</List></CostEst>");
}
