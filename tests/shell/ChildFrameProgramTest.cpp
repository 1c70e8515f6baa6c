// The 3D window's bars and the navigation bar in the running program, worked
// as a person works them.

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "shell/FreshMainWindow.h"
#include "shell/bars/NavigationBar.h"
#include "shell/mainframe/ChildFrame.h"
#include "shell/menus/CommandIds.h"
#include "shell/options/OptionPages.h"
#include "support/ControlEvents.h"
#include "view3d/HousView.h"

namespace {

// Ids of the navigation bar's buttons, looked up with Button and clicked by id; kForward's button
// carries the tooltip 前進, which IsCaptionedAndItsTwoCommandsToggleIt checks.
constexpr int kForward = 1018;
constexpr int kTurnLeft = 1014;

// Sends the menu event straight to the frame's handlers, as choosing the item would, without
// opening a menu; callers drain events after it before checking what is shown.
void RunCommand(wxFrame& frame, int command) {
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
}

// UpdateMenus runs the update-UI handlers first, so the check mark reflects the frame's current
// state rather than the one last drawn.
bool MenuChecked(wxFrame& frame, int command) {
    frame.GetMenuBar()->UpdateMenus();
    return frame.GetMenuBar()->IsChecked(command);
}

// An arrow of the spin button pressed.
void Spin(wxWindow& spin, wxEventType arrow) {
    // The event carries the spin's id and object, so handlers bound to that id on the placement
    // bar take it as the spin's own; it is processed at once, so the edit can be read right after.
    wxSpinEvent event(arrow, spin.GetId());
    event.SetEventObject(&spin);
    spin.GetEventHandler()->ProcessEvent(event);
}

// Raises the window's top-level parent before asking for focus, then polls until FindFocus reports
// this window; the result is WaitFor's, false when the focus never arrives.
bool FocusWindow(wxWindow& window) {
    wxGetTopLevelParent(&window)->Raise();
    window.SetFocus();
    return WaitFor([&] { return wxWindow::FindFocus() == &window; });
}

// Each test gets a fresh main window; doc, child and view are read from its frame while the
// fixture is built, and SetUp asserts them non-null so the tests can dereference them freely.
class ChildFrameProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(child, nullptr);
        ASSERT_NE(view, nullptr);
    }

    // Members are initialised in declaration order, so window must come before frame, and frame
    // before the three pointers read from it.
    FreshMainWindow window;
    CMainFrame& frame = *window.frame;
    CHousDoc* doc = frame.GetActiveChildDocument();
    CChildFrame* child = frame.Get3DFrame();
    CHousView* view = frame.Get3DView();
};

class NavigationBarProgramTest : public ChildFrameProgramTest {
protected:
    // Runs kBarDirection once so the navigation bar is on screen before every test;
    // IsCaptionedAndItsTwoCommandsToggleIt starts from that shown, checked state.
    void SetUp() override {
        ChildFrameProgramTest::SetUp();
        RunCommand(frame, cmd::kBarDirection);
        DrainEvents();
        ASSERT_TRUE(bar.IsShownOnScreen());
    }

    wxWindow& Button(int id) { return *bar.FindWindow(id); }

    // The left button goes down on the button, as the mouse's press.
    void PressButton(int id) {
        wxWindow& button = Button(id);
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(&button);
        down.SetPosition(wxPoint(button.GetSize().x / 2, button.GetSize().y / 2));
        button.GetEventHandler()->ProcessEvent(down);
    }

    // One tick of the bar's repeat timer, at the test's pace.
    void Tick() {
        wxTimerEvent tick(bar.GetRepeatTimer());
        bar.GetEventHandler()->ProcessEvent(tick);
    }

    // Bound from the frame while the fixture is built, before SetUp shows the bar.
    CNavigationBar& bar = *frame.GetNavigationBar();
};

}  // namespace

TEST_F(ChildFrameProgramTest, The3DWindowIsCaptionedWithoutCloseButtonAndItsBarsToggle) {
    wxAuiPaneInfo& pane = wxAuiManager::GetManager(&frame)->GetPane("3d");
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.window, child);
    EXPECT_EQ(pane.caption.utf8_string(), "3D視窗");
    EXPECT_TRUE(pane.HasCaption());
    EXPECT_FALSE(pane.HasCloseButton());
    // The expected best size comes from the same rule the rules test checks; on a desktop 1280
    // wide it would be 698 by 623.
    const ChildFrameSize size = GetChildFrameSize(wxDisplay(0U).GetGeometry().GetWidth());
    EXPECT_EQ(pane.best_size, wxSize(size.width, size.height));
    EXPECT_EQ(view->GetParent(), child);

    // The tool bar, then the settings bar with the placement bar.
    const struct {
        int command;
        std::vector<int> bars;
    } commands[] = {{cmd::kBar3DWindow, {CChildFrame::kToolBar}},
                    {cmd::kBar3DSettings, {CChildFrame::kSettingsBar, CChildFrame::kPlacementBar}}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(MenuChecked(frame, c.command));
        RunCommand(frame, c.command);
        DrainEvents();
        EXPECT_FALSE(MenuChecked(frame, c.command));
        for (int id : c.bars) {
            // Both the child frame's own record and the bar window are checked after hiding; after
            // showing, IsShownOnScreen also needs every parent to be shown.
            EXPECT_FALSE(child->IsBarShown(id)) << id;
            EXPECT_FALSE(child->GetBar(id)->IsShown()) << id;
        }
        RunCommand(frame, c.command);
        DrainEvents();
        EXPECT_TRUE(MenuChecked(frame, c.command));
        for (int id : c.bars) {
            EXPECT_TRUE(child->GetBar(id)->IsShownOnScreen()) << id;
        }
    }

    // Show mode puts the bars away; edit mode brings them back.
    RunCommand(frame, cmd::kMenuShowMode);
    DrainEvents();
    for (int id : {CChildFrame::kToolBar, CChildFrame::kSettingsBar, CChildFrame::kPlacementBar}) {
        EXPECT_FALSE(child->IsBarShown(id)) << id;
    }
    RunCommand(frame, cmd::kMenuEditMode);
    DrainEvents();
    for (int id : {CChildFrame::kToolBar, CChildFrame::kSettingsBar, CChildFrame::kPlacementBar}) {
        EXPECT_TRUE(child->IsBarShown(id)) << id;
    }
}

TEST_F(ChildFrameProgramTest, TheLightToolAddsTheKindChosenInItsDropDown) {
    wxAuiToolBar* tools = child->GetToolBar();
    ASSERT_TRUE(tools->GetToolDropDown(cmd::kAddLight));
    std::unique_ptr<wxMenu> before = child->CreateLightMenu();
    EXPECT_TRUE(before->IsChecked(CChildFrame::kPointLightItem));
    EXPECT_FALSE(before->IsChecked(CChildFrame::kDirectionalLightItem));

    // The drop-down's choice comes to the tool bar that showed it.
    wxCommandEvent choose(wxEVT_MENU, CChildFrame::kDirectionalLightItem);
    choose.SetEventObject(tools);
    tools->GetEventHandler()->ProcessEvent(choose);
    std::unique_ptr<wxMenu> again = child->CreateLightMenu();
    EXPECT_EQ(again->FindItem(CChildFrame::kDirectionalLightItem)->GetItemLabelText().utf8_string(),
              "平行光源");
    EXPECT_TRUE(again->IsChecked(CChildFrame::kDirectionalLightItem));
    EXPECT_FALSE(again->IsChecked(CChildFrame::kPointLightItem));
    EXPECT_FALSE(again->IsChecked(CChildFrame::kSpotLightItem));

    CDesignScene& scene = *view->GetScene();
    // The light count is taken before the click, so the added light can be recognised as one more
    // at the back of the list.
    const std::size_t lights = scene.GetObjectList(kLightObjectType).size();
    wxCommandEvent click(wxEVT_TOOL, cmd::kAddLight);
    click.SetEventObject(tools);
    tools->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(scene.GetObjectList(kLightObjectType).size(), lights + 1);
    auto* added = dynamic_cast<CLightObject*>(scene.GetObjectList(kLightObjectType).back());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetLightType(), 3);
}

TEST_F(ChildFrameProgramTest, TheToolsRunAndShowTheMainFramesModes) {
    wxAuiToolBar* tools = child->GetToolBar();
    wxCommandEvent click(wxEVT_TOOL, cmd::kCopyTextureMode);
    click.SetEventObject(tools);
    tools->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kCopyTexture);
    // Tool toggles are read only after an explicit update-UI pass and a drain, and the menu check
    // is read through MenuChecked the same way.
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    DrainEvents();
    EXPECT_TRUE(tools->GetToolToggled(cmd::kCopyTextureMode));
    EXPECT_FALSE(tools->GetToolToggled(cmd::kCopySplitLineMode));
    EXPECT_TRUE(MenuChecked(frame, cmd::kCopyTextureMode));
}

TEST_F(ChildFrameProgramTest, TheSettingsMenuOpensTheOptionSheetOnThe3DPages) {
    std::vector<int> pages;
    // Stands in for the option sheet's modal run and records the page each run opens on; the two
    // settings items should open 3D edit and then 3D view.
    CScopedDialogRunner<COptionPages> runner([&](COptionPages& sheet) {
        pages.push_back(sheet.GetActivePage());
        return false;
    });
    // The menu's choice comes to the button it was shown under.
    wxWindow* button =
        child->GetBar(CChildFrame::kSettingsBar)->FindWindow(CChildFrame::kSettingsButton);
    ASSERT_NE(button, nullptr);
    for (int item : {CChildFrame::kEditSettingsItem, CChildFrame::kViewSettingsItem}) {
        wxCommandEvent choose(wxEVT_MENU, item);
        choose.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(choose);
    }
    EXPECT_EQ(pages, (std::vector<int>{COptionPages::k3DEditPage, COptionPages::k3DViewPage}));
}

TEST_F(ChildFrameProgramTest, ThePlacementBarSetsHowTheViewPlacesDrops) {
    wxWindow& bar = *child->GetBar(CChildFrame::kPlacementBar);
    auto* edit = dynamic_cast<wxTextCtrl*>(bar.FindWindow(CChildFrame::kGapEdit));
    wxWindow* spin = bar.FindWindow(CChildFrame::kGapSpin);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(
        dynamic_cast<wxRadioButton*>(bar.FindWindow(CChildFrame::kPasteButton))->GetValue());
    EXPECT_EQ(edit->GetValue(), "0.0");
    EXPECT_FALSE(edit->IsEnabled());
    EXPECT_FALSE(spin->IsEnabled());
    // Placement modes 0, 1 and 2 are paste, stack and snap here, and only snap enables the gap
    // edit and its spin, as IsPlacementGapEditable says in the rules test.
    EXPECT_EQ(view->GetPlacementMode(), 0);

    Send(bar, CChildFrame::kStackButton, wxEVT_RADIOBUTTON);
    EXPECT_EQ(view->GetPlacementMode(), 1);
    EXPECT_FALSE(edit->IsEnabled());
    Send(bar, CChildFrame::kSnapButton, wxEVT_RADIOBUTTON);
    EXPECT_EQ(view->GetPlacementMode(), 2);
    EXPECT_TRUE(edit->IsEnabled());
    EXPECT_TRUE(spin->IsEnabled());

    // Spinning down from 0.0 goes below zero.
    for (const char* expected : {"-0.1", "-0.2"}) {
        Spin(*spin, wxEVT_SPIN_DOWN);
        EXPECT_EQ(edit->GetValue().utf8_string(), expected);
    }
    EXPECT_FLOAT_EQ(view->GetPlacementGap(), -0.2f);
    // SetValue raises a text event, so the view's gap follows a typed value without any spin; a
    // spin up from 12.5 then gives 12.6.
    edit->SetValue("12.5");
    EXPECT_FLOAT_EQ(view->GetPlacementGap(), 12.5f);
    Spin(*spin, wxEVT_SPIN_UP);
    EXPECT_EQ(edit->GetValue(), "12.6");
    EXPECT_FLOAT_EQ(view->GetPlacementGap(), 12.6f);

    Send(bar, CChildFrame::kPasteButton, wxEVT_RADIOBUTTON);
    EXPECT_EQ(view->GetPlacementMode(), 0);
    EXPECT_FALSE(edit->IsEnabled());
}

TEST_F(NavigationBarProgramTest, IsCaptionedAndItsTwoCommandsToggleIt) {
    wxAuiPaneInfo& pane = wxAuiManager::GetManager(&frame)->GetPane(&bar);
    EXPECT_EQ(pane.caption.utf8_string(), "方向控制器");
    EXPECT_TRUE(MenuChecked(frame, cmd::kBarDirection));
    // kToggleRemote hides the bar and clears kBarDirection's check, so both commands drive one
    // shown state.
    RunCommand(frame, cmd::kToggleRemote);
    DrainEvents();
    EXPECT_FALSE(bar.IsShown());
    EXPECT_FALSE(MenuChecked(frame, cmd::kBarDirection));
    RunCommand(frame, cmd::kBarDirection);
    DrainEvents();
    EXPECT_TRUE(bar.IsShownOnScreen());
    EXPECT_EQ(Button(kForward).GetToolTipText().utf8_string(), "前進");
}

TEST_F(NavigationBarProgramTest, HoldingForwardWalksOnEachTickAndBackToStartReturns) {
    ASSERT_TRUE(FocusWindow(*view));
    const CameraPosition start = view->GetCameraPosition();
    const double heading = view->GetCameraHeading();

    PressButton(kForward);
    EXPECT_TRUE(bar.GetRepeatTimer().IsRunning());
    EXPECT_EQ(view->GetCameraPosition().z, start.z) << "the press alone does not walk";
    float z = start.z;
    // Each of the three ticks must move the camera further along z than the one before.
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        EXPECT_GT(view->GetCameraPosition().z, z) << tick;
        z = view->GetCameraPosition().z;
    }
    // Letting go over the button clicks it: one more step, and the repeat ends.
    Click(bar, kForward);
    EXPECT_GT(view->GetCameraPosition().z, z);
    EXPECT_FALSE(bar.GetRepeatTimer().IsRunning());
    z = view->GetCameraPosition().z;
    Tick();
    EXPECT_EQ(view->GetCameraPosition().z, z);
    EXPECT_EQ(view->GetCameraHeading(), heading);
    EXPECT_EQ(view->GetCameraPosition().x, start.x);

    // The camera is first turned away with SetCameraAngles, so the button must reset the angles as
    // well as the position.
    view->SetCameraAngles(1.0, 0.3);
    Click(bar, 1015);
    const CameraPosition back = view->GetCameraPosition();
    EXPECT_EQ(back.x, 400.0f);
    EXPECT_EQ(back.y, 150.0f);
    EXPECT_EQ(back.z, -800.0f);
    EXPECT_EQ(view->GetCameraHeading(), 0.0);
    EXPECT_EQ(view->GetCameraPitch(), 0.0);
    // The status line shows x 400 and z -800 as 位置(400, 800), and y 150 as 高度150公分.
    EXPECT_NE(frame.GetStatusText().find("位置(400, 800) 高度150公分 方向角0度 仰角0度"),
              std::string::npos)
        << frame.GetStatusText();
    // After the click, the keyboard focus goes back to the 3D view.
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view; }));
}

// The display server's own press and release, with the bar's real timer.
TEST_F(NavigationBarProgramTest, AMouseHeldOnForwardKeepsWalkingUntilItIsLetGo) {
    ASSERT_TRUE(FocusWindow(*view));
    wxWindow& forward = Button(kForward);
    wxUIActionSimulator mouse;
    mouse.MouseMove(
        forward.ClientToScreen(wxPoint(forward.GetSize().x / 2, forward.GetSize().y / 2)));
    DrainEvents();
    const float start = view->GetCameraPosition().z;
    mouse.MouseClick();
    // A real click moves the camera once; after 300 ms with the timer stopped, the difference is
    // one step.
    ASSERT_TRUE(WaitFor([&] { return view->GetCameraPosition().z != start; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    DrainEvents();
    const float step = view->GetCameraPosition().z - start;
    ASSERT_GT(step, 0.0f);
    EXPECT_FALSE(bar.GetRepeatTimer().IsRunning());

    const float before = view->GetCameraPosition().z;
    mouse.MouseDown();
    // Held down, the walk must gain at least three single steps, less a hundredth for float
    // rounding, before the button is let go.
    EXPECT_TRUE(WaitFor([&] { return view->GetCameraPosition().z >= before + 3 * step - 0.01f; }))
        << "held, the walk goes on by itself";
    mouse.MouseUp();
    EXPECT_TRUE(WaitFor([&] { return !bar.GetRepeatTimer().IsRunning(); }));
    DrainEvents();
    const float after = view->GetCameraPosition().z;
    // A further 400 ms with no change shows that letting go stopped the walk.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    DrainEvents();
    EXPECT_EQ(view->GetCameraPosition().z, after) << "let go, it stops";
}

TEST_F(NavigationBarProgramTest, WithThePlanFocusedTurnLeftGoesThroughThePlanView) {
    CH2DView* plan = frame.GetPlanFrame()->GetPlanView();
    ASSERT_TRUE(FocusWindow(*plan));
    const double heading = view->GetCameraHeading();
    // The plan view has the focus, yet the turn still changes the 3D camera's heading.
    Click(bar, kTurnLeft);
    EXPECT_NE(view->GetCameraHeading(), heading);
    EXPECT_EQ(wxWindow::FindFocus(), plan) << "the plan keeps the keyboard";
}

TEST_F(NavigationBarProgramTest, TheTopViewButtonLooksDownAndBackAgain) {
    const CameraPosition start = view->GetCameraPosition();
    // The first press sets the document's top view to 1 and raises the camera; the second sets it
    // to 0 and restores the starting height exactly.
    Click(bar, 1012);
    EXPECT_EQ(doc->GetTopView(), 1);
    EXPECT_GT(view->GetCameraPosition().y, start.y);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view; }));
    Click(bar, 1012);
    EXPECT_EQ(doc->GetTopView(), 0);
    EXPECT_EQ(view->GetCameraPosition().y, start.y);
}
