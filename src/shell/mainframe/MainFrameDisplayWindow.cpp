/*
 * Maps bar command ids to the window or bar number that carries them: docked bars of the main
 * frame, bars of the plan child frame, bars of the 3D child frame, and last the status bar.
 * HasBar, IsBarShown and ShowBar try these lookups in that same order, so a command is served by
 * the first lookup that knows it. The plan and 3D lookups give nothing while their frame does not
 * exist, so their commands report the bar hidden and showing them does nothing. The other helpers
 * forward single requests to the plan frame, the 3D view or the walk-step bar.
 */
#include "shell/mainframe/MainFrameDisplayWindow.h"

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/statusbr.h>

#include "plan2d/H2DChild.h"
#include "shell/bars/NavigationBar.h"
#include "shell/bars/WalkStepBar.h"
#include "shell/mainframe/ChildFrame.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "view3d/HousView.h"

void CMainFrameDisplayWindow::RefreshPlanDisplayButtons() {
    if (CH2DChild* plan = m_frame.GetPlanFrame()) {
        plan->UpdateDisplayToggles();
    }
}

void CMainFrameDisplayWindow::SelectPlanZoom(int comboIndex) {
    CH2DChild* plan = m_frame.GetPlanFrame();
    // The cast drops a found window that is not a choice control, so only the zoom combo is
    // changed.
    if (auto* combo = plan != nullptr
                          ? dynamic_cast<wxChoice*>(plan->FindWindow(CH2DChild::kZoomCombo))
                          : nullptr) {
        combo->SetSelection(comboIndex);
    }
}

void CMainFrameDisplayWindow::Focus3DView() {
    if (CHousView* view = m_frame.Get3DView()) {
        view->SetFocus();
    }
}

void CMainFrameDisplayWindow::SetSwitchButton(int command, int bitmapId) {
    m_frame.GetWalkStepBar()->SetSwitchBitmap(command, bitmapId);
}

// Null when the command names no docked bar or when its bar needs a plan frame that is absent.
wxWindow* CMainFrameDisplayWindow::GetDockedBar(int command) const {
    switch (command) {
        case cmd::kBarBasic:
            return m_frame.GetBasicToolBar();
        // The play bar and the walk-step bar belong with the plan frame.
        case cmd::kBarPlay:
            return m_frame.GetPlanFrame() != nullptr ? m_frame.GetPlayToolBar() : nullptr;
        case cmd::kBarNavigation:
            return m_frame.GetPlanFrame() != nullptr ? m_frame.GetWalkStepBar() : nullptr;
        case cmd::kBarDirection:
        case cmd::kToggleRemote:
            return m_frame.GetNavigationBar();
        default:
            return nullptr;
    }
}

wxWindow* CMainFrameDisplayWindow::GetPlanBar(int command) const {
    CH2DChild* plan = m_frame.GetPlanFrame();
    if (plan == nullptr) {
        return nullptr;
    }
    switch (command) {
        case cmd::kBar2DSettings:
            return plan->GetBar(CH2DChild::kSettingsBar);
        case cmd::kBar2DControl:
            return plan->GetBar(CH2DChild::kControlBar);
        case cmd::kBar2DWindow:
            return plan->GetBar(CH2DChild::kWindowToolBar);
        case cmd::kBar2DAdvanced:
            return plan->GetBar(CH2DChild::kWallBar);
        case cmd::kBar2DView:
            return plan->GetBar(CH2DChild::kDisplayBar);
        case cmd::kBar2DDrawing:
            return plan->GetBar(CH2DChild::kDrawingToolBar);
        default:
            return nullptr;
    }
}

// 0 stands for "no bar"; the callers test the result as a truth value.
int CMainFrameDisplayWindow::Get3DBar(int command) const {
    if (m_frame.Get3DFrame() == nullptr) {
        return 0;
    }
    switch (command) {
        case cmd::kBar3DSettings:
            return CChildFrame::kSettingsBar;
        case cmd::kBar3DWindow:
            return CChildFrame::kToolBar;
        default:
            return 0;
    }
}

bool CMainFrameDisplayWindow::HasBar(int command) const {
    return GetDockedBar(command) != nullptr || GetPlanBar(command) != nullptr ||
           Get3DBar(command) != 0 ||
           (command == cmd::kBarStatus && m_frame.GetStatusBar() != nullptr);
}

bool CMainFrameDisplayWindow::IsBarShown(int command) const {
    if (wxWindow* bar = GetDockedBar(command)) {
        // Docked bars are asked through the frame, which manages their visibility, not through the
        // window itself.
        return m_frame.IsBarShown(bar);
    }
    if (wxWindow* bar = GetPlanBar(command)) {
        return bar->IsShown();
    }
    if (const int bar = Get3DBar(command)) {
        return m_frame.Get3DFrame()->IsBarShown(bar);
    }
    const wxStatusBar* status = m_frame.GetStatusBar();
    // A command that matched nowhere reports its bar as hidden.
    return command == cmd::kBarStatus && status != nullptr && status->IsShown();
}

void CMainFrameDisplayWindow::ShowBar(int command, bool show) {
    if (wxWindow* bar = GetDockedBar(command)) {
        m_frame.ShowDockedBar(bar, show);
    } else if (wxWindow* bar = GetPlanBar(command)) {
        bar->Show(show);
        // Layout lets the plan frame's other windows take or give up the bar's room.
        m_frame.GetPlanFrame()->Layout();
    } else if (const int bar = Get3DBar(command)) {
        m_frame.Get3DFrame()->ShowBar(bar, show);
        // Both dialog bars of the 3D window go with the settings command.
        if (bar == CChildFrame::kSettingsBar) {
            m_frame.Get3DFrame()->ShowBar(CChildFrame::kPlacementBar, show);
        }
    } else if (command == cmd::kBarStatus && m_frame.GetStatusBar() != nullptr) {
        m_frame.GetStatusBar()->Show(show);
        // The size event makes the main frame lay out its client area again around the shown or
        // hidden status bar.
        m_frame.SendSizeEvent();
    }
}
