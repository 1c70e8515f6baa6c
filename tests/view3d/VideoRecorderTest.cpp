#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "FrameFixture.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "platform/media/VideoReadBack.h"
#include "support/TempFolder.h"
#include "view3d/OutputSizeRules.h"
#include "view3d/VideoFrameRecorder.h"
#include "view3d/VideoRecording.h"

namespace {

constexpr int kPoses = 41;
// The box stands below the middle of the first pose's view, so a video
// turned upside down shows it in the upper half.
constexpr gfx::Vector3 kBoxCentre = {0, -25, 0};
constexpr gfx::Vector3 kBoxFront = {0, -25, -8};
constexpr uint32_t kXvid = 0x44495658;
constexpr uint32_t kWmv2 = 0x32564D57;

CameraPose PoseAt(int index) {
    // Walking toward the box, a step of 0.5 a frame.
    return CameraPose{0, 0.0, 0.0, 0.0f, 0.0f, -100.0f + 0.5f * static_cast<float>(index)};
}

class VideoRecorderTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        // The first size sets up the device the box is made on. A window
        // of 403 x 297 proposes 400 x 300.
        renderer->OnSize(403, 297);
        AddBox(kBoxCentre, 8, kBoxColour);
    }

    // Records every pose while the recording lasts; the dialog's answers
    // come from the runner the test installs.
    void RecordWalk(VideoRecording& recording) {
        for (int i = 0; i < kPoses && recording.frameIndex >= 0; ++i) {
            recording.pose = PoseAt(i);
            RecordVideoFrame(*renderer, doc->GetVideoSettings(), recording);
        }
    }

    // How far the video's 0xRRGGBB pixel is from the colour.
    static int ChannelDistance(uint32_t pixel, const Rgb& colour) {
        const Rgb rgb = {static_cast<int>(pixel >> 16), static_cast<int>((pixel >> 8) & 0xFF),
                         static_cast<int>(pixel & 0xFF)};
        return Distance(rgb, colour);
    }

    TempFolder folder;
};

}  // namespace

TEST_F(VideoRecorderTest, EveryPoseBecomesOneFrameOfTheChosenSize) {
    struct Case {
        const char* file;
        int useXvid;
        int frameRate;
        const char* codec;
        uint32_t tag;
        double lastSeconds;
        int tolerance;
    } cases[] = {
        {"walk.avi", 1, 20, "mpeg4", kXvid, 2.0, 40},
        {"walk-plain.AVI", 0, 10, "rawvideo", 0, 4.0, 12},
        // A WMV plays at 20 frames a second whatever the design says.
        {"walk.wmv", 1, 10, "wmv2", kWmv2, 2.0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        doc->GetVideoSettings().useXvid = c.useXvid;
        doc->GetVideoSettings().frameRate = c.frameRate;
        std::vector<std::string> proposals;
        CScopedDialogRunner<COutputSizeRules> sizeDialog([&](COutputSizeRules& rules) {
            proposals.push_back(rules.Texts().GetWidthText() + " x " +
                                rules.Texts().GetHeightText());
            return rules.Accept(rules.Texts().GetWidthText(), rules.Texts().GetHeightText());
        });

        // Where the box's front lands in the first frame, scaled to the video.
        CameraPose first = PoseAt(0);
        renderer->GetCamera().SetCameraPose(&first);
        ASSERT_TRUE(renderer->RenderFrameNoPresent(1.0f, 0.0f, 0.0f));
        const POINT box = WindowPointOf(kBoxFront);
        const int boxX = box.x * 400 / 403;
        const int boxY = box.y * 300 / 297;
        ASSERT_GT(boxY, 160);

        VideoRecording recording;
        recording.path = (folder.Path() / c.file).string();
        RecordWalk(recording);
        EXPECT_EQ(recording.frameIndex, kPoses);
        EXPECT_EQ(recording.frameWidth, 400);
        EXPECT_EQ(recording.frameHeight, 300);
        EXPECT_EQ(proposals, std::vector<std::string>{"400 x 300"});
        EXPECT_FLOAT_EQ(renderer->GetCamera().GetCameraPosition().z, PoseAt(kPoses - 1).z);
        ASSERT_TRUE(recording.writer);
        ASSERT_TRUE(recording.writer->Finish());
        recording.writer.reset();
        EXPECT_TRUE(messages.empty());

        const VideoReadBack video = ReadVideoBack(recording.path);
        ASSERT_TRUE(video.opened);
        EXPECT_EQ(video.codecName, c.codec);
        EXPECT_EQ(video.codecTag, c.tag);
        EXPECT_EQ(video.width, 400);
        EXPECT_EQ(video.height, 300);
        EXPECT_EQ(video.packets, kPoses);
        EXPECT_DOUBLE_EQ(video.lastPacketSeconds, c.lastSeconds);
        ASSERT_EQ(video.firstFrameRgb.size(), std::size_t{400} * 300 * 3);
        EXPECT_LE(ChannelDistance(video.Rgb(boxX, boxY), kBoxColour), c.tolerance)
            << std::hex << video.Rgb(boxX, boxY);
        EXPECT_LE(ChannelDistance(video.Rgb(boxX, 299 - boxY), kBackground), c.tolerance);
    }
}

TEST_F(VideoRecorderTest, CancelledSizeAbortsWithoutAFile) {
    renderer->OnSize(803, 597);
    std::vector<std::string> proposals;
    CScopedDialogRunner<COutputSizeRules> sizeDialog([&](COutputSizeRules& rules) {
        proposals.push_back(rules.Texts().GetWidthText() + " x " + rules.Texts().GetHeightText());
        return false;
    });
    VideoRecording recording;
    recording.path = (folder.Path() / "walk.avi").string();
    RecordWalk(recording);
    EXPECT_EQ(recording.frameIndex, VideoRecording::kAborted);
    EXPECT_EQ(proposals, std::vector<std::string>{"800 x 600"});

    // Later frames are ignored: the camera stays where the first one put it.
    recording.pose = PoseAt(20);
    EXPECT_FALSE(RecordVideoFrame(*renderer, doc->GetVideoSettings(), recording));
    EXPECT_FLOAT_EQ(renderer->GetCamera().GetCameraPosition().z, PoseAt(0).z);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_TRUE(messages.empty());
}

TEST_F(VideoRecorderTest, SizesAndFilesThatCannotBeWrittenAbortWithAMessage) {
    struct Case {
        const char* file;
        const char* width;
        const char* message;
    } cases[] = {
        // The size dialog refuses an odd width; the user then cancels.
        {"walk.wmv", "401", "寬與高必須是16到4096之間的偶數, 請重新輸入."},
        {"no-such-folder/walk.avi", "400",
         "檔案開啟錯誤, 可能此檔案正被其他程式存取, 請用其他檔名再試一次."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.clear();
        CScopedDialogRunner<COutputSizeRules> sizeDialog(
            [&](COutputSizeRules& rules) { return rules.Accept(c.width, "300"); });
        VideoRecording recording;
        recording.path = (folder.Path() / c.file).string();
        RecordWalk(recording);
        EXPECT_EQ(recording.frameIndex, VideoRecording::kAborted);
        EXPECT_FALSE(recording.writer);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    }
}

// A file-size limit stops the writes as a full disk does, even for root.
TEST_F(VideoRecorderTest, AFileThatTakesNoMoreBytesIsToldWithTheSystemsCause) {
    doc->GetVideoSettings().useXvid = 0;
    CScopedDialogRunner<COutputSizeRules> sizeDialog(
        [](COutputSizeRules& rules) { return rules.Accept("400", "300"); });
    VideoRecording recording;
    recording.path = (folder.Path() / "walk.avi").string();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1u << 20;
    auto* savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    RecordWalk(recording);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(recording.frameIndex, VideoRecording::kAborted);
    EXPECT_EQ(messages, std::vector<std::string>{"無法寫入影片檔 " + recording.path + "：" +
                                                 std::generic_category().message(EFBIG)});
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}
