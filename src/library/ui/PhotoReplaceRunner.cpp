#include "library/ui/PhotoReplaceRunner.h"

#include "foundation/ActiveDocument.h"
#include "foundation/DialogSeam.h"
#include "foundation/wx/DialogParent.h"
#include "library/LibraryBrowserTree.h"
#include "library/ModelAttr2.h"
#include "library/ui/PhotoBrowserDlg.h"

namespace {

bool RunPhotoReplace(PhotoReplaceRequest& /*request*/) {
    CHousDoc* doc = GetActiveHousDoc();
    if (doc == nullptr) {
        return false;
    }
    // Over the attribute sheet that asked for it; placing a picture ends the
    // dialog with OK.
    CPhotoBrowserDlg dialog(*doc, kBrowserModeReplace, SeamDialogParent());
    return dialog.ShowModal() == wxID_OK;
}

}  // namespace

void InstallPhotoReplaceRunner() {
    SetDialogRunner<PhotoReplaceRequest>(RunPhotoReplace);
}

void RemovePhotoReplaceRunner() {
    SetDialogRunner<PhotoReplaceRequest>({});
}
