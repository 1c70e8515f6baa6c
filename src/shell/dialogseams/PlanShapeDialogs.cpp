/*
 * Registers one dialog runner for each plan request type through the dialog seam.
 * InstallDialogRunner pairs a dialog class with its rules type; thickness and shelf board use
 * named run functions. The note and picture-size requests use lambdas that build the dialog on the
 * request's object and return true only on OK. RemovePlanShapeDialogs sets an empty runner for
 * each of the same ten types.
 */
#include "shell/dialogseams/PlanShapeDialogs.h"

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
#include "shell/dialogs/DialogRunners.h"

void InstallPlanShapeDialogs() {
    InstallDialogRunner<CLineEditDlg, CLineEditRules>();
    InstallDialogRunner<CRectEditDlg, CRectEditRules>();
    InstallDialogRunner<CCircleEditDlg, CCircleEditRules>();
    InstallDialogRunner<CSurfaceFillDlg, CSurfaceFillRules>();
    InstallDialogRunner<CHatchPickerDlg, CHatchPickerRules>();
    SetDialogRunner<CThicknessRules>(RunThicknessDialog);
    SetDialogRunner<CShelfBoardRules>(RunShelfBoardDialog);
    // The request's note is dereferenced, so it must not be null.
    SetDialogRunner<DimensionLabelRequest>([](DimensionLabelRequest& request) {
        CDimensionLabelDlg dialog(*request.note, SeamDialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
    SetDialogRunner<TextInputRequest>([](TextInputRequest& request) {
        CTextInputDlg dialog(*request.note, SeamDialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
    SetDialogRunner<PictureSizeRequest>([](PictureSizeRequest& request) {
        // Both the document and the picture come from the request and must not be null.
        CShapeSizeDlg dialog(*request.doc, *request.picture, SeamDialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
}

// Each type set by InstallPlanShapeDialogs is cleared here; a dialog added there needs its line
// here too.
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
