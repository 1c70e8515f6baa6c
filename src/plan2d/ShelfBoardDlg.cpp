/*
 * Builds the shelf board dialog: two edits in centimetres, filled from the rules' texts. On OK it
 * writes both texts back and lets the rules confirm them before closing.
 */
#include "plan2d/ShelfBoardDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "plan2d/ShelfBoardRules.h"
#include "platform/desktop/DialogButtons.h"

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// A row of the label, the edit and its unit.
void AddEditRow(wxWindow* parent, wxFlexGridSizer& grid, const char* label, wxTextCtrl* edit) {
    // Three cells per row, matching the three-column grid.
    grid.Add(new wxStaticText(parent, wxID_ANY, Utf8(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(new wxStaticText(parent, wxID_ANY, Utf8("公分")), 0, wxALIGN_CENTER_VERTICAL);
}

}  // namespace

CShelfBoardDlg::CShelfBoardDlg(CShelfBoardRules& rules, wxWindow* parent)
    : wxDialog(parent, kDialogId, Utf8("設定板厚與底高")), m_rules(rules) {
    m_pThickness = new wxTextCtrl(this, kThicknessId, wxString::FromUTF8(rules.GetThicknessText()));
    m_pBase = new wxTextCtrl(this, kBaseId, wxString::FromUTF8(rules.GetBaseText()));
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    AddEditRow(this, *grid, "板厚 :", m_pThickness);
    AddEditRow(this, *grid, "底高 :", m_pBase);
    wxSizer* buttons = CreateOkCancelRow(*this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CShelfBoardDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

void CShelfBoardDlg::OnOk(wxCommandEvent&) {
    // The texts are passed back unchecked. Confirm reads them, so both must be set before it runs.
    m_rules.SetThicknessText(m_pThickness->GetValue().utf8_string());
    m_rules.SetBaseText(m_pBase->GetValue().utf8_string());
    m_rules.Confirm();
    EndModal(wxID_OK);
}

bool RunShelfBoardDialog(CShelfBoardRules& rules) {
    // Without an application object the dialog has no parent.
    CShelfBoardDlg dialog(rules, wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr);
    return dialog.ShowModal() == wxID_OK;
}
