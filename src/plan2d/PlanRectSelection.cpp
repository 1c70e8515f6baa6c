/*
 * Turns a dragged rectangle into the plan selection. SelectInRectangle clears the plan selection,
 * then SelectCaught walks the layers the display mask shows and hands each object type to a
 * catcher with its own rule: outlines meeting the rectangle for surfaces, the shape's own
 * rectangle test for drawn shapes, a box test for pictures, an outline end inside for models and
 * 3D texts, and the icon's own test for icons. When more than one kind is caught, the chooser
 * narrows the kinds. The edit mode then follows the selection, and a single selected object is
 * remembered as picked and can pass on its drawing style.
 */
#include "plan2d/PlanRectSelection.h"

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "document/PickedKindOfType.h"
#include "foundation/HitTests.h"
#include "foundation/Rect2D.h"
#include "objects/2DPictureShape.h"
#include "objects/2DShape.h"
#include "objects/2DShapeSet.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanLayerBits.h"
#include "plan2d/PlanSelectionKinds.h"
#include "plan2d/PlanStyleApply.h"

namespace {

// The plan types a new rubber band starts without.
constexpr int kPlanSelectionTypes[] = {
    kLineShapeType,      kRectShapeType,      kCircleShapeType,    kCurveShapeType,
    kDimensionShapeType, kTextShapeType,      kImageShapeType,     kDxfIconShapeType,
    kModelIconShapeType, kPhotoIconShapeType, kLightIconShapeType, kGroupShapeType,
};

// Outline points are logical (y down); the rectangle is in stored form.
CVector2D Stored(const CVector2F& p) {
    // The y flip turns a logical point into the rectangle's form; for example, (10, 20) becomes
    // (10, -20).
    return {p.x, -double(p.y)};
}

// A segment is caught when its start lies inside or it crosses the rectangle, so an outline lying
// wholly inside is caught through its first start. An empty outline is never caught.
bool OutlineMeetsRect(const C3DObject& object, const CRect2D& rect) {
    for (const CSegment2F& s : object.GetPlanOutline()) {
        const CVector2D start = Stored(s.start);
        const CVector2D end = Stored(s.end);
        if (rect.Contains(start.x, start.y) || SegmentIntersectsRect(rect, start, end)) {
            return true;
        }
    }
    return false;
}

// Only an end point inside counts, so a rectangle lying across the middle of a segment without
// holding either end catches nothing.
bool OutlineEndInRect(const C3DObject& object, const CRect2D& rect) {
    for (const CSegment2F& s : object.GetPlanOutline()) {
        const CVector2D start = Stored(s.start);
        const CVector2D end = Stored(s.end);
        if (rect.Contains(start.x, start.y) || rect.Contains(end.x, end.y)) {
            return true;
        }
    }
    return false;
}

// Both a non-empty outline and a non-zero shown flag are needed.
bool IsShownOutline(const C3DObject& object) {
    return !object.GetPlanOutline().empty() && object.GetPlanOutlineShown() != 0;
}

}  // namespace

bool CPlanRectSelection::SelectInRectangle(const CVector2D& anchor, const CVector2D& release,
                                           const PlanKindChooser& chooseKinds) {
    // With no 3D view or no scene there is nothing to select: the answer is false and the
    // selection is left as it was.
    I3DView* view = m_doc.Get3DView();
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    // A release on the anchor is a plain click, not a rubber band.
    if (release == anchor || scene == nullptr) {
        return false;
    }
    // Each listed plan type loses both its objects' flags and its selection list, then the base
    // drawing's flag and the picked objects go too.
    for (const int type : kPlanSelectionTypes) {
        for (CDesignObject* object : scene->Objects(type)) {
            object->SetSelected(0);
        }
        scene->Selected(type).clear();
    }
    scene->BaseDrawing().SetSelected(0);
    m_doc.ClearPickedObjects();

    CRect2D rect(anchor, release);
    // Normalising puts the corners in order, so a drag in any direction gives the same rectangle.
    rect.Normalize();
    SelectCaught(*scene, rect);
    // The chooser is asked only when the caught kinds are mixed.
    if (PlanSelectionKinds::IsMixed(PlanSelectionKinds::SelectedKinds(*scene))) {
        FilterKinds(*scene, chooseKinds);
    }
    // The edit mode is set after filtering, so it follows what stays selected.
    scene->UpdateSelectionEditMode();
    // The picks are remembered only when exactly one object is selected in all.
    if (scene->RecountSelection().count == 1) {
        RememberSinglePicks(*scene);
    }
    m_doc.UpdateAllViews(kFullRefreshHint);
    return true;
}

void CPlanRectSelection::SelectCaught(CDesignScene& scene, const CRect2D& rect) {
    // The show2DState bits serve as the layer mask: objects of a hidden layer are never caught.
    const auto mask = static_cast<uint32_t>(m_doc.Settings().show2DState);
    const auto shown = [mask](uint32_t bit) { return (mask & bit) != 0; };
    if (shown(PlanLayer::kCeilings)) {
        SelectSurfaces(scene, rect, kCeilingObjectType);
    }
    if (shown(PlanLayer::kWalls)) {
        SelectSurfaces(scene, rect, kWallObjectType);
    }
    if (shown(PlanLayer::kFloors)) {
        SelectSurfaces(scene, rect, kFloorObjectType);
    }
    if (shown(PlanLayer::kShapes)) {
        for (const int type : {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType}) {
            SelectShapes(scene, rect, type);
        }
    }
    if (shown(PlanLayer::kTextNotes)) {
        SelectShapes(scene, rect, kTextShapeType);
    }
    if (shown(PlanLayer::kDimensions)) {
        SelectShapes(scene, rect, kDimensionShapeType);
    }
    if (shown(PlanLayer::kPictures)) {
        SelectPictures(scene, rect);
    }
    if (shown(PlanLayer::kDxfSymbols)) {
        SelectShapes(scene, rect, kDxfIconShapeType);
    }
    if (shown(PlanLayer::kFurniture)) {
        // Models can be caught twice over: by their outline here, or by their icon.
        SelectOutlinedObjects(scene, rect, kModelObjectType);
        SelectIcons(scene, rect, kModelIconShapeType, kModelObjectType);
    }
    if (shown(PlanLayer::kPhotos)) {
        SelectIcons(scene, rect, kPhotoIconShapeType, kPhotoObjectType);
    }
    if (shown(PlanLayer::kText3D)) {
        SelectOutlinedObjects(scene, rect, kText3DObjectType);
    }
    if (shown(PlanLayer::kLights)) {
        SelectIcons(scene, rect, kLightIconShapeType, kLightObjectType);
    }
    if (shown(PlanLayer::kDxfDrawing)) {
        SelectBaseDrawing(scene, rect);
    }
}

void CPlanRectSelection::SelectSurfaces(CDesignScene& scene, const CRect2D& rect, int type) {
    for (CDesignObject* object : scene.Objects(type)) {
        const auto& surface = static_cast<const C3DObject&>(*object);
        // Only surfaces on the current floor count.
        if (scene.IsOnCurrentFloor(surface) && OutlineMeetsRect(surface, rect)) {
            scene.SelectObject(type, object);
        }
    }
}

void CPlanRectSelection::SelectShapes(CDesignScene& scene, const CRect2D& rect, int type) {
    for (CDesignObject* shape : scene.Objects(type)) {
        // Members of a shape set are skipped here.
        if (scene.IsOnCurrentFloor(*shape) && shape->IsInShapeSet() == 0 &&
            shape->HitTestRect(rect)) {
            // Caught shapes go through their owners, so a chain member adds its chain and a group
            // member adds its group too.
            SelectWithOwners(scene, type, shape);
        }
    }
}

void CPlanRectSelection::SelectPictures(CDesignScene& scene, const CRect2D& rect) {
    for (CDesignObject* object : scene.Objects(kImageShapeType)) {
        const auto& picture = static_cast<const C2DPictureShape&>(*object);
        const CVector2D& p = picture.GetPosition();
        const CRect2D box =
            CRect2D(p.x, -p.y, p.x + picture.GetWidth(), -p.y - picture.GetHeight()).Normalize();
        if (scene.IsOnCurrentFloor(picture) && box.OverlapsWithoutContaining(rect)) {
            SelectWithOwners(scene, kImageShapeType, object);
        }
    }
}

void CPlanRectSelection::SelectOutlinedObjects(CDesignScene& scene, const CRect2D& rect, int type) {
    for (CDesignObject* object : scene.Objects(type)) {
        auto& shape = static_cast<C3DObject&>(*object);
        // The shown-outline check comes first, so objects without a shown outline are never tested
        // against the floor or the rectangle.
        if (IsShownOutline(shape) && scene.IsOnCurrentFloor(shape) &&
            OutlineEndInRect(shape, rect)) {
            scene.SelectObject(type, object);
            // The caught object's plan icon is selected as well, in its own type's list.
            if (C2DPictureShape* icon = shape.GetPlanIcon()) {
                scene.SelectObject(icon->GetType(), icon);
            }
        }
    }
}

void CPlanRectSelection::SelectIcons(CDesignScene& scene, const CRect2D& rect, int iconType,
                                     int ownerType) {
    for (CDesignObject* object : scene.Objects(iconType)) {
        const auto& icon = static_cast<const C2DPictureShape&>(*object);
        auto* owner = dynamic_cast<C3DObject*>(icon.GetOwnerObject());
        // An icon whose owner is not a 3D object, or is on another floor, is skipped.
        if (owner == nullptr || !scene.IsOnCurrentFloor(*owner)) {
            continue;
        }
        // A model's icon counts only while the model's outline is valid.
        if (ownerType == kModelObjectType && !owner->HasValidPlanOutline()) {
            continue;
        }
        if (icon.HitTestRect(rect)) {
            // Icon and owner are selected together, each in its own list.
            scene.SelectObject(iconType, object);
            scene.SelectObject(ownerType, owner);
        }
    }
}

void CPlanRectSelection::SelectBaseDrawing(CDesignScene& scene, const CRect2D& rect) {
    C2DShapeSet& drawing = scene.BaseDrawing();
    // In no selection list: its members' flags select it as one object.
    if (scene.IsOnCurrentFloor(drawing) && drawing.HitTestRect(rect) != 0) {
        // The flag is set directly; the drawing is not added to any list through SelectObject.
        drawing.SetSelected(1);
    }
}

void CPlanRectSelection::SelectWithOwners(CDesignScene& scene, int type, CDesignObject* object) {
    // A chain member is replaced by its chain in the chain list; the member itself is not
    // selected.
    if (C2DShape* chain = object->GetOwnerChain()) {
        scene.SelectObject(kChainShapeType, chain);
    } else {
        scene.SelectObject(type, object);
    }
    CDesignObject* parent = object->GetParent();
    // Only a direct parent that is a group is added, not groups further up.
    if (parent != nullptr && parent->GetType() == kGroupShapeType) {
        scene.SelectObject(kGroupShapeType, parent);
    }
}

void CPlanRectSelection::FilterKinds(CDesignScene& scene, const PlanKindChooser& chooseKinds) {
    const uint32_t caught = PlanSelectionKinds::SelectedKinds(scene);
    // Without a chooser every caught kind is kept. When the chooser returns nothing, value_or
    // gives 0 and every caught kind is dropped.
    const std::optional<uint32_t> kept = chooseKinds ? chooseKinds(caught) : caught;
    // Cancelled, nothing of the rectangle stays selected.
    const uint32_t dropped = caught & ~kept.value_or(0);
    // Walks each of the 32 bits once, and the shift past the top bit gives 0, which ends the loop;
    // for example, dropped 0b101 deselects the types of kinds 1 and 4.
    for (uint32_t kind = 1; kind != 0; kind <<= 1) {
        if ((dropped & kind) == 0) {
            continue;
        }
        for (const int type : PlanSelectionKinds::TypesOfKind(kind)) {
            scene.DeselectAll(type);
        }
    }
    // The kind dialog has no box for the base drawing: its answer never
    // keeps it.
    if ((dropped & PlanLayer::kDxfDrawing) != 0) {
        scene.BaseDrawing().SetSelected(0);
    }
}

void CPlanRectSelection::RememberSinglePicks(CDesignScene& scene) {
    // Each listed 3D type with exactly one selected object sets the picked object of its kind; the
    // PickedKindOfType result is dereferenced, so each type here must map to a kind.
    for (const int type : {kModelObjectType, kWallObjectType, kLightObjectType, kText3DObjectType,
                           kPhotoObjectType, kFloorObjectType, kCeilingObjectType}) {
        const std::vector<CDesignObject*>& selected = scene.Selected(type);
        if (selected.size() == 1) {
            m_doc.SetPickedObject(*PickedKindOfType(type),
                                  static_cast<C3DObject*>(selected.front()));
        }
    }
    // TakeDrawStyleFromShape is called in list order, once for each drawn type that has exactly
    // one selected shape.
    for (const int type : {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType}) {
        if (scene.Selected(type).size() == 1) {
            TakeDrawStyleFromShape(m_doc, *scene.Selected(type).front());
        }
    }
}
