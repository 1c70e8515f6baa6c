#pragma once

namespace pfs {

// SIGTERM (as at logout) only marks the request, which the main loop then
// answers by ending the program in order; a second SIGTERM ends it at once.
void CatchTerminationSignal();

// True once SIGTERM arrived.
bool TerminationRequested();

}  // namespace pfs
