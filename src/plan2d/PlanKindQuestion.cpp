/*
 * Asks which of the caught object kinds to keep through the kind filter dialog, or keeps every
 * caught kind when no dialog runner exists.
 */
#include "plan2d/PlanKindQuestion.h"

#include "foundation/DialogSeam.h"
#include "plan2d/ObjectKindFilter.h"

std::optional<uint32_t> AskKindsToKeep(uint32_t caughtKinds) {
    if (!HasDialogRunner<CObjectKindFilter>()) {
        return caughtKinds;
    }
    CObjectKindFilter filter(caughtKinds);
    if (!RunDialog(filter)) {
        return std::nullopt;
    }
    return filter.GetKindMask();
}
