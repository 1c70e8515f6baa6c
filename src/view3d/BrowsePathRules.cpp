/*
 * Carries out the walk-through bar's behaviour: editing browse points and their numbered
 * thumbnails, timing playback, and saving and opening .mmv path files with their thumbnail
 * folders. CBrowsePathRules holds the point list, the selection, the first visible slot and the
 * playback state. It acts through IBrowsePathScene for the camera, renders and focus, and through
 * IBrowsePathBarWindow for the timer, redraws and title. Working thumbnails sit in m_thumbFolder,
 * one per point number. m_storedFolder and m_storedIndex tie each point to its thumbnail in the
 * file last saved or opened, so points never shown can still be copied on save. BrowseBarControls
 * turns the state into per-control states.
 */
#include "view3d/BrowsePathRules.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <system_error>
#include <utility>

#include "foundation/DecimalText.h"
#include "foundation/GeometryMath.h"
#include "foundation/OperationProgress.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/RegularFile.h"
#include "view3d/BrowsePointFile.h"
#include "view3d/BrowseThumbnailsReplaced.h"

namespace bb = browse_bar;

namespace {

constexpr const char* kPathFilter = "Browse File (*.mmv)|*.mmv||";
// A thumbnail is rendered here first, so that a failed render leaves the
// numbered ones as they were.
constexpr const char* kFreshThumbnail = "fresh.bmp";
// The thumbnails of a path being opened wait here until the open is done.
constexpr const char* kOpeningFolder = "opening";
constexpr const char* kOpenProgressText = "檔案處理中, 請稍候 ...";
// The progress window's steps for reading the points; each visible
// thumbnail takes one more.
constexpr int kReadSteps = 20;

// Only a Yes answer confirms; any other answer is a refusal.
bool Confirm(const std::string& question) {
    return ShowMessage(question, PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The path is normalized, its trailing slashes dropped (a lone "/" is kept) and its ASCII letters
// lowered, so "Proj/" and "proj" give the same key.
std::string FolderKey(const std::filesystem::path& folder) {
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    std::transform(text.begin(), text.end(), text.begin(), LowerAscii);
    return text;
}

// An empty path never matches, so a chosen file with no parent folder is refused.
bool SameFolderIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b) {
    return !a.empty() && !b.empty() && FolderKey(a) == FolderKey(b);
}

// The existing entry the name gives ignoring case, else the name as it is.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& path) {
    return pfs::ResolvePathCaseInsensitive(path).value_or(path);
}

// Errors are dropped; a missing file is not a failure.
void RemoveIfPresent(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

// A missing source is skipped, and rename errors are ignored.
void RenameIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (std::filesystem::exists(from, error)) {
        std::filesystem::rename(from, to, error);
    }
}

// Reads the whole source within the image file size limit and writes it to the target. Returns
// false when either the read or the write fails.
bool CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    pfs::Result<std::string> bytes = pfs::ReadWholeFile(from, pfs::kImageFileLimit);
    return bytes && pfs::WriteFileAtomically(to, bytes.Value());
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Unlike SameFolderIgnoringCase, this asks the filesystem whether both paths are the same entry. A
// missing folder gives false.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

}  // namespace

// Example: idle with 2 points, modified and titled enables the edit controls, Save and Save As.
// While playing, only Stop, Pause, Cancel fixed point and Loop are available.
std::map<int, BrowseControlState> BrowseBarControls(const BrowseBarStatus& status) {
    const bool idle = status.state == CBrowsePathRules::kIdle;
    const bool playing = status.state == CBrowsePathRules::kPlaying;
    const bool paused = status.state == CBrowsePathRules::kPaused;
    const bool editable = idle && status.count > 0;
    const bool path = idle && status.count >= 2;
    // Fixed-point mode disables both play buttons, as does a path of fewer than two points.
    const bool playable = !status.fixedPoint && status.count >= 2 && !playing;
    std::map<int, BrowseControlState> controls;
    for (int id : {bb::kInsert, bb::kDelete, bb::kUpdate, bb::kSeconds, bb::kSpin}) {
        controls[id] = {editable};
    }
    // Save needs more than one point, unsaved changes and an existing file name; Save As needs
    // only two points.
    controls[bb::kSave] = {idle && status.count > 1 && status.modified && status.titled};
    controls[bb::kSaveAs] = {path};
    controls[bb::kExportVideo] = {path && status.exportAvailable};
    // While paused, only the play button matching the paused kind of run stays enabled, and
    // pressing it resumes that run.
    controls[bb::kPlayFromStart] = {playable && (!paused || !status.singleSegment)};
    controls[bb::kPlayToNext] = {playable && (!paused || status.singleSegment)};
    controls[bb::kPlayFixedPoint] = {path, status.fixedPoint};
    controls[bb::kCancelFixedPoint] = {true, status.fixedPoint};
    controls[bb::kStop] = {playing || paused};
    controls[bb::kPause] = {playing};
    controls[bb::kAdd] = {idle};
    controls[bb::kNew] = {!playing};
    controls[bb::kOpen] = {!playing};
    controls[bb::kLoop] = {true};
    return controls;
}

CBrowsePathRules::CBrowsePathRules(IBrowsePathScene& scene, IBrowsePathBarWindow& window,
                                   std::filesystem::path thumbFolder)
    : m_scene(scene), m_window(window), m_thumbFolder(std::move(thumbFolder)) {}

std::map<int, BrowseControlState> CBrowsePathRules::GetControlStates() const {
    // The fields go in BrowseBarStatus order: titled means the path has an .mmv name, and export
    // is available when an exporter was set.
    return BrowseBarControls({m_state, GetCount(), m_fixedPoint >= 0, m_modified,
                              !m_mmvPath.empty(), m_singleSegment,
                              static_cast<bool>(m_videoExport)});
}

std::filesystem::path CBrowsePathRules::ThumbnailPath(int index) const {
    return m_thumbFolder / BrowseThumbnailName(index);
}

// Slot 0 shows m_firstVisible. For example, with m_firstVisible 3, slot 2 is point 5. A slot past
// the last point hits nothing.
std::optional<int> CBrowsePathRules::HitPoint(std::optional<int> slot) const {
    if (!slot || *slot < 0 || *slot >= kSlotCount) {
        return std::nullopt;
    }
    const int index = m_firstVisible + *slot;
    return index < GetCount() ? std::optional<int>(index) : std::nullopt;
}

// The folder is created first, since a path not yet written may have none. A failed save warns and
// returns false, so callers leave the points unchanged.
bool CBrowsePathRules::RenderThumbnail(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (m_scene.SaveThumbnail(path.string())) {
        return true;
    }
    ShowMessage("無法產生瀏覽點的縮圖, 瀏覽點未變更。", PromptButtons::Ok, PromptIcon::Warning);
    return false;
}

void CBrowsePathRules::UpdateLabels() {
    const int count = GetCount();
    // Shown 1-based. With no selection (-1) and no points, this reads [0/0].
    m_positionText = FormatString("[%d/%d]", m_currentPoint + 1, count);
    // The last point gets its own label; every other point gets the shared one.
    m_secondsLabel = m_currentPoint == count - 1 ? "最後一張停留秒數" : "到下一張之秒數";
    if (count > 0) {
        // Read only when there are points to read from.
        m_secondsEdit = m_points.GetSeconds(SecondsTarget());
    }
}

void CBrowsePathRules::Refresh() {
    UpdateLabels();
    m_window.RefreshBar();
}

// The camera moves to the point before the redraw, so the view matches the selection.
void CBrowsePathRules::SelectAndMove(int index) {
    m_currentPoint = index;
    m_scene.MoveCameraAndRender(m_points.GetPoint(index).pose);
    Refresh();
}

// ---- Points

void CBrowsePathRules::AddPoint() {
    if (m_state != kIdle) {
        return;
    }
    const CameraPose pose = m_scene.GetCameraPose();
    const int count = GetCount();
    // A pose near the last point's adds nothing, so pressing Add twice without moving keeps one
    // point.
    if (count > 0 && CameraPose::IsNear(pose, m_points.GetPoint(count - 1).pose)) {
        ShowMessage("瀏覽點未變更");
        return;
    }
    // The thumbnail is rendered under the new point's number before the point exists. If the
    // render fails, the list stays as it was.
    if (!RenderThumbnail(ThumbnailPath(count))) {
        return;
    }
    m_points.Append({pose, BrowsePoint::kNewSeconds});
    // New points have no stored thumbnail, marked -1.
    m_storedIndex.resize(static_cast<size_t>(GetCount()), -1);
    m_currentPoint = GetCount() - 1;
    // Scrolls so the new last point sits in the rightmost slot: the 9th point (index 8) with 7
    // slots gives m_firstVisible 2.
    if (m_currentPoint >= kSlotCount) {
        m_firstVisible = GetCount() - kSlotCount;
    }
    MarkPointsChanged();
    m_scene.ReturnFocusToPlan();
}

bool CBrowsePathRules::CanEditPoint(int at) const {
    return m_state == kIdle && at >= 0 && at < GetCount();
}

// After the points or their thumbnails changed: the path needs saving and
// the frames show it.
void CBrowsePathRules::MarkPointsChanged() {
    m_modified = true;
    ShowThumbnails();
    Refresh();
}

// Asked and answered yes, the camera's pose with its thumbnail rendered
// as the fresh one; nothing otherwise.
std::optional<CameraPose> CBrowsePathRules::ConfirmAndRenderFresh(const std::string& question) {
    // The render goes to the fresh file, not a numbered one, so a failure or a No leaves every
    // point's thumbnail in place.
    if (!Confirm(question)) {
        return std::nullopt;
    }
    const CameraPose pose = m_scene.GetCameraPose();
    if (!RenderThumbnail(m_thumbFolder / kFreshThumbnail)) {
        return std::nullopt;
    }
    return pose;
}

void CBrowsePathRules::InsertPoint() {
    const int at = m_currentPoint;
    if (!CanEditPoint(at)) {
        return;
    }
    const std::optional<CameraPose> pose =
        ConfirmAndRenderFresh(FormatString("在第%d張之前插入一瀏覽點?", at + 1));
    if (!pose) {
        return;
    }
    const std::filesystem::path fresh = m_thumbFolder / kFreshThumbnail;
    // Shifts thumbnails up starting from the last, so none is overwritten before it has moved.
    // With 3 points, inserting at 1 moves 2→3 and then 1→2; the fresh thumbnail then becomes 1.
    for (int k = GetCount() - 1; k >= at; --k) {
        RemoveIfPresent(ThumbnailPath(k + 1));
        RenameIfPresent(ThumbnailPath(k), ThumbnailPath(k + 1));
    }
    RenameIfPresent(fresh, ThumbnailPath(at));
    m_points.InsertBefore(at, {*pose, BrowsePoint::kNewSeconds});
    // The new point has no stored thumbnail. The guard keeps the insert position within the
    // vector.
    if (static_cast<size_t>(at) <= m_storedIndex.size()) {
        m_storedIndex.insert(m_storedIndex.begin() + at, -1);
    }
    // The red mark stays on its point.
    if (m_fixedPoint >= at) {
        ++m_fixedPoint;
    }
    MarkPointsChanged();
    m_scene.ReturnFocusToPlan();
}

void CBrowsePathRules::DeletePoint() {
    const int at = m_currentPoint;
    if (!CanEditPoint(at)) {
        return;
    }
    if (!Confirm(FormatString("刪除第%d張瀏覽點?", at + 1))) {
        return;
    }
    // Drops the point's thumbnail and shifts the later ones down: deleting 1 of 4 renames 2→1 and
    // then 3→2.
    RemoveIfPresent(ThumbnailPath(at));
    for (int c = at; c <= GetCount() - 2; ++c) {
        RenameIfPresent(ThumbnailPath(c + 1), ThumbnailPath(c));
    }
    m_points.Remove(at);
    if (static_cast<size_t>(at) < m_storedIndex.size()) {
        m_storedIndex.erase(m_storedIndex.begin() + at);
    }
    // The red mark stays on its point, and goes with it.
    if (m_fixedPoint == at) {
        m_fixedPoint = -1;
    } else if (m_fixedPoint > at) {
        --m_fixedPoint;
    }
    // The selection moves to the previous point, or stays on the first when the first was deleted.
    // An empty list selects nothing and loses the mark.
    m_currentPoint = at - 1;
    if (GetCount() == 0) {
        m_fixedPoint = -1;
        m_currentPoint = -1;
    } else if (m_currentPoint < 0) {
        m_currentPoint = 0;
    }
    // When all points fit in the slots, the view goes back to the start; otherwise m_firstVisible
    // is left as it was.
    if (GetCount() <= kSlotCount) {
        m_firstVisible = 0;
    }
    MarkPointsChanged();
}

void CBrowsePathRules::UpdatePoint() {
    const int at = m_currentPoint;
    if (!CanEditPoint(at)) {
        return;
    }
    const std::optional<CameraPose> pose =
        ConfirmAndRenderFresh(FormatString("更新第%d張瀏覽點?", at + 1));
    if (!pose) {
        return;
    }
    const std::filesystem::path fresh = m_thumbFolder / kFreshThumbnail;
    // The old numbered thumbnail is removed so the fresh one can take its name.
    RemoveIfPresent(ThumbnailPath(at));
    RenameIfPresent(fresh, ThumbnailPath(at));
    m_points.SetPose(at, *pose);
    MarkPointsChanged();
}

void CBrowsePathRules::SetSecondsText(std::string_view text) {
    if (m_currentPoint < 0 || text.empty()) {
        return;
    }
    // The text is parsed and clamped. An unchanged value does nothing, so leaving the field
    // without an edit does not mark the path modified.
    const float seconds = ClampBrowseSeconds(ParseDecimalText(text));
    const int target = SecondsTarget();
    if (seconds == m_points.GetSeconds(target)) {
        return;
    }
    m_points.SetSeconds(target, seconds);
    m_secondsEdit = seconds;
    m_modified = true;
    // Unlike SpinSeconds, this redraws without UpdateLabels.
    m_window.RefreshBar();
}

void CBrowsePathRules::SpinSeconds(int delta) {
    const int target = SecondsTarget();
    if (target < 0 || target >= GetCount()) {
        return;
    }
    // Each delta step subtracts 0.1, so a delta of -1 adds 0.1. The result is kept at least 0.1,
    // rounded to one decimal and then clamped: 1.0 with delta 1 gives 0.9.
    const double seconds = static_cast<double>(m_secondsEdit) - 0.1 * delta;
    m_secondsEdit = ClampBrowseSeconds(RoundToDecimals(std::max(0.1, seconds), 1));
    m_points.SetSeconds(target, m_secondsEdit);
    m_modified = true;
    Refresh();
}

// ---- Playback

void CBrowsePathRules::StopTimer() {
    m_window.StopPlayTimer();
}

// m_segment and m_frameCounter are kept, so the run goes on from the frame where it paused.
void CBrowsePathRules::Resume() {
    m_paused = false;
    m_window.StartPlayTimer(kTimerMilliseconds);
    m_state = kPlaying;
    Refresh();
}

// A run starts at the first frame of its segment, whatever an earlier run
// cancelled midway left.
void CBrowsePathRules::StartPlaying(bool singleSegment) {
    // The segment is prepared from m_playIndex, which callers set before this.
    m_segment = PrepareSegment(m_points, m_playIndex);
    m_frameCounter = 0;
    m_singleSegment = singleSegment;
    m_paused = false;
    m_window.StartPlayTimer(kTimerMilliseconds);
    m_state = kPlaying;
    Refresh();
}

void CBrowsePathRules::PlayFromStart() {
    if (m_state == kPaused) {
        Resume();
        return;
    }
    if (m_state != kIdle || GetCount() < 2) {
        return;
    }
    // Playing from the start rewinds the view, the selection and the run to point 0, and makes the
    // thumbnails of the first frames.
    m_firstVisible = m_playIndex = m_currentPoint = 0;
    ShowThumbnails();
    StartPlaying(false);
}

void CBrowsePathRules::PlayToNext() {
    if (m_state == kPaused) {
        Resume();
        return;
    }
    if (m_state != kIdle || m_currentPoint < 0) {
        return;
    }
    // The last point has no next point to walk to.
    if (m_currentPoint >= GetCount() - 1) {
        ShowMessage("這是最後一個瀏覽點了");
        return;
    }
    m_playIndex = m_currentPoint;
    StartPlaying(true);
}

void CBrowsePathRules::PlayFixedPoint() {
    if (m_state != kIdle) {
        return;
    }
    // Without a mark, the run starts from the current selection.
    if (m_fixedPoint >= 0) {
        m_currentPoint = m_fixedPoint;
    }
    Refresh();
    // PlayToNext plays a single segment, from the marked point to the one after it.
    PlayToNext();
}

void CBrowsePathRules::PauseResume() {
    if (m_state == kIdle) {
        return;
    }
    if (m_paused) {
        Resume();
        return;
    }
    m_paused = true;
    StopTimer();
    m_state = kPaused;
    Refresh();
}

// Resets the run to point 0; the selection stays where it was.
void CBrowsePathRules::Stop() {
    m_paused = false;
    m_frameCounter = 0;
    m_playIndex = 0;
    StopTimer();
    m_state = kIdle;
    Refresh();
}

// Ends any run, playing or paused, and also clears the mark.
void CBrowsePathRules::CancelFixedPoint() {
    if (m_state != kIdle) {
        StopTimer();
        m_state = kIdle;
        m_paused = false;
    }
    m_fixedPoint = -1;
    Refresh();
}

void CBrowsePathRules::StepPlayback() {
    if (m_state != kPlaying) {
        return;
    }
    // The counter rises before the pose is taken, so a segment's ticks show frames 1 through
    // m_segment.frames and never its starting pose.
    ++m_frameCounter;
    m_scene.MoveCameraAndRender(SegmentPose(m_points, m_playIndex, m_segment, m_frameCounter));
    if (m_frameCounter < m_segment.frames) {
        return;
    }
    // The segment is done. The timer stops and is started again below only if the run goes on.
    m_frameCounter = 0;
    StopTimer();
    ++m_playIndex;
    const int count = GetCount();
    // Passing the last point wraps the run, the selection and the view back to point 0.
    if (m_playIndex >= count) {
        m_playIndex = m_currentPoint = m_firstVisible = 0;
        ShowThumbnails();
    } else if (m_playIndex >= kSlotCount) {
        m_firstVisible = m_playIndex - (kSlotCount - 1);
        ShowThumbnails();
    }
    m_currentPoint = m_playIndex;
    if (m_singleSegment) {
        m_state = kIdle;
        m_scene.ReturnFocusToPlan();
    } else if (m_playIndex != count - 1 || m_loop) {
        m_segment = PrepareSegment(m_points, m_playIndex);
        m_window.StartPlayTimer(kTimerMilliseconds);
        m_state = kPlaying;
    } else {
        m_currentPoint = count - 1;
        m_state = kIdle;
    }
    Refresh();
}

// ---- Mouse

void CBrowsePathRules::LeftDown(std::optional<int> slot) {
    const std::optional<int> hit = HitPoint(slot);
    // Remembers whether the press hit a point, for the double-click that may follow.
    m_clickedPoint = hit.has_value();
    if (hit) {
        SelectAndMove(*hit);
    }
    // Every press, hit or not, rewinds the run to the first frame of the selected point's segment.
    m_frameCounter = 0;
    m_playIndex = m_currentPoint;
    m_segment = PrepareSegment(m_points, m_currentPoint);
}

void CBrowsePathRules::LeftDoubleClick() {
    // The last point cannot be marked. A double-click that did not land on a point is ignored.
    if (m_state == kPlaying || !m_clickedPoint || m_currentPoint == GetCount() - 1) {
        return;
    }
    ToggleFixedPointPlay();
}

void CBrowsePathRules::LeftUp() {
    m_scene.ReturnFocusToPlan();
}

void CBrowsePathRules::RightDown(std::optional<int> slot) {
    // While playing, right presses are ignored. A miss keeps the selection.
    if (m_state == kPlaying) {
        return;
    }
    if (const std::optional<int> hit = HitPoint(slot)) {
        SelectAndMove(*hit);
    }
}

// Returns true only when, outside playback, the release lands on a point, which then becomes the
// selection.
bool CBrowsePathRules::RightUp(std::optional<int> slot) {
    if (m_state == kPlaying) {
        return false;
    }
    const std::optional<int> hit = HitPoint(slot);
    if (!hit) {
        return false;
    }
    m_currentPoint = *hit;
    Refresh();
    return true;
}

void CBrowsePathRules::SliderScrolled(int position) {
    if (GetCount() == 0) {
        return;
    }
    // The position is clamped to a point index, and the view scrolls that point into view at the
    // right edge once past the first seven slots: position 10 gives m_firstVisible 4.
    m_currentPoint = std::clamp(position, 0, GetCount() - 1);
    m_firstVisible = m_currentPoint < kSlotCount ? 0 : m_currentPoint - (kSlotCount - 1);
    ShowThumbnails();
    Refresh();
}

void CBrowsePathRules::ToggleFixedPointPlay() {
    // Marking the marked point again clears the mark. Marking another point loads its seconds into
    // the edit.
    if (m_fixedPoint == m_currentPoint) {
        m_fixedPoint = -1;
    } else {
        m_fixedPoint = m_currentPoint;
        m_secondsEdit = m_points.GetSeconds(m_fixedPoint);
    }
    Refresh();
}

// ---- Files

std::optional<std::string> CBrowsePathRules::AskPathInProject(bool save) {
    const std::string project = m_scene.GetProjectFolder();
    FileNameRequest request;
    request.save = save;
    request.filter = kPathFilter;
    // Save As offers the current file's name and folder. Opening a path, or saving one never
    // saved, starts in the project folder.
    if (save && !m_mmvPath.empty()) {
        const std::filesystem::path current(m_mmvPath);
        request.defaultName = current.filename().string();
        request.folder = current.parent_path().string();
    } else {
        request.folder = project;
    }
    for (;;) {
        std::optional<std::string> chosen = AskFileName(request);
        if (!chosen) {
            return std::nullopt;
        }
        // Only a file directly in the project folder, compared ignoring case, is accepted.
        // Otherwise the dialog opens again until a file is accepted or the dialog is cancelled.
        if (SameFolderIgnoringCase(std::filesystem::path(*chosen).parent_path(), project)) {
            return chosen;
        }
        ShowMessage(save ? "不可更改 .mmv的路徑" : "只能開啟自己專案的 .mmv檔");
    }
}

bool CBrowsePathRules::AskToSaveModified() {
    // There is nothing to ask with no changes, or with a single point, which Save does not allow.
    if (!m_modified || GetCount() <= 1) {
        return true;
    }
    switch (
        ShowMessage("瀏覽路徑已修改!是否儲存?", PromptButtons::YesNoCancel, PromptIcon::Warning)) {
        case PromptAnswer::No:
            return true;
        case PromptAnswer::Yes:
            // A path whose save failed or was cancelled stays.
            return SavePathAs();
        // Only Yes and No let the caller go on; any other answer keeps the current path.
        case PromptAnswer::Ok:
        case PromptAnswer::Cancel:
            break;
    }
    return false;
}

// A paused run ends first, so that the path can be saved when asked.
void CBrowsePathRules::NewPath() {
    if (m_state == kPlaying) {
        return;
    }
    if (m_state == kPaused) {
        Stop();
    }
    if (!AskToSaveModified()) {
        return;
    }
    // The path is cleared without touching any saved file, and the stored-thumbnail map goes with
    // it.
    m_points.RemoveAll();
    m_storedIndex.clear();
    m_storedFolder.clear();
    m_modified = false;
    m_fixedPoint = m_currentPoint = -1;
    m_firstVisible = m_frameCounter = 0;
    m_mmvPath.clear();
    m_window.SetBarTitle(kUntitled);
    ShowThumbnails();
    // UpdateLabels writes [0/0] for the empty list, which is then cleared so the counter is blank.
    UpdateLabels();
    m_positionText.clear();
    m_window.RefreshBar();
}

bool CBrowsePathRules::SavePathAs() {
    if (m_state != kIdle || GetCount() == 0) {
        return false;
    }
    const std::optional<std::string> path = AskPathInProject(true);
    // Stops at the first step that fails: no file chosen, the existing thumbnails not allowed to
    // be replaced, or the write failed.
    return path && MayReplaceBrowseThumbnails(*path, GetCount()) && WritePathFile(*path, true);
}

void CBrowsePathRules::SavePath() {
    if (m_state != kIdle || GetCount() == 0) {
        return;
    }
    if (m_mmvPath.empty()) {
        SavePathAs();
        return;
    }
    // A titled path is written again in place, with no name prompt.
    WritePathFile(m_mmvPath, false);
}

bool CBrowsePathRules::CopyThumbnailsTo(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that cannot be made fails the save before any copy.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return false;
    }
    // Saved over the folder they come from, stored thumbnails that change
    // number are taken aside first: no copy may overwrite one still to be
    // read.
    const bool overStored = SameFolder(folder, m_storedFolder);
    // Such thumbnails are first copied into the working folder, where the loop below reads them.
    // For example, after point 1 is deleted, the point now at 1 is saved from stored 2 before
    // stored 2 is overwritten by the point now at 2.
    if (overStored) {
        for (int i = 0; i < GetCount(); ++i) {
            const std::optional<std::filesystem::path> stored = StoredThumbnail(i);
            if (stored && m_storedIndex[static_cast<size_t>(i)] != i && !IsFile(ThumbnailPath(i))) {
                CopyFileAtomically(*stored, ThumbnailPath(i));
            }
        }
    }
    for (int i = 0; i < GetCount(); ++i) {
        std::filesystem::path from = ThumbnailPath(i);
        if (!IsFile(from)) {
            // A point never shown keeps the thumbnail its path was opened
            // with; a point without any has none to copy, as the user was
            // told when it could not be made.
            const std::optional<std::filesystem::path> stored = StoredThumbnail(i);
            if (!stored || !IsFile(*stored) ||
                (overStored && m_storedIndex[static_cast<size_t>(i)] == i)) {
                continue;
            }
            from = *stored;
        }
        // FindIgnoringCase writes over an existing file with the same name in any case, rather
        // than adding a second one.
        if (!CopyFileAtomically(from, FindIgnoringCase(folder / BrowseThumbnailName(i)))) {
            return false;
        }
    }
    return true;
}

// The thumbnails go in once the path file is written and before it
// replaces the old one: a file that cannot be written leaves the thumbnail
// folder as it was, and a path file on disk never names thumbnails that are
// not there. A folder this save made goes when the save fails.
bool CBrowsePathRules::WritePathFile(const std::string& path, bool saveAs) {
    // Existence is checked before the write and without following links, so only a folder this
    // save made is removed on failure.
    const std::filesystem::path folder = FindIgnoringCase(BrowseThumbnailFolder(path));
    std::error_code error;
    const bool newFolder = !std::filesystem::exists(std::filesystem::symlink_status(folder, error));
    // The copy runs as a step inside the point-file write; a false return fails the whole write.
    if (!WriteBrowsePointFile(path, m_points, [&] { return CopyThumbnailsTo(folder); })) {
        if (newFolder) {
            std::filesystem::remove_all(folder, error);
        }
        ShowMessage(FormatString("無法儲存瀏覽路徑「%s」, 瀏覽路徑仍未儲存。", path.c_str()),
                    PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    m_modified = false;
    m_mmvPath = path;
    m_storedFolder = folder;
    // After a save, each point's stored thumbnail is its own number in the new folder.
    m_storedIndex.resize(static_cast<size_t>(GetCount()));
    std::iota(m_storedIndex.begin(), m_storedIndex.end(), 0);
    if (saveAs) {
        m_window.SetBarTitle(std::filesystem::path(path).filename().string());
    } else {
        ShowMessage("瀏覽存檔完成");
    }
    Refresh();
    return true;
}

void CBrowsePathRules::OpenPath() {
    if (m_state == kPlaying) {
        return;
    }
    if (m_state == kPaused) {
        Stop();
    }
    if (!AskToSaveModified()) {
        return;
    }
    const std::optional<std::string> path = AskPathInProject(false);
    if (path) {
        LoadPathFile(*path);
    }
}

// The long part of an open is the thumbnails: only those of the frames
// are made now, under the progress window whose abort leaves the open path
// as it was.
void CBrowsePathRules::LoadPathFile(const std::string& path) {
    using Status = BrowsePointFileContent::Status;
    // The steps are kReadSteps for reading plus one for each frame slot.
    const std::unique_ptr<IOperationProgress> progress =
        OpenProgressWindow({kOpenProgressText, kReadSteps + kSlotCount, 1, true});
    int readSteps = 0;
    BrowsePointFileContent content = ReadBrowsePointFile(path, [&](int read, int most) {
        // Steps only as far as the share read so far: 50 of 200 points gives due 5, so five steps
        // have been taken by then. The long long keeps read * kReadSteps from overflowing int.
        for (const int due = static_cast<int>(static_cast<long long>(read) * kReadSteps / most);
             readSteps < due; ++readSteps) {
            progress->StepIt();
        }
        progress->KeepResponsive();
        // Returning false asks the reader to stop; the open then ends with nothing changed.
        return !m_scene.TakeAbortRequest();
    });
    if (content.status == Status::kStopped) {
        return;
    }
    if (content.status == Status::kUnreadable) {
        ShowMessage(FormatString("無法讀取瀏覽路徑「%s」, 檔案不存在或已損毀。", path.c_str()),
                    PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    const std::filesystem::path storedFolder = FindIgnoringCase(BrowseThumbnailFolder(path));
    // Thumbnails of the first visible points go into the opening folder. An abort returns no value
    // and the bar keeps the old path.
    const std::optional<int> unmade =
        MakeOpeningThumbnails(content.points, storedFolder, *progress);
    if (!unmade) {
        return;
    }
    // Any run still going is stopped before the points are replaced.
    if (m_state != kIdle) {
        Stop();
    }
    // The old working thumbnails are swept and the new ones moved in only once the open can no
    // longer be aborted.
    CommitOpeningThumbnails();
    m_points = std::move(content.points);
    m_storedFolder = storedFolder;
    m_storedIndex.resize(static_cast<size_t>(GetCount()));
    std::iota(m_storedIndex.begin(), m_storedIndex.end(), 0);
    m_firstVisible = m_currentPoint = 0;
    m_fixedPoint = -1;
    m_frameCounter = 0;
    m_modified = false;
    m_mmvPath = path;
    m_scene.MoveCameraAndRender(m_points.GetPoint(0).pose);
    ShowThumbnails();
    m_window.SetBarTitle(std::filesystem::path(path).filename().string());
    Refresh();
    // A truncated file still opens with the points read, then warns with their count.
    if (content.status == Status::kTruncated) {
        ShowMessage(
            FormatString("瀏覽路徑「%s」已損毀, 只讀入前 %d 個瀏覽點。", path.c_str(), GetCount()),
            PromptButtons::Ok, PromptIcon::Warning);
    }
    if (*unmade > 0) {
        ShowMessage(FormatString("有 %d 張瀏覽點的縮圖無法產生。", *unmade), PromptButtons::Ok,
                    PromptIcon::Warning);
    }
}

std::optional<int> CBrowsePathRules::MakeOpeningThumbnails(
    const BrowsePointList& points, const std::filesystem::path& storedFolder,
    IOperationProgress& progress) {
    // The opening folder is emptied first, so nothing left by an earlier aborted open gets
    // committed.
    const std::filesystem::path opening = m_thumbFolder / kOpeningFolder;
    std::error_code error;
    std::filesystem::remove_all(opening, error);
    std::filesystem::create_directories(opening, error);
    // The camera pose is kept so an abort can put the view back after the renders moved it.
    const CameraPose camera = m_scene.GetCameraPose();
    int unmade = 0;
    // Only the first kSlotCount points are made here; ShowThumbnails makes the others when they
    // scroll into view.
    for (int i = 0; i < std::min(points.GetCount(), kSlotCount); ++i) {
        const std::string name = BrowseThumbnailName(i);
        if (!MakeThumbnail(points.GetPoint(i).pose, FindIgnoringCase(storedFolder / name),
                           opening / name)) {
            ++unmade;
        }
        progress.StepIt();
        if (m_scene.TakeAbortRequest()) {
            std::filesystem::remove_all(opening, error);
            m_scene.MoveCameraAndRender(camera);
            return std::nullopt;
        }
    }
    return unmade;
}

void CBrowsePathRules::CommitOpeningThumbnails() {
    const std::filesystem::path opening = m_thumbFolder / kOpeningFolder;
    std::error_code error;
    // Only thumbnails: the folder may hold what keeps it from being swept.
    for (const auto& entry : std::filesystem::directory_iterator(m_thumbFolder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".bmp") {
            std::filesystem::remove(entry.path(), error);
        }
    }
    // Everything made in the opening folder moves up into the working folder under the same names.
    for (const auto& entry : std::filesystem::directory_iterator(opening, error)) {
        std::filesystem::rename(entry.path(), m_thumbFolder / entry.path().filename(), error);
    }
    std::filesystem::remove_all(opening, error);
}

bool CBrowsePathRules::MakeThumbnail(const CameraPose& pose, const std::filesystem::path& stored,
                                     const std::filesystem::path& target) {
    // A stored thumbnail is copied when it exists. Otherwise the camera moves to the pose and the
    // view is rendered into the target, which leaves the camera there for the caller to restore.
    if (IsFile(stored) && CopyFileAtomically(stored, target)) {
        return true;
    }
    m_scene.MoveCameraAndRender(pose);
    return m_scene.SaveThumbnail(target.string());
}

std::optional<std::filesystem::path> CBrowsePathRules::StoredThumbnail(int index) const {
    // Returns nothing when the index is past the map, the point is new (-1), or no file was saved
    // or opened.
    if (index < 0 || static_cast<size_t>(index) >= m_storedIndex.size() ||
        m_storedIndex[static_cast<size_t>(index)] < 0 || m_storedFolder.empty()) {
        return std::nullopt;
    }
    return FindIgnoringCase(m_storedFolder /
                            BrowseThumbnailName(m_storedIndex[static_cast<size_t>(index)]));
}

void CBrowsePathRules::ShowThumbnails() {
    std::optional<CameraPose> camera;
    // Only slots in view are filled; a working thumbnail already present is kept.
    const int end = std::min(GetCount(), m_firstVisible + kSlotCount);
    for (int i = std::max(0, m_firstVisible); i < end; ++i) {
        const std::filesystem::path working = ThumbnailPath(i);
        if (IsFile(working)) {
            continue;
        }
        // The camera pose is taken once, before the first render, and restored after all of them.
        // When every thumbnail already exists, the camera never moves.
        if (!camera) {
            camera = m_scene.GetCameraPose();
            std::error_code error;
            std::filesystem::create_directories(m_thumbFolder, error);
        }
        // An empty stored path fails IsFile in MakeThumbnail, so the thumbnail is rendered.
        MakeThumbnail(m_points.GetPoint(i).pose,
                      StoredThumbnail(i).value_or(std::filesystem::path()), working);
    }
    if (camera) {
        m_scene.MoveCameraAndRender(*camera);
    }
    m_window.ReloadThumbnails();
}

void CBrowsePathRules::ExportVideo() {
    if (m_state != kIdle || GetCount() < 2 || !m_videoExport) {
        return;
    }
    // The bar is disabled for the whole export call and enabled again afterwards.
    m_window.SetBarEnabled(false);
    m_videoExport(m_points, m_mmvPath);
    m_window.SetBarEnabled(true);
    Refresh();
}

// The run is held rather than ended, so that a close given up leaves it
// going; idle meanwhile, so that 是 can save the path.
bool CBrowsePathRules::AskToSaveBeforeClose() {
    // m_heldForClose remembers a playing or paused run: CloseBar ends it and KeepBar brings it
    // back.
    if (m_state != kIdle) {
        m_heldForClose = m_state;
        StopTimer();
        m_state = kIdle;
    }
    if (!m_modified) {
        return true;
    }
    // Unlike AskToSaveModified, this asks even for a single point and offers no Cancel.
    switch (ShowMessage("瀏覽路徑已修改!是否儲存?", PromptButtons::YesNo, PromptIcon::Warning)) {
        case PromptAnswer::Yes:
            return SavePathAs();
        case PromptAnswer::No:
            return true;
        case PromptAnswer::Ok:
        case PromptAnswer::Cancel:
            break;
    }
    return false;
}

void CBrowsePathRules::CloseBar() {
    // Only a run held by AskToSaveBeforeClose is stopped here.
    if (m_heldForClose != kIdle) {
        m_heldForClose = kIdle;
        Stop();
    }
    m_scene.SwitchToEditMode();
    m_window.HideBar();
    Refresh();
}

void CBrowsePathRules::KeepBar() {
    if (m_heldForClose == kIdle) {
        return;
    }
    // The held state comes back and the hold is cleared. A paused run stays paused with its timer
    // stopped.
    m_state = std::exchange(m_heldForClose, kIdle);
    if (m_state == kPlaying) {
        m_window.StartPlayTimer(kTimerMilliseconds);
    }
    Refresh();
}
