// The program as scripts/run starts it, on a display with a window manager:
// the toolkit has nothing to complain of while the main window comes up.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "ScreenReading.h"
#include "XSession.h"
#include "support/TempFolder.h"

namespace {

// The start-up design manager is the dialog shown once the main window is up.
bool IsDesignManager(const ShownWindow& window) {
    return window.transient && window.rect.width >= 600;
}

TEST(ManagedStart, TheMainWindowComesUpWithoutToolkitComplaints) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X display";
    TempFolder user;
    ProgramProcess program(user.Path() / "velmora", user.Path());
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<ShownWindow> windows = x.WindowsOf(program.Pid());
        return !program.Running() || std::any_of(windows.begin(), windows.end(), IsDesignManager);
    })) << program.Log();
    ASSERT_TRUE(program.Running()) << program.Log();
    const std::string log = program.Log();
    EXPECT_EQ(log.find("Gtk-CRITICAL"), std::string::npos) << log;
    EXPECT_EQ(log.find("Gtk-WARNING"), std::string::npos) << log;
}

}  // namespace
