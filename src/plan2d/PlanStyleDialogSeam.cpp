/*
 * Holds one process-wide dialog runner in a function-local static. RunPlanStyleDialog confirms
 * only when a runner is installed and returns true. The scoped class swaps a runner in and
 * restores the previous one on destruction.
 */
#include "plan2d/PlanStyleDialogSeam.h"

#include <utility>

#include "plan2d/PlanStyleChoice.h"

namespace {

PlanStyleDialogRunner& CurrentRunner() {
    static PlanStyleDialogRunner runner;
    return runner;
}

}  // namespace

void RunPlanStyleDialog(CPlanStyleChoice& choice) {
    if (const PlanStyleDialogRunner& runner = CurrentRunner(); runner && runner(choice)) {
        choice.Confirm();
    }
}

void SetPlanStyleDialogRunner(PlanStyleDialogRunner runner) {
    CurrentRunner() = std::move(runner);
}

CScopedPlanStyleDialogRunner::CScopedPlanStyleDialogRunner(PlanStyleDialogRunner runner)
    : m_previous(std::exchange(CurrentRunner(), std::move(runner))) {}

CScopedPlanStyleDialogRunner::~CScopedPlanStyleDialogRunner() {
    CurrentRunner() = std::move(m_previous);
}
