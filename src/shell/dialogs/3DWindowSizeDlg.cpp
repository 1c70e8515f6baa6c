/*
 * Shows the width and height edits of the 3D window size dialog and hands their texts to
 * C3DWindowSizeRules, which checks them and resizes the view.
 */
#include "shell/dialogs/3DWindowSizeDlg.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "shell/dialogs/3DWindowSizeRules.h"

C3DWindowSizeDlg::C3DWindowSizeDlg(C3DWindowSizeRules& rules, wxWindow* parent)
    : wxDialog(parent, C3DWindowSizeRules::kDialogId, wxString::FromUTF8("3D設定視窗寬高像素")),
      m_rules(rules),
      m_edits(this, rules.Texts()) {
    auto* apply = new wxButton(this, kApplyId, wxString::FromUTF8("套用"));
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消"));
    LayOutSizeDialog(*this, m_edits, {ok, cancel, apply});

    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // OK closes the dialog only when the sizes were accepted. A refused pair leaves it open,
        // with the rules' warning already shown.
        if (Apply()) {
            EndModal(wxID_OK);
        }
    });
}

bool C3DWindowSizeDlg::Apply() {
    const bool applied = m_rules.Apply(m_edits.GetWidthEdit()->GetValue().utf8_string(),
                                       m_edits.GetHeightEdit()->GetValue().utf8_string(),
                                       m_edits.IsKeepRatioChecked());
    // The edits are refreshed from the rules' texts whether the sizes were accepted or refused.
    m_edits.ShowTexts();
    return applied;
}
