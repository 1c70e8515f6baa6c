// The main window as a window manager maximises it: restored, it comes back
// where it was; the 3D window size dialog still gives the 3D view both sides
// it is asked, and the show mode's path bar keeps clear of the navigation
// bar.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "FreshMainWindow.h"
#include "foundation/DialogSeam.h"
#include "shell/bars/NavigationBar.h"
#include "shell/dialogs/3DWindowSizeDlg.h"
#include "shell/dialogs/3DWindowSizeRules.h"
#include "shell/dialogs/SizeEdits.h"
#include "shell/menus/CommandIds.h"
#include "support/ControlEvents.h"
#include "view3d/BrowsePathBar.h"

namespace {

using namespace std::chrono_literals;

void Type(wxDialog& dialog, int id, int value) {
    static_cast<wxTextCtrl*>(dialog.FindWindow(id))->ChangeValue(std::to_string(value));
}

// The frame opens maximised; only a window manager makes it so.
void WaitForMaximised(CMainFrame& frame) {
    const wxRect screen = wxDisplay(0U).GetClientArea();
    ASSERT_TRUE(WaitFor([&] { return frame.IsMaximized() && frame.GetSize().y > 800; }, 10s))
        << "not maximised: " << frame.GetSize().x << "x" << frame.GetSize().y << " on "
        << screen.width << "x" << screen.height;
    DrainEvents();
}

// Lets the window manager's answers to the last change arrive.
void Settle() {
    const auto until = std::chrono::steady_clock::now() + 1500ms;
    while (std::chrono::steady_clock::now() < until) {
        DrainEvents();
        std::this_thread::sleep_for(20ms);
    }
}

// A menu of the menu bar by its mnemonic, then its items' mnemonics, typed.
void ChooseFromMenu(std::initializer_list<char> mnemonics) {
    wxUIActionSimulator keyboard;
    bool first = true;
    for (const char key : mnemonics) {
        keyboard.Char(key, first ? wxMOD_ALT : wxMOD_NONE);
        first = false;
        std::this_thread::sleep_for(200ms);
        DrainEvents();
    }
}

// The frame's rectangle on the screen with the window manager's borders and
// title bar, as the window manager has placed it.
wxRect OuterRect(CMainFrame& frame) {
    GdkRectangle outer{};
    gdk_window_get_frame_extents(gtk_widget_get_window(frame.GetHandle()), &outer);
    return {outer.x, outer.y, outer.width, outer.height};
}

// A double click on the middle of the title bar, which the window manager
// takes to maximise or restore the frame.
void DoubleClickTitleBar(CMainFrame& frame) {
    const wxRect outer = OuterRect(frame);
    int clientTop = 0;
    gdk_window_get_origin(gtk_widget_get_window(frame.GetHandle()), nullptr, &clientTop);
    wxUIActionSimulator mouse;
    mouse.MouseMove(outer.x + outer.width / 2, (outer.y + clientTop) / 2);
    Settle();
    mouse.MouseDblClick();
    Settle();
}

// The window manager keeps the frame's place and size while it is
// maximised and gives them back on restoring, to the pixel of its border.
TEST(MaximisedFrame, RestoringTheFrameBringsItBackWhereItWasBeforeMaximising) {
    FreshMainWindow program;
    CMainFrame& frame = *program.frame;
    ASSERT_NO_FATAL_FAILURE(WaitForMaximised(frame));
    const wxRect screen = wxDisplay(0U).GetClientArea();

    DoubleClickTitleBar(frame);
    ASSERT_TRUE(WaitFor([&] { return !frame.IsMaximized(); }, 5s)) << "not restored";
    Settle();
    const wxRect before = OuterRect(frame);
    ASSERT_NE(before, screen) << "restored to " << before.x << "," << before.y << " "
                              << before.width << "x" << before.height;
    int clientLeft = 0;
    gdk_window_get_origin(gtk_widget_get_window(frame.GetHandle()), &clientLeft, nullptr);
    const int border = std::max(clientLeft - before.x, 1);

    DoubleClickTitleBar(frame);
    ASSERT_TRUE(WaitFor([&] { return frame.IsMaximized(); }, 5s)) << "not maximised";
    Settle();
    EXPECT_EQ(OuterRect(frame), screen);

    DoubleClickTitleBar(frame);
    ASSERT_TRUE(WaitFor([&] { return !frame.IsMaximized(); }, 5s)) << "not restored again";
    Settle();
    const wxRect after = OuterRect(frame);
    EXPECT_NEAR(after.x, before.x, border);
    EXPECT_NEAR(after.y, before.y, border);
    EXPECT_NEAR(after.width, before.width, 2 * border);
    EXPECT_NEAR(after.height, before.height, 2 * border);
}

TEST(MaximisedFrame, ShowModesPathBarLeavesTheNavigationButtonsUncovered) {
    FreshMainWindow program;
    CMainFrame* frame = program.frame;
    ASSERT_NO_FATAL_FAILURE(WaitForMaximised(*frame));
    frame->Raise();
    wxUIActionSimulator().MouseMove(frame->GetScreenPosition() +
                                    wxPoint(frame->GetSize().x / 2, 200));
    Settle();

    ChooseFromMenu({'m', 'w'});  // 模式 > 切換至展示模式
    CBrowsePathBar* bar = frame->GetBrowsePathBar();
    ASSERT_TRUE(WaitFor([&] { return bar->IsShown(); }));
    Settle();
    ChooseFromMenu({'v', 't', 'c'});  // 檢視 > 工具列顯示狀態 > 方向控制器
    CNavigationBar* navigation = frame->GetNavigationBar();
    ASSERT_TRUE(WaitFor([&] { return navigation->IsShownOnScreen(); }));
    Settle();

    const wxRect pathBar = bar->GetScreenRect();
    for (const wxWindow* button : navigation->GetChildren()) {
        const wxRect rect = button->GetScreenRect();
        EXPECT_FALSE(pathBar.Intersects(rect))
            << "the path bar (" << pathBar.y << "+" << pathBar.height << ") covers button "
            << button->GetId() << " (" << rect.y << "+" << rect.height << ")";
    }
}

TEST(MaximisedFrame, WindowSizeDialogGivesThe3DViewTheAskedWidthAndHeight) {
    FreshMainWindow program;
    CMainFrame* frame = program.frame;
    ASSERT_NO_FATAL_FAILURE(WaitForMaximised(*frame));
    int width = 0;
    int height = 0;
    frame->Get3DViewSize(width, height);
    ASSERT_GT(width, 300);
    ASSERT_GT(height, 300);
    const int wantedWidth = width - 120;
    const int wantedHeight = height - 150;

    CScopedDialogRunner<C3DWindowSizeRules> runner([&](C3DWindowSizeRules& rules) {
        C3DWindowSizeDlg dialog(rules, frame);
        return RunModal(dialog, [&] {
                   Type(dialog, CSizeEdits::kWidthId, wantedWidth);
                   Type(dialog, CSizeEdits::kHeightId, wantedHeight);
                   Click(dialog, wxID_OK);
               }) == wxID_OK;
    });
    wxCommandEvent command(wxEVT_MENU, cmd::k3DWindowSize);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);

    // The toolkit lays the frame out at the asked size at once; the window
    // manager's answer comes later and has the last word.
    Settle();
    frame->Get3DViewSize(width, height);
    EXPECT_EQ(width, wantedWidth);
    EXPECT_EQ(height, wantedHeight);
}

}  // namespace
