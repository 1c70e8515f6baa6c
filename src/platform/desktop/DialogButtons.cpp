/*
 * Builds the shared confirm and cancel row with wxWidgets sizers and lays a dialog's fields above
 * it. The buttons carry wxID_OK and wxID_CANCEL, so a wxDialog's standard handling closes the
 * dialog.
 */
#include "platform/desktop/DialogButtons.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxSizer* CreateOkCancelRow(wxWindow& dialog) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Enter in a field presses OK, as in every desktop dialog.
    auto* ok = new wxButton(&dialog, wxID_OK, wxString::FromUTF8("確定"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, wxString::FromUTF8("取消")));
    return buttons;
}

void LayOutFieldsOverOkCancel(wxWindow& dialog, wxSizer* fields) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(fields, 0, wxALL, 10);
    sizer->Add(CreateOkCancelRow(dialog), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // Fitted before centring, so the centring uses the final size.
    dialog.SetSizerAndFit(sizer);
    dialog.CentreOnParent();
}
