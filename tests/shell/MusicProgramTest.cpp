#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "document/HousDoc.h"
#include "document/MainWindowLink.h"
#include "platform/media/ProgramMusic.h"
#include "platform/media/SoundFile.h"
#include "shell/FreshMainWindow.h"
#include "shell/options/GeneralPage.h"
#include "shell/options/GeneralPagePanel.h"
#include "support/ScopedEnvironment.h"
#include "view3d/HousView.h"
#include "view3d/MusicPlayer.h"

namespace {

// The starter library's piece, in the program folder's Music folder.
std::filesystem::path CopyStarterTune(const std::filesystem::path& home) {
    const std::filesystem::path tune = home / "Music" / "Garden.mid";
    std::filesystem::create_directories(tune.parent_path());
    std::filesystem::copy_file(
        std::filesystem::path(VELMORA_BUILD_STARTER_LIBRARY_DIR) / "Music" / "Garden.mid", tune);
    return tune;
}

// A fresh main window on the dummy audio driver, with the starter library's
// piece in its program folder; the audio is shut down before and after.
class MusicProgram : public ::testing::Test {
protected:
    MusicProgram() {
        media::ShutdownAudio();
        window.emplace();
        tune = CopyStarterTune(window->home.Path());
    }
    ~MusicProgram() override {
        window.reset();
        media::ShutdownAudio();
    }

    ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};
    std::optional<FreshMainWindow> window;
    std::filesystem::path tune;
};

TEST_F(MusicProgram, ADesignWithMusicPlaysItUntilTheDesignCloses) {
    CHousDoc* document = window->frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    document->Settings().music = tune.string();

    window->frame->GetCommands().PlayBackgroundMusic();
    EXPECT_TRUE(media::IsMusicPlaying());
    EXPECT_TRUE(window->frame->IsTimerRunning(IMainWindow::kMusicTimer));

    ASSERT_TRUE(window->frame->CloseDesign());
    EXPECT_FALSE(media::IsMusicPlaying());
    EXPECT_FALSE(window->frame->IsTimerRunning(IMainWindow::kMusicTimer));
}

// 檔案 > 新設計案 with AUTO_PLAY_MUSIC starts the default music of new
// designs, as opening a design with it does.
TEST_F(MusicProgram, ANewDesignWithAutoPlayStartsTheDefaultMusic) {
    CHousDoc* document = window->frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    document->SetDefaultMusic(tune.string());
    document->Settings().autoPlayMusic = 1;
    ASSERT_FALSE(media::IsMusicPlaying());

    CHousView* view = window->frame->Get3DView();
    window->frame->Raise();
    wxUIActionSimulator keyboard;
    keyboard.MouseMove(view->ClientToScreen(wxPoint(view->GetClientSize().x / 2, 10)));
    view->SetFocus();
    DrainEvents();
    keyboard.Char('f', wxMOD_ALT);
    DrainEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    DrainEvents();
    keyboard.Char('n');
    DrainEvents();

    EXPECT_EQ(document->Settings().music, tune.string());
    EXPECT_TRUE(media::IsMusicPlaying());
    EXPECT_TRUE(window->frame->IsTimerRunning(IMainWindow::kMusicTimer));
    EXPECT_EQ(document->GetDesignModified(), 0);
}

void PressButton(wxWindow* parent, int id) {
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowById(id, parent));
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// The General page's play and stop buttons and its music choice drive the
// program's own player, before OK makes the piece the design's music.
TEST_F(MusicProgram, GeneralPagePlaysStopsAndStartsAChosenPieceWithAutoPlay) {
    CHousDoc* document = window->frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    auto* player = dynamic_cast<CMusicPlayer*>(document->MusicPlayer().get());
    ASSERT_NE(player, nullptr);
    const std::string designMusic = document->Settings().music;

    CGeneralPage page(*document);
    page.LoadFromDocument();
    page.SetMusicWindow(window->frame);
    auto* panel = new CGeneralPagePanel(window->frame, page, {});
    page.GetValues().music = tune.string();
    page.GetValues().autoPlay = 0;

    PressButton(panel, CGeneralPagePanel::kPlayId);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(media::IsMusicPlaying());
    EXPECT_TRUE(window->frame->IsTimerRunning(IMainWindow::kMusicTimer));
    EXPECT_EQ(document->Settings().music, designMusic) << "the page plays before OK";

    PressButton(panel, CGeneralPagePanel::kStopId);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->IsOpen()) << "stop keeps the piece for the next play";
    EXPECT_FALSE(media::IsMusicPlaying());

    // Play again: the open piece is closed first, not refused as a second open.
    PressButton(panel, CGeneralPagePanel::kPlayId);
    EXPECT_TRUE(player->IsPlaying());
    PressButton(panel, CGeneralPagePanel::kStopId);

    // A piece chosen with auto play off waits for the play button.
    CScopedPromptHandlers files(
        [](const MessageRequest& request) {
            ADD_FAILURE() << request.text;
            return PromptAnswer::Ok;
        },
        [this](const FileNameRequest&) { return std::optional<std::string>(tune.string()); });
    page.ChooseMusic();
    EXPECT_FALSE(player->IsPlaying());
    page.GetValues().autoPlay = 1;
    page.ChooseMusic();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(media::IsMusicPlaying());
    EXPECT_EQ(page.GetValues().music, tune.string());

    panel->Destroy();
    document->SetDesignModified(0);
    ASSERT_TRUE(window->frame->CloseDesign());
    EXPECT_FALSE(media::IsMusicPlaying());
}

}  // namespace
