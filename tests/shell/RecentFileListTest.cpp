/*
 * Exercises CRecentFileList against a temporary folder: how Add, Remove and DropUnder order and
 * trim the entries in memory, how Save and Load round-trip them through a config file that also
 * holds other groups, how a failed Save is reported, and where DefaultConfigFile puts the file.
 * Each test builds its list on ConfigFile(), a path inside the fixture's own TempFolder, so tests
 * never see each other's files.
 */
#include "shell/menus/RecentFileList.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <csignal>

#include "support/TempFolder.h"

namespace {

class RecentFileListTest : public ::testing::Test {
protected:
    // Only builds the path; nothing here creates the config folder, so a test that writes the file
    // first makes the folder itself.
    std::filesystem::path ConfigFile() const { return m_root.Path() / "config" / "velmora.conf"; }

    // Copies the entries in list order, index 0 being the newest, so a whole list can be compared
    // in one expectation.
    static std::vector<std::string> Paths(const CRecentFileList& list) {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            paths.push_back(list.GetPath(i));
        }
        return paths;
    }

    TempFolder m_root;
};

// Adding 1 to 12 keeps only ten, so 12 is at the front and 1 and 2 have fallen off the end;
// re-adding 7 moves it to the front without growing the count, and the gap it leaves closes, so 6
// follows 8.
TEST_F(RecentFileListTest, AddPutsNewestFirstMovesRepeatsUpAndKeepsTen) {
    CRecentFileList list(ConfigFile());
    for (int i = 1; i <= 12; ++i) {
        list.Add("/d/" + std::to_string(i) + ".dg6");
    }
    ASSERT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(list.GetPath(0), "/d/12.dg6");
    EXPECT_EQ(list.GetPath(9), "/d/3.dg6");

    list.Add("/d/7.dg6");
    EXPECT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{
                               "/d/7.dg6", "/d/12.dg6", "/d/11.dg6", "/d/10.dg6", "/d/9.dg6",
                               "/d/8.dg6", "/d/6.dg6", "/d/5.dg6", "/d/4.dg6", "/d/3.dg6"}));
    // An index past the end gives an empty string rather than failing.
    EXPECT_EQ(list.GetPath(10), "");
}

TEST_F(RecentFileListTest, RemoveMovesLaterEntriesUp) {
    CRecentFileList list(ConfigFile());
    for (const char* path : {"/c.dg6", "/b.dg6", "/a.dg6"}) {
        list.Add(path);
    }
    // After adding c, b and a the order is a, b, c, so index 1 is b.
    list.Remove(1);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/a.dg6", "/c.dg6"}));
    list.Remove(5);  // out of range: nothing happens
    EXPECT_EQ(list.GetCount(), 2u);
}

// Only entries inside the folder go; a sibling whose name merely starts the
// same stays.
TEST_F(RecentFileListTest, DropUnderRemovesOnlyEntriesInsideTheFolder) {
    CRecentFileList list(ConfigFile());
    for (const char* path : {"/home/u/house.dg6", "/cache/dsgtmp/a/x.dg6", "/cache/dsgtmp2/y.dg6",
                             "/cache/dsgtmp/z.dg6", "/cache/dsgtmp"}) {
        list.Add(path);
    }
    // With the trailing slash, "/cache/dsgtmp" itself and "/cache/dsgtmp2/y.dg6" stay, while both
    // entries below the folder go at any depth; the survivors keep their newest-first order.
    list.DropUnder("/cache/dsgtmp/");
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/cache/dsgtmp", "/cache/dsgtmp2/y.dg6",
                                                     "/home/u/house.dg6"}));
}

// Names that a config file could misread: variables, escapes, spaces, CJK.
TEST_F(RecentFileListTest, SavedListReloadsExactlyAndKeepsOtherGroups) {
    std::filesystem::create_directories(ConfigFile().parent_path());
    // The file already holds an unrelated group and one entry, so the test checks both that Load
    // reads file1 and that Save rewrites only its own group.
    m_root.Write("config/velmora.conf", "[Other]\nkey=value\n[Recent File List]\nfile1=/old.dg6\n");
    const std::vector<std::string> names = {"/home/u/$HOME/設計 1.dg6", "/tmp/a\\b\"c.dg6",
                                            " /lead space.dg6", "/x/%d;#=.dg6"};
    {
        // This list goes out of scope before the reload, so the second instance sees only what
        // reached the disk.
        CRecentFileList list(ConfigFile());
        ASSERT_TRUE(list.Load().Ok());
        EXPECT_EQ(Paths(list), (std::vector<std::string>{"/old.dg6"}));
        // Adding in reverse leaves the names at the front in their written order, with /old.dg6
        // pushed behind them.
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            list.Add(*it);
        }
        auto saved = list.Save();
        ASSERT_TRUE(saved.Ok()) << saved.Error();
    }
    CRecentFileList reloaded(ConfigFile());
    ASSERT_TRUE(reloaded.Load().Ok());
    std::vector<std::string> expected = names;
    expected.push_back("/old.dg6");
    EXPECT_EQ(Paths(reloaded), expected);
    const std::string text = m_root.Read("config/velmora.conf");
    EXPECT_NE(text.find("[Other]"), std::string::npos) << text;
    EXPECT_NE(text.find("key=value"), std::string::npos) << text;
}

TEST_F(RecentFileListTest, MissingFileLoadsEmpty) {
    CRecentFileList list(ConfigFile());
    list.Add("/stale.dg6");
    // Load replaces the entries in memory: with no file, the stale entry added before it is gone.
    ASSERT_TRUE(list.Load().Ok());
    EXPECT_EQ(list.GetCount(), 0u);
}

// A save that cannot finish reports why and leaves the old file as it was.
TEST_F(RecentFileListTest, FailedSaveKeepsTheOldFile) {
    const std::string old = "[Recent File List]\nfile1=/old.dg6\n";
    m_root.Write("config/velmora.conf", old);
    CRecentFileList list(ConfigFile());
    ASSERT_TRUE(list.Load().Ok());
    // A name of 200 characters makes the saved text longer than the 64-byte file size limit used
    // below.
    list.Add(std::string(200, 'n') + ".dg6");

    const bool isRoot = ::geteuid() == 0;  // root writes into read-only folders
    if (!isRoot) {
        // Without write permission on the folder Save cannot create its file; the mode is put back
        // right after Save, before the checks.
        ASSERT_EQ(::chmod(ConfigFile().parent_path().c_str(), 0555), 0);
        auto saved = list.Save();
        ::chmod(ConfigFile().parent_path().c_str(), 0755);
        EXPECT_FALSE(saved.Ok());
        EXPECT_NE(saved.Error().find(ConfigFile().string()), std::string::npos) << saved.Error();
        EXPECT_EQ(m_root.Read("config/velmora.conf"), old);
    }

    // A disk that fills up half-way through the write.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // RLIMIT_FSIZE caps each file this process writes at 64 bytes; SIGXFSZ is ignored so that
    // going past it makes the write fail with an error instead of ending the test process.
    small.rlim_cur = 64;
    auto* handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto written = list.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written.Ok());
    EXPECT_NE(written.Error().find(ConfigFile().string()), std::string::npos) << written.Error();
    EXPECT_EQ(m_root.Read("config/velmora.conf"), old);
    // Exactly one entry is left in the folder: the failed save leaves no partial file beside the
    // config file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ConfigFile().parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(RecentFileListTest, DefaultConfigFileIsInTheUsersConfigFolder) {
    pfs::UserEnvironment env;
    // The config home comes from the environment passed in, not from the process, and the call is
    // expected to create the program's folder under it.
    env.xdgConfigHome = (m_root.Path() / "xdg").string();
    auto file = CRecentFileList::DefaultConfigFile(env);
    ASSERT_TRUE(file.Ok()) << file.Error();
    EXPECT_EQ(file.Value(), m_root.Path() / "xdg" / "velmora" / "velmora.conf");
    EXPECT_TRUE(std::filesystem::is_directory(m_root.Path() / "xdg" / "velmora"));
}

}  // namespace
