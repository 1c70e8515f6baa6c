#pragma once

#include <utility>
#include <vector>

#include "objects/DesignObject.h"

// Plain objects of one type (shapes, or 3D objects other than lights)
// deleted together, in the order they stood in their list, each with the
// position it is put back at. One record keeps the whole run: a large
// deletion costs one record, not one per object. Like a HistoryObject it
// owns the objects while its record is undoable.
struct HistoryObjectRun {
    std::vector<CDesignObject*> objects;
    // The k-th object's position once the k before it are back in place.
    std::vector<int> positions;
    bool owned = true;

    HistoryObjectRun() = default;
    HistoryObjectRun(std::vector<CDesignObject*> taken, std::vector<int> at)
        : objects(std::move(taken)), positions(std::move(at)) {}
    HistoryObjectRun(const HistoryObjectRun&) = delete;
    HistoryObjectRun& operator=(const HistoryObjectRun&) = delete;
    HistoryObjectRun(HistoryObjectRun&& other) noexcept
        : objects(std::move(other.objects)),
          positions(std::move(other.positions)),
          owned(std::exchange(other.owned, false)) {}
    HistoryObjectRun& operator=(HistoryObjectRun&& other) noexcept {
        if (this != &other) {
            FreeOwned();
            objects = std::move(other.objects);
            positions = std::move(other.positions);
            owned = std::exchange(other.owned, false);
        }
        return *this;
    }
    ~HistoryObjectRun() { FreeOwned(); }

private:
    void FreeOwned() {
        if (owned) {
            for (CDesignObject* object : objects) {
                delete object;
            }
        }
        objects.clear();
    }
};
