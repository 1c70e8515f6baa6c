/*
 * Tests the non-GUI rules behind the design manager: listing group names, loading and rewriting
 * group files, resolving stored design paths after the program folder moves, cutting introductions
 * into lines, and thumbnail scroll arithmetic. The fixture points the program folder at a
 * temporary folder. Folder arguments are passed with a trailing '/'. StartAt records a folder's
 * place in its settings file, so that later starts can map full paths written under an earlier
 * place. Loading a group both builds its entries and rewrites the file without the designs it
 * could not find.
 */
#include "shell/showcase/DesignManagerRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "document/ShowCatalog.h"
#include "document/ShowGroupFile.h"
#include "foundation/ApplicationValues.h"
#include "foundation/ProfileFile.h"
#include "foundation/ProgramFolderPlaces.h"
#include "platform/fs/StoredPath.h"
#include "support/TempFolder.h"

namespace {

class DesignManagerRulesTest : public ::testing::Test {
protected:
    // The program folder is set before any test body runs.
    DesignManagerRulesTest() { SetProgramFolder(home.Path()); }

    // The Show folder with a trailing '/', the form every rules call here is given.
    std::string Show() const { return (home.Path() / "Show").string() + "/"; }
    std::string Design(const char* name) const { return (home.Path() / "Show" / name).string(); }

    TempFolder home;
};

// A start of the program folder at its place, which notes that place in
// the settings file the folder carries.
void StartAt(const std::filesystem::path& programFolder) {
    SetProgramFolder(programFolder);
    pfs::Result<CProfileFile> settings = CProfileFile::Open(programFolder / "zadivav.ini");
    ASSERT_TRUE(settings);
    ASSERT_TRUE(RecordProgramFolderPlace(settings.Value(), programFolder));
}

// Design file paths of the entries, in order.
std::vector<std::string> Files(const std::vector<DesignManagerEntry>& entries) {
    std::vector<std::string> files;
    for (const DesignManagerEntry& entry : entries) {
        files.push_back(entry.designFile);
    }
    return files;
}

}  // namespace

// S0 and s1 are found whatever the case of their names; S2 is missing, so the list stops and S3's
// "Hidden" is never read. The unnamed group 1 gets the made-up name with index 1.
TEST_F(DesignManagerRulesTest, GroupsRunUpToTheFirstMissingFileInAnyCase) {
    home.Write("Show/S0_Show.ini", "[QV_SHOW]\r\nGROUPNAME=Living\r\nCOUNT=0\r\n");
    home.Write("Show/s1_SHOW.ini", "[QV_SHOW]\r\nCOUNT=0\r\n");
    home.Write("Show/S3_Show.ini", "[QV_SHOW]\r\nGROUPNAME=Hidden\r\n");
    EXPECT_EQ(ListDesignGroupNames(DesignManagerSourceFolder(home.Path().string() + "/", 0)),
              (std::vector<std::string>{"Living", "設計案群組_1"}));
    // The user's source has no folder at all.
    EXPECT_TRUE(
        ListDesignGroupNames(DesignManagerSourceFolder(home.Path().string() + "/", 1)).empty());
}

// A design whose file was deleted leaves the screen and its catalogue; the
// document's design path is left as it was.
TEST_F(DesignManagerRulesTest, LoadingDropsVanishedDesignsFromScreenAndFile) {
    // Four entries: a relative file with an introduction page, a missing file, an entry with no
    // FILENAME, and a full stored path. Only the first and fourth load.
    home.Write("Show/a.dg6", "a");
    home.Write("Show/b.dg6", "b");
    home.Write("Show/S0_Show.ini",
               "[QV_SHOW]\r\nCOUNT=4\r\nGROUPLOCK=1\r\n"
               "FILENAME1=a.dg6\r\nSHOWNAME1=A\r\nINTROFILENAME1=<QVDIR>a.htm\r\n"
               "FILENAME2=gone.dg6\r\nSHOWNAME2=Gone\r\n"
               "SHOWNAME3=No file\r\n"
               "FILENAME4=" +
                   pfs::ToStoredPath(Design("b.dg6")) + "\r\nSHOWNAME4=B\r\nDESIGNER4=Lin\r\n");
    CHousDoc document;
    document.SetDesignPath("/kept.dg6");
    const std::optional<DesignManagerGroup> group = LoadDesignGroup(document, Show(), 0);
    ASSERT_TRUE(group);
    EXPECT_EQ(Files(group->entries), (std::vector<std::string>{Design("a.dg6"), Design("b.dg6")}));
    EXPECT_EQ(group->lock, 1);
    EXPECT_EQ(group->entries[0].introFile, "<QVDIR>a.htm");
    // A missing designer is shown as "無".
    EXPECT_EQ(group->entries[0].designer, "無");
    EXPECT_EQ(group->entries[1].designer, "Lin");
    EXPECT_EQ(document.GetDesignPath(), "/kept.dg6");

    // The second load gives the same entries, and the file no longer mentions the missing design,
    // so the first load rewrote it.
    const std::optional<DesignManagerGroup> again = LoadDesignGroup(document, Show(), 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(Files(again->entries), Files(group->entries));
    EXPECT_EQ(home.Read("Show/S0_Show.ini").find("Gone"), std::string::npos);
    // Group 1 has no file, so nothing is loaded.
    EXPECT_FALSE(LoadDesignGroup(document, Show(), 1));
}

TEST_F(DesignManagerRulesTest, RewrittenGroupKeepsNameLockAndIntroductionPages) {
    // Three designs; the middle one is then dropped and the group written under a new name.
    for (const char* name : {"a.dg6", "b.dg6", "c.dg6"}) {
        home.Write(std::string("Show/") + name, "x");
    }
    home.Write("Show/S0_Show.ini",
               "[QV_SHOW]\r\nCOUNT=3\r\nGROUPLOCK=0\r\n"
               "FILENAME1=a.dg6\r\nSHOWNAME1=A\r\n"
               "FILENAME2=b.dg6\r\nSHOWNAME2=B\r\n"
               "FILENAME3=c.dg6\r\nSHOWNAME3=C\r\nINTRO3=Third\r\n"
               "INTROFILENAME3=c.htm\r\n");
    CHousDoc document;
    DesignManagerGroup group = *LoadDesignGroup(document, Show(), 0);
    group.entries.erase(group.entries.begin() + 1);
    ASSERT_TRUE(WriteDesignGroup(Show(), 0, "客廳", group, document.GetProgramFolder()));

    const DesignManagerGroup read = *LoadDesignGroup(document, Show(), 0);
    EXPECT_EQ(Files(read.entries), (std::vector<std::string>{Design("a.dg6"), Design("c.dg6")}));
    // The third design's introduction text and page move up with it to second place.
    EXPECT_EQ(read.entries[1].intro, "Third");
    EXPECT_EQ(read.entries[1].introFile, "c.htm");
    EXPECT_EQ(ListDesignGroupNames(Show()), (std::vector<std::string>{"客廳"}));
}

// A directory where the group file should be makes the write fail and return false.
TEST_F(DesignManagerRulesTest, AGroupFileThatCannotBeWrittenIsLeftAlone) {
    std::filesystem::create_directories(home.Path() / "Show" / "S0_Show.ini");
    EXPECT_FALSE(WriteDesignGroup(Show(), 0, "G", DesignManagerGroup{}, GetProgramFolder()));
}

// A sample opened and saved once, and a group file that an earlier run wrote
// with full paths: after the program folder moves, every design is still
// listed and no entry is dropped.
TEST_F(DesignManagerRulesTest, SamplesStayListedAfterTheProgramFolderMoves) {
    // Designs and a group file under "before", one of them in a subfolder and stored as a full
    // path, before the folder is renamed to "after".
    const std::filesystem::path before = home.Path() / "before";
    const std::filesystem::path after = home.Path() / "after";
    const std::string oldShow = (before / "Show").string() + "/";
    home.Write("before/Show/a.dg6", "a");
    home.Write("before/Show/Living/b.dg6", "b");
    home.Write("before/Show/S0_Show.ini",
               "[QV_SHOW]\r\nGROUPNAME=Samples\r\nCOUNT=2\r\n"
               "FILENAME1=a.dg6\r\nSHOWNAME1=A\r\n"
               "FILENAME2=" +
                   pfs::ToStoredPath((before / "Show" / "Living" / "b.dg6").string()) +
                   "\r\nSHOWNAME2=B\r\n");
    ASSERT_NO_FATAL_FAILURE(StartAt(before));
    {
        CHousDoc document;
        document.SetDesignPath(oldShow + "a.dg6");
        // Storing a design opened from the Show folder returns 1 each time. a.dg6 is stored as a
        // bare name; Living/b.dg6 is stored relative to the program folder with backslashes, as
        // Show\Living\b.dg6.
        ASSERT_EQ(
            UpdateShowCatalog(document, {oldShow, "S*_SHOW.ini", ShowCatalogRequest::kStore, ""}),
            1);
        document.SetDesignPath(oldShow + "Living/b.dg6");
        ASSERT_EQ(
            UpdateShowCatalog(document, {oldShow, "S*_SHOW.ini", ShowCatalogRequest::kStore, ""}),
            1);
        const std::string stored = home.Read("before/Show/S0_Show.ini");
        EXPECT_NE(stored.find("FILENAME1=a.dg6\r\n"), std::string::npos) << stored;
        EXPECT_NE(stored.find("FILENAME2=Show\\Living\\b.dg6\r\n"), std::string::npos) << stored;
    }
    // An entry of the earlier run's full form, written again unchanged.
    home.Write("before/Show/S1_Show.ini",
               "[QV_SHOW]\r\nCOUNT=1\r\nFILENAME1=" +
                   pfs::ToStoredPath((before / "Show" / "a.dg6").string()) + "\r\nSHOWNAME1=A\r\n");
    std::filesystem::rename(before, after);

    ASSERT_NO_FATAL_FAILURE(StartAt(after));
    CHousDoc document;
    const std::string show = (after / "Show").string() + "/";
    // After the move, both stored forms resolve below the new folder.
    const std::optional<DesignManagerGroup> group = LoadDesignGroup(document, show, 0);
    ASSERT_TRUE(group);
    EXPECT_EQ(Files(group->entries),
              (std::vector<std::string>{show + "a.dg6", show + "Living/b.dg6"}));
    const std::optional<DesignManagerGroup> older = LoadDesignGroup(document, show, 1);
    ASSERT_TRUE(older);
    EXPECT_EQ(Files(older->entries), (std::vector<std::string>{show + "a.dg6"}));
    // The full-path entry was not dropped from its file.
    EXPECT_NE(home.Read("after/Show/S1_Show.ini").find("COUNT=1"), std::string::npos);
    // Rewritten by this run, it holds wherever the folder goes next.
    ASSERT_TRUE(WriteDesignGroup(show, 1, "Older", *older, document.GetProgramFolder()));
    // Once rewritten, the entry is stored as a bare name and no longer depends on the old full
    // path.
    EXPECT_NE(home.Read("after/Show/S1_Show.ini").find("FILENAME1=a.dg6\r\n"), std::string::npos);
}

// Full paths that no longer exist, after the program folder moved: only one
// below a place the folder had before stands for the same file below the
// folder today; a design of another folder of the same name is missing, and
// the group drops it.
TEST_F(DesignManagerRulesTest, OnlyAPathOfAnEarlierPlaceOfTheProgramFolderFollowsItsMove) {
    // Only "before" and "after" are recorded places. Each case gives a stored full path and the
    // file it must resolve to; an empty found means the path comes back as stored. Only paths
    // below "before" whose file exists below "after" resolve: the gone design, the "elsewhere"
    // paths and the path below home, the parent of both places, stay missing.
    const std::filesystem::path before = home.Path() / "before";
    const std::filesystem::path after = home.Path() / "after";
    home.Write("before/MyDesign/mine.dg6", "m");
    home.Write("before/Show/a.dg6", "a");
    ASSERT_NO_FATAL_FAILURE(StartAt(before));
    std::filesystem::rename(before, after);
    ASSERT_NO_FATAL_FAILURE(StartAt(after));
    // Appending an empty part gives the program folder with a trailing separator.
    const std::string program = (after / "").string();
    const std::string myDesign = (after / "MyDesign").string() + "/";

    struct Case {
        std::filesystem::path stored;
        std::string found;  // empty: missing
    };
    const std::filesystem::path elsewhere = home.Path() / "elsewhere";
    const std::vector<Case> cases = {
        {before / "MyDesign" / "mine.dg6", myDesign + "mine.dg6"},
        {before / "Show" / "a.dg6", program + "Show/a.dg6"},
        {before / "MyDesign" / "gone.dg6", ""},
        {elsewhere / "MyDesign" / "mine.dg6", ""},
        {elsewhere / "Show" / "a.dg6", ""},
        {elsewhere / "after" / "MyDesign" / "mine.dg6", ""},
        {home.Path() / "MyDesign" / "mine.dg6", ""},
    };
    std::string group =
        "[QV_SHOW]\r\nGROUPNAME=Mine\r\nCOUNT=" + std::to_string(cases.size()) + "\r\n";
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string stored = pfs::ToStoredPath(c.stored.string());
        // A path that cannot be resolved comes back as the native form of the stored path.
        const std::string resolved = ResolveShowEntryPath(stored, myDesign, program);
        EXPECT_EQ(resolved, c.found.empty() ? c.stored.string() : c.found) << stored;
        const std::string n = std::to_string(i + 1);
        group += "FILENAME" + n + "=" + stored + "\r\nSHOWNAME" + n + "=S" + n + "\r\n";
        if (!c.found.empty()) {
            listed.push_back(c.found);
        }
    }
    home.Write("after/MyDesign/S0_Show.ini", group);

    CHousDoc document;
    const std::optional<DesignManagerGroup> shown = LoadDesignGroup(document, myDesign, 0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Files(shown->entries), listed);
    // The missing ones left the file; the next rewrite keeps the found ones
    // below today's folder.
    ASSERT_TRUE(WriteDesignGroup(myDesign, 0, "Mine", *shown, document.GetProgramFolder()));
    const std::string rewritten = home.Read("after/MyDesign/S0_Show.ini");
    // Two entries remain: the MyDesign design is stored as a bare name in its own group folder,
    // and the Show design as Show\a.dg6, relative to the program folder.
    EXPECT_NE(rewritten.find("COUNT=2\r\n"), std::string::npos) << rewritten;
    EXPECT_NE(rewritten.find("FILENAME1=mine.dg6\r\n"), std::string::npos) << rewritten;
    EXPECT_NE(rewritten.find("FILENAME2=Show\\a.dg6\r\n"), std::string::npos) << rewritten;
}

// Lines hold at most 22 stored bytes. Each of the eleven characters takes two, so all eleven fit
// in one line, while "a" plus eleven makes 23 and the last character moves to a second line. An
// empty introduction still gives one empty line.
TEST(DesignManagerRules, IntroductionIsCutIntoLinesOfTwentyTwoStoredBytes) {
    struct Case {
        std::string intro;
        std::vector<std::string> lines;
    };
    const std::string eleven = "一二三四五六七八九十百";
    const Case cases[] = {
        {"", {""}},
        {std::string(22, 'x'), {std::string(22, 'x')}},
        {std::string(23, 'x'), {std::string(22, 'x'), "x"}},
        {eleven, {eleven}},
        // A character that would straddle the end goes to the next line.
        {"a" + eleven, {"a一二三四五六七八九十", "百"}},
    };
    for (const Case& c : cases) {
        // The show name, a blank line, the designer and a blank line come before the introduction
        // lines.
        std::vector<std::string> expected = {"Show", "", "Designer", ""};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(DesignInformationLines({"f.dg6", "Show", "Designer", c.intro, ""}), expected)
            << c.intro;
    }
}

// Positions count columns of two thumbnails, and a page shows four columns (eight slots). With 20
// designs there are 10 columns, so the last position is 6: a page right from 4 stops at 6, and a
// thumb at 100 is clamped to 6. nullopt means no move, as at either end or when the thumb is
// already there.
TEST(DesignManagerRules, ScrollingMovesByColumnsWithinTheFilledPage) {
    struct Case {
        DesignScroll request;
        int position;
        int thumb;
        int count;
        std::optional<int> moved;
    };
    const Case cases[] = {
        {DesignScroll::LineRight, 0, 0, 3, std::nullopt},  // eight fit: no scrolling
        {DesignScroll::LineRight, 0, 0, 9, 1},             // shows entries 3 to 9
        {DesignScroll::LineRight, 1, 0, 9, std::nullopt},
        {DesignScroll::LineLeft, 0, 0, 20, std::nullopt},
        {DesignScroll::PageRight, 0, 0, 20, 4},
        {DesignScroll::PageRight, 4, 0, 20, 6},
        {DesignScroll::PageLeft, 6, 0, 20, 2},
        {DesignScroll::PageLeft, 2, 0, 20, 0},
        {DesignScroll::Thumb, 0, 100, 20, 6},
        {DesignScroll::Thumb, 3, 3, 20, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollDesignThumbnails(c.request, c.position, c.thumb, c.count), c.moved)
            << static_cast<int>(c.request) << " from " << c.position << " of " << c.count;
    }
    // Nine designs make five columns, one more than a page, so the last position is 1; eight or
    // fewer give 0.
    EXPECT_EQ(LastDesignScrollPosition(0), 0);
    EXPECT_EQ(LastDesignScrollPosition(8), 0);
    EXPECT_EQ(LastDesignScrollPosition(9), 1);
}

// A pick already in view keeps the position (pick 7 is in column 3 of the view at 0). Otherwise
// the pick's column goes first, clamped to the last position: pick 8 gives 4, pick 0 gives 0, pick
// 19 (column 9) gives 6.
TEST(DesignManagerRules, PickingKeepsTheViewWhenThePickIsShown) {
    EXPECT_EQ(ScrollPositionForPick(7, 0, 20), 0);
    EXPECT_EQ(ScrollPositionForPick(8, 0, 20), 4);
    EXPECT_EQ(ScrollPositionForPick(0, 4, 20), 0);
    EXPECT_EQ(ScrollPositionForPick(19, 0, 20), 6);
}

TEST_F(DesignManagerRulesTest, ChosenGroupIsRememberedOnlyInAnExistingSettingsFile) {
    const std::string program = home.Path().string() + "/";
    // With no settings file, nothing is created.
    SaveDesignManagerGroup(program, 2);
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "Zadivav.ini"));
    home.Write("zadivav.ini", "[General]\r\nX=1\r\n");
    SaveDesignManagerGroup(program, 2);
    // An existing file gets a blank line and then a [Theme] section holding the group index.
    EXPECT_EQ(home.Read("zadivav.ini"), "[General]\r\nX=1\r\n\r\n[Theme]\r\nID=2\r\n");
}
