/*
 * Implements the prompt seam's handlers with wx dialogs: message boxes, file-name choosers, the
 * load warning, the refine level and the plan style, all registered by InstallPromptDialogs.
 * Message boxes get Chinese button labels, the program's name as caption, and a
 * CMessageCaptionRoom for as long as they show. File choosers get case-blind filters, and save
 * choosers also get whole-name selection and, when asked to confirm overwriting, the written-name
 * handling. Extra controls reach the toolkit through a global pointer that CShownExtras sets for
 * one dialog and then restores.
 */
#include "shell/dialogseams/PromptDialogs.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <utility>

#include "foundation/FileDialogExtras.h"
#include "foundation/FileDialogFilter.h"
#include "foundation/RefineLevelPrompt.h"
#include "foundation/ResourceStrings.h"
#include "foundation/wx/MessageBoxParts.h"
#include "plan2d/PlanStyleDialogSeam.h"
#include "plan2d/PlanStyleDlg.h"
#include "shell/dialogs/DialogRunners.h"
#include "shell/dialogs/LoadWarningDlg.h"
#include "shell/dialogs/RefineLevelDlg.h"
#include "shell/dialogseams/CaseBlindFilters.h"
#include "shell/dialogseams/MessageCaptionRoom.h"
#include "shell/dialogseams/WholeNameSelection.h"
#include "shell/dialogseams/WrittenNameInChooser.h"
#include "shell/filedialogs/FileDialogExtrasPanels.h"

namespace {

// The program's name in the string table, the caption of its message boxes.
constexpr unsigned kApplicationNameStringId = 57344;

wxString ToWx(const std::string& text) {
    return wxString::FromUTF8(text);
}

// A file dialog the caller gave no title takes the one the desktop's own
// Chinese dialogs show.
wxString FileDialogTitle(const FileNameRequest& request) {
    if (!request.title.empty()) {
        return ToWx(request.title);
    }
    return wxString::FromUTF8(request.save ? "另存新檔" : "開啟舊檔");
}

// An empty string from the table falls back to the application's display name.
wxString MessageCaption() {
    const std::string name = LoadResourceString(kApplicationNameStringId);
    return name.empty() ? wxTheApp->GetAppDisplayName() : ToWx(name);
}

// YesNoCancel leaves the switch and takes the final return, as does any value outside the enum.
long ButtonStyle(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok:
            return wxOK;
        case PromptButtons::OkCancel:
            return wxOK | wxCANCEL;
        case PromptButtons::YesNo:
            return wxYES_NO;
        case PromptButtons::YesNoCancel:
            break;
    }
    return wxYES_NO | wxCANCEL;
}

// The extras of the file dialog being shown: the toolkit's creator of extra
// controls is a plain function.
IFileDialogExtras* g_pShownExtras = nullptr;

// The toolkit calls this while building the dialog; it reads the extras that CShownExtras
// installed.
wxWindow* CreateShownExtras(wxWindow* dialog) {
    return g_pShownExtras != nullptr ? CreateFileDialogExtrasPanel(dialog, *g_pShownExtras)
                                     : nullptr;
}

class CShownExtras {
public:
    // The earlier pointer is saved and put back on destruction, so a dialog shown inside another
    // restores the outer one's extras.
    explicit CShownExtras(IFileDialogExtras* extras)
        : m_previous(std::exchange(g_pShownExtras, extras)) {}
    ~CShownExtras() { g_pShownExtras = m_previous; }
    CShownExtras(const CShownExtras&) = delete;
    CShownExtras& operator=(const CShownExtras&) = delete;

private:
    IFileDialogExtras* m_previous;
};

}  // namespace

PromptAnswer ShowMessageDialog(const MessageRequest& request) {
    wxMessageDialog dialog(SeamDialogParent(), ToWx(request.text), MessageCaption(),
                           ButtonStyle(request.buttons) | PromptIconStyle(request.icon) | wxCENTRE |
                               (request.cancelDefault ? wxCANCEL_DEFAULT : 0));
    SetChineseButtonLabels(dialog);
    // Made after the dialog is built and destroyed after ShowModal returns, so the widening hook
    // covers only this box.
    const CMessageCaptionRoom captionRoom;
    return PromptAnswerOf(dialog.ShowModal());
}

std::optional<std::string> ShowFileNameDialog(const FileNameRequest& request) {
    // An open chooser accepts only existing files; overwriting is confirmed only when the request
    // asks for it.
    const long style = request.save
                           ? wxFD_SAVE | (request.overwritePrompt ? wxFD_OVERWRITE_PROMPT : 0)
                           : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const std::string wildcard = ToDialogWildcard(request.filter);
    wxFileDialog dialog(
        SeamDialogParent(), FileDialogTitle(request), ToWx(request.folder),
        ToWx(request.defaultName),
        wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : ToWx(wildcard), style);
    dialog.SetFilterIndex(request.filterIndex);
    ListFilesWhateverTheirCase(dialog, request.filter);
    // Held in an optional so it exists only for a save with an overwrite prompt, and lives until
    // the function returns.
    std::optional<CWrittenNameInChooser> writtenName;
    if (request.save) {
        SelectWholeNameWhenFocused(dialog);
        if (request.overwritePrompt) {
            writtenName.emplace(dialog, request.filter);
        }
    }
    // Set even when the request has no extras, so no earlier dialog's extras can reach this one.
    const CShownExtras shown(request.extras);
    if (request.extras != nullptr) {
        dialog.SetExtraControlCreator(CreateShownExtras);
    }
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    std::string path = dialog.GetPath().utf8_string();
    // An empty path is answered as a cancel.
    if (path.empty()) {
        return std::nullopt;
    }
    if (request.save) {
        // A saved name gets the filter's default extension added by AddDefaultExtension.
        path = AddDefaultExtension(std::move(path), request.filter);
    }
    // The extras close on what was chosen, whatever they saw last.
    if (request.extras != nullptr) {
        request.extras->OnSelectionChange(path, dialog.GetFilterIndex());
    }
    return path;
}

static bool RunPlanStyleDialogBox(CPlanStyleChoice& choice) {
    CPlanStyleDlg dialog(choice, SeamDialogParent());
    return dialog.ShowModal() == wxID_OK;
}

// True when the dialog's result is non-zero, however it was closed.
bool ShowLoadWarningDialog(std::string_view format, std::string_view path) {
    CLoadWarningDlg dialog(format, path, SeamDialogParent());
    dialog.ShowModal();
    return dialog.GetResult() != 0;
}

// Only handlers are set here; nothing in this file removes them.
void InstallPromptDialogs() {
    SetMessageHandler(ShowMessageDialog);
    SetFileNameHandler(ShowFileNameDialog);
    SetLoadWarningHandler(ShowLoadWarningDialog);
    SetRefineLevelHandler(AskRefineLevelDialog);
    SetPlanStyleDialogRunner(RunPlanStyleDialogBox);
}
