#pragma once

// Curves for tests: a document with a plan origin and a drawing style of its
// own, and curves built from their control points.

#include <initializer_list>
#include <vector>

#include "FakeDocumentServices.h"
#include "foundation/DrawingStyle.h"
#include "objects/2DCurveShape.h"

class CurveTestDocument : public FakeDocumentServices {
public:
    PlanDrawOrigin GetPlanDrawOrigin(const draw::DrawContext& /*dc*/) const override {
        return origin;
    }
    DrawingStyle GetCurrentDrawingStyle() const override { return style; }

    PlanDrawOrigin origin{0, 0, 100};
    DrawingStyle style;
};

// Control points in plan coordinates (y up), in the order A0, H0, A1, H1, ...
inline C2DCurveShape MakeCurve(std::initializer_list<CVector2D> points,
                               int closeMode = C2DCurveShape::kOpen) {
    C2DCurveShape curve;
    curve.SetControlPoints(std::vector<CVector2D>(points));
    curve.SetCloseMode(closeMode);
    return curve;
}

// A polyline as the line tools store one: every click twice, as an anchor
// with its handle on it.
inline C2DCurveShape MakePolyline(std::initializer_list<CVector2D> clicks,
                                  int closeMode = C2DCurveShape::kOpen) {
    std::vector<CVector2D> points;
    for (const CVector2D& click : clicks) {
        points.push_back(click);
        points.push_back(click);
    }
    C2DCurveShape curve;
    curve.SetPointsFromList(points, 1);
    curve.SetCloseMode(closeMode);
    return curve;
}
