/*
 * RunPageSetup hands the program's print data to the dialog seam's runner. The runner installed
 * here edits a copy in the toolkit's dialog and writes it back only on OK, so Cancel changes
 * nothing.
 */
#include "shell/printing/PageSetup.h"

#include <wx/printdlg.h>

#include "foundation/DialogSeam.h"
#include "shell/dialogs/DialogRunners.h"
#include "shell/printing/ProgramPrintData.h"

bool RunPageSetup() {
    PageSetupRequest request{ProgramPrintData()};
    return RunDialog(request);
}

void InstallPageSetupDialog() {
    SetDialogRunner<PageSetupRequest>([](PageSetupRequest& request) {
        wxPageSetupDialogData setup(request.data);
        wxPageSetupDialog dialog(SeamDialogParent(), &setup);
        if (dialog.ShowModal() != wxID_OK) {
            return false;
        }
        request.data = dialog.GetPageSetupDialogData().GetPrintData();
        return true;
    });
}
