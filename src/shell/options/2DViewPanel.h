#pragma once

#include <map>

#include "shell/options/PropertyPageWnd.h"

class C2DViewDlg;
class CColourSwatch;
class wxCheckBox;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

// The plan look page's window: a swatch per colour, the display boxes, the
// grid and the pick tolerance.
class C2DViewPanel : public CPropertyPageWnd {
public:
    static constexpr int kGridGapEdit = 1305;
    static constexpr int kApplyButton = 12321;

    C2DViewPanel(wxWindow* parent, C2DViewDlg& page);

protected:
    void InitialisePage() override;
    bool ExchangeFromControls() override;

private:
    void ShowDisplayBoxes();
    void EnableGridControls();
    void OnGridGapChanged(wxCommandEvent& event);

    C2DViewDlg& m_page;
    std::map<int, CColourSwatch*> m_swatches;   // by item index
    std::map<int, wxCheckBox*> m_displayBoxes;  // by control id
    wxTextCtrl* m_pGridGap = nullptr;
    wxSlider* m_pSense = nullptr;
    wxStaticText* m_pSenseText = nullptr;
};
