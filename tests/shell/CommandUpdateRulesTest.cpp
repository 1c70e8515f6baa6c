/*
 * Table tests for GetCommandUpdate, which maps a command id and a CommandContext to an optional
 * CommandUpdate of an enabled flag and an optional check mark. Context builds the base state from
 * an edit mode number, and each test then changes the flags its rule reads. EnabledOf reduces an
 * update to its enabled flag, or to nullopt when the rule leaves the item alone. The cases cover
 * the file, save, undo, mode, switch, selection, surface, show/edit, handler, fill and background
 * rules.
 */
#include "shell/mainframe/CommandUpdateRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/menus/CommandIds.h"

namespace {

CommandContext Context(int editMode) {
    CommandContext context;
    context.hasDocument = true;
    context.hasHandler = true;
    context.editMode = editMode;
    // Modes 911 to 916 inclusive are show mode; 950 and 1100 are not.
    context.showMode = editMode >= 911 && editMode <= 916;
    // Any mode ending in digit 1 counts as drawing: 21, 171, 601, 651, and also 911, which is show
    // mode as well.
    context.drawingInProgress = editMode % 10 == 1;
    return context;
}

// The check part of the update is ignored here; nullopt means the rule leaves the item untouched.
std::optional<bool> EnabledOf(int command, const CommandContext& context) {
    const std::optional<CommandUpdate> update = GetCommandUpdate(command, context);
    if (!update) {
        return std::nullopt;
    }
    return update->enabled;
}

}  // namespace

TEST(CommandUpdateRulesTest, FileRuleFollowsTheShowModeStatesAndDrawing) {
    struct Case {
        int editMode;
        bool enabled;
    };
    // Worked cases: 21 and 601 are drawing in edit mode, so disabled; 911 is drawing by the digit
    // rule yet enabled in show mode; 912 and 914 are show-mode states that disable; 950 is outside
    // show mode and not drawing, so enabled.
    const Case cases[] = {
        {0, true},    {911, true},  {915, true},  {916, true}, {912, false}, {914, false},
        {21, false},  {601, false}, {651, false}, {20, true},  {600, true},  {210, true},
        {1100, true}, {1200, true}, {171, false}, {50, true},  {950, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editMode);
        const CommandContext context = Context(c.editMode);
        EXPECT_EQ(IsFileCommandEnabled(context), c.enabled);
        // Each of these commands follows IsFileCommandEnabled exactly.
        for (int command : {cmd::kFileNew, cmd::kFileSaveAs, cmd::kSave3DImage, cmd::kPrint3D,
                            cmd::kCostEstimate, cmd::kOptions, cmd::kShowcaseManage}) {
            EXPECT_EQ(EnabledOf(command, context), c.enabled) << command;
        }
        // Open also waits for a design being read.
        EXPECT_EQ(EnabledOf(cmd::kFileOpen, context), c.enabled);
        // The same context with loading set disables Open in every mode, even where the file rule
        // enables it.
        CommandContext loading = context;
        loading.loading = true;
        EXPECT_EQ(EnabledOf(cmd::kFileOpen, loading), false);
        // Adding a design or a selection is for edit mode only.
        EXPECT_EQ(EnabledOf(cmd::kAddDesign, context), c.enabled && !context.showMode);
        EXPECT_EQ(EnabledOf(cmd::kImportSelection, context), c.enabled && !context.showMode);
    }
}

TEST(CommandUpdateRulesTest, SaveNeedsAModifiedDesign) {
    struct Case {
        int editMode;
        bool modified;
        bool enabled;
    };
    // Save is the file rule and modified together: 911 modified is on, 912 modified is off through
    // the file rule, and 0 unmodified is off.
    const Case cases[] = {
        {0, false, false},   {0, true, true},    {21, true, false},   {911, true, true},
        {911, false, false}, {912, true, false}, {914, true, false},  {915, true, true},
        {916, true, true},   {1100, true, true}, {601, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.editMode << (c.modified ? " modified" : ""));
        CommandContext context = Context(c.editMode);
        context.modified = c.modified;
        EXPECT_EQ(EnabledOf(cmd::kFileSave, context), c.enabled);
    }
}

TEST(CommandUpdateRulesTest, UndoAndRedoWaitForHistoryAndAnEndedDrawing) {
    struct Case {
        const char* name;
        int editMode;
        bool busy;
        bool empty;
        bool enabled;
    };
    const Case cases[] = {
        {"idle with history", 0, false, false, true},
        {"nothing to replay", 0, false, true, false},
        {"busy", 0, true, false, false},
        {"drawing", 21, false, false, false},
        {"selection", 210, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandContext undo = Context(c.editMode);
        undo.busy = c.busy;
        undo.undoEmpty = c.empty;
        // The other stack is given the opposite emptiness, so the result can only come from the
        // command's own stack.
        undo.redoEmpty = !c.empty;
        EXPECT_EQ(EnabledOf(cmd::kUndo, undo), c.enabled);
        CommandContext redo = Context(c.editMode);
        redo.busy = c.busy;
        redo.redoEmpty = c.empty;
        redo.undoEmpty = !c.empty;
        EXPECT_EQ(EnabledOf(cmd::kRedo, redo), c.enabled);
    }
}

TEST(CommandUpdateRulesTest, SelectObjectsIsCheckedWhenIdleOrSelecting) {
    struct Case {
        int editMode;
        int planClass;
        CommandUpdate update;
    };
    // CommandUpdate is enabled then checked: checked only in 0 and 210, and drawing (21) disables
    // it.
    const Case cases[] = {
        {0, 0, {true, true}},      {210, 930, {true, true}}, {20, 920, {true, false}},
        {21, 920, {false, false}}, {1100, 0, {true, false}}, {1200, 0, {true, false}},
        {50, 0, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editMode);
        CommandContext context = Context(c.editMode);
        context.planEditModeClass = c.planClass;
        EXPECT_EQ(GetCommandUpdate(cmd::kSelectObjects, context), c.update);
    }
}

TEST(CommandUpdateRulesTest, ModeTogglesAreCheckedInTheirModeAndOffWhileDrawing) {
    struct Case {
        int command;
        int editMode;
        bool faceEditor;
        CommandUpdate update;
    };
    // Wall items mode needs the face editor and is checked only in 50; copy texture is checked in
    // 1100, copy split line in 1200; 31 and 611 are drawing, so both are off.
    const Case cases[] = {
        {cmd::kWallItemsMode, 50, true, {true, true}},
        {cmd::kWallItemsMode, 0, true, {true, false}},
        {cmd::kWallItemsMode, 31, true, {false, false}},
        {cmd::kWallItemsMode, 0, false, {false, false}},
        {cmd::kCopyTextureMode, 1100, false, {true, true}},
        {cmd::kCopyTextureMode, 1200, false, {true, false}},
        {cmd::kCopySplitLineMode, 1200, false, {true, true}},
        {cmd::kCopySplitLineMode, 611, false, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.command << " in " << c.editMode);
        CommandContext context = Context(c.editMode);
        context.faceEditorInstalled = c.faceEditor;
        EXPECT_EQ(GetCommandUpdate(c.command, context), c.update);
    }
}

TEST(CommandUpdateRulesTest, SwitchesAreCheckedByTheirFlags) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        CommandContext context = Context(0);
        context.snap = on;
        context.fixedWallAngle = on;
        context.moveLock = on;
        context.printPlanSelection = on;
        context.shadowReverse = on;
        const CommandUpdate update{true, on};
        EXPECT_EQ(GetCommandUpdate(cmd::kToggleSnap, context), update);
        EXPECT_EQ(GetCommandUpdate(cmd::kFixedWallAngle, context), update);
        EXPECT_EQ(GetCommandUpdate(cmd::kMoveLock, context), update);
        EXPECT_EQ(GetCommandUpdate(cmd::kPrintPlanSelection, context), update);
        EXPECT_EQ(GetCommandUpdate(cmd::kShadowReverse, context), update);
    }
    // While drawing, move lock is disabled but still shows its flag as the check mark.
    CommandContext drawing = Context(21);
    drawing.moveLock = true;
    EXPECT_EQ(GetCommandUpdate(cmd::kMoveLock, drawing), (CommandUpdate{false, true}));
}

TEST(CommandUpdateRulesTest, SelectionCommandsNeedWhatTheyWorkOn) {
    CommandContext context = Context(0);
    // With nothing copied or selected every one of these is off; each flag set below enables only
    // the commands that need it.
    for (int command : {cmd::kPaste, cmd::kPasteHere, cmd::kExportSelection,
                        cmd::kExportPackagedModel, cmd::kMoveToGround, cmd::kReplace}) {
        EXPECT_EQ(EnabledOf(command, context), false) << command;
    }
    context.hasCopy = true;
    EXPECT_EQ(EnabledOf(cmd::kPaste, context), true);
    EXPECT_EQ(EnabledOf(cmd::kPasteHere, context), true);
    context.objectSelected = true;
    EXPECT_EQ(EnabledOf(cmd::kExportSelection, context), true);
    EXPECT_EQ(EnabledOf(cmd::kExportPackagedModel, context), true);
    // A selection alone is not enough for MoveToGround; it also needs movableObjectPicked.
    EXPECT_EQ(EnabledOf(cmd::kMoveToGround, context), false);
    context.movableObjectPicked = true;
    EXPECT_EQ(EnabledOf(cmd::kMoveToGround, context), true);
    // Only furniture and photos are replaced from the library.
    EXPECT_EQ(EnabledOf(cmd::kReplace, context), false);
    context.replaceableSelected = true;
    EXPECT_EQ(EnabledOf(cmd::kReplace, context), true);
    // busy disables Replace even with a replaceable selection.
    context.busy = true;
    EXPECT_EQ(EnabledOf(cmd::kReplace, context), false);
}

TEST(CommandUpdateRulesTest, SurfacePlanDrawingOnlyForOneSelectedSurfaceKind) {
    struct Case {
        int editMode;
        bool shows;
        CommandUpdate update;
    };
    // 210 and 250 are enabled, 220 is enabled unchecked, and 216, 200 and 0 are disabled; the
    // check follows surfaceShowsPlan in 210, 220, 250 and 200, but stays off in 216 and 0 whatever
    // the flag.
    const Case cases[] = {
        {210, true, {true, true}},    {220, false, {true, false}}, {250, true, {true, true}},
        {216, false, {false, false}}, {200, true, {false, true}},  {0, false, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editMode);
        CommandContext context = Context(c.editMode);
        context.surfaceShowsPlan = c.shows;
        EXPECT_EQ(GetCommandUpdate(cmd::kShowSurfacePlanDrawing, context), c.update);
    }
}

TEST(CommandUpdateRulesTest, ModeCommandsOfferTheOtherMode) {
    struct Case {
        int editMode;
        CommandUpdate showMode;
        CommandUpdate editModeUpdate;
    };
    // Show-mode items are enabled only outside show mode and while not drawing; edit-mode items
    // are enabled in show mode, including 911, which Context also marks as drawing.
    const Case cases[] = {
        {0, {true, false}, {false, true}},
        {21, {false, false}, {false, true}},
        {911, {false, true}, {true, false}},
        {915, {false, true}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editMode);
        const CommandContext context = Context(c.editMode);
        EXPECT_EQ(GetCommandUpdate(cmd::kShowModeButton, context), c.showMode);
        EXPECT_EQ(GetCommandUpdate(cmd::kMenuShowMode, context), c.showMode);
        EXPECT_EQ(GetCommandUpdate(cmd::kEditModeButton, context), c.editModeUpdate);
        EXPECT_EQ(GetCommandUpdate(cmd::kMenuEditMode, context), c.editModeUpdate);
    }
}

TEST(CommandUpdateRulesTest, CommandsWithoutAHandlerAreDisabledAndOthersLeftAlone) {
    CommandContext context = Context(0);
    context.hasCopy = true;
    context.hasHandler = false;
    // Without a handler every item here, Exit included, is disabled with its check left unchanged.
    for (int command : {cmd::kPaste, cmd::kFileNew, cmd::kShadowReverseButton, cmd::kExit}) {
        EXPECT_EQ(GetCommandUpdate(command, context), (CommandUpdate{false, std::nullopt}))
            << command;
    }
    context.hasHandler = true;
    // With a handler these commands get no update at all.
    for (int command : {cmd::kExit, cmd::kMirrorLeftRight, cmd::kReadBoundaryValues}) {
        EXPECT_EQ(GetCommandUpdate(command, context), std::nullopt) << command;
    }
    // Without a document the handlers do nothing, and the items stay as they are.
    CommandContext noDocument;
    noDocument.hasHandler = true;
    EXPECT_EQ(GetCommandUpdate(cmd::kUndo, noDocument), std::nullopt);
}

TEST(CommandUpdateRulesTest, TheFillModeInUseIsChecked) {
    CommandContext context = Context(0);
    // Exactly one of the two fill items is checked at a time, and both stay enabled.
    for (const bool wireframe : {false, true}) {
        context.wireframe = wireframe;
        EXPECT_EQ(GetCommandUpdate(cmd::kViewSolid, context), (CommandUpdate{true, !wireframe}));
        EXPECT_EQ(GetCommandUpdate(cmd::kViewWireframe, context), (CommandUpdate{true, wireframe}));
    }
    // The menu makes them items that can show the mark.
    EXPECT_TRUE(HasCheckMark(cmd::kViewSolid));
    EXPECT_TRUE(HasCheckMark(cmd::kViewWireframe));
}

TEST(CommandUpdateRulesTest, BackgroundItemOfTheCurrentChoiceIsChecked) {
    CommandContext context = Context(0);
    // Choice 1 checks the white item only; the others stay enabled and unchecked.
    context.backgroundChoice = 1;
    EXPECT_EQ(GetCommandUpdate(cmd::kBackgroundWhite, context), (CommandUpdate{true, true}));
    EXPECT_EQ(GetCommandUpdate(cmd::kBackgroundBlack, context), (CommandUpdate{true, false}));
    EXPECT_EQ(GetCommandUpdate(cmd::kBackgroundGreyBlue, context), (CommandUpdate{true, false}));
}
