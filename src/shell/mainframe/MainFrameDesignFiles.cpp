#include "shell/mainframe/MainFrameCommands.h"

#include "document/BrowseRecorder.h"
#include "document/DesignOpenDlg.h"
#include "document/DesignOpened.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "document/MusicPlayerLink.h"
#include "document/PlanZoom.h"
#include "document/ShowCatalog.h"
#include "document/ViewPointTable.h"
#include "foundation/PathUtils.h"
#include "foundation/Prompt.h"
#include "objects/TextureCache.h"
#include "shell/mainframe/LocationPointCommands.h"
#include "shell/mainframe/MainFrameWindow.h"
#include "shell/progress/SharedProgressWindow.h"

namespace {

constexpr double kPlanScaleAt100Percent = 0.5;
constexpr int kAllLineCaches = 7;

// Plan wall bar defaults of a new design, kept as halves of what the bar shows.
constexpr double kNewWallTop = 130.0;
constexpr double kNewWallBottom = 0.0;
constexpr double kNewWallThickness = 7.5;

}  // namespace

// ---- Closing and starting designs

bool CMainFrameCommands::SaveModifiedDesign() {
    if (m_pDocument->GetSaving() != 0) {
        ShowMessage("系統正在存檔中, 請稍候再試.", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    switch (
        ShowMessage("設計案已修改!是否儲存?", PromptButtons::YesNoCancel, PromptIcon::Question)) {
        case PromptAnswer::No:
            return true;
        case PromptAnswer::Yes:
            break;
        case PromptAnswer::Ok:
        case PromptAnswer::Cancel:
            return false;
    }
    // A design whose save failed stays open, so that the user loses nothing.
    const bool untitled = m_pDocument->GetDesignPath().empty();
    return SaveDesignFile(untitled, untitled);
}

void CMainFrameCommands::WriteBackShowEntry() {
    using Request = ShowCatalogRequest;
    const std::string& program = m_pDocument->GetProgramFolder();
    const struct {
        const char* folder;
        const char* pattern;
    } catalogues[] = {
        {"Show/", "S*_SHOW.ini"}, {"MyDesign/", "S*_SHOW.ini"}, {"MyDesign/", "NonGroup.ini"}};
    for (const auto& catalogue : catalogues) {
        if (UpdateShowCatalog(*m_pDocument, {program + catalogue.folder, catalogue.pattern,
                                             Request::kStore, ""}) != 0) {
            return;
        }
    }
    UpdateShowCatalog(*m_pDocument, {program + "MyDesign/", "NonGroup.ini", Request::kAdd, ""});
}

bool CMainFrameCommands::CloseDesign() {
    if (!MayCloseDesign()) {
        return false;
    }
    ClearClosedDesign();
    return true;
}

// Nothing of the close is done until the design's question lets it go too.
bool CMainFrameCommands::CloseDesignAndPathBar() {
    if (!MayLetBrowsePathGo()) {
        return false;
    }
    if (!MayCloseDesign()) {
        m_browsePathBar.keep();
        return false;
    }
    m_browsePathBar.close();
    ClearClosedDesign();
    return true;
}

bool CMainFrameCommands::MayLetBrowsePathGo() {
    if (m_browsePathAskedByTheClose || m_browsePathBar.askToSave()) {
        return true;
    }
    m_browsePathBar.keep();
    return false;
}

bool CMainFrameCommands::CloseBrowsePathBarAndDesign() {
    if (!MayLetBrowsePathGo()) {
        return false;
    }
    m_browsePathBar.close();
    return CloseDesign();
}

// What the sheet shows but has not applied belongs to the design the
// question is about; the sheet itself stays until the answer lets the design
// go, so that Cancel leaves it open.
bool CMainFrameCommands::MayCloseDesign() {
    if (m_pDocument == nullptr) {
        return true;
    }
    if (IAttributeSheets* sheets = m_pDocument->GetAttributeSheets()) {
        sheets->KeepTypedValues();
    }
    return m_pDocument->GetDesignModified() == 0 || SaveModifiedDesign();
}

void CMainFrameCommands::ClearClosedDesign() {
    if (m_pDocument == nullptr) {
        return;
    }
    // The sheet goes while the object it is bound to is still there.
    if (IAttributeSheets* sheets = m_pDocument->GetAttributeSheets()) {
        sheets->CloseSheet();
    }
    StopBackgroundMusic();
    I3DView* view = Get3DView();
    if (view != nullptr && view->IsOrthographic()) {
        view->ReturnToPerspective();
    }
    m_pDocument->GetCopyBuffer().Clear();
    // An untitled design has no entry to write back: the catalogue would
    // only gain one without a file name.
    if (!m_pDocument->GetDesignPath().empty()) {
        WriteBackShowEntry();
    }
    m_pDocument->SetDesignPath("");
    HousSettings& settings = m_pDocument->Settings();
    settings.music.clear();
    // The showcase entry is the closed design's: the next one, saved, would
    // be listed under its name.
    const HousSettings unnamed;
    settings.showName = unnamed.showName;
    settings.intro = unnamed.intro;
    settings.designer = unnamed.designer;
    m_pDocument->SetDesignModified(0);
    if (view != nullptr) {
        view->ClearDesign();
    }
    m_pDocument->ViewPoints().clear();
    // The next design starts without the closed one's walk.
    m_pDocument->NewBrowseRecorder();
    m_pDocument->Redraw2DView();
    if (CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr) {
        scene->GetTextureCache().Clear();
    }
    m_pDocument->TextureCache().reset();
}

void CMainFrameCommands::NewDesign() {
    if (m_pDocument != nullptr && CloseBrowsePathBarAndDesign()) {
        StartNewDesign();
    }
}

void CMainFrameCommands::StartNewDesign() {
    m_pDocument->SetTopPickedObject(nullptr);
    m_pDocument->GetCopyBuffer().Clear();
    m_window.SetFrameTitle("");

    // Background colour and ambient light come from the settings file again.
    m_pDocument->ReloadBackgroundSettings();
    ApplyBackgroundPreset();
    HousSettings& settings = m_pDocument->Settings();
    settings.bgFileName3D.clear();
    settings.bgRatio = 50;
    m_pDocument->Set3DBackgroundImage(settings.bgFileName3D);

    m_pDocument->SetWallValues(kNewWallTop, kNewWallBottom, kNewWallThickness);
    m_pDocument->UpdateWallBarFields();

    if (I3DView* view = Get3DView()) {
        if (CDesignScene* scene = view->GetScene()) {
            scene->SetObjectIdCounter(0.0);
            scene->AddDefaultLights();
            scene->RebuildFloorLevels();
            scene->RefreshObjectsAndSymbols();
            scene->FillFloorCombo();
        }
        view->SetWireframe(false);
        view->InitRenderer();
    }
    m_pDocument->StoreCameraPlanPose();
    m_pDocument->UpdateAllViews(kFullRefreshHint);

    OnEditMode();
    m_pDocument->SetPlanZoomFactor(kPlanScaleAt100Percent);
    if (IPlanFrame* frame = m_pDocument->Get2DFrame()) {
        frame->SetZoomLevel(PlanZoom::kDefaultLevel);
    }
    m_pDocument->UpdatePlanScrollSize();
    m_pDocument->UpdateAllViews(kZoomChangedHint);

    settings.music = m_pDocument->GetDefaultMusic();
    if (settings.autoPlayMusic != 0) {
        PlayBackgroundMusic();
    }
    m_pDocument->SetDesignModified(0);
    if (IPlanView* plan = m_pDocument->Get2DView()) {
        plan->InvalidateLineCache(kAllLineCaches);
    }
    m_pDocument->SetPrintScale(0.5);
    m_pDocument->SetPlanViewOrigin(POINT{});

    if (settings.promptSave != 0) {
        m_window.StartTimer(kFirstSaveReminderTimer, TimerMilliseconds(settings.promptNew));
        m_window.StartTimer(kSaveReminderTimer, TimerMilliseconds(settings.promptPer));
    }
}

// ---- Opening designs

bool CMainFrameCommands::OpenDesignFromDialog() {
    if (m_pDocument == nullptr) {
        return false;
    }
    CDesignOpenDlg dialog(m_pDocument->GetProgramFolder());
    const std::optional<std::string> path = dialog.DoModal(m_pDocument->GetProjectDirectory());
    if (!path) {
        return false;
    }
    return OpenFileByType(*path);
}

bool CMainFrameCommands::OpenFileByType(const std::string& path) {
    if (m_pDocument == nullptr) {
        return false;
    }
    // Refused before the close question, so that the open design stays.
    if (HasFileExtension(path, "dsg")) {
        ShowMessage("無法開啟「" + path + "」：此版本只能開啟設計案檔案 (*.dg6)。",
                    PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    // A package asks to close the design only once it unpacked whole, and
    // the path bar (which leaves show mode) closes only then.
    if (HasFileExtension(path, "sca6")) {
        return OpenDesignPackage(path);
    }
    if (!CloseBrowsePathBarAndDesign()) {
        return false;
    }
    return LoadChosenDesign(path);
}

bool CMainFrameCommands::LoadChosenDesign(const std::string& path) {
    return LoadDesignFile(path, false);
}

bool CMainFrameCommands::LoadDesignFile(const std::string& path, bool untitled) {
    I3DView* view = Get3DView();
    if (m_pDocument == nullptr || view == nullptr) {
        return false;
    }
    // The path is the design's only once it is loaded: a path kept from a
    // failed load would let the next save overwrite that file. The design
    // open before was closed for the load, so a refused file leaves a new
    // one, titled as New titles it.
    {
        // The frame paints once, when the design is in and its bars are
        // set, not after each step of the load.
        const CHeldRepaints held(m_window);
        bool loaded = false;
        {
            // The sections read one after another show their progress in
            // one window, which locks the program once for the whole read.
            const CSharedProgressWindow oneProgressWindow;
            loaded = view->LoadDesign(path, false);
        }
        if (!loaded) {
            // The questions were asked before the load.
            if (CloseDesign()) {
                StartNewDesign();
            }
            return false;
        }
        m_pDocument->SetDesignPath(path);
        RestartSaveReminders();
        AfterDesignOpened(untitled);
    }
    m_window.ReturnFreedMemoryWhenSettled();
    if (!m_pDocument->GetMissingFiles().empty()) {
        m_window.ShowMissingFiles();
    }
    return true;
}

void CMainFrameCommands::AfterDesignOpened(bool untitled) {
    m_pDocument->SetTopPickedObject(nullptr);
    OnDesignOpened(*m_pDocument, *this, untitled);
    if (IPlanView* plan = m_pDocument->Get2DView()) {
        plan->ActivateFrame();
    }
}

void CMainFrameCommands::PlayBackgroundMusic() {
    if (m_pDocument != nullptr) {
        m_pDocument->PlayBackgroundMusic();
    }
}

void CMainFrameCommands::StopBackgroundMusic() {
    m_window.StopTimer(IMainWindow::kMusicTimer);
    if (m_pDocument != nullptr && m_pDocument->MusicPlayer() != nullptr) {
        m_pDocument->MusicPlayer()->Close();
    }
}

void CMainFrameCommands::SetFrameTitle(std::string_view text) {
    m_window.SetFrameTitle(text);
}

void CMainFrameCommands::AddToRecentFileList(const std::string& path) {
    m_window.AddToRecentFileList(path);
}

// ---- Saving designs

void CMainFrameCommands::OnFileSave() {
    if (m_pDocument != nullptr) {
        SaveDesignFile(m_pDocument->GetDesignPath().empty(), false);
    }
}

void CMainFrameCommands::OnFileSaveAs() {
    if (m_pDocument != nullptr) {
        SaveDesignFile(true, true);
    }
}

bool CMainFrameCommands::SaveDesignFile(bool askName, bool saveAs) {
    I3DView* view = Get3DView();
    if (view == nullptr) {
        return false;
    }
    CopyViewPointsToBlock();
    // A failed or cancelled save leaves the design modified, its title, the
    // recent files and the settings file as they were.
    if (!view->SaveDesign(askName ? 0 : 1) || m_pDocument->GetDesignPath().empty()) {
        return false;
    }
    RestartSaveReminders();
    const std::string& path = m_pDocument->GetDesignPath();
    m_window.SetFrameTitle(path);
    m_pDocument->SetDesignModified(0);
    if (saveAs) {
        StoreProjectDirectory(*m_pDocument);
        AddToRecentFileList(path);
    }
    // A save as puts the recording beside the new design whatever it holds;
    // a save writes it only when it changed.
    if (saveAs || m_pDocument->BrowseRecorder()->recordingModified != 0) {
        m_pDocument->SaveBrowseRecordingForDesign();
    }
    return true;
}

void CMainFrameCommands::CopyViewPointsToBlock() {
    if (I3DView* view = Get3DView()) {
        view->SetViewPointBlock(PackViewPoints(m_pDocument->ViewPoints()));
    }
}

void CMainFrameCommands::LoadBrowseRecording() {
    if (m_pDocument == nullptr) {
        return;
    }
    m_pDocument->LoadBrowseRecording();
    // Show mode was chosen before the recording was known.
    if (m_pDocument->GetEditMode() == EditMode::kShow &&
        !m_pDocument->BrowseRecorder()->poses.empty()) {
        m_pDocument->SetEditModeAndRefresh(EditMode::kShowWithRecording);
    }
}

void CMainFrameCommands::LoadViewPointsFromBlock() {
    if (m_pDocument != nullptr) {
        ::LoadViewPointsFromBlock(*m_pDocument);
    }
}

// ---- Timers

void CMainFrameCommands::OnTimer(int timerId) {
    if (m_pDocument == nullptr) {
        return;
    }
    switch (timerId) {
        case kAutoSaveTimer:
            AutoSave();
            break;
        case kFirstSaveReminderTimer:
        case kSaveReminderTimer:
            RemindToSave();
            break;
        case IMainWindow::kWalkThroughTimer:
            StepWalkThrough();
            break;
        case IMainWindow::kMusicTimer:
            RestartEndedMusic();
            break;
        default:
            break;
    }
}

// An untitled design is never saved behind the user's back, and one that is
// on disk as it is is not written again.
void CMainFrameCommands::AutoSave() {
    I3DView* view = Get3DView();
    if (view == nullptr || m_pDocument->GetDesignPath().empty() ||
        m_pDocument->GetDesignModified() == 0) {
        return;
    }
    CopyViewPointsToBlock();
    if (view->SaveDesign(1)) {
        RestartSaveReminders();
    }
}

void CMainFrameCommands::StepWalkThrough() {
    if (m_pDocument->GetEditMode() != EditMode::kShowPlayback ||
        m_pDocument->StepWalkThrough(m_pDocument->BrowseRecorder()->forward) == 0) {
        m_window.StopTimer(IMainWindow::kWalkThroughTimer);
    }
}

void CMainFrameCommands::RestartEndedMusic() {
    IMusicPlayer* player = m_pDocument->MusicPlayer().get();
    if (player == nullptr) {
        return;
    }
    int lengthMinutes = 0;
    int lengthSeconds = 0;
    if (!player->GetLength(lengthMinutes, lengthSeconds)) {
        return;
    }
    const int position = player->GetPositionMinutes() * 60 + player->GetPositionSeconds();
    // A seek while playing plays on by itself; otherwise play from the start.
    if (position >= lengthMinutes * 60 + lengthSeconds && !player->SeekTo(0, 0)) {
        player->Play();
    }
}

void CMainFrameCommands::RemindToSave() {
    m_window.StopTimer(kFirstSaveReminderTimer);
    m_window.StopTimer(kSaveReminderTimer);
    if (m_pDocument->GetDesignModified() != 0) {
        ShowMessage("提醒您! 您已有過久的時間沒有將您的設計案存檔, 建議您儘速存檔.",
                    PromptButtons::Ok, PromptIcon::Warning);
    }
    m_window.StartTimer(kSaveReminderTimer, TimerMilliseconds(m_pDocument->Settings().promptPer));
}

void CMainFrameCommands::RestartSaveReminders() {
    const HousSettings& settings = m_pDocument->Settings();
    if (settings.promptSave == 0) {
        return;
    }
    m_window.StopTimer(kFirstSaveReminderTimer);
    m_window.StartTimer(kSaveReminderTimer, TimerMilliseconds(settings.promptPer));
}
