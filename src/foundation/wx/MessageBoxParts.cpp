/*
 * Translates between the program's prompt types and wxWidgets message dialogs: icon styles, button
 * labels and the codes a closed dialog returns.
 */
#include "foundation/wx/MessageBoxParts.h"

#include <wx/msgdlg.h>

namespace {

// The bytes are read as UTF-8 whatever the current locale's encoding is.
wxString ToWx(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

long PromptIconStyle(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return wxICON_INFORMATION;
        case PromptIcon::Warning:
            return wxICON_WARNING;
        case PromptIcon::Error:
            return wxICON_ERROR;
        case PromptIcon::Question:
            // Question leaves the switch to share the fallback, so a value outside the enum also
            // gets the question icon.
            break;
    }
    return wxICON_QUESTION;
}

void SetChineseButtonLabels(wxMessageDialog& dialog) {
    dialog.SetYesNoCancelLabels(ToWx("是"), ToWx("否"), ToWx("取消"));
    dialog.SetOKCancelLabels(ToWx("確定"), ToWx("取消"));
    dialog.SetOKLabel(ToWx("確定"));
}

PromptAnswer PromptAnswerOf(int result) {
    switch (result) {
        case wxID_YES:
            return PromptAnswer::Yes;
        case wxID_NO:
            return PromptAnswer::No;
        case wxID_OK:
            return PromptAnswer::Ok;
        // wxID_CANCEL and every other code land here and give Cancel.
        default:
            break;
    }
    return PromptAnswer::Cancel;
}
