/*
 * Finds the plan object under a point for CPlanHitTest, changing nothing in the scene or the
 * document. Each test reaches the scene through the document's 3D view and gives up with null when
 * there is none or when the display mask hides its layer. It then walks the scene's objects of one
 * type in list order and returns the first that passes the selected-only filter, the floor check
 * and a geometric test. Outline tests run HitTestSegment over each segment of the object's plan
 * outline, while icons use their own point test. A photo icon whose outline is shown is hit as a
 * stroke along the photo's heading instead.
 */
#include "plan2d/PlanHitTest.h"

#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/GeometryMath.h"
#include "foundation/HitTests.h"
#include "objects/2DPictureShape.h"
#include "objects/2DShapeSet.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanLayerBits.h"

namespace {

CVector2D ToDouble(const CVector2F& p) {
    return {p.x, p.y};
}

// Ends go through RoundToInt so the segment test sees whole-centimetre ends instead of the stored
// floats.
CVector2D Rounded(const CVector2F& p) {
    return {double(RoundToInt(p.x)), double(RoundToInt(p.y))};
}

// True at the first segment within tolerance; an object with an empty outline is never hit.
bool HitsOutline(const C3DObject& object, POINT point, int tolerance, bool roundEnds) {
    for (const CSegment2F& segment : object.GetPlanOutline()) {
        const CVector2D start = roundEnds ? Rounded(segment.start) : ToDouble(segment.start);
        const CVector2D end = roundEnds ? Rounded(segment.end) : ToDouble(segment.end);
        if (HitTestSegment(point, start, end, tolerance)) {
            return true;
        }
    }
    return false;
}

// An icon's owner counts only while it has a valid outline on the current floor.
const C3DObject* PlacedOwner(const CDesignScene& scene, const CDesignObject& icon) {
    // The dynamic casts turn an icon that is no picture, or whose owner is no C3DObject, into null
    // rather than a bad cast.
    const auto* picture = dynamic_cast<const C2DPictureShape*>(&icon);
    const auto* owner =
        picture != nullptr ? dynamic_cast<const C3DObject*>(picture->GetOwnerObject()) : nullptr;
    if (owner == nullptr || !owner->HasValidPlanOutline() || !scene.IsOnCurrentFloor(*owner)) {
        return nullptr;
    }
    return owner;
}

// A photo on the plan is a stroke through its icon along the photo's heading.
bool HitsPhotoStroke(const C2DPictureShape& icon, const C3DObject& photo, POINT point,
                     int tolerance) {
    // Half the icon's width as a vector along x, turned by the photo's heading: with width 40 and
    // heading 0 it is (20, 0), so the stroke runs from centre-(20,0) to centre+(20,0).
    const CVector2D half =
        CVector2D(icon.GetWidth() / 2.0, 0.0).RotateDegrees(-RadiansToDegrees(photo.GetHeading()));
    const CVector2D& centre = icon.GetPosition();
    // A photo facing the viewer is also hit anywhere along its own unrounded outline.
    return HitTestSegment(point, centre - half, centre + half, tolerance) ||
           (photo.IsFacingViewer() != 0 && HitsOutline(photo, point, tolerance, false));
}

}  // namespace

CDesignScene* CPlanHitTest::Scene() const {
    I3DView* view = m_doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

bool CPlanHitTest::IsPassedOver(const CDesignObject& object) const {
    // Without m_selectedOnly nothing is passed over.
    return m_selectedOnly && object.IsSelected() == 0;
}

bool CPlanHitTest::IsLayerShown(uint32_t mask) const {
    // A layer counts as shown when any bit of the mask is set in show2DState.
    return (static_cast<uint32_t>(m_doc.Settings().show2DState) & mask) != 0;
}

CDesignObject* CPlanHitTest::HitSurfaces(POINT point, int type, uint32_t maskBit) const {
    CDesignScene* scene = Scene();
    if (scene == nullptr || !IsLayerShown(maskBit)) {
        return nullptr;
    }
    // In the DXF-to-structure mode the segment tolerance drops to 1; every other mode uses the
    // user's select sense.
    const int tolerance =
        m_doc.GetEditMode() == EditMode::kDxfToStructure ? 1 : m_doc.Settings().selectSense;
    for (CDesignObject* object : scene->Objects(type)) {
        // Every object listed under the given type is taken to be a C3DObject.
        const auto* surface = static_cast<const C3DObject*>(object);
        if (!IsPassedOver(*object) && surface->HasValidPlanOutline() &&
            scene->IsOnCurrentFloor(*surface) && HitsOutline(*surface, point, tolerance, false)) {
            return object;
        }
    }
    return nullptr;
}

C3DObject* CPlanHitTest::HitShownOutlines(POINT point, int type, uint32_t maskBit,
                                          bool roundEnds) const {
    CDesignScene* scene = Scene();
    if (scene == nullptr || !IsLayerShown(maskBit)) {
        return nullptr;
    }
    for (CDesignObject* object : scene->Objects(type)) {
        auto* shape = static_cast<C3DObject*>(object);
        // Only outlines marked as shown can be hit, so a model whose outline is hidden is missed
        // here even when its geometry lies under the point.
        if (!IsPassedOver(*object) && shape->HasValidPlanOutline() &&
            shape->GetPlanOutlineShown() != 0 && scene->IsOnCurrentFloor(*shape) &&
            HitsOutline(*shape, point, m_doc.Settings().selectSense, roundEnds)) {
            return shape;
        }
    }
    return nullptr;
}

C3DObject* CPlanHitTest::HitModels(POINT point) const {
    return HitShownOutlines(point, kModelObjectType, PlanLayer::kFurniture, false);
}

C3DObject* CPlanHitTest::HitText3D(POINT point) const {
    return HitShownOutlines(point, kText3DObjectType, PlanLayer::kText3D, true);
}

CDesignObject* CPlanHitTest::HitModelIcons(POINT point) const {
    CDesignScene* scene = Scene();
    if (scene == nullptr || !IsLayerShown(PlanLayer::kFurniture)) {
        return nullptr;
    }
    // An icon counts only while its owner is placed on the current floor, as PlacedOwner decides.
    for (CDesignObject* icon : scene->Objects(kModelIconShapeType)) {
        if (!IsPassedOver(*icon) && PlacedOwner(*scene, *icon) != nullptr &&
            icon->HitTestPoint(point, m_doc.Settings().selectSense)) {
            return icon;
        }
    }
    return nullptr;
}

CDesignObject* CPlanHitTest::HitPhotoIcons(POINT point) const {
    CDesignScene* scene = Scene();
    if (scene == nullptr || !IsLayerShown(PlanLayer::kPhotos)) {
        return nullptr;
    }
    const int tolerance = m_doc.Settings().selectSense;
    for (CDesignObject* object : scene->Objects(kPhotoIconShapeType)) {
        const C3DObject* photo = PlacedOwner(*scene, *object);
        if (photo == nullptr || IsPassedOver(*object)) {
            continue;
        }
        const auto& icon = static_cast<const C2DPictureShape&>(*object);
        // With the outline shown the photo is tested as a stroke; otherwise the icon's
        // rectangle-style point test decides.
        const bool hit = photo->GetPlanOutlineShown() != 0
                             ? HitsPhotoStroke(icon, *photo, point, tolerance)
                             : icon.HitTestPoint(point, tolerance) != 0;
        if (hit) {
            return object;
        }
    }
    return nullptr;
}

CDesignObject* CPlanHitTest::HitLightIcons(POINT point) const {
    CDesignScene* scene = Scene();
    if (scene == nullptr || !IsLayerShown(PlanLayer::kLights)) {
        return nullptr;
    }
    for (CDesignObject* object : scene->Objects(kLightIconShapeType)) {
        const auto& icon = static_cast<const C2DPictureShape&>(*object);
        // Light icons need only an owner, with no floor test, so they hit on every floor.
        if (!IsPassedOver(icon) && icon.GetOwnerObject() != nullptr &&
            icon.HitTestPoint(point, m_doc.Settings().selectSense)) {
            return object;
        }
    }
    return nullptr;
}

CDesignObject* CPlanHitTest::HitPlanType(POINT point, int type, uint32_t mask) const {
    CDesignScene* scene = Scene();
    if (scene == nullptr || !IsLayerShown(mask)) {
        return nullptr;
    }
    // These tests use the document's pick tolerance, not the select sense used for surfaces and
    // icons.
    const int tolerance = m_doc.GetPickTolerance();
    for (CDesignObject* object : scene->Objects(type)) {
        // Objects with a parent or inside a shape set are skipped, so group members and
        // base-drawing members are never hit one by one.
        if (!IsPassedOver(*object) && object->HasParent() == 0 && object->IsInShapeSet() == 0 &&
            scene->IsOnCurrentFloor(*object) && object->HitTestPoint(point, tolerance)) {
            return object;
        }
    }
    return nullptr;
}

CDesignObject* CPlanHitTest::HitDxfDrawing(POINT point) const {
    CDesignScene* scene = Scene();
    if (scene == nullptr || !IsLayerShown(PlanLayer::kDxfDrawing)) {
        return nullptr;
    }
    C2DShapeSet& drawing = scene->BaseDrawing();
    // An empty base drawing never hits, whatever the point.
    if (drawing.GetMembers().empty() || IsPassedOver(drawing) ||
        !scene->IsOnCurrentFloor(drawing) ||
        drawing.HitTestPoint(point, m_doc.GetPickTolerance()) == 0) {
        return nullptr;
    }
    return &drawing;
}

// The box is half-open: with left 10 and right 20, x = 10 is inside and x = 20 is outside.
bool IsOnCameraMarker(POINT markerPoint, const RECT& markerBox) {
    return markerPoint.x >= markerBox.left && markerPoint.x < markerBox.right &&
           markerPoint.y >= markerBox.top && markerPoint.y < markerBox.bottom;
}
