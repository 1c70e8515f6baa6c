#include "platform/fs/RunScratch.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/fs/ScratchFile.h"
#include "platform/fs/TempFolderTest.h"

namespace {

namespace fs = std::filesystem;

class RunScratchTest : public TempFolderTest {
protected:
    // As if the entry had been left an hour ago.
    static void Age(const fs::path& path) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    fs::path Folder(const std::string& name, bool withLock) const {
        const fs::path folder = Root() / name;
        fs::create_directories(folder);
        std::ofstream(folder / "test_0.bmp") << "tile";
        if (withLock) {
            std::ofstream(folder / std::string(pfs::kScratchLockName));
        }
        Age(folder);
        return folder;
    }
};

TEST_F(RunScratchTest, OnlyWhatNoLiveRunHoldsIsSwept) {
    std::optional<pfs::LockedScratchFolder> live =
        pfs::LockedScratchFolder::Create(Root(), "outtemp-");
    ASSERT_TRUE(live);
    EXPECT_TRUE(fs::exists(live->Path() / std::string(pfs::kScratchLockName)));
    std::ofstream(live->Path() / "test_0.bmp") << "tile";
    Age(live->Path());

    const fs::path killed = Folder("outtemp-killed", true);
    const fs::path noLock = Folder("walkthumbs-old", false);
    const fs::path fresh = Folder("walkthumbs-fresh", false);
    fs::last_write_time(fresh, fs::file_time_type::clock::now());
    const fs::path other = Folder("designs", false);
    // A link named like scratch is never followed.
    const fs::path target = Folder("kept", false);
    fs::create_directory_symlink(target, Root() / "outtemp-link");
    const fs::path leftFile = Root() / "velmora-dxf-left";
    std::ofstream(leftFile) << "half a drawing";
    Age(leftFile);

    EXPECT_EQ(pfs::SweepAbandonedScratch(Root(), {"outtemp-", "walkthumbs-", "velmora-dxf-"}), 3);
    EXPECT_TRUE(fs::exists(live->Path() / "test_0.bmp"));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(noLock));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other / "test_0.bmp"));
    EXPECT_TRUE(fs::exists(target / "test_0.bmp"));
    EXPECT_TRUE(fs::is_symlink(Root() / "outtemp-link"));
    EXPECT_FALSE(fs::exists(leftFile));

    // Ended normally, the run takes its folder with it.
    const fs::path livePath = live->Path();
    live.reset();
    EXPECT_FALSE(fs::exists(livePath));
}

TEST_F(RunScratchTest, AScratchFileInUseIsKept) {
    const char* saved = getenv("TMPDIR");
    const std::optional<std::string> savedTmp =
        saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TMPDIR", Root().c_str(), 1);
    {
        const pfs::ScratchFile scratch("velmora-dxf-");
        ASSERT_FALSE(scratch.Path().empty());
        Age(scratch.Path());
        EXPECT_EQ(pfs::SweepAbandonedScratch(Root(), {"velmora-dxf-"}), 0);
        EXPECT_TRUE(fs::exists(scratch.Path()));
    }
    EXPECT_TRUE(fs::is_empty(Root()));
    if (savedTmp) {
        setenv("TMPDIR", savedTmp->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

// What an ending program removes: the live folders, moved or not, and
// nothing that is released or not scratch.
TEST_F(RunScratchTest, AnEndingProgramRemovesOnlyTheLiveFolders) {
    std::optional<pfs::LockedScratchFolder> released =
        pfs::LockedScratchFolder::Create(Root(), "outtemp-");
    std::optional<pfs::LockedScratchFolder> kept =
        pfs::LockedScratchFolder::Create(Root(), "walkthumbs-");
    ASSERT_TRUE(released && kept);
    const fs::path keptPath = kept->Path();
    std::ofstream(keptPath / "thumb.bmp") << "thumb";
    pfs::LockedScratchFolder moved = std::move(*kept);
    kept.reset();
    released.reset();
    // Another run's folder stays.
    const fs::path other = Folder("outtemp-other", true);

    pfs::RemoveLiveScratchFolders();
    EXPECT_FALSE(fs::exists(keptPath));
    EXPECT_TRUE(fs::exists(other / "test_0.bmp"));
}

// Two running copies hand their files to the packer or an editor from folders
// of their own, so one never overwrites the other's; a run keeps its folder.
TEST_F(RunScratchTest, EachRunHasItsOwnOutputFolder) {
    // Another run makes its folder first.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t other = fork();
    if (other == 0) {
        const std::optional<fs::path> theirs = pfs::RunOutputFolder(Root());
        const std::string text = theirs ? theirs->string() : "";
        const bool written =
            write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string theirs;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        theirs.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(other, &status, 0);
    // This run's folder is another, and stays the same for the run.
    const std::optional<fs::path> mine = pfs::RunOutputFolder(Root());
    ASSERT_TRUE(mine);
    EXPECT_EQ(pfs::RunOutputFolder(Root()), mine);
    EXPECT_EQ(mine->parent_path(), Root());
    EXPECT_EQ(mine->filename().string().rfind("output-", 0), 0u) << *mine;
    EXPECT_FALSE(theirs.empty());
    EXPECT_NE(fs::path(theirs), *mine);
    // The live run's folder is never swept.
    Age(*mine);
    pfs::SweepAbandonedScratch(Root(), {"output-"});
    EXPECT_TRUE(fs::is_directory(*mine));
}

}  // namespace
