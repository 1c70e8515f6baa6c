/*
 * Builds the width and height boxes, their "像素" label and the "等比例" check on a parent window: a
 * two-row grid sits above the check in one vertical sizer, which a dialog gets through GetSizer.
 * The boxes show the texts of a CProportionalSizeTexts. When a box loses focus, both texts go to
 * that box's edit rule, and ShowTexts then writes the rules' width and height back into the boxes.
 * A toggle of the check hands both texts and the new state to TakeData. LayOutSizeDialog places
 * that sizer left of a column of buttons and fits the dialog around both.
 */
#include "shell/dialogs/SizeEdits.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/ProportionalSizeTexts.h"

namespace {

wxStaticText* Label(wxWindow* parent, const char* utf8) {
    return new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(utf8));
}

}  // namespace

CSizeEdits::CSizeEdits(wxWindow* parent, CProportionalSizeTexts& texts) : m_texts(texts) {
    m_pWidth = new wxTextCtrl(parent, kWidthId, wxString());
    m_pHeight = new wxTextCtrl(parent, kHeightId, wxString());
    m_pKeepRatio = new wxCheckBox(parent, kKeepRatioId, wxString::FromUTF8("等比例"));
    m_pKeepRatio->SetValue(texts.GetKeepRatio());

    // Two rows of three cells with 6-pixel gaps; the height row has no unit label, so the spacer
    // added later fills its third cell.
    auto* grid = new wxFlexGridSizer(2, 3, 6, 6);
    grid->Add(Label(parent, "寬 :"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pWidth);
    grid->Add(Label(parent, "像素"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Label(parent, "高 :"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pHeight);
    grid->AddSpacer(0);
    m_pSizer = new wxBoxSizer(wxVERTICAL);
    m_pSizer->Add(grid);
    m_pSizer->Add(m_pKeepRatio, 0, wxTOP, 8);

    // The rules compare with the texts taken before, so the edits go to
    // them only when one is left.
    m_pWidth->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        m_texts.OnWidthEdited(m_pWidth->GetValue().utf8_string(),
                              m_pHeight->GetValue().utf8_string());
        ShowTexts();
        // Skip passes the focus event on to the toolkit's own handling after the rules have run.
        event.Skip();
    });
    m_pHeight->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        m_texts.OnHeightEdited(m_pWidth->GetValue().utf8_string(),
                               m_pHeight->GetValue().utf8_string());
        ShowTexts();
        event.Skip();
    });
    // The boxes are not rewritten here; the rules' texts reach them at the next focus loss or
    // ShowTexts call.
    m_pKeepRatio->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_texts.TakeData(m_pWidth->GetValue().utf8_string(), m_pHeight->GetValue().utf8_string(),
                         m_pKeepRatio->GetValue());
    });
    ShowTexts();
}

bool CSizeEdits::IsKeepRatioChecked() const {
    return m_pKeepRatio->GetValue();
}

void CSizeEdits::ShowTexts() {
    // ChangeValue, unlike SetValue, sends no text event, so writing the rules' texts raises no
    // edit of its own.
    m_pWidth->ChangeValue(wxString::FromUTF8(m_texts.GetWidthText()));
    m_pHeight->ChangeValue(wxString::FromUTF8(m_texts.GetHeightText()));
}

void LayOutSizeDialog(wxDialog& dialog, const CSizeEdits& edits,
                      std::initializer_list<wxButton*> buttons) {
    auto* side = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : buttons) {
        // Every button but the last gets a 6-pixel gap below it; buttons are told apart by
        // pointer.
        side->Add(button, 0, wxEXPAND | (button != *(buttons.end() - 1) ? wxBOTTOM : 0), 6);
    }
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(edits.GetSizer(), 0, wxALL, 10);
    sizer->Add(side, 0, wxALL, 10);
    dialog.SetSizerAndFit(sizer);
    (*buttons.begin())->SetDefault();
    // A dialog with no parent keeps the position the toolkit gives it.
    if (dialog.GetParent() != nullptr) {
        dialog.CentreOnParent();
    }
}
