/*
 * Drives a recording one frame per call, with frameIndex as its state: 0 before the first frame,
 * counting up after each frame, and kAborted on an abort. The first frame that renders at index 0
 * opens the output-size dialog and the writer, and later frames go straight to the writer. Each
 * kind of failure shows its own message, and an abort drops the writer.
 */
#include "view3d/VideoFrameRecorder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include "document/DocumentRecords.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "platform/gfx/Device.h"
#include "view3d/HousViewRenderer.h"
#include "view3d/OutputSizeRules.h"
#include "view3d/VideoRecording.h"

namespace {

constexpr char kCannotCreateMessage[] =
    "檔案開啟錯誤, 可能此檔案正被其他程式存取, 請用其他檔名再試一次.";
constexpr char kSizeRefusedMessage[] =
    "無法輸出檔案, 可能是您的顯示卡無法輸出此解析度的檔案, "
    "請變更寬為其他的值(儘量為10的倍數)後再試一次!";
constexpr char kNoEncoderMessage[] = "壓縮格式不支援";
// A WMV plays at this rate whatever the design's setting.
constexpr int kWmvFrameRate = 20;

// Rounds to the nearest ten, with halves going up: 635 gives 640 and 634 gives 630.
int RoundToTen(int side) {
    return (side + 5) / 10 * 10;
}

struct BackBuffer {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

std::optional<BackBuffer> ReadBackBuffer(CHousViewRenderer& renderer) {
    BackBuffer frame;
    const gfx::PresentParameters& params = renderer.GetEngine().GetPresentParameters();
    gfx::Device* device = renderer.GetEngine().GetDevice();
    // Fails when there is no device or the pixels cannot be read back.
    if (device == nullptr || gfx::Failed(device->GetBackBufferPixels(&frame.pixels))) {
        return std::nullopt;
    }
    frame.width = static_cast<int>(params.backBufferWidth);
    frame.height = static_cast<int>(params.backBufferHeight);
    // Rejects a buffer that does not hold four bytes for each pixel: 800 x 600 needs 1920000
    // bytes.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != std::size_t{params.backBufferWidth} * params.backBufferHeight * 4) {
        return std::nullopt;
    }
    return frame;
}

void Abort(VideoRecording& recording) {
    recording.frameIndex = VideoRecording::kAborted;
    // An unfinished writer leaves no file behind.
    recording.writer.reset();
}

// The first frame's size from the dialog and the writer for it. False when
// the recording ends here: aborted, or with no encoder to write with.
bool OpenRecording(CHousViewRenderer& renderer, const VideoSettings& settings,
                   media::VideoFormat format, VideoRecording& recording) {
    const CHousViewCamera& camera = renderer.GetCamera();
    const int viewWidth = camera.GetWindowWidth();
    const int viewHeight = camera.GetWindowHeight();
    // The proposal is the view's size rounded to tens, and the view's own size is what the
    // view-size choice offers.
    COutputSizeRules size(RoundToTen(viewWidth), RoundToTen(viewHeight), viewWidth, viewHeight);
    if (!RunDialog(size)) {
        Abort(recording);
        return false;
    }
    recording.frameWidth = size.GetWidth();
    recording.frameHeight = size.GetHeight();

    media::VideoSettingsIn in;
    in.path = recording.path;
    in.format = format;
    in.width = recording.frameWidth;
    in.height = recording.frameHeight;
    in.frameRate = format == media::VideoFormat::Wmv ? kWmvFrameRate : settings.frameRate;
    in.quality = settings.quality;
    // The error starts as CannotCreateFile, which is the case reported if Create leaves it
    // untouched.
    media::VideoOpenError error = media::VideoOpenError::CannotCreateFile;
    recording.writer = media::CVideoWriter::Create(in, &error);
    if (recording.writer) {
        return true;
    }
    switch (error) {
        case media::VideoOpenError::CannotCreateFile:
            ShowMessage(kCannotCreateMessage, PromptButtons::Ok, PromptIcon::Warning);
            Abort(recording);
            break;
        case media::VideoOpenError::SizeRefused:
            ShowMessage(kSizeRefusedMessage, PromptButtons::Ok, PromptIcon::Warning);
            Abort(recording);
            break;
        case media::VideoOpenError::NoEncoder:
            // The recording is not aborted, but with no writer every later
            // frame is skipped.
            ShowMessage(kNoEncoderMessage, PromptButtons::Ok, PromptIcon::Warning);
            // Moving past 0 keeps later frames from reopening the dialog; without a writer they
            // return false at the top of RecordVideoFrame.
            ++recording.frameIndex;
            break;
        case media::VideoOpenError::NoModule:
            ShowMessage(media::VideoModuleMessage(), PromptButtons::Ok, PromptIcon::Warning);
            Abort(recording);
            break;
    }
    return false;
}

}  // namespace

std::string VideoWriteFailedMessage(const std::string& path, int error) {
    std::string message = "無法寫入影片檔 " + path;
    if (error != 0) {
        // Appends the generic category's text for the error number.
        message += "：" + std::generic_category().message(error);
    }
    return message;
}

bool RecordVideoFrame(CHousViewRenderer& renderer, const VideoSettings& settings,
                      VideoRecording& recording) {
    // An index below zero, or a later frame without a writer, ends the call before the camera
    // moves, so the result is false.
    if (recording.frameIndex < 0 || (recording.frameIndex > 0 && !recording.writer)) {
        return false;
    }
    const std::optional<media::VideoFormat> format =
        media::VideoFormatForPath(recording.path, settings.useXvid != 0);
    if (!format) {
        // Nothing could ever be written to such a path.
        Abort(recording);
        return false;
    }

    CHousViewCamera& camera = renderer.GetCamera();
    // The camera takes the pose before drawing, so a frame that fails to render still moves the
    // camera and returns true.
    camera.SetCameraPose(&recording.pose);
    camera.UpdateCamera();
    std::optional<BackBuffer> frame;
    if (renderer.RenderFrameNoPresent(1.0f, 0.0f, 0.0f)) {
        frame = ReadBackBuffer(renderer);
    }
    // A frame that fails to render or to be read back is counted but not written.
    if (!frame) {
        ++recording.frameIndex;
        return true;
    }
    // Only frame 0 opens the recording; when the recording ends there, the camera has still moved,
    // so true is returned.
    if (recording.frameIndex == 0 && !OpenRecording(renderer, settings, *format, recording)) {
        return true;
    }
    if (!recording.writer->AppendFrame(frame->pixels.data(), frame->width, frame->height)) {
        // A file that takes no more bytes is not the encoder's refusal.
        if (const int error = recording.writer->WriteError(); error != 0) {
            ShowMessage(VideoWriteFailedMessage(recording.path, error), PromptButtons::Ok,
                        PromptIcon::Error);
        } else {
            ShowMessage(kSizeRefusedMessage, PromptButtons::Ok, PromptIcon::Warning);
        }
        Abort(recording);
        return true;
    }
    ++recording.frameIndex;
    return true;
}
