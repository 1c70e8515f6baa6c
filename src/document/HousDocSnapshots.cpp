/*
 * Builds undo records for edits of the selection in two phases. A begin call stores before-state
 * records in history list 2, or list 3 for properties. The matching end or commit call pairs each
 * record with its object's after-state and moves it to list 0. Records are matched to objects by
 * pointer through TakeSnapshotRecord, and each carries the number of selected items. A committed
 * change empties list 1, merges repeated records and trims the history.
 */
#include <algorithm>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "objects/2DShapeSet.h"
#include "objects/3DObject.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Edit snapshot kinds.
constexpr int kShapeSnapshots = 2;
constexpr int kPlacementSnapshots = 3;
constexpr int kBothSnapshots = 4;

// The plan kinds a shape edit snapshots; the base drawing comes last.
constexpr int kSnapshotShapeTypes[] = {kLineShapeType,    kRectShapeType,      kCircleShapeType,
                                       kCurveShapeType,   kDimensionShapeType, kTextShapeType,
                                       kDxfIconShapeType, kImageShapeType};

// Every snapshot, whether of shape geometry or of a placement, is tagged kHistoryPlacement; the
// before payload holds either kind.
std::unique_ptr<HistoryRecord> MakeSnapshot(int count, int type, CDesignObject* object,
                                            HistoryPayload before) {
    auto record = std::make_unique<HistoryRecord>();
    record->count = count;
    record->objectType = type;
    record->operation = kHistoryPlacement;
    record->before = std::move(before);
    record->object = object;
    return record;
}

}  // namespace

int CHousDoc::CountSelectedShapes() const {
    CDesignScene* scene = GetScene();
    return scene != nullptr ? scene->CountSelectedPlanObjects() : 0;
}

int CHousDoc::CountSelected3DObjects() const {
    CDesignScene* scene = GetScene();
    if (scene == nullptr) {
        return 0;
    }
    int count = 0;
    // Walks every type code from model to ceiling, so those codes must be contiguous.
    for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
        count += static_cast<int>(scene->Selected(type).size());
    }
    return count;
}

std::unique_ptr<HistoryRecord> CHousDoc::TakeSnapshotRecord(
    std::vector<std::unique_ptr<HistoryRecord>>& list, const CDesignObject* object) {
    // Only the first record for the object is taken; it is moved out and erased, so a later search
    // misses it.
    const auto found = std::find_if(list.begin(), list.end(), [object](const auto& record) {
        return record->object == object;
    });
    if (found == list.end()) {
        return nullptr;
    }
    std::unique_ptr<HistoryRecord> record = std::move(*found);
    list.erase(found);
    return record;
}

void CHousDoc::SnapshotSelectedShapes(int count) {
    CDesignScene* scene = GetScene();
    for (const int type : kSnapshotShapeTypes) {
        for (CDesignObject* object : scene->Selected(type)) {
            if (std::unique_ptr<ShapeGeometryRecord> geometry = object->CopyGeometry()) {
                // An object whose CopyGeometry returns null gets no record, and so nothing to
                // commit later.
                m_historyLists[2].push_back(MakeSnapshot(count, type, object, *geometry));
            }
        }
    }
    C2DShapeSet& drawing = scene->BaseDrawing();
    // The base drawing is not in the per-type lists, so it is checked on its own after them.
    if (drawing.IsSelected() != 0) {
        if (std::unique_ptr<ShapeGeometryRecord> geometry = drawing.CopyGeometry()) {
            m_historyLists[2].push_back(MakeSnapshot(count, kBaseDrawingType, &drawing, *geometry));
        }
    }
}

void CHousDoc::SnapshotSelectedPlacements(int count) {
    CDesignScene* scene = GetScene();
    for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
        for (CDesignObject* object : scene->Selected(type)) {
            m_historyLists[2].push_back(
                MakeSnapshot(count, type, object, static_cast<C3DObject*>(object)->GetPlacement()));
        }
    }
}

void CHousDoc::BeginEditSnapshot(int kind) {
    // A pending snapshot blocks a new one, so a second begin call before the end call keeps the
    // first before-state.
    if (!m_historyLists[2].empty()) {
        return;
    }
    // The shape count is taken even for kBothSnapshots, whose placement records then carry the
    // shape count.
    const int shapes = CountSelectedShapes();
    if (kind == kShapeSnapshots || kind == kBothSnapshots) {
        if (shapes > 0) {
            SnapshotSelectedShapes(shapes);
            if (kind == kBothSnapshots) {
                // With kBothSnapshots, placements are captured only when shapes are also selected.
                SnapshotSelectedPlacements(shapes);
            }
        }
    } else if (kind == kPlacementSnapshots) {
        const int objects = CountSelected3DObjects();
        if (objects > 0) {
            SnapshotSelectedPlacements(objects);
        }
    }
}

bool CHousDoc::CommitShapeSnapshots(int count) {
    CDesignScene* scene = GetScene();
    bool moved = false;
    const auto commit = [&](CDesignObject* object) {
        std::unique_ptr<HistoryRecord> record = TakeSnapshotRecord(m_historyLists[2], object);
        if (!record) {
            return;
        }
        // The count is reset to the selection size at commit time.
        record->count = count;
        // Shape records are committed even when the geometry did not change; a null copy leaves
        // after unset.
        if (std::unique_ptr<ShapeGeometryRecord> geometry = object->CopyGeometry()) {
            record->after = *geometry;
        }
        m_historyLists[0].push_back(std::move(record));
        moved = true;
    };
    for (const int type : kSnapshotShapeTypes) {
        for (CDesignObject* object : scene->Selected(type)) {
            commit(object);
        }
    }
    if (scene->BaseDrawing().IsSelected() != 0) {
        commit(&scene->BaseDrawing());
    }
    return moved;
}

bool CHousDoc::CommitPlacementSnapshots(int count) {
    CDesignScene* scene = GetScene();
    bool changed = false;
    for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
        for (CDesignObject* object : scene->Selected(type)) {
            std::unique_ptr<HistoryRecord> record = TakeSnapshotRecord(m_historyLists[2], object);
            const auto* before = record ? std::get_if<PlacementRecord>(&record->before) : nullptr;
            const PlacementRecord now = static_cast<C3DObject*>(object)->GetPlacement();
            // An object with no before record, or whose placement is unchanged, is skipped and its
            // record is dropped.
            if (before == nullptr || *before == now) {
                continue;
            }
            record->count = count;
            record->after = now;
            m_historyLists[0].push_back(std::move(record));
            changed = true;
        }
    }
    return changed;
}

void CHousDoc::EndEditSnapshot(int kind) {
    if (m_historyLists[2].empty()) {
        return;
    }
    // kBothSnapshots uses the shape count for both commits.
    const int count =
        kind == kPlacementSnapshots ? CountSelected3DObjects() : CountSelectedShapes();
    // If nothing is selected at the end, the pending snapshots are discarded without an undo step.
    if (count == 0) {
        ClearHistoryList(2);
        return;
    }
    bool changed = false;
    if (kind == kShapeSnapshots) {
        changed = CommitShapeSnapshots(count);
    } else if (kind == kPlacementSnapshots) {
        changed = CommitPlacementSnapshots(count);
    } else if (kind == kBothSnapshots) {
        const bool shapes = CommitShapeSnapshots(count);
        // The shape result is stored first so the placement commit always runs; placing it after
        // || would skip that commit whenever shapes changed.
        changed = CommitPlacementSnapshots(count) || shapes;
    }
    // Leftover before-records, for objects no longer selected, are dropped.
    ClearHistoryList(2);
    if (changed) {
        ClearHistoryList(1);
        MergeRepeatedPlacementRecords();
    }
    // The history is trimmed even when nothing changed.
    TrimUndoHistory();
}

void CHousDoc::SnapshotSelectionProperties(int group) {
    CDesignScene* scene = GetScene();
    const int count = CountSelected3DObjects();
    if (scene == nullptr || count == 0) {
        return;
    }
    for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
        for (CDesignObject* object : scene->Selected(type)) {
            // Each object writes its own snapshot into list 3 under the given group, along with
            // the selection count and its type.
            static_cast<C3DObject*>(object)->PushUndoSnapshot(m_historyLists[3], group, count,
                                                              type);
        }
    }
}

void CHousDoc::CommitSelectionProperties() {
    CDesignScene* scene = GetScene();
    const int count = CountSelected3DObjects();
    if (scene == nullptr || count == 0) {
        // With nothing selected, the pending property snapshots are discarded.
        ClearHistoryList(3);
        return;
    }
    for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
        for (CDesignObject* object : scene->Selected(type)) {
            std::unique_ptr<HistoryRecord> record = TakeSnapshotRecord(m_historyLists[3], object);
            if (record) {
                static_cast<C3DObject*>(object)->CommitUndoSnapshot(m_historyLists[0],
                                                                    std::move(record), count);
            }
        }
    }
    // Unlike EndEditSnapshot, this empties list 1 and merges records even when no record was
    // found.
    ClearHistoryList(3);
    ClearHistoryList(1);
    MergeRepeatedPropertyRecords();
    TrimUndoHistory();
}

void CHousDoc::SnapshotObjectProperties(C3DObject& object, int group) {
    // A single-object snapshot counts as one and uses the object's own type.
    object.PushUndoSnapshot(m_historyLists[3], group, 1, object.GetType());
}

void CHousDoc::CommitObjectProperties(C3DObject& object) {
    if (std::unique_ptr<HistoryRecord> record = TakeSnapshotRecord(m_historyLists[3], &object)) {
        object.CommitUndoSnapshot(m_historyLists[0], std::move(record), 1);
    }
    ClearHistoryList(3);
    ClearHistoryList(1);
    MergeRepeatedPropertyRecords();
    TrimUndoHistory();
}
