/*
 * Builds undo records for a wall object's material, opening and mapping edits and queues them.
 * Each record comes from MakeUndoRecord, which stamps the object's type, the operation, a value
 * and a pointer to this object, and leaves through PushUndo. Between HoldUndoRecords and
 * ReleaseUndoRecords, records gather in m_heldUndo instead of reaching the document. On release
 * they are either passed on in the order they were made or dropped.
 */
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "objects/DocumentServices.h"
#include "objects/HistoryRecord.h"
#include "objects/WallObject.h"

std::unique_ptr<HistoryRecord> CWallObject::MakeUndoRecord(int operation, int value) {
    auto record = std::make_unique<HistoryRecord>();
    record->objectType = GetType();
    record->operation = operation;
    record->value = value;
    record->object = this;
    return record;
}

void CWallObject::PushUndo(std::unique_ptr<HistoryRecord> record) {
    if (m_holdingUndo) {
        m_heldUndo.push_back(std::move(record));
    } else {
        GetDocumentServices().PushUndoRecord(std::move(record));
    }
}

void CWallObject::HoldUndoRecords() {
    m_holdingUndo = true;
}

void CWallObject::ReleaseUndoRecords(bool keep) {
    m_holdingUndo = false;
    // The clear below makes sure m_heldUndo is empty, since a moved-from vector is only guaranteed
    // to be valid; when keep is false, the records die with held at the end of scope.
    std::vector<std::unique_ptr<HistoryRecord>> held = std::move(m_heldUndo);
    m_heldUndo.clear();
    if (keep) {
        for (std::unique_ptr<HistoryRecord>& record : held) {
            GetDocumentServices().PushUndoRecord(std::move(record));
        }
    }
}

void CWallObject::PushPartMaterialUndo(int part, MaterialSnapshot before) {
    std::unique_ptr<HistoryRecord> record = MakeUndoRecord(kHistoryMaterial, part);
    record->before = std::move(before);
    // after is read now, so the caller must take before ahead of changing the part.
    record->after = TakeMaterialSnapshot(part);
    PushUndo(std::move(record));
}

void CWallObject::PushOpeningUndo(int face) {
    std::vector<const WallFaceItem*> added;
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        // Picks the items on this face that are not yet applied, deleted or left uncut; each of
        // them gets its own record.
        if (item->face == face && item->applied == 0 && item->deleted == 0 && !item->leftUncut) {
            added.push_back(item.get());
        }
    }
    for (const WallFaceItem* item : added) {
        std::unique_ptr<HistoryRecord> record = MakeUndoRecord(kHistoryFaceItemAdded, face);
        // Each record carries the group's size: three picked items give three records, each with
        // count 3.
        record->count = static_cast<int>(added.size());
        WallFaceItem copy = *item;
        copy.recordKind = 0;
        copy.parts.clear();
        record->after = std::move(copy);
        PushUndo(std::move(record));
    }
}

void CWallObject::PushRemovedOpeningUndo(int face) {
    // A twin deleted on its own face takes its hole with it: the hole is
    // what the history keeps, for its undo makes the twin again and the
    // hole's inner faces with it.
    struct Removal {
        const WallFaceItem* item = nullptr;
        int face = 0;
    };
    std::vector<Removal> removals;
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        if (item->face != face || item->deleted == 0) {
            continue;
        }
        const WallFaceItem* hole = item->twinCreated != 0 ? FindTwinItem(*item) : nullptr;
        if (hole != nullptr && hole->deleted == 0 && hole->applied != 0) {
            // The hole is recorded under its own face, which can differ from the face asked about.
            removals.push_back({hole, hole->face});
        } else {
            removals.push_back({item.get(), face});
        }
    }
    // count sums one record per removal plus one per listed part: two removals, one with two parts
    // and one with none, give 4.
    int count = 0;
    for (const Removal& removal : removals) {
        count += 1 + static_cast<int>(removal.item->parts.size());
    }
    for (const Removal& removal : removals) {
        // ordinal counts the items on the same face that come before this one in m_faceItems:
        // faces 0, 1, 0 ahead of an item on face 0 give 2.
        int ordinal = 0;
        for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
            if (item.get() == removal.item) {
                break;
            }
            ordinal += item->face == removal.face ? 1 : 0;
        }
        // Parts outside the material range are skipped; the others are recorded before the item's
        // own record.
        for (const int part : removal.item->parts) {
            if (part < 0 || part >= m_materialCount) {
                continue;
            }
            std::unique_ptr<HistoryRecord> record = MakeUndoRecord(kHistoryMaterial, part);
            record->count = count;
            record->before = TakeMaterialSnapshot(part);
            record->after = TakeMaterialSnapshot(part);
            PushUndo(std::move(record));
        }
        std::unique_ptr<HistoryRecord> record =
            MakeUndoRecord(kHistoryFaceItemRemoved, removal.face);
        record->count = count;
        record->before = *removal.item;
        record->after = static_cast<std::int32_t>(ordinal);
        PushUndo(std::move(record));
    }
}

void CWallObject::PushMappingUndo() {
    std::unique_ptr<HistoryRecord> record = MakeUndoRecord(kHistoryAllMappings, -1);
    record->before = std::vector<TextureMappingRecord>(
        m_mappingRecords.begin(),
        m_mappingRecords.begin() +
            std::min<std::ptrdiff_t>(m_materialCount,
                                     static_cast<std::ptrdiff_t>(m_mappingRecords.size())));
    PushUndo(std::move(record));
}
