#pragma once

#include <wx/modalhook.h>
#include <wx/timer.h>

#include <chrono>
#include <optional>
#include <vector>

class wxDialog;

// Answers SIGTERM from the main loop, where ending is safe: the modal
// dialogs are cancelled from the innermost out and none opens any more, then
// the main window is closed without questions (nothing is saved: the program
// keeps no auto-save). A program that has not ended within a few seconds
// removes its scratch and exits with 143.
class CTerminationWatch : private wxTimer, private wxModalDialogHook {
public:
    CTerminationWatch();
    ~CTerminationWatch() override;
    CTerminationWatch(const CTerminationWatch&) = delete;
    CTerminationWatch& operator=(const CTerminationWatch&) = delete;

private:
    void Notify() override;
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;
    void CancelInnermostDialog();

    // The modal dialogs shown, innermost last, and whether each was cancelled.
    struct ShownDialog {
        wxDialog* dialog;
        bool cancelled;
    };
    std::vector<ShownDialog> m_shown;
    std::optional<std::chrono::steady_clock::time_point> m_noticed;
    bool m_closing = false;
};
