/*
 * Registers a dialog for each settings request type in the shared dialog-runner registry and takes
 * those registrations away again. InstallSettingsDialogs pairs each dialog class with the rules or
 * request type it edits, so that a request of that type is run by that dialog.
 * RemoveSettingsDialogs puts an empty runner in place for each type it lists.
 */
#include "shell/SettingsDialogs.h"

#include "output/CustomScaleRules.h"
#include "plan2d/ObjectKindFilter.h"
#include "plan2d/ObjectKindFilterDlg.h"
#include "shell/3DWindowSizeDlg.h"
#include "shell/3DWindowSizeRules.h"
#include "shell/ArrayCopyDlg.h"
#include "shell/ArrayCopyRules.h"
#include "shell/CustomScaleDlg.h"
#include "shell/DialogRunners.h"
#include "shell/ImageResolutionDlg.h"
#include "shell/ImportHeightDlg.h"
#include "shell/ImportHeightRules.h"
#include "shell/MirrorToleranceDlg.h"
#include "shell/MirrorToleranceRules.h"
#include "shell/OutputSettings.h"
#include "shell/OutputSettingsDlg.h"
#include "shell/OutputSizeDlg.h"
#include "shell/PageSetup.h"
#include "shell/ViewPointListDlg.h"
#include "shell/ViewPointListRules.h"
#include "shell/ViewPointNameDlg.h"
#include "shell/ViewPointNameRules.h"
#include "view3d/ImageOutputSizeRequest.h"
#include "view3d/OutputSizeRules.h"

void InstallSettingsDialogs() {
    InstallDialogRunner<CViewPointNameDlg, CViewPointNameRules>();
    InstallDialogRunner<CViewPointListDlg, CViewPointListRules>();
    InstallDialogRunner<CMirrorToleranceDlg, CMirrorToleranceRules>();
    InstallDialogRunner<CImportHeightDlg, CImportHeightRules>();
    InstallDialogRunner<CObjectKindFilterDlg, CObjectKindFilter>();
    InstallDialogRunner<COutputSettingsDlg, OutputSettingsRequest>();
    InstallDialogRunner<COutputSizeDlg, COutputSizeRules>();
    InstallDialogRunner<C3DWindowSizeDlg, C3DWindowSizeRules>();
    InstallDialogRunner<CImageResolutionDlg, ImageOutputSizeRequest>();
    InstallDialogRunner<CCustomScaleDlg, CCustomScaleRules>();
    // Page setup is installed through its own function rather than as a dialog and type pair.
    InstallPageSetupDialog();
    InstallDialogRunner<CArrayCopyDlg, CArrayCopyRules>();
}

void RemoveSettingsDialogs() {
    // Each call gives one request type an empty runner, replacing the dialog that
    // InstallSettingsDialogs set for it.
    SetDialogRunner<CViewPointNameRules>({});
    SetDialogRunner<CViewPointListRules>({});
    SetDialogRunner<CMirrorToleranceRules>({});
    SetDialogRunner<CImportHeightRules>({});
    SetDialogRunner<CObjectKindFilter>({});
    SetDialogRunner<OutputSettingsRequest>({});
    SetDialogRunner<COutputSizeRules>({});
    SetDialogRunner<C3DWindowSizeRules>({});
    SetDialogRunner<ImageOutputSizeRequest>({});
    SetDialogRunner<CArrayCopyRules>({});
}
