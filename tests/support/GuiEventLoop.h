#pragma once

#include <wx/app.h>
#include <wx/dialog.h>

#include <chrono>
#include <functional>
#include <thread>

// The event loop of a GUI test: pending events handled, conditions waited
// for, and modal dialogs worked by the test while they run.

// Idle handlers run last, as after a pass of the real event loop: what the
// program updates on idle (menus, bars, views) is then up to date.
inline void DrainEvents() {
    wxTheApp->Yield();
    while (wxTheApp->Pending()) {
        wxTheApp->Dispatch();
    }
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Lets the program handle its events until the condition holds or the
// limit passes; the condition's last value.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        DrainEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Runs the dialog modally while the test works its controls; a dialog the
// test leaves open is closed, so the run never waits for a user.
inline int RunModal(wxDialog& dialog, const std::function<void()>& whileShown) {
    dialog.CallAfter([&dialog, whileShown] {
        whileShown();
        if (dialog.IsModal()) {
            dialog.EndModal(wxID_ABORT);
        }
    });
    return dialog.ShowModal();
}
