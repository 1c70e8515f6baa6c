/*
 * Builds a form from a CShapeEditRules: the colour swatch, then a label and an edit per field in a
 * two-column grid, then OK and Cancel. The rules own the colour and the values; the dialog keeps
 * only its controls. On OK the texts go back to the rules in field order. A refusal keeps the
 * dialog open on the refused edit, and acceptance ends it modally.
 */
#include "plan2d/ShapeEditDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "plan2d/ColourSwatch.h"
#include "platform/desktop/DialogButtons.h"

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

CShapeEditDlg::CShapeEditDlg(CShapeEditRules& rules, wxWindow* parent)
    : wxDialog(parent, rules.DialogId(), Utf8(rules.Caption())), m_rules(rules) {
    // Two columns, a label beside its control, with gaps of 6 and 10.
    auto* grid = new wxFlexGridSizer(2, 6, 10);
    grid->Add(new wxStaticText(this, wxID_ANY, Utf8("顏色")), 0, wxALIGN_CENTER_VERTICAL);
    m_pSwatch = new CColourSwatch(this, CShapeEditRules::kColourSwatchId, rules.GetColour());
    m_pSwatch->Bind(wxEVT_LEFT_DOWN, &CShapeEditDlg::OnSwatchClick, this);
    grid->Add(m_pSwatch);
    for (const ShapeEditField& field : rules.Fields()) {
        grid->Add(new wxStaticText(this, wxID_ANY, Utf8(field.label)), 0, wxALIGN_CENTER_VERTICAL);
        // Each edit takes its field's id and its value written by FormatValue.
        auto* edit = new wxTextCtrl(this, field.id,
                                    wxString::FromUTF8(CShapeEditRules::FormatValue(field.value)),
                                    wxDefaultPosition, wxSize(100, -1));
        grid->Add(edit);
        // m_edits follows the order of Fields(), which OnOk relies on to index the texts and the
        // refused edit.
        m_edits.push_back(edit);
    }
    wxSizer* buttons = CreateOkCancelRow(*this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    // This handler does not skip, so the default OK handling never runs; only an accepted set of
    // values calls EndModal.
    Bind(wxEVT_BUTTON, &CShapeEditDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

void CShapeEditDlg::OnSwatchClick(wxMouseEvent&) {
    m_rules.PickColour();
    // After a cancelled colour dialog the swatch shows the colour it already had.
    m_pSwatch->SetColour(m_rules.GetColour());
}

void CShapeEditDlg::OnOk(wxCommandEvent&) {
    std::vector<std::string> texts;
    for (const wxTextCtrl* edit : m_edits) {
        texts.push_back(edit->GetValue().utf8_string());
    }
    int refused = 0;
    if (!m_rules.Accept(texts, &refused)) {
        // Accept sets refused to the first field that failed.
        wxTextCtrl* edit = m_edits[size_t(refused)];
        edit->SetFocus();
        edit->SelectAll();
        return;
    }
    EndModal(wxID_OK);
}
