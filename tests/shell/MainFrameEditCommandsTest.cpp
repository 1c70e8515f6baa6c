/*
 * Tests the main frame's edit commands against a test scene and document: undo and redo, edit-mode
 * switches, drawing tools, option toggles, moving to the ground, surface plan drawing, boundary
 * values, mirroring, and copy and paste. The fixture hands CMainFrameEditCommands the document and
 * a fake plan-windows object that records the calls the commands make. The 3D view and plan view
 * fixtures record refresh hints, repaints, redraws and paste counts. Each test checks the document
 * state, the design-modified flag and those records after the commands run.
 */
#include "shell/mainframe/MainFrameEditCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"
#include "document/EditMode.h"
#include "objects/FloorObject.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "shell/mainframe/CommandUpdateRules.h"

namespace {

// Records each plan-window request as a string, in call order, so tests can compare the exact
// sequence.
class FakePlanWindows : public IPlanCommandWindows {
public:
    void RunShowShapes() override { calls.emplace_back("show shapes"); }
    void FocusPlanView() override { calls.emplace_back("focus"); }

    std::vector<std::string> calls;
};

}  // namespace

class MainFrameEditCommandsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Both must be set before any command runs; a command object with no document does
        // nothing, as the detached test shows.
        commands.SetDocument(doc.get());
        commands.SetPlanWindows(&windows);
    }

    // The scene owns what it lists.
    template <class Object>
    Object* Add(int type, bool select = true) {
        auto object = std::make_unique<Object>();
        Object* added = object.get();
        // After release the scene holds the object, and the returned raw pointer lets the test
        // inspect it while the scene keeps it.
        scene->AddObjectIfAbsent(type, object.release());
        // Most tests act on the selection, so adding selects by default; pass false for an object
        // that must stay untouched.
        if (select) {
            scene->SelectObject(type, added);
        }
        return added;
    }

    CMainFrameEditCommands commands;
    FakePlanWindows windows;
};

TEST_F(MainFrameEditCommandsTest, UndoAndRedoBothLeaveTheDesignModified) {
    // After undo, save and redo the redone change is not on disk, so closing
    // must still ask to save it.
    doc->SetDesignModified(0);
    // The flag is cleared before each command so the 1 checked after it comes from that command
    // alone.
    commands.OnUndo();
    EXPECT_EQ(doc->GetDesignModified(), 1);
    doc->SetDesignModified(0);
    commands.OnRedo();
    EXPECT_EQ(doc->GetDesignModified(), 1);
    // One full refresh per command: undo and redo each redraw the whole 3D view.
    EXPECT_EQ(view3D.hints, (std::vector<int>{kFullRefreshHint, kFullRefreshHint}));
}

TEST_F(MainFrameEditCommandsTest, CommandsWithoutADocumentDoNothing) {
    // A second command object with windows but no document; every command must return early,
    // touching neither the windows nor the 3D view.
    CMainFrameEditCommands detached;
    detached.SetPlanWindows(&windows);
    detached.OnUndo();
    detached.OnRedo();
    detached.OnPlanDrawingTool(EditMode::kLine);
    detached.OnReadBoundaryValues();
    detached.OnMirror(1);
    detached.OnMoveToGround();
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_TRUE(view3D.hints.empty());
}

TEST_F(MainFrameEditCommandsTest, ModeCommandsToggleBackToSelecting) {
    struct Case {
        int from;
        int toggled;
        int to;
    };
    // Toggling the mode already set goes back to 0, selecting; toggling a different mode, even
    // from a copy mode, switches to it. From kDoorWindow, toggling kDoorWindow gives 0.
    const Case cases[] = {
        {0, EditMode::kDoorWindow, EditMode::kDoorWindow},
        {EditMode::kDoorWindow, EditMode::kDoorWindow, 0},
        {EditMode::kCopyTexture, EditMode::kCopySplitLine, EditMode::kCopySplitLine},
        {EditMode::kCopyTexture, EditMode::kCopyTexture, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " " << c.toggled);
        doc->SetEditMode(c.from);
        commands.ToggleEditMode(c.toggled);
        EXPECT_EQ(doc->GetEditMode(), c.to);
    }
    doc->SetEditMode(EditMode::kWallSelected);
    // Select objects returns to mode 0 from the wall-selected mode as well.
    commands.OnSelectObjects();
    EXPECT_EQ(doc->GetEditMode(), 0);
}

TEST_F(MainFrameEditCommandsTest, DrawingToolShowsHiddenShapesFirst) {
    struct Case {
        const char* name;
        bool shapesShown;
        int from;
        int to;
        std::vector<std::string> calls;
    };
    // Hidden shapes are shown before the tool is set and the plan focused; a mode already on kLine
    // does nothing, and during wall drawing the shapes are still shown but the mode stays and the
    // plan is not focused.
    const Case cases[] = {
        {"shown", true, 0, EditMode::kLine, {"focus"}},
        {"hidden", false, 0, EditMode::kLine, {"show shapes", "focus"}},
        {"already the tool", true, EditMode::kLine, EditMode::kLine, {}},
        {"drawing", false, EditMode::kWallDrawing, EditMode::kWallDrawing, {"show shapes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 sets every bit for the shown case; the hidden case clears only the 0x80 bit.
        doc->Settings().show2DState = c.shapesShown ? -1 : ~0x80;
        doc->SetEditMode(c.from);
        // Cleared per case so each case's calls are compared on their own.
        windows.calls.clear();
        commands.OnPlanDrawingTool(EditMode::kLine);
        EXPECT_EQ(doc->GetEditMode(), c.to);
        EXPECT_EQ(windows.calls, c.calls);
    }
}

TEST_F(MainFrameEditCommandsTest, SwitchesFlipAndTheRulesShowThem) {
    // The command context is what the update rules read, so comparing it before and after shows
    // each toggle is visible to the menus.
    const CommandContext before = ReadCommandContext(doc.get());
    commands.OnToggleSnap();
    commands.OnToggleFixedWallAngle();
    commands.OnToggleMoveLock();
    commands.OnToggleShadowReverse();
    const CommandContext after = ReadCommandContext(doc.get());
    EXPECT_NE(after.snap, before.snap);
    EXPECT_NE(after.fixedWallAngle, before.fixedWallAngle);
    EXPECT_NE(after.moveLock, before.moveLock);
    EXPECT_NE(after.shadowReverse, before.shadowReverse);
    // Four toggles, but only one full refresh hint reaches the 3D view.
    EXPECT_EQ(view3D.hints, (std::vector<int>{kFullRefreshHint}));
    commands.OnToggleSnap();
    // A second snap toggle restores the first value, so each toggle flips rather than sets.
    EXPECT_EQ(ReadCommandContext(doc.get()).snap, before.snap);
}

TEST_F(MainFrameEditCommandsTest, MoveToGroundPutsTheSelectionOnTheFloorAndModifiesTheDesign) {
    auto* model = Add<CModelObject>(kModelObjectType);
    model->SetPosition(10.0f, 80.0f, 5.0f);
    // Picking makes the model the movable object the update rules look for; the check below
    // confirms it before the move.
    doc->SetPickedObject(CHousDoc::PickedKind::Model, model);
    doc->SetDesignModified(0);
    EXPECT_TRUE(ReadCommandContext(doc.get()).movableObjectPicked);

    commands.OnMoveToGround();

    // The y of 80 is replaced by the current floor's height.
    EXPECT_FLOAT_EQ(model->GetPosition().y, scene->GetCurrentFloorHeight());
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_GT(view3D.repaints, 0);
}

TEST_F(MainFrameEditCommandsTest, SurfacePlanDrawingTogglesTheSelectedSurfacesOfTheMode) {
    auto* first = Add<CWallObject>(kWallObjectType);
    auto* second = Add<CWallObject>(kWallObjectType);
    auto* unselected = Add<CWallObject>(kWallObjectType, false);
    auto* floor = Add<CFloorObject>(kFloorObjectType);
    // second starts with its plan symbol hidden, so each selected surface is flipped on its own:
    // first goes 1 to 0, second 0 to 1.
    second->SetPlanSymbolShown(0);
    // In the wall-selected mode only walls count: the floor, though selected, keeps its symbol.
    doc->SetEditMode(EditMode::kWallSelected);
    doc->SetDesignModified(0);
    EXPECT_TRUE(ReadCommandContext(doc.get()).surfaceShowsPlan);

    commands.OnToggleSurfacePlanDrawing();

    EXPECT_EQ(first->GetPlanSymbolShown(), 0);
    EXPECT_EQ(second->GetPlanSymbolShown(), 1);
    EXPECT_EQ(unselected->GetPlanSymbolShown(), 1);
    EXPECT_EQ(floor->GetPlanSymbolShown(), 1);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(view3D.hints.back(), kFullRefreshHint);
    EXPECT_FALSE(ReadCommandContext(doc.get()).surfaceShowsPlan);

    // Outside the three modes of one selected surface nothing changes.
    doc->SetEditMode(EditMode::kFurnitureSelected);
    // kFurnitureSelected is not one of the surface modes, so first stays at 0.
    commands.OnToggleSurfacePlanDrawing();
    EXPECT_EQ(first->GetPlanSymbolShown(), 0);
}

TEST_F(MainFrameEditCommandsTest, BoundaryValuesOfThePickedSurfaceGoToTheWallBar) {
    struct Case {
        const char* name;
        CHousDoc::PickedKind kind;
        std::string top;
        std::string bottom;
    };
    // A ceiling at 250.5 sets the top edit and leaves the bottom at 40; a floor at 250.5 sets the
    // bottom and leaves the top at 300. The fraction is kept in the text.
    const Case cases[] = {
        {"ceiling keeps the bottom", CHousDoc::PickedKind::Ceiling, "250.5", "40"},
        {"floor keeps the top", CHousDoc::PickedKind::Floor, "300", "250.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWallObject surface;
        surface.SetPosition(0.0f, 250.5f, 0.0f);
        // The surface lives only in this pass, so the picked pointer is cleared at the end of each
        // pass before it goes out of scope.
        doc->SetPickedObject(c.kind, &surface);
        planView.frame.wallBar = {{IPlanFrame::kWallTopEdit, "300"},
                                  {IPlanFrame::kWallBottomEdit, "40"},
                                  {IPlanFrame::kWallThicknessEdit, "15"}};
        commands.OnReadBoundaryValues();
        EXPECT_EQ(planView.frame.wallBar[IPlanFrame::kWallTopEdit], c.top);
        EXPECT_EQ(planView.frame.wallBar[IPlanFrame::kWallBottomEdit], c.bottom);
        doc->SetPickedObject(c.kind, nullptr);
    }

    // A wall gives both: its bottom and its top, bottom plus height.
    planView.frame.wallBar = {{IPlanFrame::kWallTopEdit, "300"},
                              {IPlanFrame::kWallBottomEdit, "40"},
                              {IPlanFrame::kWallThicknessEdit, "15"}};
    CWallObject* wall = scene->AddWallFromOutline({{0, 0}, {100, 0}, {100, 10}, {0, 10}});
    ASSERT_NE(wall, nullptr);
    doc->SetPickedObject(CHousDoc::PickedKind::Wall, wall);
    // The bar is set to 1 and 0 so the values read afterwards must come from the wall, not from
    // the bar.
    planView.frame.wallBar[IPlanFrame::kWallTopEdit] = "1";
    planView.frame.wallBar[IPlanFrame::kWallBottomEdit] = "0";
    commands.OnReadBoundaryValues();
    EXPECT_EQ(planView.frame.wallBar[IPlanFrame::kWallTopEdit], "300");
    EXPECT_EQ(planView.frame.wallBar[IPlanFrame::kWallBottomEdit], "40");
    EXPECT_DOUBLE_EQ(doc->GetWallTop(), 150.0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainFrameEditCommandsTest, InvertedBoundaryValuesAreRefusedAndTheBarShowsTheKeptOnes) {
    // Bottom 250 above top 100 is refused with one message, the document keeps its top of 130, and
    // the bar is rewritten from the kept values instead of showing the refused ones.
    doc->SetWallValues(130.0, 0.0, 7.5);
    planView.frame.wallBar = {{IPlanFrame::kWallTopEdit, "100"},
                              {IPlanFrame::kWallBottomEdit, "250"},
                              {IPlanFrame::kWallThicknessEdit, "15"}};
    commands.ApplyBoundaryValues();
    EXPECT_EQ(messages, (std::vector<std::string>{"下限值高於上限值!"}));
    EXPECT_DOUBLE_EQ(doc->GetWallTop(), 130.0);
    EXPECT_EQ(planView.frame.wallBar[IPlanFrame::kWallTopEdit], "260");
    EXPECT_EQ(planView.frame.wallBar[IPlanFrame::kWallBottomEdit], "0");

    // Nothing picked: nothing read and nothing applied.
    planView.frame.wallBar[IPlanFrame::kWallTopEdit] = "100";
    // With nothing picked, reading leaves the bar's 100 as it is.
    commands.OnReadBoundaryValues();
    EXPECT_EQ(planView.frame.wallBar[IPlanFrame::kWallTopEdit], "100");
}

TEST_F(MainFrameEditCommandsTest, MirrorFlipsTheSelectedFurnitureAndModifiesTheDesign) {
    auto* selected = Add<CModelObject>(kModelObjectType);
    auto* other = Add<CModelObject>(kModelObjectType, false);
    doc->SetDesignModified(0);

    // Mirror modes combine as bits: 0 with 1 gives 1, then with 2 gives 3, and 1 again clears that
    // bit to leave 2.
    commands.OnMirror(1);
    EXPECT_EQ(selected->GetMirrorMode(), 1);
    commands.OnMirror(2);
    EXPECT_EQ(selected->GetMirrorMode(), 3);
    commands.OnMirror(1);
    EXPECT_EQ(selected->GetMirrorMode(), 2);
    // The unselected model is never flipped.
    EXPECT_EQ(other->GetMirrorMode(), 0);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_GT(planView.redraws, 0);
}

// Every paste of one copy passes a count one higher; a new copy starts
// again at 1, and nothing pastes once the copied objects are gone.
TEST_F(MainFrameEditCommandsTest, PasteCountGrowsWithEachPasteAndCopyResetsIt) {
    // The fake 3D view is pointed at the document's copy buffer so pasting sees what OnCopy
    // stored.
    view3D.copyBuffer = &doc->GetCopyBuffer();
    auto* model = Add<CModelObject>(kModelObjectType);
    EXPECT_FALSE(commands.HasCopy());
    commands.OnCopy();
    ASSERT_TRUE(commands.HasCopy());
    commands.PasteObjects(std::nullopt);
    commands.PasteObjects(std::nullopt);
    commands.OnCopy();
    commands.PasteObjects(std::nullopt);
    // The third paste follows a new copy, so its count starts again at 1.
    EXPECT_EQ(view3D.pasteCounts, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(doc->GetDesignModified(), 1);

    // Releasing the copied object empties the copy, so the next paste records no count.
    doc->ReleaseCopiedObject(model);
    EXPECT_FALSE(commands.HasCopy());
    commands.PasteObjects(std::nullopt);
    EXPECT_EQ(view3D.pasteCounts.size(), 3u);
}
