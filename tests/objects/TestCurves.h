#pragma once

// Curves for tests, built from their control points.

#include <initializer_list>
#include <vector>

#include "objects/2DCurveShape.h"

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
