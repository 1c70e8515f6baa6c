/*
 * Registers a dialog runner for each of the three design-management request types and clears them
 * again with empty runners. RunShowcaseManager builds the rules on the document and runs the
 * management dialog on them for the length of the call.
 */
#include "shell/showcase/ShowcaseDialogs.h"

#include "shell/dialogs/DialogRunners.h"
#include "shell/showcase/ShowGroupDlg.h"
#include "shell/showcase/ShowGroupNameRules.h"
#include "shell/showcase/ShowInfoDlg.h"
#include "shell/showcase/ShowcaseManageDlg.h"
#include "shell/showcase/ShowcaseManageRules.h"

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
    CShowcaseManageRules rules(document);
    RunDialog(rules);
}
