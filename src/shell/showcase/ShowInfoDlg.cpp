/*
 * A modal dialog that edits a design's show name, designer and introduction, each edit filled from
 * the ShowInfoRequest it is given. OK copies all three edits back into the request as UTF-8,
 * changed or not, and closes with wxID_OK; Cancel closes through wxDialog's own handling and
 * leaves the request untouched. No other field of the request is shown or written.
 */
#include "shell/showcase/ShowInfoDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/showcase/ShowcaseManageRules.h"

namespace {

const wxColour kBackground(199, 225, 158);

}  // namespace

CShowInfoDlg::CShowInfoDlg(ShowInfoRequest& request, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("資訊編輯")), m_request(request) {
    SetBackgroundColour(kBackground);
    const wxSize width(FromDIP(260), -1);
    m_pShowName = new wxTextCtrl(this, kShowNameId, wxString::FromUTF8(request.showName),
                                 wxDefaultPosition, width);
    m_pDesigner = new wxTextCtrl(this, kDesignerId, wxString::FromUTF8(request.designer),
                                 wxDefaultPosition, width);
    m_pIntro = new wxTextCtrl(this, kIntroId, wxString::FromUTF8(request.intro), wxDefaultPosition,
                              wxSize(FromDIP(260), FromDIP(90)), wxTE_MULTILINE);
    // Two columns, labels and edits, with 6 pixel gaps; column 1 grows so the edits take any extra
    // width.
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->AddGrowableCol(1);
    auto addRow = [&](const char* label, wxTextCtrl* edit) {
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(edit, 1, wxEXPAND);
    };
    addRow("顯示名稱", m_pShowName);
    addRow("設計者", m_pDesigner);
    addRow("簡介敘述", m_pIntro);
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    ok->SetDefault();
    Bind(wxEVT_BUTTON, &CShowInfoDlg::OnOk, this, wxID_OK);
    m_pShowName->SetFocus();
    CentreOnParent();
}

// Bound without Skip, this handler replaces wxDialog's own OK handling, so the request is written
// before the dialog ends.
void CShowInfoDlg::OnOk(wxCommandEvent&) {
    m_request.showName = m_pShowName->GetValue().utf8_string();
    m_request.designer = m_pDesigner->GetValue().utf8_string();
    m_request.intro = m_pIntro->GetValue().utf8_string();
    EndModal(wxID_OK);
}
