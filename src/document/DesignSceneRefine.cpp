/*
 * Handles the refine command for selected surfaces and its checked state. RefineSelection tries
 * walls, floors, ceilings and photos in turn until one kind takes the command. For the first
 * selected surface of that kind, an unrefined part under the face prompts for a level, sized by
 * the face or the picture. The level is set and the refinement finished, and then the old level is
 * written into the refinement's history record. UpdateRefineCommand checks the command when the
 * part under the face of the first selected surface is refined.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/RefineLevelPrompt.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/PhotoObject.h"
#include "objects/WallObject.h"

namespace {

// The surface kinds in the order the refine command tries them.
constexpr std::array<int, 4> kRefineOrder = {kWallObjectType, kFloorObjectType, kCeilingObjectType,
                                             kPhotoObjectType};

// A size the level dialog can show: a damaged design's NaN or huge extent
// becomes no size, or the largest.
int DialogSize(double size) {
    // Example: NaN and -3 give 0, 12.7 gives 12, and 1e12 gives INT_MAX.
    if (!(size > 0.0)) {
        return 0;
    }
    return size >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

bool IsRefined(const CWallObject& surface, int part) {
    const std::vector<RefineRecord>& records = surface.GetRefineRecords();
    return part >= 0 && part < surface.GetMaterialCount() &&
           part < static_cast<int>(records.size()) && records[part].flag != 0;
}

}  // namespace

// The level the dialog chose is part of the refinement's step: its undo
// brings back the level from before.
void CDesignScene::RecordLevelBeforeDialog(const CWallObject& surface, int part, int level) {
    // Only the newest record of history list 0 is touched, and only when it is this surface's
    // refinement of this part.
    if (m_pDoc == nullptr || m_pDoc->HistoryList(0).empty()) {
        return;
    }
    HistoryRecord& record = *m_pDoc->HistoryList(0).back();
    auto* before = std::get_if<RefinementRecord>(&record.before);
    if (record.operation == kHistoryFaceRefinement && record.object == &surface &&
        record.value == part && before != nullptr) {
        before->value = level;
    }
}

void CDesignScene::RefineSelection(int* face) {
    for (int type : kRefineOrder) {
        if (RefineSelectedOfType(type, face)) {
            break;
        }
    }
    if (m_pDoc != nullptr && m_pDoc->Get3DView() != nullptr) {
        m_pDoc->Get3DView()->RepaintNow();
    }
}

bool CDesignScene::RefineSelectedOfType(int type, int* face) {
    for (CDesignObject* object : m_objects[type]) {
        auto* surface = dynamic_cast<CWallObject*>(object);
        // The first object of the kind that is not a CWallObject, or has no refine records, ends
        // the kind with false, and the next kind is tried.
        if (surface == nullptr || surface->GetRefineRecords().empty()) {
            return false;
        }
        if (object->IsSelected() == 0) {
            continue;
        }
        // face must point to a valid face number; only the first selected surface of the kind is
        // refined.
        const int part = surface->GetFaceMaterialIndex(*face);
        if (part >= 0 && part < static_cast<int>(surface->GetRefineRecords().size()) &&
            !IsRefined(*surface, part)) {
            std::array<double, 2> size{};
            if (const auto* photo = dynamic_cast<const CPhotoObject*>(surface)) {
                size = photo->GetPictureSize();
            } else {
                const CVector2F faceSize = surface->GetFaceSize(part);
                size = {faceSize.x, faceSize.y};
            }
            const std::optional<int> level =
                AskRefineLevel(DialogSize(size[0]), DialogSize(size[1]));
            // A cancelled dialog returns false, so RefineSelection moves on to the next kind.
            if (!level) {
                return false;
            }
            // Read before the level changes, since it is the value the undo must restore.
            const int oldLevel = surface->GetRefineRecords()[part].level;
            surface->SetRefineLevel(part, *level);
            if (surface->FinishRefinement(type, *face) != 0) {
                RecordLevelBeforeDialog(*surface, part, oldLevel);
            }
            return true;
        }
        // A part already refined, or outside the records, is finished without asking for a level.
        surface->FinishRefinement(type, *face);
        return true;
    }
    return false;
}

void CDesignScene::UpdateRefineCommand(CommandUiState& ui, const int* face) {
    for (int type : kRefineOrder) {
        if (UpdateRefineOfType(type, ui, face)) {
            return;
        }
    }
    ui.enabled = false;
}

bool CDesignScene::UpdateRefineOfType(int type, CommandUiState& ui, const int* face) {
    if (std::find(kRefineOrder.begin(), kRefineOrder.end(), type) == kRefineOrder.end() ||
        m_selected[type].empty()) {
        return false;
    }
    const auto* surface = dynamic_cast<const CWallObject*>(m_selected[type].front());
    // A selected object that is not a CWallObject leaves the command unchecked but still answers;
    // enabled is left as the caller set it.
    ui.checked = surface != nullptr && IsRefined(*surface, surface->GetFaceMaterialIndex(*face));
    return true;
}

