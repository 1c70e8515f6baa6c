/*
 * Binds a text edit to two callbacks: one supplies the text to show, the other accepts or refuses
 * what the user typed, both passed as UTF-8.
 */
#include "shell/widgets/TextExchangeValidator.h"

#include <wx/textctrl.h>

#include <utility>

CTextExchangeValidator::CTextExchangeValidator(ShowText show, TakeText take)
    : m_show(std::move(show)), m_take(std::move(take)) {}

wxObject* CTextExchangeValidator::Clone() const {
    // The copy holds its own copies of both callbacks.
    return new CTextExchangeValidator(*this);
}

bool CTextExchangeValidator::TransferToWindow() {
    auto* edit = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (edit == nullptr) {
        return false;
    }
    // Showing the value is no edit by the user.
    edit->ChangeValue(wxString::FromUTF8(m_show()));
    return true;
}

bool CTextExchangeValidator::TransferFromWindow() {
    auto* edit = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (edit == nullptr) {
        return false;
    }
    if (m_take(edit->GetValue().utf8_string())) {
        return true;
    }
    // A refused text leaves the edit focused with all of it selected, ready to be retyped.
    edit->SetFocus();
    edit->SelectAll();
    return false;
}
