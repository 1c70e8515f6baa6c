/*
 * Builds the outline of a ceiling, wall or floor point by point in the plan and turns it into a
 * surface of the 3D scene. The outline and, for a wall drawn with a thickness, its companion line
 * live in CPlanViewState; the Edit accessors create them on demand and ClearLists resets them to
 * null. StartOutline moves the document from a waiting mode to its drawing mode. Each point then
 * passes the point checks and AddOutlinePoint, which refuses crossing sides and grows the
 * companion line. FinishOutline, CloseOutline and CompleteThickWall hand the points to
 * CreateSurfaceFromOutline and end the drawing mode.
 */
#include "plan2d/OutlineCapture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "objects/CeilingObject.h"
#include "objects/FloorObject.h"
#include "objects/WallObject.h"
#include "plan2d/GridSnap.h"
#include "plan2d/PlanEditModes.h"

namespace {

// Shape kind of a wall drawn with a thickness (CHousDoc::GetDrawShapeKind).
constexpr int kThickWallKind = 52;
// Surface kinds taken by CreateSurfaceFromOutline; 0, which SurfaceKindOfMode gives for any other
// mode, makes no surface.
constexpr int kWallSurface = 1;
constexpr int kCeilingSurface = 2;
constexpr int kFloorSurface = 3;
// Tail points closer to straight than this sine are merged.
constexpr double kStraightSine = 0.02;

POINT ToPlanPoint(const CVector2D& stored) {
    return POINT{RoundToInt(stored.x), RoundToInt(-stored.y)};
}

int SurfaceKindOfMode(int mode) {
    switch (mode) {
        case EditMode::kCeilingDrawing:
            return kCeilingSurface;
        case EditMode::kWallDrawing:
            return kWallSurface;
        case EditMode::kFloorDrawing:
            return kFloorSurface;
        default:
            return 0;
    }
}

// The unsigned angle between two directions, in degrees.
double AngleBetweenDegrees(const CVector2D& a, const CVector2D& b) {
    // The absolute value makes a turn to either side count the same, so the limits that use it
    // hold for left and right turns alike.
    return std::fabs(a.GetAngleToDegrees(b));
}

}  // namespace

// With no list in the state the empty m_none stands in, so callers can read sizes and loop without
// a null check; the const accessors never create a list.
const OutlinePoints& COutlineCapture::Outline() const {
    return m_state.Outline() ? *m_state.Outline() : m_none;
}

const OutlinePoints& COutlineCapture::Companion() const {
    return m_state.CompanionOutline() ? *m_state.CompanionOutline() : m_none;
}

OutlinePoints& COutlineCapture::EditOutline() {
    if (!m_state.Outline()) {
        m_state.Outline() = std::make_unique<OutlinePoints>();
    }
    return *m_state.Outline();
}

OutlinePoints& COutlineCapture::EditCompanion() {
    if (!m_state.CompanionOutline()) {
        m_state.CompanionOutline() = std::make_unique<OutlinePoints>();
    }
    return *m_state.CompanionOutline();
}

// assign drops any earlier points. The plus one relies on each drawing mode being its waiting mode
// plus one, which ReturnToWaitingMode undoes.
void COutlineCapture::StartOutline(const CVector2D& point) {
    EditOutline().assign(1, point);
    EditCompanion().clear();
    m_doc.SetEditMode(m_doc.GetEditMode() + 1);
}

bool COutlineCapture::IsThickWall() const {
    return m_doc.GetDrawShapeKind(false) == kThickWallKind;
}

bool COutlineCapture::IsNearPoint(const CVector2D& a, const CVector2D& b) const {
    return m_doc.IsWithinPickTolerance(a.ToPoint(), b.ToPoint(), m_doc.GetPickTolerance());
}

bool COutlineCapture::ApplyFixedAngle(CVector2D& cursor) {
    const OutlinePoints& outline = Outline();
    // A fixed angle of 0 means no snapping and the cursor passes unchanged; with snapping on, a
    // step of 0 or less refuses every point.
    if (m_doc.GetFixedWallAngle() == 0) {
        return true;
    }
    const int step = m_doc.GetFixedAngleStep();
    if (step <= 0) {
        return false;
    }
    if (outline.empty()) {
        return true;
    }
    const CVector2D last = outline.back();
    // Plan axes, y down.
    double dx = cursor.x - last.x;
    // Stored y is the negated plan y, so this is the plan's dy and the angle below is measured in
    // plan axes.
    double dy = last.y - cursor.y;
    // With a step that is a multiple of 90 only axis directions exist, so the move is cut to its
    // longer axis. Example: step 90, previous side running right, cursor dragged back left of the
    // last point: the x projection points straight back, so the y projection is taken instead.
    if (step % 90 == 0) {
        const bool horizontal = std::fabs(dx) >= std::fabs(dy);
        CVector2D projected = horizontal ? CVector2D(dx, 0.0) : CVector2D(0.0, dy);
        if (outline.size() >= 2) {
            const CVector2D before = outline[outline.size() - 2];
            const CVector2D previous(last.x - before.x, before.y - last.y);
            // Straight back along the previous side: take the other axis.
            if (AngleBetweenDegrees(previous, projected) >= 179.0) {
                projected = horizontal ? CVector2D(0.0, dy) : CVector2D(dx, 0.0);
            }
        }
        dx = projected.x;
        dy = projected.y;
    }
    double angle = std::atan2(dy, dx) * kDegreesPerRadian;
    if (angle < 0.0) {
        angle += 360.0;
    }
    // Rounds to the nearest multiple of the step: step 45 and 100 degrees give 100 / 45 + 0.5 =
    // 2.72, truncated to 2, so 90; 350 with step 90 gives 4.39, so 360, the same direction as 0.
    angle = TruncateToInt(angle / step + 0.5) * static_cast<double>(step);
    const double length = RoundToGrid(std::hypot(dx, dy), m_doc.GetDrawUnit());
    const CVector2D point(last.x + length * CosDegrees(angle), last.y - length * SinDegrees(angle));
    if (!m_host.IsPlacePoint(point)) {
        m_host.ShowStatusText(kOutsideAreaText);
        return false;
    }
    cursor = point;
    return true;
}

bool COutlineCapture::AcceptsTypedAngle(double planDegrees) {
    if (m_doc.GetFixedWallAngle() == 0) {
        return true;
    }
    const int step = m_doc.GetFixedAngleStep();
    // Typed angles have one decimal at most; this only absorbs the sum.
    constexpr double kSameAngle = 1e-6;
    // std::remainder gives the signed distance to the nearest multiple of the step: 100 with step
    // 45 leaves 10 and is refused, 135 leaves 0 and passes. A step of 0 or less refuses every
    // typed angle while the fixed angle is on.
    const double off = step > 0 ? std::fabs(std::remainder(planDegrees, step)) : 0.0;
    if (step > 0 && off <= kSameAngle) {
        return true;
    }
    m_host.ShowStatusText(FormatFixedAngleRefusal(step));
    return false;
}

bool COutlineCapture::CheckNewPoint(CVector2D& cursor) {
    // The && order lets the later checks see the cursor as the fixed angle moved it, and skips
    // them when the fixed angle refuses it.
    return ApplyFixedAngle(cursor) && CheckAdjustedPoint(cursor);
}

bool COutlineCapture::CheckAdjustedPoint(const CVector2D& cursor) {
    const OutlinePoints& outline = Outline();
    if (outline.empty()) {
        return false;
    }
    const CVector2D last = outline.back();
    const bool polyline = m_doc.GetEditMode() == EditMode::kLineDrawing &&
                          m_doc.Settings().lineStyle != 0 && outline.size() > 1;
    // Cleared on every check, so the flag only tells about the point just checked.
    m_state.Flags().polylineEndReached = 0;
    if (polyline && IsNearPoint(last, cursor)) {
        // A click on the last point ends the polyline.
        m_state.Flags().polylineEndReached = 1;
        m_host.SetToolCursor(kPolylineEndCursor);
        return false;
    }
    if (IsNearPoint(last, cursor)) {
        m_repeatedPoint = true;
        m_host.ShowStatusText(kRepeatedPointText);
        return false;
    }
    m_repeatedPoint = false;
    // An exact comparison: the aligned cursor shows only when the point shares the first point's x
    // or y exactly, as snapped or typed points can.
    if (outline.size() > 1 && (cursor.x == outline.front().x || cursor.y == outline.front().y)) {
        m_host.SetToolCursor(kAlignedCursor);
    }
    m_host.ShowStatusText(FormatSegmentStatus(ToPlanPoint(last), ToPlanPoint(cursor),
                                              RoundToInt((cursor - last).GetLength())));
    return true;
}

bool COutlineCapture::CrossesEarlierSide(const CVector2D& point) const {
    const OutlinePoints& outline = Outline();
    const CVector2D last = outline.back();
    // Tests the sides outline[i] to outline[i+1] from i = 1 up to size - 3. With points p0 to p4
    // that is p1-p2 and p2-p3: the first side is left to CrossesFirstSide, and the last side
    // shares the last point with the new one. Any nonzero classification counts as a meeting.
    for (std::size_t i = 1; i + 3 <= outline.size(); ++i) {
        if (ClassifySegmentIntersection(last, point, outline[i], outline[i + 1]) != 0) {
            return true;
        }
    }
    return false;
}

bool COutlineCapture::CrossesFirstSide(const CVector2D& point) const {
    const OutlinePoints& outline = Outline();
    // With two points the first side is also the last side, which always touches the new side at
    // the last point, so at least three points are needed.
    return outline.size() > 2 &&
           ClassifySegmentIntersection(outline.back(), point, outline[0], outline[1]) != 0;
}

bool COutlineCapture::AddOutlinePoint(CVector2D point) {
    const OutlinePoints& outline = Outline();
    if (outline.empty()) {
        return false;
    }
    bool closing = false;
    if (!IsThickWall()) {
        if (point == outline.back() || CrossesEarlierSide(point)) {
            return false;
        }
        // Closing is tested before CrossesFirstSide because a side ending on the first point
        // touches the first side. The clicked point is not appended; FinishOutline closes back to
        // the first point.
        if (SpansArea(outline) && IsNearPoint(point, outline.front())) {
            FinishOutline();
            return true;
        }
        if (CrossesFirstSide(point)) {
            return false;
        }
    } else {
        if (IsThickWallClosingPoint(point)) {
            // The closing point is replaced by the companion's first point, so the last side ends
            // where the offset line began.
            point = Companion().front();
            closing = true;
        }
        // A thick wall that runs back over itself would lay its faces over
        // one another. The closing side ends beside the first point, where
        // it may touch the first side.
        if (CrossesEarlierSide(point) || (!closing && CrossesFirstSide(point))) {
            return false;
        }
        if (!ExtendThickWallLine(point)) {
            return false;
        }
    }
    EditOutline().push_back(point);
    MergeCollinearTail();
    if (closing) {
        CloseOutline(true);
    }
    return true;
}

void COutlineCapture::MergeCollinearTail() {
    OutlinePoints& outline = EditOutline();
    const std::size_t n = outline.size();
    if (n < 3) {
        return;
    }
    const CVector2D a = outline[n - 3];
    const CVector2D b = outline[n - 2];
    const CVector2D c = outline[n - 1];
    // The cross product over the two lengths is the sine of the turn at b. Example: a (0,0), b
    // (10,0), c (20,0.1): cross 1, lengths about 100, sine 0.01, within 0.02, so b goes. A side
    // running straight back also has a sine near 0 and merges.
    const double lengths = (b - a).GetLength() * (c - b).GetLength();
    // A side of no length has no direction: its point goes as well.
    const double sine = lengths == 0.0 ? 0.0 : (b - a).Cross(c - b) / lengths;
    if (std::fabs(sine) > kStraightSine) {
        return;
    }
    outline.erase(outline.end() - 2);
    if (m_doc.GetWallThickness() != 0.0 && EditCompanion().size() >= 2) {
        EditCompanion().erase(EditCompanion().end() - 2);
    }
    // When c gives the same POINT as a, the outline would be a and its own copy after b goes, so
    // it shrinks to a alone and the companion goes too.
    if (n == 3 && a.ToPoint().x == c.ToPoint().x && a.ToPoint().y == c.ToPoint().y) {
        outline.erase(outline.begin() + 1);
        EditCompanion().clear();
    }
    m_host.RedrawPlan();
}

bool COutlineCapture::IsThickWallClosingPoint(const CVector2D& point) const {
    const OutlinePoints& outline = Outline();
    // The companion's first point lies a wall thickness beside the first
    // corner, where nothing shows it; a click on the corner itself closes
    // the wall in the same way.
    return outline.size() >= 3 && !Companion().empty() &&
           (IsNearPoint(point, Companion().front()) || IsNearPoint(point, outline.front()));
}

bool COutlineCapture::ExtendThickWallLine(const CVector2D& point) {
    const OutlinePoints& outline = Outline();
    const CVector2D last = outline.back();
    if (outline.size() >= 2) {
        const CVector2D before = outline[outline.size() - 2];
        // A turn over 178 degrees would run the wall back along its last side.
        if ((last - before).GetAngleToDegrees(point - last) > 178.0) {
            return false;
        }
    }
    const auto [a, b] = OffsetSegment(last, point, m_doc.GetWallThickness() * 2.0);
    if (EditCompanion().size() < 2) {
        EditCompanion() = {a, b};
        return true;
    }
    const CVector2D t = EditCompanion()[EditCompanion().size() - 2];
    const CVector2D m = EditCompanion().back();
    // From the second side on, the new offset line is cut with the previous one, and the cut
    // becomes the companion's corner.
    const CVector2D i = IntersectLines(t, m, a, b);
    // The cut is refused when it lands on t, lies more than 90 degrees off the direction from t to
    // m, or when the new companion side from the cut no longer runs within 1 degree of the outline
    // side, as when a sharp turn makes the offset side reverse.
    if (i == t || AngleBetweenDegrees(i - t, m - t) > 90.0 ||
        AngleBetweenDegrees(b - i, point - last) > 1.0) {
        return false;
    }
    EditCompanion().back() = i;
    EditCompanion().push_back(b);
    return true;
}

std::pair<CVector2D, CVector2D> COutlineCapture::OffsetSegment(const CVector2D& a,
                                                               const CVector2D& b, double d) {
    const CVector2D normal = (b - a).GetNormal() * d;
    return {a + normal, b + normal};
}

bool COutlineCapture::UpdateCloseCursor(const CVector2D& cursor) {
    const OutlinePoints& outline = Outline();
    if (!SpansArea(outline)) {
        return false;
    }
    const bool near =
        IsThickWall() ? IsThickWallClosingPoint(cursor) : IsNearPoint(cursor, outline.front());
    if (near) {
        m_host.SetToolCursor(kCloseCursor);
    }
    return near;
}

void COutlineCapture::ReturnToWaitingMode() {
    const int mode = m_doc.GetEditMode();
    // Only a drawing mode steps back, so a second call after the mode is already waiting changes
    // nothing.
    if (EditMode::IsDrawingInProgress(mode)) {
        m_doc.SetEditMode(mode - 1);
    }
}

void COutlineCapture::ClearLists() {
    m_state.Outline().reset();
    m_state.CompanionOutline().reset();
    m_repeatedPoint = false;
}

void COutlineCapture::FinishOutline() {
    m_host.SetToolCursor(0);
    if (IPlanView* view = m_doc.Get2DView()) {
        view->ResetToolState();
    }
    const int mode = m_doc.GetEditMode();
    // Wall outlines keep points that lie on a straight line; ceiling and floor outlines lose them
    // before the surface is built.
    if (mode != EditMode::kWallDrawing) {
        RemoveCollinearPoints(EditOutline());
    }
    // The surface is built before ClearLists, which destroys the list it reads.
    CreateSurfaceFromOutline(EditOutline(), SurfaceKindOfMode(mode));
    ClearLists();
    ReturnToWaitingMode();
    m_host.RedrawPlan();
}

void COutlineCapture::CloseOutline(bool rightAngle) {
    if (EditOutline().size() < 2) {
        return;
    }
    const int mode = m_doc.GetEditMode();
    if (mode == EditMode::kWallDrawing && m_doc.GetWallThickness() > 0.0) {
        CompleteThickWall();
        return;
    }
    // At least three points are needed; when no right-angle corner fits, nothing is closed and the
    // outline stays as drawn.
    if (EditOutline().size() < 3 || (rightAngle && !AddRightAngleCorner())) {
        return;
    }
    CreateSurfaceFromOutline(EditOutline(), SurfaceKindOfMode(mode));
    ReturnToWaitingMode();
    ClearLists();
    if (IPlanView* view = m_doc.Get2DView()) {
        view->ResetToolState();
    }
    m_doc.UpdateAllViews(kFullRefreshHint);
}

void COutlineCapture::CompleteThickWall() {
    // Appending the companion in reverse makes one ring, out along the clicks and back along the
    // offset line: p0 p1 p2 with q0 q1 q2 become p0 p1 p2 q2 q1 q0.
    EditOutline().insert(EditOutline().end(), EditCompanion().rbegin(), EditCompanion().rend());
    CreateSurfaceFromOutline(EditOutline(), kWallSurface);
    ClearLists();
    if (IPlanView* view = m_doc.Get2DView()) {
        view->ResetToolState();
    }
    m_doc.UpdateAllViews(kFullRefreshHint);
    m_doc.SetEditMode(EditMode::kWall);
}

void COutlineCapture::StepBackOutline() {
    const std::size_t n = EditOutline().size();
    // With one point or none, stepping back is the same as cancelling; going from two points to
    // one leaves no side, so the companion is cleared.
    if (n <= 1) {
        CancelOutline();
        return;
    }
    EditOutline().pop_back();
    if (n == 2) {
        EditCompanion().clear();
    } else if (EditCompanion().size() > 1) {
        // The new tail has no side after it: its companion point is the
        // plain end of the offset side again.
        EditCompanion().pop_back();
        const auto [a, b] = OffsetSegment(EditOutline()[EditOutline().size() - 2],
                                          EditOutline().back(), m_doc.GetWallThickness() * 2.0);
        EditCompanion().back() = b;
    }
    m_host.RedrawPlan();
}

void COutlineCapture::CancelOutline() {
    ClearLists();
    m_host.SetToolCursor(0);
    if (IPlanView* view = m_doc.Get2DView()) {
        view->ResetToolState();
    }
    m_host.RedrawPlan();
    ReturnToWaitingMode();
    m_doc.SetDesignModified(1);
}

void COutlineCapture::OnDeleteOutline() {
    const char* question = nullptr;
    switch (m_doc.GetEditMode()) {
        case EditMode::kCeilingDrawing:
            question = "確定刪除天花板?";
            break;
        case EditMode::kWallDrawing:
            question = "確定刪除牆?";
            break;
        case EditMode::kFloorDrawing:
            question = "確定刪除地板?";
            break;
        default:
            return;
    }
    if (ShowMessage(question, PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes) {
        CancelOutline();
    }
}

bool COutlineCapture::RightAngleClosingPoint(CVector2D* corner) const {
    const std::size_t n = Outline().size();
    if (n < 2) {
        return false;
    }
    const CVector2D first = Outline().front();
    const CVector2D before = Outline()[n - 2];
    const CVector2D last = Outline().back();
    const CVector2D c1(first.x, last.y);
    const CVector2D c2(last.x, first.y);
    const CVector2D side = last - before;
    // The candidate whose direction turns least from the last side is tried first. Example: first
    // (0,0), before (10,0), last (10,5): side (0,5); c1 (0,5) lies 90 degrees off, c2 (10,0) 180,
    // so c1 comes first. A candidate equal to the first or last point fails CanAppendPoint and the
    // other is tried.
    const bool firstTurnsLess =
        AngleBetweenDegrees(side, c1 - last) < AngleBetweenDegrees(side, c2 - last);
    for (const CVector2D& candidate : firstTurnsLess ? std::array{c1, c2} : std::array{c2, c1}) {
        if (CanAppendPoint(Outline(), candidate)) {
            // A null corner only asks whether a corner fits, as CanCloseRightAngle does.
            if (corner != nullptr) {
                *corner = candidate;
            }
            return true;
        }
    }
    return false;
}

bool COutlineCapture::AddRightAngleCorner() {
    CVector2D corner;
    if (!RightAngleClosingPoint(&corner)) {
        return false;
    }
    EditOutline().push_back(corner);
    MergeCollinearTail();
    return true;
}

bool COutlineCapture::CanClose() const {
    const int mode = m_doc.GetEditMode();
    const bool closable = mode == EditMode::kCeilingDrawing || mode == EditMode::kFloorDrawing ||
                          (mode == EditMode::kWallDrawing && m_doc.GetWallThickness() == 0.0);
    return closable && Outline().size() >= 3 && IsSimplePolygon(Outline());
}

bool COutlineCapture::CanCloseRightAngle() const {
    const int mode = m_doc.GetEditMode();
    const bool closable = mode == EditMode::kCeilingDrawing || mode == EditMode::kFloorDrawing ||
                          (mode == EditMode::kWallDrawing && m_doc.GetWallThickness() == 0.0);
    return closable && Outline().size() > 2 && RightAngleClosingPoint(nullptr);
}

bool COutlineCapture::CanFinish() const {
    return m_doc.GetEditMode() == EditMode::kWallDrawing && m_doc.GetWallThickness() > 0.0 &&
           Outline().size() > 1;
}

bool COutlineCapture::ApplyTypedPoint(double a, double b, const CVector2D& mouse) {
    CVector2D plan(a, b);
    if (m_doc.IsDrawingInProgress() && !EditOutline().empty()) {
        // The typed length must be above 0; the negated test also turns away NaN.
        if (!(a > 0.0)) {
            return false;
        }
        const CVector2D last = EditOutline().back();
        if (last == CVector2D(a, b)) {
            return true;
        }
        // The mouse picks the side: the typed angle b is kept when the mouse's direction from the
        // last point measures 180 degrees or more, and negated otherwise.
        const double angle = (mouse - last).GetPositiveAngleDegrees() >= 180.0 ? b : -b;
        // The plan's y runs down: the stored angle turns the other way.
        if (!AcceptsTypedAngle(-angle)) {
            return false;
        }
        const CVector2D offset = CVector2D(a, 0.0).RotateDegrees(angle);
        const CVector2D stored(RoundToDecimals(last.x + offset.x, 1),
                               RoundToDecimals(last.y + offset.y, 1));
        plan = CVector2D(stored.x, -stored.y);
    }
    // Before the first point the typed values are the plan point itself; negative coordinates are
    // refused here and AddPointAt bounds them above.
    if (plan.x < 0.0 || plan.y < 0.0) {
        return false;
    }
    AddPointAt(plan);
    m_host.RedrawPlan();
    return true;
}

void COutlineCapture::AddPointAt(const CVector2D& planPoint) {
    const HousSettings& settings = m_doc.Settings();
    const POINT rounded = planPoint.ToPoint();
    if (rounded.x < 0 || rounded.y < 0 || rounded.x > settings.length ||
        rounded.y > settings.width) {
        m_host.ShowStatusText(kOutsideAreaText);
        return;
    }
    CVector2D stored(planPoint.x, -planPoint.y);
    const int mode = m_doc.GetEditMode();
    if (mode == EditMode::kCeiling || mode == EditMode::kWall || mode == EditMode::kFloor) {
        StartOutline(stored);
        m_state.SetCursorPoint(stored);
        return;
    }
    if (SurfaceKindOfMode(mode) == 0) {
        return;
    }
    // A typed length and angle stand as typed: the fixed angle has had its
    // say on the angle, and the mouse's adjustment would round the length.
    if (!CheckAdjustedPoint(stored) || !AddOutlinePoint(stored)) {
        // One message covers both a refused check and a refused point. A point that closes the
        // outline counts as taken.
        m_host.ShowStatusText(kWrongDirectionText);
        return;
    }
    // The rubber band starts from the typed point, as from a clicked one.
    m_state.SetCursorPoint(stored);
}

void COutlineCapture::CancelTypedPoint() {
    // With a side drawn, Esc closes with a right-angle corner, which may do nothing as
    // CloseOutline's rules allow; with one point or none the outline is dropped and the mode set
    // to none.
    if (EditOutline().size() > 1) {
        CloseOutline(true);
        return;
    }
    ClearLists();
    m_doc.SetEditMode(EditMode::kNone);
}

CWallObject* COutlineCapture::CreateSurfaceFromOutline(OutlinePoints& points, int kind) {
    // The caller's list is turned clockwise in place, even when no scene exists and null is
    // returned.
    OrientOutlineClockwise(points);
    I3DView* view3D = m_doc.Get3DView();
    CDesignScene* scene = view3D != nullptr ? view3D->GetScene() : nullptr;
    if (scene == nullptr) {
        return nullptr;
    }
    CWallObject* surface = nullptr;
    switch (kind) {
        case kWallSurface:
            surface = scene->AddWallFromOutline(points);
            break;
        case kCeilingSurface:
            surface = scene->AddCeilingFromOutline(points);
            break;
        case kFloorSurface:
            surface = scene->AddFloorFromOutline(points);
            break;
        default:
            break;
    }
    if (surface != nullptr) {
        m_doc.SetDesignModified(1);
    }
    return surface;
}
