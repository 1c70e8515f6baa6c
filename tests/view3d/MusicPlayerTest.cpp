/*
 * Tests CMusicPlayer against a fake back end that records each call and whose clock moves only
 * when a test adds to stream.now. The player owns the back end, which writes into the fixture's
 * FakeStream, so tests steer loading, starting and seeking through its flags and read back the
 * call order. The cases cover one open file at a time, times truncated to whole minutes and
 * seconds, a restart at the whole second, stop returning to zero, a seek that pauses and restarts,
 * and a start that fails.
 */
#include "view3d/MusicPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the player asks of the stream; the clock moves only when a
// test moves it.
struct FakeStream {
    bool loads = true;
    bool starts = true;
    bool canSeek = true;
    std::int64_t length = 0;
    // The clock starts above zero, so a position read from the raw clock rather than from time
    // elapsed since the start would read 1 s too many and fail the checks.
    std::int64_t now = 1000;
    std::vector<std::string> calls;
};

class FakeBackEnd : public media::IMusicBackEnd {
public:
    explicit FakeBackEnd(FakeStream& stream) : m_stream(stream) {}
    bool Load(const std::string& path) override {
        m_stream.calls.push_back("load " + path);
        return m_stream.loads;
    }
    void Unload() override { m_stream.calls.emplace_back("unload"); }
    std::int64_t LengthMilliseconds() const override { return m_stream.length; }
    bool CanSeek() const override { return m_stream.canSeek; }
    bool Start(std::int64_t from) override {
        m_stream.calls.push_back("start " + std::to_string(from));
        return m_stream.starts;
    }
    void Pause() override { m_stream.calls.emplace_back("pause"); }
    void Halt() override { m_stream.calls.emplace_back("halt"); }
    std::int64_t NowMilliseconds() const override { return m_stream.now; }

private:
    FakeStream& m_stream;
};

class MusicPlayerTest : public ::testing::Test {
protected:
    FakeStream stream;
    // stream is declared first, so it is built before the player and outlives it and the back end
    // that refers to it.
    CMusicPlayer player{std::make_unique<FakeBackEnd>(stream)};
};

TEST_F(MusicPlayerTest, OneFileAtATimeAndNothingToCloseTwice) {
    EXPECT_FALSE(player.Close());
    EXPECT_FALSE(player.Play());
    ASSERT_TRUE(player.Open("a.mid"));
    EXPECT_FALSE(player.Open("b.mid")) << "a second open fails and keeps the first";
    EXPECT_TRUE(player.IsOpen());
    EXPECT_TRUE(player.Play());
    EXPECT_TRUE(player.Close());
    EXPECT_FALSE(player.Close());
    // The refused second open leaves no call, and Close halts before it unloads.
    EXPECT_EQ(stream.calls, (std::vector<std::string>{"load a.mid", "start 0", "halt", "unload"}));

    stream.loads = false;
    EXPECT_FALSE(player.Open("missing.mid"));
    EXPECT_FALSE(player.IsOpen());
    int minutes = 0;
    int seconds = 0;
    // With nothing open the length and position getters give -1.
    EXPECT_FALSE(player.GetLength(minutes, seconds));
    EXPECT_EQ(minutes, -1);
    EXPECT_EQ(seconds, -1);
    EXPECT_EQ(player.GetPositionMinutes(), -1);
    EXPECT_EQ(player.GetPositionSeconds(), -1);
}

TEST_F(MusicPlayerTest, TimesReadAsWholeMinutesAndSecondsAndPlayStartsAtTheWholeSecond) {
    stream.length = 61999;
    ASSERT_TRUE(player.Open("a.mid"));
    int minutes = 0;
    int seconds = 0;
    ASSERT_TRUE(player.GetLength(minutes, seconds));
    // 61999 ms truncates to 1 min 1 s rather than rounding up to 1 min 2 s.
    EXPECT_EQ(minutes, 1);
    EXPECT_EQ(seconds, 1);

    ASSERT_TRUE(player.Play());
    stream.now += 61999;
    EXPECT_EQ(player.GetPositionMinutes(), 1);
    EXPECT_EQ(player.GetPositionSeconds(), 1);
    stream.calls.clear();
    ASSERT_TRUE(player.Play());
    // A second Play restarts at the position cut to the whole second: 61999 ms becomes 61000.
    EXPECT_EQ(stream.calls, std::vector<std::string>{"start 61000"});
    EXPECT_EQ(player.GetPositionSeconds(), 1);
}

TEST_F(MusicPlayerTest, StopNeedsAPlayingPieceAndReturnsToTheStart) {
    ASSERT_TRUE(player.Open("a.mid"));
    // While stopped the seek still moves the position to 5 s, as the check below shows.
    EXPECT_FALSE(player.SeekTo(0, 5)) << "a seek while stopped moves but reports 0";
    EXPECT_FALSE(player.Stop());
    EXPECT_EQ(player.GetPositionSeconds(), 5) << "a refused stop leaves the position";

    ASSERT_TRUE(player.Play());
    stream.now += 3000;
    EXPECT_TRUE(player.Stop());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetPositionSeconds(), 0);
    EXPECT_FALSE(player.Stop());
}

TEST_F(MusicPlayerTest, SeekWhilePlayingResumesThereAndAPieceThatCannotSeekOnlyRestarts) {
    ASSERT_TRUE(player.Open("a.mid"));
    ASSERT_TRUE(player.Play());
    stream.calls.clear();
    EXPECT_TRUE(player.SeekTo(1, 2));
    // Seeking while playing pauses, then starts at (1 × 60 + 2) × 1000 = 62000 ms.
    EXPECT_EQ(stream.calls, (std::vector<std::string>{"pause", "start 62000"}));
    EXPECT_EQ(player.GetPositionMinutes(), 1);

    stream.canSeek = false;
    stream.calls.clear();
    // A back end that cannot seek refuses a nonzero target before pausing, but a seek to 0 still
    // pauses and restarts.
    EXPECT_FALSE(player.SeekTo(0, 30));
    EXPECT_TRUE(stream.calls.empty()) << "refused before pausing: the music plays on";
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.SeekTo(0, 0));
    EXPECT_EQ(stream.calls, (std::vector<std::string>{"pause", "start 0"}));
    stream.now += 4500;
    // 4500 ms elapsed reads as 4 whole seconds.
    EXPECT_EQ(player.GetPositionSeconds(), 4);

    stream.calls.clear();
    // Playing already and away from the start, Play reports success without calling the stream.
    EXPECT_TRUE(player.Play()) << "away from its start it can only play on";
    EXPECT_TRUE(stream.calls.empty());
    EXPECT_EQ(player.GetPositionSeconds(), 4);
}

TEST_F(MusicPlayerTest, AStreamThatDoesNotStartLeavesThePlayerOpenButNotPlaying) {
    ASSERT_TRUE(player.Open("a.mid"));
    stream.starts = false;
    EXPECT_FALSE(player.Play());
    EXPECT_TRUE(player.IsOpen());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Stop());
}

}  // namespace
