#include "foundation/AmbientDefaultFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempFolder.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AmbientDefaultFileTest, SixLinesAreIndentedQuotedAndEndInCrLf) {
    EXPECT_EQ(FormatAmbientDefault({255, 0, 37, true, false}),
              "    \"SetAmbientLight:\"\r\n"
              "    \"255\"\r\n"
              "    \"0\"\r\n"
              "    \"37\"\r\n"
              "    \"1\"\r\n"
              "    \"0\"\r\n");
}

TEST(AmbientDefaultFileTest, QuotedLinesReadAsTheReaderSeesThem) {
    struct Case {
        std::string_view content;
        std::vector<std::string> texts;  // what reads before the reader stops
    };
    const Case cases[] = {
        {"    \"a\"\r\n    \"b\"\r\n", {"a", "b"}},
        {"\"no indent\"\n\t\"tab\"", {"no indent", "tab"}},
        {"    \"inner \"quotes\"\"\r\n", {"inner \"quotes\""}},
        {"    \"\"\r\n    \"x\"", {"", "x"}},
        {"    \"a\"\r\nplain\r\n    \"b\"\r\n", {"a"}},
        {"    \"open only\r\n", {}},
        {"\r\n    \"after a blank line\"", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::string_view rest = c.content;
        std::vector<std::string> read;
        std::string text;
        while (ReadQuotedLine(rest, text)) {
            read.push_back(text);
        }
        EXPECT_EQ(read, c.texts) << c.content;
    }
}

TEST(AmbientDefaultFileTest, HeadingIsFoundOnlyAmongLeadingQuotedLines) {
    EXPECT_TRUE(HasAmbientHeading(FormatAmbientDefault({})));
    EXPECT_TRUE(HasAmbientHeading("    \"Other:\"\r\n    \"SetAmbientLight:\"\r\n"));
    EXPECT_FALSE(HasAmbientHeading("    \"SetAmbientLight\"\r\n"));
    EXPECT_FALSE(HasAmbientHeading("plain\r\n    \"SetAmbientLight:\"\r\n"));
    EXPECT_FALSE(HasAmbientHeading(""));
}

TEST(AmbientDefaultFileTest, RewriteKeepsOnlyTheSixAmbientLines) {
    TempFolder folder;
    const std::filesystem::path file =
        folder.Write("Settings",
                     "    \"OtherSetting:\"\r\n    \"7\"\r\n"
                     "    \"SetAmbientLight:\"\r\n    \"1\"\r\n    \"2\"\r\n    \"3\"\r\n"
                     "    \"0\"\r\n    \"0\"\r\n    \"Trailing:\"\r\n");
    const AmbientDefault values{90, 100, 110, true, true};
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
    EXPECT_EQ(WriteAmbientDefault(file, {}), AmbientDefaultWrite::NoHeading);
    EXPECT_EQ(ReadBytes(file), other);

    const std::filesystem::path missing = folder.Path() / "none" / "Settings";
    EXPECT_EQ(WriteAmbientDefault(missing, {}), AmbientDefaultWrite::NoHeading);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(AmbientDefaultFileTest, FailedReplaceKeepsTheOldFile) {
    TempFolder folder;
    const std::string old = FormatAmbientDefault({1, 2, 3, false, false});
    const std::filesystem::path file = folder.Write("Settings", old);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(WriteAmbientDefault(file, {}), AmbientDefaultWrite::Failed);
    EXPECT_EQ(ReadBytes(file), old);
}

}  // namespace
