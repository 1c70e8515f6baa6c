/*
 * Moves, turns and shifts the objects of the design scene in the plan and in 3D, and measures the
 * selection and the whole scene. A mouse drag goes through DragSelection. A key press becomes a
 * six-value nudge in GetKeyboardNudge, and TransformSelection splits that nudge between the plan
 * shapes (MovePlanShapes) and the 3D objects (TransformSelected3DObjects). After an object moves,
 * its own loop refreshes what hangs on its place: plan icon or symbol, outline, world matrix,
 * shadow volume or lit objects. The document is then marked modified. ShiftDesign moves every
 * object of the scene rather than the selection, and the surface lock refuses a move of selected
 * walls, floors or ceilings before anything has changed.
 */
#include "document/DesignScene.h"

#include <cmath>

#include "document/HousDoc.h"
#include "document/PlanFacingAngle.h"
#include "document/ScreenDragOffset.h"
#include "foundation/BoundingBox3D.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "objects/2DChainShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DImageShape.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"

namespace {

// The message RefuseLockedSurfaceMove shows when the surface lock stops a move.
constexpr const char* kSurfaceLockMessage = "天花板/牆/地板移動鎖定中, 不可移動或轉動";

// Windows virtual-key codes of the nudge keys.
enum NudgeKey : int {
    kPageUpKey = 33,
    kPageDownKey = 34,
    kEndKey = 35,
    kHomeKey = 36,
    kLeftKey = 37,
    kUpKey = 38,
    kRightKey = 39,
    kDownKey = 40,
    // The comma and period keys use the OEM key codes, so they nudge sideways whatever the
    // keyboard layout prints on them.
    kCommaKey = 188,
    kPeriodKey = 190,
};

// GetSelectionBottom returns this when nothing is selected; any real height lies below it, so the
// first selected object always replaces it.
constexpr float kNoSelectionBottom = 1e10f;

// The step of a nudge with the small and fine modifiers.
constexpr double kShiftStep = 1.0;
// Alt wins over Shift: with both held the step is 0.1.
constexpr double kAltStep = 0.1;

// The saved 3D types, each one list of the scene.
constexpr int kSaved3DTypes[] = {kModelObjectType,  kWallObjectType,  kLightObjectType,
                                 kText3DObjectType, kPhotoObjectType, kFloorObjectType,
                                 kCeilingObjectType};

// An unchecked cast: callers pass only objects taken from the lists of the 3D types, whose members
// are all C3DObjects.
C3DObject& As3D(CDesignObject* object) {
    return *static_cast<C3DObject*>(object);
}

// The plan symbol of a light, photo or 3D text follows its owner; lights
// keep their symbol's angle.
void PlaceSymbol(const C3DObject& object, bool withAngle) {
    // A missing symbol is not an error; the object simply has nothing in the plan to follow it.
    C2DPictureShape* symbol = object.GetPlanIcon();
    if (symbol == nullptr) {
        return;
    }
    if (withAngle) {
        symbol->SetAngle(object.GetHeading());
    }
    const gfx::Vector3 position = object.GetPosition();
    // The plan has no height, so the symbol takes the object's x and z and drops y.
    symbol->SetPosition(position.x, position.z);
}

// Models derive from C3DObject alone, so a model has one address whichever
// of the two classes it is seen as.
bool IsSameModel(const CModelObject* slot, const C3DObject* model) {
    return slot != nullptr && static_cast<const void*>(slot) == static_cast<const void*>(model);
}

// The union of the world boxes of the objects in the lists of the saved 3D
// types, leaving out lights, camera-attached photos and meshless objects.
template <class Lists>
bool AccumulateWorldBounds(const Lists& lists, gfx::Vector3* min, gfx::Vector3* max) {
    // Lists is indexed by type code, so the same code serves m_objects for the whole scene and
    // m_selected for the selection.
    CBoundingBox3D bounds;
    for (const int type : kSaved3DTypes) {
        if (type == kLightObjectType) {
            continue;
        }
        for (CDesignObject* object : lists[type]) {
            const C3DObject& solid = As3D(object);
            if (type == kPhotoObjectType && solid.IsCameraAttached() != 0) {
                continue;
            }
            const CBoundingBox3D box = solid.GetWorldBoundingBox();
            // An empty box would add a meaningless corner, so only objects with geometry widen the
            // union.
            if (box.empty == 0) {
                bounds.AddPoint(box.minX, box.minY, box.minZ);
                bounds.AddPoint(box.maxX, box.maxY, box.maxZ);
            }
        }
    }
    // Nothing contributed a box; min and max are left untouched and the caller learns this from
    // false.
    if (bounds.empty != 0) {
        return false;
    }
    *min = {bounds.minX, bounds.minY, bounds.minZ};
    *max = {bounds.maxX, bounds.maxY, bounds.maxZ};
    return true;
}

}  // namespace

// Works only while the left button is down and one of the picked kinds exists. The picked object
// is the reference whose place sets how far a screen move reaches in the world. The first call
// only records the anchor. Each later call turns the screen move since the anchor into a plan
// offset and moves every selected model, light, 3D text and photo by it. drag.carry is handed to
// the conversion on each call and kept in the drag between calls.
void CDesignScene::DragSelection(SelectionDrag& drag, int flags, int x, int y) {
    if ((flags & kMouseLeftButton) == 0 || m_pDoc == nullptr) {
        return;
    }
    C3DObject* reference = nullptr;
    // The first picked kind in this order wins: model, 3D text, photo, then light.
    for (const CHousDoc::PickedKind kind :
         {CHousDoc::PickedKind::Model, CHousDoc::PickedKind::Text3D, CHousDoc::PickedKind::Photo,
          CHousDoc::PickedKind::Light}) {
        reference = m_pDoc->GetPickedObject(kind);
        if (reference != nullptr) {
            break;
        }
    }
    if (reference == nullptr) {
        return;
    }
    const POINT cursor{x, y};
    // No offset can be taken until there are two cursor points, so the first event only starts the
    // drag.
    if (!drag.started) {
        drag.anchor = cursor;
        drag.started = true;
        return;
    }
    const CameraPosition eye = m_pDoc->GetCameraPosition();
    const PlanDragOffset offset =
        ScreenDragToWorldOffset(reference->GetPosition(), {eye.x, eye.y, eye.z},
                                m_pDoc->GetCameraHeading(), drag.anchor, cursor, &drag.carry);
    // drag.moved stays false for a click that never shifted the object, so callers can tell a
    // click from a drag.
    if (offset.sideways != 0.0 || offset.forward != 0.0) {
        drag.moved = true;
    }
    // Resetting the anchor makes each offset the step since the previous event; keeping the old
    // anchor would add the whole drag again on every event.
    drag.anchor = cursor;

    const bool shadows = m_pDoc->Settings().showShadow != 0;
    // Walls, floors and ceilings are never dragged here. Each type refreshes its own dependants: a
    // light re-lights what it shines on instead of building its own shadow volume, and a photo has
    // no shadow.
    for (CDesignObject* object : m_selected[kModelObjectType]) {
        C3DObject& model = As3D(object);
        model.MoveInPlan(offset.sideways, offset.forward);
        model.UpdatePlanIcon();
        model.UpdateWorldMatrix();
        model.UpdatePlanOutline();
        if (shadows) {
            model.BuildShadowVolume();
        }
    }
    for (CDesignObject* object : m_selected[kLightObjectType]) {
        C3DObject& light = As3D(object);
        light.MoveInPlan(offset.sideways, offset.forward);
        light.UpdateWorldMatrix();
        PlaceSymbol(light, false);
        if (shadows) {
            RelightObjectsLitBy(&light);
        }
    }
    for (CDesignObject* object : m_selected[kText3DObjectType]) {
        C3DObject& text = As3D(object);
        text.MoveInPlan(offset.sideways, offset.forward);
        PlaceSymbol(text, true);
        text.UpdateWorldMatrix();
        text.UpdatePlanOutline();
        if (shadows) {
            text.BuildShadowVolume();
        }
    }
    for (CDesignObject* object : m_selected[kPhotoObjectType]) {
        C3DObject& photo = As3D(object);
        photo.MoveInPlan(offset.sideways, offset.forward);
        PlaceSymbol(photo, true);
        photo.UpdateWorldMatrix();
    }
    // An open sheet shows where the drag has taken its object.
    m_pDoc->RefreshAttributePages();
    m_pDoc->SetDesignModified(1);
    m_pDoc->UpdateAllViews(kFullRefreshHint);
}

// Returns six values: 0 and 2 the plan move, 1 the height change, 3 the Left/Right turn, and 4 or
// 5 the Page Up/Down turn, with Ctrl choosing 5. An unknown key, or no document, gives all zeros.
std::array<float, 6> CDesignScene::GetKeyboardNudge(int key, int mode,
                                                    const KeyModifiers& modifiers) const {
    std::array<float, 6> nudge{};
    if (m_pDoc == nullptr) {
        return nudge;
    }
    // Shift uses the fixed step of 1.0 instead of the document's walk step.
    double step = modifiers.shift ? kShiftStep : m_pDoc->GetWalkStep();
    if (modifiers.alt) {
        step = kAltStep;
    }
    // The turn in radians is half the step read as degrees: a step of 1.0 turns 0.5 degrees, about
    // 0.00873 rad.
    const double turn = step * 0.5 * kPi / 180.0;
    const double heading = m_pDoc->GetCameraHeading();
    const double sine = std::sin(heading);
    const double cosine = std::cos(heading);
    // Mode 2 moves along the plan's axes whatever the camera faces. Every other mode moves
    // relative to the camera heading: with heading 0 the Up key gives dx 0 and dz step, and with
    // heading pi/2 it gives dx step and dz about 0.
    const bool alongPlan = mode == 2;
    double dx = 0.0;
    double dz = 0.0;
    // Turn and height keys return at once; only the four move keys fall through to write slots 0
    // and 2.
    switch (key) {
        case kPageUpKey:
            nudge[modifiers.ctrl ? 5 : 4] = static_cast<float>(-turn);
            return nudge;
        case kPageDownKey:
            nudge[modifiers.ctrl ? 5 : 4] = static_cast<float>(turn);
            return nudge;
        case kLeftKey:
            nudge[3] = static_cast<float>(-turn);
            return nudge;
        case kRightKey:
            nudge[3] = static_cast<float>(turn);
            return nudge;
        case kHomeKey:
            nudge[1] = static_cast<float>(step);
            return nudge;
        case kEndKey:
            nudge[1] = static_cast<float>(-step);
            return nudge;
        case kUpKey:
            dx = alongPlan ? 0.0 : step * sine;
            dz = alongPlan ? -step : step * cosine;
            break;
        case kDownKey:
            dx = alongPlan ? 0.0 : -step * sine;
            dz = alongPlan ? step : -step * cosine;
            break;
        case kCommaKey:
            dx = alongPlan ? -step : -step * cosine;
            dz = alongPlan ? 0.0 : step * sine;
            break;
        case kPeriodKey:
            dx = alongPlan ? step : step * cosine;
            dz = alongPlan ? 0.0 : -step * sine;
            break;
        default:
            return nudge;
    }
    nudge[0] = static_cast<float>(dx);
    nudge[2] = static_cast<float>(dz);
    return nudge;
}

// Returns true only when the lock setting is on and at least one wall, floor or ceiling is
// selected. In that case it shows the lock message and ends any plan selection drag, so the drag
// stops pushing a move that will be refused. False lets the caller go on.
bool CDesignScene::RefuseLockedSurfaceMove() {
    if (m_pDoc == nullptr || m_pDoc->Settings().wallLock == 0) {
        return false;
    }
    if (m_selected[kWallObjectType].empty() && m_selected[kFloorObjectType].empty() &&
        m_selected[kCeilingObjectType].empty()) {
        return false;
    }
    ShowMessage(kSurfaceLockMessage);
    if (IPlanView* plan = m_pDoc->Get2DView()) {
        plan->EndSelectionDrag();
    }
    return true;
}

void CDesignScene::TransformSelection(const std::array<float, 6>& deltas) {
    // The busy flag keeps a second nudge out while one is being applied.
    if (m_pDoc == nullptr || m_pDoc->GetBusy() != 0) {
        return;
    }
    // The lock refuses the whole move before the plan shapes have moved.
    if (RefuseLockedSurfaceMove()) {
        return;
    }
    m_pDoc->SetBusy(1);
    MovePlanShapes(deltas[0], deltas[2]);
    // The plan's z grows the opposite way to the 3D z, so the plan delta is negated for the 3D
    // objects.
    TransformSelected3DObjects({deltas[0], deltas[1], -deltas[2], deltas[3], deltas[4], deltas[5]});
    m_pDoc->SetBusy(0);
}

// Every plan shape type from kLineShapeType up to kTypeCount is visited. Each moved shape marks
// the design modified.
void CDesignScene::MovePlanShapes(float dx, float dz) {
    if (dx == 0.0f && dz == 0.0f) {
        return;
    }
    for (int type = kLineShapeType; type < kTypeCount; ++type) {
        for (CDesignObject* object : m_selected[type]) {
            // Members move with their group.
            if (object->HasParent() != 0) {
                continue;
            }
            if (type == kImageShapeType &&
                static_cast<const C2DImageShape*>(object)->GetMoveLock() != 0) {
                continue;
            }
            object->MoveBy(dx, dz);
            // The plan view's cached lines for this type are stale after the move and must be
            // rebuilt.
            DropLineCacheFor(type, *object);
            if (m_pDoc != nullptr) {
                m_pDoc->SetDesignModified(1);
            }
        }
    }
    // Its members are in no selection list: only the set moves them.
    if (m_baseDrawing.IsSelected() != 0) {
        m_baseDrawing.MoveBy(dx, dz);
        DropLineCacheFor(kBaseDrawingType, m_baseDrawing);
        if (m_pDoc != nullptr) {
            m_pDoc->SetDesignModified(1);
        }
    }
}

// A chain invalidates the cache of each member's type. A group recurses into its members, so
// nested groups reach their leaf types. Any other shape invalidates its own type. Without a plan
// view there is nothing to invalidate.
void CDesignScene::DropLineCacheFor(int type, const CDesignObject& object) {
    IPlanView* plan = m_pDoc != nullptr ? m_pDoc->Get2DView() : nullptr;
    if (plan == nullptr) {
        return;
    }
    if (type == kChainShapeType) {
        for (const C2DShape* member : static_cast<const C2DChainShape&>(object).GetMembers()) {
            plan->InvalidateLineCache(member->GetType());
        }
    } else if (type == kGroupShapeType) {
        for (const CDesignObject* member : static_cast<const C2DGroupShape&>(object).GetMembers()) {
            DropLineCacheFor(member->GetType(), *member);
        }
    } else {
        plan->InvalidateLineCache(type);
    }
}

// Objects that are not CWallObjects are skipped. A model counts when it is either of the two
// models of any face item on any of the given surfaces.
bool CDesignScene::IsInOpeningOfSurfaces(const std::vector<CDesignObject*>& surfaces,
                                         const C3DObject* model) {
    for (const CDesignObject* object : surfaces) {
        const auto* surface = dynamic_cast<const CWallObject*>(object);
        if (surface == nullptr) {
            continue;
        }
        for (const auto& item : surface->GetFaceItems()) {
            if (IsSameModel(item->model1, model) || IsSameModel(item->model2, model)) {
                return true;
            }
        }
    }
    return false;
}

bool CDesignScene::IsInOpeningOfSelectedSurface(const C3DObject* model) const {
    for (const int type :
         {kWallObjectType, kFloorObjectType, kCeilingObjectType, kPhotoObjectType}) {
        if (IsInOpeningOfSurfaces(m_selected[type], model)) {
            return true;
        }
    }
    return false;
}

// Turns and moves every selected 3D object about the centre of the selection's positions. Each
// type then refreshes what depends on its place, and a refused lock stops the whole call before
// anything changes.
void CDesignScene::TransformSelected3DObjects(const std::array<float, 6>& deltas) {
    if (m_pDoc == nullptr || RefuseLockedSurfaceMove()) {
        return;
    }
    // Taken once, before any object moves, so every object turns about the same point.
    const gfx::Vector3 centre = GetSelectionCentre();
    const bool shadows = m_pDoc->Settings().showShadow != 0;
    const auto turn = [&](CDesignObject* object, const std::array<float, 6>& by) -> C3DObject& {
        C3DObject& solid = As3D(object);
        solid.RotateAroundPoint(centre, by);
        return solid;
    };
    const auto castShadow = [&](C3DObject& solid) {
        if (shadows) {
            solid.BuildShadowVolume();
        }
    };
    const auto outlineWhenShown = [](C3DObject& solid) {
        if (solid.GetPlanSymbolShown() != 0 && solid.GetPlanOutlineShown() != 0) {
            solid.UpdatePlanOutline();
        }
    };

    for (CDesignObject* object : m_selected[kModelObjectType]) {
        // A door or window in an opening is re-placed by its surface.
        if (IsInOpeningOfSelectedSurface(&As3D(object))) {
            continue;
        }
        C3DObject& model = turn(object, deltas);
        model.UpdatePlanIcon();
        // The outline is rebuilt only when both the plan symbol and its outline are shown.
        outlineWhenShown(model);
        castShadow(model);
    }
    for (CDesignObject* object : m_selected[kWallObjectType]) {
        C3DObject& wall = turn(object, deltas);
        wall.UpdatePlanOutline();
        if (auto* surface = dynamic_cast<CWallObject*>(&wall)) {
            surface->UpdateOpeningModels();
        }
        castShadow(wall);
    }
    for (CDesignObject* object : m_selected[kText3DObjectType]) {
        C3DObject& text = turn(object, deltas);
        outlineWhenShown(text);
        castShadow(text);
    }
    for (CDesignObject* object : m_selected[kPhotoObjectType]) {
        C3DObject& photo = turn(object, deltas);
        PlaceSymbol(photo, true);
        castShadow(photo);
    }
    for (CDesignObject* object : m_selected[kLightObjectType]) {
        C3DObject& light = turn(object, deltas);
        PlaceSymbol(light, false);
        // The device and the shadow volumes take the light's new place and
        // direction.
        if (auto* lamp = dynamic_cast<CLightObject*>(&light)) {
            // Lights that are not CLightObjects still turn but have no device to update.
            lamp->UpdateLight();
        }
        if (shadows) {
            RelightObjectsLitBy(&light);
        }
    }
    // Floors and ceilings stay level: they only move and turn about the
    // vertical axis.
    const std::array<float, 6> level = {deltas[0], deltas[1], deltas[2], deltas[3], 0.0f, 0.0f};
    for (const int type : {kFloorObjectType, kCeilingObjectType}) {
        for (CDesignObject* object : m_selected[type]) {
            C3DObject& surface = turn(object, level);
            surface.UpdatePlanOutline();
            castShadow(surface);
        }
    }

    // An open sheet shows the new place and turn of its object.
    m_pDoc->RefreshAttributePages();
    RefreshObjectsAndSymbols();
    FillFloorCombo();
    // Every 3D object counts, not only those a plan symbol stands for: a
    // model without a symbol has moved all the same.
    bool anySelected = false;
    // Chain shape lists are left out of this test.
    for (int type = 0; type <= kLightIconShapeType; ++type) {
        anySelected = anySelected || (type != kChainShapeType && !m_selected[type].empty());
    }
    if (anySelected) {
        m_pDoc->SetDesignModified(1);
    }
    // Called whether or not anything moved.
    m_pDoc->ShowPickedStatus();
}

void CDesignScene::MoveSelectionBottomTo(float height) {
    // The move is the gap between the target and the lowest selected position: a bottom at 2.0
    // moved to 0.0 gives a y delta of -2.0.
    TransformSelected3DObjects({0.0f, height - GetSelectionBottom(), 0.0f, 0.0f, 0.0f, 0.0f});
}

// Uses each object's position y, its origin, not the bottom of its bounding box.
float CDesignScene::GetSelectionBottom() const {
    float bottom = kNoSelectionBottom;
    for (const int type : kSaved3DTypes) {
        for (CDesignObject* object : m_selected[type]) {
            bottom = std::fmin(bottom, As3D(object).GetPosition().y);
        }
    }
    return bottom;
}

// The centre of the box around the selected positions, not around their world boxes: positions
// (0,0,0) and (4,2,6) give (2,1,3).
gfx::Vector3 CDesignScene::GetSelectionCentre() const {
    CBoundingBox3D box;
    for (const int type : kSaved3DTypes) {
        for (CDesignObject* object : m_selected[type]) {
            const gfx::Vector3 position = As3D(object).GetPosition();
            box.AddPoint(position.x, position.y, position.z);
        }
    }
    return {(box.minX + box.maxX) / 2.0f, (box.minY + box.maxY) / 2.0f,
            (box.minZ + box.maxZ) / 2.0f};
}

// Covers every object of the saved 3D types in the scene, with the same exclusions as the
// selection bounds.
bool CDesignScene::GetSceneBounds(gfx::Vector3* min, gfx::Vector3* max) const {
    return AccumulateWorldBounds(m_objects, min, max);
}

bool CDesignScene::GetSelectionBounds(gfx::Vector3* min, gfx::Vector3* max) const {
    return AccumulateWorldBounds(m_selected, min, max);
}

void CDesignScene::TurnPhotosToCamera(const gfx::Vector3& eye) {
    for (CDesignObject* object : m_objects[kPhotoObjectType]) {
        auto* photo = static_cast<C3DObject*>(object);
        // Only photos flagged to face the viewer are turned; the rest keep their heading.
        if (photo->IsFacingViewer() != 0) {
            TurnToCamera(*photo, eye);
        }
    }
}

// Moves the whole design by dx and dy in plan units: first the plan items, then the 3D objects. A
// zero shift changes nothing and leaves the modified flag alone.
void CDesignScene::ShiftDesign(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    ShiftPlanItems(dx, dy);
    Shift3DObjects(dx, dy);
    if (m_pDoc != nullptr) {
        m_pDoc->SetDesignModified(1);
    }
}

void CDesignScene::ShiftPlanItems(float dx, float dy) {
    IPlanView* plan = m_pDoc != nullptr ? m_pDoc->Get2DView() : nullptr;
    for (int type = kLineShapeType; type <= kLightIconShapeType; ++type) {
        // Chains and model and photo icons are skipped: icons follow their 3D objects in
        // Shift3DObjects. Light icons move here, because the light loop there does not place their
        // symbol.
        if (type == kChainShapeType || type == kModelIconShapeType || type == kPhotoIconShapeType ||
            m_objects[type].empty()) {
            continue;
        }
        if (plan != nullptr) {
            // Invalidated once per non-empty type before its shapes move.
            plan->InvalidateLineCache(type);
        }
        for (CDesignObject* object : m_objects[type]) {
            object->MoveBy(dx, dy);
        }
    }
}

namespace {

C3DObject& MoveOnPlan(CDesignObject* object, float dx, float dy) {
    C3DObject& solid = As3D(object);
    // Plan dy becomes -z in 3D: dx 1, dy 2 moves the object +1 in x and -2 in z.
    solid.SetPositionVector(solid.GetPosition() + gfx::Vector3{dx, 0.0f, -dy});
    solid.UpdateWorldMatrix();
    return solid;
}

}  // namespace

void CDesignScene::ShiftObjectsOfType(int type, float dx, float dy) {
    const bool shadows = m_pDoc != nullptr && m_pDoc->Settings().showShadow != 0;
    for (CDesignObject* object : m_objects[type]) {
        C3DObject& solid = MoveOnPlan(object, dx, dy);
        // A wall's or a text's outline is drawn from its place.
        solid.UpdatePlanOutline();
        if (shadows) {
            solid.BuildShadowVolume();
        }
    }
}

void CDesignScene::Shift3DObjects(float dx, float dy) {
    const bool shadows = m_pDoc != nullptr && m_pDoc->Settings().showShadow != 0;
    for (CDesignObject* object : m_objects[kModelObjectType]) {
        C3DObject& model = MoveOnPlan(object, dx, dy);
        model.UpdatePlanIcon();
        // A model's outline is shifted by the same plan delta instead of rebuilt from its new
        // place.
        model.ShiftPlanOutline(dx, dy);
        if (shadows) {
            model.BuildShadowVolume();
        }
    }
    for (const int type :
         {kWallObjectType, kFloorObjectType, kCeilingObjectType, kText3DObjectType}) {
        ShiftObjectsOfType(type, dx, dy);
    }
    for (CDesignObject* object : m_objects[kLightObjectType]) {
        MoveOnPlan(object, dx, dy);
        if (auto* lamp = dynamic_cast<CLightObject*>(object)) {
            // A light moves its device but builds no shadow volume of its own.
            lamp->UpdateLight();
        }
    }
    for (CDesignObject* object : m_objects[kPhotoObjectType]) {
        // A photo attached to the camera stays with the camera rather than the design.
        if (As3D(object).IsCameraAttached() != 0) {
            continue;
        }
        PlaceSymbol(MoveOnPlan(object, dx, dy), true);
    }
}
