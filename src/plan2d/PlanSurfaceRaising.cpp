/*
 * Makes walls, ceilings or floors from the plan's selection in two ways. Selected closed shapes
 * are replaced by surfaces raised from their outlines, and selected surfaces have their outlines
 * copied into new ones. Both commands first pass the wall-limit check, then walk the 3D scene's
 * selection type by type and give each outline to the outline capture's CreateSurfaceFromOutline.
 * Generating runs as one undo group with the view's busy flag set, and deletes each source shape.
 * Copying first asks, showing the selected counts, and keeps the sources. The scene is looked up
 * on each call, and without a 3D view nothing happens.
 */
#include "plan2d/PlanSurfaceRaising.h"

#include <array>
#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/PointList.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/DesignObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/OutlineCapture.h"
#include "plan2d/OutlineGeometry.h"
#include "plan2d/PlanViewState.h"

namespace {

constexpr const char* kLimitsReversedMessage = "下限值高於上限值!";

// The selection states whose first shape may be raised, with its type.
int GeneratingTypeOfMode(int mode) {
    // Arcs and full circles both map to the circle shape type.
    switch (mode) {
        case EditMode::kArcSelected:
        case EditMode::kFullCircleSelected:
            return kCircleShapeType;
        case EditMode::kRectangleSelected:
            return kRectShapeType;
        case EditMode::kCurveSelected:
            return kCurveShapeType;
        case EditMode::kChainSelected:
            return kChainShapeType;
        default:
            // Any other mode gives kNoObjectType, which makes CanGenerate false.
            return kNoObjectType;
    }
}

// Any kind other than wall or ceiling gets the floor question.
const char* AddAnotherQuestion(int kind) {
    switch (kind) {
        case kRaiseWall:
            return "您確定要新增牆?";
        case kRaiseCeiling:
            return "您確定要新增天花板?";
        default:
            return "您確定要新增地板?";
    }
}

// The surface's outline as stored points (x, -y of the plan): it keeps its
// points relative to its first one, y flipped.
OutlinePoints StoredOutlineOf(const CWallObject& surface) {
    // The position's z, negated, becomes the plan origin. For example, position (100, 0, 50) gives
    // origin (100, -50); stored point (10, 20) gives (110, -30), which is flipped to (110, 30).
    const gfx::Vector3 position = surface.GetPosition();
    const CVector2D origin(position.x, -position.z);
    OutlinePoints points;
    points.reserve(surface.GetOutline().size());
    for (const CVector2F& p : surface.GetOutline()) {
        points.push_back((origin + CVector2D(p.x, p.y)).Scale(1.0, -1.0));
    }
    return points;
}

}  // namespace

void TakePlanScaleOf(const C3DObject& source, CWallObject& made) {
    const std::array<float, 3>& scale = source.GetScale();
    // The y scale is forced to 1, and the plan outline is rebuilt so that the new scale shows.
    made.SetScale(scale[0], 1.0f, scale[2]);
    made.UpdatePlanOutline();
}

CDesignScene* CPlanSurfaceRaising::Scene() const {
    I3DView* view = m_doc.Get3DView();
    // This is null when the document has no 3D view.
    return view != nullptr ? view->GetScene() : nullptr;
}

bool CPlanSurfaceRaising::CanGenerate() const {
    const int type = GeneratingTypeOfMode(m_doc.GetEditMode());
    CDesignScene* scene = Scene();
    // The emptiness check must come before front() is read.
    if (type == kNoObjectType || scene == nullptr || scene->Selected(type).empty()) {
        return false;
    }
    // Only the first selected shape of the type is tested; IsClosed reports closed as nonzero.
    return scene->Selected(type).front()->IsClosed() != 0;
}

bool CPlanSurfaceRaising::CheckWallLimits(int kind) const {
    // Written as a negated greater-than, so equal limits are refused too. Ceilings and floors skip
    // the check.
    if (kind == kRaiseWall && !(m_doc.GetWallTop() > m_doc.GetWallBottom())) {
        ShowMessage(kLimitsReversedMessage, PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    return true;
}

void CPlanSurfaceRaising::RedrawPlan() const {
    // The plan view may be absent, and then no redraw is done.
    if (IPlanView* view = m_doc.Get2DView()) {
        view->RedrawNow();
    }
}

void CPlanSurfaceRaising::OnGenerate(int kind) {
    if (CheckWallLimits(kind)) {
        GenerateFromSelectedShapes(kind);
    }
}

void CPlanSurfaceRaising::OnAddAnother(int kind) {
    if (CheckWallLimits(kind)) {
        AddAnotherFromSelected(kind);
    }
}

void CPlanSurfaceRaising::GenerateFromSelectedShapes(int kind) {
    // Every new surface asks for a full refresh; the plan is drawn once at
    // the end instead.
    m_state.Flags().busy = 1;
    // All the surfaces and deletions of one command go into a single undo group.
    m_doc.BeginUndoGroup();
    // Circles, rectangles, curves and chains are raised in this order.
    for (const int type : {kCircleShapeType, kRectShapeType, kCurveShapeType, kChainShapeType}) {
        GenerateFromShapesOfType(kind, type);
    }
    RedrawPlan();
    m_state.Flags().busy = 0;
    m_doc.EndUndoGroup();
    // The edit mode is set to none only after the undo group is closed.
    m_doc.SetEditModeAndRefresh(EditMode::kNone);
}

void CPlanSurfaceRaising::GenerateFromShapesOfType(int kind, int type) {
    CDesignScene* scene = Scene();
    if (scene == nullptr) {
        return;
    }
    // Each shape raised leaves the selection: walk what was selected.
    const std::vector<CDesignObject*> selected = scene->Selected(type);
    // Walked from the back, so the last selected shape is raised first.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        CDesignObject* shape = *it;
        // Open shapes are skipped and stay in the plan.
        if (shape->IsClosed() == 0) {
            continue;
        }
        std::vector<CVector2D> outline;
        // The outline is taken at the document's current level setting.
        shape->AppendOutlinePoints(outline, m_doc.Settings().level);
        if (outline.empty()) {
            continue;
        }
        CPointList distinct;
        // Repeated points are dropped by the point list, then collinear points are removed before
        // the surface is made.
        distinct.AppendDistinctPoints(outline);
        OutlinePoints points = distinct.Points();
        RemoveCollinearPoints(points);
        m_capture.CreateSurfaceFromOutline(points, kind);
        // The shape goes even when its outline made nothing: the undo step
        // brings it back.
        scene->DropLineCacheFor(type, *shape);
        // The line cache entry is dropped while the shape still exists, before it is deleted.
        scene->DeleteObjectWithUndo(type, shape);
    }
}

std::string CPlanSurfaceRaising::FormatSelectedCount(int type) const {
    CDesignScene* scene = Scene();
    const int count = scene != nullptr ? static_cast<int>(scene->Selected(type).size()) : 0;
    // An empty piece adds nothing to the question in AddAnotherFromSelected.
    if (count == 0) {
        return {};
    }
    switch (type) {
        case kWallObjectType:
            return FormatString(" %d 面牆，", count);
        case kCeilingObjectType:
            return FormatString(" %d 面天花板，", count);
        case kFloorObjectType:
            return FormatString(" %d 面地板，", count);
        default:
            return {};
    }
}

void CPlanSurfaceRaising::AddAnotherFromSelected(int kind) {
    // For example, two walls and one floor give " 2 面牆，" followed by " 1 面地板，", with nothing
    // between them for ceilings.
    const std::string counts = FormatSelectedCount(kWallObjectType) +
                               FormatSelectedCount(kCeilingObjectType) +
                               FormatSelectedCount(kFloorObjectType);
    if (counts.empty()) {
        return;
    }
    const std::string question = "已選取了" + counts + AddAnotherQuestion(kind);
    // Any answer other than Cancel goes on to the copy.
    if (ShowMessage(question, PromptButtons::OkCancel, PromptIcon::Question) ==
        PromptAnswer::Cancel) {
        return;
    }
    // Walls, then ceilings, then floors; unlike generation, no undo group is opened here.
    for (const int type : {kWallObjectType, kCeilingObjectType, kFloorObjectType}) {
        AddAnotherFromType(kind, type);
    }
    RedrawPlan();
}

void CPlanSurfaceRaising::AddAnotherFromType(int kind, int type) {
    CDesignScene* scene = Scene();
    if (scene == nullptr) {
        return;
    }
    const std::vector<CDesignObject*> selected = scene->Selected(type);
    for (CDesignObject* object : selected) {
        // The three types walked here are all treated as CWallObject.
        const auto& source = static_cast<const CWallObject&>(*object);
        OutlinePoints points = StoredOutlineOf(source);
        // A null return means no surface was made, and then no scale is taken.
        if (CWallObject* made = m_capture.CreateSurfaceFromOutline(points, kind)) {
            TakePlanScaleOf(source, *made);
        }
    }
}
