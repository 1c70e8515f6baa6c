#include "shell/SettingsDialogs.h"

#include <wx/app.h>

#include "foundation/DialogSeam.h"
#include "plan2d/ObjectKindFilter.h"
#include "plan2d/ObjectKindFilterDlg.h"
#include "shell/ImportHeightDlg.h"
#include "shell/ImportHeightRules.h"
#include "shell/MirrorToleranceDlg.h"
#include "shell/MirrorToleranceRules.h"
#include "shell/OutputSettings.h"
#include "shell/OutputSettingsDlg.h"
#include "shell/ViewPointListDlg.h"
#include "shell/ViewPointListRules.h"
#include "shell/ViewPointNameDlg.h"
#include "shell/ViewPointNameRules.h"

namespace {

wxWindow* DialogParent() {
    return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

template <class Dialog, class Request>
void InstallDialog() {
    SetDialogRunner<Request>([](Request& request) {
        Dialog dialog(request, DialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
}

}  // namespace

void InstallSettingsDialogs() {
    InstallDialog<CViewPointNameDlg, CViewPointNameRules>();
    InstallDialog<CViewPointListDlg, CViewPointListRules>();
    InstallDialog<CMirrorToleranceDlg, CMirrorToleranceRules>();
    InstallDialog<CImportHeightDlg, CImportHeightRules>();
    InstallDialog<CObjectKindFilterDlg, CObjectKindFilter>();
    InstallDialog<COutputSettingsDlg, OutputSettingsRequest>();
}

void RemoveSettingsDialogs() {
    SetDialogRunner<CViewPointNameRules>({});
    SetDialogRunner<CViewPointListRules>({});
    SetDialogRunner<CMirrorToleranceRules>({});
    SetDialogRunner<CImportHeightRules>({});
    SetDialogRunner<CObjectKindFilter>({});
    SetDialogRunner<OutputSettingsRequest>({});
}
