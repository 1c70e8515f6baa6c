// The plan's view bar in the running program, clicked as a person clicks it.

#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>

#include "RoomProgramFixture.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanDisplayToggles.h"
#include "platform/draw/ImageDrawContext.h"
#include "shell/bars/WalkStepBar.h"
#include "shell/mainframe/ChildFrame.h"
#include "shell/mainframe/DisplayCommands.h"

namespace {

using namespace room_program;
using namespace std::chrono_literals;

// Fixture for the plan's view bar. It reaches the plan frame, copies the plan's back buffer,
// clicks bar buttons with the real mouse and reads menu check marks after their update handlers
// run.
class PlanDisplayProgramTest : public RoomProgramTest {
protected:
    CH2DChild& Plan() { return *frame->GetPlanFrame(); }

    // The plan as its back buffer holds it.
    std::vector<uint8_t> PlanPixels() {
        // Pending events are handled first, so repaints from the last click have reached the back
        // buffer before it is copied.
        DrainEvents();
        const draw::ImageDrawContext* buffer = Plan().GetPlanView()->GetBackBuffer();
        const uint8_t* data = buffer->Data();
        // Copies Stride × Height bytes, whole rows including any padding. Height is widened to
        // size_t before the multiply so the product cannot overflow int.
        return {data, data + static_cast<std::size_t>(buffer->Stride()) * buffer->Height()};
    }

    void ClickButton(int id) {
        wxWindow* button = Plan().FindWindow(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsShownOnScreen());
        ASSERT_TRUE(button->IsEnabled());
        wxUIActionSimulator mouse;
        mouse.MouseMove(
            button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2)));
        DrainEvents();
        mouse.MouseClick();
        DrainEvents();
        // The pause, followed by a second drain, lets events that the toolkit delivers late for
        // the click arrive before the test checks state.
        std::this_thread::sleep_for(300ms);
        DrainEvents();
    }

    bool MenuChecked(int command) {
        // UpdateMenus runs the update-UI handlers first, so IsChecked reports the current state
        // and not a stale mark.
        frame->GetMenuBar()->UpdateMenus();
        return frame->GetMenuBar()->IsChecked(command);
    }
};

TEST_F(PlanDisplayProgramTest, TheFurnitureButtonHidesTheFurnitureAndShowsItAgain) {
    // Bit 0x1 is the one this test expects the button to clear. For example, a start of 0x7
    // becomes 0x6 and then 0x7 again.
    const uint32_t start = static_cast<uint32_t>(doc->Settings().show2DState);
    ASSERT_NE(start & 0x1u, 0u) << "the room starts with its furniture shown";
    ASSERT_TRUE(MenuChecked(cmd::kShowFurniture));
    C3DObject* model = static_cast<C3DObject*>(Scene().Objects(kModelObjectType).front());
    // A piece is selected so the test can show that hiding the furniture drops the selection.
    Scene().SelectObject(kModelObjectType, model);
    const std::vector<uint8_t> shown = PlanPixels();

    ClickButton(1237);
    EXPECT_EQ(static_cast<uint32_t>(doc->Settings().show2DState), start & ~0x1u);
    EXPECT_FALSE(MenuChecked(cmd::kShowFurniture));
    EXPECT_TRUE(Scene().Selected(kModelObjectType).empty()) << "hiding drops the selection";
    EXPECT_EQ(model->IsSelected(), 0);
    const std::vector<uint8_t> hidden = PlanPixels();
    EXPECT_NE(hidden, shown) << "the plan shows its furniture symbols no more";
    // Hiding and showing furniture is a display change only, so the design stays unmodified.
    EXPECT_EQ(doc->GetDesignModified(), 0);

    ClickButton(1237);
    EXPECT_EQ(static_cast<uint32_t>(doc->Settings().show2DState), start);
    EXPECT_TRUE(MenuChecked(cmd::kShowFurniture));
    // The second click must restore the plan pixel for pixel.
    EXPECT_EQ(PlanPixels(), shown) << "the plan is drawn as it was";
}

// Every button of the view bar asks for its own display command, which
// flips the kind the button shows.
TEST_F(PlanDisplayProgramTest, EachViewBarButtonRunsTheCommandOfItsKind) {
    for (const PlanDisplayToggle& toggle : GetPlanDisplayToggles()) {
        // Only toggles of State::Layer are clicked here. Toggles in any other state are skipped.
        if (toggle.state != PlanDisplayToggle::State::Layer) {
            continue;
        }
        SCOPED_TRACE(toggle.buttonId);
        EXPECT_EQ(CDisplayCommands::GetDisplayBit(toggle.command), toggle.layer);
        EXPECT_TRUE(Plan().FindWindow(toggle.buttonId)->IsEnabled());
        const uint32_t before = static_cast<uint32_t>(doc->Settings().show2DState);
        // The button event is processed synchronously on the button's own handler, so no mouse
        // movement or wait is needed.
        wxCommandEvent click(wxEVT_BUTTON, toggle.buttonId);
        click.SetEventObject(Plan().FindWindow(toggle.buttonId));
        Plan().FindWindow(toggle.buttonId)->GetEventHandler()->ProcessEvent(click);
        // Exactly one bit flips. For example, a before value of 0b0101 with layer 0b0100 gives
        // 0b0001.
        EXPECT_EQ(static_cast<uint32_t>(doc->Settings().show2DState), before ^ toggle.layer);
        // The menu item is checked exactly when the bit was clear before the click, meaning it is
        // set now.
        EXPECT_EQ(MenuChecked(toggle.command), (before & toggle.layer) == 0);
    }
}

// The ruler's button and menu item go together; the plan's extent follows.
TEST_F(PlanDisplayProgramTest, TheRulerButtonAndTheMenuItemAgree) {
    const bool shown = doc->Settings().rulerShow != 0;
    const POINT extent = doc->GetPlanScrollSize();
    ClickButton(1238);
    EXPECT_EQ(doc->Settings().rulerShow != 0, !shown);
    EXPECT_EQ(MenuChecked(cmd::kShowRuler), !shown);
    // The plan's scroll width changes by 24 with the ruler. For example, 800 becomes 824 when the
    // ruler appears and 776 when it goes.
    EXPECT_EQ(doc->GetPlanScrollSize().x, extent.x + (shown ? -24 : 24));
}

// The walk-step bar's switches run the View menu's 3D switches.
TEST_F(PlanDisplayProgramTest, TheWalkStepBarsSwitchesFlipThe3DSwitches) {
    const struct {
        int command;
        // A pointer to member lets one loop read and check each of the three settings.
        int32_t HousSettings::*flag;
    } switches[] = {{cmd::kShowReflection, &HousSettings::showMirror},
                    {cmd::kShowShadow, &HousSettings::showShadow},
                    {cmd::kShowTextures, &HousSettings::showTexture}};
    CWalkStepBar* bar = frame->GetWalkStepBar();
    for (const auto& s : switches) {
        SCOPED_TRACE(s.command);
        const int32_t before = doc->Settings().*s.flag;
        auto* button = dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(s.command));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsShownOnScreen());
        wxUIActionSimulator mouse;
        mouse.MouseMove(
            button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2)));
        DrainEvents();
        mouse.MouseClick();
        DrainEvents();
        std::this_thread::sleep_for(300ms);
        DrainEvents();
        // The flag becomes 0 or 1, whatever nonzero value it had before. For example, a before
        // value of 5 gives 0.
        EXPECT_EQ(doc->Settings().*s.flag, before != 0 ? 0 : 1);
        EXPECT_EQ(MenuChecked(s.command), before == 0);
        // Runs update-UI for the whole frame so the toggle button's pressed state is refreshed
        // before it is compared.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_EQ(button->GetValue(), before == 0) << "the button shows the switch";
    }
}

// The bar commands hide and show the bars of the plan frame, of the 3D
// window and of the frame itself.
TEST_F(PlanDisplayProgramTest, BarCommandsHideAndShowTheirBars) {
    const struct {
        int command;
        wxWindow* bar;
    } bars[] = {{cmd::kBar2DView, Plan().GetBar(CH2DChild::kDisplayBar)},
                {cmd::kBar2DDrawing, Plan().GetBar(CH2DChild::kDrawingToolBar)},
                {cmd::kBarNavigation, frame->GetWalkStepBar()},
                {cmd::kBar3DWindow, frame->Get3DFrame()->GetBar(CChildFrame::kToolBar)},
                {cmd::kBar3DSettings, frame->Get3DFrame()->GetBar(CChildFrame::kSettingsBar)},
                {cmd::kBarStatus, frame->GetStatusBar()}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.command);
        ASSERT_NE(b.bar, nullptr);
        ASSERT_TRUE(b.bar->IsShown());
        EXPECT_TRUE(MenuChecked(b.command));
        // The same command is sent twice. The first hides the bar and the second shows it again,
        // each processed synchronously.
        wxCommandEvent hide(wxEVT_MENU, b.command);
        frame->ProcessWindowEvent(hide);
        DrainEvents();
        EXPECT_FALSE(b.bar->IsShown());
        EXPECT_FALSE(MenuChecked(b.command));
        wxCommandEvent show(wxEVT_MENU, b.command);
        frame->ProcessWindowEvent(show);
        DrainEvents();
        EXPECT_TRUE(b.bar->IsShown());
    }
}

}  // namespace
