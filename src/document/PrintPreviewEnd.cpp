#include "document/PrintPreviewEnd.h"

#include "document/EditMode.h"
#include "document/HousDoc.h"

namespace {

// The plan is drawn again once a print preview is over.
constexpr int kPreviewEndedHint = 995;

}  // namespace

void EndPrintPreview(CHousDoc& doc) {
    if (doc.GetEditMode() != EditMode::kPrintPreview) {
        return;
    }
    doc.SetEditMode(EditMode::kNone);
    doc.UpdateAllViews(kPreviewEndedHint);
}
