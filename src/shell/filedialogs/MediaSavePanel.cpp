/*
 * Shows one Xvid check box. A click tells the CMediaSaveDlg rules, and ShowModel then reads the
 * rules' value and enabled state back into the box.
 */
#include "shell/filedialogs/MediaSavePanel.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "view3d/MediaSaveDlg.h"

CMediaSavePanel::CMediaSavePanel(wxWindow* parent, CMediaSaveDlg& dialog)
    : CFileDialogExtrasPanel(parent, dialog), m_dialog(dialog) {
    m_pCheck = new wxCheckBox(this, kXvidCheckId, wxString::FromUTF8(CMediaSaveDlg::kXvidLabel));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_pCheck, 0, wxALL, 4);
    SetSizerAndFit(sizer);
    m_pCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        // The rules may keep a value other than the one clicked, so the box is refreshed from
        // them.
        m_dialog.OnXvidCheck(event.IsChecked() ? 1 : 0);
        ShowModel();
    });
    ShowModel();
}

void CMediaSavePanel::ShowModel() {
    m_pCheck->SetValue(m_dialog.GetCheck() != 0);
    m_pCheck->Enable(m_dialog.IsCheckEnabled());
}
