/*
 * Reads a video file back with libavformat and libavcodec so tests can check what a writer
 * produced. ReadVideoBack accepts only files with a single stream and copies that stream's codec,
 * tag, size and frame rate. It then reads every packet to count packets, key packets and bytes and
 * to note the first and last timestamps. Packets go to the decoder only until it yields one frame,
 * which ToRgb converts to packed RGB that Rgb then indexes.
 */
#include "platform/media/VideoReadBack.h"

#include <algorithm>
#include <cstddef>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

uint32_t VideoReadBack::Rgb(int x, int y) const {
    // Rows are packed with no padding, three bytes a pixel in R, G, B order, so (2, 1) in a
    // 64-wide frame starts at byte (64 + 2) * 3 = 198; x and y must lie inside the decoded frame.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return (uint32_t{firstFrameRgb[at]} << 16) | (uint32_t{firstFrameRgb[at + 1]} << 8) |
           firstFrameRgb[at + 2];
}

namespace {

std::vector<uint8_t> ToRgb(const AVFrame* frame) {
    // The scaler writes whole blocks of pixels, past the end of a row whose
    // width is not a multiple of its block: each row gets room beyond it.
    const std::size_t row = static_cast<std::size_t>(frame->width) * 3;
    // Adds at least 64 bytes to the row and rounds up to a multiple of 64: a 62-pixel row of 186
    // bytes gets a stride of 256.
    const std::size_t stride = (row + 64 + 63) / 64 * 64;
    std::vector<uint8_t> padded(stride * frame->height);
    // Input and output sizes are equal, so the scaler only converts the pixel format, with
    // nearest-point sampling.
    SwsContext* scaler = sws_getContext(
        frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
        frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
    uint8_t* const target[] = {padded.data()};
    const int targetStride[] = {static_cast<int>(stride)};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, target, targetStride);
    sws_freeContext(scaler);
    std::vector<uint8_t> rgb(row * frame->height);
    // Copies each row out of the padded buffer so firstFrameRgb holds exactly width * 3 bytes a
    // row.
    for (int y = 0; y < frame->height; ++y) {
        std::copy_n(padded.begin() + static_cast<std::ptrdiff_t>(stride * y), row,
                    rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    return rgb;
}

}  // namespace

VideoReadBack ReadVideoBack(const std::string& path) {
    VideoReadBack result;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) {
        return result;
    }
    // A file that does not open, or that has more than one stream, leaves opened false.
    if (avformat_find_stream_info(input, nullptr) < 0 || input->nb_streams != 1) {
        avformat_close_input(&input);
        return result;
    }
    result.opened = true;
    const AVStream* stream = input->streams[0];
    const AVCodecParameters* parameters = stream->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    result.codecName = avcodec_get_name(parameters->codec_id);
    result.codecTag = parameters->codec_tag;
    result.width = parameters->width;
    result.height = parameters->height;
    // avg_frame_rate is 0/0 when the container states none; the stream's base rate is used then.
    result.framesPerSecond =
        av_q2d(stream->avg_frame_rate.num != 0 ? stream->avg_frame_rate : stream->r_frame_rate);

    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, parameters);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto takeFrame = [&] {
        // Takes at most one frame; receive_frame fails while the decoder still needs input, so the
        // next packet or the final drain retries.
        if (result.firstFrameRgb.empty() && avcodec_receive_frame(decoder, frame) == 0) {
            result.pixelFormat = av_get_pix_fmt_name(static_cast<AVPixelFormat>(frame->format));
            result.firstFrameRgb = ToRgb(frame);
        }
    };
    while (av_read_frame(input, packet) >= 0) {
        ++result.packets;
        result.packetBytes += packet->size;
        result.keyPackets += (packet->flags & AV_PKT_FLAG_KEY) != 0 ? 1 : 0;
        if (packet->pts != AV_NOPTS_VALUE) {
            const double seconds = static_cast<double>(packet->pts) * av_q2d(stream->time_base);
            // The first timestamp is kept only if the very first packet has one; otherwise
            // firstPacketSeconds stays -1.
            if (result.packets == 1) {
                result.firstPacketSeconds = seconds;
            }
            result.lastPacketSeconds = seconds;
        }
        if (result.firstFrameRgb.empty()) {
            avcodec_send_packet(decoder, packet);
            takeFrame();
        }
        av_packet_unref(packet);
    }
    // A null packet drains the decoder, so a codec that holds frames back still yields its first
    // frame.
    avcodec_send_packet(decoder, nullptr);
    takeFrame();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return result;
}
