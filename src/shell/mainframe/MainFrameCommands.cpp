/*
 * Carries out the main frame's view commands on the current design: sizing the 3D view, switching
 * between solid and wireframe drawing, choosing a background, and moving between show mode and
 * edit mode. Each command reaches the frame only through the IMainFrameWindow it was made with.
 * While no document is set, a command does nothing or reports a zero size. The mode switches read
 * the 3D view's size first and give it back last, after the frame has rearranged its bars.
 */
#include "shell/mainframe/MainFrameCommands.h"

#include "document/BackgroundChoice.h"
#include "document/BrowseRecorder.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "shell/mainframe/MainFrameWindow.h"

CMainFrameCommands::CMainFrameCommands(IMainFrameWindow& window) : m_window(window) {}

// ---- 3D view size

I3DView* CMainFrameCommands::Get3DView() const {
    // Every size command checks this first, so without a document or its 3D view the frame is
    // never asked for sizes.
    return m_pDocument != nullptr ? m_pDocument->Get3DView() : nullptr;
}

void CMainFrameCommands::Get3DViewSize(int& width, int& height) const {
    // Zero stays the answer when there is no 3D view.
    width = 0;
    height = 0;
    if (Get3DView() != nullptr) {
        m_window.Get3DViewClientSize(width, height);
    }
}

void CMainFrameCommands::Resize3DViewFrame(int width, int height) {
    if (Get3DView() == nullptr) {
        return;
    }
    int currentWidth = 0;
    int currentHeight = 0;
    m_window.Get3DViewClientSize(currentWidth, currentHeight);
    // The frame is asked to grow by the difference: asking for 800 by 600 from a view at 760 by
    // 600 passes 40 and 0.
    m_window.Resize3DViewPaneBy(width - currentWidth, height - currentHeight);
}

void CMainFrameCommands::Resize3DViewFrameAsAsked(int width, int height) {
    if (Get3DView() == nullptr) {
        return;
    }
    int currentWidth = 0;
    int currentHeight = 0;
    m_window.Get3DViewClientSize(currentWidth, currentHeight);
    // Same difference as in Resize3DViewFrame, handed to the frame's as-asked resize.
    m_window.Resize3DViewPaneAsAskedBy(width - currentWidth, height - currentHeight);
}

// ---- Fill mode and background

void CMainFrameCommands::OnViewSolid() {
    SetFillMode(false);
}

void CMainFrameCommands::OnViewWireframe() {
    SetFillMode(true);
}

void CMainFrameCommands::SetFillMode(bool wireframe) {
    if (m_pDocument == nullptr) {
        return;
    }
    if (I3DView* view = Get3DView()) {
        view->SetWireframe(wireframe);
    }
    // The drawing style counts as a change to the design even when no 3D view took it.
    m_pDocument->SetDesignModified(1);
    m_pDocument->Repaint3DView();
}

void CMainFrameCommands::OnBackgroundGreyBlue() {
    SetBackground(kGreyBlueBackground);
}

void CMainFrameCommands::OnBackgroundWhite() {
    SetBackground(kWhiteBackground);
}

void CMainFrameCommands::OnBackgroundBlack() {
    SetBackground(kBlackBackground);
}

void CMainFrameCommands::SetBackground(int32_t choice) {
    if (m_pDocument == nullptr) {
        return;
    }
    // The choice is kept in the document first, so it holds even when no 3D view is there to take
    // the colour now.
    m_pDocument->SetBackgroundChoice(choice);
    if (I3DView* view = Get3DView()) {
        const BackgroundColor color = GetBackgroundColor(choice);
        view->SetClearColor(color.red, color.green, color.blue);
    }
    m_pDocument->Repaint3DView();
}

void CMainFrameCommands::ApplyBackgroundPreset() {
    SetBackground(BackgroundChoiceOfSetting(m_pDocument->Settings().bgColor));
}

// ---- Show mode and edit mode

void CMainFrameCommands::OnShowMode() {
    if (m_pDocument == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    // Taken before the bars change, so that the last step can give the 3D view back this size.
    Get3DViewSize(width, height);

    // The presentation shows no selection, and no key acts on one.
    I3DView* view = Get3DView();
    if (CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr) {
        scene->DeselectSavedTypes(true);
        scene->ClearPlanSelection();
    }

    // Show mode hides the ruler, the grid and the light shapes; edit mode
    // brings back what they were.
    HousSettings& settings = m_pDocument->Settings();
    CHousDoc::SavedSwitches& saved = m_pDocument->GetSavedSwitches();
    // Saved before being cleared, for OnEditMode to put back.
    saved.rulerShown = settings.rulerShow;
    saved.gridShown = settings.gridShow;
    saved.lightsShown = settings.showLight;
    settings.rulerShow = 0;
    settings.gridShow = 0;
    settings.showLight = 0;
    if (view != nullptr) {
        view->ShowGrid(false);
    }
    m_pDocument->UpdateAllViews(kFullRefreshHint);

    m_pDocument->SetShowMode(1);
    // With recorded poses in the browse recorder, show mode starts with the recording.
    m_pDocument->SetEditModeAndRefresh(!m_pDocument->BrowseRecorder()->poses.empty()
                                           ? EditMode::kShowWithRecording
                                           : EditMode::kShow);
    m_window.ArrangeBarsForShowMode();
    Resize3DViewFrame(width, height);
}

void CMainFrameCommands::OnEditMode() {
    if (m_pDocument == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    Get3DViewSize(width, height);

    HousSettings& settings = m_pDocument->Settings();
    const CHousDoc::SavedSwitches& saved = m_pDocument->GetSavedSwitches();
    // Brings back the switches that the last OnShowMode saved.
    settings.rulerShow = saved.rulerShown;
    settings.gridShow = saved.gridShown;
    settings.showLight = saved.lightsShown;
    if (I3DView* view = Get3DView()) {
        view->ShowGrid(settings.gridShow != 0);
    }

    m_pDocument->HideHtmlViewerFrame();
    m_pDocument->Show2DViewFrame();
    m_pDocument->SetShowMode(0);
    m_pDocument->SetEditModeAndRefresh(EditMode::kNone);
    m_window.ArrangeBarsForEditMode();
    Resize3DViewFrame(width, height);
}
