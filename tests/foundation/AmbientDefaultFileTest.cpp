/*
 * Tests the ambient-light default writer. FormatAmbientDefault turns five values into six quoted
 * lines, and WriteAmbientDefault replaces a settings file with those lines only when it finds the
 * heading line, reporting Written, NoHeading or Failed. Files are made in a TempFolder and read
 * back byte for byte, so line ends are compared exactly.
 */
#include "foundation/AmbientDefaultFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"

namespace {

// Reads in binary so the CR LF pairs reach the comparison unchanged.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AmbientDefaultFileTest, SixLinesAreIndentedQuotedAndEndInCrLf) {
    // The two booleans are written as 1 and 0.
    EXPECT_EQ(FormatAmbientDefault({255, 0, 37, true, false}),
              "    \"SetAmbientLight:\"\r\n"
              "    \"255\"\r\n"
              "    \"0\"\r\n"
              "    \"37\"\r\n"
              "    \"1\"\r\n"
              "    \"0\"\r\n");
}

// The heading is looked for line by line as the quoted-line reader reads
// them: CR ends a line and LF is dropped, empty lines are passed over, only
// blanks indent, and a line that is not quoted ends the search.
TEST(AmbientDefaultFileTest, TheHeadingIsFoundAsTheQuotedLineReaderReads) {
    struct Case {
        const char* content;
        AmbientDefaultWrite result;
    };
    // The case with an LF inside the heading still matches because the LF is dropped; a blank
    // after a closing quote, a tab indent, a heading without its colon and a heading with no CR
    // after it all fail.
    const Case cases[] = {
        {"    \"SetAmbientLight:\"\r\n", AmbientDefaultWrite::Written},
        {"\"SetAmbientLight:\"\r\n", AmbientDefaultWrite::Written},
        {"    \"Other:\"\r\n    \"1\"\r\n    \"SetAmbientLight:\"\r\n",
         AmbientDefaultWrite::Written},
        {"\r\n    \"Other:\"\r\n\r\n      \r\n    \"SetAmbientLight:\"\r\n",
         AmbientDefaultWrite::Written},
        {"    \"SetAmbient\nLight:\"\r\n", AmbientDefaultWrite::Written},
        {"    \"SetAmbientLight\"\r\n", AmbientDefaultWrite::NoHeading},
        {"plain\r\n    \"SetAmbientLight:\"\r\n", AmbientDefaultWrite::NoHeading},
        {"    \"Other:\" \r\n    \"SetAmbientLight:\"\r\n", AmbientDefaultWrite::NoHeading},
        {"\t\"SetAmbientLight:\"\r\n", AmbientDefaultWrite::NoHeading},
        {"    \"SetAmbientLight:\"", AmbientDefaultWrite::NoHeading},
        {"", AmbientDefaultWrite::NoHeading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        TempFolder folder;
        const std::filesystem::path file = folder.Write("Settings", c.content);
        const AmbientDefault values{255, 0, 37, true, false};
        EXPECT_EQ(WriteAmbientDefault(file, values), c.result);
        // A written file holds the six lines alone, whatever came before; any other result leaves
        // the content untouched.
        EXPECT_EQ(ReadBytes(file), c.result == AmbientDefaultWrite::Written
                                       ? "    \"SetAmbientLight:\"\r\n"
                                         "    \"255\"\r\n"
                                         "    \"0\"\r\n"
                                         "    \"37\"\r\n"
                                         "    \"1\"\r\n"
                                         "    \"0\"\r\n"
                                       : c.content);
    }
}

TEST(AmbientDefaultFileTest, RewriteKeepsOnlyTheSixAmbientLines) {
    TempFolder folder;
    const std::filesystem::path file =
        folder.Write("Settings",
                     "    \"OtherSetting:\"\r\n    \"7\"\r\n"
                     "    \"SetAmbientLight:\"\r\n    \"1\"\r\n    \"2\"\r\n    \"3\"\r\n"
                     "    \"0\"\r\n    \"0\"\r\n    \"Trailing:\"\r\n");
    const AmbientDefault values{90, 100, 110, true, true};
    // Text before the heading, the old values and the line after them are all dropped from the
    // result.
    EXPECT_EQ(WriteAmbientDefault(file, values), AmbientDefaultWrite::Written);
    EXPECT_EQ(ReadBytes(file), FormatAmbientDefault(values));
    // Nothing is left beside it by the atomic replace.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AmbientDefaultFileTest, FileWithoutTheHeadingOrMissingIsLeftAlone) {
    TempFolder folder;
    const std::string other = "    \"OtherSetting:\"\r\nplain\r\n    \"SetAmbientLight:\"\r\n";
    const std::filesystem::path file = folder.Write("Settings", other);
    // The heading after an unquoted line is never reached, so nothing is written.
    EXPECT_EQ(WriteAmbientDefault(file, {}), AmbientDefaultWrite::NoHeading);
    EXPECT_EQ(ReadBytes(file), other);

    const std::filesystem::path missing = folder.Path() / "none" / "Settings";
    // A missing folder gives NoHeading rather than Failed, and no file is created.
    EXPECT_EQ(WriteAmbientDefault(missing, {}), AmbientDefaultWrite::NoHeading);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(AmbientDefaultFileTest, FailedReplaceKeepsTheOldFile) {
    TempFolder folder;
    const std::string old = FormatAmbientDefault({1, 2, 3, false, false});
    const std::filesystem::path file = folder.Write("Settings", old);
    // Removing write permission makes the replace fail, and the old bytes must survive it.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(WriteAmbientDefault(file, {}), AmbientDefaultWrite::Failed);
    EXPECT_EQ(ReadBytes(file), old);
}

}  // namespace
