/*
 * Decides how each main-frame command item looks. ReadCommandContext snapshots the document and
 * its 3D view's selection into a CommandContext. GetCommandUpdate maps a command id and that
 * context to an enabled state and an optional check. Groups are tested in a fixed order, before
 * the per-command switch: file and output, not while drawing, toggled 3D modes, backgrounds, then
 * solid and wireframe. HasCheckMark runs the same rules on a default context to learn which
 * commands carry a check.
 */
#include "shell/mainframe/CommandUpdateRules.h"

#include <algorithm>

#include "document/BackgroundChoice.h"
#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "shell/mainframe/DisplayCommands.h"
#include "shell/menus/CommandIds.h"

namespace {

// A state of the walk-through player in which the files may be used.
constexpr int kShowPlayerIdle = 916;

// Leaves checked empty, which HasCheckMark reads as an item without a check mark.
CommandUpdate Enabled(bool enabled) {
    return CommandUpdate{enabled, std::nullopt};
}

CommandUpdate EnabledAndChecked(bool enabled, bool checked) {
    return CommandUpdate{enabled, checked};
}

// The commands that share IsFileCommandEnabled's rule for show mode and drawing.
bool IsFileOrOutputCommand(int command) {
    switch (command) {
        case cmd::kFileNew:
        case cmd::kFileSaveAs:
        case cmd::kExportPlanBitmap:
        case cmd::kSave3DImage:
        case cmd::kPrintSetup:
        case cmd::kPrintSettings:
        case cmd::kPreviewPlan:
        case cmd::kPreview3D:
        case cmd::kPrintPlan:
        case cmd::kPrint3D:
        case cmd::kCostEstimate:
        case cmd::kModelPacker:
        case cmd::kShowcaseManage:
        case cmd::kOptions:
            return true;
        default:
            return false;
    }
}

// Commands that are enabled only when no drawing is in progress, in any mode.
bool IsNotWhileDrawingCommand(int command) {
    switch (command) {
        case cmd::kSetTexture:
        case cmd::kAddFurniture:
        case cmd::kAddLight:
        case cmd::kAddPicture:
        case cmd::kAddText3D:
        case cmd::kSaveViewPoint:
            return true;
        default:
            return false;
    }
}

// The edit mode of each toggled 3D mode command.
std::optional<int> ToggledModeOf(int command) {
    switch (command) {
        case cmd::kWallItemsMode:
            return EditMode::kDoorWindow;
        case cmd::kCopyTextureMode:
            return EditMode::kCopyTexture;
        case cmd::kCopySplitLineMode:
            return EditMode::kCopySplitLine;
        default:
            return std::nullopt;
    }
}

// The background value each background command selects; the item is checked when it equals the
// document's choice.
std::optional<int32_t> BackgroundOf(int command) {
    switch (command) {
        case cmd::kBackgroundGreyBlue:
            return kGreyBlueBackground;
        case cmd::kBackgroundWhite:
            return kWhiteBackground;
        case cmd::kBackgroundBlack:
            return kBlackBackground;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool IsFileCommandEnabled(const CommandContext& context) {
    // The show-mode states are tested first; any other mode, ordinary editing included, falls to
    // the drawing test, so a drawing in progress turns the file commands off.
    switch (context.editMode) {
        case EditMode::kShow:
        case EditMode::kShowWithRecording:
        case kShowPlayerIdle:
            return true;
        case EditMode::kShowRecording:
        case EditMode::kShowPlayback:
            return false;
        default:
            return !context.drawingInProgress;
    }
}

std::optional<CommandUpdate> GetCommandUpdate(int command, const CommandContext& context) {
    // The handler is tested before the document, so a command without a handler is disabled even
    // when there is no document.
    if (!context.hasHandler) {
        return Enabled(false);
    }
    if (!context.hasDocument) {
        // Without a document, every command that has a handler is left as it is.
        return std::nullopt;
    }
    const int mode = context.editMode;
    const bool drawing = context.drawingInProgress;
    if (IsFileOrOutputCommand(command)) {
        return Enabled(IsFileCommandEnabled(context));
    }
    if (IsNotWhileDrawingCommand(command)) {
        return Enabled(!drawing);
    }
    if (const std::optional<int> toggled = ToggledModeOf(command)) {
        // Without a face editor the door and window mode has nothing to open.
        const bool usable = command != cmd::kWallItemsMode || context.faceEditorInstalled;
        // Checked when the document's edit mode is the command's own mode, so at most one of the
        // three toggles is checked.
        return EnabledAndChecked(!drawing && usable, mode == *toggled);
    }
    if (const std::optional<int32_t> background = BackgroundOf(command)) {
        return EnabledAndChecked(true, context.backgroundChoice == *background);
    }
    if (command == cmd::kViewSolid || command == cmd::kViewWireframe) {
        // Solid is checked while wireframe is false and Wireframe while it is true; both stay
        // enabled.
        return EnabledAndChecked(true, context.wireframe == (command == cmd::kViewWireframe));
    }
    switch (command) {
        case cmd::kFileOpen:
            // Open also waits for loading, which ReadCommandContext copies from busy.
            return Enabled(!context.loading && IsFileCommandEnabled(context));
        case cmd::kAddDesign:
        case cmd::kImportSelection:
            // Adding a design or importing stays off in show mode, even where the file rule allows
            // it.
            return Enabled(IsFileCommandEnabled(context) && !context.showMode);
        case cmd::kFileSave:
            // In show mode Save ignores the drawing flag and is off only while recording or
            // playing back, besides needing changes.
            if (context.showMode) {
                return Enabled(context.modified && mode != EditMode::kShowRecording &&
                               mode != EditMode::kShowPlayback);
            }
            return Enabled(context.modified && !drawing);
        case cmd::kExportSelection:
        case cmd::kExportPackagedModel:
            return Enabled(context.objectSelected);
        case cmd::kUndo:
            return Enabled(!drawing && !context.undoEmpty && !context.busy);
        case cmd::kRedo:
            return Enabled(!drawing && !context.redoEmpty && !context.busy);
        case cmd::kSelectObjects:
            if (mode == EditMode::kCopyTexture || mode == EditMode::kCopySplitLine) {
                // In the two copy modes Select is enabled and unchecked, whether or not a drawing
                // is in progress.
                return EnabledAndChecked(true, false);
            }
            return EnabledAndChecked(
                !drawing, mode == 0 || context.planEditModeClass == kSelectionModeClassOfPlan);
        case cmd::kPaste:
        case cmd::kPasteHere:
            return Enabled(context.hasCopy);
        case cmd::kToggleSnap:
            return EnabledAndChecked(true, context.snap);
        case cmd::kFixedWallAngle:
            return EnabledAndChecked(true, context.fixedWallAngle);
        case cmd::kMoveToGround:
            return Enabled(context.movableObjectPicked);
        case cmd::kReplace:
            return Enabled(context.replaceableSelected && !context.busy);
        case cmd::kMoveLock:
            return EnabledAndChecked(!drawing, context.moveLock);
        case cmd::kShadowReverse:
            return EnabledAndChecked(true, context.shadowReverse);
        case cmd::kPrintPlanSelection:
            return EnabledAndChecked(true, context.printPlanSelection);
        case cmd::kShowSurfacePlanDrawing:
            // Enabled only in the three single-surface modes, the only modes in which
            // ReadSceneFacts sets surfaceShowsPlan.
            return EnabledAndChecked(mode == EditMode::kWallSelected ||
                                         mode == EditMode::kFloorSelected ||
                                         mode == EditMode::kCeilingSelected,
                                     context.surfaceShowsPlan);
        case cmd::kShowModeButton:
        case cmd::kMenuShowMode:
            // Show Mode is checked while in show mode and enabled only outside it with no drawing
            // in progress; Edit Mode below mirrors it.
            return EnabledAndChecked(!context.showMode && !drawing, context.showMode);
        case cmd::kEditModeButton:
        case cmd::kMenuEditMode:
            // Show mode 911 ends in 1 but draws nothing.
            return EnabledAndChecked(context.showMode && (!drawing || mode == EditMode::kShow),
                                     !context.showMode);
        default:
            // Any other command with a handler is left unchanged.
            return std::nullopt;
    }
}

namespace {

// The selection list of the surfaces an edit mode of one selected surface
// works on; none in any other mode.
std::optional<int> SurfaceTypeOfMode(int editMode) {
    switch (editMode) {
        case EditMode::kWallSelected:
            return kWallObjectType;
        case EditMode::kFloorSelected:
            return kFloorObjectType;
        case EditMode::kCeilingSelected:
            return kCeilingObjectType;
        default:
            return std::nullopt;
    }
}

void ReadSceneFacts(CDesignScene& scene, CommandContext& context) {
    // Walks the type codes from the model type through the ceiling type; any non-empty selection
    // among them sets objectSelected.
    for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
        if (!scene.Selected(type).empty()) {
            context.objectSelected = true;
        }
    }
    context.replaceableSelected =
        !scene.Selected(kModelObjectType).empty() || !scene.Selected(kPhotoObjectType).empty();
    if (const std::optional<int> type = SurfaceTypeOfMode(context.editMode)) {
        const std::vector<CDesignObject*>& selected = scene.Selected(*type);
        // An empty selection leaves surfaceShowsPlan at false.
        if (!selected.empty()) {
            // Only the first selected surface counts; an object that is no C3DObject leaves the
            // flag false.
            const auto* surface = dynamic_cast<const C3DObject*>(selected.front());
            context.surfaceShowsPlan = surface != nullptr && surface->GetPlanSymbolShown() != 0;
        }
    }
}

}  // namespace

CommandContext ReadCommandContext(const CHousDoc* document) {
    CommandContext context;
    if (document == nullptr) {
        // A null document keeps the defaults, hasDocument false among them.
        return context;
    }
    context.hasDocument = true;
    context.editMode = document->GetEditMode();
    context.showMode = document->GetShowMode() != 0;
    context.drawingInProgress = document->IsDrawingInProgress();
    context.busy = document->GetBusy() != 0;
    // The design loader keeps the document busy while it reads a file.
    context.loading = context.busy;
    context.modified = document->GetDesignModified() != 0;
    context.undoEmpty = document->IsUndoEmpty();
    context.redoEmpty = document->IsRedoEmpty();
    using Kind = CHousDoc::PickedKind;
    // Any one of the four picked kinds is enough.
    for (Kind kind : {Kind::Model, Kind::Wall, Kind::Photo, Kind::Text3D}) {
        if (document->GetPickedObject(kind) != nullptr) {
            context.movableObjectPicked = true;
        }
    }
    context.snap = document->GetSnapToTolerance() != 0;
    context.fixedWallAngle = document->GetFixedWallAngle() != 0;
    context.moveLock = document->Settings().wallLock != 0;
    context.shadowReverse = document->GetShadowReverse() != 0;
    context.backgroundChoice = document->GetBackgroundChoice();
    // Without a 3D view, wireframe and all the selection facts stay false.
    if (I3DView* view = document->Get3DView()) {
        context.wireframe = view->IsWireframe();
        if (CDesignScene* scene = view->GetScene()) {
            ReadSceneFacts(*scene, context);
        }
    }
    return context;
}

bool HasCheckMark(int command) {
    // Display commands count as check items before any rule is asked.
    if (std::ranges::find(CDisplayCommands::GetCommands(), command) !=
        CDisplayCommands::GetCommands().end()) {
        return true;
    }
    // A context with a document and a handler but every other field at its default. Any command
    // whose rule gives a check value has one here, whatever that value is.
    CommandContext context;
    context.hasDocument = true;
    context.hasHandler = true;
    const std::optional<CommandUpdate> update = GetCommandUpdate(command, context);
    // A command with no rule of its own counts as having no check mark.
    return update && update->checked.has_value();
}
