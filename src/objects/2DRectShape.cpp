/*
 * Rectangles of the plan: each is built from a click and the cursor, previewed by XOR drawing,
 * hit-tested and drawn. Corners are stored in drawing coordinates (y down). AppendOutlinePoints
 * turns them into a plan outline (y up) of one ring, or of two rings joined at points 4 and 9 when
 * there is a second outline. The vertex, midpoint and point hit tests make a quick box check with
 * IsNearRect, then walk that outline or its segments. HitTestRect works in plan coordinates,
 * straight from the first outline and the thickness mode.
 */
#include "objects/2DRectShape.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "foundation/DCStateSaver.h"
#include "foundation/DrawingToolkit.h"
#include "foundation/HitTests.h"
#include "foundation/LinePen.h"
#include "foundation/RubberBand.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/ShapeDrawSetup.h"
#include "platform/draw/DrawContext.h"

namespace {

// Where the second outline ring meets the first: outline points and
// segments at these places join the rings and are no corners or sides.
bool IsRingJoint(std::size_t index) {
    // With a second ring, point 4 repeats the first ring's top left and point 9 repeats the second
    // ring's top left, so neither is a corner of its own.
    return index == 4 || index == 9;
}

void AppendPlanCorner(std::vector<CVector2D>& points, double x, double y) {
    // Stored corners are drawing coordinates; negating y gives the plan point, so (10, 20) becomes
    // (10, -20).
    points.emplace_back(x, -y);
}

void DrawOutline(draw::DrawContext& dc, const CRect2D& r) {
    // DrawRectOutline takes whole device units, so the corners are rounded first.
    const RECT rounded = r.ToRect();
    DrawRectOutline(dc, rounded.left, rounded.top, rounded.right, rounded.bottom);
}

// A plan point where the plan draws it on this context.
POINT ToDevice(const CVector2D& plan, const PlanDrawOrigin& origin) {
    // Flip to drawing coordinates and round, then subtract the origin in doubles and truncate:
    // plan (100, 50) with origin (30, -80) gives (70, 30).
    const POINT p = plan.Scale(1.0, -1.0).ToPoint();
    return {TruncateToInt(double(p.x) - origin.x), TruncateToInt(double(p.y) - origin.y)};
}

}  // namespace

C2DRectShape::C2DRectShape() {
    m_type = kRectShapeType;
}

std::unique_ptr<C2DRectShape> C2DRectShape::CreateFromPoints(const CPointList& points,
                                                             const CVector2D& cursor) {
    if (points.IsEmpty()) {
        return nullptr;
    }
    const DrawingStyle style = GetDocumentServices().GetCurrentDrawingStyle();
    auto rect = std::make_unique<C2DRectShape>();
    rect->m_penStyle = style.penStyle;
    rect->m_penWidth = style.penWidth;
    rect->m_color = style.color;
    rect->m_levelHeight = style.floorHeight;
    // Both points go to drawing coordinates before min/max normalises them: first point (0, 10)
    // and cursor (20, 0) become (0, -10) and (20, 0), giving left 0, top -10, right 20, bottom 0.
    const POINT a = points.GetAt(0)->Scale(1.0, -1.0).ToPoint();
    const POINT b = cursor.Scale(1.0, -1.0).ToPoint();
    rect->SetRect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    return rect;
}

void C2DRectShape::DrawRubberBand(draw::DrawContext& dc, const CPointList& points,
                                  const CVector2D& cursor, int flags) {
    if (points.IsEmpty()) {
        return;
    }
    const PlanDrawOrigin origin = GetDocumentServices().GetPlanDrawOrigin(dc);
    const DrawingStyle style = GetDocumentServices().GetCurrentDrawingStyle();
    CDCStateSaver guard(dc);
    guard.SelectPen(
        CLinePen(style.penStyle, style.penWidth, draw::Rgb(32, 64, 128), origin.zoomPercent));
    // With XOR, drawing the same outline a second time removes it, which is how the erase step
    // below undoes the last preview.
    guard.SetROP2(draw::R2_XORPEN);
    guard.SelectStockObject(draw::NULL_BRUSH);
    guard.SetBkColor(0);

    // The erase must redraw exactly the corner that the last draw used, so that corner is kept in
    // the shared rubber-band state. When both flags are set, the erase runs first.
    CVector2D& remembered = GetRubberBandState().rectShapeCursor;
    const POINT anchor = ToDevice(*points.GetAt(0), origin);
    if (flags & kRubberBandErase) {
        const POINT corner = ToDevice(remembered, origin);
        DrawRectOutline(dc, anchor.x, anchor.y, corner.x, corner.y);
    }
    if (flags & kRubberBandDraw) {
        const POINT corner = ToDevice(cursor, origin);
        DrawRectOutline(dc, anchor.x, anchor.y, corner.x, corner.y);
        remembered = cursor;
    }
}

void C2DRectShape::SetRect(const RECT& rect) {
    m_x1 = rect.left;
    m_y1 = rect.top;
    m_x2 = rect.right;
    m_y2 = rect.bottom;
}

CRect2D C2DRectShape::GetNormalizedRect() const {
    return CRect2D(m_x1, m_y1, m_x2, m_y2).GetNormalized();
}

CRect2D C2DRectShape::GetFirstOutline() const {
    const CRect2D r = GetNormalizedRect();
    // The centred mode draws at half the thickness on each side of the stored rectangle, and its
    // inner ring counts as first: rectangle 0..100 with thickness 10 gives 5..95.
    return m_thicknessMode == kCentredOutlines ? r.GetDeflatedXY(m_thickness / 2, m_thickness / 2)
                                               : r;
}

bool C2DRectShape::IsNearRect(const POINT& point, int tolerance) const {
    // The box is grown by the full thickness, so points near the outward ring (t outside) or the
    // centred outer ring (t/2 outside) pass too.
    return GetNormalizedRect().GetInflated(tolerance + m_thickness).Contains(point.x, point.y);
}

std::vector<CVector2D> C2DRectShape::GetDrawingOutline() const {
    std::vector<CVector2D> outline;
    AppendOutlinePoints(outline, 0);
    // AppendOutlinePoints gives plan points; negating y again puts them in the drawing coordinates
    // of the point being tested.
    for (CVector2D& p : outline) {
        p = p.Scale(1.0, -1.0);
    }
    return outline;
}

int C2DRectShape::HitVertex(POINT& point, int tolerance) const {
    if (!IsNearRect(point, tolerance)) {
        return 0;
    }
    const std::vector<CVector2D> outline = GetDrawingOutline();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The first corner within tolerance ends the search with 1.
        if (!IsRingJoint(i) && SnapToPointWithin(point, outline[i], tolerance)) {
            return 1;
        }
    }
    return 0;
}

int C2DRectShape::HitMidPoint(POINT& point, int tolerance) const {
    if (!IsNearRect(point, tolerance)) {
        return 0;
    }
    if (AnyOutlineSide([&](const CVector2D& start, const CVector2D& end) {
            return SnapToPointWithin(point, (start + end) * 0.5, tolerance);
        })) {
        return 1;
    }
    // The centre of the stored rectangle also counts as a midpoint, but it is tested only after
    // every side.
    return SnapToPointWithin(point, GetNormalizedRect().GetCenter(), tolerance) ? 1 : 0;
}

std::unique_ptr<CDesignObject> C2DRectShape::Clone() const {
    return std::make_unique<C2DRectShape>(*this);
}

int C2DRectShape::HitTestRect(const CRect2D& planRect) const {
    const CRect2D stored = GetFirstOutline();
    // planRect is in plan coordinates, so the stored y values are negated; this swaps the order of
    // top and bottom, hence GetNormalized before deflating or inflating below.
    const CRect2D first(stored.left, -stored.top, stored.right, -stored.bottom);
    if (first.OverlapsWithoutContaining(planRect)) {
        return 1;
    }
    const double t = m_thickness;
    switch (m_thicknessMode) {
        case kInwardOutline:
            return first.GetNormalized().GetDeflatedXY(t, t).OverlapsWithoutContaining(planRect);
        case kOutwardOutline:
        case kCentredOutlines:
            // In the centred mode, first is the inner ring at t/2 inside the stored rectangle, so
            // inflating it by t reaches the outer ring at t/2 outside: stored 0..100 with t 10
            // gives 5..95, then -5..105.
            return first.GetNormalized().GetInflated(t).OverlapsWithoutContaining(planRect);
        default:
            // The single outline, and any mode not named here, has no second ring to test.
            return 0;
    }
}

int C2DRectShape::HitTestPoint(POINT point, int tolerance) const {
    if (!IsNearRect(point, tolerance)) {
        return 0;
    }
    // Each side of both rings, joints left out, is tested as a segment within the tolerance.
    return AnyOutlineSide([&](const CVector2D& start, const CVector2D& end) {
        return HitTestSegment(point, start, end, tolerance);
    })
               ? 1
               : 0;
}

bool C2DRectShape::AnyOutlineSide(
    const std::function<bool(const CVector2D&, const CVector2D&)>& test) const {
    std::vector<CSegment2F> segments;
    GetOutlineSegments(segments, 0);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const CVector2D start(segments[i].start.x, segments[i].start.y);
        const CVector2D end(segments[i].end.x, segments[i].end.y);
        if (!IsRingJoint(i) && test(start, end)) {
            return true;
        }
    }
    return false;
}

// The corners are exact, so the precision is not used.
void C2DRectShape::AppendOutlinePoints(std::vector<CVector2D>& points, int /*precision*/) const {
    CRect2D r = GetFirstOutline();
    AppendPlanCorner(points, r.left, r.top);
    AppendPlanCorner(points, r.right, r.top);
    AppendPlanCorner(points, r.right, r.bottom);
    AppendPlanCorner(points, r.left, r.bottom);
    if (m_thicknessMode == kSingleOutline) {
        return;
    }
    // Repeating the first corner closes the first ring before the second starts.
    AppendPlanCorner(points, r.left, r.top);
    const double t = m_thickness;
    // Every mode except inward inflates. In the centred mode r is already the inner ring at -t/2,
    // so inflating by t gives the outer ring at +t/2.
    r = m_thicknessMode == kInwardOutline ? r.GetDeflatedXY(t, t) : r.GetInflated(t);
    AppendPlanCorner(points, r.left, r.top);
    // The second ring runs the other way round: left top, left bottom, right bottom, right top,
    // then it closes on its own top left.
    AppendPlanCorner(points, r.left, r.bottom);
    AppendPlanCorner(points, r.right, r.bottom);
    AppendPlanCorner(points, r.right, r.top);
    AppendPlanCorner(points, r.left, r.top);
}

void C2DRectShape::Draw(draw::DrawContext& dc, int rop2) const {
    const CShapeDrawSetup setup(dc, *this, rop2);
    const CRect2D stored = GetNormalizedRect();
    const CVector2D topLeft = setup.ToDevice(stored.GetTopLeft());
    const CVector2D bottomRight = setup.ToDevice(stored.GetBottomRight());
    const CRect2D r(topLeft, bottomRight);
    const double t = m_thickness;
    // The centred mode leaves the stored rectangle itself undrawn and draws only the two rings
    // half the thickness to either side.
    if (m_thicknessMode != kCentredOutlines) {
        DrawOutline(dc, r);
    }
    switch (m_thicknessMode) {
        case kInwardOutline:
            DrawOutline(dc, r.GetDeflatedXY(t, t));
            break;
        case kOutwardOutline:
            DrawOutline(dc, r.GetInflated(t));
            break;
        case kCentredOutlines:
            DrawOutline(dc, r.GetDeflatedXY(t / 2, t / 2));
            DrawOutline(dc, r.GetInflated(t / 2));
            break;
        // The single outline and any unnamed mode draw only the stored rectangle.
        default:
            break;
    }
}

HRESULT C2DRectShape::Write(CBinaryWriter& writer) const {
    // An empty RecordHeads goes to the shared record writer; on reading, whatever ReadRecord puts
    // into the local one is dropped.
    return WriteRecord(writer, {});
}

HRESULT C2DRectShape::Read(CBinaryReader& reader) {
    RecordHeads none;
    return ReadRecord(reader, none);
}
