/*
 * Shows a label, a group choice filled once from the rules' group names, and a check box. Each
 * control writes its change to the CDesignSaveDlg rules and then calls ShowModel. ShowModel reads
 * back the check box's enabled state, its value and the group selection.
 */
#include "shell/filedialogs/DesignSavePanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "document/DesignSaveDlg.h"

CDesignSavePanel::CDesignSavePanel(wxWindow* parent, CDesignSaveDlg& dialog)
    : CFileDialogExtrasPanel(parent, dialog), m_dialog(dialog) {
    m_pGroups = new wxChoice(this, kGroupComboId);
    m_pCheck = new wxCheckBox(this, kCheckId, wxString::FromUTF8(CDesignSaveDlg::kCheckLabel));
    // Names are appended only here, so the selection indices the rules give must refer to this
    // order.
    for (const std::string& name : m_dialog.GetGroupNames()) {
        m_pGroups->Append(wxString::FromUTF8(name));
    }
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(CDesignSaveDlg::kGroupLabel)), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    sizer->Add(m_pGroups, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    sizer->Add(m_pCheck, 0, wxALIGN_CENTER_VERTICAL);
    SetSizerAndFit(sizer);

    m_pCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        m_dialog.SetCheck(event.IsChecked() ? 1 : 0);
        ShowModel();
    });
    m_pGroups->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        // The zero-based index of the chosen entry is passed through unchanged.
        m_dialog.SetGroupSelection(event.GetSelection());
        ShowModel();
    });
    ShowModel();
}

void CDesignSavePanel::ShowModel() {
    m_pCheck->Enable(m_dialog.IsCheckEnabled());
    m_pCheck->SetValue(m_dialog.GetCheck() != 0);
    // wxChoice treats -1 (wxNOT_FOUND) as "no entry selected".
    m_pGroups->SetSelection(m_dialog.GetGroupSelection());
}
