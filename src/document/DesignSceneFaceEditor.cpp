/*
 * Edits the openings and cut lines on wall, floor and ceiling faces, wrapping each edit in one
 * undo group and marking the design modified only when the edit took effect. OpenSurfaceFaceEditor
 * hands the first selected surface to its face editor. PasteSplitLines adds copied lines to one
 * face, rebuilds it, and takes the lines back out when the rebuild is refused. RelinkOpeningModels
 * offers every model no face item refers to back to the surfaces, but only when some empty
 * rectangular cut-out is waiting for one.
 */
#include <memory>
#include <set>
#include <vector>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/WallFaceItem.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"

bool CDesignScene::OpenSurfaceFaceEditor(int triangle) {
    CWallObject* surface = nullptr;
    // The first non-empty list in the order wall, floor, ceiling decides. If its first object is
    // not a CWallObject the call returns false, even when another list holds one.
    for (const int type : {kWallObjectType, kFloorObjectType, kCeilingObjectType}) {
        if (!m_selected[type].empty()) {
            surface = dynamic_cast<CWallObject*>(m_selected[type].front());
            break;
        }
    }
    if (surface == nullptr) {
        return false;
    }
    if (m_pDoc != nullptr) {
        // The undo group wraps the editor even when the user changes nothing.
        m_pDoc->BeginUndoGroup();
    }
    const bool edited = surface->EditFaceOpenings(triangle) != 0;
    if (m_pDoc != nullptr) {
        m_pDoc->EndUndoGroup();
        if (edited) {
            m_pDoc->SetDesignModified(1);
        }
    }
    return edited;
}

bool CDesignScene::PasteSplitLines(CWallObject& wall, int face,
                                   const std::vector<WallFaceItem>& lines) {
    if (lines.empty()) {
        return false;
    }
    for (const WallFaceItem& line : lines) {
        auto item = std::make_unique<WallFaceItem>(line);
        // Each copy is bound to the target face and cleared of its applied and deleted marks, so
        // the rebuild treats it as new.
        item->face = face;
        item->applied = 0;
        item->deleted = 0;
        wall.AddFaceItem(std::move(item));
    }
    if (m_pDoc != nullptr) {
        m_pDoc->BeginUndoGroup();
    }
    // A refused cut leaves no record behind.
    wall.HoldUndoRecords();
    // The removed openings are recorded before the rebuild changes them; the new openings are
    // recorded only after a successful cut.
    wall.PushRemovedOpeningUndo(face);
    const bool cut = wall.RebuildFace(face) != 0;
    if (cut) {
        wall.PushOpeningUndo(face);
    }
    wall.ReleaseUndoRecords(cut);
    if (!cut) {
        // A refused cut keeps the face as it was, without the lines.
        std::list<std::unique_ptr<WallFaceItem>>& items = wall.EditFaceItems();
        // Pops one item from the back for each pasted line, stopping early if the list runs out.
        for (std::size_t i = 0; i < lines.size() && !items.empty(); ++i) {
            items.pop_back();
        }
    }
    wall.MarkOpeningsApplied();
    if (m_pDoc != nullptr) {
        m_pDoc->EndUndoGroup();
        if (cut) {
            m_pDoc->SetDesignModified(1);
        }
    }
    return cut;
}

void CDesignScene::RelinkOpeningModels() {
    constexpr int kSurfaceTypes[] = {kWallObjectType, kFloorObjectType, kCeilingObjectType};
    // Gathers every model any face item refers to; null entries from empty slots go in too and
    // match no model.
    std::set<const CDesignObject*> linked;
    bool emptyOpening = false;
    for (const int type : kSurfaceTypes) {
        for (CDesignObject* object : Objects(type)) {
            const auto* surface = dynamic_cast<const CWallObject*>(object);
            if (surface == nullptr) {
                continue;
            }
            for (const auto& item : surface->GetFaceItems()) {
                linked.insert(item->model1);
                linked.insert(item->model2);
                // An opening waits for a model when it is a live rectangular cut-out with no twin
                // and neither model slot filled.
                emptyOpening =
                    emptyOpening || (item->cutOut == 1 && item->kind == WallFaceItem::kRectangle &&
                                     item->twinCreated == 0 && item->deleted == 0 &&
                                     item->model1 == nullptr && item->model2 == nullptr);
            }
        }
    }
    // Without such an opening there is nothing to link, so the models are not even scanned.
    if (!emptyOpening) {
        return;
    }
    std::vector<CModelObject*> unlinked;
    for (CDesignObject* model : Objects(kModelObjectType)) {
        auto* door = dynamic_cast<CModelObject*>(model);
        if (door != nullptr && !linked.contains(door)) {
            unlinked.push_back(door);
        }
    }
    for (const int type : kSurfaceTypes) {
        for (CDesignObject* object : Objects(type)) {
            auto* surface = dynamic_cast<CWallObject*>(object);
            if (surface != nullptr && !unlinked.empty()) {
                // Every surface is offered the same list of unlinked models.
                surface->LinkOpeningModels(unlinked);
            }
        }
    }
}
