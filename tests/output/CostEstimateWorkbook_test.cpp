/*
 * Exports a design's furniture as a cost-estimate workbook and checks the result with a separate
 * reader rather than with the writing code. A fake catalogue, installed through the fixture's
 * factory, supplies vendor and remark text for one model key. Each test adds furniture to the
 * scene, exports, and compares the rows read back. The last test drives the worksheet writer
 * directly to check the file form, the sheet-name length and a refused save.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"
#include "objects/CatalogDatabase.h"
#include "objects/CostItemRecord.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "output/CostEstimateBuilders.h"
#include "output/CostEstimateWorkbook.h"
#include "output/WorksheetFile.h"
#include "support/OpenEmptyCatalogue.h"

namespace {

// What an independent reader finds in a workbook (see xlsx_check.py): the
// sheet names, the first sheet's rows with cells joined by tabs, and how
// many cells are not text.
std::vector<std::string> ReadWorkbookBack(const std::filesystem::path& file) {
    // Returns an empty vector when the reader cannot be started. When the reader exits non-zero,
    // it returns one "reader failed:" line carrying the reader's output, with stderr merged in, so
    // a mismatch shows the cause.
    std::vector<std::string> lines;
    const std::string command =
        "/usr/bin/python3 '" VELMORA_XLSX_CHECK "' '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    if (pclose(pipe) != 0)
        return {"reader failed: " + text};
    // Splits on newlines without leaving a trailing empty line: "a\nb\n" gives "a" and "b". A last
    // line without a newline is taken whole through the npos case.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Model rows by key; every other look-up finds nothing.
class FakeCatalogue : public COpenEmptyCatalogue {
public:
    explicit FakeCatalogue(const std::map<std::string, CostItemRecord>& models)
        : m_models(models) {}
    // Copies three fields only when the key is present, yet returns 1 either way, so an unknown
    // model leaves those fields as they were.
    int LookupModelCostInfo(const std::string& key, CostItemRecord& item) override {
        const auto row = m_models.find(key);
        if (row != m_models.end()) {
            item.serialNumber = row->second.serialNumber;
            item.vendor = row->second.vendor;
            item.description = row->second.description;
        }
        return 1;
    }

private:
    // A reference into the fixture's map, so the map must outlive every catalogue the factory
    // makes.
    const std::map<std::string, CostItemRecord>& m_models;
};

class CostEstimateWorkbookTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        models["chair"].serialNumber = "C-01";
        models["chair"].vendor = "宜家";
        models["chair"].description = "橡木椅 <含椅墊> & 扶手";
        // The map is filled first, and each factory call builds a fresh catalogue over that same
        // map.
        SetCatalogDatabaseFactory([this] { return std::make_unique<FakeCatalogue>(models); });
    }
    void TearDown() override {
        // Clearing the factory keeps later tests from reaching a catalogue that points into this
        // destroyed fixture.
        SetCatalogDatabaseFactory({});
        SceneTest::TearDown();
    }

    void AddFurniture(const std::string& name, float price, const std::string& file) {
        auto model = std::make_unique<CModelObject>();
        model->SetName(name);
        model->SetPrice(price);
        model->SetFilePath("/library/SModel/" + file);
        // The expected rows show that a model filed as "chair.qvx" picks up the "chair" catalogue
        // row.
        scene->Objects(kModelObjectType).push_back(model.release());
    }

    static std::string DateRow() {
        const CostEstimateDate today = GetLocalCostEstimateDate();
        char date[64];
        // %2d pads with a space rather than a zero, so a month of 3 is written " 3".
        std::snprintf(date, sizeof date, "row\t工程名稱： 填單日期：%4d-%2d-%2d", today.year,
                      today.month, today.day);
        return date;
    }

    std::map<std::string, CostItemRecord> models;
};

const char* const kFieldRow = "row\t編號\t品名\t內容\t數量\t單位\t單價\t金額(元)\t備註";

TEST_F(CostEstimateWorkbookTest, FurnitureIsMergedAndSubtotalled) {
    AddFurniture("餐椅", 1200.0f, "chair.qvx");
    AddFurniture("O'Brien 沙發", 0.5f, "sofa.qvx");
    AddFurniture("餐椅", 1200.0f, "chair.qvx");
    AddFurniture("", 30.0f, "lamp.qvx");
    const std::filesystem::path path = PathOf("估價單.xlsx");
    ASSERT_TRUE(ExportCostEstimateWorkbook(*doc, path));

    // The two equal chairs merge into row 1 with quantity 2 and amount 2400. The sofa is unknown
    // to the catalogue, so it has an empty vendor and no remark cell. The subtotal is 2400 + 0.5 +
    // 30 = 2430.50, and "not-text 0" means every cell was written as text.
    const std::vector<std::string> expected = {
        "sheets\tModel",
        kFieldRow,
        "row\t客戶名稱：",
        DateRow(),
        "row\t傢俱類",
        "row\t1\t餐椅\t宜家\t2\t件\t1200.000000\t2400.000000\t橡木椅 <含椅墊> & 扶手",
        "row\t2\tO'Brien 沙發\t\t1\t件\t0.500000\t0.500000",
        "row\t3\t\t\t1\t件\t30.000000\t30.000000",
        "row\t* 上項合計 * * 共 * 2430.50",
        "not-text\t0",
    };
    EXPECT_EQ(ReadWorkbookBack(path), expected);
}

// 61 chairs at 2,345.67 come to 143,085.87, a price entered in cents
// shows as entered.
TEST_F(CostEstimateWorkbookTest, AmountsAbove131072KeepTheirCents) {
    for (int i = 0; i < 61; ++i) {
        AddFurniture("餐椅", 2345.67f, "chair.qvx");
    }
    const std::filesystem::path path = PathOf("dear.xlsx");
    ASSERT_TRUE(ExportCostEstimateWorkbook(*doc, path));
    const std::vector<std::string> rows = ReadWorkbookBack(path);
    // Heading rows, the category, one merged item, the subtotal and the not-text count.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[5],
              "row\t1\t餐椅\t宜家\t61\t件\t2345.670000\t143085.870000\t橡木椅 <含椅墊> & 扶手");
    EXPECT_EQ(rows[6], "row\t* 上項合計 * * 共 * 143085.87");
}

TEST_F(CostEstimateWorkbookTest, AnEmptyDesignGivesTheHeadingRowsOnly) {
    const std::filesystem::path path = PathOf("empty.xlsx");
    ASSERT_TRUE(ExportCostEstimateWorkbook(*doc, path));
    // With nothing to list, neither a category heading nor a subtotal row is written.
    EXPECT_EQ(ReadWorkbookBack(path),
              (std::vector<std::string>{"sheets\tModel", kFieldRow, "row\t客戶名稱：", DateRow(),
                                        "not-text\t0"}));
}

TEST_F(CostEstimateWorkbookTest, AnUnwritableTargetFailsAndKeepsTheOldFile) {
    AddFurniture("餐椅", 1200.0f, "chair.qvx");
    const std::filesystem::path readOnly = PathOf("locked.xlsx");
    WriteBytes(readOnly, "old");
    // Owner-read only, so the export cannot replace the file; it must fail and leave the old
    // bytes.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    EXPECT_FALSE(ExportCostEstimateWorkbook(*doc, readOnly));
    EXPECT_EQ(ReadBytes(readOnly), "old");
    EXPECT_FALSE(ExportCostEstimateWorkbook(*doc, PathOf("missing/estimate.xlsx")));
    // A failed export into a missing folder does not create that folder.
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
}

TEST(WorksheetWorkbookTest, TheFormFollowsTheExtensionAndTheSheetNameFits) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "Book.XLSX";
    const std::string longName =
        "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三";
    CWorksheetFile sheet(path.string(), longName, false);
    sheet.BeginTransaction();
    EXPECT_TRUE(sheet.AddRow({"title"}));
    EXPECT_TRUE(sheet.AddRow({"'quoted'", "=1+1"}, 4));
    EXPECT_TRUE(sheet.Commit());
    // Each character of the 33-character name is three bytes in UTF-8, so the 93 bytes kept are
    // its first 31 characters. The rows before row 4 read back as single-space cells, and the
    // quoted and formula-like strings stay text.
    EXPECT_EQ(ReadWorkbookBack(path),
              (std::vector<std::string>{
                  "sheets\t" + longName.substr(0, 31 * 3), kFieldRow, "row\t \t \t \t \t \t \t \t ",
                  "row\t \t \t \t \t \t \t \t ", "row\t'quoted'\t=1+1", "not-text\t0"}));

    // A sheet name holding "/" makes the commit fail with the error text checked below.
    CWorksheetFile refused(path.string(), "a/b", false);
    EXPECT_FALSE(refused.Commit());
    EXPECT_EQ(refused.GetLastError(), "Error writing file\n");
}

}  // namespace
