/*
 * Undoes and redoes the adding and removing of items on a wall, floor or ceiling face, taking the
 * item from the record's payload. A removal never erases an item: it finds the item by face, kind
 * and place, marks it applied and deleted, and rebuilds the face. An addition puts a fresh copy at
 * the end of the wall's list and rebuilds the face. Undoing a removal then moves that copy, its
 * twin, its parts and the face's split record back to the item's old place among its face's items.
 */
#include "document/HistoryFaceItemReplay.h"

#include <iterator>
#include <list>
#include <memory>
#include <vector>

#include "foundation/WallFaceItem.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"

namespace {

bool IsSurfaceType(int type) {
    return type == kWallObjectType || type == kFloorObjectType || type == kCeilingObjectType;
}

// The copy's applied and deleted flags are cleared, so the rebuild treats it as a live item
// whatever state the recorded item was saved in.
void AddCopy(CWallObject& wall, const WallFaceItem& item) {
    auto copy = std::make_unique<WallFaceItem>(item);
    copy->applied = 0;
    copy->deleted = 0;
    wall.AddFaceItem(std::move(copy));
}

// When no item matches, nothing is marked, but the face is still rebuilt.
void RemoveItem(CWallObject& wall, const WallFaceItem& item, int face) {
    if (WallFaceItem* found = FindFaceItem(wall, item)) {
        found->applied = 1;
        found->deleted = 1;
    }
    RebuildWallFace(wall, face);
}

}  // namespace

// A face rebuild always goes on to mark the wall's openings applied and then update their models.
void RebuildWallFace(CWallObject& wall, int face) {
    wall.RebuildFace(face);
    wall.MarkOpeningsApplied();
    wall.UpdateOpeningModels();
}

WallFaceItem* FindFaceItem(CWallObject& wall, const WallFaceItem& item) {
    for (const std::unique_ptr<WallFaceItem>& candidate : wall.GetFaceItems()) {
        if (candidate->face != item.face || !candidate->HasSameKind(item)) {
            continue;
        }
        // Polygons match by the first outline point only, and an empty outline on either side
        // never matches. Other kinds must match on both corners.
        const bool samePlace = item.kind == WallFaceItem::kPolygon
                                   ? (!candidate->outline.empty() && !item.outline.empty() &&
                                      candidate->outline.front() == item.outline.front())
                                   : (candidate->firstCorner == item.firstCorner &&
                                      candidate->secondCorner == item.secondCorner);
        if (samePlace) {
            return candidate.get();
        }
    }
    return nullptr;
}

void MoveFaceItemBack(int type, CWallObject& wall, int face, int ordinal,
                      const std::vector<int>& parts) {
    std::list<std::unique_ptr<WallFaceItem>>& items = wall.EditFaceItems();
    if (!IsSurfaceType(type) || ordinal < 0 || items.empty()) {
        return;
    }
    // A hole comes back with a new twin made behind it; both go back.
    const auto beforeLast = std::prev(items.end(), items.size() >= 2 ? 2 : 1);
    const bool withTwin = items.size() >= 2 && items.back()->twinCreated != 0 &&
                          (*beforeLast)->twinCreated == 0 &&
                          wall.FindTwinItem(*items.back()) == beforeLast->get();
    // from is the first item to move: the item and its twin, or just the last item.
    const auto from = withTwin ? beforeLast : std::prev(items.end());
    // The parts the cut gave the item back go where the removal found
    // them, each swapped down one place at a time, so that the parts made
    // after it (cells, other faces' pieces) keep their order behind.
    const std::vector<int>& now = (*from)->parts;
    // Example: parts {3, 4} now at {7, 8}. The first is swapped down from 7 to 3 in four steps,
    // then the second from 8 to 4, and the parts that stood between them end up after them.
    const int first = parts.empty() ? 0 : parts.front();
    for (std::size_t k = 0; k < parts.size() && k < now.size(); ++k) {
        const int target = first + static_cast<int>(k);
        for (int at = now[k]; at > target; --at) {
            wall.SwapParts(at, at - 1, 1);
        }
    }
    auto place = items.end();
    int count = 0;
    // place becomes the ordinal-th item on the face, counting the copy among them.
    for (auto it = items.begin(); it != items.end(); ++it) {
        if ((*it)->face == face) {
            if (count == ordinal) {
                place = it;
            }
            ++count;
        }
    }
    // An ordinal that names the face's last item finds the copy already there, and an ordinal past
    // the face's items finds no place. Both cases return before the split records move.
    if (count == ordinal + 1 || place == items.end()) {
        return;
    }
    // The splice runs only when the place lies before the copy. It moves the copy and everything
    // after it, that is its twin, in front of the place.
    if (std::distance(items.begin(), place) < std::distance(items.begin(), from)) {
        items.splice(place, items, from, items.end());
    }
    std::vector<std::vector<SplitRecord>>& records = wall.EditSplitRecords();
    if (face >= 0 && static_cast<std::size_t>(face) < records.size()) {
        std::vector<SplitRecord>& own = records[static_cast<std::size_t>(face)];
        if (!own.empty() && static_cast<std::size_t>(ordinal) < own.size()) {
            // The face's last split record moves to index ordinal and the others shift up one. An
            // ordinal past the end leaves them as they are.
            SplitRecord last = std::move(own.back());
            own.pop_back();
            own.insert(own.begin() + ordinal, std::move(last));
        }
    }
}

void ReplayFaceItemRecord(HistoryRecord& record, bool undo) {
    auto* wall = dynamic_cast<CWallObject*>(record.object);
    if (wall == nullptr || !IsSurfaceType(record.objectType)) {
        return;
    }
    // The record's value is the face index.
    const int face = record.value;
    // An added item's record keeps the item in after. A removed item's record keeps the item in
    // before and its ordinal on the face in after.
    if (record.operation == kHistoryFaceItemAdded) {
        const auto* item = std::get_if<WallFaceItem>(&record.after);
        if (item == nullptr) {
            return;
        }
        if (undo) {
            RemoveItem(*wall, *item, face);
        } else {
            AddCopy(*wall, *item);
            RebuildWallFace(*wall, face);
        }
        return;
    }
    const auto* item = std::get_if<WallFaceItem>(&record.before);
    const auto* ordinal = std::get_if<std::int32_t>(&record.after);
    if (item == nullptr || ordinal == nullptr) {
        return;
    }
    if (undo) {
        // Runs after the rebuild, so MoveFaceItemBack reads the parts the copy holds once the face
        // is rebuilt.
        AddCopy(*wall, *item);
        RebuildWallFace(*wall, face);
        MoveFaceItemBack(record.objectType, *wall, face, *ordinal, item->parts);
    } else {
        RemoveItem(*wall, *item, face);
    }
}
