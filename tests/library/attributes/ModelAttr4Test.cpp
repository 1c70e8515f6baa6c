/*
 * Tests for the CModelAttr4 page, which holds an object's web link and sound file. SetUp replaces
 * the sound player with a recorder and binds the page to the chair and opens it; TearDown clears
 * the player hook again. The tests check that chosen files are kept in ToStoredPath form and that
 * a cancelled dialog clears them. They also check that closing the sheet writes a typed link as
 * one undoable step, that a page without an object writes nothing, and how MediaFileOfStoredPath
 * maps stored paths to local files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EffectsPagesFixture.h"
#include "foundation/ApplicationValues.h"
#include "library/ModelAttr4.h"
#include "objects/ObjectRecordFields.h"
#include "platform/fs/StoredPath.h"
#include "platform/media/SoundFile.h"

namespace {

using attributes_test::EffectsPagesTest;

class ModelAttr4Test : public EffectsPagesTest {
protected:
    void SetUp() override {
        EffectsPagesTest::SetUp();
        // The hook logs every path it is asked to play and reports success, so no real audio is
        // needed.
        media::SetSoundFilePlayer([this](const std::string& path) {
            played.push_back(path);
            return true;
        });
        page.SetObject(doc.get(), chair);
        page.Open();
    }
    void TearDown() override {
        // An empty function clears the hook, so it no longer holds a lambda that captures this
        // fixture.
        media::SetSoundFilePlayer({});
        EffectsPagesTest::TearDown();
    }

    // Creates a one-byte file under the fixture's root and returns its path, so a chooser has an
    // existing file to pick.
    std::string Written(const std::string& relative) {
        const std::filesystem::path path = PathOf(relative);
        WriteFile(path, "x");
        return path.string();
    }

    CModelAttr4 page;
    std::vector<std::string> played;
};

TEST_F(ModelAttr4Test, ChosenFilesAreKeptInTheStoredFormAndCancelClears) {
    const std::string htm = Written("pages/椅子.htm");
    // chosenFile is the fixture's answer to the next file dialog; fileRequests logs each dialog's
    // filter and folder.
    chosenFile = htm;
    page.ChooseWebPage();
    EXPECT_EQ(page.WebLink(), pfs::ToStoredPath(htm));
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].filter, "Html File (*.htm;*.html)|*.htm;*.html|All File(*.*)|*.*||");

    const std::string wav = Written("Sound/叮.wav");
    chosenFile = wav;
    page.ChooseSound();
    EXPECT_EQ(page.Sound(), pfs::ToStoredPath(wav));
    // The second request, the sound chooser, opens in the Sound folder under the fixture root.
    EXPECT_EQ(fileRequests[1].folder, PathOf("Sound").string());
    // A chosen sound plays at once, from its local file.
    EXPECT_EQ(played, (std::vector<std::string>{wav}));

    // With no chosen file the dialogs act as cancelled, and each cancel empties its value.
    chosenFile.reset();
    page.ChooseWebPage();
    page.ChooseSound();
    EXPECT_EQ(page.WebLink(), "");
    EXPECT_EQ(page.Sound(), "");
}

TEST_F(ModelAttr4Test, ClosingTheSheetKeepsATypedLinkAsOneStep) {
    const std::size_t steps = doc->HistoryList(0).size();
    // Closing with nothing typed records no step.
    page.SheetClosing();
    EXPECT_EQ(doc->HistoryList(0).size(), steps) << "nothing typed, nothing recorded";

    page.WebLink() = "www.example.org";
    page.SheetClosing();
    EXPECT_EQ(chair->GetWebLink(), "www.example.org");
    EXPECT_EQ(doc->HistoryList(0).size(), steps + 1);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    doc->Undo();
    // One Undo takes the typed link back to empty.
    EXPECT_EQ(chair->GetWebLink(), "");

    // A page let go of its object writes nothing.
    page.WebLink() = "www.late.example";
    page.SetObject(nullptr, nullptr);
    page.SheetClosing();
    // Apply also reports failure once the page has no object.
    EXPECT_FALSE(page.Apply());
    EXPECT_EQ(chair->GetWebLink(), "");
}

TEST_F(ModelAttr4Test, StoredSoundsPlayFromWhereTheyAre) {
    struct Case {
        std::string stored;
        std::string local;
    };
    const std::string wav = Written("Sound/叮.wav");
    // A ToStoredPath form maps back to the written file, a relative backslash path resolves under
    // the program files, and both the drive-letter path and the empty string map to empty.
    const std::vector<Case> cases = {
        {pfs::ToStoredPath(wav), wav},
        {"Sound\\叮.wav", GetProgramFilePath("Sound/叮.wav")},
        {"C:\\Sound\\叮.wav", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MediaFileOfStoredPath(c.stored), c.local) << c.stored;
    }
}

}  // namespace
