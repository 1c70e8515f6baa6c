/*
 * Installs and removes the runners for the showcase manager, show-group and show-info dialogs, and
 * opens the showcase manager over a document.
 */
#include "shell/ShowcaseDialogs.h"

#include "shell/DialogRunners.h"
#include "shell/ShowGroupDlg.h"
#include "shell/ShowGroupNameRules.h"
#include "shell/ShowInfoDlg.h"
#include "shell/ShowcaseManageDlg.h"
#include "shell/ShowcaseManageRules.h"

void InstallShowcaseDialogs() {
    InstallDialogRunner<CShowcaseManageDlg, CShowcaseManageRules>();
    InstallDialogRunner<CShowGroupDlg, CShowGroupNameRules>();
    InstallDialogRunner<CShowInfoDlg, ShowInfoRequest>();
}

void RemoveShowcaseDialogs() {
    SetDialogRunner<CShowcaseManageRules>({});
    SetDialogRunner<CShowGroupNameRules>({});
    SetDialogRunner<ShowInfoRequest>({});
}

void RunShowcaseManager(CHousDoc& document) {
    // The rules are built over the document and live on this stack frame for the whole run of the
    // dialog.
    CShowcaseManageRules rules(document);
    RunDialog(rules);
}
