/*
 * Exercises media::CVideoWriter end to end. Each test creates a writer for a path, format, size,
 * frame rate and quality, appends BGRA frames, then finishes or abandons it and inspects the disk.
 * ReadVideoBack reports codec, size, timing, packet counts and first-frame pixels, and AVI stream
 * headers are also parsed straight from the bytes. The quartered test frame makes flips and
 * channel swaps show at four sample points. Further tests cover refused sizes, rates and targets,
 * a path keeping its earlier contents until Finish succeeds, and the helpers VideoFormatForPath
 * and QuantiserForQuality.
 */
#include "platform/media/VideoWriter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/fs/TempFolderTest.h"
#include "platform/media/VideoReadBack.h"

namespace media {
namespace {

// Colours as 0xRRGGBB, the packing VideoReadBack::Rgb returns.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// A BGRA frame in four coloured quarters, so that a flip either way or
// swapped channels show: red top left, green top right, blue bottom left,
// white bottom right.
std::vector<uint8_t> QuarterFrame(int width, int height) {
    // Four bytes a pixel, with no padding between rows.
    std::vector<uint8_t> bgra(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With an odd size, the middle column or row falls in the right or bottom quarter: for
            // width 7, x from 3 on is right.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            const uint32_t rgb = bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
            uint8_t* pixel = &bgra[(static_cast<std::size_t>(y) * width + x) * 4];
            // Blue, green, red, then opaque alpha, taken from the 0xRRGGBB value low byte first.
            pixel[0] = rgb & 0xFF;
            pixel[1] = (rgb >> 8) & 0xFF;
            pixel[2] = (rgb >> 16) & 0xFF;
            pixel[3] = 0xFF;
        }
    }
    return bgra;
}

// Largest absolute difference over the three 8-bit channels, so a single off channel exceeds the
// tolerance: 0xF00A00 against red gives max(0, 10, 15) = 15.
int ChannelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
    }
    return worst;
}

class VideoWriterTest : public TempFolderTest {};

// What an AVI's first stream states in its own headers: the strh handler
// and the strf bitmap height, whose sign tells the row order.
struct AviStreamHeaders {
    // Left 0 when the headers are not found, which the uncompressed cases cannot tell from a real
    // tag of 0.
    uint32_t handler = 0;
    int32_t bitmapHeight = 0;
};

// Reads four bytes from at, least significant first, as AVI stores them; bytes.at throws past the
// end, so a truncated file fails the test. The text XVID read this way is 0x44495658, which is
// kXvid.
uint32_t LittleEndian32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

// Uses the first strh and strf in the file, which belong to the first stream. After the four-byte
// id and four-byte size, strh has the stream type and then the handler at +12, and strf has a
// BITMAPINFOHEADER whose height lies at +16. If the first stream is not vids, both fields stay 0.
AviStreamHeaders ReadAviStreamHeaders(const std::string& bytes) {
    AviStreamHeaders headers;
    const std::size_t strh = bytes.find("strh");
    const std::size_t strf = bytes.find("strf");
    if (strh != std::string::npos && strf != std::string::npos &&
        bytes.compare(strh + 8, 4, "vids") == 0) {
        headers.handler = LittleEndian32(bytes, strh + 12);
        headers.bitmapHeight = static_cast<int32_t>(LittleEndian32(bytes, strf + 16));
    }
    return headers;
}

struct FormatCase {
    const char* name;
    VideoFormat format;
    const char* extension;
    int width, height, frameRate;
    const char* codec;
    uint32_t tag;
    // The rate the file reports, which for WMV can differ from frameRate.
    double framesPerSecond;
    // Timestamp of the 41st frame, 40 / framesPerSecond: 2.0 at 20, 4.0 at 10.
    double lastSeconds;
    int tolerance;  // per channel, at the centre of each quarter
    // Only when set must every packet be a key frame; codecs with inter frames skip that count.
    bool allKeyFrames;
};

// gtest prints a parameter through PrintTo in failure messages; this prints only the case name,
// not the raw struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoWriterFormatTest : public VideoWriterTest,
                              public ::testing::WithParamInterface<FormatCase> {};

// 41 frames rendered at twice the size, so every frame is scaled.
TEST_P(VideoWriterFormatTest, FortyOneFramesReadBackWithTheirCodecTimingAndPicture) {
    const FormatCase& c = GetParam();
    const std::string path = (Root() / (std::string("walk") + c.extension)).string();
    VideoOpenError error{};
    auto writer =
        CVideoWriter::Create({path, c.format, c.width, c.height, c.frameRate, 9000}, &error);
    ASSERT_NE(writer, nullptr) << static_cast<int>(error);
    // The source is twice the output size, so AppendFrame must scale each frame down.
    const std::vector<uint8_t> source = QuarterFrame(c.width * 2, c.height * 2);
    for (int i = 0; i < 41; ++i) {
        ASSERT_TRUE(writer->AppendFrame(source.data(), c.width * 2, c.height * 2)) << i;
    }
    EXPECT_EQ(writer->FramesWritten(), 41);
    ASSERT_TRUE(writer->Finish());
    // Listing after the writer is gone shows that only the finished file remains.
    writer.reset();
    EXPECT_EQ(Names(Root()), std::set<std::string>{std::string("walk") + c.extension});

    const VideoReadBack video = ReadVideoBack(path);
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.codecName, c.codec);
    EXPECT_EQ(video.codecTag, c.tag);
    EXPECT_EQ(video.width, c.width);
    EXPECT_EQ(video.height, c.height);
    // Each appended frame becomes one packet.
    EXPECT_EQ(video.packets, 41);
    if (c.allKeyFrames) {
        EXPECT_EQ(video.keyPackets, 41);
    }
    EXPECT_DOUBLE_EQ(video.framesPerSecond, c.framesPerSecond);
    EXPECT_DOUBLE_EQ(video.firstPacketSeconds, 0.0);
    EXPECT_DOUBLE_EQ(video.lastPacketSeconds, c.lastSeconds);
    // A WMV has no strh or strf, so only AVI cases compare the handler with the codec tag and the
    // stored height with the frame height.
    if (c.format != VideoFormat::Wmv) {
        // Positive: rows bottom-up, as in a DIB.
        const AviStreamHeaders headers = ReadAviStreamHeaders(ReadText(path));
        EXPECT_EQ(headers.handler, c.tag);
        EXPECT_EQ(headers.bitmapHeight, c.height);
    }

    // The decoded frame must be full size, or Rgb below would index past it.
    ASSERT_EQ(video.firstFrameRgb.size(), static_cast<std::size_t>(c.width) * c.height * 3);
    // Samples the centre of each quarter, away from the edges that lossy codecs blur: for 62 by 46
    // the points are x 15 and 46, y 11 and 34.
    const int left = c.width / 4, right = c.width * 3 / 4;
    const int top = c.height / 4, bottom = c.height * 3 / 4;
    EXPECT_LE(ChannelDistance(video.Rgb(left, top), kRed), c.tolerance);
    EXPECT_LE(ChannelDistance(video.Rgb(right, top), kGreen), c.tolerance);
    EXPECT_LE(ChannelDistance(video.Rgb(left, bottom), kBlue), c.tolerance);
    EXPECT_LE(ChannelDistance(video.Rgb(right, bottom), kWhite), c.tolerance);
}

constexpr uint32_t kXvid = 0x44495658;  // 'XVID'

// The last argument names each instance after its case, so the failing format shows in the test
// name.
INSTANTIATE_TEST_SUITE_P(
    Formats, VideoWriterFormatTest,
    ::testing::Values(FormatCase{"Xvid", VideoFormat::AviXvid, ".avi", 64, 48, 20, "mpeg4", kXvid,
                                 20, 2.0, 24, false},
                      FormatCase{"XvidAt10", VideoFormat::AviXvid, ".avi", 64, 48, 10, "mpeg4",
                                 kXvid, 10, 4.0, 24, false},
                      FormatCase{"Uncompressed", VideoFormat::AviUncompressed, ".avi", 64, 48, 20,
                                 "rawvideo", 0, 20, 2.0, 0, true},
                      // 62 pixels of 3 bytes need 2 bytes of padding a row.
                      FormatCase{"UncompressedPaddedRows", VideoFormat::AviUncompressed, ".avi", 62,
                                 46, 20, "rawvideo", 0, 20, 2.0, 0, true},
                      FormatCase{"Wmv", VideoFormat::Wmv, ".wmv", 64, 48, 20, "wmv2", 0x32564D57,
                                 20, 2.0, 24, false},
                      // A WMV runs at 20 frames a second whatever the document asks.
                      FormatCase{"WmvIgnoresFrameRate", VideoFormat::Wmv, ".wmv", 64, 48, 10,
                                 "wmv2", 0x32564D57, 20, 2.0, 24, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The decoder must report bgr24 for uncompressed frames written from BGRA input.
TEST_F(VideoWriterTest, UncompressedFramesAreBgr24) {
    const std::string path = (Root() / "raw.avi").string();
    auto writer =
        CVideoWriter::Create({path, VideoFormat::AviUncompressed, 32, 24, 20, 9000}, nullptr);
    ASSERT_NE(writer, nullptr);
    const std::vector<uint8_t> source = QuarterFrame(32, 24);
    ASSERT_TRUE(writer->AppendFrame(source.data(), 32, 24));
    ASSERT_TRUE(writer->Finish());
    EXPECT_EQ(ReadVideoBack(path).pixelFormat, "bgr24");
}

// The odd width is refused at Create, before any file appears.
TEST_F(VideoWriterTest, OddWmvWidthIsRefusedAndLeavesNoFile) {
    VideoOpenError error{};
    auto writer = CVideoWriter::Create(
        {(Root() / "odd.wmv").string(), VideoFormat::Wmv, 65, 48, 20, 9000}, &error);
    EXPECT_EQ(writer, nullptr);
    EXPECT_EQ(error, VideoOpenError::SizeRefused);
    EXPECT_TRUE(Names(Root()).empty());
}

// Thirteen cases: for each of the three formats a zero width, a negative height and a 2^20 by 2^20
// frame; for the two AVI formats also rates of 0 and 100000. WMV gets no rate cases, as it runs at
// 20 frames a second whatever it is given.
TEST_F(VideoWriterTest, ImpossibleSizesAndRatesAreRefused) {
    struct Case {
        VideoFormat format;
        int width, height, frameRate;
    };
    std::vector<Case> cases;
    for (VideoFormat format :
         {VideoFormat::AviXvid, VideoFormat::AviUncompressed, VideoFormat::Wmv}) {
        cases.insert(cases.end(), {Case{format, 0, 48, 20}, Case{format, 64, -2, 20},
                                   Case{format, 1 << 20, 1 << 20, 20}});
    }
    for (VideoFormat format : {VideoFormat::AviXvid, VideoFormat::AviUncompressed}) {
        cases.insert(cases.end(), {Case{format, 64, 48, 0}, Case{format, 64, 48, 100000}});
    }
    for (const Case& c : cases) {
        VideoOpenError error{};
        // One .avi name serves every format, as Create takes the format from its argument.
        auto writer = CVideoWriter::Create(
            {(Root() / "bad.avi").string(), c.format, c.width, c.height, c.frameRate, 9000},
            &error);
        EXPECT_EQ(writer, nullptr) << static_cast<int>(c.format) << ": " << c.width << "x"
                                   << c.height << "@" << c.frameRate;
        EXPECT_EQ(error, VideoOpenError::SizeRefused);
    }
    EXPECT_TRUE(Names(Root()).empty());
}

// An earlier video at the path stays as it was until the new one is complete.
TEST_F(VideoWriterTest, WriterDestroyedWithoutFinishLeavesThePathAsItWas) {
    // For each format: abandon a new path and an existing one, then replace the existing one with
    // a finished video.
    for (VideoFormat format :
         {VideoFormat::AviXvid, VideoFormat::AviUncompressed, VideoFormat::Wmv}) {
        const std::filesystem::path fresh = Root() / "fresh.avi";
        const std::filesystem::path kept = Root() / "kept.avi";
        WriteText(kept, "earlier video");
        const std::vector<uint8_t> source = QuarterFrame(64, 48);
        // Each writer is destroyed at the end of its iteration with five frames appended and no
        // Finish.
        for (const std::filesystem::path& path : {fresh, kept}) {
            auto writer = CVideoWriter::Create({path.string(), format, 64, 48, 20, 9000}, nullptr);
            ASSERT_NE(writer, nullptr);
            for (int i = 0; i < 5; ++i) {
                ASSERT_TRUE(writer->AppendFrame(source.data(), 64, 48));
            }
        }
        // fresh.avi never appears, and kept.avi still holds its text.
        EXPECT_EQ(Names(Root()), std::set<std::string>{"kept.avi"});
        EXPECT_EQ(ReadText(kept), "earlier video");

        auto writer = CVideoWriter::Create({kept.string(), format, 64, 48, 20, 9000}, nullptr);
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->AppendFrame(source.data(), 64, 48));
        ASSERT_TRUE(writer->Finish());
        // After Finish, the writer refuses further frames and a second Finish.
        EXPECT_FALSE(writer->AppendFrame(source.data(), 64, 48));
        EXPECT_FALSE(writer->Finish());
        writer.reset();
        EXPECT_EQ(Names(Root()), std::set<std::string>{"kept.avi"});
        // The replacement holds exactly the one frame appended.
        EXPECT_EQ(ReadVideoBack(kept.string()).packets, 1);
        std::filesystem::remove(kept);
    }
}

// A file size limit makes writes fail even for root.
TEST_F(VideoWriterTest, FailedWriteFailsFinishAndKeepsThePath) {
    const std::filesystem::path path = Root() / "walk.avi";
    WriteText(path, "earlier video");
    const std::vector<uint8_t> source = QuarterFrame(64, 48);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // One uncompressed 64 by 48 frame is 64 * 48 * 3 = 9216 bytes, so 20000 bytes run out after
    // about two of the 41 frames.
    small.rlim_cur = 20000;
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with it
    // ignored, the write fails with EFBIG.
    auto* savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto writer = CVideoWriter::Create(
        {path.string(), VideoFormat::AviUncompressed, 64, 48, 20, 9000}, nullptr);
    int appended = 0;
    // Appending goes on after a failure, counting only the appends that succeed.
    for (int i = 0; writer && i < 41; ++i) {
        appended += writer->AppendFrame(source.data(), 64, 48) ? 1 : 0;
    }
    const bool finished = writer && writer->Finish();
    // The limit and the handler are restored before any ASSERT, so a failed assertion cannot leave
    // them set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    ASSERT_NE(writer, nullptr);
    EXPECT_LT(appended, 41);
    EXPECT_EQ(writer->FramesWritten(), appended);
    EXPECT_FALSE(finished);
    // WriteError keeps the errno of the failed write.
    EXPECT_EQ(writer->WriteError(), EFBIG);
    writer.reset();
    EXPECT_EQ(Names(Root()), std::set<std::string>{"walk.avi"});
    EXPECT_EQ(ReadText(path), "earlier video");
}

// Three targets that cannot be created: a parent folder that does not exist, a parent that is a
// plain file, and a path that is itself a folder; each format must fail with CannotCreateFile.
TEST_F(VideoWriterTest, UnwritableTargetGivesCannotCreateFile) {
    WriteText(Root() / "plain.txt", "x");
    std::filesystem::create_directories(Root() / "folder.avi");
    for (const std::filesystem::path& path :
         {Root() / "missing" / "walk.avi", Root() / "plain.txt" / "walk.avi",
          Root() / "folder.avi"}) {
        for (VideoFormat format :
             {VideoFormat::AviXvid, VideoFormat::AviUncompressed, VideoFormat::Wmv}) {
            VideoOpenError error{};
            EXPECT_EQ(CVideoWriter::Create({path.string(), format, 64, 48, 20, 9000}, &error),
                      nullptr)
                << path;
            EXPECT_EQ(error, VideoOpenError::CannotCreateFile) << path;
        }
    }
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"folder.avi", "plain.txt"}));
    // Not even a temporary file is left inside the folder named as the target.
    EXPECT_TRUE(std::filesystem::is_empty(Root() / "folder.avi"));
}

TEST_F(VideoWriterTest, FramesOfAnySizeAreScaledAndBadBuffersRefused) {
    const std::string path = (Root() / "sizes.avi").string();
    auto writer = CVideoWriter::Create({path, VideoFormat::AviXvid, 64, 48, 20, 9000}, nullptr);
    ASSERT_NE(writer, nullptr);
    // Sizes equal to, far larger than, and far smaller and odd against the 64 by 48 output; each
    // is scaled to it.
    for (auto [width, height] :
         {std::pair{64, 48}, std::pair{1024, 768}, std::pair{7, 3}, std::pair{64, 48}}) {
        const std::vector<uint8_t> source = QuarterFrame(width, height);
        EXPECT_TRUE(writer->AppendFrame(source.data(), width, height)) << width << "x" << height;
    }
    const std::vector<uint8_t> source = QuarterFrame(64, 48);
    // A null buffer, a zero width and a negative height are refused.
    EXPECT_FALSE(writer->AppendFrame(nullptr, 64, 48));
    EXPECT_FALSE(writer->AppendFrame(source.data(), 0, 48));
    EXPECT_FALSE(writer->AppendFrame(source.data(), 64, -1));
    // A refused buffer writes nothing and spoils nothing.
    EXPECT_TRUE(writer->AppendFrame(source.data(), 64, 48));
    // Four sized frames plus the last good one make 5; the three refused buffers add nothing.
    EXPECT_EQ(writer->FramesWritten(), 5);
    ASSERT_TRUE(writer->Finish());
    EXPECT_EQ(ReadVideoBack(path).packets, 5);
}

// The quality reaches the encoder: noise at quality 0 takes far fewer bytes
// than at 10000.
TEST_F(VideoWriterTest, QualitySetsTheQuantiser) {
    // A fixed seed makes the noise, and so the byte counts, the same on every run.
    std::mt19937 random(7);
    std::vector<uint8_t> noise(64 * 48 * 4);
    for (uint8_t& byte : noise) {
        byte = static_cast<uint8_t>(random());
    }
    for (VideoFormat format : {VideoFormat::AviXvid, VideoFormat::Wmv}) {
        int64_t bytes[2] = {};
        for (int quality : {0, 10000}) {
            // The .video extension plays no part; Create takes the format from its argument.
            const std::string path = (Root() / (std::to_string(quality) + ".video")).string();
            auto writer = CVideoWriter::Create({path, format, 64, 48, 20, quality}, nullptr);
            ASSERT_NE(writer, nullptr);
            ASSERT_TRUE(writer->AppendFrame(noise.data(), 64, 48));
            ASSERT_TRUE(writer->Finish());
            bytes[quality == 0 ? 0 : 1] = ReadVideoBack(path).packetBytes;
        }
        // Quality 0 maps to quantiser 31 and 10000 to 2, so the quality-0 file must be under a
        // quarter of the size.
        EXPECT_LT(bytes[0] * 4, bytes[1]) << static_cast<int>(format);
    }
}

// Only the last extension counts, in any case; useXvid chooses between the two AVI formats and
// does not affect .wmv; a path not ending in .avi or .wmv, or an empty one, gives nullopt.
TEST(VideoFormatForPath, ChoosesByExtensionWithoutCase) {
    struct Case {
        const char* path;
        bool useXvid;
        std::optional<VideoFormat> format;
    };
    for (const Case& c : {
             Case{"/v/walk.avi", true, VideoFormat::AviXvid},
             Case{"/v/walk.AVI", false, VideoFormat::AviUncompressed},
             Case{"walk.Wmv", true, VideoFormat::Wmv},
             Case{"walk.wmv", false, VideoFormat::Wmv},
             Case{"walk.avi.mp4", true, std::nullopt},
             Case{"walkavi", true, std::nullopt},
             Case{"", false, std::nullopt},
         }) {
        EXPECT_EQ(VideoFormatForPath(c.path, c.useXvid), c.format) << c.path;
    }
}

// Quality 0 to 10000 maps from quantiser 31 down to 2, with 9500 already at 2; values outside that
// range clamp to its ends, so -5 gives 31 and 20000 gives 2.
TEST(QuantiserForQuality, MapsQualityOntoTheQuantiserRange) {
    for (auto [quality, quantiser] :
         {std::pair{9000, 3}, std::pair{10000, 2}, std::pair{9500, 2}, std::pair{5000, 16},
          std::pair{0, 31}, std::pair{-5, 31}, std::pair{20000, 2}}) {
        EXPECT_EQ(QuantiserForQuality(quality), quantiser) << quality;
    }
}

}  // namespace
}  // namespace media
