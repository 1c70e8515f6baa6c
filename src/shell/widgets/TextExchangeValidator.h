#pragma once

#include <wx/validate.h>

#include <functional>
#include <string>
#include <string_view>

// The data exchange of one edit through its rules: the edit shows the text
// the rules give, and its text goes back to rules that read numbers in the
// C locale and refuse, with their message, what they cannot take.
class CTextExchangeValidator : public wxValidator {
public:
    using ShowText = std::function<std::string()>;
    // False refuses the text; the rules have said why.
    using TakeText = std::function<bool(std::string_view)>;

    CTextExchangeValidator(ShowText show, TakeText take);

    wxObject* Clone() const override;
    // The text is checked as it is taken.
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    ShowText m_show;
    TakeText m_take;
};
