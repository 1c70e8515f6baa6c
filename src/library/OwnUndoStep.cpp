/*
 * Pushes an undo separator before and after apply, so its edits form one step alone.
 */
#include "library/OwnUndoStep.h"

#include "document/HousDoc.h"

void ApplyAsOwnUndoStep(CHousDoc* doc, const std::function<void()>& apply) {
    if (doc != nullptr) {
        doc->PushUndoSeparator();
    }
    apply();
    if (doc != nullptr) {
        doc->PushUndoSeparator();
    }
}
