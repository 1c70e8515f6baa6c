/*
 * Shows an OutputSettingsRequest as two radio buttons and two check boxes, and writes them back
 * into the same request only on OK; Cancel leaves the request as it came in.
 */
#include "shell/dialogs/OutputSettingsDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "shell/dialogs/OutputSettings.h"

COutputSettingsDlg::COutputSettingsDlg(OutputSettingsRequest& request, wxWindow* parent)
    : wxDialog(parent, kDialogId, wxString::FromUTF8("輸出設定")), m_request(request) {
    // wxRB_GROUP starts the group that the next radio button joins, so the two area choices
    // exclude each other.
    auto* currentView = new wxRadioButton(this, kCurrentViewId, wxString::FromUTF8("輸出目前畫面"),
                                          wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pWholeDrawing = new wxRadioButton(this, kWholeDrawingId, wxString::FromUTF8("輸出整張圖"));
    m_pRulers = new wxCheckBox(this, kRulersId, wxString::FromUTF8("顯示尺規"));
    m_pGrid = new wxCheckBox(this, kGridId, wxString::FromUTF8("顯示格線"));
    m_pWholeDrawing->SetValue(request.area == OutputSettingsRequest::kWholeDrawing);
    // Any area other than kWholeDrawing, including an unknown value, shows as the current view.
    currentView->SetValue(request.area != OutputSettingsRequest::kWholeDrawing);
    m_pRulers->SetValue(request.showRulers != 0);
    m_pGrid->SetValue(request.showGrid != 0);

    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* control :
         {static_cast<wxWindow*>(currentView), static_cast<wxWindow*>(m_pWholeDrawing),
          static_cast<wxWindow*>(m_pRulers), static_cast<wxWindow*>(m_pGrid)}) {
        sizer->Add(control, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    }
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(sizer);
    ok->SetDefault();
    Bind(wxEVT_BUTTON, &COutputSettingsDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

void COutputSettingsDlg::OnOk(wxCommandEvent&) {
    m_request.area = m_pWholeDrawing->GetValue() ? OutputSettingsRequest::kWholeDrawing
                                                 : OutputSettingsRequest::kCurrentView;
    // Ticks are stored as 1 or 0, whatever nonzero value came in.
    m_request.showRulers = m_pRulers->GetValue() ? 1 : 0;
    m_request.showGrid = m_pGrid->GetValue() ? 1 : 0;
    EndModal(wxID_OK);
}
