#pragma once

#include <wx/dialog.h>

struct OutputSettingsRequest;
class wxCheckBox;
class wxRadioButton;

// "輸出設定": the part of the plan a 2D picture shows, with or without its
// rulers and grid.
class COutputSettingsDlg : public wxDialog {
public:
    static constexpr int kDialogId = 20027;
    static constexpr int kCurrentViewId = 1277;
    static constexpr int kWholeDrawingId = 1278;
    static constexpr int kRulersId = 1279;
    static constexpr int kGridId = 1280;

    COutputSettingsDlg(OutputSettingsRequest& request, wxWindow* parent);

private:
    void OnOk(wxCommandEvent& event);

    OutputSettingsRequest& m_request;
    wxRadioButton* m_pWholeDrawing = nullptr;
    wxCheckBox* m_pRulers = nullptr;
    wxCheckBox* m_pGrid = nullptr;
};
