// A showcase design with a walk recording beside it, opened in the running
// program: it shows in the walking show mode and a save keeps its recording.

#include "RoomProgramFixture.h"
#include "document/BrowsePathFile.h"
#include "document/BrowseRecorder.h"

namespace {

using namespace room_program;

class RecorderProgramTest : public RoomProgramTest {
protected:
    // The showcase's living room itself, so that it opens in show mode.
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (user.Path() / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (user.Path() / "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (user.Path() / "data").c_str(), 1);
        ASSERT_TRUE(
            pfs::FillProgramFolder(home.Path(), pfs::DefaultHomeContent(pfs::FindResourceFolder()))
                .Ok());
        design = home.Path() / "Show" / "LivingRoom.dg6";
        recording = home.Path() / "Show" / "LivingRoom.rcd";
        CBrowseRecorder recorder;
        recorder.poses.push_back(CameraPose::Set(100.0f, 150.0f, -100.0f, 0.5, 0.0));
        recorder.poses.push_back(CameraPose::Set(200.0f, 150.0f, -150.0f, 1.0, 0.1));
        CBrowsePathFile file;
        ASSERT_EQ(file.OpenWrite(recording), 1);
        ASSERT_EQ(file.Write(recorder), 1);
        ASSERT_EQ(file.Close(), 1);
        ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(5));
    }

    std::filesystem::path recording;
};

}  // namespace

TEST_F(RecorderProgramTest, ADesignWithARecordingWalksInShowModeAndASaveKeepsIt) {
    const std::string recorded = ReadFile(recording);
    EXPECT_EQ(doc->GetShowMode(), 1);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kShowWithRecording);
    ASSERT_EQ(doc->BrowseRecorder()->poses.size(), 2u) << Messages();
    EXPECT_EQ(doc->BrowseRecorder()->poses[1].x, 200.0f);

    const auto designWritten = std::filesystem::last_write_time(design);
    doc->SetDesignModified(1);
    wxCommandEvent save(wxEVT_MENU, cmd::kFileSave);
    frame->GetEventHandler()->ProcessEvent(save);
    DrainEvents();
    EXPECT_EQ(doc->GetDesignModified(), 0) << Messages();
    EXPECT_NE(std::filesystem::last_write_time(design), designWritten);
    EXPECT_EQ(ReadFile(recording), recorded);
    EXPECT_TRUE(messages.empty()) << Messages();
}
