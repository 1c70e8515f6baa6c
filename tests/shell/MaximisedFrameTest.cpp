// The main window as a window manager maximises it: the 3D window size
// dialog still gives the 3D view both sides it is asked.

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include <chrono>
#include <string>
#include <thread>

#include "FreshMainWindow.h"
#include "foundation/DialogSeam.h"
#include "shell/dialogs/3DWindowSizeDlg.h"
#include "shell/dialogs/3DWindowSizeRules.h"
#include "shell/dialogs/SizeEdits.h"
#include "shell/menus/CommandIds.h"
#include "support/ControlEvents.h"

namespace {

using namespace std::chrono_literals;

void Type(wxDialog& dialog, int id, int value) {
    static_cast<wxTextCtrl*>(dialog.FindWindow(id))->ChangeValue(std::to_string(value));
}

TEST(MaximisedFrame, WindowSizeDialogGivesThe3DViewTheAskedWidthAndHeight) {
    FreshMainWindow program;
    CMainFrame* frame = program.frame;
    // The frame opens maximised; only a window manager makes it so.
    const wxRect screen = wxDisplay(0U).GetClientArea();
    ASSERT_TRUE(WaitFor([&] { return frame->IsMaximized() && frame->GetSize().y > 800; }, 10s))
        << "not maximised: " << frame->GetSize().x << "x" << frame->GetSize().y << " on "
        << screen.width << "x" << screen.height;
    DrainEvents();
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
    const auto settled = [&] {
        const auto until = std::chrono::steady_clock::now() + 1500ms;
        while (std::chrono::steady_clock::now() < until) {
            DrainEvents();
            std::this_thread::sleep_for(20ms);
        }
        frame->Get3DViewSize(width, height);
    };
    settled();
    EXPECT_EQ(width, wantedWidth);
    EXPECT_EQ(height, wantedHeight);
}

}  // namespace
