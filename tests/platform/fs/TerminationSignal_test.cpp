#include "platform/fs/TerminationSignal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

// In a child of its own: the handler stays with the process.
TEST(TerminationSignalDeathTest, TheFirstSignalIsOnlyMarkedTheSecondEndsTheProgram) {
    EXPECT_EXIT(
        {
            pfs::CatchTerminationSignal();
            if (pfs::TerminationRequested()) {
                _exit(1);
            }
            ::raise(SIGTERM);
            if (!pfs::TerminationRequested()) {
                _exit(2);
            }
            ::raise(SIGTERM);
            _exit(3);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
