#include "shell/ShowcaseDialogs.h"

#include <wx/app.h>

#include "foundation/DialogSeam.h"
#include "shell/ShowGroupDlg.h"
#include "shell/ShowGroupNameRules.h"
#include "shell/ShowInfoDlg.h"
#include "shell/ShowcaseManageDlg.h"
#include "shell/ShowcaseManageRules.h"

namespace {

wxWindow* DialogParent() {
    // The dialog open at the moment owns the small dialogs it asks for.
    if (wxWindow* active = wxGetActiveWindow()) {
        return wxGetTopLevelParent(active);
    }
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

void InstallShowcaseDialogs() {
    InstallDialog<CShowcaseManageDlg, CShowcaseManageRules>();
    InstallDialog<CShowGroupDlg, CShowGroupNameRules>();
    InstallDialog<CShowInfoDlg, ShowInfoRequest>();
}

void RemoveShowcaseDialogs() {
    SetDialogRunner<CShowcaseManageRules>({});
    SetDialogRunner<CShowGroupNameRules>({});
    SetDialogRunner<ShowInfoRequest>({});
}

void RunShowcaseManager(CHousDoc& document) {
    CShowcaseManageRules rules(document);
    RunDialog(rules);
}
