/*
 * Builds the two note dialogs on top of their rules objects. Each constructor seeds its controls
 * from the rules, lays them out with sizers and binds the font and OK buttons. OK copies the
 * controls into the rules and calls Apply. The dialog closes with wxID_OK only when the note
 * accepted the text. The dimension dialog also rewrites its value edit whenever a unit is picked.
 */
#include "plan2d/NoteDialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/desktop/DialogButtons.h"

namespace {

// Labels and unit names are read as UTF-8 bytes.
wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

CDimensionLabelDlg::CDimensionLabelDlg(C2DDimensionShape& note, wxWindow* parent)
    : wxDialog(parent, CDimensionLabelRules::kDialogId, Utf8("標定尺寸")), m_rules(note) {
    m_pValue = new wxTextCtrl(this, CNoteStyleRules::kTextEditId,
                              wxString::FromUTF8(m_rules.GetValueText()), wxDefaultPosition,
                              wxSize(120, -1));
    m_pUnit = new wxChoice(this, CDimensionLabelRules::kUnitComboId);
    for (const char* unit : CDimensionLabelRules::kUnits) {
        m_pUnit->Append(Utf8(unit));
    }
    // The choice's items follow kUnits' order, so the rules' unit index is also the item index.
    m_pUnit->SetSelection(m_rules.GetUnit());
    m_pUnitShown = new wxCheckBox(this, CDimensionLabelRules::kUnitShownId, Utf8("單位顯示"));
    m_pUnitShown->SetValue(m_rules.IsUnitShown());

    // Two columns, 6 pixels between rows and 10 between columns; the spacer keeps the check box in
    // the second column under the unit choice.
    auto* grid = new wxFlexGridSizer(2, 6, 10);
    grid->Add(new wxStaticText(this, wxID_ANY, Utf8("長度數值")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pValue);
    grid->Add(new wxStaticText(this, wxID_ANY, Utf8("單位")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pUnit);
    grid->AddSpacer(0);
    grid->Add(m_pUnitShown);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 10);
    sizer->Add(new wxButton(this, CNoteStyleRules::kFontButtonId, Utf8("字型")), 0,
               wxLEFT | wxBOTTOM, 10);
    sizer->Add(CreateOkCancelRow(*this), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);

    // Bound on the choice itself, so only its selection events arrive here.
    m_pUnit->Bind(wxEVT_CHOICE, &CDimensionLabelDlg::OnUnit, this);
    Bind(wxEVT_BUTTON, &CDimensionLabelDlg::OnFont, this, CNoteStyleRules::kFontButtonId);
    // The handler does not call Skip, so the dialog's own OK handling never runs and a refused
    // text keeps the dialog open.
    Bind(wxEVT_BUTTON, &CDimensionLabelDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

void CDimensionLabelDlg::OnUnit(wxCommandEvent&) {
    m_rules.ChooseUnit(m_pUnit->GetSelection());
    // ChangeValue sends no text event; any number the user typed is replaced by the one computed
    // for the new unit.
    m_pValue->ChangeValue(wxString::FromUTF8(m_rules.GetValueText()));
}

void CDimensionLabelDlg::OnFont(wxCommandEvent&) {
    m_rules.ChooseFont();
}

void CDimensionLabelDlg::OnOk(wxCommandEvent&) {
    // The edit is read as it stands, so a value the user typed wins over the computed one.
    m_rules.SetValueText(m_pValue->GetValue().utf8_string());
    m_rules.SetUnitShown(m_pUnitShown->GetValue());
    if (!m_rules.Apply()) {
        // Store has already warned; the focus goes back to the value so the user can correct it.
        m_pValue->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}

CTextInputDlg::CTextInputDlg(C2DTextShape& note, wxWindow* parent)
    : wxDialog(parent, CTextInputRules::kDialogId, Utf8("文字輸入")), m_rules(note) {
    m_pText =
        new wxTextCtrl(this, CNoteStyleRules::kTextEditId, wxString::FromUTF8(m_rules.GetText()),
                       wxDefaultPosition, wxSize(260, -1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 lets the edit take any width the row gains.
    row->Add(m_pText, 1, wxRIGHT, 10);
    row->Add(new wxButton(this, CNoteStyleRules::kFontButtonId, Utf8("字型")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 10);
    sizer->Add(CreateOkCancelRow(*this), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CTextInputDlg::OnFont, this, CNoteStyleRules::kFontButtonId);
    Bind(wxEVT_BUTTON, &CTextInputDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

void CTextInputDlg::OnFont(wxCommandEvent&) {
    m_rules.ChooseFont();
}

void CTextInputDlg::OnOk(wxCommandEvent&) {
    // The edited text goes to the rules only on OK; cancelling leaves the note untouched.
    m_rules.SetText(m_pText->GetValue().utf8_string());
    if (!m_rules.Apply()) {
        m_pText->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}
