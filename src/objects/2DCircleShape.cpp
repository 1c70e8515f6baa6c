/*
 * Keeps a round shape's box and its start and end points as ints, and turns them into moves, an
 * outline polyline and drawing. Moves clamp at the int range instead of wrapping. SavePosition
 * must run before MoveFromSavedPosition, which rebuilds every coordinate from the saved values.
 * The thickness mode adds a second outline. In the centred mode there are two outlines, half a
 * thickness inside and outside the box. GetRadiusX, GetRadiusY and GetRingOffset carry that rule
 * into AppendOutlinePoints, and Draw applies the same rule to the box directly.
 */
#include "objects/2DCircleShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/DrawingToolkit.h"
#include "foundation/GeometryMath.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/ShapeDrawSetup.h"
#include "platform/draw/DrawContext.h"

namespace {

// A moved coordinate stays a coordinate even when a damaged design put the
// shape at the edge of the int range.
int32_t AddClamped(int32_t value, int64_t offset) {
    // The sum is taken in 64 bits so it cannot wrap: 2147483000 moved by 1000 gives 2147484000,
    // which is clamped to 2147483647.
    const int64_t sum = int64_t{value} + offset;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Goes through ToPoint, so a draw point is rounded the same way as a stored coordinate.
draw::Point Rounded(const CVector2D& p) {
    const POINT q = p.ToPoint();
    return {q.x, q.y};
}

void DrawEllipse(draw::DrawContext& dc, const CRect2D& box) {
    const RECT r = box.ToRect();
    dc.Ellipse(r.left, r.top, r.right, r.bottom);
}

// The box is that of the full ellipse; the two points follow it in the order given, so callers
// choose which end the arc starts from.
void DrawArc(draw::DrawContext& dc, const CRect2D& box, const CVector2D& from,
             const CVector2D& to) {
    const RECT r = box.ToRect();
    const draw::Point a = Rounded(from);
    const draw::Point b = Rounded(to);
    dc.Arc(r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y);
}

// The point of p's radial at its distance from c grown by d, rounded as the
// ends of a band are.
CVector2D RadialPoint(const CVector2D& c, const CVector2D& p, double d) {
    return CVector2D((c + (p - c).Lengthen(d)).ToPoint());
}

}  // namespace

C2DCircleShape::C2DCircleShape() {
    m_type = kCircleShapeType;
}

C2DCircleShape::C2DCircleShape(const C2DCircleShape& other)
    : C2DShape(other),
      m_kind(other.m_kind),
      m_left(other.m_left),
      m_top(other.m_top),
      m_right(other.m_right),
      m_bottom(other.m_bottom),
      m_startX(other.m_startX),
      m_startY(other.m_startY),
      m_endX(other.m_endX),
      m_endY(other.m_endY) {}

void C2DCircleShape::SetBox(const RECT& box) {
    m_left = box.left;
    m_top = box.top;
    m_right = box.right;
    m_bottom = box.bottom;
}

// A negative radius counts by its size: centre (10, 20) and radius -5 give the box 5, 15, 15, 25.
void C2DCircleShape::SetCentreRadius(const CVector2D& centre, double radius) {
    const double r = std::fabs(radius);
    const POINT topLeft = centre.SubtractScalar(r).ToPoint();
    const POINT bottomRight = centre.AddScalar(r).ToPoint();
    SetBox({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

// Start and end are stored as given, only rounded; nothing moves them onto the circle.
void C2DCircleShape::SetArc(const CVector2D& centre, double radius, const CVector2D& start,
                            const CVector2D& end) {
    SetCentreRadius(centre, radius);
    const POINT s = start.ToPoint();
    const POINT e = end.ToPoint();
    m_startX = s.x;
    m_startY = s.y;
    m_endX = e.x;
    m_endY = e.y;
}

CVector2D C2DCircleShape::GetCenter() const {
    // Each side is cast before adding, so two large int32 sides cannot overflow their sum.
    return {(static_cast<double>(m_left) + m_right) / 2.0,
            (static_cast<double>(m_top) + m_bottom) / 2.0};
}

double C2DCircleShape::GetRadiusX() const {
    const double r = std::fabs(static_cast<double>(m_right) - m_left) / 2.0;
    // A box 100 wide with thickness 10 gives 50, or 45 in the centred mode, whose outlines lie 5
    // inside and 5 outside the box.
    return m_thicknessMode == kCentredOutlines ? r - m_thickness / 2.0 : r;
}

double C2DCircleShape::GetRadiusY() const {
    const double r = std::fabs(static_cast<double>(m_bottom) - m_top) / 2.0;
    return m_thicknessMode == kCentredOutlines ? r - m_thickness / 2.0 : r;
}

double C2DCircleShape::GetRingOffset() const {
    // Any other mode, the single outline among them, has no second outline.
    switch (m_thicknessMode) {
        case kInwardOutline:
            return -m_thickness;
        case kOutwardOutline:
        case kCentredOutlines:
            return m_thickness;
        default:
            return 0.0;
    }
}

int C2DCircleShape::IsClosed() const {
    // Only a plain arc is open: a banded arc is bounded by two arcs and two end lines, and
    // circles, pies and chords close by themselves.
    return m_kind == kArc && m_thicknessMode == kSingleOutline ? 0 : 1;
}

std::unique_ptr<ShapeGeometryRecord> C2DCircleShape::CopyGeometry() const {
    auto record = std::make_unique<ShapeGeometryRecord>();
    // RestoreGeometry reads the values back in this order: box, then start, then end.
    record->values = {m_left, m_top, m_right, m_bottom, m_startX, m_startY, m_endX, m_endY};
    return record;
}

void C2DCircleShape::RestoreGeometry(const ShapeGeometryRecord& record) {
    // Expects at least the eight values CopyGeometry writes; the indexes are not checked.
    const auto& v = record.values;
    SetBox({v[0], v[1], v[2], v[3]});
    m_startX = v[4];
    m_startY = v[5];
    m_endX = v[6];
    m_endY = v[7];
}

void C2DCircleShape::MoveBy(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    // Truncation, not rounding: 2.9 moves by 2 and -2.9 by -2, while MoveFromSavedPosition rounds
    // through ToPoint.
    const int64_t x = TruncateToInt(dx);
    const int64_t y = TruncateToInt(dy);
    // Box, start and end shift together, so the arc keeps its place on its circle.
    for (int32_t* xs : {&m_left, &m_right, &m_startX, &m_endX}) {
        *xs = AddClamped(*xs, x);
    }
    for (int32_t* ys : {&m_top, &m_bottom, &m_startY, &m_endY}) {
        *ys = AddClamped(*ys, y);
    }
}

void C2DCircleShape::SavePosition() {
    // Drag moves later rebuild every coordinate from these values, so this must run when the drag
    // begins.
    m_savedPosition = {m_left, m_top, m_right, m_bottom};
    m_savedStartX = m_startX;
    m_savedStartY = m_startY;
    m_savedEndX = m_endX;
    m_savedEndY = m_endY;
}

void C2DCircleShape::MoveFromSavedPosition(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    // Offsets apply to the saved values, not the current ones, so calls repeated in one drag do
    // not add up: offsets 3 then 5 leave the shape 5 from where the drag began.
    const POINT d = CVector2D(dx, dy).ToPoint();
    m_left = AddClamped(m_savedPosition[0], d.x);
    m_top = AddClamped(m_savedPosition[1], d.y);
    m_right = AddClamped(m_savedPosition[2], d.x);
    m_bottom = AddClamped(m_savedPosition[3], d.y);
    m_startX = AddClamped(m_savedStartX, d.x);
    m_startY = AddClamped(m_savedStartY, d.y);
    m_endX = AddClamped(m_savedEndX, d.x);
    m_endY = AddClamped(m_savedEndY, d.y);
}

std::unique_ptr<CDesignObject> C2DCircleShape::Clone() const {
    return std::make_unique<C2DCircleShape>(*this);
}

CIntBoundingBox2D C2DCircleShape::GetBoundingBox() const {
    // Stored sides may be in either order, so min and max normalise them.
    return {0, std::min(m_left, m_right), std::min(m_top, m_bottom), std::max(m_left, m_right),
            std::max(m_top, m_bottom)};
}

void C2DCircleShape::AppendOutlinePoints(std::vector<CVector2D>& points, int precision) const {
    const double rx = GetRadiusX();
    const double ry = GetRadiusY();
    // Negating y turns the drawing's downward y into plan y, so angles count counter-clockwise in
    // the plan.
    const CVector2D p = GetCenter().Scale(1.0, -1.0);
    CVector2D s = p + CVector2D(rx, 0.0);
    // A full circle starts and ends at its rightmost point; the angle test below turns that into a
    // whole turn.
    CVector2D e = s;
    if (m_kind != kCircle) {
        s = CVector2D(m_startX, -static_cast<double>(m_startY));
        e = CVector2D(m_endX, -static_cast<double>(m_endY));
    }
    // Counter-clockwise plan angles, from the end round to the start.
    double aS = -(s - p).GetPositiveAngleDegrees();
    const double aE = -(e - p).GetPositiveAngleDegrees();
    // Equal angles mean a whole turn; otherwise the start is moved one turn on, so the sweep runs
    // upward from aE. For example, aS -90 and aE 0 become a sweep from 0 to 270.
    if (aS <= aE) {
        aS += 360.0;
    }
    // A level of detail of 26 or more would step by nothing and never end.
    const auto step = static_cast<double>(std::max<int64_t>(1, 26 - int64_t{precision}));

    // Remembered so that the repeat check at the end looks only at the points this call added.
    const std::size_t first = points.size();
    for (double a = aE; a < aS; a += step) {
        points.push_back(p + GetEllipsePoint(rx, ry, a));
    }
    // The exact end angle is added after the loop, since the steps rarely land on it.
    points.push_back(p + GetEllipsePoint(rx, ry, aS));
    if (m_kind == kPie) {
        // A pie closes through its centre and gets no ring.
        points.push_back(p);
        return;
    }

    const bool hasRing = m_thicknessMode == kInwardOutline || m_thicknessMode == kOutwardOutline ||
                         m_thicknessMode == kCentredOutlines;
    if (hasRing && (m_kind == kCircle || m_kind == kArc || m_kind == kChord)) {
        // In the centred mode rx is already the inner radius, so adding the full thickness gives
        // the outer one: 45 plus 10 gives 55 for a box 100 wide.
        const double rx2 = rx + GetRingOffset();
        const double ry2 = ry + GetRingOffset();
        // An inward ring as thick as the radius or thicker gives no second outline.
        if (rx2 > 0.0 && ry2 > 0.0) {
            // Back the other way, so that the rings meet at the start and
            // at the end as the drawn band does.
            for (double a = aS; a > aE; a -= step) {
                points.push_back(p + GetEllipsePoint(rx2, ry2, a));
            }
            points.push_back(p + GetEllipsePoint(rx2, ry2, aE));
        }
    }
    // A sweep that comes back exactly to its first point, as a full circle can, would repeat it,
    // so the copy is dropped.
    if (points.size() - first >= 2 && points.back() == points[first]) {
        points.pop_back();
    }
}

void C2DCircleShape::Draw(draw::DrawContext& dc, int rop2) const {
    // The setup supplies the plan origin and the ToDevice transform used below.
    const CShapeDrawSetup setup(dc, *this, rop2);
    // Every DrawArc below passes the end before the start, which with this direction draws the
    // stored arc.
    dc.SetArcDirection(draw::AD_COUNTERCLOCKWISE);
    const PlanDrawOrigin& origin = setup.GetOrigin();
    const CRect2D box =
        CRect2D(static_cast<double>(m_left) - origin.x, static_cast<double>(m_top) - origin.y,
                static_cast<double>(m_right) - origin.x, static_cast<double>(m_bottom) - origin.y)
            .GetNormalized();
    const CVector2D s = setup.ToDevice(CVector2D(m_startX, m_startY));
    const CVector2D e = setup.ToDevice(CVector2D(m_endX, m_endY));
    const CVector2D c = setup.ToDevice(GetCenter());
    const double t = m_thickness;
    const int32_t mode = m_thicknessMode;

    switch (m_kind) {
        case kCircle:
            // In the centred mode the box itself is not drawn, only the outlines half a thickness
            // inside and outside it.
            if (mode != kCentredOutlines) {
                DrawEllipse(dc, box);
            }
            if (mode == kInwardOutline) {
                DrawEllipse(dc, box.GetDeflatedXY(t, t));
            } else if (mode == kOutwardOutline) {
                DrawEllipse(dc, box.GetInflated(t));
            } else if (mode == kCentredOutlines) {
                DrawEllipse(dc, box.GetDeflatedXY(t / 2.0, t / 2.0));
                DrawEllipse(dc, box.GetInflated(t / 2.0));
            }
            break;
        case kArc:
            if (mode == kInwardOutline || mode == kOutwardOutline) {
                // A negative d shrinks the box and pulls the band's ends toward the centre, so one
                // branch serves both the inward and the outward mode.
                const double d = mode == kInwardOutline ? -t : t;
                const CVector2D s2 = RadialPoint(c, s, d);
                const CVector2D e2 = RadialPoint(c, e, d);
                DrawArc(dc, box, e, s);
                DrawArc(dc, box.GetInflated(d), e2, s2);
                // The radial lines close the band at the start and at the end.
                DrawLine(dc, s, s2);
                DrawLine(dc, e, e2);
            } else if (mode == kCentredOutlines) {
                const CVector2D s1 = RadialPoint(c, s, -t / 2.0);
                const CVector2D e1 = RadialPoint(c, e, -t / 2.0);
                const CVector2D s2 = RadialPoint(c, s, t / 2.0);
                const CVector2D e2 = RadialPoint(c, e, t / 2.0);
                DrawArc(dc, box.GetDeflatedXY(t / 2.0, t / 2.0), e1, s1);
                DrawArc(dc, box.GetInflated(t / 2.0), e2, s2);
                DrawLine(dc, s1, s2);
                DrawLine(dc, e1, e2);
            } else {
                DrawArc(dc, box, e, s);
            }
            break;
        case kPie:
            DrawArc(dc, box, e, s);
            DrawLine(dc, c, e);
            DrawLine(dc, c, s);
            break;
        case kChord:
            DrawArc(dc, box, e, s);
            DrawLine(dc, s, e);
            break;
        // An unknown kind, such as the default 0, draws nothing.
        default:
            break;
    }
}
