#pragma once

#include <wx/dialog.h>

class CMirrorToleranceRules;
class wxTextCtrl;

// "設定物件顯示鏡像崁入容許距離": the distance an object may sink into a
// mirror and still be mirrored.
class CMirrorToleranceDlg : public wxDialog {
public:
    static constexpr int kDialogId = 259;
    static constexpr int kToleranceId = 1283;

    CMirrorToleranceDlg(CMirrorToleranceRules& rules, wxWindow* parent);

private:
    void OnOk(wxCommandEvent& event);

    CMirrorToleranceRules& m_rules;
    wxTextCtrl* m_pTolerance = nullptr;
};
