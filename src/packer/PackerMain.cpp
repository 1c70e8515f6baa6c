// velmora-packer: installs a packaged model file into the library of the
// program folder. Started by the program without a terminal, so it says
// everything in message boxes and ends with one.

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/msgdlg.h>

#include <optional>
#include <string>

#include "foundation/Prompt.h"
#include "foundation/wx/MessageBoxParts.h"
#include "foundation/wx/ProgramLanguage.h"
#include "packer/ModelPackageInstall.h"
#include "platform/fs/UserEnvironment.h"
#include "platform/fs/UserFolders.h"

namespace {

constexpr const char* kCaption = "模型貼圖包裝程式";
constexpr const char* kChooseTitle = "選擇要安裝的模型檔";
constexpr const char* kPackageFilter = "模型檔 (*.qvx)|*.qvx";
constexpr const char* kNoProgramFolderMessage = "找不到程式資料夾：";

wxString ToWx(const std::string& text) {
    return wxString::FromUTF8(text);
}

PromptAnswer ShowMessageBox(const MessageRequest& request) {
    long style = wxCENTRE;
    switch (request.buttons) {
        case PromptButtons::Ok:
            style |= wxOK;
            break;
        case PromptButtons::OkCancel:
            style |= wxOK | wxCANCEL | wxCANCEL_DEFAULT;
            break;
        case PromptButtons::YesNo:
        case PromptButtons::YesNoCancel:
            // Replacing an installed model cannot be taken back.
            style |= wxYES_NO | wxNO_DEFAULT |
                     (request.buttons == PromptButtons::YesNoCancel ? wxCANCEL : 0);
            break;
    }
    wxMessageDialog dialog(nullptr, ToWx(request.text), ToWx(kCaption),
                           style | PromptIconStyle(request.icon));
    SetChineseButtonLabels(dialog);
    return PromptAnswerOf(dialog.ShowModal());
}

std::optional<std::string> ChoosePackage() {
    wxFileDialog dialog(nullptr, ToWx(kChooseTitle), wxString(), wxString(), ToWx(kPackageFilter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetPath().utf8_string();
}

// 0 when the package was installed or the installed one kept.
int RunPacker(int argc, char** argv) {
    SetMessageHandler(ShowMessageBox);
    const pfs::Result<std::filesystem::path> programFolder =
        pfs::ResolveProgramFolder(std::nullopt, pfs::UserEnvironment::FromProcess());
    if (!programFolder) {
        ShowMessage(kNoProgramFolderMessage + programFolder.Error(), PromptButtons::Ok,
                    PromptIcon::Error);
        return 1;
    }
    std::optional<std::string> package;
    if (argc > 1) {
        package = argv[1];
    } else {
        package = ChoosePackage();
    }
    if (!package) {
        return 1;
    }
    const PackageInstallResult result = InstallModelPackage(*package, programFolder.Value());
    ShowMessage(result.message, PromptButtons::Ok,
                result.fine ? PromptIcon::Information : PromptIcon::Error);
    return result.fine ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The file chooser and message boxes speak the program's language.
    SetProgramLocale();
    KeepLocaleThroughToolkitStart();
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        return 1;
    }
    UseChineseToolkitTexts();
    const int code = RunPacker(argc, argv);
    wxEntryCleanup();
    return code;
}
