/*
 * Registers the texture browser as the runner of TexturePickRequest. The browser opens in replace
 * mode over the seam's dialog parent, preset to the request's path. On OK the chosen path is
 * stored in the request.
 */
#include "library/ui/TexturePickRunner.h"

#include "foundation/ActiveDocument.h"
#include "foundation/DialogSeam.h"
#include "foundation/wx/DialogParent.h"
#include "library/LibraryBrowserTree.h"
#include "library/ModelAttr2.h"
#include "library/ui/TextureBrowserDlg.h"

namespace {

// Returns false with no active document or when the browser is not closed with OK. In both cases
// request.chosen is left unchanged.
bool RunTexturePick(TexturePickRequest& request) {
    CHousDoc* doc = GetActiveHousDoc();
    if (doc == nullptr) {
        return false;
    }
    // Over the attribute sheet that asked for it.
    CTextureBrowserDlg dialog(*doc, kBrowserModeReplace, SeamDialogParent(), request.presetPath);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    request.chosen = dialog.GetTexturePath();
    return true;
}

}  // namespace

void InstallTexturePickRunner() {
    SetDialogRunner<TexturePickRequest>(RunTexturePick);
}

void RemoveTexturePickRunner() {
    SetDialogRunner<TexturePickRequest>({});
}
