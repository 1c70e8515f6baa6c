/*
 * Makes the progress windows of several operations in a row appear as one. While the object lives,
 * Open is the progress factory: the first request gets a window from the factory that was in place
 * before, each later request becomes a new stage in that window, and a request made while a stage
 * is still open gets a separate window from the outer factory. Each stage is a CStage that
 * forwards every call to the window and clears m_stageOpen when it is destroyed, leaving the
 * window open until the scope ends.
 */
#include "shell/progress/SharedProgressWindow.h"

// One operation's use of the shared window; it leaves the window open.
class CSharedProgressWindow::CStage : public IOperationProgress {
public:
    CStage(IOperationProgress& window, bool& open) : m_window(window), m_open(open) {
        m_open = true;
    }
    ~CStage() override { m_open = false; }
    CStage(const CStage&) = delete;
    CStage& operator=(const CStage&) = delete;

    void StepIt() override { m_window.StepIt(); }
    void StepItNoPump() override { m_window.StepItNoPump(); }
    void KeepResponsive() override { m_window.KeepResponsive(); }
    void SetText(const std::string& text) override { m_window.SetText(text); }
    void StartStage(const ProgressRequest& request) override { m_window.StartStage(request); }

private:
    IOperationProgress& m_window;
    bool& m_open;
};

// m_scope is declared last, so it is built after m_outer has taken the earlier factory, and it is
// destroyed before m_window closes.
CSharedProgressWindow::CSharedProgressWindow()
    : m_outer(GetProgressWindowFactory()),
      m_scope([this](const ProgressRequest& request) { return Open(request); }) {}

CSharedProgressWindow::~CSharedProgressWindow() = default;

std::unique_ptr<IOperationProgress> CSharedProgressWindow::Open(const ProgressRequest& request) {
    // Without an outer factory no window can be opened, and the operation runs without one.
    if (!m_outer) {
        return nullptr;
    }
    if (m_stageOpen) {
        return m_outer(request);
    }
    if (m_window) {
        m_window->StartStage(request);
    } else {
        m_window = m_outer(request);
        if (!m_window) {
            return nullptr;
        }
    }
    return std::make_unique<CStage>(*m_window, m_stageOpen);
}
