#include "view3d/BrowsePathVideoExport.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include "document/CameraPose.h"
#include "document/HousDoc.h"
#include "foundation/OperationProgress.h"
#include "foundation/Prompt.h"
#include "platform/fs/RegularFile.h"
#include "view3d/BrowsePathExportRules.h"
#include "view3d/BrowsePointList.h"
#include "view3d/HousView.h"
#include "view3d/MediaSaveDlg.h"
#include "view3d/VideoFrameRecorder.h"
#include "view3d/VideoRecording.h"

namespace {

constexpr char kOverwriteQuestion[] = "檔案已存在, 是否覆蓋?";
constexpr char kFileInUseMessage[] =
    "檔案開啟錯誤, 可能此檔案正被其他程式存取, 請用其他檔名再試一次.";
constexpr char kProgressText[] = "檔案處理中, 請稍候 ...";
constexpr char kNoFrameMessage[] = "無法產生3D畫面, 輸出影片失敗";
constexpr char kTooLongMessage[] = "影片長度超過上限, 無法輸出影片, 請減少瀏覽點或各點的秒數.";

std::optional<std::string> AskVideoPath(CHousDoc& doc, const std::string& mmvPath,
                                        const std::string& projectFolder) {
    // The dialog opens on its first filter.
    const VideoExportDialogStart start =
        GetVideoExportDialogStart(mmvPath, projectFolder, kWmvVideoFilter);
    CMediaSaveDlg dialog(false, start.fileName, CMediaSaveDlg::kVideoFilter,
                         doc.GetVideoSettings());
    const std::optional<std::string> chosen = dialog.DoModal(start.folder);
    if (!chosen) {
        return std::nullopt;
    }
    return ApplyChosenVideoFilter(*chosen, dialog.GetFilterIndex() + 1);
}

// Nothing when the export may write to path: a new file, or an existing
// one the user agrees to replace and that no other program holds.
std::optional<VideoExportResult> RefuseVideoPath(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return std::nullopt;
    }
    if (ShowMessage(kOverwriteQuestion, PromptButtons::YesNo, PromptIcon::Question) !=
        PromptAnswer::Yes) {
        return VideoExportResult::Cancelled;
    }
    if (!pfs::OpenRegularFile(path, std::numeric_limits<std::uint64_t>::max())) {
        ShowMessage(kFileInUseMessage, PromptButtons::Ok, PromptIcon::Warning);
        return VideoExportResult::Failed;
    }
    return std::nullopt;
}

// While a video is recorded the view takes no input and draws no frame of
// its own, and the document counts as busy. A window closed over the view
// meanwhile (the size dialog, a message) uncovers the frame last recorded.
// Afterwards all is as before and the camera stands where it stood.
class CRecordingViewState {
public:
    CRecordingViewState(CHousDoc& doc, CHousView& view)
        : m_doc(doc),
          m_view(view),
          m_wasBlocked(view.IsInputBlocked()),
          m_wasSuspended(view.IsPaintingSuspended()),
          m_wasShowingHeld(view.IsShowingHeldFrame()),
          m_wasBusy(doc.GetBusy()) {
        view.GetCamera().GetCameraPose(&m_pose);
        view.SetInputBlocked(true);
        view.SetPaintingSuspended(true);
        view.SetShowingHeldFrame(true);
        doc.SetBusy(1);
    }
    ~CRecordingViewState() {
        m_doc.SetBusy(m_wasBusy);
        m_view.SetShowingHeldFrame(m_wasShowingHeld);
        m_view.SetPaintingSuspended(m_wasSuspended);
        m_view.SetInputBlocked(m_wasBlocked);
        m_doc.MoveCameraAndRender(m_pose.x, m_pose.y, m_pose.z, m_pose.heading, m_pose.pitch, 0);
    }
    CRecordingViewState(const CRecordingViewState&) = delete;
    CRecordingViewState& operator=(const CRecordingViewState&) = delete;

private:
    CHousDoc& m_doc;
    CHousView& m_view;
    CameraPose m_pose{};
    bool m_wasBlocked;
    bool m_wasSuspended;
    bool m_wasShowingHeld;
    int32_t m_wasBusy;
};

VideoExportResult RecordVideo(CHousDoc& doc, CHousView& view, const BrowsePointList& points,
                              int frameCount, const std::string& path) {
    const CRecordingViewState recordingState(doc, view);
    // An abort of an earlier operation is not this one's.
    doc.SetAbort(0);
    const std::unique_ptr<IOperationProgress> progress =
        OpenProgressWindow({kProgressText, frameCount, 1, true});
    VideoRecording recording;
    recording.path = path;
    CBrowseExportFrames frames(points);
    while (frames.Next(recording.pose)) {
        view.RecordVideoFrame(&recording);
        progress->StepIt();
        // The recorder gave up, or found no encoder to write with.
        if (recording.frameIndex == VideoRecording::kAborted ||
            (recording.frameIndex > 0 && !recording.writer)) {
            break;
        }
        if (doc.GetAbort() != 0) {
            // The unfinished writer takes its partial file with it.
            recording.writer.reset();
            return VideoExportResult::Cancelled;
        }
    }
    if (!recording.writer) {
        // The size is asked with the first frame drawn: without a size
        // either the size dialog was cancelled or no frame could be drawn.
        // With one, the recorder has said why it stopped.
        if (recording.frameWidth != 0) {
            return VideoExportResult::Failed;
        }
        if (recording.frameIndex == VideoRecording::kAborted) {
            return VideoExportResult::Cancelled;
        }
        ShowMessage(kNoFrameMessage, PromptButtons::Ok, PromptIcon::Error);
        return VideoExportResult::Failed;
    }
    if (!recording.writer->Finish()) {
        ShowMessage(VideoWriteFailedMessage(path, recording.writer->WriteError()),
                    PromptButtons::Ok, PromptIcon::Error);
        return VideoExportResult::Failed;
    }
    return VideoExportResult::Written;
}

}  // namespace

VideoExportResult ExportBrowsePathVideo(CHousDoc& doc, CHousView& view,
                                        const BrowsePointList& points, const std::string& mmvPath,
                                        const std::string& projectFolder) {
    // The bar offers the export from two points on; a path without a frame
    // has nothing to record.
    const std::int64_t frameCount = CountExportFrames(points);
    if (frameCount <= 0) {
        return VideoExportResult::Cancelled;
    }
    if (frameCount > kMaxExportFrames) {
        ShowMessage(kTooLongMessage, PromptButtons::Ok, PromptIcon::Warning);
        return VideoExportResult::Failed;
    }
    const std::optional<std::string> path = AskVideoPath(doc, mmvPath, projectFolder);
    if (!path) {
        return VideoExportResult::Cancelled;
    }
    if (const std::optional<VideoExportResult> refused = RefuseVideoPath(*path)) {
        return *refused;
    }
    return RecordVideo(doc, view, points, static_cast<int>(frameCount), *path);
}
