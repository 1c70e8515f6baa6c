/*
 * Declares the 3D view page's window and the pointers to its controls.
 */
#pragma once

#include <array>

#include "shell/options/PropertyPageWnd.h"

class C3DViewDlg;
class CColourSwatch;
class wxCheckBox;
class wxChoice;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

// The 3D view page's window.
class C3DViewPanel : public CPropertyPageWnd {
public:
    C3DViewPanel(wxWindow* parent, C3DViewDlg& page);

protected:
    void InitialisePage() override;
    bool ExchangeFromControls() override;

private:
    // Sliders, texts and swatch from the page's ambient colour.
    void ShowAmbient();
    // Checks and applies the typed text of one component: 0 is red, 1 green and 2 blue.
    void OnAmbientText(int component);
    // Defers the far depth check until the edit has lost focus.
    void OnFarDepthLeft(wxFocusEvent& event);

    C3DViewDlg& m_page;
    wxTextCtrl* m_pPicture = nullptr;
    wxChoice* m_pBackground = nullptr;
    wxTextCtrl* m_pHorizon = nullptr;
    std::array<wxSlider*, 3> m_ambientSliders{};
    std::array<wxTextCtrl*, 3> m_ambientTexts{};
    wxCheckBox* m_pPreview = nullptr;
    wxCheckBox* m_pSync = nullptr;
    CColourSwatch* m_pAmbient = nullptr;
    wxTextCtrl* m_pFarDepth = nullptr;
    wxSlider* m_pViewAngle = nullptr;
    wxStaticText* m_pViewAngleText = nullptr;
    CColourSwatch* m_pGridColour = nullptr;
    wxCheckBox* m_pLevelShadow = nullptr;
    // Order matches kSwitchMembers: wall lock, lights, shadow, reflection, textures.
    std::array<wxCheckBox*, 5> m_switches{};
};
