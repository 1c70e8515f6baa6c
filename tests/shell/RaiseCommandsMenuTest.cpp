#include <gtest/gtest.h>
#include <wx/app.h>

#include <set>
#include <vector>

#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "shell/HousApp.h"
#include "shell/MainFrame.h"
#include "support/GuiEventLoop.h"
#include "support/LightGlyphs.h"
#include "support/TempFolder.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/HousView.h"

namespace {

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
TEST(RaiseCommandsMenu, TheWallMenuOfThe3DViewRaisesTheInnerFloor) {
    TempFolder home;
    CopyLightGlyphs(home.Path());
    CScopedPromptHandlers prompts([](const MessageRequest& request) {
        ADD_FAILURE() << request.text;
        return PromptAnswer::Ok;
    });
    CMainFrame* frame = CHousApp::CreateMainWindow(home.Path());
    frame->Show();
    DrainEvents();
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

    view->RunViewCommand(kInnerEdgeFloor);
    DrainEvents();
    EXPECT_EQ(scene.Objects(kFloorObjectType).size(), 1u);

    doc->SetDesignModified(0);
    frame->Close(true);
    DrainEvents();
    wxTheApp->ProcessIdle();
}

}  // namespace
