/*
 * Reads and changes the properties of the first selected plan shape whose type the current edit
 * mode names. Each command pairs a state rule, which says whether its item is enabled and whether
 * it shows a check mark, with an action. Each action checks the mode and the shape's class again
 * and does nothing when they do not match. Actions mark the design modified and redraw the plan,
 * and those that change an outline also invalidate the 2D view's line cache for the shape's type.
 * The colour and all-floors commands work on the whole selection rather than on one shape.
 */
#include "plan2d/PlanShapeProperties.h"

#include <algorithm>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DImageShape.h"
#include "plan2d/ThicknessRules.h"

namespace plan_properties {

namespace {

// Edit modes of the circle, curve and picture selections, the picture type code, and the inclusive
// range of plan type codes that FlipShowOnAllFloors walks.
constexpr int kCircleState = 720;
constexpr int kCurveState = 750;
constexpr int kPictureState = 800;
constexpr int kPictureType = 15;
constexpr int kFirstPlanType = 7;
constexpr int kLastPlanType = 15;

// Null when the document has no 3D view, which every caller takes as nothing to do.
CDesignScene* SceneOf(const CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

// The selected shape of the state, when the document is in that state and
// the shape is of the class asked for.
template <class Shape>
Shape* ShapeInState(CHousDoc& doc, int state) {
    // Null in any other mode, or when the selected object is not of class Shape.
    return doc.GetEditMode() == state ? dynamic_cast<Shape*>(GetStateShape(doc)) : nullptr;
}

// The circle, rectangle and curve states; 720 and 740 both name the circle type.
C2DShape* ThickShape(CHousDoc& doc) {
    switch (doc.GetEditMode()) {
        case 720:
        case 730:
        case 740:
        case 750:
            return dynamic_cast<C2DShape*>(GetStateShape(doc));
        default:
            return nullptr;
    }
}

void ShowChange(CHousDoc& doc) {
    doc.SetDesignModified(1);
    doc.Redraw2DView();
}

// A changed outline also changes the lines that structures grow from.
void ShowOutlineChange(CHousDoc& doc, const CDesignObject& shape) {
    // The cache is invalidated only when a 2D view exists; the redraw and the modified flag follow
    // either way.
    if (IPlanView* view = doc.Get2DView()) {
        view->InvalidateLineCache(shape.GetType());
    }
    ShowChange(doc);
}

// Every kind but arc and sector, unknown values included, gets the third text.
const char* CircleKindStatus(int32_t kind) {
    switch (kind) {
        case C2DCircleShape::kArc:
            return "選取弧形";
        case C2DCircleShape::kPie:
            return "選取扇形";
        default:
            return "選取弓形";
    }
}

// The default of an item whose rule leaves it alone.
constexpr PlanCommandState kUntouched{true, std::nullopt};

}  // namespace

int GetStateShapeType(int editMode) {
    switch (editMode) {
        case 700:
        case 710:
            return 7;
        case 720:
        case 740:
            return 9;
        case 730:
            return 8;
        case 750:
            return 10;
        case 760:
            return 11;
        case 770:
            return 12;
        case 780:
            return 13;
        case 790:
            return 14;
        case 800:
            return 15;
        default:
            return -1;
    }
}

CDesignObject* GetStateShape(CHousDoc& doc) {
    const int type = GetStateShapeType(doc.GetEditMode());
    CDesignScene* scene = SceneOf(doc);
    if (type < 0 || scene == nullptr || scene->Selected(type).empty()) {
        return nullptr;
    }
    // The first object in that type's selection list stands for the whole selection.
    return scene->Selected(type).front();
}

// ---- Closing

PlanCommandState GetClosingState(CHousDoc& doc, int32_t closing) {
    const auto* curve = ShapeInState<C2DCurveShape>(doc, kCurveState);
    if (curve == nullptr) {
        return kUntouched;
    }
    // Removing the closing is offered only while the curve has one, and it never shows a check.
    if (closing == C2DCurveShape::kOpen) {
        return {curve->GetCloseMode() != C2DCurveShape::kOpen, std::nullopt};
    }
    const bool same = curve->GetCloseMode() == closing;
    // The present mode is checked, and it is greyed only while the curve is closed. A closed curve
    // with mode 2 leaves item 2 greyed and checked, and item 3 enabled and unchecked.
    return {curve->IsClosed() == 0 || !same, same};
}

void SetClosing(CHousDoc& doc, int32_t closing) {
    if (auto* curve = ShapeInState<C2DCurveShape>(doc, kCurveState)) {
        curve->SetCloseMode(closing);
        ShowOutlineChange(doc, *curve);
    }
}

// ---- Circle kinds

PlanCommandState GetCircleKindState(CHousDoc& doc, int32_t kind) {
    const auto* circle = ShapeInState<C2DCircleShape>(doc, kCircleState);
    if (circle == nullptr) {
        return kUntouched;
    }
    const bool same = circle->GetKind() == kind;
    // A thick outline has no arc kinds until its thickness goes.
    const bool thick = circle->GetThicknessMode() != C2DShape::kSingleOutline;
    // A single-outline arc leaves the arc item greyed and checked and the other kinds enabled;
    // once the circle has a thickness, every kind but its own is greyed.
    return {!same && !thick, same};
}

void SetCircleKind(CHousDoc& doc, int32_t kind) {
    if (auto* circle = ShapeInState<C2DCircleShape>(doc, kCircleState)) {
        circle->SetKind(kind);
        doc.SetStatusText(CircleKindStatus(kind));
        ShowOutlineChange(doc, *circle);
    }
}

// ---- Thickness

PlanCommandState GetThicknessState(CHousDoc& doc, int32_t mode) {
    const C2DShape* shape = ThickShape(doc);
    if (shape == nullptr) {
        // Unlike kUntouched, with no shape that can take a thickness the items are greyed and
        // unchecked.
        return {false, false};
    }
    const bool same = shape->GetThicknessMode() == mode;
    return {!same, same};
}

PlanCommandState GetRemoveThicknessState(CHousDoc& doc) {
    const C2DShape* shape = ThickShape(doc);
    return {shape != nullptr && shape->GetThicknessMode() != C2DShape::kSingleOutline,
            std::nullopt};
}

void AddThickness(CHousDoc& doc, int32_t mode) {
    C2DShape* shape = ThickShape(doc);
    if (shape == nullptr) {
        return;
    }
    CThicknessRules rules(doc);
    // A cancelled dialog leaves the shape unchanged.
    if (!RunDialog(rules)) {
        return;
    }
    shape->SetThicknessMode(mode);
    shape->SetThickness(rules.GetThickness());
    ShowOutlineChange(doc, *shape);
}

void RemoveThickness(CHousDoc& doc) {
    if (C2DShape* shape = ThickShape(doc)) {
        shape->SetThicknessMode(C2DShape::kSingleOutline);
        shape->SetThickness(0.0);
        ShowOutlineChange(doc, *shape);
    }
}

// ---- Pictures

namespace {

void MovePicture(CHousDoc& doc, bool toTop) {
    // The picture is then looked up in the scene's full list of picture objects, not just in the
    // selection.
    CDesignObject* picture = doc.GetEditMode() == kPictureState ? GetStateShape(doc) : nullptr;
    CDesignScene* scene = SceneOf(doc);
    if (picture == nullptr || scene == nullptr) {
        return;
    }
    std::vector<CDesignObject*>& pictures = scene->Objects(kPictureType);
    const auto found = std::find(pictures.begin(), pictures.end(), picture);
    if (found == pictures.end()) {
        return;
    }
    // The list is the drawing order: the last is drawn over the others.
    if (toTop) {
        // With pictures [A, B, C, D] and B selected, to top gives [A, C, D, B] and to bottom gives
        // [B, A, C, D]; the others keep their order.
        std::rotate(found, found + 1, pictures.end());
    } else {
        std::rotate(pictures.begin(), found, found + 1);
    }
    ShowChange(doc);
}

}  // namespace

void MovePictureToTop(CHousDoc& doc) {
    MovePicture(doc, true);
}

void MovePictureToBottom(CHousDoc& doc) {
    MovePicture(doc, false);
}

PlanCommandState GetPictureMoveLockState(CHousDoc& doc) {
    const auto* picture = ShapeInState<C2DImageShape>(doc, kPictureState);
    if (picture == nullptr) {
        return kUntouched;
    }
    // Always enabled, and checked while the lock value is nonzero.
    return {true, picture->GetMoveLock() != 0};
}

void FlipPictureMoveLock(CHousDoc& doc) {
    if (auto* picture = ShapeInState<C2DImageShape>(doc, kPictureState)) {
        picture->SetMoveLock(~picture->GetMoveLock());
        ShowChange(doc);
    }
}

// ---- Colour

PlanCommandState GetChangeColourState(CHousDoc& doc) {
    const int mode = doc.GetEditMode();
    // Greyed in the picture state and in mode 806; enabled in every other mode, even with nothing
    // selected.
    return {mode != kPictureState && mode != 806, std::nullopt};
}

void ChangeColour(CHousDoc& doc) {
    CDesignScene* scene = SceneOf(doc);
    // The rule is checked again, so a call made in a greyed mode does nothing.
    if (scene == nullptr || !GetChangeColourState(doc).enabled) {
        return;
    }
    ColourChoice choice;
    if (!RunDialog(choice)) {
        return;
    }
    for (int type = 0; type < CDesignScene::kTypeCount; ++type) {
        for (CDesignObject* object : scene->Selected(type)) {
            object->SetColor(choice.colour);
        }
    }
    if (scene->BaseDrawing().IsSelected() != 0) {
        scene->BaseDrawing().SetColor(choice.colour);
    }
    // After colouring, the edit mode goes back to none and the plan refreshes.
    doc.SetEditModeAndRefresh(EditMode::kNone);
    doc.SetDesignModified(1);
}

// ---- All floors

PlanCommandState GetShowOnAllFloorsState(CHousDoc& doc) {
    const int mode = doc.GetEditMode();
    if (mode == kPictureState) {
        return kUntouched;  // pictures flip, but their item shows no check
    }
    // Other modes show the check from the first selected shape of their type; a mode naming no
    // type leaves the item untouched.
    const CDesignObject* shape = GetStateShape(doc);
    if (shape == nullptr) {
        return kUntouched;
    }
    return {true, shape->IsOnAllFloors() != 0};
}

void FlipShowOnAllFloors(CHousDoc& doc) {
    CDesignScene* scene = SceneOf(doc);
    if (scene == nullptr) {
        return;
    }
    bool flipped = false;
    // Walks types 7 to 15 and flips each object on its own, so in a mixed selection each object
    // swaps its setting separately.
    for (int type = kFirstPlanType; type <= kLastPlanType; ++type) {
        for (CDesignObject* object : scene->Selected(type)) {
            // A chain member follows its chain.
            if (object->IsInChain() == 0) {
                object->SetOnAllFloors(object->IsOnAllFloors() != 0 ? 0 : 1);
                // The storey's lines now hold the shape or no longer do.
                scene->DropLineCacheFor(type, *object);
                flipped = true;
            }
        }
    }
    // When only chain members were selected nothing changes, so the design is not marked modified.
    if (flipped) {
        ShowChange(doc);
    }
}

}  // namespace plan_properties
