#pragma once

#include "shell/mainframe/DisplayCommands.h"

class CMainFrame;
class wxWindow;

// The main frame's windows as the display commands reach them: the plan
// frame's view bar and zoom combo, the 3D view, the walk-step bar's
// switches and the bars.
class CMainFrameDisplayWindow : public IDisplayWindow {
public:
    explicit CMainFrameDisplayWindow(CMainFrame& frame) : m_frame(frame) {}

    void RefreshPlanDisplayButtons() override;
    void SelectPlanZoom(int comboIndex) override;
    void Focus3DView() override;
    void SetSwitchButton(int command, int bitmapId) override;
    bool HasBar(int command) const override;
    bool IsBarShown(int command) const override;
    void ShowBar(int command, bool show) override;

private:
    // A bar the frame docks (tool bars, the walk-step bar); null for the
    // plan frame's bars and the status bar.
    wxWindow* GetDockedBar(int command) const;
    // One of the plan frame's six bars; null for another command.
    wxWindow* GetPlanBar(int command) const;
    // The 3D frame's bars the command shows and hides: the tool bar, or
    // the settings bar with the placement bar; 0 for another command.
    int Get3DBar(int command) const;

    CMainFrame& m_frame;
};
