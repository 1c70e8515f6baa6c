/*
 * Tests the cost estimate. Furniture and the textured faces of walls, floors and ceilings are
 * walked into priced lines, merged, totalled, and rendered as XML, plain text or HTML; the results
 * are then written, saved, shown as a page or printed. A fake catalogue, installed through
 * SetCatalogDatabaseFactory, supplies vendors, serial numbers, tile sizes and unit prices. Through
 * one shared record it also counts how many catalogues the estimate made and how many look-ups
 * they served. Most tests add objects to the fixture's scene, build lines with the fixed kDate,
 * and check exact text, golden bytes, or the XML and HTML structure through xmllint.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"
#include "objects/CatalogDatabase.h"
#include "objects/CeilingObject.h"
#include "objects/CostItemRecord.h"
#include "objects/FloorObject.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "output/CostEstimateBuilders.h"
#include "output/CostEstimatePages.h"
#include "output/CostEstimateWalk.h"
#include "platform/text/Cp950.h"
#include "support/OpenEmptyCatalogue.h"
#include "support/PdfPrintService.h"

namespace {

// Field order matters: SetUp fills rows by aggregate initialisation as name, tile width, tile
// height, serial number, price, vendor, then description.
struct CatalogueRow {
    std::string name;
    float tileWidth = 0.0f;
    float tileHeight = 0.0f;
    std::string serialNumber;
    float price = 0.0f;
    std::string vendor;
    std::string description;
};

// The catalogue as the estimate reads it: model rows by key, texture rows by
// file name. It counts the catalogues made and the look-ups each served.
class FakeCatalogue : public COpenEmptyCatalogue {
public:
    // Lives in the fixture rather than in a catalogue, so the counts add up across every catalogue
    // the factory makes and can be read after a build.
    struct Shared {
        std::map<std::string, CatalogueRow> models;
        std::map<std::string, CatalogueRow> textures;
        int made = 0;
        int lookups = 0;
        int held = 0;
    };
    explicit FakeCatalogue(Shared* shared) : m_shared(shared) { ++shared->made; }
    // Counts only calls that hold, so each build that holds its catalogue adds exactly one.
    void HoldForCostLookups(bool held) override { m_shared->held += held ? 1 : 0; }
    // Returns 1 even for an unknown key and then leaves the item untouched; a known row copies
    // only the serial number, vendor and description, never a price, so furniture keeps the price
    // set on the model.
    int LookupModelCostInfo(const std::string& key, CostItemRecord& item) override {
        ++m_shared->lookups;
        const auto row = m_shared->models.find(key);
        if (row != m_shared->models.end()) {
            item.serialNumber = row->second.serialNumber;
            item.vendor = row->second.vendor;
            item.description = row->second.description;
        }
        return 1;
    }
    // Unlike the model look-up, this also fills the name, tile size and unit price; an unknown
    // file such as "bare.jpg" leaves these as they were, which the golden fixture relies on for a
    // face without tiles.
    int LookupTextureCostInfo(const std::string& fileName, CostItemRecord& item) override {
        ++m_shared->lookups;
        const auto row = m_shared->textures.find(fileName);
        if (row != m_shared->textures.end()) {
            item.name = row->second.name;
            item.tileWidth = row->second.tileWidth;
            item.tileHeight = row->second.tileHeight;
            item.serialNumber = row->second.serialNumber;
            item.unitPrice = row->second.price;
            item.vendor = row->second.vendor;
            item.description = row->second.description;
        }
        return 1;
    }

private:
    Shared* m_shared;
};

// A fixed date keeps every built header and golden file identical from run to run.
constexpr CostEstimateDate kDate{2026, 3, 7};

class CostEstimateTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Every catalogue the estimate asks for is a new FakeCatalogue over the same shared
        // record; TearDown clears the factory so that no later test calls a lambda holding this
        // fixture.
        SetCatalogDatabaseFactory([this] { return std::make_unique<FakeCatalogue>(&catalogue); });
        catalogue.models["chair"] = {"", 0, 0, "C-01", 0, "宜家", "橡木椅"};
        catalogue.models["lamp"] = {"", 0, 0, "", 0, "", ""};
        catalogue.textures["tile.jpg"] = {"B&Q <x>", 30.0f, 30.0f, "T-9", 12.5f, "磁磚行", "亮面"};
        catalogue.textures["wood.jpg"] = {"", 30.6f, 20.0f, "", 8.0f, "", ""};
    }
    void TearDown() override {
        SetCatalogDatabaseFactory({});
        SceneTest::TearDown();
    }

    // The scene's object list takes the raw pointer released below. The "chair" row's vendor and
    // serial appear on chair lines, so the look-up key comes from this file name without its
    // extension.
    CModelObject* AddFurniture(const std::string& name, float price, const std::string& file) {
        auto model = std::make_unique<CModelObject>();
        model->SetName(name);
        model->SetPrice(price);
        model->SetFilePath("/library/SModel/" + file);
        CModelObject* added = model.get();
        scene->Objects(kModelObjectType).push_back(model.release());
        return added;
    }

    // A box of side 100 raised to 280 (walls) or flat (floors, ceilings),
    // with the named textures on the parts given.
    template <typename Surface>
    Surface* AddSurface(int number, const std::map<int, std::string>& textures) {
        auto surface = std::make_unique<Surface>();
        const bool wall = std::is_same_v<Surface, CWallObject>;
        surface->SetNumber(number);
        surface->SetOutline({{0.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}, {100.0, 0.0}});
        // BuildMesh must return nonzero; a wall gets 1 and a height of 280, while a floor or
        // ceiling gets 0 for both.
        EXPECT_NE(surface->BuildMesh(wall ? 1 : 0, wall ? 280.0f : 0.0f), 0);
        surface->SetUniformScale(1.0f);
        for (const auto& [part, texture] : textures) {
            // Part numbers index the face texture names. Because the "tile.jpg" row is found, the
            // catalogue is evidently given only the file name, without this library folder.
            surface->TextureNames()[part] = "/library/STexture/" + texture;
        }
        Surface* added = surface.get();
        scene->Objects(added->GetType()).push_back(surface.release());
        return added;
    }

    std::vector<std::string> Build(CostEstimateForm form) {
        std::vector<std::string> lines;
        // Succeeds only when the builder returns 1; tests that expect a failure call
        // BuildCostEstimateLines directly.
        EXPECT_EQ(BuildCostEstimateLines(form, scene.get(), kDate, lines), 1);
        return lines;
    }

    // The lines as the file holds them.
    std::string FileBytes(const std::vector<std::string>& lines) {
        const auto path = PathOf("estimate.out");
        // Reads back what WriteCostEstimateFile stored, so golden comparisons cover the file's
        // encoding and line endings, not only the line strings.
        EXPECT_EQ(WriteCostEstimateFile(path, lines), 1);
        return ReadBytes(path);
    }

    FakeCatalogue::Shared catalogue;
};

TEST_F(CostEstimateTest, MergeFoldsLikeFurnitureIntoTheFirstOfEachGroup) {
    auto item = [](int32_t kind, const std::string& name, float price) {
        CostItemRecord record;
        record.kind = kind;
        record.name = name;
        record.unitPrice = price;
        return record;
    };
    std::vector<CostItemRecord> items = {
        item(0, "椅", 10.0f), item(0, "椅", 10.5f), item(0, "", 3.0f),     item(0, "椅", 10.0f),
        item(1, "椅", 10.0f), item(0, "", 3.0f),    item(0, "椅 ", 10.0f), item(0, "椅", 10.0f),
        item(0, "", -0.0f),   item(0, "", 0.0f),
    };
    MergeCostItems(items);
    std::vector<int32_t> counts;
    for (const CostItemRecord& record : items) {
        counts.push_back(record.count);
    }
    // Items fold into the first of a group with equal kind, name and unit price, leaving the later
    // ones at count 0. The three kind-0 "椅" at 10.0 give 3,0,0. The 10.5 price, kind 1 and the
    // name with a trailing blank each stay alone at 1. The two unnamed items at 3.0 give 2,0.
    // Since -0.0 equals 0.0, the last pair gives 2,0.
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 1, 2, 0, 1, 0, 1, 0, 2, 0}));
}

TEST_F(CostEstimateTest, EmptyDesignGivesTheFrameWithAZeroTotal) {
    // An empty design yields three XML lines: the header with the issue date, the total line, and
    // the closing tags. The text form has four header lines, the total and four footer lines.
    const std::vector<std::string> xml = Build(CostEstimateForm::Xml);
    ASSERT_EQ(xml.size(), 3u);
    EXPECT_NE(xml[0].find("<IssDate>2026- 3- 7</IssDate>"), std::string::npos);
    EXPECT_NE(xml[1].find("<Name>合計</Name>"), std::string::npos);
    EXPECT_NE(xml[1].find("<SubTotal>0.00　</SubTotal>"), std::string::npos);
    EXPECT_EQ(xml[2], "</List></CostEst>");

    const std::vector<std::string> text = Build(CostEstimateForm::Text);
    EXPECT_EQ(text, (std::vector<std::string>{
                        "裝修工程估價單：", "客戶名稱：", "工程名稱： 填單日期：2026- 3- 7",
                        "編號 品名 內容 數量 單位 單價 金額(元) 備註", "* 合計 * * 共 * 0.00",
                        "統一編號：", "地址：", "電話：  經辦人：", "傳真：  聯絡電話："}));
    // No scene at all is the same empty design.
    std::vector<std::string> lines;
    ASSERT_EQ(BuildCostEstimateLines(CostEstimateForm::Xml, nullptr, kDate, lines), 1);
    EXPECT_EQ(lines, xml);
}

TEST_F(CostEstimateTest, FurnitureLinesMergeAndTheSubtotalSumsEveryPiece) {
    AddFurniture("椅", 100.0f, "chair.qvx");
    AddFurniture("燈", 20.0f, "lamp.qvx");
    AddFurniture("椅", 100.0f, "chair.qvx");
    AddFurniture("椅", 90.0f, "chair.qvx");
    AddFurniture("", 5.0f, "lamp.qvx");
    AddFurniture("", 5.0f, "lamp.qvx");
    const std::vector<std::string> text = Build(CostEstimateForm::Text);
    const std::string pad45(45, ' ');
    const std::string pad100(100, ' ');
    // A 2-byte name behind 18 blanks; the content is the vendor and serial
    // number run together; "%5.0d" keeps its width.
    EXPECT_EQ(text[5], "A-1 " + std::string(18, ' ') + "椅 " + std::string(37, ' ') +
                           "宜家C-01     2 件 100.00 200.00 " + std::string(94, ' ') + "橡木椅");
    EXPECT_EQ(text[6], "A-2 " + std::string(18, ' ') + "燈 " + std::string(44, ' ') +
                           "*     1 件 20.00 20.00 " + pad100);
    EXPECT_EQ(text[7].substr(0, 26), "A-3 " + std::string(18, ' ') + "椅 ");
    // An empty name prints as "*", one byte narrower than the 2-byte "椅", hence 19 leading blanks
    // instead of 18.
    EXPECT_EQ(text[8].substr(0, 25), "A-4 " + std::string(19, ' ') + "* ");
    EXPECT_NE(text[8].find("*     2 件 5.00 10.00"), std::string::npos);
    // 100 + 20 + 100 + 90 + 5 + 5, the same as the merged lines' amounts.
    EXPECT_EQ(text[9], "* 上項合計 * * 共 * 320.00");
    EXPECT_EQ(text[10], "* 合計 * * 共 * 320.00");
    EXPECT_EQ(text.size(), 15u);
}

TEST_F(CostEstimateTest, SurfaceLinesNumberObjectsAndFacesAndSkipUntexturedOnes) {
    AddSurface<CWallObject>(1, {{2, "tile.jpg"}, {3, "wood.jpg"}, {4, "tile.jpg"}});
    AddSurface<CWallObject>(2, {});
    AddSurface<CWallObject>(3, {{0, "wood.jpg"}});
    AddSurface<CCeilingObject>(4, {});
    // Wall 2 has no textured face and is skipped, so wall 3 prints as B-2 and wall 1's face 4 as
    // B-1-3: numbers count printed lines, not surface numbers. The tile count is 28,000 square
    // centimetres over 900, which is 31.1, rounded up to 32, and 32 at 12.50 gives 400.00.
    const std::vector<std::string> text = Build(CostEstimateForm::Text);
    std::vector<std::string> numbers;
    for (std::size_t i = 4; i < text.size(); ++i) {
        numbers.push_back(text[i].substr(0, text[i].find(' ')));
    }
    // The three "*" entries are the wall subtotal, the ceiling's own subtotal and the grand total,
    // followed by the footer.
    EXPECT_EQ(numbers, (std::vector<std::string>{"牆面類", "B-1", "B-1-1", "B-1-2", "B-1-3", "B-2",
                                                 "B-2-1", "*", "*", "*", "統一編號：", "地址：",
                                                 "電話：", "傳真："}));
    // A 100 x 280 side in 30 x 30 tiles: 32 tiles at 12.50; 2.8 square
    // metres. A 30.6 cm tile prints as 31.
    EXPECT_EQ(text[6], "B-1-1 " + std::string(13, ' ') + "B&Q <x> " + std::string(11, ' ') +
                           "磁磚行T-9W30xH30  32 片 12.50 400.00 " + std::string(16, ' ') +
                           "亮面        2.800平方公尺");
    EXPECT_NE(text[7].find("*W31xH20"), std::string::npos);
    // The ceiling has no textured face: no header, yet its subtotal.
    EXPECT_EQ(text[12], "* 上項合計 * * 共 * 0.00");
}

// 61 pieces, and 61 tiles, at 2,345.67 come to 143,085.87: in single
// precision the amount is 143,085.86, and the sums carry the cent on.
TEST_F(CostEstimateTest, AmountsAbove131072KeepTheirCentsInEveryForm) {
    catalogue.textures["marble.jpg"] = {"大理石", 21.0f, 22.0f, "", 2345.67f, "", ""};
    for (int i = 0; i < 61; ++i) {
        AddFurniture("椅", 2345.67f, "chair.qvx");
    }
    // 28,000 square centimetres in tiles of 462: 61 tiles.
    AddSurface<CWallObject>(1, {{2, "marble.jpg"}});

    const std::vector<std::string> text = Build(CostEstimateForm::Text);
    // Sixteen lines: four header lines, the furniture heading, one merged line of 61 chairs and
    // its subtotal, the wall heading, B-1, B-1-1 and its subtotal, the total, and four footer
    // lines.
    ASSERT_EQ(text.size(), 16u);
    EXPECT_NE(text[5].find("   61 件 2345.67 143085.87 "), std::string::npos) << text[5];
    EXPECT_EQ(text[6], "* 上項合計 * * 共 * 143085.87");
    EXPECT_NE(text[9].find("  61 片 2345.67 143085.87 "), std::string::npos) << text[9];
    EXPECT_EQ(text[10], "* 上項合計 * * 共 * 143085.87");
    EXPECT_EQ(text[11], "* 合計 * * 共 * 286171.74");

    // Counts every occurrence, overlapping ones included, because each search restarts one byte
    // after the last hit.
    const auto count = [](const std::vector<std::string>& lines, const std::string& part) {
        int found = 0;
        for (const std::string& line : lines) {
            for (std::size_t at = line.find(part); at != std::string::npos;
                 at = line.find(part, at + 1)) {
                ++found;
            }
        }
        return found;
    };
    // Two amounts and two subtotals, and the total.
    const std::vector<std::string> xml = Build(CostEstimateForm::Xml);
    // XML amounts end with a full-width blank before the closing tag; including it keeps the
    // search from matching inside a longer number.
    EXPECT_EQ(count(xml, ">143085.87　<"), 4);
    EXPECT_EQ(count(xml, ">286171.74　<"), 1);
    const std::vector<std::string> html = Build(CostEstimateForm::Html);
    EXPECT_EQ(count(html, "143085.87"), 4);
    EXPECT_EQ(count(html, ">286171.74<"), 1);
    for (const std::vector<std::string>* lines : {&text, &xml, &html}) {
        EXPECT_EQ(count(*lines, "143085.86"), 0);
    }
}

}  // namespace

namespace {

// Furniture that merges, an empty name, markup in names, a wall with three
// textured faces, a floor with one, and a ceiling with none.
class CostEstimateGoldenTest : public CostEstimateTest {
protected:
    void SetUp() override {
        CostEstimateTest::SetUp();
        AddFurniture("椅", 100.0f, "chair.qvx");
        AddFurniture("B&Q <x>", 49.5f, "lamp.qvx");
        AddFurniture("椅", 100.0f, "chair.qvx");
        AddFurniture("", 0.0f, "lamp.qvx");
        // "bare.jpg" has no catalogue row: no tile size, so no tiles.
        AddSurface<CWallObject>(1, {{2, "tile.jpg"}, {3, "wood.jpg"}, {4, "bare.jpg"}});
        AddSurface<CFloorObject>(2, {{0, "tile.jpg"}});
        AddSurface<CCeilingObject>(3, {});
    }

    // Reads the golden file as raw bytes; a missing file gives an empty string, so the comparison
    // fails instead of the test stopping.
    static std::string Golden(const std::string& name) {
        std::ifstream in(std::string(VELMORA_TEST_DATA_DIR) + "/output/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Writes the file beside a copy of the golden one when they differ, so
    // that a changed form can be looked at.
    void ExpectGolden(CostEstimateForm form, const std::string& name) {
        const std::string bytes = FileBytes(Build(form));
        EXPECT_EQ(bytes, Golden(name)) << name;
        if (bytes != Golden(name)) {
            WriteBytes(std::filesystem::path(::testing::TempDir()) / name, bytes);
        }
    }
};

TEST_F(CostEstimateGoldenTest, XmlTextAndHtmlFilesMatchTheirGoldenBytes) {
    ExpectGolden(CostEstimateForm::Xml, "estimate.xml");
    ExpectGolden(CostEstimateForm::Text, "estimate.txt");
    ExpectGolden(CostEstimateForm::Html, "estimate.htm");
    // One catalogue, held, served every look-up of the estimate.
    EXPECT_EQ(catalogue.made, 3);
    EXPECT_EQ(catalogue.held, 3);
    // Three builds each made and held one catalogue, and each build made eight look-ups: four
    // furniture models, the wall's three textured faces and the floor's one.
    EXPECT_EQ(catalogue.lookups, 3 * 8);
}

// What xmllint answers for the XPath expression on the file; the HTML
// parser when html.
std::string XPath(const std::filesystem::path& file, const std::string& expression, bool html) {
    // The expression and path are quoted for the shell, and stderr is discarded, so a failing
    // command or a missing xmllint shows up as an empty answer.
    const std::string command = std::string("/usr/bin/xmllint ") + (html ? "--html " : "") +
                                "--xpath '" + expression + "' '" + file.string() + "' 2>/dev/null";
    std::string answer;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            answer.append(buffer, n);
        }
        pclose(pipe);
    }
    // Drops the single trailing newline xmllint prints, so answers compare with plain strings.
    if (!answer.empty() && answer.back() == '\n') {
        answer.pop_back();
    }
    return answer;
}

TEST_F(CostEstimateGoldenTest, MarkupInNamesStaysTextInTheXmlAndTheHtml) {
    const auto xml = PathOf("ObjList.xml");
    ASSERT_EQ(WriteCostEstimateFile(xml, Build(CostEstimateForm::Xml)), 1);
    // With --noout, xmllint prints nothing and exits with 0 only for well-formed XML.
    EXPECT_EQ(std::system(("/usr/bin/xmllint --noout '" + xml.string() + "'").c_str()), 0);
    EXPECT_EQ(XPath(xml, "count(//ListItem)", false), "21");
    EXPECT_EQ(XPath(xml, "count(//ListItem[count(*) != 9])", false), "0");
    // 50 bytes wide by the name's own 7 bytes, whatever its escaping takes.
    EXPECT_EQ(XPath(xml, "string(//ListItem[3]/Name)", false), std::string(43, ' ') + "B&Q <x>　");

    const auto html = PathOf("estimate.htm");
    ASSERT_EQ(WriteCostEstimateFile(html, Build(CostEstimateForm::Html)), 1);
    // The table has one row more than the XML has ListItems, and each row holds nine td or nine th
    // cells. Row 4 carries the same name as ListItem[3] and reads back as plain text, with no x
    // element parsed out of it.
    EXPECT_EQ(XPath(html, "count(//table[2]/tr)", true), "22");
    EXPECT_EQ(XPath(html, "count(//table[2]/tr[count(td) != 9 and count(th) != 9])", true), "0");
    EXPECT_EQ(XPath(html, "normalize-space(//table[2]/tr[4]/td[2])", true), "B&Q <x>");
    EXPECT_EQ(XPath(html, "count(//table[2]//x)", true), "0");
}

TEST_F(CostEstimateTest, TextWithoutBig5FormStopsTheEstimate) {
    AddFurniture("椅", 10.0f, "chair.qvx");
    // The four-byte UTF-8 character appended to this name has no Big5 form, so every form refuses
    // the whole build. The lines are preset to show that a failed build empties them, and the one
    // message names the item.
    AddFurniture("沙發 \xF0\x9F\x98\x80", 10.0f, "chair.qvx");
    for (const CostEstimateForm form :
         {CostEstimateForm::Xml, CostEstimateForm::Text, CostEstimateForm::Html}) {
        messages.clear();
        std::vector<std::string> lines = {"old"};
        EXPECT_EQ(BuildCostEstimateLines(form, scene.get(), kDate, lines), 0);
        EXPECT_TRUE(lines.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("沙發"), std::string::npos);
    }
}

TEST_F(CostEstimateTest, DocumentBuildsFillItsLineListWithTodaysDate) {
    AddFurniture("椅", 10.0f, "chair.qvx");
    ASSERT_EQ(BuildCostEstimateText(*doc), 1);
    // The document build stamps the local date, space-padded as %4d-%2d-%2d. Its 12 text lines are
    // the nine of an empty design plus the furniture heading, one line and a subtotal.
    const CostEstimateDate today = GetLocalCostEstimateDate();
    char date[32];
    std::snprintf(date, sizeof date, "%4d-%2d-%2d", today.year, today.month, today.day);
    ASSERT_EQ(doc->CostEstimateLines().size(), 12u);
    EXPECT_EQ(doc->CostEstimateLines()[2], std::string("工程名稱： 填單日期：") + date);
    // Each build replaces the document's lines, which is why the last line follows the form built
    // last.
    ASSERT_EQ(BuildCostEstimateXml(*doc), 1);
    EXPECT_EQ(doc->CostEstimateLines().back(), "</List></CostEst>");
    ASSERT_EQ(BuildCostEstimateHtml(*doc), 1);
    EXPECT_EQ(doc->CostEstimateLines().back(), "</HTML>");
}

TEST_F(CostEstimateTest, AFailedWriteIsToldAndLeavesTheOldFile) {
    const auto path = PathOf("kept.txt");
    WriteBytes(path, "old");
    // With owner-read permission alone the write fails; the file must still hold "old" afterwards,
    // and the failure gives exactly one message.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(WriteCostEstimateFile(path, Build(CostEstimateForm::Text)), 0);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(messages.size(), 1u);
    messages.clear();
    // A path inside a folder that does not exist fails the same way, also with one message.
    EXPECT_EQ(WriteCostEstimateFile(PathOf("missing/estimate.txt"), {"x"}), 0);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(CostEstimateTest, EstimatePageIsWrittenBesideTheStylesheetOrNotShown) {
    AddFurniture("椅", 10.0f, "chair.qvx");
    const std::filesystem::path folder = PathOf("program");
    std::filesystem::create_directories(folder);
    // The page is written as ObjList.xml in the given folder, Big5-encoded, with a stylesheet
    // processing instruction right after the XML declaration.
    const std::optional<std::filesystem::path> page = WriteCostEstimatePage(*doc, folder);
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, folder / "ObjList.xml");
    const std::string bytes = ReadBytes(*page);
    EXPECT_EQ(bytes.find("<?xml version='1.0' encoding='Big5' ?><?xml-stylesheet"), 0u);
    EXPECT_NE(bytes.find(*text::Utf8ToCp950("椅")), std::string::npos);
    EXPECT_TRUE(messages.empty());

    // A page that cannot be replaced is kept, and not shown as this
    // estimate.
    WriteBytes(*page, "earlier");
    // Once the page is read-only, the call returns no path, the earlier bytes remain, and the
    // single message names ObjList.xml.
    std::filesystem::permissions(*page, std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteCostEstimatePage(*doc, folder));
    EXPECT_EQ(ReadBytes(*page), "earlier");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("ObjList.xml"), std::string::npos) << messages[0];
}

TEST_F(CostEstimateTest, SavesAskForTheirFileAndWriteTheirForm) {
    AddFurniture("椅", 10.0f, "chair.qvx");
    ASSERT_EQ(BuildCostEstimateXml(*doc), 1);
    const std::vector<std::string> xmlLines = doc->CostEstimateLines();

    struct Case {
        CostEstimateForm form;
        const char* filter;
        const char* defaultName;
        const char* firstLine;
    };
    const Case cases[] = {
        {CostEstimateForm::Text, "純文字文件(*.txt)|*.txt||", "default.txt", "裝修工程估價單："},
        {CostEstimateForm::Html, "HTM文件(*.htm)|*.htm||", "default.htm",
         "<HTML><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=big5\"></meta></head>"},
    };
    // Each case first builds XML lines, so a save with no file chosen can be seen to leave them as
    // they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultName);
        fileRequests.clear();
        // Cancelled: the lines of the last build stay for the print action.
        chosenFile.reset();
        ASSERT_EQ(BuildCostEstimateXml(*doc), 1);
        EXPECT_EQ(SaveCostEstimateAs(*doc, c.form), 0);
        EXPECT_EQ(doc->CostEstimateLines(), xmlLines);
        ASSERT_EQ(fileRequests.size(), 1u);
        EXPECT_TRUE(fileRequests[0].save);
        EXPECT_EQ(fileRequests[0].filter, c.filter);
        EXPECT_EQ(fileRequests[0].defaultName, c.defaultName);

        chosenFile = PathOf(c.defaultName).string();
        // Once a file is chosen, the save rebuilds the document's lines in the requested form and
        // writes them Big5-encoded, each line ending in CRLF, as the first line's bytes show.
        EXPECT_EQ(SaveCostEstimateAs(*doc, c.form), 1);
        const std::string bytes = ReadBytes(*chosenFile);
        EXPECT_EQ(bytes.find(*text::Utf8ToCp950(std::string(c.firstLine) + "\r\n")), 0u);
        EXPECT_EQ(doc->CostEstimateLines().front(), c.firstLine);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(CostEstimateTest, AFailedSaveIsToldAndLeavesTheOldFile) {
    chosenFile = PathOf("kept.htm").string();
    WriteBytes(*chosenFile, "old");
    // With a read-only target the save returns 0, the file keeps its bytes, and the one message
    // names the chosen file.
    std::filesystem::permissions(*chosenFile, std::filesystem::perms::owner_read);
    EXPECT_EQ(SaveCostEstimateAs(*doc, CostEstimateForm::Html), 0);
    EXPECT_EQ(ReadBytes(*chosenFile), "old");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("kept.htm"), std::string::npos) << messages[0];
}

TEST_F(CostEstimateTest, TheWorkbookSaveAsksForItsFileAndTellsAFailure) {
    AddFurniture("椅", 10.0f, "chair.qvx");
    // With no file chosen this returns 0 after one save request and shows no message, unlike a
    // failed write.
    EXPECT_EQ(SaveCostEstimateWorkbookAs(*doc), 0);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].filter, "試算表文件(*.xlsx)|*.xlsx||");
    EXPECT_EQ(fileRequests[0].defaultName, "default.xlsx");
    EXPECT_TRUE(messages.empty());

    chosenFile = PathOf("estimate.xlsx").string();
    EXPECT_EQ(SaveCostEstimateWorkbookAs(*doc), 1);
    // An .xlsx file is a ZIP archive, whose bytes begin with "PK".
    EXPECT_EQ(ReadBytes(*chosenFile).substr(0, 2), "PK");
    EXPECT_TRUE(messages.empty());

    // Saving into a missing folder fails without creating the file, and the one message names it.
    chosenFile = PathOf("missing/estimate.xlsx").string();
    EXPECT_EQ(SaveCostEstimateWorkbookAs(*doc), 0);
    EXPECT_FALSE(std::filesystem::exists(*chosenFile));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("estimate.xlsx"), std::string::npos) << messages[0];
}

TEST_F(CostEstimateTest, ThePrintActionPrintsTheLinesBuiltLastOrSaysItCouldNot) {
    AddFurniture("椅", 10.0f, "chair.qvx");
    ASSERT_EQ(BuildCostEstimateText(*doc), 1);
    const std::filesystem::path pdf = PathOf("estimate.pdf");
    CPdfPrintService printer(pdf);
    {
        // The print service is installed only for this scope; PrintCostEstimateLines prints the
        // lines the last build left, here the text form.
        CScopedPrintService installed(printer);
        EXPECT_EQ(PrintCostEstimateLines(*doc), 1);
    }
    EXPECT_TRUE(messages.empty());
    // pdftotext reads the printed PDF back as UTF-8 text.
    const std::string text = PopplerOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    EXPECT_NE(text.find("裝修工程估價單"), std::string::npos) << text;
    EXPECT_NE(text.find("椅"), std::string::npos) << text;

    // A printer that cannot take the job.
    CPdfPrintService broken(PathOf("missing") / "estimate.pdf");
    CScopedPrintService installed(broken);
    EXPECT_EQ(PrintCostEstimateLines(*doc), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "無法執行列印動作");
}

TEST_F(CostEstimateTest, HelpPageIsFoundInTheProgramFolderOnly) {
    const std::filesystem::path folder = PathOf("program");
    std::filesystem::create_directories(folder);
    // A path comes back only when a file named DIZod6.ade exists directly in the given folder; a
    // directory with that name does not count.
    EXPECT_FALSE(FindHelpPage(folder));
    std::filesystem::create_directory(folder / "DIZod6.ade");
    EXPECT_FALSE(FindHelpPage(folder));
    std::filesystem::remove(folder / "DIZod6.ade");
    WriteBytes(folder / "DIZod6.ade", "<html></html>");
    EXPECT_EQ(FindHelpPage(folder), folder / "DIZod6.ade");
}

}  // namespace
