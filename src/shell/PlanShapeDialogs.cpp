/*
 * Registers a runner for each plan-shape request type. Each runner shows the matching modal dialog
 * over the application's top window and returns true only when the dialog ends with OK. The five
 * editors installed through InstallDialog take the request itself. The note and picture requests
 * are unpacked into the objects their dialogs take.
 */
#include "shell/PlanShapeDialogs.h"

#include <wx/app.h>

#include "foundation/DialogSeam.h"
#include "plan2d/HatchPicker.h"
#include "plan2d/NoteDialogs.h"
#include "plan2d/PictureSizeRules.h"
#include "plan2d/PlanNoteDialogRequests.h"
#include "plan2d/ShapeEditDlg.h"
#include "plan2d/ShapeSizeDlg.h"
#include "plan2d/ShelfBoardDlg.h"
#include "plan2d/ShelfBoardRules.h"
#include "plan2d/SurfaceFillDlg.h"
#include "plan2d/ThicknessDlg.h"
#include "plan2d/ThicknessRules.h"

namespace {

// Without an application object the dialogs get no parent.
wxWindow* DialogParent() {
    return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

// Dialog must be constructible from a Request reference and a parent window; the request is edited
// in place by the dialog.
template <class Dialog, class Request>
void InstallDialog() {
    SetDialogRunner<Request>([](Request& request) {
        Dialog dialog(request, DialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
}

}  // namespace

void InstallPlanShapeDialogs() {
    InstallDialog<CLineEditDlg, CLineEditRules>();
    InstallDialog<CRectEditDlg, CRectEditRules>();
    InstallDialog<CCircleEditDlg, CCircleEditRules>();
    InstallDialog<CSurfaceFillDlg, CSurfaceFillRules>();
    InstallDialog<CHatchPickerDlg, CHatchPickerRules>();
    SetDialogRunner<CThicknessRules>(RunThicknessDialog);
    SetDialogRunner<CShelfBoardRules>(RunShelfBoardDialog);
    // The note, document and picture pointers are dereferenced, so every such request must carry
    // them non-null.
    SetDialogRunner<DimensionLabelRequest>([](DimensionLabelRequest& request) {
        CDimensionLabelDlg dialog(*request.note, DialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
    SetDialogRunner<TextInputRequest>([](TextInputRequest& request) {
        CTextInputDlg dialog(*request.note, DialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
    SetDialogRunner<PictureSizeRequest>([](PictureSizeRequest& request) {
        CShapeSizeDlg dialog(*request.doc, *request.picture, DialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
}

// Each type set in InstallPlanShapeDialogs gets an empty runner here, so a type added there needs
// a matching line here.
void RemovePlanShapeDialogs() {
    SetDialogRunner<CLineEditRules>({});
    SetDialogRunner<CRectEditRules>({});
    SetDialogRunner<CCircleEditRules>({});
    SetDialogRunner<CSurfaceFillRules>({});
    SetDialogRunner<CHatchPickerRules>({});
    SetDialogRunner<CThicknessRules>({});
    SetDialogRunner<CShelfBoardRules>({});
    SetDialogRunner<DimensionLabelRequest>({});
    SetDialogRunner<TextInputRequest>({});
    SetDialogRunner<PictureSizeRequest>({});
}
