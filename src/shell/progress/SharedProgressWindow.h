#pragma once

#include <memory>

#include "foundation/OperationProgress.h"

// While it lives, the progress windows that operations ask for one after
// another are one window: the first request opens it through the factory
// in place before, each later one goes on in it as a new stage, and it
// closes when the scope ends. A job of several operations, such as the
// sections of a design being read, then shows one window instead of
// opening one, locking the program and closing it again for each. A request
// made while another operation's window is still in use opens a window of
// its own, as without the scope. Every operation ends inside the scope.
class CSharedProgressWindow {
public:
    CSharedProgressWindow();
    ~CSharedProgressWindow();
    CSharedProgressWindow(const CSharedProgressWindow&) = delete;
    CSharedProgressWindow& operator=(const CSharedProgressWindow&) = delete;

private:
    class CStage;

    std::unique_ptr<IOperationProgress> Open(const ProgressRequest& request);

    ProgressWindowFactory m_outer;
    std::unique_ptr<IOperationProgress> m_window;
    bool m_stageOpen = false;
    CScopedProgressWindowFactory m_scope;
};
