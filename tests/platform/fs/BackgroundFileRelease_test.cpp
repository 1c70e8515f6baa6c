/*
 * Tests that BackgroundFileRelease takes hold only of a large regular file, never alters or blocks
 * on what it is given, and that the descriptors it opens are closed after the hold ends. Each test
 * counts entries in /proc/self/fd before acting and polls until the count returns. The last test
 * runs the same checks on a large file that AtomicFileWriter replaces.
 */
#include "platform/fs/BackgroundFileRelease.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "TempFolderTest.h"
#include "platform/fs/AtomicFileWriter.h"

namespace {

using BackgroundFileReleaseTest = TempFolderTest;

// Lists /proc/self/fd, so this is Linux-only. The iterator's own descriptor is counted on every
// call, so counts stay comparable.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// The released descriptors are closed on threads of their own: given a
// moment, the count comes back to what it was.
bool DescriptorsComeBackTo(std::size_t count) {
    // Polls every 5 ms for up to five seconds and returns false if the count never returns to the
    // given value.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (OpenDescriptors() != count) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // Bytes cycle through 0 to 252, so a copy that is shifted or truncated reads back
        // different.
        bytes[i] = static_cast<char>(i % 253);
    }
    return bytes;
}

TEST_F(BackgroundFileReleaseTest, OnlyLargeRegularFilesAreHeldAndNoneIsChangedOrWaitedOn) {
    // 3 << 20 is 3 MiB; the 5-byte file is the small case.
    const std::string large = Pattern(std::size_t{3} << 20);
    WriteText(Root() / "large.bmp", large);
    WriteText(Root() / "small.bmp", "small");
    // The link points at the large file but must not be held itself.
    std::filesystem::create_symlink(Root() / "large.bmp", Root() / "link.bmp");
    // Opening a FIFO for reading would wait for a writer.
    ASSERT_EQ(::mkfifo((Root() / "fifo").c_str(), 0600), 0);
    // Counted after setup, so only descriptors opened by the releases are compared.
    const std::size_t before = OpenDescriptors();

    const struct {
        const char* name;
        bool held;
    } cases[] = {
        {"large.bmp", true}, {"small.bmp", false}, {"link.bmp", false},
        {"fifo", false},     {"missing", false},
    };
    for (const auto& c : cases) {
        const pfs::BackgroundFileRelease release(Root() / c.name);
        EXPECT_EQ(release.Holding(), c.held) << c.name;
    }

    EXPECT_TRUE(DescriptorsComeBackTo(before));
    EXPECT_EQ(ReadText(Root() / "large.bmp"), large);
    EXPECT_EQ(ReadText(Root() / "small.bmp"), "small");
}

TEST_F(BackgroundFileReleaseTest, AFileRemovedWhileHeldIsGoneAndItsDescriptorClosedAfterTheHold) {
    WriteText(Root() / "testtemp.bmp", Pattern(std::size_t{2} << 20));
    const std::size_t before = OpenDescriptors();
    {
        const pfs::BackgroundFileRelease release(Root() / "testtemp.bmp");
        ASSERT_TRUE(release.Holding());
        // Removing the file during the hold must still remove its name at once.
        std::filesystem::remove(Root() / "testtemp.bmp");
        EXPECT_TRUE(Names(Root()).empty());
    }
    EXPECT_TRUE(DescriptorsComeBackTo(before));
}

TEST_F(BackgroundFileReleaseTest, ALargeFileReplacedBySaveLeavesOnlyTheNewBytes) {
    const auto target = Root() / "still.bmp";
    WriteText(target, Pattern(std::size_t{4} << 20));
    // 5 MiB plus 7 bytes, less the first 3, leaves 5 MiB plus 4 bytes starting at pattern value 3.
    const std::string picture = Pattern((std::size_t{5} << 20) + 7).substr(3);
    const std::size_t before = OpenDescriptors();

    pfs::AtomicFileWriter writer(target);
    EXPECT_TRUE(writer.Write(picture));
    const pfs::Result<void> committed = writer.Commit();
    ASSERT_TRUE(committed.Ok()) << committed.Error();

    EXPECT_EQ(ReadText(target), picture);
    // Only the target's name remains, with no temporary file beside it.
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"still.bmp"}));
    EXPECT_TRUE(DescriptorsComeBackTo(before));
}

}  // namespace
