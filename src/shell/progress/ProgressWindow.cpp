#include "shell/progress/ProgressWindow.h"

#include <wx/app.h>

#include "shell/progress/ProgressDlg.h"
#include "shell/progress/ProgressPacing.h"
#include "shell/progress/PumpedOperation.h"

namespace {

using Clock = CProgressPacing::Clock;

// The shared progress window of one job, made only once the job has run
// past the show delay (see CProgressPacing). Until then the job handles no
// events, so nothing else in the program can act on what it is changing,
// and its timers wait as they would behind a shown window.
class CProgressDialogWindow : public IOperationProgress {
public:
    explicit CProgressDialogWindow(const ProgressRequest& request)
        : m_dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr),
          m_pacing(Clock::now()) {
        // The abort flag is lowered now, as a window made at once would.
        m_dialog.StartStage(request.text, request.range, request.step, request.abortButton);
    }

    void StepIt() override {
        if (IsEventPassDue()) {
            m_dialog.StepIt();
        } else {
            m_dialog.StepItNoPump();
        }
    }

    // Work during which nothing may be painted makes no window either.
    void StepItNoPump() override { m_dialog.StepItNoPump(); }

    void KeepResponsive() override {
        if (IsEventPassDue()) {
            m_dialog.HandlePendingEvents();
        }
    }

    void SetText(const std::string& text) override { m_dialog.SetText(text); }

    void StartStage(const ProgressRequest& request) override {
        m_dialog.StartStage(request.text, request.range, request.step, request.abortButton);
    }

private:
    // Shows the window once the job has run long enough; true when the
    // shown window is to handle events now.
    bool IsEventPassDue() {
        const Clock::time_point now = Clock::now();
        if (!m_windowTried) {
            if (!m_pacing.IsShowDue(now)) {
                return false;
            }
            m_windowTried = true;
            m_shown = m_dialog.CreateForRunningOperation();
        }
        return m_shown && m_pacing.TakeEventPass(now);
    }

    CPumpedOperation m_heldTimers;
    CProgressDlg m_dialog;
    CProgressPacing m_pacing;
    bool m_windowTried = false;
    bool m_shown = false;
};

}  // namespace

std::unique_ptr<IOperationProgress> OpenProgressDialog(const ProgressRequest& request) {
    return std::make_unique<CProgressDialogWindow>(request);
}
