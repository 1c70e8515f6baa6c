/*
 * Checks that the generated starter tune is a MIDI piece of the expected length, and that the
 * music player on the SDL back end opens it, reports its length, keeps the stream playing through
 * a seek and stops it on close. A second case shows that opening fails when no audio driver can
 * start. Each test closes the audio device before and after it, so no stream carries over from one
 * case to the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "Music.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/MidiFileLength.h"
#include "platform/media/SdlMusicBackEnd.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "view3d/MusicPlayer.h"

namespace {

class StarterMusicTest : public ::testing::Test {
protected:
    void SetUp() override { media::CloseAudioDevice(); }
    void TearDown() override { media::CloseAudioDevice(); }
};

TEST_F(StarterMusicTest, TheGeneratedTunePlaysOnTheMusicStreamUntilClosed) {
    const std::string tune = MakeStarterMusic();
    const auto length = media::MidiFileLengthMilliseconds(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(tune.data()), tune.size()));
    // 19200 ms is 32 beats of 600 ms each, since 60000 / 100 = 600.
    ASSERT_EQ(length, 19200) << "32 beats at 100 a minute";

    // SDL's dummy driver opens an audio device without sound hardware, so the stream can run with
    // no output.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    TempFolder folder;
    const std::string path = folder.Write("Garden.mid", tune).string();
    CMusicPlayer player(std::make_unique<media::SdlMusicBackEnd>());
    ASSERT_TRUE(player.Open(path));
    int minutes = 0;
    int seconds = 0;
    ASSERT_TRUE(player.GetLength(minutes, seconds));
    EXPECT_EQ(minutes, 0);
    // 19200 ms shows as 0 minutes and 19 whole seconds; the remaining 200 ms do not appear.
    EXPECT_EQ(seconds, 19);

    ASSERT_TRUE(player.Play());
    // A short wait lets the stream start before its state is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(media::SdlMusicBackEnd::IsStreamPlaying());
    EXPECT_TRUE(player.SeekTo(0, 0)) << "a MIDI piece restarts";
    EXPECT_TRUE(media::SdlMusicBackEnd::IsStreamPlaying());
    EXPECT_TRUE(player.Close());
    EXPECT_FALSE(media::SdlMusicBackEnd::IsStreamPlaying());
}

TEST_F(StarterMusicTest, WithoutAnAudioDeviceTheMusicDoesNotOpen) {
    // An unknown driver name keeps the device from opening, so Open fails and Play then fails on
    // the unopened player.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    TempFolder folder;
    const std::string path = folder.Write("Garden.mid", MakeStarterMusic()).string();
    CMusicPlayer player(std::make_unique<media::SdlMusicBackEnd>());
    EXPECT_FALSE(player.Open(path));
    EXPECT_FALSE(player.Play());
}

}  // namespace
