/*
 * Builds the confirming question for deleting the plan's selection and, after a Yes, deletes that
 * selection. The question depends on the edit mode: the one-model and one-photo modes name the
 * object by library folder and name, a table maps other modes to fixed texts, and a general
 * question covers the rest. All deletion happens inside one undo group, followed by clearing the
 * picks, resetting the mode and restoring the status text.
 */
#include "plan2d/PlanDeletion.h"

#include <array>
#include <utility>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Up to four modes share one question.
struct ModeQuestion {
    std::array<int, 4> modes;
    const char* text;
};

// Pairs and quartets of modes asking the same; unused places are 0.
constexpr std::array<ModeQuestion, 18> kQuestions = {{
    {{206}, "確定刪除傢俱?"},
    {{210, 216}, "確定刪除牆?"},
    {{220, 226}, "確定刪除地板?"},
    {{230, 236}, "確定刪除光源?"},
    {{250, 256}, "確定刪除天花板?"},
    {{257}, "確定刪除這些天花板/牆/地板?"},
    {{266}, "確定刪除照片?"},
    {{270, 276}, "確定刪除3D文字?"},
    {{700, 706, 710, 716}, "確定刪除直線/箭頭?"},
    {{720, 726, 740, 746}, "確定刪除圓/弧形?"},
    {{730, 736}, "確定刪除矩形?"},
    {{750, 756}, "確定刪除曲線(連續直線)?"},
    {{760, 766}, "確定刪除多線段?"},
    {{770, 776}, "確定刪除尺寸註標?"},
    {{780, 786}, "確定刪除文字註標?"},
    {{790, 796}, "確定刪除DXF icon?"},
    {{800, 806}, "確定刪除圖片?"},
    {{810}, "確定刪除DXF?"},
}};

constexpr int kOneModelMode = 200;
constexpr int kOnePhotoMode = 260;

// The picked model or photo, else the first selected one.
const C3DObject* PickedOrFirstSelected(const CHousDoc& doc, CDesignScene& scene, int type) {
    const auto kind =
        type == kModelObjectType ? CHousDoc::PickedKind::Model : CHousDoc::PickedKind::Photo;
    if (const C3DObject* picked = doc.GetPickedObject(kind)) {
        return picked;
    }
    const std::vector<CDesignObject*>& selected = scene.Selected(type);
    return selected.empty() ? nullptr : static_cast<const C3DObject*>(selected.front());
}

// The plan types in the order they are deleted; groups last, each with its
// members.
constexpr std::array kPlanDeletionOrder = {
    kCeilingObjectType, kWallObjectType,   kFloorObjectType, kChainShapeType, kLineShapeType,
    kRectShapeType,     kCircleShapeType,  kCurveShapeType,  kTextShapeType,  kDimensionShapeType,
    kImageShapeType,    kDxfIconShapeType, kGroupShapeType};

// The 3D objects a selected plan symbol stands for, and the 3D texts.
constexpr std::array kSymbolOwnerTypes = {kModelObjectType, kPhotoObjectType, kLightObjectType,
                                          kText3DObjectType};

// Chains are made of lines, arcs and curves, and a group may hold any of
// them.
bool HasSelectedLineGeometry(CDesignScene& scene) {
    for (const int type : {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType,
                           kChainShapeType, kGroupShapeType}) {
        if (!scene.Selected(type).empty()) {
            return true;
        }
    }
    return scene.BaseDrawing().IsSelected() != 0;
}

}  // namespace

std::string GetDeleteSelectionQuestion(int editMode, const CHousDoc& doc, CDesignScene& scene) {
    // With nothing picked or selected, the search goes on to the table. Modes 200 and 260 are not
    // in the table, so they get the general question.
    if (editMode == kOneModelMode || editMode == kOnePhotoMode) {
        const int type = editMode == kOneModelMode ? kModelObjectType : kPhotoObjectType;
        if (const C3DObject* object = PickedOrFirstSelected(doc, scene, type)) {
            return "確定刪除  " + object->GetLibraryFolderName() + "-" + object->GetName() + "?";
        }
    }
    for (const ModeQuestion& question : kQuestions) {
        for (const int mode : question.modes) {
            // Zero marks an empty slot, so it never matches. The first entry that holds the mode
            // gives its text.
            if (mode != 0 && mode == editMode) {
                return question.text;
            }
        }
    }
    return "確定刪除這些物件?";
}

bool DeletePlanSelection(CHousDoc& doc, CDesignScene& scene) {
    // The selection may have changed since its mode was last set.
    const int mode = scene.UpdateSelectionEditMode();
    if (ShowMessage(GetDeleteSelectionQuestion(mode, doc, scene), PromptButtons::YesNo,
                    PromptIcon::Warning) != PromptAnswer::Yes) {
        return false;
    }
    // The line cache is invalidated before anything is deleted, while the selection still shows
    // which line geometry is about to go.
    if (HasSelectedLineGeometry(scene)) {
        if (IPlanView* plan = doc.Get2DView()) {
            plan->InvalidateLineCache(kLineShapeType);
        }
    }
    // Every deletion up to EndUndoGroup falls in this group, so a single undo restores them all.
    doc.BeginUndoGroup();
    doc.DeleteSelectedPlanShapes();
    for (const int type : kPlanDeletionOrder) {
        scene.DeleteSelectedPlanObjects(type);
    }
    doc.SetDesignModified(1);
    for (const int type : kSymbolOwnerTypes) {
        // The 3D objects go after the plan types and still inside the undo group.
        scene.DeleteSelectedObjects(true, true, type);
    }
    doc.EndUndoGroup();
    // After the deletion the picks are cleared, the mode returns to none and the status line asks
    // for an action again.
    scene.ClearPickedObjects();
    doc.SetEditModeAndRefresh(EditMode::kNone);
    doc.SetStatusText("請選擇動作");
    return true;
}
