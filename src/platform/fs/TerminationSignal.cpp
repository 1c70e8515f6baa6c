#include "platform/fs/TerminationSignal.h"

#include <signal.h>

namespace pfs {

namespace {

volatile sig_atomic_t g_terminationRequested = 0;

// Nothing but the mark: no other call is safe inside a handler.
void MarkTermination(int) {
    g_terminationRequested = 1;
}

}  // namespace

void CatchTerminationSignal() {
    struct sigaction action {};
    action.sa_handler = MarkTermination;
    sigemptyset(&action.sa_mask);
    // The default comes back after the first signal, so that a program that
    // cannot end in order still goes on the second.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGTERM, &action, nullptr);
}

bool TerminationRequested() {
    return g_terminationRequested != 0;
}

}  // namespace pfs
