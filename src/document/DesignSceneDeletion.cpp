#include <algorithm>
#include <array>
#include <memory>
#include <unordered_set>

#include "document/DesignScene.h"
#include "document/HistoryChainLinks.h"
#include "document/HistoryObjectRuns.h"
#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "objects/2DChainShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/HistoryRecord.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// The 3D types that keep lights in their shadow-light lists. Floors are
// among them: a floor's record reads shadow lights like a wall's, and a
// deleted light left in one would be read again when the floor is saved.
constexpr std::array kLitTypes = {kModelObjectType, kWallObjectType,  kText3DObjectType,
                                  kPhotoObjectType, kFloorObjectType, kCeilingObjectType};

// "確定刪除  " with two blanks, the library folder, a hyphen and the name.
std::string SingleObjectQuestion(const CDesignObject* object) {
    const auto* solid = static_cast<const C3DObject*>(object);
    return "確定刪除  " + solid->GetLibraryFolderName() + "-" + solid->GetName() + "?";
}

// The record's value is the object's position in its list, for its undo.
std::unique_ptr<HistoryRecord> MakeDeleteRecord(int count, int type, CDesignObject* object,
                                                int position) {
    auto record = std::make_unique<HistoryRecord>();
    record->count = count;
    record->value = position;
    record->objectType = type;
    record->operation = kHistoryDelete;
    record->before = HistoryObject{nullptr, std::unique_ptr<CDesignObject>(object)};
    return record;
}

// The owner type of a plan symbol type; kNoObjectType for other types.
int OwnerTypeOfSymbol(int type) {
    for (const int owner : {kModelObjectType, kPhotoObjectType, kLightObjectType}) {
        if (PlanSymbolTypeOf(owner) == type) {
            return owner;
        }
    }
    return kNoObjectType;
}

bool Contains(const std::vector<CDesignObject*>& list, const CDesignObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

int PositionIn(const std::vector<CDesignObject*>& list, const CDesignObject* object) {
    const auto found = std::find(list.begin(), list.end(), object);
    return found != list.end() ? static_cast<int>(found - list.begin()) : -1;
}

// Frees an object that has left every list and that no record keeps.
void Discard(CHousDoc* doc, CDesignObject* object) {
    if (doc != nullptr) {
        doc->ReleaseCopiedObject(object);
    }
    delete object;
}

}  // namespace

std::string CDesignScene::GetDeleteConfirmText(int type) const {
    const std::vector<CDesignObject*>& selected = m_selected[type];
    switch (type) {
        case kModelObjectType:
            return selected.size() == 1 ? SingleObjectQuestion(selected.front()) : "確定刪除傢俱?";
        case kWallObjectType:
            return "確定刪除牆?";
        case kLightObjectType:
            return "確定刪除光源?";
        case kText3DObjectType:
            return "確定刪除3D文字?";
        case kPhotoObjectType:
            return selected.size() == 1 ? SingleObjectQuestion(selected.front()) : "確定刪除照片?";
        case kFloorObjectType:
            return "確定刪除地板?";
        case kCeilingObjectType:
            return "確定刪除天花板?";
        default:
            return {};
    }
}

int CDesignScene::DeleteSelectedObjects(bool recordUndo, bool noConfirm, int type) {
    if (m_selected[type].empty()) {
        return 0;
    }
    if (!noConfirm && ShowMessage(GetDeleteConfirmText(type), PromptButtons::YesNo,
                                  PromptIcon::Warning) != PromptAnswer::Yes) {
        return 0;
    }
    // Each object's position as it would be removed one after the other in
    // list order: what its undo puts it back at.
    std::vector<CDesignObject*> doomed;
    std::vector<int> positions;
    doomed.reserve(m_selected[type].size());
    positions.reserve(m_selected[type].size());
    for (std::size_t i = 0; i < m_objects[type].size(); ++i) {
        CDesignObject* object = m_objects[type][i];
        if (object->IsSelected() != 0) {
            positions.push_back(static_cast<int>(i - doomed.size()));
            doomed.push_back(object);
        }
    }
    // The records of one type are one step; a caller joining several types
    // makes its own group.
    const auto count = static_cast<int>(doomed.size());
    const int symbolType = PlanSymbolTypeOf(type);
    std::unordered_set<const CDesignObject*> symbols;
    std::vector<ShadowLightLinks> links(type == kLightObjectType ? doomed.size() : 0);
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        auto* solid = static_cast<C3DObject*>(doomed[i]);
        if (symbolType >= 0 && solid->GetPlanIcon() != nullptr) {
            solid->GetPlanIcon()->SetSelected(0);
            symbols.insert(solid->GetPlanIcon());
        }
        if (type == kLightObjectType) {
            static_cast<CLightObject*>(solid)->Disable();
            links[i] = DetachLightFromObjects(solid);
        }
    }
    // No list may name an object the history keeps; one pass per list keeps
    // a large deletion linear. The flags tell the leaving objects until then.
    const auto leaving = [](const CDesignObject* object) { return object->IsSelected() != 0; };
    std::erase_if(m_objects[type], leaving);
    std::erase_if(m_selected[type], leaving);
    if (!symbols.empty()) {
        const auto symbolLeaving = [&symbols](const CDesignObject* symbol) {
            return symbols.contains(symbol);
        };
        std::erase_if(m_objects[symbolType], symbolLeaving);
        std::erase_if(m_selected[symbolType], symbolLeaving);
    }
    for (CDesignObject* object : doomed) {
        if (type == kLightObjectType) {
            // Out of the list already: only the device light goes off.
            RemoveObject(type, object);
        } else if (m_pDoc != nullptr) {
            m_pDoc->ObjectLeavingScene(object);
        }
        object->SetSelected(0);
    }
    // Many objects go as one record: a record per object would cost more
    // than taking them out of the list. Lights keep a record each for their
    // shadow links.
    if (recordUndo && m_pDoc != nullptr && count > 1 && type != kLightObjectType) {
        m_pDoc->PushUndoRecord(MakeDeletedRunRecord(type, std::move(doomed), std::move(positions)));
        return count;
    }
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        if (recordUndo && m_pDoc != nullptr) {
            std::unique_ptr<HistoryRecord> record =
                MakeDeleteRecord(count, type, doomed[i], positions[i]);
            if (type == kLightObjectType) {
                record->after = std::move(links[i]);
            }
            m_pDoc->PushUndoRecord(std::move(record));
        } else {
            Discard(m_pDoc, doomed[i]);
        }
    }
    return count;
}

void CDesignScene::DeleteObjectWithUndo(int type, CDesignObject* object) {
    const int position = PositionIn(m_objects[type], object);
    // What the record keeps beside the object: the chain a shape left, or
    // the shadow links a light gave up.
    HistoryPayload beside;
    LeaveChainThroughHistory(*this, *object, beside);
    DeselectObject(type, object);
    RemoveObject(type, object);
    const int symbolType = PlanSymbolTypeOf(type);
    if (C2DPictureShape* symbol =
            symbolType >= 0 ? static_cast<C3DObject*>(object)->GetPlanIcon() : nullptr) {
        DeselectObject(symbolType, symbol);
        RemoveObject(symbolType, symbol);
    }
    if (type == kLightObjectType) {
        auto* light = static_cast<CLightObject*>(object);
        light->Disable();
        beside = DetachLightFromObjects(light);
    }
    // Chain and group members go with them, in the same step.
    std::vector<CDesignObject*> members;
    if (type == kChainShapeType) {
        const std::vector<C2DShape*>& shapes = static_cast<C2DChainShape*>(object)->GetMembers();
        members.assign(shapes.begin(), shapes.end());
    } else if (type == kGroupShapeType) {
        auto* group = static_cast<C2DGroupShape*>(object);
        // As the history takes a group out: the inner groups stand on their
        // own, to be deleted each with its members.
        for (CDesignObject* inner : group->ReleaseMembers()) {
            AddObjectIfAbsent(kGroupShapeType, inner);
        }
        members = group->GetMembers();
    }
    if (m_pDoc != nullptr) {
        std::unique_ptr<HistoryRecord> record = MakeDeleteRecord(1, type, object, position);
        record->after = std::move(beside);
        m_pDoc->PushUndoRecord(std::move(record));
    } else {
        Discard(m_pDoc, object);
    }
    for (CDesignObject* member : members) {
        DeleteMemberWithUndo(member);
    }
}

void CDesignScene::DeleteMemberWithUndo(CDesignObject* member) {
    const int type = member->GetType();
    const int ownerType = OwnerTypeOfSymbol(type);
    if (ownerType < 0) {
        if (Contains(m_objects[type], member)) {
            DeleteObjectWithUndo(type, member);
        }
        return;
    }
    // A symbol stands for its model, photo or light, which goes with it.
    const auto owner = std::find_if(
        m_objects[ownerType].begin(), m_objects[ownerType].end(), [member](CDesignObject* object) {
            return static_cast<C3DObject*>(object)->GetPlanIcon() == member;
        });
    if (owner != m_objects[ownerType].end()) {
        DeleteObjectWithUndo(ownerType, *owner);
    }
}

void CDesignScene::DeleteSelectedPlanObjects(int type) {
    std::vector<CDesignObject*>& selected = m_selected[type];
    if (selected.empty()) {
        return;
    }
    // Objects that take something along (chain members, group members,
    // plan symbols, shadow links) go one by one; the plain rest in one pass
    // per list, so that a large deletion stays linear.
    const bool plainType = type != kChainShapeType && type != kGroupShapeType &&
                           PlanSymbolTypeOf(type) < 0 && type != kLightObjectType;
    std::vector<CDesignObject*> single;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(single),
                 [plainType](const CDesignObject* object) {
                     return !plainType || object->GetOwnerChain() != nullptr;
                 });
    for (CDesignObject* object : single) {
        if (Contains(m_objects[type], object)) {
            DeleteObjectWithUndo(type, object);
        }
    }
    if (!plainType || selected.empty()) {
        return;
    }
    // A selection made by walking the list is in list order: one merge pass
    // finds it. Any other order is looked up.
    std::vector<CDesignObject*>& list = m_objects[type];
    std::vector<bool> leaving(list.size(), false);
    std::size_t next = 0;
    for (std::size_t i = 0; i < list.size() && next < selected.size(); ++i) {
        if (list[i] == selected[next]) {
            leaving[i] = true;
            ++next;
        }
    }
    if (next < selected.size()) {
        const std::unordered_set<const CDesignObject*> chosen(selected.begin(), selected.end());
        for (std::size_t i = 0; i < list.size(); ++i) {
            leaving[i] = chosen.contains(list[i]);
        }
    }
    std::vector<CDesignObject*> doomed;
    std::vector<int> positions;
    std::vector<CDesignObject*> kept;
    kept.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (leaving[i]) {
            positions.push_back(static_cast<int>(i - doomed.size()));
            doomed.push_back(list[i]);
        } else {
            kept.push_back(list[i]);
        }
    }
    list = std::move(kept);
    // Selected objects no longer in the list stay selected, as before.
    if (doomed.size() == selected.size()) {
        selected.clear();
    } else {
        const std::unordered_set<const CDesignObject*> gone(doomed.begin(), doomed.end());
        std::erase_if(selected,
                      [&gone](const CDesignObject* object) { return gone.contains(object); });
    }
    const bool copied = m_pDoc != nullptr && !m_pDoc->GetCopyBuffer().IsEmpty();
    for (CDesignObject* object : doomed) {
        object->SetSelected(0);
        if (copied) {
            m_pDoc->ReleaseCopiedObject(object);
        }
        if (m_pDoc == nullptr) {
            Discard(m_pDoc, object);
        }
    }
    if (m_pDoc == nullptr || doomed.empty()) {
        return;
    }
    // Many shapes go as one record: a record per shape would cost more than
    // taking them out of the list.
    if (doomed.size() == 1) {
        m_pDoc->PushUndoRecord(MakeDeleteRecord(1, type, doomed.front(), positions.front()));
    } else {
        m_pDoc->PushUndoRecord(MakeDeletedRunRecord(type, std::move(doomed), std::move(positions)));
    }
}

int CDesignScene::DeleteSelectionByType(bool noConfirm) {
    int removed = DeleteSelectedObjects(true, noConfirm, kLightObjectType);
    removed += DeleteSelectedObjects(true, noConfirm, kModelObjectType);
    // Models the user kept stay out of the pass that takes the doors and
    // windows of the deleted walls.
    DeselectAll(kModelObjectType);
    for (CDesignObject* model : m_objects[kModelObjectType]) {
        if (IsInOpeningOfSurfaces(m_selected[kWallObjectType], static_cast<C3DObject*>(model))) {
            SelectObject(kModelObjectType, model);
        }
    }
    const bool openingModels = !m_selected[kModelObjectType].empty();
    const int walls = DeleteSelectedObjects(true, noConfirm, kWallObjectType);
    removed += walls;
    if (walls > 0 && openingModels) {
        removed += DeleteSelectedObjects(true, true, kModelObjectType);
    }
    DeselectAll(kModelObjectType);
    for (const int type :
         {kText3DObjectType, kPhotoObjectType, kFloorObjectType, kCeilingObjectType}) {
        removed += DeleteSelectedObjects(true, noConfirm, type);
    }
    for (const int type : {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType,
                           kChainShapeType, kTextShapeType, kDimensionShapeType, kImageShapeType,
                           kDxfIconShapeType, kGroupShapeType}) {
        removed += static_cast<int>(m_selected[type].size());
        for (const CDesignObject* object : m_selected[type]) {
            DropLineCacheFor(type, *object);
        }
        DeleteSelectedPlanObjects(type);
    }
    return removed;
}

ShadowLightLinks CDesignScene::DetachLightFromObjects(C3DObject* light) {
    ShadowLightLinks links;
    for (const int type : kLitTypes) {
        ShadowLightLinks ofType = DetachLightFromType(type, light);
        links.insert(links.end(), ofType.begin(), ofType.end());
    }
    return links;
}

ShadowLightLinks CDesignScene::DetachLightFromType(int type, C3DObject* light) {
    ShadowLightLinks links;
    if (type == kLightObjectType) {
        return links;
    }
    for (CDesignObject* object : m_objects[type]) {
        auto* solid = static_cast<C3DObject*>(object);
        std::vector<C3DObject*>& lights = solid->ShadowLights();
        const std::size_t before = links.size();
        for (std::size_t i = 0; i < lights.size(); ++i) {
            if (lights[i] == light) {
                links.emplace_back(solid, static_cast<int>(i));
            }
        }
        if (links.size() != before) {
            std::erase(lights, light);
            solid->BuildShadowVolume();
        }
    }
    return links;
}

void CDesignScene::RestoreLightLinks(C3DObject* light, const ShadowLightLinks& links) {
    // Positions were read in ascending order, so each insert finds the ones
    // before it in place.
    C3DObject* rebuilt = nullptr;
    for (const auto& [object, position] : links) {
        std::vector<C3DObject*>& lights = object->ShadowLights();
        const auto at =
            static_cast<std::size_t>(std::clamp<int>(position, 0, static_cast<int>(lights.size())));
        lights.insert(lights.begin() + static_cast<std::ptrdiff_t>(at), light);
        if (object != rebuilt && rebuilt != nullptr) {
            rebuilt->BuildShadowVolume();
        }
        rebuilt = object;
    }
    if (rebuilt != nullptr) {
        rebuilt->BuildShadowVolume();
    }
}
