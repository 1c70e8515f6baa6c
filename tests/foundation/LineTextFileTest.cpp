/*
 * Tests reading and writing line text files. CLineTextFile ends a line at each carriage return and
 * drops line feeds, reads and writes lines quoted after four spaces, and refuses a second open
 * while one is held. It also keeps a file's old content unless writing ends in Close.
 * CLineListWriter writes a whole list of lines at once.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/LineListWriter.h"
#include "foundation/LineTextFile.h"
#include "support/TempFolder.h"

namespace {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps \r and \n bytes as given; the temporary stream is flushed and closed at
    // the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads until ReadLine returns 0; a failed open is recorded as a test failure and gives no lines.
std::vector<std::string> AllLines(const std::filesystem::path& path) {
    CLineTextFile file;
    EXPECT_EQ(file.OpenRead(path), 1);
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line) != 0) {
        lines.push_back(line);
    }
    return lines;
}

TEST(LineTextFile, CarriageReturnEndsALineAndLineFeedsAreDropped) {
    TempFolder folder;
    // Traced: "x\ny\r\nz\r\n" drops the line feeds and splits at each CR, giving "xy" and "z";
    // "\n\r" gives one empty line.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb", {"a"}},  // a last line without CR is no line
        {"\n\r", {""}},
        {"x\ny\r\nz\r\n", {"xy", "z"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto path = folder.Path() / "lines.txt";
        WriteBytes(path, c.bytes);
        EXPECT_EQ(AllLines(path), c.lines) << c.bytes;
    }
}

TEST(LineTextFile, LinesLongerThanOneBufferBlockComeWhole) {
    TempFolder folder;
    const auto path = folder.Path() / "long.txt";
    // A line far longer than one buffer block checks that reading across refills returns it whole.
    const std::string longLine(200000, 'q');
    WriteBytes(path, longLine + "\r\nshort\r\n");
    EXPECT_EQ(AllLines(path), (std::vector<std::string>{longLine, "short"}));
}

TEST(LineTextFile, QuotedLines) {
    TempFolder folder;
    // ReadQuotedLine skips empty and blank lines and trims leading spaces. It returns 1 only for a
    // line that is a quoted text with nothing after it; any other line, or end of file, returns 0.
    const struct {
        std::string bytes;
        int result;
        std::string text;
    } cases[] = {
        {"    \"hello world\"\r\n", 1, "hello world"},
        {"\r\n   \r\n\"\"\r\n", 1, ""},  // empty lines are skipped
        {"    \"open\r\n", 0, ""},
        {"    \"trailing\" \r\n", 0, ""},  // blanks after the closing quote
        {"\t\"tab\"\r\n", 0, ""},          // only blanks are trimmed
        {"\"", 0, ""},                     // end of file
    };
    for (const auto& c : cases) {
        const auto path = folder.Path() / "quoted.txt";
        WriteBytes(path, c.bytes);
        CLineTextFile file;
        ASSERT_EQ(file.OpenRead(path), 1);
        std::string text;
        EXPECT_EQ(file.ReadQuotedLine(text), c.result) << c.bytes;
        if (c.result != 0) {
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(LineTextFile, WritesQuotedCrLfLinesAndReadsThemBack) {
    TempFolder folder;
    const auto path = folder.Path() / "out.txt";
    CLineTextFile file;
    ASSERT_EQ(file.OpenWrite(path), 1);
    EXPECT_EQ(file.GetVersion(), 5.5);
    EXPECT_EQ(file.WriteQuotedLine("SetAmbientLight:"), 1);
    EXPECT_EQ(file.WriteQuotedLine("160"), 1);
    EXPECT_EQ(file.Close(), 1);
    // Each quoted line is written as four spaces, the text in double quotes, and CR LF.
    EXPECT_EQ(ReadBytes(path), "    \"SetAmbientLight:\"\r\n    \"160\"\r\n");

    // The same object reopens after Close, and Rewind goes back to the first line.
    ASSERT_EQ(file.OpenRead(path), 1);
    std::string text;
    ASSERT_EQ(file.ReadQuotedLine(text), 1);
    ASSERT_EQ(file.ReadQuotedLine(text), 1);
    EXPECT_EQ(text, "160");
    file.Rewind();
    ASSERT_EQ(file.ReadQuotedLine(text), 1);
    EXPECT_EQ(text, "SetAmbientLight:");
}

TEST(LineTextFile, ASecondOpenFailsAndKeepsTheFirst) {
    TempFolder folder;
    const auto first = folder.Path() / "first.txt";
    const auto second = folder.Path() / "second.txt";
    WriteBytes(first, "one\r\n");
    WriteBytes(second, "two\r\n");
    CLineTextFile file;
    ASSERT_EQ(file.OpenRead(first), 1);
    // Either kind of second open returns 0, leaving the first file open and the second untouched.
    EXPECT_EQ(file.OpenRead(second), 0);
    EXPECT_EQ(file.OpenWrite(second), 0);
    std::string line;
    ASSERT_EQ(file.ReadLine(line), 1);
    EXPECT_EQ(line, "one");
    EXPECT_EQ(ReadBytes(second), "two\r\n");
}

TEST(LineTextFile, NothingIsWrittenOutsideWriteModeOrWhenTheFileCannotBeMade) {
    TempFolder folder;
    CLineTextFile file;
    EXPECT_EQ(file.WriteString("x"), 0);
    EXPECT_EQ(file.WriteQuotedLine("x"), 0);
    EXPECT_EQ(file.OpenWrite(folder.Path() / "missing" / "out.txt"), 0);
    EXPECT_EQ(file.OpenRead(folder.Path() / "missing.txt"), 0);
    std::string line;
    EXPECT_EQ(file.ReadLine(line), 0);
    // Close with nothing open still reports success.
    EXPECT_EQ(file.Close(), 1);
}

TEST(LineTextFile, AFileClosedWithoutSuccessLeavesTheOldContent) {
    TempFolder folder;
    const auto path = folder.Path() / "kept.txt";
    WriteBytes(path, "old\r\n");
    {
        CLineTextFile file;
        ASSERT_EQ(file.OpenWrite(path), 1);
        // No Close follows, so the write is never completed.
        file.WriteQuotedLine("new");
        // Destroyed while open: the half-made file goes, the old one stays.
    }
    EXPECT_EQ(ReadBytes(path), "old\r\n");
}

TEST(LineListWriter, WritesEachTextAsACrLfLine) {
    TempFolder folder;
    const auto path = folder.Path() / "list.txt";
    const std::vector<std::string> lines = {"first", "", "第三"};
    CLineListWriter writer;
    ASSERT_EQ(writer.WriteFile(path, &lines), 1);
    // Each string ends in CR LF, an empty one included, and its bytes are written unchanged.
    EXPECT_EQ(ReadBytes(path), "first\r\n\r\n第三\r\n");
    // A null list writes an empty file.
    ASSERT_EQ(writer.WriteFile(path, nullptr), 1);
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(writer.WriteFile(folder.Path() / "missing" / "list.txt", &lines), 0);
    // A failed write leaves an error text, which the next successful write clears.
    EXPECT_FALSE(writer.GetLastError().empty());
    ASSERT_EQ(writer.WriteFile(path, &lines), 1);
    EXPECT_EQ(writer.GetLastError(), "");
}

}  // namespace
