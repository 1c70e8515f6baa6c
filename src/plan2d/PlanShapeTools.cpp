/*
 * Runs the click-by-click drawing of plan shapes and notes. StartTool begins a capture at the
 * first click, and AddPoint then routes each click by edit mode to a step for that tool. The step
 * either stores the point and draws its preview, returning 1, or builds the shape. A built shape
 * is joined to snapped line, arc or curve ends, added to the scene with an undo record, and
 * followed by EndTool, which clears every tool flag and the capture. Points are read through the
 * capture's outline and appended through the view state's outline. Mouse moves update the status
 * text and the point-order curve's close and end flags, a right click drops the last point, and
 * Ctrl redraws the circle and arc previews.
 */
#include "plan2d/PlanShapeTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "foundation/GeometryMath.h"
#include "foundation/PointList.h"
#include "foundation/RubberBand.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanEditModes.h"
#include "plan2d/PlanNoteDialogRequests.h"
#include "plan2d/PlanViewState.h"
#include "plan2d/ShapeJoining.h"

namespace {

// The three-point circle style and the two curve styles these tools know; any other curve style
// makes AddCurvePoint return 0.
constexpr int kCircleThreePoints = 2;
constexpr int kPointOrderCurve = 1;
constexpr int kFourClickCurve = 0;

// A stored point as the status shows it: logical, y down.
POINT Shown(const CVector2D& stored) {
    // Stored points keep y up: stored (12.6, 30.2) shows as (13, -30).
    return POINT{RoundToInt(stored.x), RoundToInt(-stored.y)};
}

std::string ThreePointText(const CVector2D& a, const CVector2D& b, const CVector2D& c) {
    const POINT p = Shown(a);
    const POINT q = Shown(b);
    const POINT r = Shown(c);
    // snprintf cuts any longer text to fit the 160-byte buffer.
    char text[160];
    std::snprintf(text, sizeof text, "(%d, %d)-(%d, %d)-(%d, %d)", p.x, p.y, q.x, q.y, r.x, r.y);
    return text;
}

// The format must take the two points' four coordinates and then the value, in that order.
std::string TwoPointText(const CVector2D& a, const CVector2D& b, const char* format, int value) {
    const POINT p = Shown(a);
    const POINT q = Shown(b);
    char text[160];
    std::snprintf(text, sizeof text, format, p.x, p.y, q.x, q.y, value);
    return text;
}

// Every click twice, an anchor with its handle on it: straight segments.
std::vector<CVector2D> CornerControlPoints(const std::vector<CVector2D>& clicks) {
    // Clicks [P, Q, R] give [P, P, Q, Q, R, R], so each corner's handle sits on its anchor and the
    // curve runs straight between clicks.
    std::vector<CVector2D> points;
    points.reserve(clicks.size() * 2);
    for (const CVector2D& click : clicks) {
        points.push_back(click);
        points.push_back(click);
    }
    return points;
}

// A new note starts with the font and colour the last note of its kind was
// given in its dialog.
void TakeNoteStyle(C2DNoteShape& note, const CHousDoc::NoteStyle& style) {
    note.SetFont(style.font);
    note.SetColor(style.colour);
}

}  // namespace

// A tool mode lies in one of two ranges and ends in digit 0 or 1; a mode in those ranges ending in
// 2 or higher is not a tool.
bool CPlanShapeTools::IsToolMode(int mode) {
    return (mode >= EditMode::kText && mode <= EditMode::kDimensionDrawing && mode % 10 <= 1) ||
           (mode >= EditMode::kLine && mode <= EditMode::kCurveDrawing && mode % 10 <= 1);
}

// These tools take two points, so their second point is held to fixed angles unless an end snap
// holds it.
bool CPlanShapeTools::IsSegmentTool(int mode) {
    return mode == EditMode::kTextDrawing || mode == EditMode::kDimensionDrawing ||
           mode == EditMode::kLineDrawing || mode == EditMode::kArrowDrawing;
}

const std::vector<CVector2D>& CPlanShapeTools::Points() const {
    return m_capture.Outline();
}

// The state's outline is created on first write, so an append never meets a null list.
std::vector<CVector2D>& CPlanShapeTools::EditPoints() {
    if (!m_state.Outline()) {
        m_state.Outline() = std::make_unique<PlanPointList>();
    }
    return *m_state.Outline();
}

CDesignScene* CPlanShapeTools::Scene() const {
    I3DView* view = m_doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

// A snap target counts only while the hold flag is set; otherwise the stored pointer is ignored.
CDesignObject* CPlanShapeTools::HeldTarget() const {
    const PlanViewFlags& flags = m_state.Flags();
    return flags.endSnapHeld != 0 ? static_cast<CDesignObject*>(flags.endSnapTarget) : nullptr;
}

// A target is used only while it is still in the scene's line, circle or curve lists; any other
// target, such as a rectangle or a removed shape, gives null, so no join happens.
C2DShape* CPlanShapeTools::LiveShape(CDesignObject* object) const {
    CDesignScene* scene = Scene();
    if (object == nullptr || scene == nullptr) {
        return nullptr;
    }
    for (const int type : {kLineShapeType, kCircleShapeType, kCurveShapeType}) {
        const std::vector<CDesignObject*>& list = scene->Objects(type);
        if (std::find(list.begin(), list.end(), object) != list.end()) {
            return dynamic_cast<C2DShape*>(object);
        }
    }
    return nullptr;
}

// The start target is taken from whatever end is held at the first click, and any end taken by an
// earlier tool is cleared. Arcs and curves draw no preview until their second point.
void CPlanShapeTools::StartTool(const CVector2D& point) {
    m_capture.StartOutline(point);
    m_takenTarget = nullptr;
    m_state.Flags().toolStartTarget = HeldTarget();
    m_host.DrawVertexMarker(point);
    const int mode = m_doc.GetEditMode();
    if (mode != EditMode::kArcDrawing && mode != EditMode::kCurveDrawing) {
        m_host.DrawToolPreview(kRubberBandDraw, m_controlDown);
    }
}

int CPlanShapeTools::AddPoint(CVector2D cursor, bool controlHeld) {
    const int mode = m_doc.GetEditMode();
    // A segment tool that is not held to a snapped end gets the fixed-angle rule, which can move
    // the cursor or reject the click; a rejected click returns 0 and stores nothing.
    if (IsSegmentTool(mode) && m_state.Flags().endSnapHeld == 0) {
        if (!m_capture.ApplyFixedAngle(cursor)) {
            return 0;
        }
        m_state.SetCursorPoint(cursor);
    }
    switch (mode) {
        case EditMode::kLineDrawing:
            // Line style 0 makes a single segment on release; any other style builds a polyline
            // click by click.
            return m_doc.Settings().lineStyle == 0 ? MakeLineOnRelease(cursor)
                                                   : AddPolylinePoint(cursor);
        case EditMode::kArrowDrawing:
            return MakeLineOnRelease(cursor);
        case EditMode::kArcDrawing:
            return AddArcPoint(cursor);
        case EditMode::kRectangleDrawing:
            return MakeRectangleOnRelease(cursor);
        case EditMode::kCircleDrawing:
            return AddCirclePoint(cursor, controlHeld);
        case EditMode::kCurveDrawing:
            return AddCurvePoint(cursor);
        case EditMode::kDimensionDrawing:
            return MakeDimensionNote(cursor);
        case EditMode::kTextDrawing:
            return MakeTextNote(cursor);
        default:
            return 0;
    }
}

// Callers check Scene() first; the undo record is pushed after the object is in the scene.
void CPlanShapeTools::AddShape(int type, C2DShape* shape) {
    if (IPlanView* view = m_doc.Get2DView()) {
        view->InvalidateLineCache(type);
    }
    CDesignScene* scene = Scene();
    scene->AddObjectIfAbsent(type, shape);
    m_doc.PushAddRecord(type, shape);
    m_doc.SetDesignModified(1);
}

void CPlanShapeTools::AppendWithMarker(const CVector2D& point) {
    EditPoints().push_back(point);
    m_host.DrawVertexMarker(point);
}

// Keeps the held target in m_takenTarget and marks it taken, so the finished shape can join it.
void CPlanShapeTools::TakeHeldEnd() {
    if (CDesignObject* held = HeldTarget()) {
        m_state.Flags().endSnapTaken = 1;
        m_takenTarget = held;
    }
}

int CPlanShapeTools::MakeLineOnRelease(const CVector2D& cursor) {
    if (Scene() == nullptr) {
        return 0;
    }
    const bool arrow = m_doc.GetEditMode() == EditMode::kArrowDrawing;
    // Arrows take the document's arrow direction and plain lines get no heads; a null result
    // returns 0 and leaves the tool running.
    std::unique_ptr<C2DLineShape> line = C2DLineShape::CreateFromPoints(
        CPointList(Points()), cursor, arrow ? m_doc.GetArrowDirection() : C2DLineShape::kNoHeads);
    if (!line) {
        return 0;
    }
    C2DLineShape* added = line.release();
    // The end held at this click joins at the cursor, and JoinToSnapTargets also joins the target
    // held at the first click.
    JoinToSnapTargets(*added, HeldTarget());
    AddShape(kLineShapeType, added);
    EndTool();
    return 1;
}

int CPlanShapeTools::AddPolylinePoint(const CVector2D& cursor) {
    PlanViewFlags& flags = m_state.Flags();
    // There are three ways out. A held end adds the cursor and finishes joined to it, a pending
    // close repeats the first point to close the shape, and reaching the last point finishes with
    // no new point; any other click adds a corner.
    if (HeldTarget() != nullptr) {
        TakeHeldEnd();
        EditPoints().push_back(cursor);
        return FinishPolyline();
    }
    if (flags.polylineClosePending == 0) {
        if (flags.polylineEndReached != 0) {
            return FinishPolyline();
        }
        AppendWithMarker(cursor);
        return 1;
    }
    EditPoints().push_back(Points().front());
    return FinishPolyline();
}

int CPlanShapeTools::AddArcPoint(const CVector2D& cursor) {
    // The second click is stored with end snapping suppressed and any held end taken; the third
    // click builds the arc through all three points.
    if (Points().size() == 1) {
        EditPoints().push_back(cursor);
        m_state.Flags().snapSuppressed = 1;
        TakeHeldEnd();
        m_host.DrawToolPreview(kRubberBandDraw, m_controlDown);
        m_host.DrawVertexMarker(cursor);
        return 1;
    }
    if (Scene() == nullptr) {
        return 0;
    }
    std::unique_ptr<C2DCircleShape> arc =
        C2DCircleShape::CreateFromPoints(Points(), cursor, m_doc.GetDrawShapeKind(false));
    if (!arc) {
        return 0;
    }
    C2DCircleShape* added = arc.release();
    JoinToSnapTargets(*added, m_state.Flags().endSnapTaken != 0 ? m_takenTarget : nullptr);
    AddShape(kCircleShapeType, added);
    EndTool();
    return 1;
}

int CPlanShapeTools::MakeRectangleOnRelease(const CVector2D& cursor) {
    if (Scene() == nullptr) {
        return 0;
    }
    std::unique_ptr<C2DRectShape> rect =
        C2DRectShape::CreateFromPoints(CPointList(Points()), cursor);
    if (!rect) {
        return 0;
    }
    AddShape(kRectShapeType, rect.release());
    EndTool();
    return 1;
}

int CPlanShapeTools::AddCirclePoint(const CVector2D& cursor, bool controlHeld) {
    // Only the three-point style needs a middle click; the other styles build the circle from the
    // first point and this one.
    if (m_doc.Settings().circleStyle == kCircleThreePoints && Points().size() == 1) {
        AppendWithMarker(cursor);
        // One point drew no circle: the next move erases the one of two.
        m_host.DrawToolPreview(kRubberBandDraw, controlHeld);
        return 1;
    }
    if (Scene() == nullptr) {
        return 0;
    }
    std::unique_ptr<C2DCircleShape> circle =
        C2DCircleShape::CreateFromPoints(Points(), cursor, m_doc.GetDrawShapeKind(controlHeld));
    if (!circle) {
        return 0;
    }
    AddShape(kCircleShapeType, circle.release());
    EndTool();
    return 1;
}

int CPlanShapeTools::AddCurvePoint(const CVector2D& cursor) {
    PlanViewFlags& flags = m_state.Flags();
    const int style = m_doc.Settings().curveStyle;
    if (style == kFourClickCurve) {
        // In the four-click style, three stored points mean this click is the fourth and completes
        // the curve.
        if (Points().size() >= 3) {
            EditPoints().push_back(cursor);
            return FinishPolyline();
        }
        // The old preview is erased before the point is added and the new one drawn after, so no
        // XOR band is left on screen.
        m_host.DrawToolPreview(kRubberBandErase, m_controlDown);
        // From the second point on, snapping is suppressed; an end held at this click is kept for
        // the join.
        if (Points().size() == 1) {
            flags.snapSuppressed = 1;
            TakeHeldEnd();
        }
        EditPoints().push_back(cursor);
        m_host.DrawToolPreview(kRubberBandDraw, m_controlDown);
        m_host.DrawVertexMarker(cursor);
        return 1;
    }
    if (style != kPointOrderCurve) {
        return 0;
    }
    // A click on a free end ends the curve there, joined to it.
    TakeHeldEnd();
    // Then, in order: reaching the last point finishes as is, a pending close repeats the first
    // point, and a taken end adds the cursor and finishes.
    if (flags.polylineEndReached != 0) {
        return FinishPolyline();
    }
    if (flags.polylineClosePending != 0) {
        EditPoints().push_back(Points().front());
        return FinishPolyline();
    }
    if (flags.endSnapTaken != 0) {
        EditPoints().push_back(cursor);
        return FinishPolyline();
    }
    m_host.DrawToolPreview(kRubberBandErase, m_controlDown);
    if (Points().size() > 1) {
        // The handle is mirrored through the last point: last (10, 0) and cursor (12, 3) give the
        // other end (8, -3).
        m_host.DrawHandleSegment(cursor, Points().back() * 2.0 - cursor);
    }
    EditPoints().push_back(cursor);
    m_host.DrawToolPreview(kRubberBandDraw, m_controlDown);
    m_host.DrawVertexMarker(cursor);
    return 1;
}

int CPlanShapeTools::MakeDimensionNote(const CVector2D& cursor) {
    CDesignScene* scene = Scene();
    if (scene == nullptr) {
        return 0;
    }
    // The second point completes the note's two anchors. A cancelled dialog frees the note, but
    // the tool still ends and 1 is returned.
    EditPoints().push_back(cursor);
    auto note = std::make_unique<C2DDimensionShape>();
    TakeNoteStyle(*note, m_doc.GetDimensionNoteStyle());
    note->SetLevelHeight(scene->GetCurrentFloorHeight());
    note->SetAnchors(Points()[0], Points()[1]);
    DimensionLabelRequest request{note.get()};
    if (RunDialog(request)) {
        AddShape(kDimensionShapeType, note.release());
    }
    EndTool();
    return 1;
}

int CPlanShapeTools::MakeTextNote(const CVector2D& cursor) {
    CDesignScene* scene = Scene();
    if (scene == nullptr) {
        return 0;
    }
    EditPoints().push_back(cursor);
    auto note = std::make_unique<C2DTextShape>();
    TakeNoteStyle(*note, m_doc.GetTextNoteStyle());
    note->SetLevelHeight(scene->GetCurrentFloorHeight());
    note->SetAnchors(Points()[0], Points()[1]);
    TextInputRequest request{note.get()};
    // The text note follows the dimension's path, with its own style and dialog.
    if (RunDialog(request)) {
        AddShape(kTextShapeType, note.release());
    }
    EndTool();
    return 1;
}

int CPlanShapeTools::FinishPolyline() {
    const int mode = m_doc.GetEditMode();
    // Fewer than two points, no scene or another mode ends the tool with nothing made.
    if (Scene() == nullptr || Points().size() < 2 ||
        (mode != EditMode::kLineDrawing && mode != EditMode::kCurveDrawing)) {
        EndTool();
        return 0;
    }
    std::unique_ptr<C2DCurveShape> curve = C2DCurveShape::CreateNew();
    if (mode == EditMode::kCurveDrawing) {
        // A curve keeps its style's point layout; a polyline from the line tool doubles each click
        // into corner control points.
        curve->SetPointsFromList(Points(), m_doc.Settings().curveStyle);
    } else {
        curve->SetControlPoints(CornerControlPoints(Points()));
    }
    C2DCurveShape* added = curve.release();
    JoinToSnapTargets(*added, m_state.Flags().endSnapTaken != 0 ? m_takenTarget : nullptr);
    AddShape(kCurveShapeType, added);
    EndTool();
    return 1;
}

void CPlanShapeTools::JoinToSnapTargets(C2DShape& shape, CDesignObject* endTarget) {
    CDesignScene* scene = Scene();
    PlanViewFlags& flags = m_state.Flags();
    CDesignObject* startTarget = static_cast<CDesignObject*>(flags.toolStartTarget);
    // The start target is cleared before anything else, even without a scene, so it cannot join a
    // later shape.
    flags.toolStartTarget = nullptr;
    if (scene == nullptr) {
        return;
    }
    CShapeJoining joining(*scene);
    // The end target joins first, then the start; a target that is the new shape itself is
    // skipped.
    for (CDesignObject* target : {endTarget, startTarget}) {
        C2DShape* live = LiveShape(target);
        if (live != nullptr && live != &shape) {
            joining.JoinShapes(*live, shape);
        }
    }
}

// Clears every tool flag and the taken target, then cancels the capture, so the next first click
// starts fresh.
void CPlanShapeTools::EndTool() {
    PlanViewFlags& flags = m_state.Flags();
    flags.polylineClosePending = 0;
    flags.polylineEndReached = 0;
    flags.endSnapHeld = 0;
    flags.endSnapTarget = nullptr;
    flags.endSnapTaken = 0;
    flags.toolStartTarget = nullptr;
    flags.snapSuppressed = 0;
    m_takenTarget = nullptr;
    m_capture.CancelOutline();
}

// ---- Moves

void CPlanShapeTools::OnShapeMove(const CVector2D& cursor) {
    const std::vector<CVector2D>& points = Points();
    if (points.empty()) {
        return;
    }
    ShowShapeStatus(points.front(), cursor);
    if (m_doc.GetEditMode() != EditMode::kCurveDrawing ||
        m_doc.Settings().curveStyle != kPointOrderCurve) {
        return;
    }
    PlanViewFlags& flags = m_state.Flags();
    // The flags are cleared on every move and set again only while the cursor stays within pick
    // tolerance.
    flags.polylineClosePending = 0;
    flags.polylineEndReached = 0;
    if (points.size() < 2) {
        return;
    }
    const int tolerance = m_doc.GetPickTolerance();
    // The first point is tested before the last, so when both are near, closing wins.
    if (m_doc.IsWithinPickTolerance(points.front().ToPoint(), cursor.ToPoint(), tolerance)) {
        flags.polylineClosePending = 1;
        m_host.SetToolCursor(kCloseCursor);
    } else if (m_doc.IsWithinPickTolerance(points.back().ToPoint(), cursor.ToPoint(), tolerance)) {
        flags.polylineEndReached = 1;
        m_host.SetToolCursor(kEndCursor);
    }
}

void CPlanShapeTools::ShowShapeStatus(const CVector2D& /*first*/, const CVector2D& cursor) {
    m_host.ShowStatusText(FormatShapeStatus(Points(), cursor));
}

// The fallback shows the first point and the cursor with their distances across and along: shown
// (0, 0) and (30, 40) give widths 30 and 40.
std::string CPlanShapeTools::FormatShapeStatus(std::span<const CVector2D> points,
                                               const CVector2D& cursor) const {
    if (points.empty()) {
        return {};
    }
    const CVector2D& first = points.front();
    const bool twoClicked = points.size() > 1;
    const HousSettings& settings = m_doc.Settings();
    switch (m_doc.GetEditMode()) {
        case EditMode::kArcDrawing:
            if (twoClicked) {
                return ThreePointText(first, points[1], cursor);
            }
            break;
        case EditMode::kCircleDrawing: {
            // The straight distance from the first point to the cursor, rounded.
            const int distance = RoundToInt((cursor - first).GetLength());
            if (settings.circleStyle == 0) {
                return TwoPointText(first, cursor, "(%d, %d)-(%d, %d) 半徑%d公分", distance);
            }
            if (settings.circleStyle == 1) {
                return TwoPointText(first, cursor, "(%d, %d)-(%d, %d) 直徑%d公分", distance);
            }
            if (settings.circleStyle == kCircleThreePoints && twoClicked) {
                return ThreePointText(first, points[1], cursor);
            }
            break;
        }
        case EditMode::kCurveDrawing:
            if (settings.curveStyle == kFourClickCurve && twoClicked) {
                return ThreePointText(first, points[1], cursor);
            }
            break;
        default:
            break;
    }
    const POINT p = Shown(first);
    const POINT q = Shown(cursor);
    char text[160];
    std::snprintf(text, sizeof text, "(%d, %d)-(%d, %d) 長%d公分 寬%d公分", p.x, p.y, q.x, q.y,
                  std::abs(q.x - p.x), std::abs(q.y - p.y));
    return text;
}

// ---- Double-click, right click, Ctrl

bool CPlanShapeTools::OnDoubleClick() {
    const int mode = m_doc.GetEditMode();
    // A double-click ends a polyline (line style 1) or a curve with more than three points; any
    // other case returns false and leaves the tool as it is.
    const bool polyline = mode == EditMode::kLineDrawing && m_doc.Settings().lineStyle == 1;
    const bool curve = mode == EditMode::kCurveDrawing && Points().size() > 3;
    if (!polyline && !curve) {
        return false;
    }
    FinishPolyline();
    m_host.SetToolCursor(0);
    m_host.RedrawPlan();
    return true;
}

void CPlanShapeTools::OnRightClick() {
    const int mode = m_doc.GetEditMode();
    const HousSettings& settings = m_doc.Settings();
    // Tools of one or two clicks are simply cancelled.
    if (mode == EditMode::kTextDrawing || mode == EditMode::kDimensionDrawing ||
        mode == EditMode::kArrowDrawing || mode == EditMode::kRectangleDrawing) {
        EndTool();
        return;
    }
    if (mode != EditMode::kLineDrawing && mode != EditMode::kArcDrawing &&
        mode != EditMode::kCircleDrawing && mode != EditMode::kCurveDrawing) {
        return;
    }
    const bool pairs = mode == EditMode::kCurveDrawing && settings.curveStyle == kPointOrderCurve;
    // With too few points to drop any, the tool is cancelled: fewer than two points, or fewer than
    // three for the point-order curve, which loses two points per step.
    if (Points().size() < (pairs ? 3u : 2u)) {
        EndTool();
        return;
    }
    std::vector<CVector2D>& points = EditPoints();
    points.pop_back();
    if (pairs) {
        points.pop_back();
    }
    PlanViewFlags& flags = m_state.Flags();
    flags.polylineClosePending = 0;
    flags.polylineEndReached = 0;
    // Back to a lone first point, the snap state left by later clicks is cleared too.
    if (points.size() == 1) {
        flags.snapSuppressed = 0;
        flags.endSnapHeld = 0;
        flags.endSnapTarget = nullptr;
        flags.endSnapTaken = 0;
        m_takenTarget = nullptr;
    }
    // These tools replay the last move before the redraw, and the line tool replays it after.
    const bool moveFirst =
        mode == EditMode::kCurveDrawing || mode == EditMode::kArcDrawing ||
        (mode == EditMode::kCircleDrawing && settings.circleStyle == kCircleThreePoints);
    if (moveFirst) {
        m_host.RepeatCreationMove();
    }
    m_host.RedrawPlan();
    if (mode == EditMode::kLineDrawing) {
        m_host.RepeatCreationMove();
    }
}

void CPlanShapeTools::OnControlDown() {
    if (m_controlDown) {
        return;  // a repeat of the held key
    }
    m_controlDown = true;
    if (m_doc.GetEditMode() == EditMode::kCircleDrawing && !Points().empty()) {
        // Erase and redraw happen in one call, now with Ctrl down.
        m_host.DrawToolPreview(kRubberBandErase | kRubberBandDraw, m_controlDown);
    }
}

void CPlanShapeTools::OnControlUp() {
    m_controlDown = false;
    const int mode = m_doc.GetEditMode();
    // An arc of style 1 with two points flips its direction between 1 and 2 when Ctrl is released,
    // erasing the old preview before the flip and drawing the new one after.
    if (mode == EditMode::kArcDrawing && m_doc.Settings().arcStyle == 1 && Points().size() == 2) {
        m_host.DrawToolPreview(kRubberBandErase, m_controlDown);
        m_state.SetArcDirection(m_state.GetArcDirection() == 1 ? 2 : 1);
        m_host.DrawToolPreview(kRubberBandDraw, m_controlDown);
    } else if (mode == EditMode::kCircleDrawing && !Points().empty()) {
        m_host.DrawToolPreview(kRubberBandErase | kRubberBandDraw, m_controlDown);
    }
}
