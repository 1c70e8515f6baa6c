/*
 * Builds a fresh main window, adds one L-shaped wall to its 3D scene and selects it. It checks
 * that the 3D view's wall menu offers the add-another and inner-edge commands, and that two of
 * them add a floor and, through the real shelf board dialog, a board wall. ShelfBoardAnswer fills
 * that dialog's thickness and base fields as a user would and presses OK. The test then checks the
 * board's height span and that the plan's wall bar texts are unchanged.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FreshMainWindow.h"
#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/H2DChild.h"
#include "plan2d/ShelfBoardDlg.h"
#include "plan2d/ShelfBoardRules.h"
#include "shell/mainframe/MainFrame.h"
#include "support/GuiEventLoop.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/HousView.h"

namespace {

// Fills the shelf board dialog as a person would and confirms it.
class ShelfBoardAnswer : public wxModalDialogHook {
public:
    ShelfBoardAnswer() { Register(); }
    ~ShelfBoardAnswer() override { Unregister(); }

    // Counts the dialogs entered, so the test can check the command asked exactly once.
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override {
        ++shown;
        // The fill-in is queued so it runs inside the dialog's modal loop, after Enter returns
        // wxID_NONE. If OK did not close the dialog, EndModal(wxID_CANCEL) ends it so the test
        // cannot hang.
        dialog->CallAfter([dialog] {
            for (const auto& [id, text] : {std::pair{CShelfBoardDlg::kThicknessId, "2"},
                                           std::pair{CShelfBoardDlg::kBaseId, "80"}}) {
                if (auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id))) {
                    edit->SetValue(text);
                }
            }
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            if (wxWindow* button = dialog->FindWindow(wxID_OK)) {
                button->GetEventHandler()->ProcessEvent(ok);
            }
            if (dialog->IsModal()) {
                dialog->EndModal(wxID_CANCEL);
            }
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Collects a leaf item's own command, or the commands of its children, one level deep. A parent
// item with children contributes only its children.
std::set<int> OfferedCommands(const std::vector<context_menu::MenuItem>& items) {
    std::set<int> commands;
    for (const context_menu::MenuItem& item : items) {
        if (item.children.empty()) {
            commands.insert(item.command);
        }
        for (const context_menu::MenuItem& child : item.children) {
            commands.insert(child.command);
        }
    }
    return commands;
}

// The wall menu of the 3D view offers the plan's add-another and inner-rim
// commands, which the main frame hands to the plan view.
TEST(RaiseCommandsMenu, TheWallMenuOfThe3DViewRaisesTheInnerFloorAndAShelfBoard) {
    FreshMainWindow window;
    CMainFrame* frame = window.frame;
    CHousView* view = frame->Get3DView();
    CHousDoc* doc = frame->GetActiveChildDocument();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(doc, nullptr);
    CDesignScene& scene = *view->GetScene();

    // A thick L wall, drawn east then south, its companion outside.
    CWallObject* wall = scene.AddWallFromOutline(
        {{100, -100}, {100, -90}, {310, -90}, {310, -300}, {300, -300}, {300, -100}});
    ASSERT_NE(wall, nullptr);
    scene.SelectObject(kWallObjectType, wall);
    doc->SetEditMode(EditMode::kWallSelected);

    const std::set<int> offered = OfferedCommands(view->GetContextMenuItems());
    using namespace context_menu;
    for (const int command :
         {kAddAnotherWall, kAddAnotherCeiling, kAddAnotherFloor, kInnerEdgeFloor, kInnerEdgeCeiling,
          kInnerEdgeBoth, kInnerEdgeShelf}) {
        EXPECT_TRUE(offered.contains(command)) << command;
    }

    // DrainEvents runs the queued events so the command the main frame hands on has finished
    // before the floors are counted.
    view->RunViewCommand(kInnerEdgeFloor);
    DrainEvents();
    EXPECT_EQ(scene.Objects(kFloorObjectType).size(), 1u);

    // The shelf board asks through the real dialog, as the shell installs it.
    IPlanFrame* bar = frame->GetPlanFrame();
    ASSERT_NE(bar, nullptr);
    // Kept so the end of the test can show the shelf board leaves the wall bar's edits unchanged.
    const std::string top = bar->GetWallBarText(IPlanFrame::kWallTopEdit);
    const std::string bottom = bar->GetWallBarText(IPlanFrame::kWallBottomEdit);
    {
        // For this scope RunShelfBoardDialog runs the real CShelfBoardDlg, which the hook below
        // answers.
        CScopedDialogRunner<CShelfBoardRules> runner(RunShelfBoardDialog);
        ShelfBoardAnswer answer;
        view->RunViewCommand(kInnerEdgeShelf);
        DrainEvents();
        EXPECT_EQ(answer.shown, 1);
    }
    // The board is added as a second wall object after the original wall.
    ASSERT_EQ(scene.Objects(kWallObjectType).size(), 2u);
    const CBoundingBox3D board =
        static_cast<const CWallObject*>(scene.Objects(kWallObjectType)[1])->GetWorldBoundingBox();
    // A base of 80 and a thickness of 2 give a board spanning Y from 80 to 82.
    EXPECT_NEAR(board.minY, 80.0f, 1e-3);
    EXPECT_NEAR(board.maxY, 82.0f, 1e-3);
    EXPECT_EQ(bar->GetWallBarText(IPlanFrame::kWallTopEdit), top);
    EXPECT_EQ(bar->GetWallBarText(IPlanFrame::kWallBottomEdit), bottom);
}

}  // namespace
