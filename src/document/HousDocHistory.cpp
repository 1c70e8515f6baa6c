#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HistoryChainLinks.h"
#include "document/HistoryObjectRuns.h"
#include "document/HistoryReplay.h"
#include "document/HousDoc.h"
#include "objects/2DGroupShape.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/HistoryRecord.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

using RecordList = std::vector<std::unique_ptr<HistoryRecord>>;

bool IsMarker(const HistoryRecord& record) {
    return record.objectType == kHistoryMarkerType;
}

bool HoldsOnlyAMarker(const RecordList& list) {
    return list.empty() || (list.size() == 1 && IsMarker(*list.front()));
}

C2DPictureShape* PlanSymbolOf(int type, CDesignObject* object) {
    if (PlanSymbolTypeOf(type) < 0) {
        return nullptr;
    }
    return static_cast<C3DObject*>(object)->GetPlanIcon();
}

HistoryObject* ObjectPayload(HistoryPayload& payload) {
    return std::get_if<HistoryObject>(&payload);
}

int PositionIn(const std::vector<CDesignObject*>& list, const CDesignObject* object) {
    const auto found = std::find(list.begin(), list.end(), object);
    return found != list.end() ? static_cast<int>(found - list.begin()) : -1;
}

// A deleted object comes back where it stood, so that the design reads as
// before; a record without a position leaves it at the end.
void MoveToPosition(std::vector<CDesignObject*>& list, CDesignObject* object, int position) {
    const int at = PositionIn(list, object);
    if (position < 0 || at < 0 || position >= static_cast<int>(list.size())) {
        return;
    }
    list.erase(list.begin() + at);
    list.insert(list.begin() + position, object);
}

// The payload an add or delete record keeps beside its object: the chain
// a shape left.
HistoryPayload& SparePayload(HistoryRecord& record) {
    return record.operation == kHistoryAdd ? record.before : record.after;
}

// A deletion whose undo only puts the object back: lights also take back
// their shadow links, shapes their chain and groups their members, one by
// one.
bool IsPlainDeletion(const HistoryRecord& record) {
    const auto* kept = std::get_if<HistoryObject>(&record.before);
    return record.operation == kHistoryDelete && record.objectType != kLightObjectType &&
           record.objectType != kGroupShapeType &&
           std::holds_alternative<std::monostate>(record.after) && kept != nullptr && kept->owned;
}

// Undoes a run of deletions of one type (newest first) in one pass over the
// type's list, where one by one each would shift the list: they were taken
// out in list order, so the k-th taken out returns to its position plus k.
// False, changing nothing, when the positions do not allow it.
bool ReinsertDeletedRun(CDesignScene& scene, std::span<std::unique_ptr<HistoryRecord>> run) {
    const int type = run.front()->objectType;
    std::vector<CDesignObject*>& list = scene.Objects(type);
    const std::size_t total = list.size() + run.size();
    std::vector<std::size_t> targets(run.size());
    for (std::size_t k = 0; k < run.size(); ++k) {
        const int position = run[run.size() - 1 - k]->value;
        if (position < 0 || (k > 0 && static_cast<std::size_t>(position) + k <= targets[k - 1])) {
            return false;
        }
        targets[k] = static_cast<std::size_t>(position) + k;
    }
    if (targets.back() >= total) {
        return false;
    }
    std::vector<CDesignObject*> merged;
    merged.reserve(total);
    std::size_t old = 0;
    std::size_t k = 0;
    for (std::size_t at = 0; at < total; ++at) {
        if (k < targets.size() && targets[k] == at) {
            merged.push_back(ObjectPayload(run[run.size() - 1 - k]->before)->owned.get());
            ++k;
        } else {
            merged.push_back(list[old++]);
        }
    }
    list = std::move(merged);
    const int symbolType = PlanSymbolTypeOf(type);
    std::unordered_set<const CDesignObject*> symbols;
    if (symbolType >= 0) {
        symbols.insert(scene.Objects(symbolType).begin(), scene.Objects(symbolType).end());
    }
    for (auto record = run.rbegin(); record != run.rend(); ++record) {
        HistoryObject& kept = *ObjectPayload((*record)->before);
        CDesignObject* object = kept.owned.release();
        kept.object = object;
        C2DPictureShape* symbol = PlanSymbolOf(type, object);
        if (symbol != nullptr && symbols.insert(symbol).second) {
            scene.Objects(symbolType).push_back(symbol);
        }
    }
    return true;
}

// A deletion to redo whose object is back in the scene; lights also leave
// their shadow links, one by one.
bool IsPlainRedoDeletion(const HistoryRecord& record) {
    const auto* kept = std::get_if<HistoryObject>(&record.before);
    return record.operation == kHistoryDelete && record.objectType != kLightObjectType &&
           record.objectType != kGroupShapeType && kept != nullptr && !kept->owned &&
           kept->object != nullptr && kept->object->GetOwnerChain() == nullptr;
}

// Redoes a run of deletions of one type (oldest first) in one pass over the
// type's lists, where one by one each would search and shift them. Each
// record keeps the position its object had when taken out after the ones
// before it, as a one-by-one redo leaves it. False, changing nothing, unless
// the objects stand in the list in the run's order.
bool RemoveDeletedRun(CHousDoc& doc, CDesignScene& scene,
                      std::span<std::unique_ptr<HistoryRecord>> run) {
    const int type = run.front()->objectType;
    std::vector<CDesignObject*>& list = scene.Objects(type);
    std::unordered_map<const CDesignObject*, std::size_t> indexOf;
    indexOf.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        indexOf.emplace(list[i], i);
    }
    std::vector<std::size_t> positions(run.size());
    for (std::size_t k = 0; k < run.size(); ++k) {
        const auto found = indexOf.find(ObjectPayload(run[k]->before)->object);
        if (found == indexOf.end() || (k > 0 && found->second <= positions[k - 1])) {
            return false;
        }
        positions[k] = found->second;
    }
    std::unordered_set<const CDesignObject*> leaving;
    std::unordered_set<const CDesignObject*> symbols;
    const int symbolType = PlanSymbolTypeOf(type);
    for (std::size_t k = 0; k < run.size(); ++k) {
        HistoryObject& kept = *ObjectPayload(run[k]->before);
        CDesignObject* object = kept.object;
        run[k]->value = static_cast<int>(positions[k] - k);
        object->SetSelected(0);
        leaving.insert(object);
        if (C2DPictureShape* symbol = PlanSymbolOf(type, object)) {
            symbols.insert(symbol);
        }
    }
    const auto isLeaving = [&leaving](const CDesignObject* object) {
        return leaving.contains(object);
    };
    std::erase_if(scene.Selected(type), isLeaving);
    std::erase_if(list, isLeaving);
    if (!symbols.empty()) {
        std::erase_if(scene.Selected(symbolType),
                      [&symbols](const CDesignObject* symbol) { return symbols.contains(symbol); });
        std::erase_if(scene.Objects(symbolType), [&symbols](CDesignObject* symbol) {
            if (!symbols.contains(symbol)) {
                return false;
            }
            symbol->SetSelected(0);
            return true;
        });
    }
    for (const std::unique_ptr<HistoryRecord>& record : run) {
        HistoryObject& kept = *ObjectPayload(record->before);
        doc.ReleaseCopiedObject(kept.object);
        kept.owned.reset(kept.object);
    }
    return true;
}

std::unique_ptr<HistoryRecord> MakeMarker(int operation) {
    auto marker = std::make_unique<HistoryRecord>();
    marker->objectType = kHistoryMarkerType;
    marker->operation = operation;
    return marker;
}

}  // namespace

CDesignScene* CHousDoc::GetScene() const {
    return m_p3DView != nullptr ? m_p3DView->GetScene() : nullptr;
}

std::vector<std::unique_ptr<HistoryRecord>>& CHousDoc::HistoryList(int list) {
    return m_historyLists.at(static_cast<std::size_t>(list));
}

void CHousDoc::PushUndoRecord(std::unique_ptr<HistoryRecord> record) {
    m_historyLists[0].push_back(std::move(record));
    ClearHistoryList(1);
}

void CHousDoc::PushAddRecord(int type, CDesignObject* object) {
    auto record = std::make_unique<HistoryRecord>();
    record->objectType = type;
    record->operation = kHistoryAdd;
    record->after = HistoryObject{object, nullptr};
    record->object = object;
    PushUndoRecord(std::move(record));
}

void CHousDoc::ClearHistoryList(int list) {
    if (HistoryList(list).empty()) {
        return;
    }
    RecordList records = std::move(HistoryList(list));
    HistoryList(list).clear();
    CDesignScene* scene = GetScene();
    for (const std::unique_ptr<HistoryRecord>& record : records) {
        for (HistoryPayload* payload : {&record->before, &record->after}) {
            if (const auto* run = std::get_if<HistoryObjectRun>(payload);
                run != nullptr && run->owned) {
                ReleaseRunObjects(record->objectType, *run);
                continue;
            }
            HistoryObject* kept = ObjectPayload(*payload);
            if (kept == nullptr || !kept->owned) {
                continue;
            }
            // An object the record owns is about to go: nothing may still
            // point at it.
            CDesignObject* object = kept->owned.get();
            ReleaseCopiedObject(object);
            if (scene != nullptr) {
                if (C2DPictureShape* symbol = PlanSymbolOf(record->objectType, object)) {
                    scene->RemoveObject(PlanSymbolTypeOf(record->objectType), symbol);
                }
            }
        }
    }
    // The records free their payloads, owned objects among them.
}

void CHousDoc::ReleaseRunObjects(int type, const HistoryObjectRun& run) {
    if (!m_copyBuffer.IsEmpty()) {
        for (const CDesignObject* object : run.objects) {
            ReleaseCopiedObject(object);
        }
    }
    // As a record per object: no symbol list may keep the symbol of an
    // object about to go. One pass, for a run may be long.
    CDesignScene* scene = GetScene();
    const int symbolType = PlanSymbolTypeOf(type);
    if (scene == nullptr || symbolType < 0 || scene->Objects(symbolType).empty()) {
        return;
    }
    std::unordered_set<const CDesignObject*> symbols;
    for (CDesignObject* object : run.objects) {
        if (C2DPictureShape* symbol = PlanSymbolOf(type, object)) {
            symbols.insert(symbol);
        }
    }
    std::erase_if(scene->Selected(symbolType),
                  [&symbols](const CDesignObject* symbol) { return symbols.contains(symbol); });
    std::erase_if(scene->Objects(symbolType), [this, &symbols](const CDesignObject* symbol) {
        if (!symbols.contains(symbol)) {
            return false;
        }
        ObjectLeavingScene(symbol);
        return true;
    });
}

void CHousDoc::ReleaseHistoryDevice() {
    for (RecordList& records : m_historyLists) {
        for (const std::unique_ptr<HistoryRecord>& record : records) {
            for (HistoryPayload* payload : {&record->before, &record->after}) {
                // 3D objects deleted together keep their device too.
                if (const auto* run = std::get_if<HistoryObjectRun>(payload);
                    run != nullptr && run->owned) {
                    for (CDesignObject* object : run->objects) {
                        if (auto* solid = dynamic_cast<C3DObject*>(object)) {
                            solid->SetDevice(nullptr);
                        }
                    }
                    continue;
                }
                const HistoryObject* kept = ObjectPayload(*payload);
                if (kept == nullptr || !kept->owned) {
                    continue;
                }
                if (auto* object = dynamic_cast<C3DObject*>(kept->owned.get())) {
                    object->SetDevice(nullptr);
                }
            }
        }
    }
}

void CHousDoc::ReleaseCopiedObject(const CDesignObject* object) {
    if (m_copyBuffer.Holds(object)) {
        m_copyBuffer.Clear();
    }
    ObjectLeavingScene(object);
}

void CHousDoc::ObjectLeavingScene(const CDesignObject* object) {
    // The status pane and the commands must not reach an object that a
    // history record or nothing at all keeps now.
    bool picked = false;
    for (C3DObject*& pickedObject : m_pickedObjects) {
        if (pickedObject == object) {
            pickedObject = nullptr;
            picked = true;
        }
    }
    if (m_pTopPickedObject == object) {
        m_pTopPickedObject = nullptr;
        picked = true;
    }
    if (picked) {
        ShowPickedStatus();
    }
    if (m_attributeSheets != nullptr) {
        m_attributeSheets->ObjectLeaving(object);
        // An open shadow page must not offer a light that is gone.
        if (object != nullptr && object->GetType() == kLightObjectType) {
            m_attributeSheets->ShadowLightsChosen();
        }
    }
}

void CHousDoc::ShadowLightsChosen() {
    if (m_attributeSheets != nullptr) {
        m_attributeSheets->ShadowLightsChosen();
    }
}

void CHousDoc::RefreshAttributePages() {
    if (m_attributeSheets != nullptr) {
        m_attributeSheets->RefreshAttributePages();
    }
}

bool CHousDoc::IsUndoEmpty() const {
    return HoldsOnlyAMarker(m_historyLists[0]);
}

bool CHousDoc::IsRedoEmpty() const {
    return HoldsOnlyAMarker(m_historyLists[1]);
}

bool CHousDoc::IsSnapshotEmpty() const {
    return m_historyLists[2].empty();
}

void CHousDoc::UndoRemoveObject(int type, HistoryObject& kept) {
    CDesignObject* object = kept.Get();
    CDesignScene* scene = GetScene();
    if (object == nullptr || kept.owned || scene == nullptr) {
        return;
    }
    // The record keeps the object from here on: no selection list may
    // still name it.
    scene->DeselectObject(type, object);
    scene->RemoveObject(type, object);
    if (C2DPictureShape* symbol = PlanSymbolOf(type, object)) {
        scene->DeselectObject(PlanSymbolTypeOf(type), symbol);
        scene->RemoveObject(PlanSymbolTypeOf(type), symbol);
    }
    if (type == kGroupShapeType) {
        // The group keeps its member list while the record keeps it; the
        // members stand on their own meanwhile.
        for (CDesignObject* inner : static_cast<C2DGroupShape*>(object)->ReleaseMembers()) {
            scene->AddObjectIfAbsent(kGroupShapeType, inner);
        }
    }
    ReleaseCopiedObject(object);
    kept.owned.reset(object);
}

void CHousDoc::UndoReinsertObject(int type, HistoryObject& kept) {
    CDesignScene* scene = GetScene();
    if (!kept.owned || scene == nullptr) {
        return;
    }
    CDesignObject* object = kept.owned.release();
    kept.object = object;
    scene->AddObjectIfAbsent(type, object);
    if (C2DPictureShape* symbol = PlanSymbolOf(type, object)) {
        scene->AddObjectIfAbsent(PlanSymbolTypeOf(type), symbol);
    }
    if (type == kLightObjectType) {
        // Taking it out switched its device light off.
        static_cast<CLightObject*>(object)->Enable();
    }
    if (type == kGroupShapeType) {
        for (CDesignObject* inner : static_cast<C2DGroupShape*>(object)->RelinkMembers()) {
            scene->DeselectObject(kGroupShapeType, inner);
            scene->RemoveObject(kGroupShapeType, inner);
        }
    }
}

void CHousDoc::ApplyRecord(HistoryRecord& record, bool undo) {
    if (const auto* shift = std::get_if<DesignShift>(&record.before)) {
        const double sign = undo ? -1.0 : 1.0;
        MoveWholeDesign(sign * shift->dx, sign * shift->dy);
        return;
    }
    if (auto* run = std::get_if<HistoryObjectRun>(&record.before)) {
        if (CDesignScene* scene = GetScene()) {
            ReplayObjectRun(*this, *scene, record.objectType, *run, undo);
        }
        return;
    }
    const bool remove = (record.operation == kHistoryAdd) == undo;
    if (record.operation == kHistoryAdd || record.operation == kHistoryDelete) {
        HistoryObject* kept =
            ObjectPayload(record.operation == kHistoryAdd ? record.after : record.before);
        if (kept != nullptr) {
            const bool deletion = record.operation == kHistoryDelete;
            CDesignScene* scene = GetScene();
            auto* light = record.objectType == kLightObjectType
                              ? static_cast<CLightObject*>(kept->Get())
                              : nullptr;
            if (remove) {
                if (scene != nullptr && kept->Get() != nullptr && !kept->owned) {
                    if (deletion) {
                        record.value = PositionIn(scene->Objects(record.objectType), kept->Get());
                    }
                    LeaveChainThroughHistory(*scene, *kept->Get(), SparePayload(record));
                    // Before it leaves: an open shadow page then lets go of
                    // it in its object's list, where the record would miss it.
                    ReplayLightLinks(record, light, true);
                }
                UndoRemoveObject(record.objectType, *kept);
            } else {
                const bool wasKept = kept->owned != nullptr;
                UndoReinsertObject(record.objectType, *kept);
                if (scene != nullptr && wasKept) {
                    if (deletion) {
                        MoveToPosition(scene->Objects(record.objectType), kept->Get(),
                                       record.value);
                    }
                    RejoinChainThroughHistory(*scene, *kept->Get(), SparePayload(record));
                    ReplayLightLinks(record, light, false);
                }
            }
        }
        return;
    }
    ApplyRecordedState(record, undo, GetScene());
}

void CHousDoc::ReplayLightLinks(HistoryRecord& record, CLightObject* light, bool removed) {
    CDesignScene* scene = GetScene();
    if (scene == nullptr || light == nullptr) {
        return;
    }
    // A light taken out, deleted or its adding undone, leaves the
    // shadow-light lists of the objects it lit, for the history may free it;
    // the record keeps where, so that putting it back gives the shadows back.
    HistoryPayload& spare = SparePayload(record);
    if (removed) {
        light->Disable();
        spare = scene->DetachLightFromObjects(light);
    } else {
        if (const auto* links = std::get_if<ShadowLightLinks>(&spare)) {
            CDesignScene::RestoreLightLinks(light, *links);
            light->Enable();
        }
        // An open shadow page lists the light again, where its links put it.
        ShadowLightsChosen();
    }
}

void CHousDoc::ReplayStep(RecordList& from, RecordList& to, bool undo) {
    // Markers change nothing a user could see: they go over with the step
    // before them, so that every press replays an edit.
    while (from.size() > 1 && IsMarker(*from.back())) {
        to.push_back(std::move(from.back()));
        from.pop_back();
    }
    if (from.back()->count <= 0) {
        return;
    }
    RecordList step;
    step.reserve(static_cast<std::size_t>(from.back()->count));
    int replayed = 0;
    while (!from.empty()) {
        std::unique_ptr<HistoryRecord> record = std::move(from.back());
        from.pop_back();
        const bool marker = IsMarker(*record);
        const int count = record->count;
        step.push_back(std::move(record));
        replayed = marker ? 1 : replayed + 1;
        if (replayed >= count) {
            break;
        }
    }
    for (std::size_t first = 0; first < step.size();) {
        std::size_t end = first + 1;
        const auto inRun = undo ? IsPlainDeletion : IsPlainRedoDeletion;
        if (inRun(*step[first])) {
            while (end < step.size() && inRun(*step[end]) &&
                   step[end]->objectType == step[first]->objectType) {
                ++end;
            }
        }
        const std::span<std::unique_ptr<HistoryRecord>> run(
            step.begin() + static_cast<std::ptrdiff_t>(first),
            step.begin() + static_cast<std::ptrdiff_t>(end));
        const bool batched = run.size() >= 2 && GetScene() != nullptr &&
                             (undo ? ReinsertDeletedRun(*GetScene(), run)
                                   : RemoveDeletedRun(*this, *GetScene(), run));
        if (!batched) {
            for (const std::unique_ptr<HistoryRecord>& record : run) {
                ApplyRecord(*record, undo);
            }
        }
        first = end;
    }
    to.reserve(to.size() + step.size());
    for (std::unique_ptr<HistoryRecord>& record : step) {
        to.push_back(std::move(record));
    }
}

void CHousDoc::RefreshSceneAfterReplay() {
    if (CDesignScene* scene = GetScene()) {
        scene->RebuildFloorLevels();
        // Moved objects find their storey again, or a pass of another
        // storey's objects would skip them.
        scene->RefreshObjectsAndSymbols();
        scene->FillFloorCombo();
        scene->RelinkOpeningModels();
    }
    // The status pane shows the picked objects where the step left them.
    ShowPickedStatus();
}

void CHousDoc::DropPlanLineCache() {
    // A step may bring back or take away any plan line.
    if (IPlanView* plan = Get2DView()) {
        plan->InvalidateLineCache(kLineShapeType);
    }
}

void CHousDoc::Undo() {
    if (m_busy != 0 || m_historyLists[0].empty()) {
        return;
    }
    m_busy = 1;
    DropPlanLineCache();
    ReplayStep(m_historyLists[0], m_historyLists[1], true);
    RefreshSceneAfterReplay();
    SetEditModeAndRefresh(0);
    m_busy = 0;
    RefreshAttributePages();
}

void CHousDoc::Redo() {
    if (m_busy != 0 || m_historyLists[1].empty()) {
        return;
    }
    m_busy = 1;
    DropPlanLineCache();
    ReplayStep(m_historyLists[1], m_historyLists[0], false);
    RefreshSceneAfterReplay();
    m_busy = 0;
    RefreshAttributePages();
}

void CHousDoc::BeginUndoGroup() {
    RecordList& undo = m_historyLists[0];
    if (undo.empty() || undo.back()->operation == kHistoryGroupBegin) {
        return;
    }
    undo.push_back(MakeMarker(kHistoryGroupBegin));
}

bool CHousDoc::HasOpenUndoGroup() const {
    const RecordList& undo = m_historyLists[0];
    return std::any_of(undo.begin(), undo.end(),
                       [](const auto& record) { return record->operation == kHistoryGroupBegin; });
}

void CHousDoc::PushUndoSeparator() {
    RecordList& undo = m_historyLists[0];
    if (undo.empty() || IsMarker(*undo.back())) {
        return;
    }
    undo.push_back(MakeMarker(kHistorySeparator));
}

void CHousDoc::EndUndoGroup() {
    RecordList& undo = m_historyLists[0];
    // Separators pushed inside the group would split it.
    auto begin = std::find_if(undo.rbegin(), undo.rend(), [](const auto& record) {
        return record->operation == kHistoryGroupBegin;
    });
    const auto groupStart = begin == undo.rend() ? undo.begin() : begin.base();
    undo.erase(
        std::remove_if(groupStart, undo.end(),
                       [](const auto& record) { return record->operation == kHistorySeparator; }),
        undo.end());
    begin = std::find_if(undo.rbegin(), undo.rend(), [](const auto& record) {
        return record->operation == kHistoryGroupBegin;
    });
    auto first = undo.begin();
    if (begin != undo.rend()) {
        first = undo.erase(std::next(begin).base());
    }
    const auto count = static_cast<int>(undo.end() - first);
    for (auto it = first; it != undo.end(); ++it) {
        (*it)->count = count;
    }
}

void CHousDoc::JoinTrailingDeleteRecords() {
    RecordList& undo = m_historyLists[0];
    if (undo.size() < 2) {
        return;
    }
    // Whole steps whose newest record is a delete, newest first.
    auto end = static_cast<std::ptrdiff_t>(undo.size());
    std::ptrdiff_t start = end;
    int total = 0;
    while (start > 0 && undo[start - 1]->operation == kHistoryDelete) {
        const int count = std::max(undo[start - 1]->count, 1);
        total += count;
        start = std::max<std::ptrdiff_t>(start - count, 0);
    }
    for (std::ptrdiff_t i = start; i < end; ++i) {
        undo[i]->count = total;
    }
}

std::unique_ptr<HistoryRecord> CHousDoc::DropUndoRecord(int operation, int type,
                                                        const CDesignObject* object) {
    RecordList& undo = m_historyLists[0];
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
        HistoryRecord& record = **it;
        if (record.operation == kHistoryGroupBegin) {
            return nullptr;
        }
        const HistoryObject* named =
            ObjectPayload(record.operation == kHistoryDelete ? record.before : record.after);
        if (record.operation == operation && record.objectType == type && named != nullptr &&
            named->Get() == object) {
            std::unique_ptr<HistoryRecord> dropped = std::move(*it);
            undo.erase(std::next(it).base());
            return dropped;
        }
    }
    return nullptr;
}

void CHousDoc::TrimUndoHistory() {
    RecordList& undo = m_historyLists[0];
    if (m_undoLimit < 0 || static_cast<std::size_t>(m_undoLimit) >= undo.size()) {
        return;
    }
    int steps = 0;
    int open = 0;
    std::size_t keep = 0;
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
        if (steps >= m_undoLimit && open == 0) {
            break;
        }
        ++keep;
        const HistoryRecord& record = **it;
        if (record.operation == kHistorySeparator) {
            continue;
        }
        if (open > 0) {
            --open;
            continue;
        }
        ++steps;
        open = std::max(record.count - 1, 0);
    }
    RecordList kept(std::make_move_iterator(undo.end() - static_cast<std::ptrdiff_t>(keep)),
                    std::make_move_iterator(undo.end()));
    undo.resize(undo.size() - keep);
    ClearHistoryList(0);
    m_historyLists[0] = std::move(kept);
}

void CHousDoc::MergeRepeatedPlacementRecords() {
    RecordList& undo = m_historyLists[0];
    if (undo.size() < 2) {
        return;
    }
    HistoryRecord& newer = *undo[undo.size() - 1];
    HistoryRecord& older = *undo[undo.size() - 2];
    if (newer.operation == kHistoryPlacement && older.operation == kHistoryPlacement &&
        newer.count == older.count && newer.object == older.object) {
        older.after = std::move(newer.after);
        undo.pop_back();
    }
}

void CHousDoc::MergeRepeatedPropertyRecords() {
    RecordList& undo = m_historyLists[0];
    if (undo.size() < 2 || undo.back()->operation != kHistoryProperties) {
        return;
    }
    HistoryRecord& newer = *undo[undo.size() - 1];
    HistoryRecord& older = *undo[undo.size() - 2];
    if (older.count != newer.count || older.object != newer.object) {
        return;
    }
    if (older.operation == kHistoryProperties && older.value == newer.value) {
        older.after = std::move(newer.after);
        undo.pop_back();
    } else if (older.operation == kHistoryMaterialTexture) {
        older.count = newer.count = 2;
    }
}
