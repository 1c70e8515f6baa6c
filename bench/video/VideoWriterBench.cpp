// 300 walk-through frames, from 1024 x 768 BGRA back buffers in memory, made
// into a 640 x 480 video through the writer, and the same frames through a
// bare libswscale + libavcodec + libavformat loop with the same scaler,
// encoder settings and container: the writer's own cost is the difference.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "Interleaved.h"
#include "platform/media/VideoWriter.h"

namespace media {
namespace {

// The back buffers are 1024 x 768 and the video 640 x 480, so both paths pay for a downscale on
// each frame as well as for encoding.
constexpr int kSourceWidth = 1024;
constexpr int kSourceHeight = 768;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// 300 frames at the 20 frames per second both paths use make 15 seconds of video. Frame i plays
// back buffer i % 30, so each buffer is encoded ten times.
constexpr int kFrames = 300;
// Distinct back buffers, played in turn, so that memory stays modest.
constexpr int kBuffers = 30;
// The same quality goes to the writer and, through QuantiserForQuality, to the raw loop's encoder.
constexpr int kQuality = 9000;

// A camera walking past a patterned wall: stripes and a gradient that move a
// little from one back buffer to the next.
std::vector<std::vector<uint8_t>> MakeBackBuffers() {
    // There are 30 buffers of 1024 x 768 x 4 = 3,145,728 bytes each, about 94 MB in all, filled
    // once before any timing.
    std::vector<std::vector<uint8_t>> buffers(kBuffers);
    for (int b = 0; b < kBuffers; ++b) {
        std::vector<uint8_t>& bgra = buffers[b];
        bgra.resize(static_cast<std::size_t>(kSourceWidth) * kSourceHeight * 4);
        for (int y = 0; y < kSourceHeight; ++y) {
            for (int x = 0; x < kSourceWidth; ++x) {
                uint8_t* p = &bgra[(static_cast<std::size_t>(y) * kSourceWidth + x) * 4];
                // u shifts the pattern 6 pixels per buffer. Blue is a sine in 28..228, green a
                // ramp from 0 to 254, and red a 64-pixel checker of 0 or 160 plus u % 32, so no
                // channel leaves 0..255.
                const int u = x + b * 6;
                p[0] = static_cast<uint8_t>(128 + 100 * std::sin(u * 0.03));
                p[1] = static_cast<uint8_t>((y * 255) / kSourceHeight);
                p[2] = static_cast<uint8_t>(((u / 64 + y / 64) % 2) * 160 + (u % 32));
                p[3] = 0xFF;
            }
        }
    }
    return buffers;
}

const std::vector<std::vector<uint8_t>>& BackBuffers() {
    // A function-local static, built on the first call; the benchmarks call this before timing, so
    // the build never lands in a measured run.
    static const auto buffers = MakeBackBuffers();
    return buffers;
}

std::filesystem::path OutputFolder() {
    // mkdtemp replaces the XXXXXX in place, which is why the pattern lives in a writable
    // std::string. The folder is made once and removed by main after all benchmarks.
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bench-video-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void ThroughWriter(VideoFormat format, const std::string& name) {
    const std::string path = (OutputFolder() / name).string();
    // The writer gets the 1024 x 768 buffers and does its own scaling; the size, the 20 and the
    // quality match what the raw loop gives its encoder.
    auto writer = CVideoWriter::Create({path, format, kWidth, kHeight, 20, kQuality}, nullptr);
    if (!writer) {
        std::fprintf(stderr, "the writer did not open %s\n", path.c_str());
        std::exit(1);
    }
    for (int i = 0; i < kFrames; ++i) {
        writer->AppendFrame(BackBuffers()[i % kBuffers].data(), kSourceWidth, kSourceHeight);
    }
    if (!writer->Finish()) {
        std::fprintf(stderr, "the writer did not finish %s\n", path.c_str());
        std::exit(1);
    }
}

// Drains every packet the encoder has ready, stopping when avcodec_receive_packet returns nonzero.
// Timestamps move from the encoder's 1/20 time base to the stream's, which the muxer may have
// changed while writing the header.
void WritePackets(AVCodecContext* encoder, AVFormatContext* muxer, AVPacket* packet) {
    while (avcodec_receive_packet(encoder, packet) == 0) {
        av_packet_rescale_ts(packet, encoder->time_base, muxer->streams[0]->time_base);
        packet->stream_index = 0;
        av_interleaved_write_frame(muxer, packet);
    }
}

// What any program writing these frames would have to do at least.
void ThroughRawLoop(VideoFormat format, const std::string& name) {
    const bool wmv = format == VideoFormat::Wmv;
    const std::string path = (OutputFolder() / name).string();
    const AVCodec* codec = avcodec_find_encoder(wmv ? AV_CODEC_ID_WMV2 : AV_CODEC_ID_MPEG4);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = kWidth;
    encoder->height = kHeight;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = AVRational{1, 20};
    encoder->framerate = AVRational{20, 1};
    // AV_CODEC_FLAG_QSCALE makes the encoder use a fixed quantiser; FF_QP2LAMBDA turns the
    // quantiser into the lambda scale that global_quality is measured in.
    encoder->flags |= AV_CODEC_FLAG_QSCALE;
    encoder->global_quality = FF_QP2LAMBDA * QuantiserForQuality(kQuality);
    if (!wmv) {
        encoder->codec_tag = MKTAG('X', 'V', 'I', 'D');
    }
    avcodec_open2(encoder, codec, nullptr);

    AVFormatContext* muxer = nullptr;
    avformat_alloc_output_context2(&muxer, nullptr, wmv ? "asf" : "avi", path.c_str());
    AVStream* stream = avformat_new_stream(muxer, nullptr);
    stream->time_base = encoder->time_base;
    // Parameters are copied after avcodec_open2, so the stream carries whatever the open set, such
    // as extradata.
    avcodec_parameters_from_context(stream->codecpar, encoder);
    avio_open(&muxer->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (avformat_write_header(muxer, nullptr) < 0) {
        std::fprintf(stderr, "the raw loop did not open %s\n", path.c_str());
        std::exit(1);
    }

    SwsContext* scaler =
        sws_getContext(kSourceWidth, kSourceHeight, AV_PIX_FMT_BGRA, kWidth, kHeight,
                       AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = kWidth;
    frame->height = kHeight;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    for (int i = 0; i < kFrames; ++i) {
        // The encoder may still hold a reference to the last frame's buffers; making the frame
        // writable before scaling into it keeps that frame intact.
        av_frame_make_writable(frame);
        const uint8_t* const source[] = {BackBuffers()[i % kBuffers].data()};
        const int stride[] = {kSourceWidth * 4};
        sws_scale(scaler, source, stride, 0, kSourceHeight, frame->data, frame->linesize);
        // pts counts frames in the 1/20 time base, so frame 299 is at 14.95 s; the per-frame
        // quality carries the same lambda.
        frame->pts = i;
        frame->quality = encoder->global_quality;
        avcodec_send_frame(encoder, frame);
        WritePackets(encoder, muxer, packet);
    }
    // A null frame starts draining; the second WritePackets writes the delayed packets before the
    // trailer closes the file.
    avcodec_send_frame(encoder, nullptr);
    WritePackets(encoder, muxer, packet);
    av_write_trailer(muxer);
    avio_closep(&muxer->pb);

    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(scaler);
    avformat_free_context(muxer);
    avcodec_free_context(&encoder);
}

// Both in turn; the ratio is the figure to watch (at most 1.3).
void BM_XvidWriterOverRawLoop(benchmark::State& state) {
    BackBuffers();
    const double ratio = bench::RunInterleaved(
                             state, [] { ThroughWriter(VideoFormat::AviXvid, "writer.avi"); },
                             [] { ThroughRawLoop(VideoFormat::AviXvid, "raw.avi"); })
                             .Report(state, "writer", "raw");
    bench::ReportRatio("video writer, Xvid AVI", ratio, bench::AtMost(1.3));
}

void BM_WmvWriterOverRawLoop(benchmark::State& state) {
    BackBuffers();
    const double ratio = bench::RunInterleaved(
                             state, [] { ThroughWriter(VideoFormat::Wmv, "writer.wmv"); },
                             [] { ThroughRawLoop(VideoFormat::Wmv, "raw.wmv"); })
                             .Report(state, "writer", "raw");
    bench::ReportRatio("video writer, WMV", ratio, bench::AtMost(1.3));
}

// Wall-clock time, so encoder threads and file writes count as well as the main thread's CPU.
BENCHMARK(BM_XvidWriterOverRawLoop)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();
BENCHMARK(BM_WmvWriterOverRawLoop)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

}  // namespace
}  // namespace media

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(media::OutputFolder());
    benchmark::Shutdown();
    return 0;
}
