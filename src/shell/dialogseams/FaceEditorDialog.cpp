/*
 * Runs CWallFaceEditDlg over one face of a wall object in the active document. The openings' door,
 * window and frame models come from a furniture browser opened modally over the editor.
 * InstallFaceEditorDialog registers this function as the face editor.
 */
#include "shell/dialogseams/FaceEditorDialog.h"

#include <wx/app.h>

#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "library/ui/FurnitureBrowserDlg.h"
#include "objects/ModelObject.h"
#include "plan2d/faceedit/WallFaceEditDlg.h"
#include "plan2d/faceedit/openings/DocumentFaceOpeningModels.h"
#include "plan2d/faceedit/openings/WallObjectFaceSurface.h"

namespace {

// The browser in door-and-window or door-frame mode, modal over the face
// editor; it ends once a model is placed.
FaceModelChoice RunOpeningBrowser(CHousDoc& doc, int mode, wxWindow* parent) {
    CFurnitureBrowserDlg browser(doc, mode, parent);
    browser.ShowModal();
    // The dynamic_cast gives null when the last placed object is not a CModelObject.
    return {dynamic_cast<CModelObject*>(browser.GetLastPlacedObject()), browser.GetDoorFlag()};
}

}  // namespace

FaceEditorAnswer RunFaceEditorDialog(CWallObject& surface, int face) {
    CHousDoc* doc = GetActiveHousDoc();
    // Without an active document no dialog opens and the answer is Cancel.
    if (doc == nullptr) {
        return FaceEditorAnswer::Cancel;
    }
    // Captured by reference and set once the editor exists, so every browser it opens takes the
    // editor as its parent.
    wxWindow* editor = nullptr;
    CWallObjectFaceSurface faceSurface(surface);
    CDocumentFaceOpeningModels openings(
        *doc, surface, [doc, &editor](int mode) { return RunOpeningBrowser(*doc, mode, editor); });
    CWallFaceEditDlg dialog(faceSurface, face, openings,
                            wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr);
    editor = &dialog;
    return dialog.ShowModal() == wxID_OK ? FaceEditorAnswer::Ok : FaceEditorAnswer::Cancel;
}

void InstallFaceEditorDialog() {
    InstallFaceEditor(RunFaceEditorDialog);
}
