// main() of the GUI test binaries: starts wx without entering its main loop,
// with the program's font mapping and user folders of the run's own, turns wx
// asserts into test failures, sends logs to stderr and ends a stuck test with
// a watchdog instead of hanging the run.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/draw/FontConfiguration.h"
#include "support/RunUserFolders.h"

namespace {

constexpr auto kWatchdogLimit = std::chrono::seconds(90);

// Under a memory checker a test runs many times slower: the limit may be
// raised with VELMORA_GUI_TEST_WATCHDOG (seconds).
std::chrono::seconds WatchdogLimit() {
    const char* setting = std::getenv("VELMORA_GUI_TEST_WATCHDOG");
    if (setting != nullptr) {
        char* end = nullptr;
        const long long seconds = std::strtoll(setting, &end, 10);
        if (end != setting && *end == '\0' && seconds > 0) {
            return std::chrono::seconds(seconds);
        }
    }
    return kWatchdogLimit;
}

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assert in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

void StartWatchdog() {
    std::thread([limit = WatchdogLimit()] {
        std::this_thread::sleep_for(limit);
        // Straight to the descriptor: a test stuck at exit may hold the
        // stream's lock.
        char message[96];
        const int length = std::snprintf(
            message, sizeof message, "GUI test watchdog: still running after %lld s, aborting\n",
            static_cast<long long>(limit.count()));
        if (length > 0) {
            [[maybe_unused]] const ssize_t written =
                write(STDERR_FILENO, message, std::min<std::size_t>(length, sizeof message - 1));
        }
        std::_Exit(3);
    }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    StartWatchdog();
    // Before the toolkit starts, as it reads the user's folders once.
    const RunUserFolders userFolders;
    // As in the program: GTK's text takes the current font configuration
    // when it starts, so the program's face mapping goes in first.
    draw::UseProgramFontConfiguration();
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot initialise wxWidgets (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr());
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
