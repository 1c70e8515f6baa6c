/*
 * Draws the XOR rubber-band previews of the shape tools by handing the clicked points and the
 * cursor to the shape class for the current edit mode. Curve previews first pass every point
 * through OnContext, which rounds, flips y and subtracts the context's draw origin. The circle,
 * arc and rectangle classes get the stored points as they are. DrawXorHandleSegment draws the
 * curve's handle line in red through the same conversion.
 */
#include "plan2d/PlanShapePreview.h"

#include <vector>

#include "document/ActiveDocumentValues.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/DCStateSaver.h"
#include "foundation/GeometryMath.h"
#include "foundation/PlanDrawOrigin.h"
#include "foundation/PointList.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DRectShape.h"
#include "platform/draw/DrawContext.h"

namespace {

// The two curve styles that have a preview; any other style draws nothing.
constexpr int kFourClickCurve = 0;
constexpr int kPointOrderCurve = 1;

// The curve previews take points of the context: y flipped, less the origin.
CVector2D OnContext(const CVector2D& stored, const PlanDrawOrigin& origin) {
    // Rounds before flipping: stored (100.4, 50.6) with origin (10, 20) gives (100 - 10, -51 - 20)
    // = (90, -71).
    return CVector2D(RoundToInt(stored.x) - origin.x, RoundToInt(-stored.y) - origin.y);
}

std::vector<CVector2D> OnContext(std::span<const CVector2D> points, const PlanDrawOrigin& origin) {
    std::vector<CVector2D> result;
    result.reserve(points.size());
    for (const CVector2D& point : points) {
        result.push_back(OnContext(point, origin));
    }
    return result;
}

}  // namespace

void DrawShapeToolPreview(draw::DrawContext& dc, const CHousDoc& doc,
                          std::span<const CVector2D> points, const CVector2D& cursor, int flags,
                          bool controlHeld) {
    if (points.empty()) {
        return;
    }
    switch (doc.GetEditMode()) {
        case EditMode::kArcDrawing:
            // The arc ignores Ctrl; only the circle lets it pick the shape kind.
            C2DCircleShape::DrawRubberBand(dc, points, cursor, doc.GetDrawShapeKind(false), flags);
            break;
        case EditMode::kCircleDrawing:
            C2DCircleShape::DrawRubberBand(dc, points, cursor, doc.GetDrawShapeKind(controlHeld),
                                           flags);
            break;
        case EditMode::kRectangleDrawing:
            C2DRectShape::DrawRubberBand(dc, CPointList({points.begin(), points.end()}), cursor,
                                         flags);
            break;
        case EditMode::kCurveDrawing: {
            const int style = doc.Settings().curveStyle;
            if (style != kFourClickCurve && style != kPointOrderCurve) {
                break;
            }
            const PlanDrawOrigin origin = GetPlanDrawOrigin(&dc);
            // Style 0 maps to kFourClickMethod and style 1 to the method numbered after it.
            C2DCurveShape::DrawRubberBand(dc, OnContext(points, origin), OnContext(cursor, origin),
                                          style + C2DCurveShape::kFourClickMethod, flags);
            break;
        }
        default:
            break;
    }
}

void DrawCurveControlPreview(draw::DrawContext& dc, const CHousDoc& doc,
                             std::span<const CVector2D> points) {
    // Only the point-order curve has control lines, and only once a point is clicked.
    if (doc.GetEditMode() != EditMode::kCurveDrawing ||
        doc.Settings().curveStyle != kPointOrderCurve || points.empty()) {
        return;
    }
    C2DCurveShape::DrawControlPreview(dc, OnContext(points, GetPlanDrawOrigin(&dc)),
                                      C2DCurveShape::kAnchorHandleMethod);
}

void DrawXorHandleSegment(draw::DrawContext& dc, const CVector2D& from, const CVector2D& to) {
    const PlanDrawOrigin origin = GetPlanDrawOrigin(&dc);
    const CVector2D a = OnContext(from, origin);
    const CVector2D b = OnContext(to, origin);
    CDCStateSaver saver(dc);
    saver.SelectPen(draw::Pen::Create(draw::PS_SOLID, 0, draw::Rgb(255, 0, 0)));
    // With the XOR pen, drawing the same segment a second time restores the pixels under it, which
    // is how the handle is erased.
    saver.SetROP2(draw::R2_XORPEN);
    dc.MoveTo(RoundToInt(a.x), RoundToInt(a.y));
    dc.LineTo(RoundToInt(b.x), RoundToInt(b.y));
}
