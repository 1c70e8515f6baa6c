#include "document/HistoryObjectRuns.h"

#include <algorithm>
#include <unordered_set>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

C2DPictureShape* PlanSymbolOf(int symbolType, CDesignObject* object) {
    return symbolType >= 0 ? static_cast<C3DObject*>(object)->GetPlanIcon() : nullptr;
}

// The plan symbols of the run's models, photos or lights come back at the
// end of their list in the run's order, as records one per object put them.
void ReinsertSymbols(CDesignScene& scene, int type, const HistoryObjectRun& run) {
    const int symbolType = PlanSymbolTypeOf(type);
    if (symbolType < 0) {
        return;
    }
    std::vector<CDesignObject*>& symbols = scene.Objects(symbolType);
    std::unordered_set<const CDesignObject*> present(symbols.begin(), symbols.end());
    for (CDesignObject* object : run.objects) {
        C2DPictureShape* symbol = PlanSymbolOf(symbolType, object);
        if (symbol != nullptr && present.insert(symbol).second) {
            symbols.push_back(symbol);
        }
    }
}

// The plan symbols of the run's objects leave their list and selection in
// one pass each.
void RemoveSymbols(CDesignScene& scene, int type, const HistoryObjectRun& run) {
    const int symbolType = PlanSymbolTypeOf(type);
    if (symbolType < 0 || scene.Objects(symbolType).empty()) {
        return;
    }
    std::unordered_set<const CDesignObject*> symbols;
    for (CDesignObject* object : run.objects) {
        if (C2DPictureShape* symbol = PlanSymbolOf(symbolType, object)) {
            symbols.insert(symbol);
        }
    }
    const auto leaving = [&symbols](const CDesignObject* symbol) {
        return symbols.contains(symbol);
    };
    std::erase_if(scene.Selected(symbolType), leaving);
    std::erase_if(scene.Objects(symbolType), [&symbols](CDesignObject* symbol) {
        if (!symbols.contains(symbol)) {
            return false;
        }
        symbol->SetSelected(0);
        return true;
    });
}

// What a run's undo does when its positions do not fit the list: each
// object, newest first, goes to the end and then to its position when the
// list has it, as a record per object would put it.
void ReinsertOneByOne(CDesignScene& scene, int type, const HistoryObjectRun& run) {
    std::vector<CDesignObject*>& list = scene.Objects(type);
    for (std::size_t k = run.objects.size(); k-- > 0;) {
        CDesignObject* object = run.objects[k];
        scene.AddObjectIfAbsent(type, object);
        const int position = run.positions[k];
        const auto at = std::find(list.begin(), list.end(), object);
        if (position < 0 || position >= static_cast<int>(list.size())) {
            continue;
        }
        list.erase(at);
        list.insert(list.begin() + position, object);
    }
}

// One merge pass: the k-th object returns to its position plus k, the k
// before it being back already. False, changing nothing, when the
// positions do not fit the list.
bool MergeBack(std::vector<CDesignObject*>& list, const HistoryObjectRun& run) {
    const std::size_t total = list.size() + run.objects.size();
    std::size_t previous = 0;
    for (std::size_t k = 0; k < run.positions.size(); ++k) {
        const int position = run.positions[k];
        const std::size_t target = static_cast<std::size_t>(position) + k;
        if (position < 0 || (k > 0 && target <= previous) || target >= total) {
            return false;
        }
        previous = target;
    }
    std::vector<CDesignObject*> merged;
    merged.reserve(total);
    std::size_t old = 0;
    std::size_t k = 0;
    for (std::size_t at = 0; at < total; ++at) {
        if (k < run.objects.size() && static_cast<std::size_t>(run.positions[k]) + k == at) {
            merged.push_back(run.objects[k++]);
        } else {
            merged.push_back(list[old++]);
        }
    }
    list = std::move(merged);
    return true;
}

// Marks the run's objects in the list, which undo left in the run's order:
// one walk finds them and gives each its position as removed one after the
// other. False when they are not all there in that order.
bool FindInOrder(const std::vector<CDesignObject*>& list, HistoryObjectRun& run,
                 std::vector<bool>& leaving) {
    leaving.assign(list.size(), false);
    std::vector<int> positions;
    positions.reserve(run.objects.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < list.size() && next < run.objects.size(); ++i) {
        if (list[i] == run.objects[next]) {
            leaving[i] = true;
            positions.push_back(static_cast<int>(i - next));
            ++next;
        }
    }
    if (next < run.objects.size()) {
        return false;
    }
    run.positions = std::move(positions);
    return true;
}

void RemoveRun(CHousDoc& doc, CDesignScene& scene, int type, HistoryObjectRun& run) {
    // The objects stood in no chain when deleted, and nothing can chain them
    // before a redo: any new edit drops the redo list.
    std::vector<CDesignObject*>& list = scene.Objects(type);
    std::vector<bool> leaving;
    if (FindInOrder(list, run, leaving)) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!leaving[i]) {
                list[kept++] = list[i];
            }
        }
        list.resize(kept);
        std::vector<CDesignObject*>& selected = scene.Selected(type);
        if (!selected.empty()) {
            const std::unordered_set<const CDesignObject*> gone(run.objects.begin(),
                                                                run.objects.end());
            std::erase_if(selected,
                          [&gone](const CDesignObject* object) { return gone.contains(object); });
        }
        for (CDesignObject* object : run.objects) {
            object->SetSelected(0);
        }
    } else {
        for (std::size_t k = 0; k < run.objects.size(); ++k) {
            CDesignObject* object = run.objects[k];
            const auto at = std::find(list.begin(), list.end(), object);
            run.positions[k] = at != list.end() ? static_cast<int>(at - list.begin()) : -1;
            scene.DeselectObject(type, object);
            scene.RemoveObject(type, object);
        }
    }
    RemoveSymbols(scene, type, run);
    // The status pane and the attribute pages may name a 3D object.
    if (!doc.GetCopyBuffer().IsEmpty() ||
        (type >= kModelObjectType && type <= kCeilingObjectType)) {
        for (CDesignObject* object : run.objects) {
            doc.ReleaseCopiedObject(object);
        }
    }
}

}  // namespace

std::unique_ptr<HistoryRecord> MakeDeletedRunRecord(int type, std::vector<CDesignObject*> objects,
                                                    std::vector<int> positions) {
    auto record = std::make_unique<HistoryRecord>();
    record->objectType = type;
    record->operation = kHistoryDelete;
    record->before = HistoryObjectRun(std::move(objects), std::move(positions));
    return record;
}

void ReplayObjectRun(CHousDoc& doc, CDesignScene& scene, int type, HistoryObjectRun& run,
                     bool undo) {
    if (run.owned != undo) {
        return;
    }
    if (undo) {
        if (!MergeBack(scene.Objects(type), run)) {
            ReinsertOneByOne(scene, type, run);
        }
        ReinsertSymbols(scene, type, run);
    } else {
        RemoveRun(doc, scene, type, run);
    }
    run.owned = !undo;
}
