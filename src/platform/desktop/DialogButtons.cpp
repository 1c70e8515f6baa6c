#include "platform/desktop/DialogButtons.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxSizer* CreateOkCancelRow(wxWindow& dialog) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, wxID_OK, wxString::FromUTF8("確定")), 0, wxRIGHT, 10);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, wxString::FromUTF8("取消")));
    return buttons;
}
