// The packer program as the main program starts it: on a package, with the
// program folder in its environment, ending with one message box.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PackerFixture.h"
#include "objects/ModelPackage.h"
#include "program/ScreenReading.h"
#include "program/XSession.h"
#include "support/TempFolder.h"

namespace {

// The packer, started without a terminal: its output goes to a log.
class PackerProcess {
public:
    PackerProcess(const std::filesystem::path& programFolder, const std::filesystem::path& user,
                  const std::string& package) {
        const std::string home = programFolder.string();
        const std::string data = (user / "data").string();
        m_pid = fork();
        if (m_pid != 0) {
            return;
        }
        setenv("VELMORA_HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        // A user whose own locale speaks no Chinese.
        setenv("LC_ALL", "C.UTF-8", 1);
        if (package.empty()) {
            execl(VELMORA_PACKER_PROGRAM, VELMORA_PACKER_PROGRAM, static_cast<char*>(nullptr));
        } else {
            execl(VELMORA_PACKER_PROGRAM, VELMORA_PACKER_PROGRAM, package.c_str(),
                  static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    ~PackerProcess() {
        if (Running()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    PackerProcess(const PackerProcess&) = delete;
    PackerProcess& operator=(const PackerProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Running() {
        if (m_exited) {
            return false;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_exited = true;
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return !m_exited;
    }
    int ExitStatus() const { return m_status; }

private:
    pid_t m_pid = -1;
    bool m_exited = false;
    int m_status = -1;
};

}  // namespace

TEST(PackerProgram, InstallsThePackageAndEndsWithItsMessageBox) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X display";
    TempFolder user;
    const std::filesystem::path home = user.Path() / "velmora";
    const std::filesystem::path package = user.Path() / "outtemp" / "tmp.qvx";
    std::filesystem::create_directories(home);
    ASSERT_NO_FATAL_FAILURE(WriteBoxPackage(package, "tmp"));

    PackerProcess packer(home, user.Path(), package.string());
    std::vector<ShownWindow> windows;
    ASSERT_TRUE(WaitFor([&] {
        windows = x.WindowsOf(packer.Pid());
        return !windows.empty() || !packer.Running();
    }));
    ASSERT_EQ(windows.size(), 1u) << "exit status " << packer.ExitStatus();
    EXPECT_EQ(windows[0].title, "模型貼圖包裝程式");
    // The copy is in place while the message tells of it.
    const std::filesystem::path installed = home / "SModel" / "Der6Era" / "tmp.qvx";
    EXPECT_TRUE(std::filesystem::is_regular_file(installed));

    // Answered as the title bar's close button answers it; then the packer
    // has nothing more to say.
    x.CloseWindow(windows[0].id);
    ASSERT_TRUE(WaitFor([&] { return !packer.Running(); }));
    EXPECT_EQ(packer.ExitStatus(), 0);
    CModelPackage copy;
    ASSERT_EQ(copy.Load(installed.string(), kPackageReadAll), 1) << copy.GetLastError();
    EXPECT_EQ(copy.GetName(), "tmp");
    EXPECT_FALSE(copy.GetMeshData().empty());
}

// Started without a package, the packer asks for one in GTK's file chooser,
// whose own labels come from GTK's Traditional Chinese catalogue whatever the
// user's locale.
TEST(PackerProgram, ItsFileChooserSpeaksChinese) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X display";
    TempFolder user;
    const std::filesystem::path home = user.Path() / "velmora";
    std::filesystem::create_directories(home);

    PackerProcess packer(home, user.Path(), "");
    std::vector<ShownWindow> windows;
    ASSERT_TRUE(WaitFor([&] {
        windows = x.WindowsOf(packer.Pid());
        return !windows.empty() || !packer.Running();
    }));
    ASSERT_EQ(windows.size(), 1u) << "exit status " << packer.ExitStatus();
    EXPECT_EQ(windows[0].title, "選擇要安裝的模型檔");
    // The catalogue a process translates from is mapped into it.
    const auto gtkCatalogueMapped = [&](const std::string& language) {
        std::ifstream maps("/proc/" + std::to_string(packer.Pid()) + "/maps");
        std::string line;
        while (std::getline(maps, line)) {
            if (line.find("/" + language + "/LC_MESSAGES/gtk30.mo") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(gtkCatalogueMapped("zh_TW"));

    x.CloseWindow(windows[0].id);
    ASSERT_TRUE(WaitFor([&] { return !packer.Running(); }));
    EXPECT_EQ(packer.ExitStatus(), 1);
}
