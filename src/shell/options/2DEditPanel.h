#pragma once

#include <array>

#include "shell/options/PropertyPageWnd.h"

class C2DEditDlg;
class wxChoice;
class wxRadioButton;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

// The plan drawing page's window.
class C2DEditPanel : public CPropertyPageWnd {
public:
    C2DEditPanel(wxWindow* parent, C2DEditDlg& page);

protected:
    void InitialisePage() override;
    bool ExchangeFromControls() override;

private:
    void OnArrowAngleLeft(wxFocusEvent& event);
    // The typed angle, taken or refused with one message; false while that
    // message is still up, so that a click it let through asks nothing more.
    bool CheckArrowAngle();

    C2DEditDlg& m_page;
    std::array<wxRadioButton*, 2> m_lineStyle{};
    std::array<wxRadioButton*, 4> m_circleStyle{};
    std::array<wxRadioButton*, 2> m_arcStyle{};
    std::array<wxRadioButton*, 2> m_curveStyle{};
    std::array<wxRadioButton*, 3> m_growStruct{};
    wxSlider* m_pLevel = nullptr;
    wxStaticText* m_pLevelText = nullptr;
    wxTextCtrl* m_pArrowAngle = nullptr;
    wxTextCtrl* m_pArrowLength = nullptr;
    wxTextCtrl* m_pLineWidth = nullptr;
    wxChoice* m_pDrawUnit = nullptr;
    bool m_angleCheckWaiting = false;
    bool m_angleBeingChecked = false;
};
