/*
 * Groups the plan's selection into a new group shape, or breaks the last selected group apart.
 * Each is pushed as one history record and ends with mode none, the modified flag and a redraw.
 * Grouping walks every type except models, lights and photos and takes only objects without a
 * parent. Selected groups are moved into the new group, and the new group stays owned by a
 * unique_ptr until it has members.
 */
#include "plan2d/PlanGrouping.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "objects/2DGroupShape.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Types a group never takes: their plan symbols stand for them.
bool CanJoinGroup(int type) {
    return type != kModelObjectType && type != kLightObjectType && type != kPhotoObjectType;
}

void FinishGroupEdit(CHousDoc& doc) {
    doc.SetEditMode(EditMode::kNone);
    doc.SetDesignModified(1);
    doc.Redraw2DView();
}

}  // namespace

C2DGroupShape* GroupSelection(CHousDoc& doc, CDesignScene& scene) {
    auto group = std::make_unique<C2DGroupShape>();
    for (int type = 0; type < CDesignScene::kTypeCount; ++type) {
        if (!CanJoinGroup(type)) {
            continue;
        }
        // The selected list is copied, not referenced, because DeselectObject below may change it
        // while the loop runs.
        const std::vector<CDesignObject*> selected = scene.Selected(type);
        for (CDesignObject* object : selected) {
            // An object that already has a parent is skipped; it moves along with its group if
            // that group is selected.
            if (object->HasParent() != 0) {
                continue;
            }
            if (type == kGroupShapeType) {
                scene.DeselectObject(type, object);
                scene.RemoveObject(type, object);
            }
            group->Add(object);
        }
    }
    // When nothing joined, the unique_ptr deletes the empty group; no record is pushed and the
    // mode is unchanged.
    if (group->GetMembers().empty()) {
        return nullptr;
    }
    // Ownership passes to the scene's group list, which also gets the add record and the new
    // selection.
    C2DGroupShape* made = group.release();
    scene.Objects(kGroupShapeType).push_back(made);
    doc.PushAddRecord(kGroupShapeType, made);
    scene.SelectObject(kGroupShapeType, made);
    FinishGroupEdit(doc);
    return made;
}

bool UngroupSelection(CHousDoc& doc, CDesignScene& scene) {
    const std::vector<CDesignObject*>& selected = scene.Selected(kGroupShapeType);
    if (selected.empty()) {
        return false;
    }
    // Only the group selected last is broken apart; any other selected groups stay as they are.
    auto* group = static_cast<C2DGroupShape*>(selected.back());
    const std::vector<CDesignObject*>& groups = scene.Objects(kGroupShapeType);
    const auto at = std::find(groups.begin(), groups.end(), group);
    // The position is -1 when the group is not in the list, and it is stored as the record's
    // value.
    const int position = at != groups.end() ? static_cast<int>(at - groups.begin()) : -1;
    scene.DeselectObject(kGroupShapeType, group);
    scene.RemoveObject(kGroupShapeType, group);
    // The released members go back into the scene's group-type list, unless they are already
    // there.
    for (CDesignObject* inner : group->ReleaseMembers()) {
        scene.AddObjectIfAbsent(kGroupShapeType, inner);
    }
    // The record keeps the group with its member list, for the undo to
    // bind the same members again.
    auto record = std::make_unique<HistoryRecord>();
    record->objectType = kGroupShapeType;
    record->operation = kHistoryDelete;
    record->value = position;
    // The record owns the group from here on; the raw pointer in object refers to that same group.
    record->before = HistoryObject{nullptr, std::unique_ptr<CDesignObject>(group)};
    record->object = group;
    doc.PushUndoRecord(std::move(record));
    FinishGroupEdit(doc);
    return true;
}
