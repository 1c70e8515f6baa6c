#pragma once

#include <wx/aui/framemanager.h>
#include <wx/panel.h>

#include <memory>

#include "shell/mainframe/ChildFrameRules.h"

class CHousDoc;
class CHousView;
class wxAuiToolBar;
class wxAuiToolBarEvent;
class wxCommandEvent;
class wxMenu;
class wxTextCtrl;
class wxUpdateUIEvent;

// The 3D window: the 3D view with its three bars, the 3D editing tools, the
// settings button and the placement bar, which dock on any side of it. The
// editing tools are the main frame's commands, shared with its menus; the
// frame itself sets the kind of light the view adds and how the view places
// what is dropped into it.
class CChildFrame : public wxPanel {
public:
    // The three bars.
    static constexpr int kToolBar = 523;
    static constexpr int kSettingsBar = 20022;
    static constexpr int kPlacementBar = 597;
    // Settings bar and its menu.
    static constexpr int kSettingsButton = 1251;
    static constexpr int kEditSettingsItem = 195;
    static constexpr int kViewSettingsItem = 196;
    // Placement bar.
    static constexpr int kPasteButton = 1464;
    static constexpr int kStackButton = 1465;
    static constexpr int kSnapButton = 1466;
    static constexpr int kGapEdit = 1467;
    static constexpr int kGapSpin = 1106;
    // The light tool's drop-down menu: point, spot and directional light.
    static constexpr int kPointLightItem = 62000;
    static constexpr int kSpotLightItem = 62001;
    static constexpr int kDirectionalLightItem = 62002;

    CChildFrame(wxWindow* parent, CHousDoc& doc);
    ~CChildFrame() override;

    // What the 3D window opens at on this desktop.
    static ChildFrameSize GetInitialSize();

    CHousView* GetView() const { return m_pView; }
    wxAuiToolBar* GetToolBar() const { return m_pToolBar; }
    // One of the three bars by its number; null for another number.
    wxWindow* GetBar(int barId) const;
    bool IsBarShown(int barId);
    void ShowBar(int barId, bool show);
    // Shows or hides the three bars around the view.
    void ShowBars(bool show);

    // The light tool's drop-down menu, its kinds checked as the view's
    // kind of new lights is.
    std::unique_ptr<wxMenu> CreateLightMenu();

private:
    void CreateToolBar();
    wxWindow* CreateSettingsBar();
    wxWindow* CreatePlacementBar();
    void DockBars(wxWindow* settingsBar, wxWindow* placementBar);

    // The main window runs the command as if chosen from its menu.
    void ForwardCommand(wxCommandEvent& event);
    void OnLightDropDown(wxAuiToolBarEvent& event);
    void OnLightItem(wxCommandEvent& event);
    void OnUpdateLightItem(wxUpdateUIEvent& event);
    void OnSettingsButton(wxCommandEvent& event);
    void OnPlacementMode(wxCommandEvent& event);
    void OnGapText(wxCommandEvent& event);
    // delta: +1 a step down, -1 a step up.
    void OnGapSpin(int delta);
    void SetPlacementMode(int mode);

    CHousView* m_pView = nullptr;
    wxAuiManager m_aui;
    wxAuiToolBar* m_pToolBar = nullptr;
    wxTextCtrl* m_pGapEdit = nullptr;
    wxWindow* m_pGapSpin = nullptr;
};
