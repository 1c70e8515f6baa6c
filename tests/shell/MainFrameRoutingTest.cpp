/*
 * Checks how the main frame's routing binds menu and toolbar commands to the command and edit
 * handlers, both on a bare wxFrame and on the full main window. The fixture sets a temporary
 * program folder and builds a document over a frame-window fake whose methods do nothing. It hands
 * that document to the commands and edit objects, then routes a frame whose menu holds a few plain
 * items and check items. Run sends commands as menu events, and UpdateWindowUI forces the update
 * rules. Any prompt fails the test unless a test pushes its own handler.
 */
#include "shell/mainframe/MainFrameRouting.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FreshMainWindow.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "library/tiles/TilePatternEditor.h"
#include "library/ui/FurnitureBrowserDlg.h"
#include "library/ui/LibraryBrowsers.h"
#include "library/ui/PhotoBrowserDlg.h"
#include "library/ui/TextureBrowserDlg.h"
#include "library/ui/TilePatternDlg.h"
#include "plan2d/PlanStyleChoice.h"
#include "plan2d/PlanStyleDialogSeam.h"
#include "shell/HousApp.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/mainframe/MainFrameWindow.h"
#include "shell/menus/CommandIds.h"
#include "shell/menus/HighCommandIds.h"
#include "support/TempFolder.h"

namespace {

// Each frame-window call from the document or the commands lands here and does nothing. The 3D
// view size comes back as 0 by 0, and there are no option page values.
class FakeFrameWindow : public IMainFrameWindow {
public:
    void ArrangeBarsForShowMode() override {}
    void HoldRepaints(bool) override {}
    void ArrangeBarsForEditMode() override {}
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    void SetHardwareAccelButton(int) override {}
    std::optional<OptionPageValues> GetOptionPageValues() const override { return std::nullopt; }
    void SetFrameTitle(std::string_view) override {}
    void Get3DViewClientSize(int& width, int& height) const override {
        width = 0;
        height = 0;
    }
    void Resize3DViewPaneBy(int, int) override {}
    void AddToRecentFileList(const std::string&) override {}
    void ShowMissingFiles() override {}
};

}  // namespace

// A plain frame with a few items of the menus: plain items, check items and
// one the application binds.
class MainFrameRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder is set before the document is built over the fake window.
        SetProgramFolder(folder.Path());
        document = std::make_unique<CHousDoc>(&window);
        commands.SetDocument(document.get());
        edit.SetDocument(document.get());
        frame = new wxFrame(nullptr, wxID_ANY, "routing");
        menu = new wxMenu;
        menu->Append(cmd::kFileSave, "save");
        menu->Append(cmd::kUndo, "undo");
        menu->AppendCheckItem(cmd::kSelectObjects, "select");
        menu->AppendCheckItem(cmd::kToggleSnap, "snap");
        menu->AppendCheckItem(cmd::kWallItemsMode, "doors");
        menu->Append(cmd::kMirrorTolerance, "tolerance");
        menu->Append(cmd::kCostEstimate, "cost");
        menu->Append(cmd::kModelPacker, "packer");
        menu->Append(cmd::kAbout, "about");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "edit");
        frame->SetMenuBar(bar);
        // The routing is built last, once the menu bar is in place on the frame.
        routing = std::make_unique<CMainFrameRouting>(*frame, commands, edit);
    }

    void TearDown() override {
        // The routing is dropped before the frame is destroyed. Yield then lets the pending
        // destruction run.
        routing.reset();
        frame->Destroy();
        wxTheApp->Yield();
    }

    // The event goes through the frame's own handling, as a menu choice would.
    void Run(int command) {
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    // Declared first, so it is built before every other member and destroyed after them.
    CAllowHighCommandIds highIds;
    TempFolder folder;
    FakeFrameWindow window;
    std::unique_ptr<CHousDoc> document;
    // Built from window, which is declared above it and so exists first.
    CMainFrameCommands commands{window};
    CMainFrameEditCommands edit;
    wxFrame* frame = nullptr;
    wxMenu* menu = nullptr;
    std::unique_ptr<CMainFrameRouting> routing;
    // Any prompt that reaches this default handler fails the test and reports the prompt's text.
    CScopedPromptHandlers prompts{[](const MessageRequest& request) {
        ADD_FAILURE() << request.text;
        return PromptAnswer::Ok;
    }};
};

TEST_F(MainFrameRoutingTest, MenuItemsFollowTheUpdateRules) {
    // With an unmodified design, save and undo are off, select is on and checked, and snap is
    // checked from the tolerance flag. The wall-items mode is unchecked, and the other three plain
    // items are on.
    document->SetDesignModified(0);
    document->SetSnapToTolerance(1);
    frame->UpdateWindowUI();
    EXPECT_FALSE(menu->IsEnabled(cmd::kFileSave));
    EXPECT_FALSE(menu->IsEnabled(cmd::kUndo));
    EXPECT_TRUE(menu->IsEnabled(cmd::kSelectObjects));
    EXPECT_TRUE(menu->IsChecked(cmd::kSelectObjects));
    EXPECT_TRUE(menu->IsChecked(cmd::kToggleSnap));
    EXPECT_FALSE(menu->IsChecked(cmd::kWallItemsMode));
    EXPECT_TRUE(menu->IsEnabled(cmd::kModelPacker));
    EXPECT_TRUE(menu->IsEnabled(cmd::kCostEstimate));
    EXPECT_TRUE(menu->IsEnabled(cmd::kMirrorTolerance));
    // The application's own command is left to it.
    EXPECT_TRUE(menu->IsEnabled(cmd::kAbout));
    // Routing keeps no entry for this command, so its enabled state is the menu's own.
    EXPECT_FALSE(routing->GetRoutedCommands().contains(cmd::kAbout));

    // In wall drawing mode save stays off even though the design is modified, and select goes off
    // and unchecked. Once the mode returns to none, save comes on.
    document->SetEditMode(EditMode::kWallDrawing);
    document->SetDesignModified(1);
    frame->UpdateWindowUI();
    EXPECT_FALSE(menu->IsEnabled(cmd::kFileSave));
    EXPECT_FALSE(menu->IsEnabled(cmd::kSelectObjects));
    EXPECT_FALSE(menu->IsChecked(cmd::kSelectObjects));

    document->SetEditMode(EditMode::kNone);
    frame->UpdateWindowUI();
    EXPECT_TRUE(menu->IsEnabled(cmd::kFileSave));
}

TEST_F(MainFrameRoutingTest, MenuCommandsReachTheirHandlers) {
    // The wall-items command switches to the door-window mode, and the check marks follow that
    // mode.
    Run(cmd::kWallItemsMode);
    EXPECT_EQ(document->GetEditMode(), EditMode::kDoorWindow);
    frame->UpdateWindowUI();
    EXPECT_TRUE(menu->IsChecked(cmd::kWallItemsMode));
    EXPECT_FALSE(menu->IsChecked(cmd::kSelectObjects));

    Run(cmd::kSelectObjects);
    EXPECT_EQ(document->GetEditMode(), EditMode::kNone);

    // From an unmodified state, the undo command must leave the modified flag at 1.
    document->SetDesignModified(0);
    Run(cmd::kUndo);
    EXPECT_EQ(document->GetDesignModified(), 1);

    // The toggle only has to change the tolerance value, whatever it was.
    const int32_t snap = document->GetSnapToTolerance();
    Run(cmd::kToggleSnap);
    EXPECT_NE(document->GetSnapToTolerance(), snap);

    // The show-mode commands of the mode drop-down menus switch the mode.
    Run(cmd::kMenuShowMode);
    EXPECT_EQ(document->GetShowMode(), 1);
    Run(cmd::kMenuEditMode);
    EXPECT_EQ(document->GetShowMode(), 0);
}

TEST_F(MainFrameRoutingTest, MenuStyleCommandsOpenThePlansStyleDialogs) {
    std::vector<PlanStyleKind> opened;
    // The runner records each dialog's kind and returns false for each one.
    CScopedPlanStyleDialogRunner runner([&opened](CPlanStyleChoice& choice) {
        opened.push_back(choice.Kind());
        return false;
    });
    // Each command must be routed, and the kinds must come back in the order they were sent.
    for (const int command : {cmd::kLineStyle, cmd::kArrowStyle, cmd::kArrowDirection}) {
        EXPECT_TRUE(routing->GetRoutedCommands().contains(command)) << command;
        Run(command);
    }
    EXPECT_EQ(opened,
              (std::vector<PlanStyleKind>{PlanStyleKind::LineStyle, PlanStyleKind::ArrowStyle,
                                          PlanStyleKind::ArrowDirection}));
}

TEST_F(MainFrameRoutingTest, LibraryCommandsOpenTheViewsBrowsersOnce) {
    // This program folder has no catalogue: the browsers say so and go on.
    std::vector<std::string> messages;
    CScopedPromptHandlers quiet([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    // The first command runs before the browsers object exists; the later commands run with it in
    // place.
    Run(cmd::kAddFurniture);
    CLibraryBrowsers browsers(*document, frame);
    Run(cmd::kAddFurniture);
    Run(cmd::kSetTexture);
    Run(cmd::kAddPicture);
    ASSERT_NE(browsers.GetFurnitureBrowser(), nullptr);
    ASSERT_NE(browsers.GetTextureBrowser(), nullptr);
    ASSERT_NE(browsers.GetPhotoBrowser(), nullptr);
    CFurnitureBrowserDlg* furniture = browsers.GetFurnitureBrowser();
    EXPECT_TRUE(furniture->IsShown());
    EXPECT_TRUE(browsers.GetPhotoBrowser()->IsShown());

    // After closing, the same command must show the same dialog again, not a new one.
    furniture->CloseBrowser();
    EXPECT_FALSE(furniture->IsShown());
    Run(cmd::kAddFurniture);
    EXPECT_EQ(browsers.GetFurnitureBrowser(), furniture);
    EXPECT_TRUE(furniture->IsShown());
    // The browsers are closed, and Yield runs any pending destruction before the test ends.
    browsers.CloseAll();
    wxTheApp->Yield();
}

TEST(MainFrameRouting, MainFrameRoutesItsMenusAndKeepsTheShadowButtonOff) {
    FreshMainWindow window;
    CMainFrame* frame = window.frame;
    CHousDoc* document = frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);

    // ProcessIdle runs the idle update that sets the toolbar's tool states.
    wxTheApp->ProcessIdle();
    // On a fresh design the shadow button is off while File New is on.
    EXPECT_FALSE(frame->GetBasicToolBar()->GetToolEnabled(cmd::kShadowReverseButton));
    EXPECT_TRUE(frame->GetBasicToolBar()->GetToolEnabled(cmd::kFileNew));

    // The menu's tools follow the plan frame's buttons: while nothing is
    // drawn every tool is on.
    frame->GetMenuBar()->UpdateMenus();
    for (int command : {cmd::kDrawLine, cmd::kDrawArrow, cmd::kDrawArc, cmd::kDrawRectangle,
                        cmd::kDrawCircle, cmd::kDrawCurve, cmd::kAddDimensionNote,
                        cmd::kAddTextNote, cmd::kGrowStructureFromDxf, cmd::kAddWall}) {
        EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(command)) << command;
    }
    // The menu's wall command runs the plan frame's tool.
    wxCommandEvent wall(wxEVT_MENU, cmd::kAddWall);
    // Sent through the frame, the menu's wall command must put the document in wall mode.
    frame->ProcessWindowEvent(wall);
    EXPECT_EQ(document->GetEditMode(), EditMode::kWall);
}

TEST(MainFrameRouting, TilePatternCommandLeavesOneFreshEditor) {
    FreshMainWindow window;
    // Editors already scheduled for destruction are skipped, so only live editors are counted.
    const auto editors = [] {
        std::vector<CTilePatternDlg*> found;
        for (wxWindow* top : wxTopLevelWindows) {
            if (auto* editor = dynamic_cast<CTilePatternDlg*>(top);
                editor != nullptr && !wxTheApp->IsScheduledForDestruction(editor)) {
                found.push_back(editor);
            }
        }
        return found;
    };
    // The command is sent twice. Each time exactly one shown editor with an empty pattern must
    // remain, so a second open neither leaves the first editor behind nor keeps its tiles.
    for (int opening = 1; opening <= 2; ++opening) {
        wxCommandEvent open(wxEVT_MENU, cmd::kTilePattern);
        window.frame->ProcessWindowEvent(open);
        DrainEvents();
        const std::vector<CTilePatternDlg*> shown = editors();
        ASSERT_EQ(shown.size(), 1u) << opening;
        EXPECT_TRUE(shown[0]->IsShown());
        EXPECT_TRUE(shown[0]->GetEditor().Pattern().Tiles().empty());
    }
}
