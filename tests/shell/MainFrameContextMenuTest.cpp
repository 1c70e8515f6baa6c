/*
 * Checks that the context menus of the 3D view and of the 2D plan carry the same command numbers
 * that the main frame handles, so a pick in either menu reaches a frame handler. Two tests compare
 * menu constants with frame constants pair by pair. The other two build a fresh main window and
 * ask the 3D view and the plan view which numbers they treat as frame commands.
 */
#include <gtest/gtest.h>
#include <wx/app.h>

#include <memory>

#include <wx/menu.h>

#include "FreshMainWindow.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanContextMenuTable.h"
#include "plan2d/PlanSelectionMenu.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/HousView.h"

namespace {

TEST(MainFrameContextMenu, TheViewsMenusUseTheFramesCommandNumbers) {
    struct Pair {
        int menu;
        int frame;
    };
    using namespace context_menu;
    // Each pair is a menu constant and the frame constant it must equal; a mismatch would leave
    // that menu item with no handler in the frame.
    for (const Pair& pair :
         {Pair{kCopy, cmd::kCopy}, Pair{kPaste, cmd::kPaste}, Pair{kPasteHere, cmd::kPasteHere},
          Pair{kArrayCopy, cmd::kArrayCopy}, Pair{kExportSelection, cmd::kExportSelection},
          Pair{kExportPackagedModel, cmd::kExportPackagedModel},
          Pair{kMirrorLeftRight, cmd::kMirrorLeftRight},
          Pair{kMirrorFrontBack, cmd::kMirrorFrontBack},
          Pair{kShowSurfacePlanDrawing, cmd::kShowSurfacePlanDrawing},
          Pair{kReadBoundaryValues, cmd::kReadBoundaryValues}, Pair{kReplace, cmd::kReplace}}) {
        EXPECT_EQ(pair.menu, pair.frame);
    }
}

TEST(MainFrameContextMenu, TheViewOffersWhatTheFrameAnswers) {
    FreshMainWindow window;
    CMainFrame* frame = window.frame;
    CHousView* view = frame->Get3DView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsCommandAvailable(cmd::kMirrorLeftRight));
    EXPECT_TRUE(view->IsCommandAvailable(cmd::kReadBoundaryValues));
    EXPECT_TRUE(view->IsCommandAvailable(context_menu::kAddShadowPicture));
    EXPECT_TRUE(view->IsCommandAvailable(context_menu::kReplace));
    // An unknown number must be refused, so the view does not simply offer every command.
    EXPECT_FALSE(view->IsCommandAvailable(12345));
}

TEST(MainFrameContextMenu, ThePlansMenusUseTheFramesCommandNumbers) {
    struct Pair {
        int menu;
        int frame;
    };
    using namespace plan_menu;
    for (const Pair& pair :
         {Pair{kCopy, cmd::kCopy}, Pair{kPaste, cmd::kPaste}, Pair{kPasteHere, cmd::kPasteHere},
          Pair{kArrayCopy, cmd::kArrayCopy}, Pair{kAddAnotherWall, context_menu::kAddAnotherWall},
          Pair{kInnerEdgeShelf, context_menu::kInnerEdgeShelf},
          Pair{kDelete, context_menu::kDelete}}) {
        EXPECT_EQ(pair.menu, pair.frame);
    }
}

TEST(MainFrameContextMenu, ThePlanOffersWhatTheFrameAnswers) {
    FreshMainWindow window;
    CMainFrame* frame = window.frame;
    ASSERT_NE(frame->GetPlanFrame(), nullptr);
    CH2DView* plan = frame->GetPlanFrame()->GetPlanView();
    EXPECT_TRUE(plan->IsFrameCommand(cmd::kPaste));
    EXPECT_FALSE(plan->IsFrameCommand(12345));
    // With nothing selected the plan's menu pastes, here or where copied.
    const std::unique_ptr<wxMenu> menu = BuildPlanSelectionMenu(*plan, plan_menu::kNothingMenu);
    ASSERT_NE(menu, nullptr);
    // FindItem searches by id, so these checks pass only if the empty-selection menu's items carry
    // the frame's paste numbers.
    EXPECT_NE(menu->FindItem(cmd::kPaste), nullptr);
    EXPECT_NE(menu->FindItem(cmd::kPasteHere), nullptr);
}

}  // namespace
