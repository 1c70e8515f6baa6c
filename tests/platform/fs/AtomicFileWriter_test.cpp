/*
 * Exercises pfs::AtomicFileWriter and WriteFileAtomically, which write a temporary file beside the
 * target and only then put it in the target's place, along with the SaveTemp steps they share.
 * Failures are forced through process limits (file size through RLIMIT_FSIZE, descriptors through
 * RLIMIT_NOFILE), forked children killed mid-save, and special files and links. Each test checks
 * the error text and that the folder afterwards holds exactly the expected names, using Names,
 * ReadText and WriteText from the TempFolderTest fixture. The RAII helpers put limits, signal
 * handlers and the working folder back in their destructors, so later tests in the same process
 * see the old values.
 */
#include "platform/fs/AtomicFileWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <system_error>

#include <gtest/gtest.h>

#include "TempFolderTest.h"
#include "platform/fs/RegularFile.h"
#include "platform/fs/SaveTempFiles.h"
#include "platform/text/Cp950.h"

namespace {

using AtomicFileWriterTest = TempFolderTest;

// Keeps the permission bits together with the setuid, setgid and sticky bits, and drops the file
// type.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The same text the writer is expected to quote in its error, looked up with Contains.
std::string Reason(int error) {
    return std::generic_category().message(error);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Binding creates the socket node in the folder; closing the descriptor afterwards leaves the node
// in place.
void MakeSocket(const std::filesystem::path& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less than the field size, leaving room for the terminating NUL that strcpy writes.
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// How a forked child ended: its exit code, or -signal when a signal killed it.
int ChildOutcome(pid_t child) {
    int status = 0;
    // INT_MIN cannot be confused with an exit code or a negated signal number, so it marks a
    // failed wait.
    if (::waitpid(child, &status, 0) != child) {
        return INT_MIN;
    }
    // For example, a child killed by SIGKILL gives -9 and a child that called _exit(1) gives 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Restores the working folder when the test ends, however it ends.
class WorkingFolder {
public:
    // Changes the working folder of the whole process, which is why the destructor must change it
    // back.
    explicit WorkingFolder(const std::filesystem::path& folder)
        : m_saved(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_saved); }

private:
    std::filesystem::path m_saved;
};

// Lowers the open-file limit so that the next descriptor cannot be had.
class OutOfDescriptors {
public:
    // open returns the lowest free number, so setting the soft limit to it blocks every new
    // descriptor. For example, with 0 to 4 in use, next is 5 and a limit of 5 makes the next open
    // fail with EMFILE.
    OutOfDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(next);
        rlimit none = m_saved;
        none.rlim_cur = static_cast<rlim_t>(next);
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~OutOfDescriptors() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved{};
};

// A file size limit of 10,000 bytes while it lives: writes past it fail even
// for root, first short, then with EFBIG, the signal that would kill the
// program ignored.
class SmallFileSizeLimit {
public:
    // signal returns the handler in place before, which the destructor puts back.
    SmallFileSizeLimit() : m_handler(::signal(SIGXFSZ, SIG_IGN)) {
        if (::getrlimit(RLIMIT_FSIZE, &m_saved) == 0) {
            rlimit small = m_saved;
            small.rlim_cur = 10000;
            // Remembers whether the limit was lowered, so that the destructor restores only what
            // it changed.
            m_set = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
        }
    }
    ~SmallFileSizeLimit() {
        if (m_set) {
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
        }
        ::signal(SIGXFSZ, m_handler);
    }
    SmallFileSizeLimit(const SmallFileSizeLimit&) = delete;
    SmallFileSizeLimit& operator=(const SmallFileSizeLimit&) = delete;
    [[nodiscard]] bool IsSet() const { return m_set; }

private:
    sighandler_t m_handler;
    rlimit m_saved{};
    bool m_set = false;
};

TEST_F(AtomicFileWriterTest, CommitWritesEveryByteAndLeavesOnlyTheTarget) {
    const auto target = Root() / "家.dg6";
    WriteText(target, "old design");
    // The NUL byte placed at offset 1000 checks that writes go by length rather than stopping at a
    // zero byte.
    std::string big(200 * 1024, 'x');
    big[1000] = '\0';
    // Several megabytes in uneven pieces: the disk is told to start on them
    // as they come, which moves no byte.
    std::string large;
    // 9 MiB plus 1001 bytes in a pattern with period 251, which does not line up with power-of-two
    // block sizes, so a misplaced block would show.
    for (std::size_t i = 0; i < (std::size_t{9} << 20) + 1001; ++i) {
        large += static_cast<char>(i % 251);
    }

    pfs::AtomicFileWriter writer(target);
    EXPECT_TRUE(writer.Write("head", 4));
    EXPECT_TRUE(writer.Write(big));
    EXPECT_TRUE(writer.Write(std::string_view("\0tail", 5)));
    // Piece sizes grow as 1, 10, 37, 118, 361, 1090 and so on, and substr cuts the last piece
    // short at the end of large.
    for (std::size_t at = 0, piece = 1; at < large.size(); at += piece, piece = piece * 3 + 7) {
        EXPECT_TRUE(writer.Write(std::string_view(large).substr(at, piece)));
    }
    auto committed = writer.Commit();
    ASSERT_TRUE(committed.Ok()) << committed.Error();

    // The 16 MiB read limit lies above the roughly 9.2 MiB expected.
    auto read = pfs::ReadWholeFile(target, 16u << 20);
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read.Value(), "head" + big + std::string("\0tail", 5) + large);
    // Only the target may remain; no temporary file is left beside it.
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"家.dg6"}));
}

// Positional writes land where they are asked, in any order and past the
// end, with what Write held before them; a failed one fails the save.
TEST_F(AtomicFileWriterTest, WritesAtOffsetsLandInPlaceAndAFailedOneFailsTheSave) {
    const auto target = Root() / "joined.bmp";
    const std::string far(150 * 1024, 'f');
    {
        pfs::AtomicFileWriter writer(target, pfs::AtomicFileWriter::Durability::Scratch);
        EXPECT_TRUE(writer.Write("head", 4));
        // Written out of order and past the current end: "end" at 10 + 150 KiB, then the 150 KiB
        // block at 10, then "middle" at 4 just after "head".
        EXPECT_TRUE(writer.WriteAt(10 + far.size(), "end", 3));
        EXPECT_TRUE(writer.WriteAt(10, far.data(), far.size()));
        EXPECT_TRUE(writer.WriteAt(4, "middle", 6));
        ASSERT_TRUE(writer.Commit().Ok());
    }
    EXPECT_EQ(ReadText(target), "headmiddle" + far + "end");

    WriteText(target, "old picture");
    bool pastTheLimit = true;
    bool later = true;
    bool committed = true;
    {
        const SmallFileSizeLimit limit;
        ASSERT_TRUE(limit.IsSet());
        pfs::AtomicFileWriter writer(target, pfs::AtomicFileWriter::Durability::Scratch);
        // Offset 20000 lies beyond the 10,000-byte limit, so this write must fail; the next write
        // must fail as well, even though it is within the limit.
        pastTheLimit = writer.WriteAt(20000, "x", 1);
        later = writer.WriteAt(0, "y", 1);
        committed = writer.Commit().Ok();
    }
    EXPECT_FALSE(pastTheLimit);
    EXPECT_FALSE(later);
    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadText(target), "old picture");
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"joined.bmp"}));
}

TEST_F(AtomicFileWriterTest, WriteFailureLeavesOriginalUntouched) {
    const auto target = Root() / "design.dg6";
    WriteText(target, "old design");

    bool firstWrite = true;
    bool laterWrite = true;
    std::optional<pfs::Result<void>> committed;
    {
        const SmallFileSizeLimit limit;
        ASSERT_TRUE(limit.IsSet());
        pfs::AtomicFileWriter writer(target);
        // 100 KiB is far past the 10,000-byte limit, so the first write fails and every call after
        // it must fail too.
        firstWrite = writer.Write(std::string(100 * 1024, 'n'));
        laterWrite = writer.Write("more", 4);
        committed.emplace(writer.Commit());
    }

    EXPECT_FALSE(firstWrite);
    EXPECT_FALSE(laterWrite);
    ASSERT_TRUE(committed);
    ASSERT_FALSE(committed->Ok());
    // The error must name the target, not the temporary file.
    EXPECT_NE(committed->Error().find(target.string()), std::string::npos) << committed->Error();
    EXPECT_EQ(ReadText(target), "old design");
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"design.dg6"}));
}

// Renaming over a device would replace it: a link to /dev/null once cost a
// machine its /dev/null. The node is made here where possible, so that a
// regression run as root cannot harm the real one.
TEST_F(AtomicFileWriterTest, TargetsThatAreNotWritableRegularFilesAreRefused) {
    const auto device = Root() / "null";
    // makedev(1, 3) gives the device numbers of /dev/null on Linux, so this node behaves like it
    // without being it.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        // A process that is not root falls back to a link to the real /dev/null, which it cannot
        // replace anyway.
        ASSERT_NE(::geteuid(), 0u) << "root without CAP_MKNOD: /dev/null itself would be at risk";
        std::filesystem::create_symlink("/dev/null", device);
    }
    std::filesystem::create_symlink(device, Root() / "device-link");
    ASSERT_EQ(::mkfifo((Root() / "fifo").c_str(), 0666), 0);
    std::filesystem::create_symlink("fifo", Root() / "fifo-link");
    MakeSocket(Root() / "socket");
    WriteText(Root() / "read-only", "kept");
    ASSERT_EQ(::chmod((Root() / "read-only").c_str(), 0444), 0);
    WriteText(Root() / "owner-may-not-write", "kept");
    // Group and others may write but the owner may not, and the target is still expected to count
    // as read-only.
    ASSERT_EQ(::chmod((Root() / "owner-may-not-write").c_str(), 0466), 0);
    std::filesystem::create_symlink("read-only", Root() / "read-only-link");
    // Snapshot of the folder that every refused save below must leave unchanged.
    const auto before = Names(Root());

    const struct {
        const char* target;
        const char* why;
    } cases[] = {
        {"null", "不是一般檔案"},
        {"device-link", "不是一般檔案"},
        {"fifo", "不是一般檔案"},
        {"fifo-link", "不是一般檔案"},
        {"socket", "不是一般檔案"},
        {"read-only", "是唯讀檔案"},
        {"owner-may-not-write", "是唯讀檔案"},
        {"read-only-link", "是唯讀檔案"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto target = Root() / c.target;
        auto written = pfs::WriteFileAtomically(target, "new");
        ASSERT_FALSE(written.Ok());
        // The error quotes the full target path in corner brackets, followed directly by the
        // reason given for that case.
        EXPECT_TRUE(Contains(written.Error(), "「" + target.string() + "」" + c.why))
            << written.Error();
        EXPECT_EQ(Names(Root()), before);
    }
    struct stat info {};
    // The node must still be a character device, so it was not replaced by a regular file.
    ASSERT_EQ(::stat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(ReadText(Root() / "read-only"), "kept");
    EXPECT_EQ(ModeOf(Root() / "read-only"), 0444u);
    EXPECT_EQ(ReadText(Root() / "owner-may-not-write"), "kept");
}

// Without the signal ignored, the size limit would kill the program; a
// library caller that never set it up gets EFBIG too.
TEST_F(AtomicFileWriterTest, FileSizeLimitIsReportedAsFileTooLarge) {
    const auto target = Root() / "design.dg6";
    WriteText(target, "old design");

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child restores the default SIGXFSZ action, so the writer must cope with the signal
    // itself; the child exits 0 only if the error names the target and carries the EFBIG text.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 10000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        auto written = pfs::WriteFileAtomically(target, std::string(100 * 1024, 'n'));
        const bool reported = !written.Ok() && Contains(written.Error(), target.string()) &&
                              Contains(written.Error(), Reason(EFBIG));
        ::_exit(reported ? 0 : 1);
    }
    EXPECT_EQ(ChildOutcome(child), 0) << "1: no EFBIG message; negative: killed by that signal";
    EXPECT_EQ(ReadText(target), "old design");
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"design.dg6"}));
}

// Names of 248 to 255 bytes once left no room for the temporary's suffix.
TEST_F(AtomicFileWriterTest, TemporaryOfAKilledSaveIsRemovedByTheNextSave) {
    // Each of the 85 characters is 3 bytes in UTF-8, giving 255 bytes, as long as the 251 + 4 byte
    // name next to it.
    std::string chinese;
    for (int i = 0; i < 85; ++i) {
        chinese += "家";
    }
    const std::string names[] = {"design.dg6", std::string(251, 'd') + ".dg6", chinese};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const auto target = Root() / name;
        WriteText(target, "old design");

        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pfs::AtomicFileWriter writer(target);
            // The child kills itself after writing, so its temporary file stays behind with no
            // chance to be removed.
            writer.Write(std::string(100 * 1024, 'n'));
            ::kill(::getpid(), SIGKILL);
            ::_exit(1);
        }
        ASSERT_EQ(ChildOutcome(child), -SIGKILL);
        auto left = Names(Root());
        // Exactly the target and one stale temporary file must be left.
        ASSERT_EQ(left.size(), 2u);
        left.erase(name);
        const std::string& stale = *left.begin();
        EXPECT_LE(stale.size(), static_cast<std::size_t>(NAME_MAX));
        EXPECT_TRUE(text::Utf8ToCp950(stale)) << "the name is cut inside a character";
        EXPECT_EQ(ReadText(target), "old design");

        // The next save of the same target must remove the stale temporary file and leave only the
        // target.
        auto written = pfs::WriteFileAtomically(target, "new design");
        ASSERT_TRUE(written.Ok()) << written.Error();
        EXPECT_EQ(ReadText(target), "new design");
        EXPECT_EQ(Names(Root()), (std::set<std::string>{name}));
        std::filesystem::remove(target);
    }
}

// The clean-up removes only what a killed save of this very target left.
TEST_F(AtomicFileWriterTest, CleanUpLeavesEveryOtherFileAlone) {
    const auto target = Root() / "design.dg6";
    WriteText(target, "old design");
    pfs::AtomicFileWriter running(target);
    ASSERT_TRUE(running.Write("running save"));
    // Temporary files for this target start with this prefix; a six-character suffix of letters
    // and digits, such as Stale1, is treated as left by a killed save.
    const std::string ours = pfs::SaveTempPrefix(target);
    const std::string others = pfs::SaveTempPrefix(Root() / "other.dg6");
    WriteText(Root() / (ours + "Stale1"), "killed save");
    const std::string kept[] = {
        ".design.dg6.Ab12Cd",  // another program's pattern
        ours + "Ab12C",        // too short
        ours + "Ab12Cde",      // too long
        ours + "Ab-2Cd",       // not letters and digits
        others + "Ab12Cd",     // another target's
        "other.dg6",
    };
    for (const std::string& name : kept) {
        WriteText(Root() / name, "kept");
    }
    // A folder, a link and a FIFO whose names match the pattern must also survive, since they
    // appear in expected.
    std::filesystem::create_directory(Root() / (ours + "Folder"));
    std::filesystem::create_symlink("other.dg6", Root() / (ours + "Link01"));
    ASSERT_EQ(::mkfifo((Root() / (ours + "Fifo01")).c_str(), 0666), 0);
    auto expected = Names(Root());
    expected.erase(ours + "Stale1");

    auto written = pfs::WriteFileAtomically(target, "new design");
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(Names(Root()), expected);
    for (const std::string& name : kept) {
        EXPECT_EQ(ReadText(Root() / name), "kept") << name;
    }
    // The open writer's temporary file must survive the other save's clean-up, and its commit then
    // replaces "new design".
    auto runningCommitted = running.Commit();
    ASSERT_TRUE(runningCommitted.Ok()) << runningCommitted.Error();
    EXPECT_EQ(ReadText(target), "running save");
}

// Without a folder part the folder is the working one; the save must not be
// reported as failed once the file was replaced.
TEST_F(AtomicFileWriterTest, BareFileNameIsSavedInTheWorkingFolder) {
    WriteText(Root() / "design.dg6", "old design");
    // Held until the test ends, so the bare name below is resolved inside Root.
    WorkingFolder inRoot(Root());
    auto written = pfs::WriteFileAtomically("design.dg6", "new design");
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(ReadText(Root() / "design.dg6"), "new design");
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"design.dg6"}));
}

TEST_F(AtomicFileWriterTest, FailedTemporaryCreateReportsItsOwnReason) {
    std::filesystem::create_directory(Root() / "locked");
    ASSERT_EQ(::chmod((Root() / "locked").c_str(), 0555), 0);
    const struct {
        const char* name;
        const char* target;
        int error;
        bool outOfDescriptors;
    } cases[] = {
        {"folder missing", "missing/design.dg6", ENOENT, false},
        {"folder not writable", "locked/design.dg6", EACCES, false},
        {"no descriptor left", "design.dg6", EMFILE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error == EACCES && ::geteuid() == 0) {
            continue;  // root writes into any folder
        }
        const auto target = Root() / c.target;
        // Starts as a failure and is assigned inside the block below.
        pfs::Result<void> written = pfs::Failure{};
        {
            // The limit is lifted when the block ends, so the checks that follow can open
            // descriptors again.
            std::optional<OutOfDescriptors> limit;
            if (c.outOfDescriptors) {
                limit.emplace();
            }
            written = pfs::WriteFileAtomically(target, "new");
        }
        ASSERT_FALSE(written.Ok());
        EXPECT_TRUE(Contains(written.Error(), "建立暫存檔以儲存「" + target.string() + "」"))
            << written.Error();
        EXPECT_TRUE(Contains(written.Error(), Reason(c.error))) << written.Error();
    }
    // None of the failed saves may leave anything beside the locked folder.
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"locked"}));
}

TEST_F(AtomicFileWriterTest, ImpossibleTargetsFailAndLeaveNothingBehind) {
    std::filesystem::create_directories(Root() / "folder/inside");
    // The link points to itself, so resolving it can never reach a file.
    std::filesystem::create_symlink("loop", Root() / "loop");

    const struct {
        const char* name;
        const char* target;
    } cases[] = {
        {"folder missing", "missing/design.dg6"},
        {"target is a folder", "folder"},
        {"symlink loop", "loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = Root() / c.target;
        auto written = pfs::WriteFileAtomically(target, "new");
        ASSERT_FALSE(written.Ok());
        EXPECT_NE(written.Error().find(target.string()), std::string::npos) << written.Error();
        // The loop link and the folder must survive unchanged, and nothing may be created inside
        // the folder.
        EXPECT_EQ(Names(Root()), (std::set<std::string>{"folder", "loop"}));
        EXPECT_EQ(Names(Root() / "folder"), (std::set<std::string>{"inside"}));
    }
}

TEST_F(AtomicFileWriterTest, ModeBitsOfTheTargetAreKept) {
    for (mode_t mode : {0640, 0600, 0755}) {
        SCOPED_TRACE(mode);
        const auto target = Root() / "settings.ini";
        WriteText(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        auto written = pfs::WriteFileAtomically(target, "new");
        ASSERT_TRUE(written.Ok()) << written.Error();
        EXPECT_EQ(ModeOf(target), mode);
        EXPECT_EQ(ReadText(target), "new");
    }
}

TEST_F(AtomicFileWriterTest, NewFileGetsTheUmaskMode) {
    // A new file gets 0666 minus the mask: 0666 & ~027 = 0640. The mask is put back right after
    // the save.
    mode_t savedMask = ::umask(027);
    auto written = pfs::WriteFileAtomically(Root() / "new.ini", "new");
    ::umask(savedMask);
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(ModeOf(Root() / "new.ini"), 0640u);
}

TEST_F(AtomicFileWriterTest, SymlinkStaysALinkAndItsFileIsReplaced) {
    WriteText(Root() / "real/design.dg6", "old");
    std::filesystem::create_directories(Root() / "links");
    // The relative target is resolved from the links folder, so it leads to real/design.dg6.
    std::filesystem::create_symlink("../real/design.dg6", Root() / "links/design.dg6");

    auto written = pfs::WriteFileAtomically(Root() / "links/design.dg6", "new");
    ASSERT_TRUE(written.Ok()) << written.Error();

    EXPECT_TRUE(std::filesystem::is_symlink(Root() / "links/design.dg6"));
    EXPECT_EQ(std::filesystem::read_symlink(Root() / "links/design.dg6"), "../real/design.dg6");
    EXPECT_EQ(ReadText(Root() / "real/design.dg6"), "new");
    // The file is replaced beside itself in real, and no temporary file is left there or in links.
    EXPECT_EQ(Names(Root() / "real"), (std::set<std::string>{"design.dg6"}));
    EXPECT_EQ(Names(Root() / "links"), (std::set<std::string>{"design.dg6"}));
}

TEST_F(AtomicFileWriterTest, WriterDestroyedWithoutCommitKeepsTheOldFile) {
    const auto target = Root() / "design.dg6";
    WriteText(target, "old design");
    {
        pfs::AtomicFileWriter writer(target);
        EXPECT_TRUE(writer.Write(std::string(100 * 1024, 'n')));
    }
    EXPECT_EQ(ReadText(target), "old design");
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"design.dg6"}));
}

// Scratch is only spared the trip to disk: it too replaces its target whole
// on Commit, and not at all without one.
TEST_F(AtomicFileWriterTest, ScratchReplacesItsTargetWholeOrNotAtAll) {
    const auto target = Root() / "joined.bmp";
    WriteText(target, "old picture");
    {
        pfs::AtomicFileWriter writer(target, pfs::AtomicFileWriter::Durability::Scratch);
        EXPECT_TRUE(writer.Write(std::string(100 * 1024, 'n')));
    }
    EXPECT_EQ(ReadText(target), "old picture");
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"joined.bmp"}));

    const std::string picture(300 * 1024, 'p');
    pfs::AtomicFileWriter writer(target, pfs::AtomicFileWriter::Durability::Scratch);
    EXPECT_TRUE(writer.Write(picture));
    const auto committed = writer.Commit();
    ASSERT_TRUE(committed.Ok()) << committed.Error();
    EXPECT_EQ(ReadText(target), picture);
    EXPECT_EQ(Names(Root()), (std::set<std::string>{"joined.bmp"}));
}

}  // namespace

// The steps the writer and the video output share: a refused rename leaves
// the temporary file closed but present until it is removed, and a folder
// that cannot be synced gives its reason.
TEST_F(AtomicFileWriterTest, SaveTempStepsStopAtTheFailedRenameAndReportAFolderSyncFailure) {
    const auto folder = Root() / "saves";
    const auto target = folder / "design.dg6";
    // Writing a file inside design.dg6 makes that name a non-empty folder, so renaming the
    // temporary file onto it fails.
    WriteText(target / "inside", "a folder in the way");
    std::filesystem::path tempPath;
    // Returns an open descriptor and fills tempPath with the name of the file it created inside
    // folder.
    int fd = pfs::CreateSaveTemp(folder, pfs::SaveTempPrefix(target), tempPath);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "new", 3), 3);

    // The step that failed is returned. The mode 0640 is already set on the temporary file and the
    // descriptor is closed, but the file stays for the caller to remove.
    EXPECT_EQ(pfs::PutSaveTempInPlace(fd, tempPath, target, mode_t{0640}),
              pfs::SaveTempStep::Rename);
    EXPECT_EQ(fd, -1);
    ASSERT_FALSE(tempPath.empty());
    EXPECT_EQ(ReadText(tempPath), "new");
    EXPECT_EQ(ModeOf(tempPath), mode_t{0640});
    const std::filesystem::path temp = tempPath;
    // Removing the file also clears tempPath, which shows that nothing is left to clean up.
    pfs::RemoveSaveTemp(fd, tempPath);
    EXPECT_TRUE(tempPath.empty());
    EXPECT_FALSE(std::filesystem::exists(temp));

    std::filesystem::remove_all(target);
    fd = pfs::CreateSaveTemp(folder, pfs::SaveTempPrefix(target), tempPath);
    ASSERT_GE(fd, 0);
    // With the folder out of the way, a save with no mode given completes and leaves only the
    // target.
    EXPECT_EQ(pfs::PutSaveTempInPlace(fd, tempPath, target, std::nullopt), pfs::SaveTempStep::Done);
    EXPECT_EQ(fd, -1);
    EXPECT_TRUE(tempPath.empty());
    EXPECT_EQ(Names(folder), (std::set<std::string>{"design.dg6"}));

    // A bare name is saved in the working folder, named ".".
    EXPECT_EQ(pfs::SaveFolderOf("design.dg6"), std::filesystem::path("."));
    EXPECT_EQ(pfs::SyncSaveFolder(folder), 0);
    // Sync results are errno values: 0 on success, and ENOENT for a folder that does not exist.
    EXPECT_EQ(pfs::SyncSaveFolder(Root() / "missing"), ENOENT);
}
