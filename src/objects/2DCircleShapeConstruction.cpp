/*
 * Turns a circle or arc tool's clicked points and cursor into a centre, a box, a new shape in the
 * current drawing style, or an XOR preview. Points arrive in plan coordinates with y upward;
 * shapes and previews negate y to reach the drawing's downward y. Arc modes 1 to 3 build a centre
 * from two clicks and the cursor, then an arc between the clicks; the ellipse modes build a box.
 * DrawRubberBand keeps the last previewed cursor and mode in the shared rubber band state, so the
 * next call can XOR the old preview away before drawing the new one.
 */
#include <cmath>
#include <utility>

#include "foundation/DCStateSaver.h"
#include "foundation/DrawPoint.h"
#include "foundation/DrawingToolkit.h"
#include "foundation/LinePen.h"
#include "foundation/RubberBand.h"
#include "objects/2DCircleShape.h"
#include "objects/DocumentServices.h"
#include "platform/draw/DrawContext.h"

namespace {

// Returned whenever the points build no centre or box; callers test for them by equality.
const CVector2D kNoCentre(kNoPoint);
const CRect2D kNoBox(kNoPoint.x, kNoPoint.y, kNoPoint.x, kNoPoint.y);

// Beyond this a box is no drawing but the blow-up of three nearly collinear
// clicks; its corners would not even fit the stored ints.
constexpr double kLargestCoordinate = 1e9;

// Modes 1 to 3.
bool IsArcMode(int mode) {
    return mode >= C2DCircleShape::kArcThroughPoint &&
           mode <= C2DCircleShape::kArcByCentreOtherSide;
}

// The Ctrl modifier alone, modes 4 and 5, and any other value are none of these, so DrawRubberBand
// draws nothing for them.
bool IsEllipseMode(int mode) {
    switch (mode) {
        case C2DCircleShape::kCircleByCentre:
        case C2DCircleShape::kCircleByDiameter:
        case C2DCircleShape::kCircleThroughPoints:
        case C2DCircleShape::kCircleInSquare:
        case C2DCircleShape::kEllipseByCentre:
        case C2DCircleShape::kEllipseByDiameter:
        case C2DCircleShape::kEllipseInBox:
            return true;
        default:
            return false;
    }
}

bool IsWithinLimit(const CRect2D& box) {
    for (const double v : {box.left, box.top, box.right, box.bottom}) {
        // Written as a negated test so that a NaN side, which compares false, fails as well.
        if (!(std::fabs(v) <= kLargestCoordinate)) {
            return false;
        }
    }
    return true;
}

CRect2D BoxAround(const CVector2D& centre, double radius) {
    return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

// The centre of the circle through the three points; the no-point value
// when they lie on one line.
CVector2D Circumcentre(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2) {
    // Worked relative to p1. The cross product is zero when the three points lie on one line or
    // two of them coincide.
    const CVector2D a = p0 - p1;
    const CVector2D c = p2 - p1;
    const double cross = a.Cross(c);
    // Only an exact zero is caught; nearly collinear points give huge centres, which the limit
    // check rejects later.
    if (cross == 0.0) {
        return kNoCentre;
    }
    const double aa = a.Dot(a);
    const double cc = c.Dot(c);
    const double d = 2.0 * cross;
    return p1 + CVector2D((c.y * aa - a.y * cc) / d, (a.x * cc - c.x * aa) / d);
}

// Where the perpendicular bisector of p0 p1 meets the line through p2
// parallel to p0 p1.
CVector2D CentreOnBisector(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2) {
    const CVector2D mid = (p0 + p1) / 2.0;
    // Horizontal and vertical chords, and coincident points, are handled apart: p0 (0, 0), p1 (4,
    // 0) and p2 (7, 3) give the centre (2, 3).
    if (p0.y == p1.y) {
        return {mid.x, p2.y};
    }
    if (p0.x == p1.x) {
        return {p2.x, mid.y};
    }
    const CVector2D d = p1 - p0;
    const CVector2D n(-d.y, d.x);
    // Projects p2 onto the bisector's direction n. Every bisector point is equally far from p0 and
    // p1, so both clicks lie on the circle round it.
    return mid + n * ((p2 - mid).Dot(n) / n.Dot(n));
}

std::unique_ptr<C2DCircleShape> NewShapeInCurrentStyle(int32_t kind) {
    // Pen, colour and level height come from the style current when the shape is made.
    const DrawingStyle style = GetDocumentServices().GetCurrentDrawingStyle();
    auto shape = std::make_unique<C2DCircleShape>();
    shape->SetKind(kind);
    shape->SetPenStyle(style.penStyle);
    shape->SetPenWidth(style.penWidth);
    shape->SetColor(style.color);
    shape->SetLevelHeight(style.floorHeight);
    return shape;
}

// The pen of the tools' previews, in the current drawing style.
CLinePen PreviewPen(const PlanDrawOrigin& origin) {
    const DrawingStyle style = GetDocumentServices().GetCurrentDrawingStyle();
    // The colour is fixed; only pen style and width follow the style.
    return CLinePen(style.penStyle, style.penWidth, draw::Rgb(32, 64, 128), origin.zoomPercent);
}

}  // namespace

CVector2D C2DCircleShape::GetConstructionPoint(const CVector2D& p0, const CVector2D& p1,
                                               const CVector2D& p2, int mode) {
    switch (mode) {
        case kArcThroughPoint:
        case kCircleThroughPoints:
            return Circumcentre(p0, p1, p2);
        case kArcByCentre:
        case kArcByCentreOtherSide:
            return CentreOnBisector(p0, p1, p2);
        default:
            // The circle modes take the midpoint of the first two points; p2 is not used.
            return (p0 + p1) / 2.0;
    }
}

CVector2D C2DCircleShape::GetArcCentre(std::span<const CVector2D> points, const CVector2D& cursor,
                                       int mode) {
    // An arc needs both clicked points; the cursor is its third point.
    if (points.size() < 2) {
        return kNoCentre;
    }
    return GetConstructionPoint(points[0], points[1], cursor, mode);
}

CRect2D C2DCircleShape::GetBoxFromPoints(std::span<const CVector2D> points, const CVector2D& cursor,
                                         int mode) {
    if (points.empty()) {
        return kNoBox;
    }
    const CVector2D& p0 = points[0];
    const CVector2D& q = cursor;
    CRect2D box;
    switch (mode) {
        case kCircleByCentre:
            // p0 (0, 0) and cursor (3, 4) give radius 5 and the box -5, -5, 5, 5.
            box = BoxAround(p0, (q - p0).GetLength());
            break;
        case kCircleByDiameter:
            box = BoxAround((p0 + q) / 2.0, (q - p0).GetLength() / 2.0);
            break;
        case kCircleThroughPoints: {
            // The circle through points needs two clicks, with the cursor as the third point.
            if (points.size() < 2) {
                return kNoBox;
            }
            const CVector2D centre = Circumcentre(p0, points[1], q);
            if (centre == kNoCentre) {
                return kNoBox;
            }
            box = BoxAround(centre, (q - centre).GetLength());
            break;
        }
        case kCircleInSquare:
            box = CRect2D(p0, p0 + (q - p0).SnapToDiagonal());
            break;
        case kEllipseByCentre:
            // The cursor is one corner and its reflection through p0 the other: p0 (10, 10) and
            // cursor (14, 12) give (14, 12) and (6, 8).
            box = CRect2D(q, p0 * 2.0 - q);
            break;
        case kEllipseByDiameter: {
            // Grown by the square root of two, the ellipse passes through
            // both points.
            const CVector2D m = (p0 + q) / 2.0;
            // For example, (0, 0) and (2, 2) give m (1, 1) and a box from about -0.41 to 2.41 on
            // both axes; each point meets the ellipse since 1/2 + 1/2 = 1.
            const CVector2D half = (q - m) * std::sqrt(2.0);
            box = CRect2D(m - half, m + half);
            break;
        }
        case kEllipseInBox:
            box = CRect2D(p0, q);
            break;
        default: {
            // Any other mode, the arc modes among them, gives an empty box at the midpoint, which
            // is still checked against the limit.
            const CVector2D m = (p0 + q) / 2.0;
            box = CRect2D(m, m);
            break;
        }
    }
    return IsWithinLimit(box) ? box : kNoBox;
}

CVector2D C2DCircleShape::GetCentreFromPoints(std::span<const CVector2D> points,
                                              const CVector2D& cursor, int mode) {
    if (IsArcMode(mode)) {
        return GetArcCentre(points, cursor, mode);
    }
    if (mode == kCircleThroughPoints && points.size() < 2) {
        return kNoCentre;
    }
    // The no-point box has the no-point value for its centre.
    return GetBoxFromPoints(points, cursor, mode).GetCenter();
}

std::unique_ptr<C2DCircleShape> C2DCircleShape::CreateFromPoints(std::span<const CVector2D> points,
                                                                 const CVector2D& cursor,
                                                                 int mode) {
    if (!IsArcMode(mode)) {
        const CRect2D plan = GetBoxFromPoints(points, cursor, mode);
        if (plan == kNoBox) {
            return nullptr;
        }
        // Plan y points up and the shape's y down, so top and bottom are negated and the box
        // normalised before its corners are rounded.
        const CRect2D box = CRect2D(plan.left, -plan.top, plan.right, -plan.bottom).Normalize();
        const POINT topLeft = box.GetTopLeft().ToPoint();
        const POINT bottomRight = box.GetBottomRight().ToPoint();
        // Ellipses also use the circle kind; the box alone sets their shape.
        std::unique_ptr<C2DCircleShape> shape = NewShapeInCurrentStyle(kCircle);
        shape->SetBox({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
        return shape;
    }

    if (points.size() < 2) {
        return nullptr;
    }
    // The arc is built with y negated, so the side tests below follow the shape's
    // counter-clockwise rule.
    CVector2D p0 = points[0].Scale(1.0, -1.0);
    CVector2D p1 = points[1].Scale(1.0, -1.0);
    const CVector2D q = cursor.Scale(1.0, -1.0);
    const CVector2D centre = GetConstructionPoint(p0, p1, q, mode);
    if (mode == kArcThroughPoint) {
        // Collinear clicks give the no-point centre, which must not become a shape.
        if ((p0 - p1).Cross(q - p1) == 0.0) {
            return nullptr;
        }
        // So that the arc, drawn from its end to its start, passes through
        // the cursor.
        if ((p1 - p0).Cross(q - p0) >= 0.0) {
            // Which click becomes the start depends on which side of the chord p0 p1 the cursor
            // lies.
            std::swap(p0, p1);
        }
    } else if (mode == kArcByCentreOtherSide) {
        // Swapping start and end picks the other of the two arcs the same centre and clicks allow.
        std::swap(p0, p1);
    }
    // p1 lies as far from the centre as p0 in every arc mode, being on the same circumcircle or
    // bisector, so either gives the radius.
    const double radius = (p0 - centre).GetLength();
    // Checked on the full circle's box, which is what the shape stores.
    if (!IsWithinLimit(BoxAround(centre, radius))) {
        return nullptr;
    }
    std::unique_ptr<C2DCircleShape> shape = NewShapeInCurrentStyle(kArc);
    shape->SetArc(centre, radius, p0, p1);
    return shape;
}

void C2DCircleShape::DrawRubberBand(draw::DrawContext& dc, std::span<const CVector2D> points,
                                    const CVector2D& cursor, int mode, int flags) {
    if (points.empty()) {
        return;
    }
    // XOR drawing means that drawing the same preview twice removes it.
    CDCStateSaver guard(dc);
    guard.SetROP2(draw::R2_XORPEN);
    guard.SelectStockObject(draw::NULL_BRUSH);
    guard.SetBkColor(0);
    const auto preview = IsArcMode(mode)       ? &DrawArcPreview
                         : IsEllipseMode(mode) ? &DrawEllipsePreview
                                               : nullptr;
    if (preview == nullptr) {
        return;
    }
    RubberBandState& state = GetRubberBandState();
    // Erasing redraws the remembered cursor and mode with the current points, so it matches only
    // while the points are those of the last draw.
    if ((flags & kRubberBandErase) != 0) {
        preview(dc, points, state.circleCursor, state.circleMode);
    }
    // Draw follows erase, so a call with both flags moves the preview in one step.
    if ((flags & kRubberBandDraw) != 0) {
        preview(dc, points, cursor, mode);
        state.circleCursor = cursor;
        state.circleMode = mode;
    }
}

void C2DCircleShape::DrawEllipsePreview(draw::DrawContext& dc, std::span<const CVector2D> points,
                                        const CVector2D& cursor, int mode) {
    const CRect2D plan = GetBoxFromPoints(points, cursor, mode);
    // A later erase with the same points and cursor finds no box either and draws nothing, which
    // keeps the XOR pairs matched.
    if (plan == kNoBox) {
        return;
    }
    const PlanDrawOrigin origin = GetDocumentServices().GetPlanDrawOrigin(dc);
    CDCStateSaver guard(dc);
    guard.SelectPen(PreviewPen(origin));
    guard.SelectStockObject(draw::NULL_BRUSH);
    // Plan y is negated and the origin subtracted to reach the drawing's coordinates, as
    // CreateFromPoints does without the origin.
    const RECT box = CRect2D(plan.left - origin.x, -plan.top - origin.y, plan.right - origin.x,
                             -plan.bottom - origin.y)
                         .GetNormalized()
                         .ToRect();
    dc.Ellipse(box.left, box.top, box.right, box.bottom);
}

void C2DCircleShape::DrawArcPreview(draw::DrawContext& dc, std::span<const CVector2D> points,
                                    const CVector2D& cursor, int mode) {
    // Only two clicks, with the cursor as the third point, make an arc preview.
    if (points.size() != 2) {
        return;
    }
    const PlanDrawOrigin origin = GetDocumentServices().GetPlanDrawOrigin(dc);
    const CVector2D shift(origin.x, origin.y);
    CVector2D p0 = points[0].Scale(1.0, -1.0) - shift;
    CVector2D p1 = points[1].Scale(1.0, -1.0) - shift;
    const CVector2D q = cursor.Scale(1.0, -1.0) - shift;
    if (mode == kArcThroughPoint && (p0 - p1).Cross(q - p1) == 0.0) {
        return;
    }
    const CVector2D centre = GetConstructionPoint(p0, p1, q, mode);
    // Drawn from the first point to the second, the other way round from
    // the shape, which draws from its end to its start.
    if ((mode == kArcThroughPoint && (p1 - p0).Cross(q - p0) < 0.0) || mode == kArcByCentre) {
        // Each mode swaps here exactly where CreateFromPoints does not: the opposite sign test in
        // through-point mode, a swap by centre, and none for the other side. Since the preview
        // also runs the other way, it shows the same arc the shape would get.
        std::swap(p0, p1);
    }
    // The same limit as the shape, so no preview is drawn for an arc that would not be created.
    if (!IsWithinLimit(BoxAround(centre, (p0 - centre).GetLength()))) {
        return;
    }
    CDCStateSaver guard(dc);
    guard.SelectPen(PreviewPen(origin));
    guard.SelectStockObject(draw::NULL_BRUSH);
    dc.SetArcDirection(draw::AD_COUNTERCLOCKWISE);
    DrawArcAroundCentre(dc, centre, p0, p1);

    // The centre mark keeps its size in pixels at any zoom.
    const draw::Point mark = dc.LPtoDP(ToDrawPoint(centre));
    // Device mode with zero origins makes the cross reach 5 pixels each way from the centre's
    // device point.
    dc.SetMapMode(draw::MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    DrawDiagonalCross(dc, mark.x - 5, mark.y - 5, mark.x + 5, mark.y + 5,
                      draw::Pen::Create(draw::PS_SOLID, 1, draw::Rgb(255, 255, 255)));
}
