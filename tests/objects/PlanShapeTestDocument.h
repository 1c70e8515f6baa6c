#pragma once

// A document for plan shape tests: a drawing origin and zoom, the style new
// shapes take and the arrow heads lines and dimensions end in. It installs
// itself while it lives.

#include "FakeDocumentServices.h"
#include "foundation/DrawingStyle.h"

class PlanShapeTestDocument : public FakeDocumentServices {
public:
    PlanDrawOrigin GetPlanDrawOrigin(const draw::DrawContext& /*dc*/) const override {
        return origin;
    }
    DrawingStyle GetCurrentDrawingStyle() const override { return style; }
    ArrowHeadStyle GetLineArrowHeadStyle() const override { return lineArrowHead; }
    ArrowHeadStyle GetDimensionArrowHeadStyle() const override { return dimensionArrowHead; }

    PlanDrawOrigin origin{0, 0, 100};
    DrawingStyle style;
    ArrowHeadStyle lineArrowHead{12.0, 25.0, 1};
    ArrowHeadStyle dimensionArrowHead{12.0, 20.0, 6, 0.0, 0.0};
};
