#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/CameraPose.h"
#include "view3d/BrowsePointList.h"

class IOperationProgress;

// The controls of the walk-through path bar; their ids are the window ids.
namespace browse_bar {
inline constexpr int kFirstSlot = 1471;  // 1471-1477, the thumbnail frames
inline constexpr int kSpin = 1478;
inline constexpr int kCancelFixedPoint = 1479;
inline constexpr int kSeconds = 1480;
inline constexpr int kStop = 1481;
inline constexpr int kPlayToNext = 1482;
inline constexpr int kPlayFromStart = 1483;
inline constexpr int kLoop = 1484;
inline constexpr int kPlayFixedPoint = 1485;
inline constexpr int kUpdate = 1486;
inline constexpr int kInsert = 1487;
inline constexpr int kDelete = 1488;
inline constexpr int kAdd = 1489;
inline constexpr int kExportVideo = 1490;
inline constexpr int kNew = 1491;
inline constexpr int kOpen = 1492;
inline constexpr int kSave = 1493;
inline constexpr int kSaveAs = 1494;
inline constexpr int kPause = 1495;
inline constexpr int kSecondsLabel = 1496;
inline constexpr int kPosition = 1157;
inline constexpr int kSlider = 1159;
// The shortcut menu of a point, opened on the main window.
inline constexpr int kPointMenu = 619;
inline constexpr int kFixedPointPlayCommand = 62030;
inline constexpr int kLeaveCommand = 62031;
}  // namespace browse_bar

// What the bar asks of the design it walks through.
class IBrowsePathScene {
public:
    virtual ~IBrowsePathScene() = default;
    virtual CameraPose GetCameraPose() = 0;
    virtual void MoveCameraAndRender(const CameraPose& pose) = 0;
    // The 3D view as a small thumbnail BMP at path; whether it was written.
    virtual bool SaveThumbnail(const std::string& path) = 0;
    // The keys walk the camera from the plan view.
    virtual void ReturnFocusToPlan() = 0;
    // Back to edit mode when the design is shown.
    virtual void SwitchToEditMode() = 0;
    // The only folder the paths are saved in and opened from.
    virtual std::string GetProjectFolder() const = 0;
    // True once after the user ended the long operation from its progress
    // window: the request is answered by that operation alone.
    virtual bool TakeAbortRequest() = 0;
};

// What the bar's rules ask of its window.
class IBrowsePathBarWindow {
public:
    virtual ~IBrowsePathBarWindow() = default;
    virtual void StartPlayTimer(int milliseconds) = 0;
    virtual void StopPlayTimer() = 0;
    // The slots show the working thumbnails from the first visible point on.
    virtual void ReloadThumbnails() = 0;
    // Labels, slider, edit and control states follow the rules; the slots
    // repaint.
    virtual void RefreshBar() = 0;
    virtual void SetBarTitle(const std::string& title) = 0;
    virtual void SetBarEnabled(bool enabled) = 0;
    virtual void HideBar() = 0;
};

struct BrowseControlState {
    bool enabled = false;
    bool shown = true;
    bool operator==(const BrowseControlState&) const = default;
};

// What the control states depend on.
struct BrowseBarStatus {
    int state = 0;  // CBrowsePathRules::State
    int count = 0;
    bool fixedPoint = false;
    bool modified = false;
    bool titled = false;  // a path file is named
    bool singleSegment = false;
    bool exportAvailable = false;
};

// The state of each button, edit, spin and check box of the bar by id.
std::map<int, BrowseControlState> BrowseBarControls(const BrowseBarStatus& status);

// The walk-through path bar without its window: the browse points and
// their working thumbnails, playback frame by frame, the path file, and the
// state the controls show. Messages and questions go through the prompt
// seam.
class CBrowsePathRules {
public:
    enum State { kIdle = 0, kPlaying = 1, kPaused = 2 };
    static constexpr int kSlotCount = 7;
    static constexpr int kSliderFromCount = 8;
    static constexpr int kTimerMilliseconds = 50;
    static constexpr const char* kUntitled = "未命名";

    // The video export: the points and the path file's name (empty when
    // unsaved).
    using VideoExport =
        std::function<void(const BrowsePointList& points, const std::string& mmvPath)>;

    // Working thumbnails are kept in thumbFolder, which must be the bar's
    // own.
    CBrowsePathRules(IBrowsePathScene& scene, IBrowsePathBarWindow& window,
                     std::filesystem::path thumbFolder);

    void SetVideoExport(VideoExport exporter) { m_videoExport = std::move(exporter); }

    // ---- Points
    void AddPoint();
    void InsertPoint();
    void DeletePoint();
    void UpdatePoint();
    // The seconds edit's text changed.
    void SetSecondsText(std::string_view text);
    // The spin moved by delta steps of 0.1 (up is negative).
    void SpinSeconds(int delta);

    // ---- Playback
    void PlayFromStart();
    void PlayToNext();
    void PlayFixedPoint();
    void PauseResume();
    void Stop();
    void CancelFixedPoint();
    void SetLoop(bool loop) { m_loop = loop; }
    // One tick of the play timer.
    void StepPlayback();

    // ---- Files
    void NewPath();
    void OpenPath();
    void SavePath();
    // False when cancelled, declined (MayReplaceBrowseThumbnails) or not
    // written.
    bool SavePathAs();
    void ExportVideo();

    // ---- Mouse; a slot is 0..6, none when the click missed every frame.
    void LeftDown(std::optional<int> slot);
    void LeftDoubleClick();
    void LeftUp();
    void RightDown(std::optional<int> slot);
    // True when the point's shortcut menu opens.
    bool RightUp(std::optional<int> slot);
    void SliderScrolled(int position);

    // The point's menu command, and the double click without its guards.
    void ToggleFixedPointPlay();
    // Before another design or the program's end: a playback holds and an
    // unsaved path is asked about, 是 saving it as. False when the path must
    // stay: the question dismissed, or that save cancelled or failed. Then,
    // and whenever a later question gives the close up, KeepBar follows;
    // CloseBar once the close goes ahead.
    bool AskToSaveBeforeClose();
    // The close goes ahead: playback ends, the design goes back to edit
    // mode and the bar hides. The points stay, and so does the path's
    // unsaved mark: only a save clears it. The design's own modified flag
    // is not the bar's to touch.
    void CloseBar();
    // The close was given up: a playback held for it goes on.
    void KeepBar();

    // ---- What the window shows
    [[nodiscard]] int GetCount() const { return m_points.GetCount(); }
    [[nodiscard]] const BrowsePointList& GetPoints() const { return m_points; }
    [[nodiscard]] int GetCurrentPoint() const { return m_currentPoint; }
    [[nodiscard]] int GetFixedPoint() const { return m_fixedPoint; }
    [[nodiscard]] int GetFirstVisible() const { return m_firstVisible; }
    [[nodiscard]] State GetState() const { return m_state; }
    [[nodiscard]] bool IsModified() const { return m_modified; }
    [[nodiscard]] bool IsLoop() const { return m_loop; }
    [[nodiscard]] const std::string& GetPathFile() const { return m_mmvPath; }
    [[nodiscard]] const std::string& GetPositionText() const { return m_positionText; }
    [[nodiscard]] const std::string& GetSecondsLabel() const { return m_secondsLabel; }
    [[nodiscard]] float GetSecondsEdit() const { return m_secondsEdit; }
    [[nodiscard]] bool IsSliderShown() const { return GetCount() >= kSliderFromCount; }
    [[nodiscard]] bool IsCurrentFixed() const {
        return m_fixedPoint >= 0 && m_fixedPoint == m_currentPoint;
    }
    [[nodiscard]] std::map<int, BrowseControlState> GetControlStates() const;
    // The working thumbnail of a point.
    [[nodiscard]] std::filesystem::path ThumbnailPath(int index) const;

private:
    // The slot's point index when it holds one.
    [[nodiscard]] std::optional<int> HitPoint(std::optional<int> slot) const;
    [[nodiscard]] int SecondsTarget() const {
        return m_fixedPoint >= 0 ? m_fixedPoint : m_currentPoint;
    }
    // Renders the view into a working thumbnail file; tells the user when
    // it could not.
    bool RenderThumbnail(const std::filesystem::path& path);
    void SelectAndMove(int index);
    void UpdateLabels();
    void Refresh();
    [[nodiscard]] bool CanEditPoint(int at) const;
    void MarkPointsChanged();
    std::optional<CameraPose> ConfirmAndRenderFresh(const std::string& question);
    void StartPlaying(bool singleSegment);
    void Resume();
    void StopTimer();
    // New and Open ask first; false when the path must stay.
    bool AskToSaveModified();
    bool WritePathFile(const std::string& path, bool saveAs);
    bool CopyThumbnailsTo(const std::filesystem::path& folder);
    // The path chosen in the project folder; nothing when cancelled.
    std::optional<std::string> AskPathInProject(bool save);
    void LoadPathFile(const std::string& path);
    // The thumbnails of the first points of a path being opened, made in a
    // folder of their own so that an abort leaves the open path's; the
    // number that could not be made, nothing when the user aborted.
    std::optional<int> MakeOpeningThumbnails(const BrowsePointList& points,
                                             const std::filesystem::path& storedFolder,
                                             IOperationProgress& progress);
    // The opened path's thumbnails take the place of the working ones.
    void CommitOpeningThumbnails();

    // A point's thumbnail at target: the stored one when there is one, else
    // rendered from the point's view.
    bool MakeThumbnail(const CameraPose& pose, const std::filesystem::path& stored,
                       const std::filesystem::path& target);
    // The stored thumbnail of a point, when it has one.
    [[nodiscard]] std::optional<std::filesystem::path> StoredThumbnail(int index) const;
    // The frames show the points from the first visible on; those whose
    // working thumbnail is missing get it first, so that only what is seen
    // is ever rendered. The camera stays where it stood.
    void ShowThumbnails();

    IBrowsePathScene& m_scene;
    IBrowsePathBarWindow& m_window;
    std::filesystem::path m_thumbFolder;
    // The thumbnail folder of the path file opened or saved last, and per
    // point the number of its thumbnail there (-1 for none). The working
    // folder holds only the thumbnails that were shown or made.
    std::filesystem::path m_storedFolder;
    std::vector<int> m_storedIndex;
    VideoExport m_videoExport;

    BrowsePointList m_points;
    int m_fixedPoint = -1;
    int m_currentPoint = -1;
    bool m_loop = false;
    BrowseSegment m_segment;
    bool m_clickedPoint = false;
    bool m_paused = false;
    bool m_singleSegment = false;
    float m_secondsEdit = BrowsePoint::kNewSeconds;
    std::string m_positionText = "00/00";
    std::string m_secondsLabel = "到下一張之秒數";
    std::string m_mmvPath;
    int m_firstVisible = 0;
    int m_playIndex = 0;
    int m_frameCounter = 0;
    State m_state = kIdle;
    // The state a playback had when a close held it, idle when none did.
    State m_heldForClose = kIdle;
    bool m_modified = false;
};
