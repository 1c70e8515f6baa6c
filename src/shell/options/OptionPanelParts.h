#pragma once

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

// The small pieces the option pages' windows are built from.
namespace option_panel {

inline wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

inline std::string TextOf(const wxTextCtrl* edit) {
    return edit->GetValue().utf8_string();
}

inline wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_ANY) {
    return new wxStaticText(parent, id, wxString::FromUTF8(text));
}

inline wxTextCtrl* Edit(wxWindow* parent, int id, int width = 70) {
    return new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1));
}

inline wxCheckBox* Check(wxWindow* parent, int id, const char* text) {
    return new wxCheckBox(parent, id, wxString::FromUTF8(text));
}

// A label and its control on one row.
inline wxBoxSizer* Row(wxWindow* parent, const char* label, wxWindow* control,
                       const char* unit = nullptr) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Label(parent, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    if (unit != nullptr) {
        row->Add(Label(parent, unit), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    }
    return row;
}

// A titled box of controls laid out top to bottom.
inline wxStaticBoxSizer* Group(wxWindow* parent, const char* title) {
    return new wxStaticBoxSizer(wxVERTICAL, parent, wxString::FromUTF8(title));
}

// A double click on a colour swatch asks for another colour.
inline void OnDoubleClick(wxWindow* swatch, std::function<void()> action) {
    swatch->Bind(wxEVT_LEFT_DCLICK, [action = std::move(action)](wxMouseEvent&) { action(); });
}

}  // namespace option_panel
