#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/RunUserFolders.h"

namespace {

// Where the libraries a headless test drives keep what they write for the
// user: the run's own folders, none in the person's home.
TEST(RunUserFolders, AHeadlessTestsUserFoldersLieOutsideThePersonsHome) {
    if (!RunUserFolders::PersonsHome()) {
        GTEST_SKIP() << "the account has no home folder of its own";
    }
    for (const char* variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        const char* folder = std::getenv(variable);
        ASSERT_NE(folder, nullptr) << variable;
        EXPECT_FALSE(RunUserFolders::InPersonsHome(folder)) << variable << ": " << folder;
    }
}

}  // namespace
