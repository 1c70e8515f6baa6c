#include "plan2d/PlanStyleApply.h"

#include "document/DesignScene.h"
#include "objects/2DLineShape.h"
#include "objects/2DShape.h"
#include "objects/ObjectTypeCodes.h"

namespace {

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

}  // namespace

bool ApplyPenToSelectedShapes(CDesignScene& scene, int32_t style, int32_t width) {
    bool changed = false;
    for (const int type : {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType}) {
        for (CDesignObject* object : scene.Selected(type)) {
            auto* shape = dynamic_cast<C2DShape*>(object);
            if (shape == nullptr) {
                continue;
            }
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
