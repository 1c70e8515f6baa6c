/*
 * Pins the .mmv browse-point text format. WriteBrowsePointFile must produce fixed CRLF golden
 * bytes under both a dot-decimal and a comma-decimal locale, and ReadBrowsePointFile must read
 * them back. Damaged inputs are checked point by point for how many whole points survive and which
 * status is reported. The file also fixes how a thumbnail folder and file name are derived from an
 * .mmv path.
 */
#include "view3d/BrowsePointFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>
#include <string>

#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

BrowsePointList TwoPoints() {
    BrowsePointList points;
    points.Append({CameraPose::Set(100.0f, 150.0f, -800.0f, 0.5, -0.1), 2.0f});
    points.Append({CameraPose::Set(250.5f, 150.0f, -812.25f, 6.1, 0.0), 0.5f});
    return points;
}

// The layout is a version line, a point count, then per point "x,y,z" with two decimals, heading
// and pitch with five, and seconds with one.
constexpr const char* kTwoPointsFile =
    "BROWSE_VER=2.0\r\n"
    "2\r\n"
    "100.00,150.00,-800.00\r\n"
    "0.50000\r\n"
    "-0.10000\r\n"
    "2.0\r\n"
    "250.50,150.00,-812.25\r\n"
    "6.10000\r\n"
    "0.00000\r\n"
    "0.5\r\n";

// A comma-decimal locale must change nothing in the file.
class ScopedLocale {
public:
    // The previous locale name is copied into a string, because the pointer setlocale returns may
    // be overwritten by the next setlocale call.
    explicit ScopedLocale(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr)) {
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    bool Ok() const { return m_ok; }

private:
    std::string m_previous;
    bool m_ok = false;
};

class BrowsePointFileTest : public ::testing::TestWithParam<const char*> {
protected:
    TempFolder folder;
};

TEST_P(BrowsePointFileTest, WritesTheGoldenBytesAndReadsThemBack) {
    const ScopedLocale locale(GetParam());
    if (!locale.Ok()) {
        // A machine without the German locale skips the test rather than passing it silently under
        // the C locale.
        GTEST_SKIP() << GetParam() << " is not installed";
    }
    const std::filesystem::path path = folder.Path() / "Walk.mmv";
    ASSERT_TRUE(WriteBrowsePointFile(path, TwoPoints()));
    EXPECT_EQ(ReadFileBytes(path), kTwoPointsFile);

    const BrowsePointFileContent read = ReadBrowsePointFile(path);
    ASSERT_EQ(read.status, BrowsePointFileContent::Status::kWhole);
    ASSERT_EQ(read.points.GetCount(), 2);
    const BrowsePoint second = read.points.GetPoint(1);
    EXPECT_EQ(second.pose.x, 250.5f);
    EXPECT_EQ(second.pose.z, -812.25f);
    EXPECT_DOUBLE_EQ(second.pose.heading, 6.1);
    EXPECT_FLOAT_EQ(second.seconds, 0.5f);
    EXPECT_DOUBLE_EQ(read.points.GetPoint(0).pose.pitch, -0.1);
}

TEST(BrowsePointFileSeedTest, TheFuzzSeedIsWhatTheWriterWrites) {
    const std::filesystem::path seed = std::filesystem::path(VELMORA_TEST_DATA_DIR) / ".." /
                                       "fuzz" / "corpus" / "BrowsePointFile" / "two-points.mmv";
    // The fuzz corpus seed must equal the golden bytes, so any change to the written format means
    // regenerating that seed.
    EXPECT_EQ(ReadFileBytes(seed), kTwoPointsFile);
}

// de_DE.UTF-8 uses a comma as decimal separator, which would clash with the comma between
// coordinates if the writer followed the locale.
INSTANTIATE_TEST_SUITE_P(Locales, BrowsePointFileTest, ::testing::Values("C.UTF-8", "de_DE.UTF-8"));

TEST(BrowsePointFileReadTest, DamagedFilesKeepOnlyTheirWholePoints) {
    using Status = BrowsePointFileContent::Status;
    const std::string point = "1,2,3\r\n0.5\r\n0.25\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        Status status;
        int points;
        float firstSeconds;
    };
    const Case cases[] = {
        {"any version line", "whatever\r\n1\r\n" + point + "3.0\r\n", Status::kWhole, 1, 3.0f},
        {"seconds 0 clamped", "V\r\n1\r\n" + point + "0\r\n", Status::kWhole, 1, 0.1f},
        {"negative seconds", "V\r\n1\r\n" + point + "-5\r\n", Status::kWhole, 1, 0.1f},
        {"huge seconds", "V\r\n1\r\n" + point + "1e30\r\n", Status::kWhole, 1, 3600.0f},
        {"count beyond the bytes", "V\r\n2000000000\r\n" + point + "2.0\r\n", Status::kTruncated, 1,
         2.0f},
        {"last point cut", "V\r\n2\r\n" + point + "2.0\r\n" + point, Status::kTruncated, 1, 2.0f},
        {"lines of the wrong shape skipped", "V\r\n1\r\n1,2\r\n" + point + "2.0\r\n",
         Status::kWhole, 1, 2.0f},
        {"no point whole", "V\r\n3\r\n1,2,3\r\n", Status::kUnreadable, 0, 0.0f},
        {"count 0", "V\r\n0\r\n" + point + "2.0\r\n", Status::kUnreadable, 0, 0.0f},
        {"negative count", "V\r\n-4\r\n" + point + "2.0\r\n", Status::kUnreadable, 0, 0.0f},
        {"empty", "", Status::kUnreadable, 0, 0.0f},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::filesystem::path path = folder.Write("case.mmv", c.bytes);
        const BrowsePointFileContent read = ReadBrowsePointFile(path);
        EXPECT_EQ(read.status, c.status) << c.name;
        ASSERT_EQ(read.points.GetCount(), c.points) << c.name;
        if (c.points > 0) {
            EXPECT_FLOAT_EQ(read.points.GetSeconds(0), c.firstSeconds) << c.name;
            // A z of 3 shows the kept point is the full "1,2,3" line. In the wrong-shape case, it
            // shows the short "1,2" line was skipped rather than read.
            EXPECT_EQ(read.points.GetPoint(0).pose.z, 3.0f) << c.name;
        }
    }
}

TEST(BrowsePointFileReadTest, AMissingFileIsUnreadable) {
    EXPECT_EQ(ReadBrowsePointFile("/nonexistent/walk.mmv").status,
              BrowsePointFileContent::Status::kUnreadable);
}

TEST(BrowsePointFileTest, AFailedWriteLeavesTheOldFile) {
    TempFolder folder;
    const std::filesystem::path path = folder.Write("walk.mmv", "old");
    std::filesystem::create_directories(folder.Path() / "sub.mmv");
    // The target is a folder here and a missing directory next, and both writes must return false.
    // The existing walk.mmv beside them must keep its bytes.
    EXPECT_FALSE(WriteBrowsePointFile(folder.Path() / "sub.mmv", TwoPoints()));
    EXPECT_FALSE(WriteBrowsePointFile(folder.Path() / "missing" / "walk.mmv", TwoPoints()));
    EXPECT_EQ(ReadFileBytes(path), "old");
}

TEST(BrowseThumbnailFolderTest, KeepsTheFolderAndLowersOnlyTheName) {
    struct Case {
        const char* mmv;
        const char* folder;
    };
    // Only the last extension is removed, in any case, and only the file name is lowercased; the
    // directory part and non-ASCII characters stay as they are. A path without an extension maps
    // to itself.
    const Case cases[] = {
        {"/P/Proj/Walk.mmv", "/P/Proj/walk"},
        {"/p/a.MMV", "/p/a"},
        {"/p/x.mmv.mmv", "/p/x.mmv"},
        {"/p/走廊Tour.mmv", "/p/走廊tour"},
        {"/p/plain", "/p/plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrowseThumbnailFolder(c.mmv), std::filesystem::path(c.folder)) << c.mmv;
    }
    EXPECT_EQ(BrowseThumbnailName(12), "12.bmp");
}

}  // namespace
