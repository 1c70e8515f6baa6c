/*
 * Tests a delimited text table file: each cell is written in double quotes, cells are joined by
 * the separator, rows end in CRLF, and text is Big5 on disk while cells come back as UTF-8. Rows
 * are numbered from 1, row 0 appends, and a read cursor moves past each row ReadRow returns.
 * Writes reach the disk at once unless BeginTransaction holds them until Commit; failures are
 * reported through GetLastError and leave the old file as it was. The last test holds the fuzz
 * corpus seeds to the writer's current output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "output/WorksheetFile.h"
#include "support/TempFolder.h"

namespace {

using Cells = std::vector<std::string>;

// The estimate files' separator; a cell may hold a comma or a full stop on its own without being
// split.
constexpr const char* kEstimateSeparator = ",;.?";

// The whole file as raw bytes with no line-end translation, so CRLF and Big5 bytes compare
// exactly; a missing file reads as empty.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every row from the current one on, as ReadRow gives them.
std::vector<Cells> ReadAll(CWorksheetFile& sheet) {
    std::vector<Cells> rows;
    Cells cells;
    // ReadRow without a row number reads at the cursor and returns false once past the last row,
    // which ends the loop.
    while (sheet.ReadRow(cells))
        rows.push_back(cells);
    return rows;
}

class WorksheetTextTest : public ::testing::Test {
protected:
    // A path inside the per-test temporary folder.
    std::string PathOf(const std::string& name) const { return (folder.Path() / name).string(); }

    TempFolder folder;
};

// Each case removes the file and writes before afresh when it is not empty, so no case sees
// another's output.
TEST_F(WorksheetTextTest, AddRowPlacesTheRowAndCommits) {
    const std::string twoRows = "\"a\",\"b\"\r\n\"c\",\"d\"\r\n";
    struct Case {
        const char* name;
        std::string before;
        int row;
        bool replace;
        std::string after;
    };
    // Row 3 of a two-row file is the next free row and appends; row 5 first fills rows 3 and 4
    // with two empty quoted cells each, then writes row 5; row 2 without replace inserts before
    // the old row 2.
    const Case cases[] = {
        {"first row of an empty file", "", 0, false, "\"x\",\"y\"\r\n"},
        {"row 0 appends", twoRows, 0, false, twoRows + "\"x\",\"y\"\r\n"},
        {"the row after the last appends", twoRows, 3, false, twoRows + "\"x\",\"y\"\r\n"},
        {"gap filled with empty rows", twoRows, 5, false,
         twoRows + "\"\",\"\"\r\n\"\",\"\"\r\n\"x\",\"y\"\r\n"},
        {"replace", twoRows, 1, true, "\"x\",\"y\"\r\n\"c\",\"d\"\r\n"},
        {"insert before", twoRows, 2, false, "\"a\",\"b\"\r\n\"x\",\"y\"\r\n\"c\",\"d\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf("table.csv");
        std::filesystem::remove(path);
        if (!c.before.empty())
            folder.Write("table.csv", c.before);
        // The last argument false asks for no backup copy.
        CWorksheetFile sheet(path, ",", false);
        // With no transaction open, AddRow writes straight to the file, so the bytes can be read
        // right after.
        EXPECT_TRUE(sheet.AddRow({"x", "y"}, c.row, c.replace));
        EXPECT_EQ(ReadBytes(path), c.after);
    }
}

TEST_F(WorksheetTextTest, ReadRowSplitsByTheQuotedSeparatorFirst) {
    struct Case {
        const char* line;
        Cells cells;
    };
    // Cells split at quote-separator-quote first, then the line's outer quotes are dropped; a lone
    // or unclosed quote stays as text, and an empty line is one empty cell.
    const Case cases[] = {
        {"\"a\",;.?\"b\"", {"a", "b"}},
        {"\"a\",;.?\"\",;.?\"c, d.\"", {"a", "", "c, d."}},
        // Without quotes around it the separator alone splits, quotes stay.
        {"a,;.?\"b\"", {"a", "\"b\""}},
        {"\"a,;.?b\"", {"\"a", "b\""}},
        {"\"one cell\"", {"one cell"}},
        {"\"unclosed", {"\"unclosed"}},
        {"\"", {"\""}},
        {"", {""}},
        {"許功蓋", {"許功蓋"}},
    };
    std::string file;
    for (const Case& c : cases)
        file += std::string(c.line) + "\r\n";
    // Big5 on disk: 許 is B3 5C, 功 A5 5C, 蓋 BB 5C.
    file.replace(file.find("許功蓋"), std::string("許功蓋").size(), "\xB3\x5C\xA5\x5C\xBB\x5C");
    // Every second byte of these characters is 0x5C, the ASCII backslash, so the row reads back
    // only if each two-byte character is decoded whole.
    folder.Write("rows.csv", file);

    CWorksheetFile sheet(PathOf("rows.csv"), kEstimateSeparator, false);
    // Nine rows in all; the widest row, the second, has three cells.
    EXPECT_EQ(sheet.GetTotalRows(), static_cast<int>(std::size(cases)));
    EXPECT_EQ(sheet.GetTotalColumns(), 3);
    const std::vector<Cells> rows = ReadAll(sheet);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], cases[i].cells) << cases[i].line;
    // Running the cursor past the last row leaves this message.
    EXPECT_EQ(sheet.GetLastError(),
              "Desired row is greater than total number of rows in spreadsheet\n");

    Cells cells;
    // An explicit row number moves the cursor: row 2 is the file's second line, and the next plain
    // read gives row 3.
    ASSERT_TRUE(sheet.ReadRow(cells, 2));
    EXPECT_EQ(cells, cases[1].cells);
    ASSERT_TRUE(sheet.ReadRow(cells));
    EXPECT_EQ(cells, cases[2].cells) << "the cursor moves past the row read";
    // A negative row number is refused.
    EXPECT_FALSE(sheet.ReadRow(cells, -1));
}

TEST_F(WorksheetTextTest, LinesAreTakenAsATextModeReadGivesThem) {
    // LF alone, CRLF, a CR inside quotes, and a last line with no line end: a CR not followed by
    // LF stays in the cell, and the unterminated line still counts as a row.
    folder.Write("lines.csv", "\"a\"\n\"b\"\r\n\"c\r\"\r\n\"d\"");
    CWorksheetFile sheet(PathOf("lines.csv"), ",", false);
    EXPECT_EQ(ReadAll(sheet), (std::vector<Cells>{{"a"}, {"b"}, {"c\r"}, {"d"}}));
}

TEST_F(WorksheetTextTest, WrittenCellsReadBackInBig5WithCrLf) {
    const std::string path = PathOf("estimate.txt");
    // An apostrophe, a comma, a full stop and Chinese text in one cell; none of them splits under
    // the estimate separator.
    const Cells cells = {"1", "O'Brien 沙發, 2.5m", "宜家", "件"};
    {
        CWorksheetFile sheet(path, kEstimateSeparator, false);
        sheet.BeginTransaction();
        // Replacing sets the header as row 1, so the data row becomes row 2.
        EXPECT_TRUE(sheet.AddHeaders({"裝修工程估價單："}, true));
        EXPECT_TRUE(sheet.AddRow(cells));
        // Until Commit not even the file exists on disk.
        EXPECT_FALSE(std::filesystem::exists(path)) << "a transaction writes at its commit";
        EXPECT_TRUE(sheet.Commit());
    }
    const std::string bytes = ReadBytes(path);
    // 21 bytes: the opening quote, 16 Big5 bytes for the eight-character header, the closing
    // quote, CRLF, and the quote opening the next row.
    EXPECT_EQ(bytes.substr(0, 21),
              "\"\xB8\xCB\xAD\xD7\xA4\x75\xB5\x7B\xA6\xF4\xBB\xF9\xB3\xE6\xA1\x47\"\r\n\"");
    // The last row also ends in CRLF.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    CWorksheetFile again(path, kEstimateSeparator, false);
    Cells read;
    // A second object on the same file reads row 2 back as the UTF-8 cells that were written.
    ASSERT_TRUE(again.ReadRow(read, 2));
    EXPECT_EQ(read, cells);
}

TEST_F(WorksheetTextTest, AddHeadersExtendsAnExistingHeaderUnlessReplacing) {
    folder.Write("head.csv", "\"a\",\"b\"\r\n\"1\",\"2\"\r\n");
    CWorksheetFile sheet(PathOf("head.csv"), ",", false);
    // Without replace the new headers join the end of the header row; columns grow from 2 to 4 and
    // the data row is untouched.
    EXPECT_TRUE(sheet.AddHeaders({"c", "d"}, false));
    EXPECT_EQ(sheet.GetTotalColumns(), 4);
    EXPECT_EQ(ReadBytes(PathOf("head.csv")), "\"a\",\"b\",\"c\",\"d\"\r\n\"1\",\"2\"\r\n");
    // With replace the header row is rewritten whole and shrinks to one cell.
    EXPECT_TRUE(sheet.AddHeaders({"z"}, true));
    EXPECT_EQ(ReadBytes(PathOf("head.csv")), "\"z\"\r\n\"1\",\"2\"\r\n");
}

TEST_F(WorksheetTextTest, BackupKeepsTheTableAsItWasOpened) {
    const std::string old = "\"a\",\"b\"\r\n";
    folder.Write("kept.csv", old);
    // A true last argument copies the file as it stands to name.bak when the object is made.
    CWorksheetFile sheet(PathOf("kept.csv"), ",", true);
    EXPECT_EQ(ReadBytes(PathOf("kept.csv.bak")), old);
    // DeleteSheet empties the table file; the backup keeps what was opened.
    EXPECT_TRUE(sheet.DeleteSheet());
    EXPECT_EQ(ReadBytes(PathOf("kept.csv")), "");
    EXPECT_EQ(ReadBytes(PathOf("kept.csv.bak")), old);

    // Nothing to keep: no backup.
    CWorksheetFile fresh(PathOf("new.csv"), ",", true);
    EXPECT_FALSE(std::filesystem::exists(PathOf("new.csv.bak")));
}

TEST_F(WorksheetTextTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const std::string old = "\"old\"\r\n";
    const std::filesystem::path readOnly = folder.Write("locked.csv", old);
    // Owner read only, so opening for writing fails.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    const std::filesystem::path writable = folder.Write("open.csv", old);
    struct Case {
        const char* name;
        std::filesystem::path path;
        Cells cells;
    };
    // The emoji has no Big5 form, so the write fails on a writable file; the missing folder is not
    // made by the writer.
    const Case cases[] = {
        {"read-only file", readOnly, {"new"}},
        {"text without a Big5 form", writable, {"\xF0\x9F\x98\x80"}},
        {"missing folder", folder.Path() / "missing" / "table.csv", {"new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWorksheetFile sheet(c.path.string(), ",", false);
        EXPECT_FALSE(sheet.AddRow(c.cells));
        EXPECT_EQ(sheet.GetLastError(), "Error writing file\n");
        // Only the missing-folder case has no file to compare.
        if (std::filesystem::exists(c.path.parent_path())) {
            EXPECT_EQ(ReadBytes(c.path), old);
        }
    }
    // The failed write must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

TEST_F(WorksheetTextTest, AMissingFileOpensEmpty) {
    CWorksheetFile sheet(PathOf("none.csv"), ",", false);
    // A missing file leaves a zero-row table and this message rather than stopping construction,
    // and Open fails again.
    EXPECT_EQ(sheet.GetLastError(), "Error in opening file\n");
    EXPECT_EQ(sheet.GetTotalRows(), 0);
    EXPECT_FALSE(sheet.Open());
}

// The fuzz seeds of the text reader are what the writer writes now, after a
// first byte that picks the harness's separator. VELMORA_WRITE_FUZZ_SEEDS=1
// writes them afresh.
TEST_F(WorksheetTextTest, FuzzSeedsAreWhatTheWriterWrites) {
    struct Seed {
        const char* name;
        char selector;
        const char* separator;
        std::vector<Cells> rows;
        // A nonzero lastRow adds one single-cell row at that number, so a number past the end
        // brings in the writer's empty filler rows; 0 adds none.
        int lastRow;
    };
    // The seeds cover the estimate layout, a gap of filler rows, a separator that is itself the
    // quote character and an empty separator.
    const Seed seeds[] = {
        {"estimate-rows",
         0,
         kEstimateSeparator,
         {{"裝修工程估價單："},
          {"客戶名稱："},
          {"工程名稱： 填單日期：2026- 3- 7"},
          {"傢俱類"},
          {"1", "餐椅", "宜家", "2", "件", "1200.000000", "2400.000000", "橡木椅"},
          {"2", "", "", "1", "件", "0.500000", "0.500000", ""},
          {"* 上項合計 * * 共 * 2400.50"}},
         0},
        {"comma-gap-rows", 1, ",", {{"a", "b", "c"}, {"1", "許功蓋", "3"}}, 5},
        {"quote-separator", 2, "\"", {{"x\"y", "z"}, {"", ""}}, 0},
        {"no-separator", 3, "", {{"a", "b"}, {"c"}, {""}}, 4},
    };
    const std::filesystem::path corpus =
        std::filesystem::path(VELMORA_FUZZ_CORPUS_DIR) / "WorksheetText";
    // Only whether the variable is set counts, not its value.
    const bool rewrite = std::getenv("VELMORA_WRITE_FUZZ_SEEDS") != nullptr;
    for (const Seed& seed : seeds) {
        const std::string written = PathOf(seed.name);
        {
            CWorksheetFile sheet(written, seed.separator, false);
            sheet.BeginTransaction();
            // The first row goes in as the header, the others are appended in order, and all are
            // written together at Commit.
            sheet.AddHeaders(seed.rows.front(), true);
            for (std::size_t i = 1; i < seed.rows.size(); ++i)
                sheet.AddRow(seed.rows[i]);
            if (seed.lastRow != 0)
                sheet.AddRow({"末"}, seed.lastRow);
            ASSERT_TRUE(sheet.Commit());
        }
        // The selector byte comes first, then the file exactly as written.
        const std::string bytes = std::string(1, seed.selector) + ReadBytes(written);
        const std::filesystem::path path = corpus / seed.name;
        if (rewrite) {
            std::filesystem::create_directories(corpus);
            std::ofstream(path, std::ios::binary) << bytes;
        }
        // With the variable unset the stored seed must equal the fresh output byte for byte, so
        // any change in what the writer writes fails here until the seeds are rewritten.
        EXPECT_EQ(ReadBytes(path), bytes) << path;
    }
}

}  // namespace
