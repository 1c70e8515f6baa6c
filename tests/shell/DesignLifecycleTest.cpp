/*
 * Tests drive the main frame's file commands (new, open, save, save as, the timers and close)
 * against a real document, renderer and design file. After each step they check the design path,
 * the modified flag, the bytes and inode on disk, the prompts shown, and the frame's title, recent
 * files and timers. RecordingFrameWindow stands in for the main frame and records what the
 * commands tell it. RendererView passes 3D-view calls on to the renderer and design file. The
 * fixture wires these together in SetUp and takes them apart in reverse in TearDown; the package
 * tests add a library folder, a scratch folder and a prepared package.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PackageWriter.h"
#include "document/BrowseRecorder.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/ShowGroupFile.h"
#include "foundation/PackageUnpacker.h"
#include "foundation/ProfileFile.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/mainframe/MainFrameWindow.h"
#include "support/RecordingProgress.h"
#include "support/Stub3DView.h"
#include "view3d/FrameFixture.h"
#include "view3d/HousViewDesignFile.h"

namespace {

// Records timers, title and recent files and ignores every other frame call. `timers` maps a timer
// id to its period and loses the id on StopTimer, while `started` keeps every start in order, so a
// test can tell a restart from a timer left running.
class RecordingFrameWindow : public IMainFrameWindow {
public:
    void ArrangeBarsForShowMode() override {}
    void HoldRepaints(bool) override {}
    void ArrangeBarsForEditMode() override {}
    // A second start of the same id overwrites its period and adds another entry to `started`.
    void StartTimer(int timerId, int milliseconds) override {
        timers[timerId] = milliseconds;
        started.push_back(timerId);
    }
    void StopTimer(int timerId) override { timers.erase(timerId); }
    void SetHardwareAccelButton(int) override {}
    std::optional<OptionPageValues> GetOptionPageValues() const override { return std::nullopt; }
    void SetFrameTitle(std::string_view text) override { title = text; }
    // A fixed client size, independent of the size SetUp gives the renderer.
    void Get3DViewClientSize(int& width, int& height) const override {
        width = 320;
        height = 240;
    }
    void Resize3DViewPaneBy(int, int) override {}
    void AddToRecentFileList(const std::string& path) override { recentFiles.push_back(path); }
    void ShowMissingFiles() override {}

    std::map<int, int> timers;
    std::vector<int> started;
    // The "(none)" start value lets a test tell a title that was never set from one set to the
    // empty string: a failed save as leaves "(none)", while a failed open sets "".
    std::string title = "(none)";
    // Every call appends, including repeats, so the lifecycle test can expect the same path twice.
    std::vector<std::string> recentFiles;
};

// The 3D view as the frame's commands reach it, over the real renderer and
// design files, without a window.
class RendererView : public Stub3DView {
public:
    // Holds references only, so the document, renderer and design file must outlive the view;
    // TearDown detaches and destroys the view before the design file.
    RendererView(CHousDoc& doc, CHousViewRenderer& renderer, CHousViewDesignFile& designFile)
        : m_doc(doc), m_renderer(renderer), m_designFile(designFile) {}

    void SetStatusText(std::string_view text) override { status = text; }
    void SetWireframe(bool wireframe) override { m_renderer.SetWireframe(wireframe); }
    bool SaveDesign(int mode) override { return m_designFile.SaveDesign(mode); }
    bool LoadDesign(const std::string& path, bool merge) override {
        return m_designFile.LoadDesign(path, merge);
    }
    void ClearDesign() override { m_doc.ClearDesign(); }
    void InitRenderer() override { m_renderer.InitRenderer(); }
    // The view point table goes into the design file's state, not into the renderer.
    void SetViewPointBlock(const ViewPointTable& table) override {
        m_designFile.GetFileState().SetViewPointTable(table);
    }
    CDesignScene* GetScene() override { return &m_renderer.GetScene(); }
    // The camera is only stored here, so playback tests read back the pose it was last given.
    CameraPosition GetCameraPosition() const override { return eye; }
    void SetCameraPosition(float x, float y, float z) override { eye = {x, y, z}; }

    std::string status;
    CameraPosition eye;

private:
    CHousDoc& m_doc;
    CHousViewRenderer& m_renderer;
    CHousViewDesignFile& m_designFile;
};

// What a step left on disk at the design's file. Unchanged also means not
// written at all: a save puts a new file in place.
enum class Disk { Absent, Unchanged, Rewritten };

// Returns 0 when stat fails, so a file missing before and after a step compares equal. Comparing
// inodes catches a file that was replaced even when its bytes match.
ino_t InodeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Wires one document, renderer, design file, 3D view and command set per test. Prompts are
// answered from `answer` and `chosenFile`, which tests set before each command.
class DesignLifecycleTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        doc->Settings().length = 3000;
        doc->Settings().width = 2000;
        doc->Settings().gridGap = 50;
        renderer->OnSize(kWindowWidth, kWindowHeight);
        // The design file needs the document and renderer, and the view needs all three, so they
        // are made in this order.
        designFile = std::make_unique<CHousViewDesignFile>(*doc, *renderer);
        view = std::make_unique<RendererView>(*doc, *renderer, *designFile);
        doc->Attach3DView(view.get());
        commands.SetDocument(doc.get());
        // The document's 3D view reaches the scene once it has a size.
        renderer->GetScene().SetDocument(doc.get());
        // Message requests are logged in `messages` and answered with `answer`. File name requests
        // are logged in `fileRequests` and answered with `chosenFile`, where an empty optional
        // stands for a dialog the user cancels.
        prompts = std::make_unique<CScopedPromptHandlers>(
            [this](const MessageRequest& request) {
                messages.push_back(request.text);
                return answer;
            },
            [this](const FileNameRequest& request) {
                fileRequests.push_back(request);
                return chosenFile;
            });
        // Nothing is written here until a test saves, so the lifecycle walk starts with the file
        // absent.
        designPath = PathOf("house.dg6").string();
    }
    void TearDown() override {
        // The light glyphs are made once on the device of the day, and each
        // test has a device of its own.
        CLightObject::ReleaseSharedResources();
        // The prompt handlers go first. The document then drops its view pointer before the view
        // is destroyed, and the view goes before the design file it refers to.
        prompts.reset();
        doc->Attach3DView(nullptr);
        view.reset();
        designFile.reset();
        SceneFrameTest::TearDown();
    }

    // An edit the design file records: the object-id counter is stored in it.
    void Modify(double counter) {
        renderer->GetScene().SetObjectIdCounter(counter);
        doc->SetDesignModified(1);
    }
    double Counter() { return renderer->GetScene().GetObjectIdCounter(); }

    std::unique_ptr<CHousViewDesignFile> designFile;
    std::unique_ptr<RendererView> view;
    RecordingFrameWindow window;
    // Declared after `window`, so the window it is given by reference is already built.
    CMainFrameCommands commands{window};
    std::unique_ptr<CScopedPromptHandlers> prompts;
    PromptAnswer answer = PromptAnswer::Ok;
    std::string designPath;
};

// Walks one design through a table of steps. Each step's action is checked against the path,
// modified flag and state of house.dg6 it must leave, and against the prompts it must raise.
TEST_F(DesignLifecycleTest, NoStepLosesTheDesignOrCallsItSavedWhenItIsNotOnDisk) {
    // The "gone" folder is never created, so a save as to this path fails.
    const std::string missingFolder = PathOf("gone/house.dg6").string();
    const std::string otherPath = PathOf("other.dg6").string();
    // The exact text the close question must show whenever a modified design is closed.
    const std::string question = "設計案已修改!是否儲存?";
    struct Step {
        const char* what;
        std::function<void()> action;
        std::string path;  // the design path afterwards
        bool modified;
        Disk disk;  // of house.dg6
        std::vector<std::string> messages;
    };
    // Sets the reply to the close question and the file the save dialog returns, then closes;
    // nullopt makes any save dialog a cancelled one.
    const auto close = [&](PromptAnswer reply, std::optional<std::string> file) {
        answer = reply;
        chosenFile = std::move(file);
        commands.CloseDesign();
    };
    // The limit lives only for the action. The walk expects it to make the design's write fail
    // (100 bytes), leaving the old file in place.
    const auto withWritesFailing = [](const std::function<void()>& action) {
        const ScopedFileSizeLimit limit(100);
        action();
    };
    // Read as a story. A cancelled first save keeps the design untitled and modified. A failed
    // save or save as keeps the old path and file. "close, Yes" writes counter 13 and empties the
    // path. "close, No" discards 14. Save as writes 15 to other.dg6 only. An untitled design is
    // not auto-saved and stays modified.
    const Step steps[] = {
        {"new", [&] { commands.NewDesign(); }, "", false, Disk::Absent, {}},
        {"modify", [&] { Modify(11); }, "", true, Disk::Absent, {}},
        {"first save, dialog cancelled",
         [&] {
             // With no file chosen the save dialog is cancelled, so nothing is written.
             chosenFile.reset();
             commands.OnFileSave();
         },
         "",
         true,
         Disk::Absent,
         {}},
        {"first save",
         [&] {
             chosenFile = designPath;
             commands.OnFileSave();
         },
         designPath,
         false,
         Disk::Rewritten,
         {}},
        {"auto-save without changes",
         [&] { commands.OnTimer(2); },
         designPath,
         false,
         Disk::Unchanged,
         {}},
        {"modify", [&] { Modify(12); }, designPath, true, Disk::Unchanged, {}},
        {"auto-save", [&] { commands.OnTimer(2); }, designPath, false, Disk::Rewritten, {}},
        {"modify", [&] { Modify(13); }, designPath, true, Disk::Unchanged, {}},
        {"save, write fails",
         [&] { withWritesFailing([&] { commands.OnFileSave(); }); },
         designPath,
         true,
         Disk::Unchanged,
         {"*"}},
        {"save as into a missing folder",
         [&] {
             // The chosen file is in a missing folder, so the write fails and the design keeps
             // designPath.
             chosenFile = missingFolder;
             commands.OnFileSaveAs();
         },
         designPath,
         true,
         Disk::Unchanged,
         {"*"}},
        {"close, Cancel",
         [&] { close(PromptAnswer::Cancel, std::nullopt); },
         designPath,
         true,
         Disk::Unchanged,
         {question}},
        {"close, Yes, save fails",
         [&] { withWritesFailing([&] { close(PromptAnswer::Yes, std::nullopt); }); },
         designPath,
         true,
         Disk::Unchanged,
         {question, "*"}},
        {"close, Yes",
         [&] { close(PromptAnswer::Yes, std::nullopt); },
         "",
         false,
         Disk::Rewritten,
         {question}},
        {"open",
         [&] { EXPECT_TRUE(commands.OpenFileByType(designPath)); },
         designPath,
         false,
         Disk::Unchanged,
         {}},
        {"modify", [&] { Modify(14); }, designPath, true, Disk::Unchanged, {}},
        {"close, No",
         [&] { close(PromptAnswer::No, std::nullopt); },
         "",
         false,
         Disk::Unchanged,
         {question}},
        {"open again",
         [&] { EXPECT_TRUE(commands.OpenFileByType(designPath)); },
         designPath,
         false,
         Disk::Unchanged,
         {}},
        {"modify", [&] { Modify(15); }, designPath, true, Disk::Unchanged, {}},
        {"save as",
         [&] {
             // From here on the design belongs to otherPath, and house.dg6 must stay untouched.
             chosenFile = otherPath;
             commands.OnFileSaveAs();
         },
         otherPath,
         false,
         Disk::Unchanged,
         {}},
        {"new after save as", [&] { commands.NewDesign(); }, "", false, Disk::Unchanged, {}},
        {"modify untitled", [&] { Modify(16); }, "", true, Disk::Unchanged, {}},
        {"auto-save untitled", [&] { commands.OnTimer(2); }, "", true, Disk::Unchanged, {}},
        {"close untitled, Yes, dialog cancelled",
         [&] { close(PromptAnswer::Yes, std::nullopt); },
         "",
         true,
         Disk::Unchanged,
         {question}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        messages.clear();
        // Snapshots taken before the step, so Unchanged can compare both bytes and inode.
        const std::string before = ReadBytes(designPath);
        const ino_t inodeBefore = InodeOf(designPath);
        step.action();
        EXPECT_EQ(doc->GetDesignPath(), step.path);
        EXPECT_EQ(doc->GetDesignModified(), step.modified ? 1 : 0);
        const std::string after = ReadBytes(designPath);
        switch (step.disk) {
            case Disk::Absent:
                EXPECT_FALSE(std::filesystem::exists(designPath));
                break;
            case Disk::Unchanged:
                EXPECT_EQ(after, before);
                EXPECT_EQ(InodeOf(designPath), inodeBefore);
                break;
            case Disk::Rewritten:
                EXPECT_NE(after, before);
                break;
        }
        // Stops the walk on a wrong prompt count, since each later step depends on the answers
        // given so far.
        ASSERT_EQ(messages.size(), step.messages.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            // "*" stands for a failure message whose wording is not pinned; only its presence is
            // checked.
            if (step.messages[i] != "*") {
                EXPECT_EQ(messages[i], step.messages[i]);
            }
        }
        // The title is checked only for a saved design that has a path.
        if (!step.modified && !step.path.empty()) {
            EXPECT_EQ(window.title, step.path);
        }
    }
    // What each save left: the last kept content of each file opens again.
    ASSERT_TRUE(commands.OpenFileByType(designPath) == false);  // the untitled design stays
    // Answering No discards the untitled design, so the open goes ahead.
    answer = PromptAnswer::No;
    ASSERT_TRUE(commands.OpenFileByType(designPath));
    // 13 is the last counter written to house.dg6, by "close, Yes"; 14 was discarded by "close,
    // No".
    EXPECT_EQ(Counter(), 13.0);
    ASSERT_TRUE(commands.OpenFileByType(otherPath));
    // other.dg6 holds 15 from the save as step.
    EXPECT_EQ(Counter(), 15.0);
    // The refused open at the end adds no entry; the last two entries come from the two reopens.
    EXPECT_EQ(window.recentFiles,
              (std::vector<std::string>{designPath, designPath, otherPath, designPath, otherPath}));
}

// Checks that the walk recording file beside the design is saved, reloaded, played and copied
// together with it.
TEST_F(DesignLifecycleTest, TheWalkRecordingTravelsWithTheDesign) {
    // The recording sits beside house.dg6 with the .rcd extension.
    const std::string recording = PathOf("house.rcd").string();
    const std::string otherRecording = PathOf("other.rcd").string();
    const auto poses = [&] { return doc->BrowseRecorder()->poses.size(); };
    Modify(41);
    for (float x : {10.0f, 20.0f, 30.0f}) {
        // Three poses at x = 10, 20 and 30; the last one is where playback must end.
        doc->BrowseRecorder()->poses.push_back(CameraPose::Set(x, 150.0f, 0.0f, 0.0, 0.0));
    }
    // Marks the recording changed so the save as must write it.
    doc->BrowseRecorder()->recordingModified = 1;
    chosenFile = designPath;
    commands.OnFileSaveAs();
    ASSERT_TRUE(std::filesystem::exists(recording));
    EXPECT_EQ(doc->BrowseRecorder()->recordingModified, 0);

    // A save leaves an unchanged recording as it is on disk.
    const ino_t written = InodeOf(recording);
    Modify(42);
    commands.OnFileSave();
    EXPECT_EQ(InodeOf(recording), written);

    // Closing forgets the walk; opening the design brings it back, and show
    // mode then walks it.
    commands.CloseDesign();
    EXPECT_EQ(poses(), 0u);
    ASSERT_TRUE(commands.OpenFileByType(designPath));
    EXPECT_EQ(poses(), 3u);
    commands.OnShowMode();
    // Because poses were loaded with the design, show mode picks the mode that has a recording.
    EXPECT_EQ(doc->GetEditMode(), EditMode::kShowWithRecording);

    // Playback runs on the walk-through timer until it passes the last pose.
    doc->BrowseRecorder()->playPosition = 0;
    doc->SetEditMode(EditMode::kShowPlayback);
    // This document has no main window to start the timer for it.
    window.StartTimer(IMainWindow::kWalkThroughTimer, IMainWindow::kWalkThroughMilliseconds);
    // After two ticks the camera stands at the last pose, x = 30, and the timer is still running.
    // The third tick passes the end and stops the timer.
    commands.OnTimer(IMainWindow::kWalkThroughTimer);
    commands.OnTimer(IMainWindow::kWalkThroughTimer);
    EXPECT_EQ(view->GetCameraPosition().x, 30.0f);
    EXPECT_EQ(window.timers.count(IMainWindow::kWalkThroughTimer), 1u);
    commands.OnTimer(IMainWindow::kWalkThroughTimer);
    EXPECT_EQ(window.timers.count(IMainWindow::kWalkThroughTimer), 0u);
    // Back in edit mode before saving again.
    commands.OnEditMode();

    // Save as writes the recording beside the new design even unchanged.
    chosenFile = PathOf("other.dg6").string();
    // The recording was not modified, yet save as must still write other.rcd as a byte copy.
    commands.OnFileSaveAs();
    EXPECT_EQ(ReadBytes(otherRecording), ReadBytes(recording));

    // A failed recording write keeps it marked changed for the next save.
    doc->BrowseRecorder()->poses.resize(400);
    doc->BrowseRecorder()->recordingModified = 1;
    messages.clear();
    {
        const ScopedFileSizeLimit limit(20000);
        commands.OnFileSave();
    }
    EXPECT_EQ(doc->BrowseRecorder()->recordingModified, 1);
    // Both recordings keep the bytes they had before the failed save.
    EXPECT_EQ(ReadBytes(otherRecording), ReadBytes(recording));
    EXPECT_FALSE(messages.empty());

    // No discards the modified design, so the new design starts without poses and show mode has no
    // recording to walk.
    answer = PromptAnswer::No;
    commands.NewDesign();
    EXPECT_EQ(poses(), 0u);
    commands.OnShowMode();
    EXPECT_EQ(doc->GetEditMode(), EditMode::kShow);
}

// Checks that save as stores the new project directory in the settings only after the design is
// actually written.
TEST_F(DesignLifecycleTest, SaveAsWritesTheProjectDirectoryOnlyWhenTheDesignIsOnDisk) {
    // A settings file with an old project directory, in INI form with CRLF line ends.
    WriteBytes(SettingsPath(), "[General]\r\nPROJECT_DIRECTORY=Z:\\old\\\r\n");
    const std::string settings = ReadBytes(SettingsPath());
    std::filesystem::create_directory(PathOf("projects"));
    const std::string target = PathOf("projects/plan.dg6").string();
    Modify(21);

    // The failed save as leaves the settings bytes, the recent list, the "(none)" title and the
    // modified flag as they were.
    chosenFile = PathOf("gone/plan.dg6").string();
    commands.OnFileSaveAs();
    EXPECT_EQ(ReadBytes(SettingsPath()), settings);
    EXPECT_TRUE(window.recentFiles.empty());
    EXPECT_EQ(window.title, "(none)");
    EXPECT_EQ(doc->GetDesignModified(), 1);

    chosenFile = target;
    commands.OnFileSaveAs();
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(window.recentFiles, std::vector<std::string>{target});
    EXPECT_EQ(window.title, target);
    // The project directory is the target's folder with a trailing '/', while the settings file
    // stores it with a '\'.
    EXPECT_EQ(doc->GetProjectDirectory(), PathOf("projects").string() + "/");
    EXPECT_NE(ReadBytes(SettingsPath()).find("projects\\"), std::string::npos);
}

// Checks that a file that fails to load is never taken as the design's path.
TEST_F(DesignLifecycleTest, AFileThatDoesNotLoadNeverBecomesTheDesignPath) {
    Modify(31);
    chosenFile = designPath;
    commands.OnFileSaveAs();
    ASSERT_EQ(window.title, designPath);
    const std::string saved = ReadBytes(designPath);
    const std::string broken = PathOf("broken.dg6").string();
    // A file with the design extension but not a design's content.
    WriteBytes(broken, "not a design");

    answer = PromptAnswer::Ok;
    messages.clear();
    EXPECT_FALSE(commands.OpenFileByType(broken));
    EXPECT_EQ(doc->GetDesignPath(), "");
    // One dialog says why; the closed design's title and scene are gone,
    // and what is left is what New leaves.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(window.title, "");
    // Three lights are what a new design starts with.
    EXPECT_EQ(renderer->GetScene().GetObjectList(kLightObjectType).size(), 3u);
    // The next save asks for a file instead of overwriting the broken one.
    Modify(32);
    // With the dialog cancelled, the one file request proves the save asked instead of writing to
    // the broken file or to house.dg6.
    chosenFile.reset();
    fileRequests.clear();
    commands.OnFileSave();
    EXPECT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(ReadBytes(broken), "not a design");
    EXPECT_EQ(ReadBytes(designPath), saved);
}

// Checks that refused files leave the open design, its path, its modified flag, the scratch folder
// and the library untouched.
TEST_F(DesignLifecycleTest, TextDesignsAndBrokenPackagesAreRefusedBeforeTheDesignCloses) {
    chosenFile = designPath;
    Modify(41);
    commands.OnFileSaveAs();
    // The design is left modified, so any open that got as far as closing it would ask the close
    // question first.
    Modify(42);
    const std::filesystem::path unpacked = PathOf("dsgtmp");
    std::filesystem::create_directory(unpacked);
    commands.SetTemporaryFolder(unpacked.string());
    // A package holding a 3000-byte chair, written cut off at 2000 bytes so its content ends
    // early.
    const std::string cut = EncodePackageContent(
        {PackageFile("SModel\\chair.qvx", std::string(3000, 'q')), PackageFile("a.dg6", "x")});
    ASSERT_TRUE(WritePackageBytes(PathOf("cut.sca6"), 1, cut.substr(0, 2000)));
    // Refused by the unpacker, which says why: no second message.
    std::string deepFolder = "SModel";
    // Builds a folder nested kPackageFolderDepthLimit levels below SModel, a depth the unpacker
    // refuses.
    for (std::size_t level = 0; level < kPackageFolderDepthLimit; ++level) {
        deepFolder += "\\d";
    }
    ASSERT_TRUE(WritePackage(PathOf("deep.sca6"), 1,
                             {PackageFile("a.dg6", "x"), PackageFolder(deepFolder)}));
    // Closing the walk-through path bar leaves show mode: a refused file
    // keeps the mode and the bars.
    int barCloses = 0;
    // The second callable counts closes of the path bar. A count of zero after each refused file
    // shows it was never reached.
    commands.SetBrowsePathBarClose({[] { return true; }, [&] { ++barCloses; }, [] {}});
    // a.sca6 and b.DSG are never created; cut.sca6 and deep.sca6 are the broken packages built
    // above.
    for (const char* name : {"a.sca6", "cut.sca6", "deep.sca6", "b.DSG"}) {
        SCOPED_TRACE(name);
        messages.clear();
        EXPECT_FALSE(commands.OpenFileByType(PathOf(name).string()));
        EXPECT_EQ(barCloses, 0);
        ASSERT_EQ(messages.size(), 1u);
        // The single message names the refused file.
        EXPECT_NE(messages[0].find(name), std::string::npos);
        EXPECT_EQ(doc->GetDesignPath(), designPath);
        EXPECT_EQ(doc->GetDesignModified(), 1);
        EXPECT_TRUE(std::filesystem::is_empty(unpacked));
        EXPECT_FALSE(std::filesystem::exists(doc->GetProgramFolder() + "SModel/Der6Era"));
    }
}

// Prepares a package that carries design 51 plus a texture and a chair, while a modified design 52
// is open. Baselines are recorded so tests can show what an open leaves unchanged.
class DesignPackageTest : public DesignLifecycleTest {
protected:
    void SetUp() override {
        DesignLifecycleTest::SetUp();
        library = doc->GetProgramFolder();
        // The library already has a chair of its own that the package must not overwrite.
        std::filesystem::create_directories(library + "SModel/Chairs");
        std::filesystem::create_directory(unpacked);
        commands.SetTemporaryFolder(unpacked.string());
        // The design the package carries, and the one open when it comes.
        Modify(51);
        // `chosenFile` keeps this path, and its bytes become the packaged design below.
        chosenFile = PathOf("projects/packed.dg6").string();
        std::filesystem::create_directory(PathOf("projects"));
        commands.OnFileSaveAs();
        // The open design moves on to 52, so Counter() shows whether the package's design (51) was
        // loaded.
        Modify(52);
        WriteBytes(library + "SModel/Chairs/chair.qvx", "library chair");
        // The package holds a design under a non-ASCII name, a texture folder with a new bitmap,
        // and a chair under SModel.
        ASSERT_TRUE(WritePackage(
            PathOf("room.sca6"), 1,
            {PackageFile("房間.dg6", ReadBytes(*chosenFile)), PackageFolder("STexture"),
             PackageFile("STexture\\新木紋.bmp", "BM new texture"),
             PackageFile("SModel\\chair.qvx", "package chair")}));
        // Snapshots taken after the package setup, so the tests compare only against what opening
        // the package does.
        settings = ReadBytes(SettingsPath());
        recentFiles = window.recentFiles;
        projectDirectory = doc->GetProjectDirectory();
        messages.clear();
    }

    const std::filesystem::path unpacked = PathOf("dsgtmp");
    std::string library;
    std::string settings;
    std::vector<std::string> recentFiles;
    std::string projectDirectory;
};

// The package's folder is emptied once its design is in: the design comes
// out untitled, and the project directory, settings and recent files stay.
TEST_F(DesignPackageTest, NewLibraryFilesGoInAndTheDesignOpensUntitled) {
    // No discards design 52 at the close question.
    answer = PromptAnswer::No;
    RecordingProgress progress;
    int barCloses = 0;
    commands.SetBrowsePathBarClose({[] { return true; }, [&] { ++barCloses; }, [] {}});
    EXPECT_TRUE(commands.OpenFileByType(PathOf("room.sca6").string()));
    // Opening the package closes the path bar once.
    EXPECT_EQ(barCloses, 1);

    EXPECT_EQ(messages, std::vector<std::string>{"設計案已修改!是否儲存?"});
    // The unpacking, then the emptying of what it unpacked.
    ASSERT_EQ(progress.windows.size(), 2u);
    EXPECT_EQ(progress.windows[0].request.text, "檔案處理中, 請稍候 ...");
    EXPECT_TRUE(progress.windows[0].request.abortButton);
    EXPECT_EQ(progress.windows[1].request.text, "清除暫存檔案中, 請稍候 ...");
    EXPECT_TRUE(progress.windows[1].request.abortButton);
    EXPECT_EQ(progress.windows[1].steps, 100);
    // 51 is the design carried in the package.
    EXPECT_EQ(Counter(), 51);
    EXPECT_EQ(doc->GetDesignPath(), "");
    EXPECT_EQ(doc->GetDesignModified(), 0);
    EXPECT_EQ(window.title, "");
    EXPECT_EQ(doc->GetProjectDirectory(), projectDirectory);
    EXPECT_EQ(ReadBytes(SettingsPath()), settings);
    EXPECT_EQ(window.recentFiles, recentFiles);
    // The new texture is installed, while the existing library chair stays and no SModel copy is
    // made.
    EXPECT_EQ(ReadBytes(library + "STexture/Der6Era/新木紋.bmp"), "BM new texture");
    EXPECT_EQ(ReadBytes(library + "SModel/Chairs/chair.qvx"), "library chair");
    EXPECT_FALSE(std::filesystem::exists(library + "SModel/Der6Era"));
    EXPECT_TRUE(std::filesystem::is_empty(unpacked));
}

TEST_F(DesignPackageTest, ACancelledUnpackInstallsNothingAndKeepsTheDesign) {
    RecordingProgress progress;
    // Aborts at the first step of the unpack window.
    progress.onStep = [this](const RecordingProgress::Window& window) {
        if (window.request.text == "檔案處理中, 請稍候 ...") {
            doc->SetAbort(1);
        }
    };
    int barCloses = 0;
    commands.SetBrowsePathBarClose({[] { return true; }, [&] { ++barCloses; }, [] {}});
    EXPECT_FALSE(commands.OpenFileByType(PathOf("room.sca6").string()));
    EXPECT_EQ(barCloses, 0);

    ASSERT_EQ(messages.size(), 1u);
    // The one message holds a fixed substring the cancel case must show.
    EXPECT_NE(messages[0].find("取消"), std::string::npos);
    EXPECT_EQ(Counter(), 52);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    // The abort flag is cleared once the open gives up, so it does not carry over.
    EXPECT_EQ(doc->GetAbort(), 0);
    EXPECT_FALSE(std::filesystem::exists(library + "STexture/Der6Era"));
    EXPECT_TRUE(std::filesystem::is_empty(unpacked));
}

// What an earlier package left in the scratch folder is emptied with a
// progress window: an abort there opens nothing, and the next open empties
// the rest.
TEST_F(DesignPackageTest, EmptyingTheScratchFolderShowsItsProgressAndMayBeAborted) {
    // Leaves 300 old files in three folders, as an earlier package would.
    for (int i = 0; i < 300; ++i) {
        const std::filesystem::path left = unpacked / ("left" + std::to_string(i % 3));
        std::filesystem::create_directories(left);
        WriteBytes(left / ("f" + std::to_string(i)), "old");
    }
    RecordingProgress progress;
    int emptyingSteps = 0;
    progress.onStep = [&](const RecordingProgress::Window& window) {
        // Aborts at the tenth step of the emptying window, before anything is unpacked.
        if (window.request.text == "清除暫存檔案中, 請稍候 ..." && ++emptyingSteps == 10) {
            doc->SetAbort(1);
        }
    };
    EXPECT_FALSE(commands.OpenFileByType(PathOf("room.sca6").string()));
    ASSERT_EQ(progress.windows.size(), 1u);
    EXPECT_TRUE(progress.windows[0].request.abortButton);
    // The window stopped after 10 steps and kept the interface responsive more than twice as
    // often.
    EXPECT_EQ(progress.windows[0].steps, 10);
    EXPECT_GT(progress.windows[0].responsiveCalls, 20);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("room.sca6"), std::string::npos);
    EXPECT_EQ(Counter(), 52);
    EXPECT_EQ(doc->GetAbort(), 0);
    EXPECT_FALSE(std::filesystem::exists(library + "STexture/Der6Era"));
    // The abort leaves the rest of the old files behind.
    EXPECT_FALSE(std::filesystem::is_empty(unpacked));

    messages.clear();
    answer = PromptAnswer::No;
    progress.onStep = nullptr;
    // With no abort, the next open empties the leftovers first and then loads design 51.
    EXPECT_TRUE(commands.OpenFileByType(PathOf("room.sca6").string()));
    EXPECT_EQ(Counter(), 51);
    EXPECT_TRUE(std::filesystem::is_empty(unpacked));
}

// Keeping the open design at the close question keeps the library too.
TEST_F(DesignPackageTest, KeepingTheOpenDesignInstallsNothing) {
    // Cancel at the close question keeps design 52, and nothing is unpacked or installed.
    answer = PromptAnswer::Cancel;
    EXPECT_FALSE(commands.OpenFileByType(PathOf("room.sca6").string()));
    EXPECT_EQ(Counter(), 52);
    EXPECT_FALSE(std::filesystem::exists(library + "STexture/Der6Era"));
    EXPECT_TRUE(std::filesystem::is_empty(unpacked));
}

}  // namespace

// Checks that a new design holds three lights, each with its plan icon, and that a second new
// design replaces them.
TEST_F(DesignLifecycleTest, NewDesignStartsWithAPointLightAndTwoDirectionalLights) {
    commands.NewDesign();
    const CDesignScene& scene = renderer->GetScene();
    const std::vector<CDesignObject*>& lights = scene.GetObjectList(kLightObjectType);
    ASSERT_EQ(lights.size(), 3u);
    EXPECT_EQ(scene.GetObjectList(kLightIconShapeType).size(), 3u);
    // The expected order: one point light followed by two directional lights.
    const int types[] = {static_cast<int>(gfx::LightType::Point),
                         static_cast<int>(gfx::LightType::Directional),
                         static_cast<int>(gfx::LightType::Directional)};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const auto* light = static_cast<const CLightObject*>(lights[i]);
        EXPECT_EQ(light->GetLightType(), types[i]) << i;
        EXPECT_NE(light->GetPlanIcon(), nullptr) << i;
    }
    // Each has its own number; a second new design starts the count again.
    EXPECT_NE(static_cast<const CLightObject*>(lights[0])->GetNumber(),
              static_cast<const CLightObject*>(lights[1])->GetNumber());
    commands.NewDesign();
    // Still three after a second NewDesign, not six.
    EXPECT_EQ(scene.GetObjectList(kLightObjectType).size(), 3u);
}

// A design is listed in the showcase under its own name: a new design does
// not inherit the closed one's name, designer and introduction, neither on
// its pages nor in the entry its first save adds to the ungrouped list.
TEST_F(DesignLifecycleTest, ANewDesignIsNotListedUnderTheClosedOnesShowcaseEntry) {
    // A default-built HousSettings gives the values an unnamed design must have.
    const HousSettings unnamed;
    HousSettings& settings = doc->Settings();
    settings.showName = "陳家客廳";
    settings.designer = "林設計";
    settings.intro = "三房兩廳，採光良好";
    Modify(61);
    chosenFile = designPath;
    commands.OnFileSaveAs();
    commands.NewDesign();
    EXPECT_EQ(settings.showName, unnamed.showName);
    EXPECT_EQ(settings.designer, unnamed.designer);
    EXPECT_EQ(settings.intro, unnamed.intro);

    const std::string otherPath = PathOf("other.dg6").string();
    Modify(62);
    chosenFile = otherPath;
    commands.OnFileSaveAs();
    ASSERT_TRUE(commands.CloseDesign());
    // The ungrouped showcase list that the saves add entries to.
    const std::vector<ShowCatalogEntry> listed =
        ReadShowEntries(doc->GetProgramFolder() + "MyDesign/NonGroup.ini");
    std::map<std::string, ShowCatalogEntry> byName;
    for (const ShowCatalogEntry& entry : listed) {
        // Keys each entry by the part of its path after the last '/' or '\'.
        byName[entry.fileName.substr(entry.fileName.find_last_of("\\/") + 1)] = entry;
    }
    ASSERT_EQ(byName.count("house.dg6"), 1u);
    EXPECT_EQ(byName["house.dg6"].showName, "陳家客廳");
    ASSERT_EQ(byName.count("other.dg6"), 1u);
    EXPECT_EQ(byName["other.dg6"].showName, unnamed.showName);
    EXPECT_EQ(byName["other.dg6"].designer, unnamed.designer);
    EXPECT_EQ(byName["other.dg6"].intro, unnamed.intro);
}

// Checks the progress windows a save and a load show.
TEST_F(DesignLifecycleTest, SavesAndLoadsShowTheirProgressSectionBySection) {
    commands.NewDesign();
    Modify(51);
    chosenFile = designPath;
    RecordingProgress progress;
    commands.OnFileSaveAs();
    ASSERT_EQ(progress.windows.size(), 1u);
    const RecordingProgress::Window& save = progress.windows[0];
    EXPECT_EQ(save.request.text, "存檔中，請稍候...");
    EXPECT_EQ(save.request.range, 1000);
    // 1000 / 7 in integers is 142, one step per section over seven sections.
    EXPECT_EQ(save.request.step, 142);
    EXPECT_EQ(save.steps, 7);  // one a 3D section
    EXPECT_FALSE(save.request.abortButton);
    EXPECT_TRUE(save.closed);

    // Only the sections that hold records open a window: here the lights.
    progress.windows.clear();
    answer = PromptAnswer::No;
    ASSERT_TRUE(commands.OpenFileByType(designPath));
    ASSERT_EQ(progress.windows.size(), 1u);
    const RecordingProgress::Window& lights = progress.windows[0];
    EXPECT_EQ(lights.request.text, "讀取光源資料...");
    // 1000 / 3 = 333, one step per light over the three lights.
    EXPECT_EQ(lights.request.step, 1000 / 3);
    EXPECT_EQ(lights.steps, 3);
    EXPECT_TRUE(lights.request.abortButton);
    EXPECT_TRUE(lights.closed);
}

// Checks that aborting a load leaves the open design, its path and its objects as they were.
TEST_F(DesignLifecycleTest, AnAbortedLoadLeavesTheOpenDesignItsPathAndItsObjects) {
    commands.NewDesign();
    Modify(61);
    chosenFile = PathOf("other.dg6").string();
    commands.OnFileSaveAs();
    // other.dg6 holds 61 and house.dg6 holds 62, which stays the open design.
    Modify(62);
    chosenFile = designPath;
    commands.OnFileSaveAs();
    const std::vector<CDesignObject*> lights = renderer->GetScene().GetObjectList(kLightObjectType);
    ASSERT_EQ(lights.size(), 3u);

    // The user confirms the abort while the second light is read.
    RecordingProgress progress;
    progress.onStep = [this](const RecordingProgress::Window& window) {
        // The second step of the lights window is the second light being read.
        if (window.steps == 2) {
            doc->SetAbort(1);
        }
    };
    messages.clear();
    // Called on the design file directly, so the command layer adds no prompts or state of its
    // own.
    EXPECT_FALSE(designFile->LoadDesign(PathOf("other.dg6").string(), false));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(doc->GetDesignPath(), designPath);
    EXPECT_EQ(Counter(), 62.0);
    // The scene keeps the very same light objects, not rebuilt copies.
    EXPECT_EQ(renderer->GetScene().GetObjectList(kLightObjectType), lights);
    // The abort answered that load only: the next one reads the whole file.
    EXPECT_EQ(doc->GetAbort(), 0);
    progress.onStep = nullptr;
    EXPECT_TRUE(designFile->LoadDesign(PathOf("other.dg6").string(), false));
    EXPECT_EQ(Counter(), 61.0);
    EXPECT_EQ(renderer->GetScene().GetObjectList(kLightObjectType).size(), 3u);
}

// Checks that each save and open restarts the save reminder.
TEST_F(DesignLifecycleTest, SavesAndLoadsStartTheSaveReminderAgain) {
    HousSettings& settings = doc->Settings();
    // NewDesign starts timer 4 (from promptNew). With reminders on, each save or open stops timer
    // 4 and starts timer 5 with a period of promptPer minutes: 7 × 60000 = 420000 ms.
    settings.promptNew = 3;
    settings.promptPer = 7;
    commands.NewDesign();
    EXPECT_EQ(window.timers.count(4), 1u);
    chosenFile = designPath;
    // No answers the close question raised by the modified design at the open step.
    answer = PromptAnswer::No;
    const struct {
        const char* what;
        std::function<void()> action;
    } steps[] = {
        {"save as", [&] { commands.OnFileSaveAs(); }},
        {"save", [&] { commands.OnFileSave(); }},
        {"auto-save", [&] { commands.OnTimer(2); }},
        {"open", [&] { commands.OpenFileByType(designPath); }},
    };
    for (const bool reminders : {true, false}) {
        settings.promptSave = reminders ? 1 : 0;
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message() << step.what << (reminders ? "" : ", no reminders"));
            Modify(71);
            // Timer 4 is planted by hand so its removal can be seen on every step.
            window.timers[4] = 1;
            window.started.clear();
            step.action();
            if (reminders) {
                EXPECT_EQ(window.started, std::vector<int>{5});
                EXPECT_EQ(window.timers.count(4), 0u);
                EXPECT_EQ(window.timers[5], 7 * 60000);
            } else {
                EXPECT_TRUE(window.started.empty());
            }
        }
    }
}

// Checks that a save whose backup and thumbnail cannot be written still saves the design and
// reports this on the status bar.
TEST_F(DesignLifecycleTest, BackupsAndThumbnailsThatDoNotFitAreSkippedAndTheStatusBarSaysSo) {
    // Both options on, so each save also tries to write house.bak and house.bmp beside the design.
    doc->Settings().autoBack = 1;
    doc->Settings().saveCopy = 1;
    const std::string thumbnail = PathOf("house.bmp").string();
    const std::string backup = PathOf("house.bak").string();
    Modify(81);
    chosenFile = designPath;
    commands.OnFileSaveAs();
    EXPECT_EQ(view->status, "");
    EXPECT_TRUE(std::filesystem::exists(thumbnail));

    // An old version larger than the disk takes: its backup cannot be
    // written, nor can the thumbnail (147 KB); the design (a few KB) can.
    const std::string old(120000, 'x');
    // A 120000-byte old design, larger than the 100000-byte limit below, so its backup copy cannot
    // be written.
    WriteBytes(designPath, old);
    std::filesystem::remove(thumbnail);
    Modify(82);
    {
        const ScopedFileSizeLimit limit(100000);
        commands.OnFileSave();
    }
    EXPECT_EQ(doc->GetDesignModified(), 0);
    EXPECT_NE(ReadBytes(designPath), old);
    EXPECT_FALSE(std::filesystem::exists(thumbnail));
    EXPECT_NE(ReadBytes(backup), old);
    // The skip is reported on the status bar only; no dialog is raised.
    EXPECT_EQ(view->status, "設計案已儲存，但無法寫入備份檔和縮圖 (磁碟可能已滿)，已略過。");
    EXPECT_TRUE(messages.empty());
}
