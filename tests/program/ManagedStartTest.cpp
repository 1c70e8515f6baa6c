// The program as scripts/run starts it, on a display with a window manager:
// the toolkit has nothing to complain of while the main window comes up, and
// the maximised window, restored, takes the size the program gives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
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

testing::AssertionResult ComesUpToTheDesignManager(XSession& x, ProgramProcess& program) {
    const bool shown = WaitFor([&] {
        const std::vector<ShownWindow> windows = x.WindowsOf(program.Pid());
        return !program.Running() || std::any_of(windows.begin(), windows.end(), IsDesignManager);
    });
    if (!shown || !program.Running()) {
        return testing::AssertionFailure() << program.Log();
    }
    return testing::AssertionSuccess();
}

TEST(ManagedStart, TheMainWindowComesUpWithoutToolkitComplaints) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X display";
    TempFolder user;
    ProgramProcess program(user.Path() / "velmora", user.Path());
    ASSERT_TRUE(ComesUpToTheDesignManager(x, program));
    const std::string log = program.Log();
    EXPECT_EQ(log.find("Gtk-CRITICAL"), std::string::npos) << log;
    EXPECT_EQ(log.find("Gtk-WARNING"), std::string::npos) << log;
}

// The main window as the window manager shows it.
std::optional<ShownWindow> MainWindowOf(XSession& x, pid_t pid) {
    for (const ShownWindow& window : x.WindowsOf(pid)) {
        if (!window.transient) {
            return window;
        }
    }
    return std::nullopt;
}

// A double click on the title bar, which the window manager takes to
// maximise or restore the window; true once the window is in the state.
bool ToggleMaximised(XSession& x, pid_t pid, bool maximised) {
    const std::optional<ShownWindow> window = MainWindowOf(x, pid);
    if (!window) {
        return false;
    }
    const ScreenRect framed = x.FramedRect(*window);
    x.DoubleClick(framed.CentreX(), (framed.y + window->rect.y) / 2);
    return WaitFor([&] {
        const std::optional<ShownWindow> now = MainWindowOf(x, pid);
        return now && x.IsMaximised(now->id) == maximised;
    });
}

std::string Describe(const ScreenRect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

TEST(ManagedStart, TheRestoredMainWindowHasItsOwnSizeWithTheBordersInsideIt) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X display";
    TempFolder user;
    ProgramProcess program(user.Path() / "velmora", user.Path());
    // Up once the start-up design manager shows; it stays, as it covers no
    // title bar.
    ASSERT_TRUE(ComesUpToTheDesignManager(x, program));
    const std::optional<ShownWindow> maximised = MainWindowOf(x, program.Pid());
    ASSERT_TRUE(maximised && x.IsMaximised(maximised->id));

    // The window opens maximised; restored, it is the program's 1280 x 800
    // with the title bar and borders, no larger.
    ASSERT_TRUE(ToggleMaximised(x, program.Pid(), false));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const ScreenRect before = x.FramedRect(*MainWindowOf(x, program.Pid()));
    EXPECT_EQ(before.width, 1280) << Describe(before);
    EXPECT_EQ(before.height, 800) << Describe(before);

    // Maximised and restored again, it comes back where it was.
    ASSERT_TRUE(ToggleMaximised(x, program.Pid(), true));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(ToggleMaximised(x, program.Pid(), false));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const ScreenRect after = x.FramedRect(*MainWindowOf(x, program.Pid()));
    EXPECT_EQ(std::tie(after.x, after.y, after.width, after.height),
              std::tie(before.x, before.y, before.width, before.height))
        << Describe(after) << " after " << Describe(before);
    const std::string log = program.Log();
    EXPECT_EQ(log.find("Gtk-CRITICAL"), std::string::npos) << log;
}

}  // namespace
