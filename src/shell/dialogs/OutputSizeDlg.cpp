/*
 * Lets the user type the output's width and height through CSizeEdits, which shows the rules'
 * texts. "3D視窗大小" loads the view's size into the rules and redisplays it, and OK closes the dialog
 * only when the rules accept both texts.
 */
#include "shell/dialogs/OutputSizeDlg.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "view3d/OutputSizeRules.h"

COutputSizeDlg::COutputSizeDlg(COutputSizeRules& rules, wxWindow* parent)
    : wxDialog(parent, COutputSizeRules::kDialogId, wxString::FromUTF8("輪出影像大小")),
      m_rules(rules),
      m_edits(this, rules.Texts()) {
    // "套用" has nothing to apply here, so it is not offered.
    auto* apply = new wxButton(this, kApplyId, wxString::FromUTF8("套用"));
    apply->Disable();
    auto* viewSize = new wxButton(this, kViewSizeId, wxString::FromUTF8("3D視窗大小"));
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消"));
    LayOutSizeDialog(*this, m_edits, {ok, cancel, apply, viewSize});

    viewSize->Bind(wxEVT_BUTTON, &COutputSizeDlg::OnViewSize, this);
    ok->Bind(wxEVT_BUTTON, &COutputSizeDlg::OnOk, this);
}

void COutputSizeDlg::OnViewSize(wxCommandEvent&) {
    m_rules.UseViewSize();
    // The edits show the rules' texts only when told to, so they must be refreshed after the rules
    // change.
    m_edits.ShowTexts();
}

void COutputSizeDlg::OnOk(wxCommandEvent&) {
    // A refused size leaves the dialog open with its message shown.
    if (m_rules.Accept(m_edits.GetWidthEdit()->GetValue().utf8_string(),
                       m_edits.GetHeightEdit()->GetValue().utf8_string())) {
        EndModal(wxID_OK);
    }
}
