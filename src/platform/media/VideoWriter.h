#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace media {

enum class VideoFormat {
    AviXvid,          // MPEG-4 frames tagged XVID
    AviUncompressed,  // bottom-up BGR rows, every frame a key frame
    Wmv,              // ASF holding WMV2 frames, always 20 frames a second
};

// The format an output path asks for: ".avi" or ".wmv" at its end, in any
// case, the AVI compressed when useXvid is set; nullopt for anything else.
std::optional<VideoFormat> VideoFormatForPath(const std::string& path, bool useXvid);

struct VideoSettingsIn {
    std::string path;
    VideoFormat format = VideoFormat::AviXvid;
    int width = 0;
    int height = 0;
    int frameRate = 20;  // frames a second of an AVI
    int quality = 9000;  // 0..10000, higher is better
};

enum class VideoOpenError {
    CannotCreateFile,  // the target is not writable or its folder takes no new file
    SizeRefused,       // the encoder refuses the frame size or rate
    NoEncoder,         // the format's encoder is not available
    NoModule,          // the video module is missing or will not load
};

// The MPEG-4 quantiser for a quality of 0..10000 (3 for 9000).
inline int QuantiserForQuality(int quality) {
    const double quantiser = std::round(31.0 * (10000.0 - quality) / 10000.0);
    return static_cast<int>(std::clamp(quantiser, 2.0, 31.0));
}

// What to tell the user when Create gave NoModule: why videos cannot be
// written.
std::string VideoModuleMessage();

class IVideoEncoding;

// Writes one video, frame by frame, to a temporary file beside the path that
// takes the path's name only when Finish succeeds; destroyed without that, it
// removes the temporary file. The encoding is done by the video module,
// opened the first time a video is written.
class CVideoWriter {
public:
    // Opens the encoder and the output; null, with the reason in *error when
    // error is not null, when either cannot be opened.
    static std::unique_ptr<CVideoWriter> Create(const VideoSettingsIn& settings,
                                                VideoOpenError* error);
    ~CVideoWriter();

    CVideoWriter(const CVideoWriter&) = delete;
    CVideoWriter& operator=(const CVideoWriter&) = delete;

    // Appends one frame from a BGRA, top-down, tightly packed buffer of any
    // size, scaled bicubically to the frame size. False when the frame could
    // not be written; after a failed encode or write every later call and
    // Finish fail too.
    bool AppendFrame(const uint8_t* bgra, int width, int height);
    int FramesWritten() const;
    // The system's error number when an append or Finish failed because the
    // file took no more bytes (a full disk); 0 when nothing failed that way.
    int WriteError() const;

    // Writes the trailer, closes the file and gives it its name; false when
    // any step failed, and the path then holds no part of this video (an
    // earlier file there stays as it was). Called once.
    bool Finish();

private:
    explicit CVideoWriter(std::unique_ptr<IVideoEncoding> encoding);

    std::unique_ptr<IVideoEncoding> m_encoding;
};

}  // namespace media
