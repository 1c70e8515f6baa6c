/*
 * Registers the real dialog behind each settings request and can unregister them.
 * InstallSettingsDialogs pairs each dialog class with the rules or request type it is shown for,
 * and installs the page setup dialog through its own function. RemoveSettingsDialogs gives each
 * rules type it lists an empty runner. Install has to run before any of these requests is raised,
 * and Remove afterwards. A type left out of Remove keeps the runner that Install gave it.
 */
#include "shell/dialogseams/SettingsDialogs.h"

#include "output/CustomScaleRules.h"
#include "plan2d/ObjectKindFilter.h"
#include "plan2d/ObjectKindFilterDlg.h"
#include "shell/dialogs/3DWindowSizeDlg.h"
#include "shell/dialogs/3DWindowSizeRules.h"
#include "shell/dialogs/ArrayCopyDlg.h"
#include "shell/dialogs/ArrayCopyRules.h"
#include "shell/dialogs/CustomScaleDlg.h"
#include "shell/dialogs/DialogRunners.h"
#include "shell/dialogs/ImageResolutionDlg.h"
#include "shell/dialogs/ImportHeightDlg.h"
#include "shell/dialogs/ImportHeightRules.h"
#include "shell/dialogs/MirrorToleranceDlg.h"
#include "shell/dialogs/MirrorToleranceRules.h"
#include "shell/dialogs/OutputSettings.h"
#include "shell/dialogs/OutputSettingsDlg.h"
#include "shell/dialogs/OutputSizeDlg.h"
#include "shell/dialogs/ViewPointListDlg.h"
#include "shell/dialogs/ViewPointListRules.h"
#include "shell/dialogs/ViewPointNameDlg.h"
#include "shell/dialogs/ViewPointNameRules.h"
#include "shell/printing/PageSetup.h"
#include "view3d/ImageOutputSizeRequest.h"
#include "view3d/OutputSizeRules.h"

// InstallDialogRunner<Dialog, Rules> ties one rules type to the dialog class that edits it. Each
// line stands alone, so the order of the lines only matters if two lines name the same rules type.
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
    // The page setup dialog does not go through the template pairing; its own installer sets it
    // up.
    InstallPageSetupDialog();
    InstallDialogRunner<CArrayCopyDlg, CArrayCopyRules>();
}

// Passing {} as the runner empties the slot for that rules type, so after this a request of that
// type has no dialog behind it.
void RemoveSettingsDialogs() {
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
