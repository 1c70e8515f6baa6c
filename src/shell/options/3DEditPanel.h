#pragma once

#include "shell/options/PropertyPageWnd.h"

class C3DEditDlg;
class CColourSwatch;
class CStepSpin;
class wxRadioButton;
class wxTextCtrl;

// The 3D editing page's window: move steps and the selection frame.
class C3DEditPanel : public CPropertyPageWnd {
public:
    C3DEditPanel(wxWindow* parent, C3DEditDlg& page);

protected:
    void InitialisePage() override;
    bool ExchangeFromControls() override;

private:
    void ShowFrameStyle();
    // A changed step edit: a refused step puts the last one taken back.
    void CheckStep(wxTextCtrl* edit, bool length);

    C3DEditDlg& m_page;
    wxTextCtrl* m_pLengthStep = nullptr;
    wxTextCtrl* m_pHeightStep = nullptr;
    wxRadioButton* m_pLines = nullptr;
    wxRadioButton* m_pTubes = nullptr;
    CColourSwatch* m_pColour = nullptr;
    wxTextCtrl* m_pThickness = nullptr;
    CStepSpin* m_pThicknessSpin = nullptr;
};
