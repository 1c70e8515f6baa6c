#pragma once

#include <functional>

class CPlanStyleChoice;

// The style dialogs run through this seam: the shell installs the real
// dialog, tests answer by making choices themselves. True means OK, false
// a close by Escape. Without a runner the dialog closes at once.
using PlanStyleDialogRunner = std::function<bool(CPlanStyleChoice& choice)>;

// Runs the dialog and confirms the choices on OK.
void RunPlanStyleDialog(CPlanStyleChoice& choice);

void SetPlanStyleDialogRunner(PlanStyleDialogRunner runner);

// Installs a runner for the lifetime of a scope and puts the one before back.
class CScopedPlanStyleDialogRunner {
public:
    explicit CScopedPlanStyleDialogRunner(PlanStyleDialogRunner runner);
    ~CScopedPlanStyleDialogRunner();
    CScopedPlanStyleDialogRunner(const CScopedPlanStyleDialogRunner&) = delete;
    CScopedPlanStyleDialogRunner& operator=(const CScopedPlanStyleDialogRunner&) = delete;

private:
    PlanStyleDialogRunner m_previous;
};
