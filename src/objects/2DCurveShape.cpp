/*
 * A cubic Bezier curve shape. Every use of its geometry goes through GetSegment for the inner
 * segments and GetClosingSegment for the closing one, so hit tests, box, outline and drawing
 * agree. Points are kept in plan coordinates with y up and are negated into drawing coordinates, y
 * down, before conversion to integer or device points. Rectangle tests and outlines flatten
 * segments with one shared basis table, and each call sets the sample count before using it. Moves
 * during a drag start from the copy that SavePosition takes.
 */
#include "objects/2DCurveShape.h"

#include <algorithm>

#include "foundation/BezierBasis.h"
#include "foundation/DrawPoint.h"
#include "foundation/HitTests.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/SaturatedDrawPoint.h"
#include "objects/ShapeDrawSetup.h"
#include "platform/draw/DrawContext.h"

namespace {

// A curve's box decides how finely a rectangle test flattens it; a box from
// a damaged or far-flung design must not ask for millions of chords.
constexpr int64_t kMaxChordsPerSegment = 4096;

// One table for every curve. Each flattening sets the count it needs first,
// so the table is rebuilt only when the count changes.
CBezierBasis& SharedBezierBasis() {
    static CBezierBasis basis;
    return basis;
}

// Plan to drawing: y is negated before the conversion to an integer point.
POINT ToDrawingPoint(const CVector2D& plan) {
    return plan.Scale(1.0, -1.0).ToPoint();
}

bool SamePoint(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}

CVector2D MidPoint(const POINT& a, const POINT& b) {
    // Sums in double, so two large coordinates cannot overflow: (1, 2) and (4, 7) give (2.5, 4.5).
    return {(static_cast<double>(a.x) + b.x) / 2.0, (static_cast<double>(a.y) + b.y) / 2.0};
}

bool SnapTo(POINT& point, const POINT& target, int tolerance) {
    return SnapToPointWithin(point, CVector2D(target), tolerance);
}

}  // namespace

C2DCurveShape::C2DCurveShape() {
    m_type = kCurveShapeType;
}

// The saved points are not copied, so MoveFromSavedPosition does nothing on a copy until
// SavePosition is called on it.
C2DCurveShape::C2DCurveShape(const C2DCurveShape& other)
    : C2DShape(other), m_controlPoints(other.m_controlPoints), m_closeMode(other.m_closeMode) {}

std::unique_ptr<C2DCurveShape> C2DCurveShape::CreateNew() {
    auto curve = std::make_unique<C2DCurveShape>();
    const DrawingStyle style = GetDocumentServices().GetCurrentDrawingStyle();
    curve->SetPenStyle(style.penStyle);
    curve->SetPenWidth(style.penWidth);
    curve->SetColor(style.color);
    curve->SetLevelHeight(style.floorHeight);
    return curve;
}

// ---- Anchors, handles and segments

int C2DCurveShape::GetAnchorCount() const {
    // Anchors sit at even positions: five points A0 H0 A1 H1 A2 give 3 anchors, four points give 2
    // and none give 0.
    return static_cast<int>((m_controlPoints.size() + 1) / 2);
}

const CVector2D& C2DCurveShape::GetAnchor(int i) const {
    // No bounds check: i must be below GetAnchorCount.
    return m_controlPoints[2 * static_cast<std::size_t>(i)];
}

const CVector2D& C2DCurveShape::GetHandle(int i) const {
    const std::size_t index = 2 * static_cast<std::size_t>(i) + 1;
    // With five points, handle 2 would be at index 5, past the end, so anchor 2 serves as its own
    // handle.
    return index < m_controlPoints.size() ? m_controlPoints[index] : GetAnchor(i);
}

C2DCurveShape::BezierSegment C2DCurveShape::GetSegment(int i) const {
    const CVector2D& end = GetAnchor(i + 1);
    // The third point mirrors Hi+1 through Ai+1. Example: Ai+1 = (10, 0) and Hi+1 = (12, 3) give
    // (8, −3). The curve then arrives heading toward Hi+1, the way the next segment leaves, so the
    // join is smooth.
    return {{GetAnchor(i), GetHandle(i), end * 2.0 - GetHandle(i + 1), end}};
}

bool C2DCurveShape::FirstAnchorIsLast() const {
    const int anchors = GetAnchorCount();
    return anchors > 0 && GetAnchor(0) == GetAnchor(anchors - 1);
}

std::optional<C2DCurveShape::BezierSegment> C2DCurveShape::GetClosingSegment() const {
    const int anchors = GetAnchorCount();
    // There is no closing segment when the last anchor already lies on the first, because the
    // inner segments close the curve themselves.
    if (anchors < 2 || FirstAnchorIsLast()) {
        return std::nullopt;
    }
    const CVector2D& first = GetAnchor(0);
    const CVector2D& last = GetAnchor(anchors - 1);
    switch (m_closeMode) {
        case kClosedStraight:
            // With the handles on their own anchors, the closing segment is a straight line.
            return BezierSegment{{last, last, first, first}};
        case kClosedHalfCurve:
            // Leaves the last anchor along its handle but arrives at the first anchor without a
            // pull.
            return BezierSegment{{last, GetHandle(anchors - 1), first, first}};
        case kClosedFullCurve:
            // Also arrives along the mirrored first handle, as an inner segment arrives at its
            // anchor.
            return BezierSegment{{last, GetHandle(anchors - 1), first * 2.0 - GetHandle(0), first}};
        default:
            return std::nullopt;
    }
}

C2DCurveShape::BezierSegment C2DCurveShape::BezierSegment::ToDrawing() const {
    BezierSegment drawing;
    for (std::size_t i = 0; i < points.size(); ++i) {
        drawing.points[i] = points[i].Scale(1.0, -1.0);
    }
    return drawing;
}

CVector2D C2DCurveShape::BezierSegment::PointAt(const CBezierBasis& basis, int sample) const {
    return points[0] * basis.GetB0(sample) + points[1] * basis.GetB1(sample) +
           points[2] * basis.GetB2(sample) + points[3] * basis.GetB3(sample);
}

// ---- Closedness and snapping

int C2DCurveShape::IsClosed() const {
    // Any mode other than open counts as closed. An open curve is closed only with at least four
    // points and its first anchor equal to its last.
    if (m_closeMode != kOpen) {
        return 1;
    }
    return m_controlPoints.size() >= 4 && FirstAnchorIsLast() ? 1 : 0;
}

int C2DCurveShape::HitFreeEndPoint(POINT& point, int tolerance) const {
    // Closed curves and curves of fewer than four points have no free ends. The start is tried
    // before the end.
    if (IsClosed() != 0 || m_controlPoints.size() < 4) {
        return 0;
    }
    if ((m_joinedEnds & kStartJoined) == 0 &&
        SnapTo(point, ToDrawingPoint(GetAnchor(0)), tolerance)) {
        return 1;
    }
    if ((m_joinedEnds & kEndJoined) == 0 &&
        SnapTo(point, ToDrawingPoint(GetAnchor(GetAnchorCount() - 1)), tolerance)) {
        return 1;
    }
    return 0;
}

int C2DCurveShape::HitVertex(POINT& point, int tolerance) const {
    const int anchors = GetAnchorCount();
    for (int i = 0; i < anchors; ++i) {
        const POINT anchor = ToDrawingPoint(GetAnchor(i));
        const bool corner = SamePoint(anchor, ToDrawingPoint(GetHandle(i)));
        // End anchors always snap. Inner anchors snap only when they are corners, compared as
        // integer drawing points.
        if ((i == 0 || i == anchors - 1 || corner) && SnapTo(point, anchor, tolerance)) {
            return 1;
        }
    }
    return 0;
}

int C2DCurveShape::HitMidPoint(POINT& point, int tolerance) const {
    const int anchors = GetAnchorCount();
    auto isCorner = [this](int i) {
        return SamePoint(ToDrawingPoint(GetAnchor(i)), ToDrawingPoint(GetHandle(i)));
    };
    for (int i = 0; i + 1 < anchors; ++i) {
        // A segment whose two anchors are both corners is straight, so only such segments offer a
        // midpoint.
        if (isCorner(i) && isCorner(i + 1) &&
            SnapToPointWithin(
                point, MidPoint(ToDrawingPoint(GetAnchor(i)), ToDrawingPoint(GetAnchor(i + 1))),
                tolerance)) {
            return 1;
        }
    }
    if (!GetClosingSegment()) {
        return 0;
    }
    const int last = anchors - 1;
    // The closing segment is straight in straight mode, in half mode when the last anchor is a
    // corner, and in full mode when the first anchor is a corner as well.
    const bool straight = m_closeMode == kClosedStraight ||
                          (m_closeMode == kClosedHalfCurve && isCorner(last)) ||
                          (m_closeMode == kClosedFullCurve && isCorner(last) && isCorner(0));
    if (straight &&
        SnapToPointWithin(point,
                          MidPoint(ToDrawingPoint(GetAnchor(0)), ToDrawingPoint(GetAnchor(last))),
                          tolerance)) {
        return 1;
    }
    return 0;
}

POINT C2DCurveShape::GetStartPoint() const {
    // An empty curve returns kNoPoint.
    return m_controlPoints.empty() ? kNoPoint : ToDrawingPoint(GetAnchor(0));
}

POINT C2DCurveShape::GetEndPoint() const {
    return m_controlPoints.empty() ? kNoPoint : ToDrawingPoint(GetAnchor(GetAnchorCount() - 1));
}

// ---- Undo snapshots and moves

std::unique_ptr<ShapeGeometryRecord> C2DCurveShape::CopyGeometry() const {
    // The close mode is not part of the snapshot.
    auto record = std::make_unique<ShapeGeometryRecord>();
    record->points = m_controlPoints;
    return record;
}

void C2DCurveShape::RestoreGeometry(const ShapeGeometryRecord& record) {
    if (record.points) {
        // Flag 1 stores the points unchanged.
        SetPointsFromList(*record.points, 1);
    }
}

void C2DCurveShape::MoveBy(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    // Moves come in drawing coordinates, so dy is negated for the plan: dy = 5 moves the points 5
    // down in plan y.
    const CVector2D offset(dx, -static_cast<double>(dy));
    for (CVector2D& p : m_controlPoints) {
        p += offset;
    }
}

void C2DCurveShape::MoveFromSavedPosition(float dx, float dy) {
    // Without a saved position the curve would lose its points.
    if ((dx == 0.0f && dy == 0.0f) || m_savedPoints.empty()) {
        return;
    }
    const CVector2D offset(dx, -static_cast<double>(dy));
    // Rebuilt from the saved copy, so each call during a drag applies its whole offset once
    // instead of adding to the last call's result.
    m_controlPoints.clear();
    for (const CVector2D& p : m_savedPoints) {
        m_controlPoints.push_back(p + offset);
    }
}

void C2DCurveShape::SavePosition() {
    m_savedPoints = m_controlPoints;
}

std::unique_ptr<CDesignObject> C2DCurveShape::Clone() const {
    return std::make_unique<C2DCurveShape>(*this);
}

// ---- Extent, hit tests and outline

CIntBoundingBox2D C2DCurveShape::GetBoundingBox() const {
    // Grows a box in drawing points over every control point, handles included. A Bezier segment
    // lies within the hull of its control points, so the box holds the curve. The box stays empty
    // for a curve of fewer than two anchors.
    CIntBoundingBox2D box;
    auto add = [&box](const CVector2D& plan) {
        const POINT p = ToDrawingPoint(plan);
        if (box.empty != 0) {
            box = {0, p.x, p.y, p.x, p.y};
            return;
        }
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    };
    for (int i = 0; i + 1 < GetAnchorCount(); ++i) {
        for (const CVector2D& p : GetSegment(i).points) {
            add(p);
        }
    }
    if (const std::optional<BezierSegment> closing = GetClosingSegment()) {
        for (const CVector2D& p : closing->points) {
            add(p);
        }
    }
    return box;
}

bool C2DCurveShape::SegmentHitsRect(const BezierSegment& planSegment, const CRect2D& drawingRect,
                                    const CBezierBasis& basis) {
    // The rectangle is in drawing coordinates, so the segment is flipped to match. A straight
    // segment needs one line test; a curved one is tested chord by chord through samples 0 to the
    // count.
    const BezierSegment segment = planSegment.ToDrawing();
    if (segment.IsStraight()) {
        return SegmentIntersectsRect(drawingRect, segment.points[0], segment.points[3]);
    }
    CVector2D previous = segment.PointAt(basis, 0);
    for (int j = 1; j <= basis.GetSegmentCount(); ++j) {
        const CVector2D next = segment.PointAt(basis, j);
        if (SegmentIntersectsRect(drawingRect, previous, next)) {
            return true;
        }
        previous = next;
    }
    return false;
}

int C2DCurveShape::HitTestRect(const CRect2D& planRect) const {
    // Negates the plan rectangle's y into drawing coordinates and puts the corners in order.
    const CRect2D rect =
        CRect2D(planRect.left, -planRect.top, planRect.right, -planRect.bottom).GetNormalized();
    const CIntBoundingBox2D box = GetBoundingBox();
    if (box.empty != 0 || !rect.Overlaps(CRect2D(box.minX, box.minY, box.maxX, box.maxY))) {
        return 0;
    }
    // One chord per 10 units of width plus height.
    const int64_t extent = (int64_t{box.maxX} + box.maxY - (int64_t{box.minX} + box.minY)) / 10;
    CBezierBasis& basis = SharedBezierBasis();
    if (FAILED(basis.SetSegmentCount(
            static_cast<int>(std::clamp<int64_t>(extent, 1, kMaxChordsPerSegment))))) {
        // If the table cannot be set up, the curve counts as not hit.
        return 0;
    }
    for (int i = 0; i + 1 < GetAnchorCount(); ++i) {
        if (SegmentHitsRect(GetSegment(i), rect, basis)) {
            return 1;
        }
    }
    const std::optional<BezierSegment> closing = GetClosingSegment();
    return closing && SegmentHitsRect(*closing, rect, basis) ? 1 : 0;
}

int C2DCurveShape::HitTestPoint(POINT point, int tolerance) const {
    return HitTestPointBySquare(point, tolerance);
}

void C2DCurveShape::AppendFlattened(const BezierSegment& segment, const CBezierBasis& basis,
                                    std::vector<CVector2D>& points) {
    // Only the start and the inner samples are added, so a straight segment gives its start alone.
    points.push_back(segment.points[0]);
    if (segment.IsStraight()) {
        return;
    }
    for (int j = 1; j < basis.GetSegmentCount(); ++j) {
        points.push_back(segment.PointAt(basis, j));
    }
}

void C2DCurveShape::AppendOutlinePoints(std::vector<CVector2D>& points, int precision) const {
    const int anchors = GetAnchorCount();
    CBezierBasis& basis = SharedBezierBasis();
    // Example: precision 10 gives 16 chords, so a curved segment adds 16 points, its start and 15
    // inner samples. A precision below −6 adds nothing, as does an empty curve; the 64-bit sum
    // cannot overflow.
    const int64_t count = int64_t{precision} + 6;
    if (anchors == 0 || count < 1 ||
        FAILED(basis.SetSegmentCount(static_cast<int>(std::min(count, kMaxChordsPerSegment))))) {
        return;
    }
    // Each segment gives its start and inner points: the end is the next
    // one's start.
    for (int i = 0; i + 1 < anchors; ++i) {
        AppendFlattened(GetSegment(i), basis, points);
    }
    // A curve that ends where it began is closed without repeating A0.
    if (FirstAnchorIsLast()) {
        return;
    }
    if (const std::optional<BezierSegment> closing = GetClosingSegment()) {
        // The closing segment starts at the last anchor and stops short of the first, which is
        // already the outline's first point.
        AppendFlattened(*closing, basis, points);
    } else {
        // An open curve ends with its last anchor, which no segment added.
        points.push_back(GetAnchor(anchors - 1));
    }
}

// ---- Drawing

void C2DCurveShape::Draw(draw::DrawContext& dc, int rop2) const {
    const CShapeDrawSetup setup(dc, *this, rop2);
    const PlanDrawOrigin& origin = setup.GetOrigin();
    auto device = [&origin](const CVector2D& plan) {
        // Device points: y is negated, the point converted, then shifted by the view origin from
        // the draw setup.
        return OffsetDrawPoint(ToDrawPoint(plan.Scale(1.0, -1.0)), origin.x, origin.y);
    };
    const int anchors = GetAnchorCount();
    for (int i = 0; i + 1 < anchors; ++i) {
        const draw::Point end = device(GetAnchor(i + 1));
        // These are the same control points as GetSegment, but mirrored in device points rather
        // than plan points.
        const draw::Point bezier[] = {device(GetAnchor(i)), device(GetHandle(i)),
                                      MirroredDrawPoint(end, device(GetHandle(i + 1))), end};
        dc.PolyBezier(bezier);
    }
    // GetClosingSegment only decides whether to close; the three modes are rebuilt below in device
    // points.
    if (!GetClosingSegment()) {
        return;
    }
    const draw::Point first = device(GetAnchor(0));
    const draw::Point last = device(GetAnchor(anchors - 1));
    const draw::Point lastHandle = device(GetHandle(anchors - 1));
    switch (m_closeMode) {
        case kClosedStraight: {
            const draw::Point line[] = {last, last, first, first};
            dc.PolyBezier(line);
            break;
        }
        case kClosedHalfCurve: {
            const draw::Point half[] = {last, lastHandle, first, first};
            dc.PolyBezier(half);
            break;
        }
        case kClosedFullCurve: {
            const draw::Point full[] = {last, lastHandle,
                                        MirroredDrawPoint(first, device(GetHandle(0))), first};
            dc.PolyBezier(full);
            break;
        }
        default:
            break;
    }
}

// ---- Point setters

void C2DCurveShape::SetControlPoints(std::span<const CVector2D> points) {
    m_controlPoints.assign(points.begin(), points.end());
}

void C2DCurveShape::SetPointsFromList(std::span<const CVector2D> points, int all) {
    m_controlPoints.clear();
    if (all != 0) {
        m_controlPoints.assign(points.begin(), points.end());
        return;
    }
    // With fewer than four points the curve stays empty, as it was cleared above; a longer list
    // uses only its first four points.
    if (points.size() < 4) {
        return;
    }
    // Stored so that the one segment is (p0, p2, p3, p1): p3 is the mirror
    // of p1's handle.
    m_controlPoints = {points[0], points[2], points[1], points[1] * 2.0 - points[3]};
}

void C2DCurveShape::SetCloseMode(int mode) {
    if (mode >= kOpen && mode <= kClosedFullCurve) {
        m_closeMode = mode;
    }
}
