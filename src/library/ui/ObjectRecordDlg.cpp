/*
 * Edits a catalog record for a model, texture or picture entry in a modal dialog. The three
 * constructors differ only in the entry type they hand to m_rules, then share Build. Build lays
 * out the name, size, price, serial, vendor and description edits and fills them from the rules'
 * initial fields. OK runs the fields through m_rules.Accept, shows them again as checked, and
 * closes only when they were accepted. The reload button asks the rules to refill the fields from
 * file and shows them only when that succeeds.
 */
#include "library/ui/ObjectRecordDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxStaticText* Label(wxWindow* parent, const char* utf8) {
    return new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(utf8));
}

// Gives the edit's text as a UTF-8 std::string, the form that ObjectRecordFields holds.
std::string TextOf(const wxTextCtrl* edit) {
    return edit->GetValue().utf8_string();
}

}  // namespace

// m_rules is built in the initializer list before Build runs, because Build reads the title, the
// reload caption and the initial fields from it.
CObjectRecordDlg::CObjectRecordDlg(const std::string& programFolder, ModelCatalogEntry& entry,
                                   wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString()), m_rules(entry, programFolder) {
    Build();
}

CObjectRecordDlg::CObjectRecordDlg(const std::string& programFolder, TextureCatalogEntry& entry,
                                   wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString()), m_rules(entry, programFolder) {
    Build();
}

CObjectRecordDlg::CObjectRecordDlg(const std::string& programFolder, PictureCatalogEntry& entry,
                                   wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString()), m_rules(entry, programFolder) {
    Build();
}

void CObjectRecordDlg::Build() {
    SetTitle(wxString::FromUTF8(m_rules.GetTitle()));
    const wxSize numberSize(90, -1);
    // The size edits belong to their box, or the toolkit places them over
    // its caption.
    auto* size = new wxStaticBoxSizer(wxHORIZONTAL, this, wxString::FromUTF8("大小(公分)"));
    // The width, depth and height edits and their labels take this box as their parent rather than
    // the dialog.
    wxWindow* sizeBox = size->GetStaticBox();
    m_pName = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, wxSize(260, -1));
    m_pWidth = new wxTextCtrl(sizeBox, kWidthId, wxString(), wxDefaultPosition, numberSize);
    m_pDepth = new wxTextCtrl(sizeBox, kDepthId, wxString(), wxDefaultPosition, numberSize);
    m_pHeight = new wxTextCtrl(sizeBox, kHeightId, wxString(), wxDefaultPosition, numberSize);
    m_pPrice = new wxTextCtrl(this, kPriceId, wxString(), wxDefaultPosition, numberSize);
    m_pSerialNumber = new wxTextCtrl(this, kSerialNumberId);
    m_pVendor = new wxTextCtrl(this, kVendorId);
    m_pDescription = new wxTextCtrl(this, kDescriptionId, wxString(), wxDefaultPosition,
                                    wxSize(260, 80), wxTE_MULTILINE);
    auto* reload = new wxButton(this, kReloadId, wxString::FromUTF8(m_rules.GetReloadButtonText()));
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消"));
    // When the rules report no depth, the depth edit is disabled, but it is still filled by
    // ShowFields and read by ReadFields.
    m_pDepth->Enable(m_rules.HasDepth());

    // Two columns, 6 pixels between rows and 8 between columns, with the second column growable so
    // the edits widen with the dialog.
    auto* fields = new wxFlexGridSizer(2, 6, 8);
    fields->AddGrowableCol(1);
    const auto row = [&](const char* label, wxWindow* control) {
        fields->Add(Label(this, label), 0, wxALIGN_CENTER_VERTICAL);
        fields->Add(control, 0, wxEXPAND);
    };
    row("名稱", m_pName);
    // These labels go into the size box's horizontal row instead of the two-column grid, each
    // label followed by its edit.
    for (const auto& [label, edit] : {std::pair<const char*, wxTextCtrl*>{"寬", m_pWidth},
                                      {"深", m_pDepth},
                                      {"高", m_pHeight}}) {
        size->Add(Label(sizeBox, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        size->Add(edit, 0, wxRIGHT, 8);
    }
    row("價格", m_pPrice);
    row("型號", m_pSerialNumber);
    row("廠商", m_pVendor);
    row("說明", m_pDescription);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(reload, 0, wxRIGHT, 20);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(cancel);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(size, 0, wxEXPAND | wxALL, 10);
    sizer->Add(fields, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    // Sets the sizer and sizes the dialog to fit its content, so the dialog has no fixed size of
    // its own.
    SetSizerAndFit(sizer);

    // The handler is bound on the OK button itself and does not call Skip, so the dialog's default
    // OK handling never runs. Rejected input leaves the dialog open.
    ok->Bind(wxEVT_BUTTON, &CObjectRecordDlg::OnOk, this);
    reload->Bind(wxEVT_BUTTON, &CObjectRecordDlg::OnReload, this);
    // Runs only after every edit exists, since ShowFields writes to each of them.
    ShowFields(m_rules.GetInitialFields());
    if (GetParent() != nullptr) {
        CentreOnParent();
    }
}

// ChangeValue fills the edits without sending text-change events.
void CObjectRecordDlg::ShowFields(const ObjectRecordFields& fields) {
    m_pName->ChangeValue(wxString::FromUTF8(fields.name));
    m_pWidth->ChangeValue(wxString::FromUTF8(fields.width));
    m_pDepth->ChangeValue(wxString::FromUTF8(fields.depth));
    m_pHeight->ChangeValue(wxString::FromUTF8(fields.height));
    m_pPrice->ChangeValue(wxString::FromUTF8(fields.price));
    m_pSerialNumber->ChangeValue(wxString::FromUTF8(fields.serialNumber));
    m_pVendor->ChangeValue(wxString::FromUTF8(fields.vendor));
    m_pDescription->ChangeValue(wxString::FromUTF8(fields.description));
}

// The values are listed in the same order ShowFields uses (name, width, depth, height, price,
// serial number, vendor, description), which has to match the member order of ObjectRecordFields
// for this brace initialisation.
ObjectRecordFields CObjectRecordDlg::ReadFields() const {
    return {TextOf(m_pName),  TextOf(m_pWidth),        TextOf(m_pDepth),  TextOf(m_pHeight),
            TextOf(m_pPrice), TextOf(m_pSerialNumber), TextOf(m_pVendor), TextOf(m_pDescription)};
}

void CObjectRecordDlg::OnOk(wxCommandEvent&) {
    ObjectRecordFields fields = ReadFields();
    // fields is passed as a non-const object, and the result is shown afterwards whatever Accept
    // returns.
    const bool accepted = m_rules.Accept(fields);
    // The sizes and price show as they were checked, accepted or not.
    ShowFields(fields);
    if (accepted) {
        EndModal(wxID_OK);
    }
}

void CObjectRecordDlg::OnReload(wxCommandEvent&) {
    ObjectRecordFields fields = ReadFields();
    // On failure, the edits keep what the person typed.
    if (m_rules.ReloadFromFile(fields)) {
        ShowFields(fields);
    }
}
