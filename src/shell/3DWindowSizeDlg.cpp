/*
 * A dialog for the 3D window's width and height in pixels. Its edits are filled from
 * C3DWindowSizeRules, and both Apply and OK hand the edit texts and the keep-ratio box back to
 * those rules, which decide whether the values take effect.
 */
#include "shell/3DWindowSizeDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "shell/3DWindowSizeRules.h"

C3DWindowSizeDlg::C3DWindowSizeDlg(C3DWindowSizeRules& rules, wxWindow* parent)
    : wxDialog(parent, C3DWindowSizeRules::kDialogId, wxString::FromUTF8("3D設定視窗寬高像素")),
      m_rules(rules),
      m_edits(this, rules.Texts()) {
    auto* apply = new wxButton(this, kApplyId, wxString::FromUTF8("套用"));
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    auto* cancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消"));

    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(ok, 0, wxEXPAND | wxBOTTOM, 6);
    side->Add(cancel, 0, wxEXPAND | wxBOTTOM, 6);
    side->Add(apply, 0, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_edits.GetSizer(), 0, wxALL, 10);
    sizer->Add(side, 0, wxALL, 10);
    SetSizerAndFit(sizer);
    ok->SetDefault();

    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    // OK closes the dialog only when the rules accept the texts; otherwise it stays open with the
    // texts the rules show.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Apply()) {
            EndModal(wxID_OK);
        }
    });
    if (parent != nullptr) {
        CentreOnParent();
    }
}

bool C3DWindowSizeDlg::Apply() {
    const bool applied = m_rules.Apply(m_edits.GetWidthEdit()->GetValue().utf8_string(),
                                       m_edits.GetHeightEdit()->GetValue().utf8_string(),
                                       m_edits.IsKeepRatioChecked());
    // This runs whether or not the rules accepted the values, so the edits are refreshed from the
    // rules after every apply.
    m_edits.ShowTexts();
    return applied;
}
