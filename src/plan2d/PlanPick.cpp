/*
 * Finds the plan object under a logical point and applies a click to the selection. PickObjectAt
 * asks CPlanHitTest in a fixed priority and returns the first hit with the list type it was found
 * under, or an empty pick. SelectByClick uses that pick: Ctrl toggles it, a plain click on an
 * unselected object makes it the only selection, and SelectWithOwners carries the change to the
 * top group, the owning chain, or a symbol and its 3D object. IsOnSelection tells whether a point
 * lies on something already selected.
 */
#include "plan2d/PlanPick.h"

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "objects/2DGroupShape.h"
#include "objects/2DPictureShape.h"
#include "objects/2DShape.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanHitTest.h"
#include "plan2d/PlanLayerBits.h"
#include "plan2d/PlanStyleApply.h"

namespace {

CDesignScene* SceneOf(const CHousDoc& doc) {
    // Null when the document has no 3D view or the view has no scene; the callers then change
    // nothing.
    I3DView* view = doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

// The 3D object a plan symbol stands for, by the symbol's list.
int OwnerTypeOfIcon(int iconType) {
    // Any type that is not one of the three symbol lists gives kNoObjectType, which
    // SelectWithOwners reads as not a symbol.
    switch (iconType) {
        case kModelIconShapeType:
            return kModelObjectType;
        case kPhotoIconShapeType:
            return kPhotoObjectType;
        case kLightIconShapeType:
            return kLightObjectType;
        default:
            return kNoObjectType;
    }
}

void SetSelected(CDesignScene& scene, int type, CDesignObject* object, bool selected) {
    if (selected) {
        scene.SelectObject(type, object);
    } else {
        scene.DeselectObject(type, object);
    }
}

// A member of the group, nested groups' members included, on the point.
bool HitsGroupMember(const C2DGroupShape& group, POINT point, int tolerance) {
    // Nested groups are searched depth first; the first member hit ends the search, and an empty
    // group hits nothing.
    for (const CDesignObject* member : group.GetMembers()) {
        const bool hit =
            member->GetType() == kGroupShapeType
                ? HitsGroupMember(static_cast<const C2DGroupShape&>(*member), point, tolerance)
                : member->HitTestPoint(point, tolerance) != 0;
        if (hit) {
            return true;
        }
    }
    return false;
}

// A click acts on the top group of a member, on the chain of a chain
// member, and on a symbol together with its 3D object.
void SelectWithOwners(CDesignScene& scene, const PlanPick& pick, bool selected) {
    if (pick.kind == kBaseDrawingType) {
        // The base drawing is in no list: its members' flags select it.
        pick.object->SetSelected(selected ? 1 : 0);
        return;
    }
    // Climbs to the outermost parent: a member of a nested group selects only the outer group,
    // under the group list.
    CDesignObject* top = pick.object;
    while (top->GetParent() != nullptr) {
        top = top->GetParent();
    }
    if (top != pick.object) {
        SetSelected(scene, kGroupShapeType, top, selected);
        return;
    }
    // A shape with no parent that belongs to a chain selects the chain instead of itself.
    if (C2DShape* chain = pick.object->GetOwnerChain()) {
        SetSelected(scene, kChainShapeType, chain, selected);
        return;
    }
    SetSelected(scene, pick.kind, pick.object, selected);
    // A picked symbol selects itself and also its 3D object, when it has one.
    const int ownerType = OwnerTypeOfIcon(pick.kind);
    if (ownerType != kNoObjectType) {
        const auto* icon = static_cast<const C2DPictureShape*>(pick.object);
        if (CDesignObject* owner = icon->GetOwnerObject()) {
            SetSelected(scene, ownerType, owner, selected);
        }
        return;
    }
    // An object picked by its outline takes its symbol along: the selection
    // counts models, photos and lights by their symbols.
    const int iconType = PlanSymbolTypeOf(pick.kind);
    if (iconType != kNoObjectType) {
        if (C2DPictureShape* icon = static_cast<C3DObject*>(pick.object)->GetPlanIcon()) {
            SetSelected(scene, iconType, icon, selected);
        }
    }
}

}  // namespace

PlanPick PickObjectAt(CHousDoc& doc, POINT p, bool selectedOnly) {
    // Built once with selectedOnly, so every query below sees only selected objects when it is
    // true.
    const CPlanHitTest hits(doc, selectedOnly);
    // Turns a null hit into an empty pick, so each step can test pick.object.
    const auto found = [](CDesignObject* object, int kind) {
        return object != nullptr ? PlanPick{object, kind} : PlanPick{};
    };
    // First hit wins: DXF base drawing, groups, dimensions, walls, ceilings, floors, 2D shapes,
    // text notes, DXF symbols and pictures, model symbols, models, photo symbols, light symbols,
    // and last 3D text.
    if (CDesignObject* drawing = hits.HitDxfDrawing(p)) {
        return PlanPick{drawing, kBaseDrawingType};
    }
    const struct {
        int type;
        uint32_t mask;
    } planTypes[] = {{kGroupShapeType, ~0u}, {kDimensionShapeType, PlanLayer::kDimensions}};
    for (const auto& t : planTypes) {
        if (PlanPick pick = found(hits.HitPlanType(p, t.type, t.mask), t.type); pick.object) {
            return pick;
        }
    }
    const struct {
        int type;
        uint32_t mask;
    } surfaces[] = {{kWallObjectType, PlanLayer::kWalls},
                    {kCeilingObjectType, PlanLayer::kCeilings},
                    {kFloorObjectType, PlanLayer::kFloors}};
    for (const auto& s : surfaces) {
        if (PlanPick pick = found(hits.HitSurfaces(p, s.type, s.mask), s.type); pick.object) {
            return pick;
        }
    }
    const struct {
        int type;
        uint32_t mask;
    } shapes[] = {
        {kLineShapeType, PlanLayer::kShapes},    {kRectShapeType, PlanLayer::kShapes},
        {kCircleShapeType, PlanLayer::kShapes},  {kCurveShapeType, PlanLayer::kShapes},
        {kTextShapeType, PlanLayer::kTextNotes}, {kDxfIconShapeType, PlanLayer::kDxfSymbols},
        {kImageShapeType, PlanLayer::kPictures}};
    for (const auto& s : shapes) {
        if (PlanPick pick = found(hits.HitPlanType(p, s.type, s.mask), s.type); pick.object) {
            return pick;
        }
    }
    if (PlanPick pick = found(hits.HitModelIcons(p), kModelIconShapeType); pick.object) {
        return pick;
    }
    if (PlanPick pick = found(hits.HitModels(p), kModelObjectType); pick.object) {
        return pick;
    }
    if (PlanPick pick = found(hits.HitPhotoIcons(p), kPhotoIconShapeType); pick.object) {
        return pick;
    }
    if (PlanPick pick = found(hits.HitLightIcons(p), kLightIconShapeType); pick.object) {
        return pick;
    }
    // With no hit at all this returns an empty pick.
    return found(hits.HitText3D(p), kText3DObjectType);
}

bool IsOnSelection(CHousDoc& doc, POINT logical) {
    // Failing that, a point on any member of a selected group on the current floor also counts,
    // tested with the pick tolerance.
    if (PickObjectAt(doc, logical, true).object != nullptr) {
        return true;
    }
    CDesignScene* scene = SceneOf(doc);
    if (scene == nullptr) {
        return false;
    }
    for (const CDesignObject* group : scene->Selected(kGroupShapeType)) {
        if (scene->IsOnCurrentFloor(*group) &&
            HitsGroupMember(static_cast<const C2DGroupShape&>(*group), logical,
                            doc.GetPickTolerance())) {
            return true;
        }
    }
    return false;
}

bool SelectByClick(CHousDoc& doc, bool ctrl, POINT logical) {
    CDesignScene* scene = SceneOf(doc);
    if (scene == nullptr) {
        return false;
    }
    // No scene or nothing picked returns false and leaves the selection as it was.
    const PlanPick pick = PickObjectAt(doc, logical);
    if (pick.object == nullptr) {
        return false;
    }
    bool selecting = true;
    if (ctrl) {
        // Only the picked pointers go: the symbols of the rest of the
        // selection stay selected with their objects.
        for (const auto kind :
             {CHousDoc::PickedKind::Ceiling, CHousDoc::PickedKind::Wall,
              CHousDoc::PickedKind::Floor, CHousDoc::PickedKind::Model, CHousDoc::PickedKind::Photo,
              CHousDoc::PickedKind::Light, CHousDoc::PickedKind::Text3D}) {
            doc.SetPickedObject(kind, nullptr);
        }
        // Ctrl toggles: an unselected pick is added with its owners, a selected one is removed
        // with them.
        selecting = pick.object->IsSelected() == 0;
        SelectWithOwners(*scene, pick, selecting);
    } else if (pick.object->IsSelected() == 0) {
        // A plain click on an unselected object clears every list and the picked pointers, leaving
        // it the only selection; on a selected object nothing changes, so a multiple selection
        // stays.
        for (int type = 0; type < CDesignScene::kTypeCount; ++type) {
            scene->DeselectAll(type);
        }
        doc.ClearPickedObjects();
        SelectWithOwners(*scene, pick, true);
    }
    // The style is taken on every plain click, selected or not, and with Ctrl only when the pick
    // is added.
    if (selecting) {
        TakeDrawStyleFromShape(doc, *pick.object);
    }
    // True whenever an object was picked, whether or not the selection changed.
    return true;
}
