#include <gtest/gtest.h>

#include <filesystem>

#include "document/HousDoc.h"
#include "document/MainWindowLink.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/SdlMusicBackEnd.h"
#include "shell/FreshMainWindow.h"
#include "support/ScopedEnvironment.h"

namespace {

TEST(MusicProgram, ADesignWithMusicPlaysItUntilTheDesignCloses) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    media::CloseAudioDevice();
    {
        FreshMainWindow window;
        CHousDoc* document = window.frame->GetActiveChildDocument();
        ASSERT_NE(document, nullptr);
        const std::filesystem::path tune = window.home.Path() / "Music" / "Garden.mid";
        std::filesystem::create_directories(tune.parent_path());
        std::filesystem::copy_file(
            std::filesystem::path(VELMORA_BUILD_STARTER_LIBRARY_DIR) / "Music" / "Garden.mid",
            tune);
        document->Settings().music = tune.string();

        window.frame->GetCommands().PlayBackgroundMusic();
        EXPECT_TRUE(media::SdlMusicBackEnd::IsStreamPlaying());
        EXPECT_TRUE(window.frame->IsTimerRunning(IMainWindow::kMusicTimer));

        ASSERT_TRUE(window.frame->CloseDesign());
        EXPECT_FALSE(media::SdlMusicBackEnd::IsStreamPlaying());
        EXPECT_FALSE(window.frame->IsTimerRunning(IMainWindow::kMusicTimer));
    }
    media::CloseAudioDevice();
}

}  // namespace
