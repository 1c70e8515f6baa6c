/*
 * Writes WMV, Xvid-tagged AVI or uncompressed AVI video through FFmpeg into a CVideoOutputFile.
 * Create checks the size and frame rate and opens the encoder (if any), the file, the muxer and
 * its header, and a reusable frame and packet, reporting which step failed. AppendFrame scales
 * each BGRA picture to the video size, then either encodes it or copies it bottom-up into a padded
 * raw packet. Finish drains the encoder, writes the trailer and commits the file. Any failed frame
 * marks the video failed, and later frames are refused.
 */
#include "platform/media/FfmpegVideoWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/media/VideoOutputFile.h"

namespace media {

namespace {

// A WMV is stamped 20 frames a second whatever the document's frame rate.
constexpr int kWmvFrameRate = 20;
// The largest time base denominator an MPEG-4 stream can carry.
constexpr int kMaxFrameRate = 65535;

// FFmpeg's free functions take a pointer to the pointer; these deleters adapt them for unique_ptr.
struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerDeleter {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
// The muxer writes through the output file's own I/O context, which it does
// not own.
struct MuxerDeleter {
    void operator()(AVFormatContext* muxer) const { avformat_free_context(muxer); }
};

using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;

// DIB rows are padded to four bytes.
int DibStride(int width) {
    // Rounds 3 bytes a pixel up to a multiple of 4. Width 5 gives 15 bytes, stored as 16.
    return (width * 3 + 3) / 4 * 4;
}

// The opened encoder of a compressed format, or the reason there is none.
CodecContextPtr OpenEncoder(const VideoSettingsIn& settings, AVCodecID codecId, int frameRate,
                            VideoOpenError& error) {
    const AVCodec* codec = avcodec_find_encoder(codecId);
    if (codec == nullptr) {
        error = VideoOpenError::NoEncoder;
        return nullptr;
    }
    CodecContextPtr encoder(avcodec_alloc_context3(codec));
    if (!encoder) {
        error = VideoOpenError::NoEncoder;
        return nullptr;
    }
    encoder->width = settings.width;
    encoder->height = settings.height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // A time base of one frame, so a frame's pts is its index.
    encoder->time_base = AVRational{1, frameRate};
    encoder->framerate = AVRational{frameRate, 1};
    // A fixed quantiser from the document's quality; each frame carries it.
    encoder->flags |= AV_CODEC_FLAG_QSCALE;
    // Lambda is the quantiser times FF_QP2LAMBDA; AppendFrame copies it to every frame.
    encoder->global_quality = FF_QP2LAMBDA * QuantiserForQuality(settings.quality);
    if (settings.format == VideoFormat::AviXvid) {
        encoder->codec_tag = MKTAG('X', 'V', 'I', 'D');
    }
    // The encoder turning down these settings is reported as a refused size.
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0) {
        error = VideoOpenError::SizeRefused;
        return nullptr;
    }
    return encoder;
}

}  // namespace

struct CFfmpegVideoWriter::State {
    int width = 0;
    int height = 0;
    // Duration of one frame, the unit of packet timestamps before they are rescaled to the
    // stream's time base.
    AVRational frameTime{1, 20};
    std::unique_ptr<CVideoOutputFile> file;
    std::unique_ptr<AVFormatContext, MuxerDeleter> muxer;
    AVStream* stream = nullptr;
    CodecContextPtr encoder;  // none for uncompressed frames
    std::unique_ptr<AVFrame, FrameDeleter> frame;
    std::unique_ptr<AVPacket, PacketDeleter> packet;
    std::unique_ptr<SwsContext, ScalerDeleter> scaler;
    // Counts only frames that reached the muxer, and is the next frame's pts.
    int framesWritten = 0;
    // Set when a frame fails; from then on AppendFrame refuses frames and Finish reports failure.
    bool failed = false;
    bool finished = false;
    int writeError = 0;

    ~State() {
        // The muxer goes before the file whose I/O context it writes through.
        muxer.reset();
        file.reset();
    }

    bool Scale(const uint8_t* bgra, int sourceWidth, int sourceHeight);
    bool WritePacket();
    bool EncodeAndWrite(const AVFrame* input);
    bool WriteUncompressed();
};

bool CFfmpegVideoWriter::State::Scale(const uint8_t* bgra, int sourceWidth, int sourceHeight) {
    // The old context is handed over and either reused, if the sizes and formats match, or freed
    // and replaced, so any source size works between frames.
    SwsContext* cached = sws_getCachedContext(
        scaler.release(), sourceWidth, sourceHeight, AV_PIX_FMT_BGRA, width, height,
        static_cast<AVPixelFormat>(frame->format), SWS_BICUBIC, nullptr, nullptr, nullptr);
    scaler.reset(cached);
    // The encoder can still hold a reference to the previous frame's buffers, so scaling into them
    // in place is not allowed.
    if (!scaler || av_frame_make_writable(frame.get()) < 0) {
        return false;
    }
    const uint8_t* const source[] = {bgra};
    const int sourceStride[] = {sourceWidth * 4};
    // sws_scale returns the rows it produced; anything short of the full height is a failure.
    return sws_scale(scaler.get(), source, sourceStride, 0, sourceHeight, frame->data,
                     frame->linesize) == height;
}

bool CFfmpegVideoWriter::State::WritePacket() {
    // The muxer can change the stream's time base when it writes the header, so timestamps are
    // converted from frame units each time.
    av_packet_rescale_ts(packet.get(), frameTime, stream->time_base);
    packet->stream_index = stream->index;
    return av_interleaved_write_frame(muxer.get(), packet.get()) >= 0;
}

// Sends a frame (null drains the encoder) and writes every packet it gives.
bool CFfmpegVideoWriter::State::EncodeAndWrite(const AVFrame* input) {
    if (avcodec_send_frame(encoder.get(), input) < 0) {
        return false;
    }
    while (true) {
        const int received = avcodec_receive_packet(encoder.get(), packet.get());
        // EAGAIN means the encoder wants more input; EOF means a drain has finished. Both end this
        // call normally.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return true;
        }
        if (received < 0 || !WritePacket()) {
            return false;
        }
    }
}

// The scaled rows go bottom row first, each padded, as in a DIB.
bool CFfmpegVideoWriter::State::WriteUncompressed() {
    const int stride = DibStride(width);
    // One packet of padded rows, height rows long.
    if (av_new_packet(packet.get(), stride * height) < 0) {
        return false;
    }
    const int rowBytes = width * 3;
    for (int row = 0; row < height; ++row) {
        uint8_t* target = packet->data + static_cast<std::ptrdiff_t>(row) * stride;
        std::memcpy(
            target,
            frame->data[0] + static_cast<std::ptrdiff_t>(height - 1 - row) * frame->linesize[0],
            static_cast<std::size_t>(rowBytes));
        std::memset(target + rowBytes, 0, static_cast<std::size_t>(stride - rowBytes));
    }
    // Every raw frame is a key frame with no reordering, so presentation and decode times are both
    // the frame index.
    packet->pts = framesWritten;
    packet->dts = framesWritten;
    packet->duration = 1;
    packet->flags |= AV_PKT_FLAG_KEY;
    return WritePacket();
}

std::unique_ptr<CFfmpegVideoWriter> CFfmpegVideoWriter::Create(const VideoSettingsIn& settings,
                                                               VideoOpenError* error) {
    // Filled in by OpenEncoder with its own reason when it fails.
    VideoOpenError reason = VideoOpenError::SizeRefused;
    auto fail = [&](VideoOpenError why) -> std::unique_ptr<CFfmpegVideoWriter> {
        if (error != nullptr) {
            *error = why;
        }
        return nullptr;
    };
    const bool wmv = settings.format == VideoFormat::Wmv;
    const int frameRate = wmv ? kWmvFrameRate : settings.frameRate;
    // Rejects zero, negative or oversized dimensions, and frame rates that a 1/frameRate time base
    // cannot carry.
    if (settings.width <= 0 || settings.height <= 0 ||
        av_image_check_size(static_cast<unsigned>(settings.width),
                            static_cast<unsigned>(settings.height), 0, nullptr) < 0 ||
        frameRate < 1 || frameRate > kMaxFrameRate) {
        return fail(VideoOpenError::SizeRefused);
    }

    auto state = std::make_unique<State>();
    state->width = settings.width;
    state->height = settings.height;
    state->frameTime = AVRational{1, frameRate};
    // Uncompressed AVI has no encoder.
    if (settings.format != VideoFormat::AviUncompressed) {
        state->encoder =
            OpenEncoder(settings, wmv ? AV_CODEC_ID_WMV2 : AV_CODEC_ID_MPEG4, frameRate, reason);
        if (!state->encoder) {
            return fail(reason);
        }
    }

    // The encoder is opened first, so a missing encoder returns before any output file is created.
    state->file = CVideoOutputFile::Create(settings.path);
    if (!state->file) {
        return fail(VideoOpenError::CannotCreateFile);
    }

    AVFormatContext* muxer = nullptr;
    // ASF container for WMV, AVI for the rest.
    if (avformat_alloc_output_context2(&muxer, nullptr, wmv ? "asf" : "avi",
                                       settings.path.c_str()) < 0) {
        return fail(VideoOpenError::NoEncoder);
    }
    state->muxer.reset(muxer);
    // The muxer writes through the file's I/O context. The custom I/O flag keeps avformat from
    // opening or closing it.
    muxer->pb = state->file->Io();
    muxer->flags |= AVFMT_FLAG_CUSTOM_IO;
    state->stream = avformat_new_stream(muxer, nullptr);
    if (state->stream == nullptr) {
        return fail(VideoOpenError::NoEncoder);
    }
    // Only a request; avformat_write_header may replace it.
    state->stream->time_base = state->frameTime;
    state->stream->avg_frame_rate = AVRational{frameRate, 1};
    AVCodecParameters* parameters = state->stream->codecpar;
    AVDictionary* options = nullptr;
    if (state->encoder) {
        if (avcodec_parameters_from_context(parameters, state->encoder.get()) < 0) {
            return fail(VideoOpenError::NoEncoder);
        }
    } else {
        // Raw video, 24-bit BGR, matching the frame format and the DIB rows written by
        // WriteUncompressed.
        parameters->codec_type = AVMEDIA_TYPE_VIDEO;
        parameters->codec_id = AV_CODEC_ID_RAWVIDEO;
        parameters->format = AV_PIX_FMT_BGR24;
        parameters->width = settings.width;
        parameters->height = settings.height;
        parameters->bits_per_coded_sample = 24;
        parameters->codec_tag = 0;
        // The header then states a positive height: rows run bottom-up.
        av_dict_set(&options, "flipped_raw_rgb", "1", 0);
    }
    const int header = avformat_write_header(muxer, &options);
    av_dict_free(&options);
    if (header < 0) {
        // An error on the I/O context means the file could not be written; otherwise the muxer
        // refused the settings.
        return fail(muxer->pb->error < 0 ? VideoOpenError::CannotCreateFile
                                         : VideoOpenError::SizeRefused);
    }

    state->frame.reset(av_frame_alloc());
    state->packet.reset(av_packet_alloc());
    if (!state->frame || !state->packet) {
        return fail(VideoOpenError::NoEncoder);
    }
    // The frame takes the encoder's input format, or BGR24 for raw frames, which WriteUncompressed
    // copies directly.
    state->frame->format = state->encoder ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_BGR24;
    state->frame->width = settings.width;
    state->frame->height = settings.height;
    if (av_frame_get_buffer(state->frame.get(), 0) < 0) {
        return fail(VideoOpenError::NoEncoder);
    }
    return std::unique_ptr<CFfmpegVideoWriter>(new CFfmpegVideoWriter(std::move(state)));
}

CFfmpegVideoWriter::CFfmpegVideoWriter(std::unique_ptr<State> state) : m_state(std::move(state)) {}

CFfmpegVideoWriter::~CFfmpegVideoWriter() = default;

bool CFfmpegVideoWriter::AppendFrame(const uint8_t* bgra, int width, int height) {
    State& s = *m_state;
    // A video that has failed or finished takes no more frames.
    if (s.failed || s.finished || bgra == nullptr || width <= 0 || height <= 0 ||
        av_image_check_size(static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                            nullptr) < 0) {
        return false;
    }
    // The scaler converts any picture size to the video's size.
    if (!s.Scale(bgra, width, height)) {
        return false;
    }
    bool written = false;
    if (s.encoder) {
        s.frame->pts = s.framesWritten;
        s.frame->quality = s.encoder->global_quality;
        // The frame object is reused, so the picture type is reset each time and the encoder picks
        // it.
        s.frame->pict_type = AV_PICTURE_TYPE_NONE;
        written = s.EncodeAndWrite(s.frame.get());
    } else {
        written = s.WriteUncompressed();
    }
    // Part of a frame may have reached the file: the video cannot go on.
    if (!written) {
        s.failed = true;
        s.writeError = s.file->WriteError();
        return false;
    }
    // Counts only frames that were written in full.
    ++s.framesWritten;
    return true;
}

int CFfmpegVideoWriter::FramesWritten() const {
    return m_state->framesWritten;
}

int CFfmpegVideoWriter::WriteError() const {
    return m_state->writeError;
}

bool CFfmpegVideoWriter::Finish() {
    State& s = *m_state;
    // Only the first call does the work; a later call returns false.
    if (s.finished) {
        return false;
    }
    s.finished = true;
    bool ok = !s.failed;
    // A null frame drains the packets the encoder still holds.
    ok = ok && (!s.encoder || s.EncodeAndWrite(nullptr));
    ok = ok && av_write_trailer(s.muxer.get()) >= 0;
    // The muxer goes before the file, as in ~State, because it writes through the file's I/O
    // context.
    s.muxer.reset();
    ok = ok && s.file->Commit();
    // Keeps the error recorded by a failed frame, if there was one.
    if (!ok && s.writeError == 0) {
        s.writeError = s.file->WriteError();
    }
    s.file.reset();
    return ok;
}

}  // namespace media
