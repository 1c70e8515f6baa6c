/*
 * Tests media's sound file calls: PlaySoundFile hands each non-empty path to a player installed
 * with SetSoundFilePlayer, and with no player it plays on the audio device, which stays open until
 * ShutdownAudio. StopSoundFiles silences sounds but keeps the device, or calls a stopper installed
 * with SetSoundFileStopper. Device tests select SDL's dummy driver so no sound hardware is needed.
 */
#include "platform/media/SoundFile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/SoundTestFiles.h"
#include "support/TempFolder.h"

namespace {

TEST(SoundFileTest, AnEmptyNamePlaysNothingAndOthersGoToThePlayer) {
    std::vector<std::string> played;
    // The hook records each path it is given and reports success.
    media::SetSoundFilePlayer([&played](const std::string& path) {
        played.push_back(path);
        return true;
    });
    EXPECT_FALSE(media::PlaySoundFile(""));
    EXPECT_TRUE(media::PlaySoundFile("/tmp/叮.wav"));
    // An empty function removes the hook; otherwise later tests would reach a lambda whose
    // captured vector no longer exists.
    media::SetSoundFilePlayer({});
    EXPECT_EQ(played, (std::vector<std::string>{"/tmp/叮.wav"}));
}

TEST(SoundFileTest, TheProgramsSoundsPlayOnTheDeviceUntilShutdown) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    TempFolder folder;
    const std::string wav = folder.Write("b.wav", MakeSquareWav(2000)).string();
    EXPECT_TRUE(media::PlaySoundFile(wav));
    EXPECT_TRUE(media::IsAudioOutputOpen());
    // A missing file fails without closing the device.
    EXPECT_FALSE(media::PlaySoundFile(wav + ".missing"));

    // Shutting down with a sound still playing stops and frees it.
    media::ShutdownAudio();
    EXPECT_FALSE(media::IsAudioOutputOpen());
}

TEST(SoundFileTest, StoppingSilencesTheProgramsSoundsButKeepsTheDevice) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    TempFolder folder;
    const std::string wav = folder.Write("long.wav", MakeSquareWav(20000)).string();
    ASSERT_TRUE(media::PlaySoundFile(wav));
    media::StopSoundFiles();
    EXPECT_TRUE(media::IsAudioOutputOpen());
    EXPECT_TRUE(media::PlaySoundFile(wav));
    media::ShutdownAudio();

    int stops = 0;
    // With a stopper installed, StopSoundFiles calls it exactly once.
    media::SetSoundFileStopper([&stops] { ++stops; });
    media::StopSoundFiles();
    media::SetSoundFileStopper({});
    EXPECT_EQ(stops, 1);
}

}  // namespace
