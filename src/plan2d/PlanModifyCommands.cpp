/*
 * Holds the plan view's modify commands for shapes, notes and pictures. Each has an action and a
 * state function, and GetModifyCommands bundles them into PlanCommand entries that run on the
 * view's document. The document's edit mode selects the dialog: surface selection modes get the
 * surface fill rules, shape edit modes get the line, rectangle or circle rules, and modes 770 and
 * 780 get the note dialogs. Pictures are found by selection alone. Shape and surface edits
 * invalidate the plan view's line cache.
 */
#include "plan2d/PlanModifyCommands.h"

#include <string>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DPictureShape.h"
#include "objects/2DTextShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/H2DView.h"
#include "plan2d/PictureSizeRules.h"
#include "plan2d/PlanNoteDialogRequests.h"
#include "plan2d/ShapeEditRules.h"
#include "plan2d/SurfaceFillRules.h"

namespace {

// The scene comes through the 3D view. Without one, each action returns early and the note and
// picture states come out false.
CDesignScene* SceneOf(const CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

// These are the modes in which a surface selection is edited through the surface fill dialog.
bool IsSurfaceSelectionState(int mode) {
    return mode == 210 || mode == 216 || mode == 220 || mode == 226 || mode == 250 || mode == 256;
}

// Modes 700 and 710 take the line rules, 730 the rectangle rules and 740 the circle rules.
bool IsShapeEditState(int mode) {
    return mode == 700 || mode == 710 || mode == 730 || mode == 740;
}

// Every plan line may have moved: the network the grow tool merged from
// them goes, whatever kind was edited.
void DropLineNetwork(CHousDoc& doc) {
    // This is skipped when the document has no plan view.
    if (IPlanView* view = doc.Get2DView()) {
        view->InvalidateLineCache(kLineShapeType);
    }
}

template <class Rules>
void EditShape(CHousDoc& doc, CDesignScene& scene) {
    Rules rules(scene);
    // A cancelled dialog changes nothing and keeps the edit mode. An accepted one applies the
    // rules, drops the line cache, returns to mode 0 and redraws.
    if (!RunDialog(rules)) {
        return;
    }
    rules.Apply(doc);
    DropLineNetwork(doc);
    doc.SetEditMode(0);
    doc.Redraw2DView();
}

// The one selected note of the kind the state names; null otherwise.
C2DNoteShape* SelectedNote(const CHousDoc& doc, int* type) {
    CDesignScene* scene = SceneOf(doc);
    if (scene == nullptr) {
        return nullptr;
    }
    // Mode 770 selects a dimension note and 780 a text note. Any other mode yields kNoObjectType
    // and null.
    const int mode = doc.GetEditMode();
    *type = mode == 770 ? kDimensionShapeType : mode == 780 ? kTextShapeType : kNoObjectType;
    if (*type == kNoObjectType || scene->Selected(*type).size() != 1) {
        return nullptr;
    }
    return static_cast<C2DNoteShape*>(scene->Selected(*type).front());
}

C2DPictureShape* SelectedPicture(const CHousDoc& doc) {
    CDesignScene* scene = SceneOf(doc);
    if (scene == nullptr) {
        return nullptr;
    }
    // Images are tried first, so exactly one selected image wins over any icons. A single DXF icon
    // is used only when there is not exactly one image.
    for (const int type : {kImageShapeType, kDxfIconShapeType}) {
        if (scene->Selected(type).size() == 1) {
            return static_cast<C2DPictureShape*>(scene->Selected(type).front());
        }
    }
    return nullptr;
}

}  // namespace

void ModifySelectedShape(CHousDoc& doc) {
    CDesignScene* scene = SceneOf(doc);
    if (scene == nullptr) {
        return;
    }
    const int mode = doc.GetEditMode();
    if (IsSurfaceSelectionState(mode)) {
        CSurfaceFillRules rules(doc, *scene);
        // Unlike EditShape, this drops the line cache whatever the dialog returns and leaves the
        // edit mode as it was.
        RunDialog(rules);
        DropLineNetwork(doc);
    } else if (mode == 700 || mode == 710) {
        EditShape<CLineEditRules>(doc, *scene);
    } else if (mode == 730) {
        EditShape<CRectEditRules>(doc, *scene);
    } else if (mode == 740) {
        EditShape<CCircleEditRules>(doc, *scene);
    }
}

PlanCommandState GetModifyShapeState(const CHousDoc& doc) {
    const int mode = doc.GetEditMode();
    // The command is enabled in every surface selection mode and in all four shape edit modes.
    return {IsSurfaceSelectionState(mode) || IsShapeEditState(mode), std::nullopt};
}

void ModifySelectedNote(CHousDoc& doc) {
    int type = kNoObjectType;
    C2DNoteShape* note = SelectedNote(doc, &type);
    if (note == nullptr) {
        return;
    }
    // A note emptied leaves the scene as it was before the dialog, so that
    // undo brings back what the user saw.
    const std::string openingText = note->GetText();
    const LogFontRecord openingFont = note->GetFont();
    const draw::COLORREF openingColour = note->GetColor();
    bool accepted = false;
    if (type == kDimensionShapeType) {
        DimensionLabelRequest request{static_cast<C2DDimensionShape*>(note)};
        accepted = RunDialog(request);
    } else {
        TextInputRequest request{static_cast<C2DTextShape*>(note)};
        accepted = RunDialog(request);
    }
    if (accepted) {
        // The accepted font and colour become the document's style for that note kind, even when
        // the text was emptied.
        const CHousDoc::NoteStyle style{note->GetFont(), note->GetColor()};
        if (type == kDimensionShapeType) {
            doc.SetDimensionNoteStyle(style);
        } else {
            doc.SetTextNoteStyle(style);
        }
        if (note->GetText().empty()) {
            note->SetText(openingText);
            note->SetFont(openingFont);
            note->SetColor(openingColour);
            // This dereference holds because SelectedNote has already found a scene.
            CDesignScene& scene = *SceneOf(doc);
            doc.BeginUndoGroup();
            scene.DeleteObjectWithUndo(type, note);
            doc.EndUndoGroup();
            // The deleted note was the selection, so the edit mode returns to 0.
            doc.SetEditMode(0);
        }
        // Only an accepted dialog marks the design modified; the redraw below happens either way.
        doc.SetDesignModified(1);
    }
    doc.Redraw2DView();
}

PlanCommandState GetModifyNoteState(const CHousDoc& doc) {
    int type = kNoObjectType;
    return {SelectedNote(doc, &type) != nullptr, std::nullopt};
}

void ModifySelectedPicture(CHousDoc& doc) {
    if (C2DPictureShape* picture = SelectedPicture(doc)) {
        PictureSizeRequest request{&doc, picture};
        RunDialog(request);
    }
}

PlanCommandState GetModifyPictureState(const CHousDoc& doc) {
    return {SelectedPicture(doc) != nullptr, std::nullopt};
}

// Each entry pairs a command id with its action and state function, and both run on the view's
// document.
std::vector<PlanCommand> GetModifyCommands() {
    return {
        {kModifyShapeCommand, [](CH2DView& view) { ModifySelectedShape(view.GetDocument()); },
         [](CH2DView& view) { return GetModifyShapeState(view.GetDocument()); }},
        {kModifyNoteCommand, [](CH2DView& view) { ModifySelectedNote(view.GetDocument()); },
         [](CH2DView& view) { return GetModifyNoteState(view.GetDocument()); }},
        {kModifyPictureCommand, [](CH2DView& view) { ModifySelectedPicture(view.GetDocument()); },
         [](CH2DView& view) { return GetModifyPictureState(view.GetDocument()); }},
    };
}
