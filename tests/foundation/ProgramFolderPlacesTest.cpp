#include "foundation/ProgramFolderPlaces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ProfileFile.h"
#include "support/TempFolder.h"

namespace {

// Each start notes where the program folder is in its own settings file,
// which moves with it.
class ProgramFolderPlacesTest : public ::testing::Test {
protected:
    std::filesystem::path Place(const char* name) const { return user.Path() / name; }

    // A start of the program folder at the place, by the file it finds there.
    void StartAt(const std::filesystem::path& folder) {
        pfs::Result<CProfileFile> settings = CProfileFile::Open(folder / "zadivav.ini");
        ASSERT_TRUE(settings);
        ASSERT_TRUE(RecordProgramFolderPlace(settings.Value(), folder));
    }
    // The folder, settings file and all, moved as a person moves it.
    void Move(const std::filesystem::path& from, const std::filesystem::path& to) {
        std::filesystem::rename(from, to);
    }

    TempFolder user;
};

TEST_F(ProgramFolderPlacesTest, EveryEarlierPlaceIsKeptMostRecentFirstAndOnce) {
    user.Write("a/zadivav.ini", "[General]\r\nCHK_SAVE=1\r\n");
    StartAt(Place("a"));
    EXPECT_TRUE(EarlierProgramFolderPlaces(Place("a")).empty());
    // Started again where it was: nothing to note.
    StartAt(Place("a"));
    EXPECT_TRUE(EarlierProgramFolderPlaces(Place("a")).empty());

    Move(Place("a"), Place("b"));
    StartAt(Place("b"));
    EXPECT_EQ(EarlierProgramFolderPlaces(Place("b")),
              std::vector<std::filesystem::path>{Place("a")});
    Move(Place("b"), Place("c"));
    StartAt(Place("c"));
    EXPECT_EQ(EarlierProgramFolderPlaces(Place("c")),
              (std::vector<std::filesystem::path>{Place("b"), Place("a")}));
    // Back at its first place, which is today's and no longer an earlier one.
    Move(Place("c"), Place("a"));
    StartAt(Place("a"));
    EXPECT_EQ(EarlierProgramFolderPlaces(Place("a")),
              (std::vector<std::filesystem::path>{Place("c"), Place("b")}));
    // The user's own settings stay.
    const std::string text = user.Read("a/zadivav.ini");
    EXPECT_EQ(text.rfind("[General]\r\nCHK_SAVE=1\r\n", 0), 0u) << text;
}

TEST_F(ProgramFolderPlacesTest, AFolderWithoutSettingsHasNoEarlierPlaces) {
    std::filesystem::create_directories(Place("new"));
    EXPECT_TRUE(EarlierProgramFolderPlaces(Place("new")).empty());
    user.Write("old/zadivav.ini",
               "[ProgramFolder]\r\nEARLIER_COUNT=2\r\nEARLIER1=C:\\Velmora\\\r\n");
    // A place on another drive is none of this machine's.
    EXPECT_TRUE(EarlierProgramFolderPlaces(Place("old")).empty());
}

}  // namespace
