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
    record->after = TakeMaterialSnapshot(part);
    PushUndo(std::move(record));
}

void CWallObject::PushOpeningUndo(int face) {
    std::vector<const WallFaceItem*> added;
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        if (item->face == face && item->applied == 0 && item->deleted == 0 && !item->leftUncut) {
            added.push_back(item.get());
        }
    }
    for (const WallFaceItem* item : added) {
        std::unique_ptr<HistoryRecord> record = MakeUndoRecord(kHistoryFaceItemAdded, face);
        record->count = static_cast<int>(added.size());
        WallFaceItem copy = *item;
        copy.recordKind = 0;
        copy.parts.clear();
        record->after = std::move(copy);
        PushUndo(std::move(record));
    }
}

void CWallObject::PushRemovedOpeningUndo(int face) {
    std::vector<std::pair<const WallFaceItem*, int>> removed;
    int count = 0;
    int ordinal = 0;
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        if (item->face != face) {
            continue;
        }
        if (item->deleted != 0) {
            removed.emplace_back(item.get(), ordinal);
            count += 1 + static_cast<int>(item->parts.size());
        }
        ++ordinal;
    }
    for (const auto& [item, at] : removed) {
        for (const int part : item->parts) {
            if (part < 0 || part >= m_materialCount) {
                continue;
            }
            std::unique_ptr<HistoryRecord> record = MakeUndoRecord(kHistoryMaterial, part);
            record->count = count;
            record->before = TakeMaterialSnapshot(part);
            record->after = TakeMaterialSnapshot(part);
            PushUndo(std::move(record));
        }
        std::unique_ptr<HistoryRecord> record = MakeUndoRecord(kHistoryFaceItemRemoved, face);
        record->count = count;
        record->before = *item;
        record->after = static_cast<std::int32_t>(at);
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
