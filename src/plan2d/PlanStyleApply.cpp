/*
 * Copies the document's pen and arrow style onto selected plan shapes, and copies a picked shape's
 * style back into the document. Each apply function reports whether any shape's values differed
 * before they were set. The reverse direction checks every value against the dialog ranges before
 * storing it.
 */
#include "plan2d/PlanStyleApply.h"

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "objects/2DLineShape.h"
#include "objects/2DShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanStyleChoice.h"

namespace {

// Runs the change on each selected line shape that is a C2DLineShape and has heads. Lines with
// kNoHeads are left alone. Because change is called before the OR, it still runs on every line
// after one has already reported a change.
template <typename Change>
bool ChangeSelectedArrows(CDesignScene& scene, Change change) {
    bool changed = false;
    for (CDesignObject* object : scene.Selected(kLineShapeType)) {
        auto* line = dynamic_cast<C2DLineShape*>(object);
        if (line != nullptr && line->GetHeadMode() != C2DLineShape::kNoHeads) {
            changed = change(*line) || changed;
        }
    }
    return changed;
}

// The ranges the style dialogs offer; a shape read from a file may carry
// anything, and an unknown value must not become a new shape's style.
bool IsIn(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

}  // namespace

bool ApplyPenToSelectedShapes(CDesignScene& scene, int32_t style, int32_t width) {
    bool changed = false;
    for (const int type : {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType}) {
        for (CDesignObject* object : scene.Selected(type)) {
            auto* shape = dynamic_cast<C2DShape*>(object);
            if (shape == nullptr) {
                continue;
            }
            // Once changed is true the comparison is skipped, but the setters below still run for
            // every shape.
            changed = changed || shape->GetPenStyle() != style || shape->GetPenWidth() != width;
            shape->SetPenStyle(style);
            shape->SetPenWidth(width);
        }
    }
    return changed;
}

bool ApplyArrowHeadKindToSelectedLines(CDesignScene& scene, int32_t kind) {
    return ChangeSelectedArrows(scene, [kind](C2DLineShape& line) {
        const bool changed = line.GetHeadKind() != kind;
        line.SetHeadKind(kind);
        return changed;
    });
}

bool ApplyArrowDirectionToSelectedLines(CDesignScene& scene, int32_t direction) {
    return ChangeSelectedArrows(scene, [direction](C2DLineShape& line) {
        const bool changed = line.GetHeadMode() != direction;
        line.SetHeadMode(direction);
        return changed;
    });
}

void TakeDrawStyleFromShape(CHousDoc& doc, const CDesignObject& shape) {
    const int type = shape.GetType();
    // The static_cast below relies on this range of type codes holding only C2DShape objects.
    if (type < kLineShapeType || type > kCurveShapeType) {
        return;
    }
    const auto& drawn = static_cast<const C2DShape&>(shape);
    // Style and width are taken together or not at all, so one valid value is not paired with an
    // unchecked one.
    if (IsIn(drawn.GetPenStyle(), 0, 4) &&
        IsIn(drawn.GetPenWidth(), CPlanStyleChoice::kMinWidth, CPlanStyleChoice::kMaxWidth)) {
        doc.SetPenStyle(drawn.GetPenStyle());
        doc.SetPenWidth(drawn.GetPenWidth());
    }
    if (type != kLineShapeType) {
        return;
    }
    const auto& line = static_cast<const C2DLineShape&>(shape);
    if (IsIn(line.GetHeadKind(), 1, 6)) {
        doc.SetArrowHeadKind(line.GetHeadKind());
    }
    if (line.GetHeadMode() != C2DLineShape::kNoHeads) {
        // Any head mode but the end or the start draws heads at both ends.
        doc.SetArrowDirection(IsIn(line.GetHeadMode(), 1, 2) ? line.GetHeadMode() : 3);
    }
}
