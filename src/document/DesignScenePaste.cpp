/*
 * Copies the selection into a copy buffer and pastes it back, shifted by a plan offset. Pasting
 * first deselects everything, then clones the buffer's 3D types in surface-first order, carrying
 * copied door and window models into the new surfaces' openings. The plan shapes follow, with
 * group and chain members joining the scene beside their owner. Each clone gets a fresh number and
 * is added and selected, and it is recorded in one undo group when undo is wanted.
 * ComputePasteOffsetAtPoint gives the offset that brings the buffer's lowest plan corner to a
 * chosen point.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "document/CopyBuffer.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "document/PickedKindOfType.h"
#include "objects/2DChainShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/HistoryRecord.h"
#include "objects/LightObject.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"

namespace {

// Surfaces first, so that the door and window models in their openings
// paste with them.
constexpr int kPasted3DTypes[] = {kWallObjectType,  kFloorObjectType, kCeilingObjectType,
                                  kPhotoObjectType, kModelObjectType, kText3DObjectType,
                                  kLightObjectType};
constexpr int kPastedPlanTypes[] = {
    kLineShapeType, kRectShapeType,      kCircleShapeType,  kCurveShapeType, kChainShapeType,
    kTextShapeType, kDimensionShapeType, kDxfIconShapeType, kImageShapeType, kGroupShapeType};
// The lists whose plan extent the paste point measures.
constexpr int kMeasuredLists[] = {kWallObjectType,     kFloorObjectType,    kCeilingObjectType,
                                  kLightIconShapeType, kModelIconShapeType, kPhotoIconShapeType,
                                  kText3DObjectType,   kLineShapeType,      kRectShapeType,
                                  kCircleShapeType,    kCurveShapeType,     kDimensionShapeType,
                                  kTextShapeType,      kDxfIconShapeType,   kImageShapeType,
                                  kChainShapeType,     kGroupShapeType};
// Where the search for the lowest plan point starts: nothing lies beyond.
constexpr double kNoPlanPointYet = 60000.0;

}  // namespace

bool CDesignScene::CopySelectionToBuffer(CCopyBuffer& buffer) {
    buffer.Clear();
    for (int type = 0; type < kTypeCount; ++type) {
        for (CDesignObject* object : m_selected[type]) {
            // Shapes inside a set, objects with a parent and chain members stay out; a pasted
            // group or chain brings its own cloned members instead.
            if (object->IsInShapeSet() == 0 && object->HasParent() == 0 &&
                object->IsInChain() == 0) {
                buffer.Add(type, object);
            }
        }
    }
    return !buffer.IsEmpty();
}

void CDesignScene::PasteCopyBuffer(const CCopyBuffer& buffer, float dx, float dy, bool withUndo) {
    DeselectSavedTypes(true);
    // Plan lists from kLineShapeType up are cleared of selection too, so only pasted objects end
    // up selected.
    for (int type = kLineShapeType; type < kTypeCount; ++type) {
        DeselectAll(type);
    }
    // This paste's own lists: a door pasted with its wall leaves them, so
    // that it pastes once, while the buffer keeps it for the next paste.
    TypeLists lists;
    for (int type = 0; type < kTypeCount; ++type) {
        lists[static_cast<std::size_t>(type)] = buffer.GetList(type);
    }
    // With no document nothing is recorded; PastePlanList and AddPastedMembers rely on this when
    // they use m_pDoc.
    withUndo = withUndo && m_pDoc != nullptr;
    // Inside a caller's group a group of its own would end the caller's.
    const bool ownGroup = withUndo && !m_pDoc->HasOpenUndoGroup();
    if (ownGroup) {
        m_pDoc->BeginUndoGroup();
    }
    for (const int type : kPasted3DTypes) {
        PasteTypeList(lists, type, withUndo, dx, dy);
    }
    // Only these four line-like kinds invalidate the plan view's line cache.
    const bool lines =
        !buffer.GetList(kLineShapeType).empty() || !buffer.GetList(kRectShapeType).empty() ||
        !buffer.GetList(kCircleShapeType).empty() || !buffer.GetList(kCurveShapeType).empty();
    if (lines && m_pDoc != nullptr && m_pDoc->Get2DView() != nullptr) {
        m_pDoc->Get2DView()->InvalidateLineCache(kLineShapeType);
    }
    for (const int type : kPastedPlanTypes) {
        PastePlanList(lists, dx, dy, withUndo, type);
    }
    if (ownGroup) {
        m_pDoc->EndUndoGroup();
    }
    RebuildSelectionLists();
    UpdateSelectionEditMode();
}

void CDesignScene::PasteTypeList(TypeLists& lists, int type, bool withUndo, float dx, float dy) {
    std::vector<CDesignObject*>& models = lists[kModelObjectType];
    // Models pasted with their surfaces leave the list as this runs.
    for (std::size_t i = 0; i < lists[static_cast<std::size_t>(type)].size(); ++i) {
        const CDesignObject* source = lists[static_cast<std::size_t>(type)][i];
        auto* pasted = dynamic_cast<CWallObject*>(PasteObject(*source, type, withUndo, dx, dy));
        // Every type's object is pasted, but only surfaces that clone as a CWallObject go on to
        // their openings.
        if (pasted == nullptr || IsSurfaceObjectType(type) == 0) {
            continue;
        }
        // A surface's door and window models that were copied with it paste
        // with it, into the new surface's openings; openings whose models
        // were not copied stay empty, so no model sits in two surfaces.
        const auto& from = static_cast<const CWallObject&>(*source).GetFaceItems();
        // Openings are paired by position: the k-th item of the source with the k-th item of the
        // clone, stopping when the source has no more.
        auto sourceItem = from.begin();
        for (const std::unique_ptr<WallFaceItem>& item : pasted->GetFaceItems()) {
            if (sourceItem == from.end()) {
                break;
            }
            const WallFaceItem& original = **sourceItem++;
            // Each link of the clone is cleared first, so it stays empty unless a copied model is
            // pasted into it here.
            for (auto [model, link] : {std::pair{original.model1, &item->model1},
                                       std::pair{original.model2, &item->model2}}) {
                *link = nullptr;
                const auto copied = std::find(models.begin(), models.end(), model);
                if (model == nullptr || copied == models.end()) {
                    continue;
                }
                // Example: a wall is copied with its door D but not its window. D is pasted once
                // into the new wall's opening and leaves the model list, so the model pass does
                // not paste it again; the window opening stays empty.
                models.erase(copied);
                *link = dynamic_cast<CModelObject*>(
                    PasteObject(*model, kModelObjectType, withUndo, dx, dy));
            }
        }
    }
}

C3DObject* CDesignScene::PasteObject(const CDesignObject& source, int type, bool withUndo, float dx,
                                     float dy) {
    std::unique_ptr<CDesignObject> cloned = source.Clone();
    auto* clone = dynamic_cast<C3DObject*>(cloned.get());
    if (clone == nullptr) {
        // A source that does not clone as a 3D object pastes nothing, and the unique_ptr deletes
        // the clone.
        return nullptr;
    }
    // From here the scene's lists hold the raw pointer.
    cloned.release();
    clone->SetNumber(static_cast<int>(NextObjectId()));
    clone->UpdateTranslucency();
    const gfx::Vector3 position = clone->GetPosition();
    // Plan y runs along negative z: dx 2 and dy 3 move (1, 0, 5) to (3, 0, 2), with the height
    // unchanged.
    clone->SetPosition(position.x + dx, position.y, position.z - dy);
    if (auto* light = dynamic_cast<CLightObject*>(clone)) {
        // A light recomputes its light data for its new position.
        light->UpdateLight();
    }
    clone->UpdateWorldMatrix();
    clone->UpdatePlanOutline();
    clone->BuildShadowVolume();
    AddObjectIfAbsent(type, clone);
    SelectObject(type, clone);
    if (m_pDoc != nullptr) {
        m_pDoc->SetPickedObject(*PickedKindOfType(type), clone);
        if (withUndo) {
            m_pDoc->PushAddRecord(type, clone);
        }
    }
    // A negative symbol list means the type keeps no plan symbol in the scene.
    const int symbolList = PlanSymbolTypeOf(type);
    if (C2DPictureShape* symbol = clone->GetPlanIcon(); symbol != nullptr && symbolList >= 0) {
        symbol->MoveBy(dx, dy);
        symbol->SetOwnerObject(clone);
        symbol->SetLevelHeight(clone->GetLevelHeight());
        AddObjectIfAbsent(symbolList, symbol);
        SelectObject(symbolList, symbol);
    }
    return clone;
}

void CDesignScene::PastePlanList(const TypeLists& lists, float dx, float dy, bool withUndo,
                                 int type) {
    // Pasted plan shapes land on the current floor, whatever floor they were copied from.
    const float level = GetCurrentFloorHeight();
    for (const CDesignObject* source : lists[static_cast<std::size_t>(type)]) {
        std::unique_ptr<CDesignObject> clone = source->Clone();
        if (!clone) {
            continue;
        }
        clone->MoveBy(dx, dy);
        clone->SetLevelHeight(level);
        CDesignObject* added = clone.release();
        // Members are added before their owner, each at the same level.
        AddPastedMembers(*added, level, withUndo);
        AddObjectIfAbsent(type, added);
        SelectObject(type, added);
        if (withUndo) {
            m_pDoc->PushAddRecord(type, added);
        }
    }
}

void CDesignScene::AddPastedMembers(CDesignObject& pasted, float level, bool withUndo) {
    std::vector<std::unique_ptr<CDesignObject>> members;
    if (auto* group = dynamic_cast<C2DGroupShape*>(&pasted)) {
        members = group->TakeClonedMembers();
    } else if (auto* chain = dynamic_cast<C2DChainShape*>(&pasted)) {
        members = chain->TakeClonedMembers();
    }
    // The clone moved its members with it; they join the scene as its own.
    for (std::unique_ptr<CDesignObject>& member : members) {
        CDesignObject* added = member.release();
        const int memberType = added->GetType();
        added->SetLevelHeight(level);
        // Recursive, so a group inside a group brings its own members too.
        AddPastedMembers(*added, level, withUndo);
        AddObjectIfAbsent(memberType, added);
        SelectObject(memberType, added);
        if (withUndo) {
            m_pDoc->PushAddRecord(memberType, added);
        }
    }
}

bool CDesignScene::ComputePasteOffsetAtPoint(const CCopyBuffer& buffer, double x, double y,
                                             float& dx, float& dy) {
    double minX = kNoPlanPointYet;
    double minY = kNoPlanPointYet;
    auto take = [&minX, &minY](double px, double py) {
        minX = std::min(minX, px);
        minY = std::min(minY, py);
    };
    for (CDesignObject* item : buffer.GetList(kModelObjectType)) {
        const auto& model = *static_cast<C3DObject*>(item);
        const std::array<float, 3>& extent = model.GetExtent();  // x, z, y
        const gfx::Vector3 position = model.GetPosition();
        const double c = std::cos(model.GetHeading());
        const double s = std::sin(model.GetHeading());
        // Each model offers the four corners of its footprint, rotated by its heading. Example: an
        // extent of 2 by 4 with heading 0 at (10, 0, -5) gives x from 9 to 11 and plan y from 3 to
        // 7, so it offers (9, 3).
        for (const double cx : {-extent[0] / 2.0, extent[0] / 2.0}) {
            for (const double cz : {-extent[1] / 2.0, extent[1] / 2.0}) {
                const double rx = cx * c - cz * s;
                const double rz = cx * s + cz * c;
                take(rx + position.x, rz - position.z);
            }
        }
    }
    for (const int type : {kWallObjectType, kLightObjectType, kText3DObjectType, kPhotoObjectType,
                           kFloorObjectType, kCeilingObjectType}) {
        for (CDesignObject* item : buffer.GetList(type)) {
            const gfx::Vector3 position = static_cast<C3DObject*>(item)->GetPosition();
            // Other 3D objects offer only their position, as the plan point (x, -z).
            take(position.x, -position.z);
        }
    }
    for (const int type : kMeasuredLists) {
        for (CDesignObject* item : buffer.GetList(type)) {
            const CIntBoundingBox2D box = item->GetBoundingBox();
            // Plan shapes offer the low corner of their bounding box, unless the box is empty.
            if (box.empty == 0) {
                take(box.minX, box.minY);
            }
        }
    }
    // With nothing measured, the offsets are left untouched and false is returned.
    if (minX == kNoPlanPointYet || minY == kNoPlanPointYet) {
        return false;
    }
    dx = static_cast<float>(x - minX);
    // The point's y is negated before the difference: with the lowest corner at (9, 3), the point
    // (20, -10) gives dx 11 and dy 7.
    dy = static_cast<float>(-y - minY);
    return true;
}
