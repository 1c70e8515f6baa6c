/*
 * Checks how program modules are found and what happens when none can be loaded. ModuleFolders
 * must list the running executable's folder first. FindModuleEntryIn must return an entry only
 * from a loadable module that exports it, and otherwise leave an error naming the file or the
 * entry. The two WithoutModules tests work as a pair. One copies this test binary into an empty
 * folder and runs it with kAloneVariable set. The other runs only inside that copy and checks that
 * every module-backed job fails with a reason.
 */
#include "platform/module/ProgramModule.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/image/ImageCodecModule.h"
#include "platform/media/ProgramMusic.h"
#include "platform/media/SoundFile.h"
#include "platform/media/SoundModule.h"
#include "platform/media/VideoEncoders.h"
#include "platform/media/VideoModule.h"
#include "platform/media/VideoWriter.h"
#include "platform/web/WebPage.h"
#include "platform/workbook/WorkbookModule.h"
#include "platform/workbook/WorkbookWriter.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Set in the copy of this program that runs without modules beside it.
constexpr char kAloneVariable[] = "VELMORA_TEST_RUNS_WITHOUT_MODULES";

fs::path BuildFolder() {
    // /proc/self/exe is the kernel's link to the running executable, so its parent is the folder
    // this test binary was started from.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

TEST(ProgramModule, IsLookedForBesideTheProgramFirst) {
    const std::vector<fs::path> folders = pmod::ModuleFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), BuildFolder());
}

TEST(ProgramModule, AnEntryIsFoundOnlyInAWholeModuleThatHasIt) {
    TempFolder empty;
    TempFolder broken;
    // Text written under the module's file name exists but cannot be loaded, so this case differs
    // from the empty folder.
    broken.Write(media::kSoundModuleFile, "not a shared object");
    struct Case {
        const char* name;
        std::vector<fs::path> folders;
        const char* entry;
        bool found;
        std::string errorHolds;
    };
    // In the found case errorHolds is empty, and find of an empty string succeeds on any error, so
    // that case checks nothing about the error.
    const std::vector<Case> cases = {
        {"in no folder", {empty.Path()}, media::kSoundModuleEntry, false, media::kSoundModuleFile},
        {"not a module", {broken.Path()}, media::kSoundModuleEntry, false, media::kSoundModuleFile},
        {"no such entry", {BuildFolder()}, "velmora_no_such_entry", false, "velmora_no_such_entry"},
        {"in the later folder", {empty.Path(), BuildFolder()}, media::kSoundModuleEntry, true, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        void* entry = pmod::FindModuleEntryIn(c.folders, media::kSoundModuleFile, c.entry, &error);
        EXPECT_EQ(entry != nullptr, c.found) << c.name << ": " << error;
        EXPECT_NE(error.find(c.errorHolds), std::string::npos) << c.name << ": " << error;
    }
}

// Runs in the copy alone in a folder: every job the modules do says why it
// cannot be done, and nothing crashes.
TEST(WithoutModules, PicturesVideoSoundMusicPagesAndWorkbooksFailWithAReason) {
    // Only the command built in TheProgramsSideRunsAloneInAFolder sets this variable, so in a
    // normal run this test skips.
    if (std::getenv(kAloneVariable) == nullptr) {
        GTEST_SKIP() << "runs in the copy without modules";
    }
    TempFolder folder;
    // A PNG signature: the format is known, its decoder is not there.
    const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
    image::CImage picture;
    // The decode must fail, and its error must name the image codec module file.
    EXPECT_FALSE(picture.Decode(png, sizeof png, image::ImageFormat::Png));
    EXPECT_NE(picture.GetLastError().find(image::kImageCodecModuleFile), std::string::npos)
        << picture.GetLastError();

    // The error starts as a different value, so the check below proves Create wrote NoModule
    // itself.
    media::VideoOpenError error = media::VideoOpenError::CannotCreateFile;
    const std::string video = (folder.Path() / "a.avi").string();
    EXPECT_EQ(
        media::CVideoWriter::Create({video, media::VideoFormat::AviXvid, 64, 48, 20, 9000}, &error),
        nullptr);
    EXPECT_EQ(error, media::VideoOpenError::NoModule);
    const std::string message = media::VideoModuleMessage();
    EXPECT_NE(message.find("程式模組無法載入"), std::string::npos) << message;
    EXPECT_NE(message.find(media::kVideoModuleFile), std::string::npos) << message;
    EXPECT_FALSE(media::IsMpeg4EncoderPresent());
    // The failed create must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(video));

    const fs::path wav = folder.Write("a.wav", "RIFF");
    EXPECT_FALSE(media::PlaySoundFile(wav.string()));
    EXPECT_FALSE(media::IsAudioOutputOpen());
    // A back end object is still returned, because the result is dereferenced below, but its Load
    // and Start must both fail.
    const std::unique_ptr<media::IMusicBackEnd> music = media::CreateMusicBackEnd();
    EXPECT_FALSE(music->Load(wav.string()));
    EXPECT_FALSE(music->Start(0));
    EXPECT_FALSE(media::IsMusicPlaying());
    // Shutdown is called although nothing opened; it must not crash.
    media::ShutdownAudio();

    // The parent window is not touched when there is nothing to put in it.
    std::string why;
    EXPECT_EQ(web::CreateWebPage(nullptr, &why), nullptr);
    EXPECT_NE(why.find("無法顯示網頁"), std::string::npos) << why;
    EXPECT_NE(why.find("libvelmora_webview.so"), std::string::npos) << why;

    const std::string sheet = (folder.Path() / "a.xlsx").string();
    std::string reason;
    EXPECT_FALSE(workbook::WriteWorkbookThroughModule(sheet, "表", {{"a"}}, reason));
    EXPECT_NE(reason.find(workbook::kWorkbookModuleFile), std::string::npos) << reason;
    // The failed write must not leave a partial workbook behind.
    EXPECT_FALSE(fs::exists(sheet));
}

TEST(WithoutModules, TheProgramsSideRunsAloneInAFolder) {
    // Skips inside the copy so the child does not start copies of itself.
    if (std::getenv(kAloneVariable) != nullptr) {
        GTEST_SKIP();
    }
    TempFolder alone;
    const fs::path copy = alone.Path() / "program";
    // The copy lies alone in the folder, so no module stands beside it.
    fs::copy_file("/proc/self/exe", copy);
    fs::permissions(copy, fs::perms::owner_all);
    // The variable prefix is read by the shell, the filter runs only the child test, and 2>&1
    // sends stderr into the pipe too.
    const std::string command =
        std::string(kAloneVariable) + "=1 " + copy.string() +
        " --gtest_filter=WithoutModules.PicturesVideoSoundMusicPagesAndWorkbooksFail* 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads until end of file, so all of the child's output is kept.
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, read);
    }
    // pclose returns the child's wait status, which is what WIFEXITED and WEXITSTATUS expect.
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // One pass and no SKIPPED shows the child really ran the test rather than skipping it.
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
    // The silent program says once why it is silent.
    EXPECT_NE(output.find("音效模組無法載入"), std::string::npos) << output;
}

}  // namespace
