/*
 * Tests CMainFrameCommands against a fake frame window, a stub 3D view and a fake music player,
 * each of which records what the commands asked of it. The tests cover closing a design and the
 * save question, new designs and the settings they reread from the settings file, and the show and
 * edit mode round trip. They also cover the background and fill commands, the reminder, autosave
 * and music timers, saving, loading, the open-file request and the list of ungrouped designs.
 * SetUp writes the settings file into a temporary folder and makes it the program folder before
 * building the document. Every prompt is answered from the fixture's answer field, and its text is
 * collected in messages.
 */
#include "shell/mainframe/MainFrameCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "document/MainWindowLink.h"
#include "document/MusicPlayerLink.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "shell/mainframe/MainFrameWindow.h"
#include "support/Stub3DView.h"
#include "support/TempFolder.h"

namespace {

// Starting a timer overwrites its period in timers, keyed by timer id. Stopping a timer erases it
// and logs its id, so a test can tell a timer that was restarted from one that was stopped.
class FakeFrameWindow : public IMainFrameWindow {
public:
    void ArrangeBarsForShowMode() override { barLayout = "show"; }
    void HoldRepaints(bool) override {}
    void ArrangeBarsForEditMode() override { barLayout = "edit"; }
    void StartTimer(int timerId, int milliseconds) override { timers[timerId] = milliseconds; }
    void StopTimer(int timerId) override {
        timers.erase(timerId);
        stopped.push_back(timerId);
    }
    void SetHardwareAccelButton(int) override {}
    std::optional<OptionPageValues> GetOptionPageValues() const override { return std::nullopt; }
    void SetFrameTitle(std::string_view text) override { titles.emplace_back(text); }
    // The size starts at 800 by 600 and follows every Resize3DViewPaneBy, so a resize the commands
    // undo later shows up as a return to the starting size.
    void Get3DViewClientSize(int& w, int& h) const override {
        w = width;
        h = height;
    }
    void Resize3DViewPaneBy(int dx, int dy) override {
        width += dx;
        height += dy;
        resizes.push_back({dx, dy});
    }

    void AddToRecentFileList(const std::string& path) override { recentFiles.push_back(path); }
    void ShowMissingFiles() override { ++missingFileReports; }

    std::map<int, int> timers;
    std::vector<int> stopped;
    std::vector<std::string> recentFiles;
    int missingFileReports = 0;
    std::vector<std::string> titles;
    int width = 800;
    int height = 600;
    std::vector<std::pair<int, int>> resizes;
    std::string barLayout;
};

// document must be set before a save or load runs, since both write to it.
class MainFrameCommands3DView : public Stub3DView {
public:
    void SetWireframe(bool flag) override { wireframe = flag; }
    void ToggleWireframe() override { wireframe = !wireframe; }
    void SetClearColor(uint8_t r, uint8_t g, uint8_t b) override { clearColor = {r, g, b}; }
    // A successful save sets the document's path only when pathAfterSave is given, which is how a
    // save as that picked a file is played. An empty pathAfterSave leaves an untitled design
    // untitled.
    bool SaveDesign(int mode) override {
        saves.push_back(mode);
        if (saveSucceeds && !pathAfterSave.empty()) {
            document->SetDesignPath(pathAfterSave);
        }
        return saveSucceeds;
    }
    void ClearDesign() override { ++clears; }
    // The load rebuilds the document's missing-file list from missingOnLoad. A merge, or a failed
    // load, leaves the design path as it was.
    bool LoadDesign(const std::string& path, bool merge) override {
        loads.push_back(path);
        document->ClearMissingFiles();
        for (const std::string& missing : missingOnLoad) {
            document->AddMissingFile(missing);
        }
        if (loadSucceeds && !merge) {
            document->SetDesignPath(path);
        }
        return loadSucceeds;
    }
    bool IsOrthographic() const override { return orthographic; }
    void ReturnToPerspective() override { orthographic = false; }

    CHousDoc* document = nullptr;
    // Left empty until a command sets it, so a test can tell "never set" from false.
    std::optional<bool> wireframe;
    std::vector<int> clearColor;
    std::vector<int> saves;
    bool saveSucceeds = true;
    std::string pathAfterSave;
    int clears = 0;
    std::vector<std::string> loads;
    bool loadSucceeds = true;
    std::vector<std::string> missingOnLoad;
    bool orthographic = false;
};

// A piece of lengthSeconds whose position the test sets; records the calls
// that change what is heard.
class FakeMusicPlayer : public IMusicPlayer {
public:
    // A second Open while a piece is open fails and records nothing, so a recorded "open" means
    // the player was free.
    bool Open(const std::string& path) override {
        if (open) {
            return false;
        }
        calls.push_back("open " + path);
        open = true;
        return true;
    }
    // Close returns whether a piece was open; playing also goes false.
    bool Close() override {
        calls.emplace_back("close");
        const bool wasOpen = open;
        open = playing = false;
        return wasOpen;
    }
    bool Play() override {
        calls.emplace_back("play");
        playing = open;
        return open;
    }
    // Stop records nothing and reports failure.
    bool Stop() override { return false; }
    // With 61 seconds the length reads 1:01; with no piece open both parts are -1.
    bool GetLength(int& minutes, int& seconds) override {
        minutes = open ? lengthSeconds / 60 : -1;
        seconds = open ? lengthSeconds % 60 : -1;
        return open;
    }
    int GetPositionMinutes() override { return open ? positionSeconds / 60 : -1; }
    int GetPositionSeconds() override { return open ? positionSeconds % 60 : -1; }
    // SeekTo moves the position and returns true only while playing, which lets the commands tell
    // whether they must call Play after a seek.
    bool SeekTo(int minutes, int seconds) override {
        calls.push_back("seek " + std::to_string(minutes) + ":" + std::to_string(seconds));
        positionSeconds = minutes * 60 + seconds;
        return playing;
    }

    bool open = false;
    bool playing = false;
    int lengthSeconds = 61;
    int positionSeconds = 0;
    std::vector<std::string> calls;
};

}  // namespace

class MainFrameCommandsTest : public ::testing::Test {
protected:
    // The settings file sets 3 and 7 minutes for the two reminder timers and 0 for the background
    // colour. It is written, and the folder set, before the document is built, because the
    // document reads its settings when it is made. The view gets the document before it is
    // attached, since its save and load write to it.
    void SetUp() override {
        folder.Write("zadivav.ini",
                     "[I/O]\r\nPROMPT_NEW=3\r\nPROMPT_PER=7\r\n[3DView]\r\nBG_COLOR=0\r\n");
        SetProgramFolder(folder.Path());
        document = std::make_unique<CHousDoc>(&window);
        view.document = document.get();
        document->Attach3DView(&view);
        commands.SetDocument(document.get());
    }

    // Every prompt gives the same answer, which starts as Cancel and is set per test.
    PromptAnswer Answer(const MessageRequest& request) {
        messages.push_back(request.text);
        return answer;
    }

    TempFolder folder;
    FakeFrameWindow window;
    MainFrameCommands3DView view;
    std::unique_ptr<CHousDoc> document;
    CMainFrameCommands commands{window};
    PromptAnswer answer = PromptAnswer::Cancel;
    std::vector<std::string> messages;
    // Declared last, so it is built after answer and messages, which it uses.
    CScopedPromptHandlers prompts{[this](const MessageRequest& r) { return Answer(r); }};
};

TEST_F(MainFrameCommandsTest, CloseDesignKeepsTheDesignUnlessTheUserLetsItGo) {
    const std::string question = "設計案已修改!是否儲存?";
    const std::string busy = "系統正在存檔中, 請稍候再試.";
    struct Case {
        const char* name;
        bool modified;
        bool saving;
        std::string path;
        PromptAnswer answer;
        bool saveSucceeds;
        std::string pathAfterSave;
        bool closed;
        std::vector<int> saves;
        std::vector<std::string> messages;
    };
    // A save as writes the walk recording beside the design, in a real folder.
    const std::string savedAs = (folder.Path() / "b.dg6").string();
    // Trace: unmodified closes with no question. While saving, only the busy message shows. Cancel
    // keeps the design. No closes without saving. Yes saves a titled design with mode 1 and an
    // untitled one with mode 0. Only a successful save closes the design, and an untitled design
    // also needs a new path.
    const Case cases[] = {
        {"unmodified", false, false, "/d/a.dg6", PromptAnswer::Cancel, true, "", true, {}, {}},
        {"saving", true, true, "/d/a.dg6", PromptAnswer::Yes, true, "", false, {}, {busy}},
        {"cancel", true, false, "/d/a.dg6", PromptAnswer::Cancel, true, "", false, {}, {question}},
        {"no", true, false, "/d/a.dg6", PromptAnswer::No, true, "", true, {}, {question}},
        {"yes titled", true, false, "/d/a.dg6", PromptAnswer::Yes, true, "", true, {1}, {question}},
        {"yes untitled saved as",
         true,
         false,
         "",
         PromptAnswer::Yes,
         true,
         savedAs,
         true,
         {0},
         {question}},
        {"yes untitled cancelled",
         true,
         false,
         "",
         PromptAnswer::Yes,
         false,
         "",
         false,
         {0},
         {question}},
        {"yes titled write failed",
         true,
         false,
         "/d/a.dg6",
         PromptAnswer::Yes,
         false,
         "",
         false,
         {1},
         {question}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same document and view serve every case, so each field a case can change is reset
        // first.
        document->SetDesignModified(c.modified ? 1 : 0);
        document->SetSaving(c.saving ? 1 : 0);
        document->SetDesignPath(c.path);
        answer = c.answer;
        view.saveSucceeds = c.saveSucceeds;
        view.pathAfterSave = c.pathAfterSave;
        view.saves.clear();
        view.clears = 0;
        messages.clear();

        EXPECT_EQ(commands.CloseDesign(), c.closed);
        EXPECT_EQ(view.saves, c.saves);
        EXPECT_EQ(messages, c.messages);
        // Only a design that was let go is cleared, exactly once.
        EXPECT_EQ(view.clears, c.closed ? 1 : 0);
        // A design that was kept must come through untouched: still modified, with the same path.
        if (!c.closed) {
            EXPECT_EQ(document->GetDesignModified(), 1);
            EXPECT_EQ(document->GetDesignPath(), c.path);
        }
    }
}

TEST_F(MainFrameCommandsTest, ClosedDesignLeavesNothingBehind) {
    // The null entries are only there to be counted; the close must empty both containers.
    document->SetDesignPath("/d/a.dg6");
    document->Settings().music = "Music/a.mid";
    document->GetCopyBuffer().Add(0, nullptr);
    document->ViewPoints().push_back(nullptr);

    ASSERT_TRUE(commands.CloseDesign());
    EXPECT_EQ(document->GetDesignPath(), "");
    EXPECT_EQ(document->Settings().music, "");
    EXPECT_TRUE(document->GetCopyBuffer().IsEmpty());
    EXPECT_TRUE(document->ViewPoints().empty());
    EXPECT_EQ(document->GetDesignModified(), 0);
}

TEST_F(MainFrameCommandsTest, CloseDesignWithoutA3DViewCannotSave) {
    // With no view, a Yes cannot save, so the close is refused. A No needs no save, so the close
    // goes ahead.
    document->Attach3DView(nullptr);
    document->SetDesignModified(1);
    answer = PromptAnswer::Yes;
    EXPECT_FALSE(commands.CloseDesign());
    answer = PromptAnswer::No;
    EXPECT_TRUE(commands.CloseDesign());
}

TEST_F(MainFrameCommandsTest, NewDesignStartsFromTheDefaults) {
    document->SetDesignModified(1);
    document->SetDesignPath("/d/a.dg6");
    document->SetWallValues(200.0, 10.0, 3.0);
    document->SetEditMode(600);
    document->SetShowMode(1);
    document->SetPlanZoomFactor(2.0);
    document->SetPrintScale(0.25);
    document->Settings().bgFileName3D = "sky.jpg";
    document->Settings().bgRatio = 70;
    document->SetDefaultMusic("Music/default.mid");
    view.wireframe = true;
    // No lets the modified design go without saving, so NewDesign goes ahead.
    answer = PromptAnswer::No;

    commands.NewDesign();

    // The title is set once, to an empty name. The reminder timers are started as 4 at 3 min ×
    // 60000 = 180000 ms and 5 at 7 × 60000 = 420000 ms, both from the settings file.
    EXPECT_EQ(window.titles, std::vector<std::string>{""});
    EXPECT_EQ(document->GetDesignPath(), "");
    EXPECT_EQ(document->GetDesignModified(), 0);
    // These are the defaults the walls return to, whatever values were set before.
    EXPECT_EQ(document->GetWallTop(), 130.0);
    EXPECT_EQ(document->GetWallBottom(), 0.0);
    EXPECT_EQ(document->GetWallThickness(), 7.5);
    EXPECT_EQ(document->GetEditMode(), 0);
    EXPECT_EQ(document->GetShowMode(), 0);
    EXPECT_EQ(document->GetPlanZoomFactor(), 0.5);
    EXPECT_EQ(document->GetPrintScale(), 0.5);
    EXPECT_EQ(document->Settings().bgFileName3D, "");
    EXPECT_EQ(document->Settings().bgRatio, 50);
    // The music becomes the default music, not an empty name.
    EXPECT_EQ(document->Settings().music, "Music/default.mid");
    EXPECT_EQ(view.wireframe, false);
    // BG_COLOR 0 of the settings file is the white background.
    EXPECT_EQ(document->GetBackgroundChoice(), 1);
    EXPECT_EQ(view.clearColor, (std::vector<int>{255, 255, 255}));
    // PROMPT_SAVE is on by default.
    EXPECT_EQ(window.timers, (std::map<int, int>{{4, 180000}, {5, 420000}}));
}

// Background choice 2 and a black clear colour follow from BG_COLOR 1, as choice 1 and white
// followed from 0 in the test above.
TEST_F(MainFrameCommandsTest, NewDesignReadsTheBackgroundAndAmbientLightAgain) {
    // Every key a new design re-reads, changed in the file since the document was made.
    folder.Write("zadivav.ini", "[3DView]\r\nRED=11\r\nGREEN=22\r\nBLUE=33\r\nBG_COLOR=1\r\n");

    commands.NewDesign();

    const HousSettings& settings = document->Settings();
    EXPECT_EQ(settings.red, 11);
    EXPECT_EQ(settings.green, 22);
    EXPECT_EQ(settings.blue, 33);
    EXPECT_EQ(settings.bgColor, 1);
    EXPECT_EQ(document->GetBackgroundChoice(), 2);
    EXPECT_EQ(view.clearColor, (std::vector<int>{0, 0, 0}));
}

// Cancel keeps the modified design, so nothing of the new design starts: no title and no timers,
// and the path and edit mode stay.
TEST_F(MainFrameCommandsTest, NewDesignIsAbandonedWhenTheUserKeepsTheDesign) {
    document->SetDesignModified(1);
    document->SetDesignPath("/d/a.dg6");
    document->SetEditMode(600);
    answer = PromptAnswer::Cancel;

    commands.NewDesign();

    EXPECT_TRUE(window.titles.empty());
    EXPECT_TRUE(window.timers.empty());
    EXPECT_EQ(document->GetDesignPath(), "/d/a.dg6");
    EXPECT_EQ(document->GetEditMode(), 600);
}

TEST_F(MainFrameCommandsTest, ShowModeRoundTripRestoresSwitchesAndViewSize) {
    HousSettings& settings = document->Settings();
    settings.rulerShow = 1;
    settings.gridShow = 0;
    settings.showLight = 1;

    // Show mode saves the ruler, grid and light switches, then turns them all off and sets edit
    // mode 911. Edit mode brings the three switches back as they were and returns the view pane to
    // 800 by 600.
    commands.OnShowMode();
    EXPECT_EQ(settings.rulerShow, 0);
    EXPECT_EQ(settings.gridShow, 0);
    EXPECT_EQ(settings.showLight, 0);
    EXPECT_EQ(document->GetShowMode(), 1);
    EXPECT_EQ(document->GetEditMode(), 911);
    EXPECT_EQ(window.barLayout, "show");

    commands.OnEditMode();
    EXPECT_EQ(window.barLayout, "edit");
    EXPECT_EQ(settings.rulerShow, 1);
    EXPECT_EQ(settings.gridShow, 0);
    EXPECT_EQ(settings.showLight, 1);
    EXPECT_EQ(document->GetShowMode(), 0);
    EXPECT_EQ(document->GetEditMode(), 0);
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
}

// The client area is 780 by 590 and 800 by 600 is asked for, so the pane is moved by 20 and 10.
TEST_F(MainFrameCommandsTest, ResizeMovesTheFrameByTheDifference) {
    window.width = 780;
    window.height = 590;
    commands.Resize3DViewFrame(800, 600);
    EXPECT_EQ(window.resizes, (std::vector<std::pair<int, int>>{{20, 10}}));

    // With no view, the size reads as 0 by 0 rather than leaving the callers' -1.
    document->Attach3DView(nullptr);
    int width = -1;
    int height = -1;
    commands.Get3DViewSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// White is choice 1, black is 2 and grey-blue is 0, each with its clear colour.
TEST_F(MainFrameCommandsTest, BackgroundCommandsSetChoiceAndClearColour) {
    commands.OnBackgroundWhite();
    EXPECT_EQ(document->GetBackgroundChoice(), 1);
    EXPECT_EQ(view.clearColor, (std::vector<int>{255, 255, 255}));
    commands.OnBackgroundBlack();
    EXPECT_EQ(document->GetBackgroundChoice(), 2);
    EXPECT_EQ(view.clearColor, (std::vector<int>{0, 0, 0}));
    commands.OnBackgroundGreyBlue();
    EXPECT_EQ(document->GetBackgroundChoice(), 0);
    EXPECT_EQ(view.clearColor, (std::vector<int>{150, 150, 200}));

    // With no document the command does nothing, so the clear colour stays grey-blue.
    commands.SetDocument(nullptr);
    commands.OnBackgroundBlack();
    EXPECT_EQ(view.clearColor, (std::vector<int>{150, 150, 200}));
}

// Both fill commands set the view's flag and mark the design modified.
TEST_F(MainFrameCommandsTest, FillModeCommandsMarkTheDesignModified) {
    commands.OnViewWireframe();
    EXPECT_EQ(view.wireframe, true);
    EXPECT_EQ(document->GetDesignModified(), 1);
    document->SetDesignModified(0);
    commands.OnViewSolid();
    EXPECT_EQ(view.wireframe, false);
    EXPECT_EQ(document->GetDesignModified(), 1);
}

TEST_F(MainFrameCommandsTest, SaveReminderSpeaksOnlyForAModifiedDesign) {
    const std::string reminder = "提醒您! 您已有過久的時間沒有將您的設計案存檔, 建議您儘速存檔.";
    // Handling timer 4 on an unmodified design shows nothing. It removes timer 4 and starts timer
    // 5 again at the 7-minute period, 420000 ms. Timer 5 shows the reminder for a modified design
    // and keeps its period.
    window.timers = {{4, 1}, {5, 1}};
    commands.OnTimer(4);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window.timers, (std::map<int, int>{{5, 420000}}));

    document->SetDesignModified(1);
    commands.OnTimer(5);
    EXPECT_EQ(messages, std::vector<std::string>{reminder});
    EXPECT_EQ(window.timers, (std::map<int, int>{{5, 420000}}));
}

// Timer 2 saves with mode 1, and only once the design has a path.
TEST_F(MainFrameCommandsTest, AutoSaveSkipsAnUntitledDesign) {
    document->SetDesignModified(1);
    commands.OnTimer(2);
    EXPECT_TRUE(view.saves.empty());
    document->SetDesignPath("/d/a.dg6");
    commands.OnTimer(2);
    EXPECT_EQ(view.saves, std::vector<int>{1});
}

TEST_F(MainFrameCommandsTest, TimerPeriodsOfLargeSettingsDoNotWrap) {
    // 40000 minutes is more milliseconds than an int holds.
    document->Settings().promptNew = 40000;
    document->Settings().promptPer = 0;
    // 40000 min × 60000 is 2400000000 ms, more than the 2147483647 an int holds, so the period
    // stops there. A setting of 0 gives a period of 1 ms.
    commands.NewDesign();
    EXPECT_EQ(window.timers, (std::map<int, int>{{4, 2147483647}, {5, 1}}));
}

TEST_F(MainFrameCommandsTest, FailedSaveKeepsTheDesignModifiedAndItsTitle) {
    document->SetDesignPath("/d/a.dg6");
    document->SetDesignModified(1);
    view.saveSucceeds = false;
    // OnFileSave asks for mode 1 and OnFileSaveAs for mode 0. A failure in either leaves the
    // design modified, with no new title and no recent-file entry.
    commands.OnFileSave();
    commands.OnFileSaveAs();
    EXPECT_EQ(view.saves, (std::vector<int>{1, 0}));
    EXPECT_EQ(document->GetDesignModified(), 1);
    EXPECT_TRUE(window.titles.empty());
    EXPECT_TRUE(window.recentFiles.empty());

    view.saveSucceeds = true;
    // A successful plain save clears the modified flag and sets the title to the path, but adds
    // nothing to the recent files.
    commands.OnFileSave();
    EXPECT_EQ(document->GetDesignModified(), 0);
    EXPECT_EQ(window.titles, std::vector<std::string>{"/d/a.dg6"});
    EXPECT_TRUE(window.recentFiles.empty());
}

TEST_F(MainFrameCommandsTest, AutoSaveWritesOnlyAModifiedTitledDesign) {
    document->SetDesignPath("/d/a.dg6");
    // The design has a path but is not modified, so timer 2 saves nothing.
    commands.OnTimer(2);
    EXPECT_TRUE(view.saves.empty());
}

TEST_F(MainFrameCommandsTest, ClosingListsOnlyATitledDesignAmongTheUngroupedOnes) {
    const std::filesystem::path nonGroup = folder.Path() / "MyDesign" / "NonGroup.ini";
    std::filesystem::create_directories(nonGroup.parent_path());
    // An untitled design writes no ungrouped list on close, and the view leaves orthographic for
    // perspective.
    view.orthographic = true;
    ASSERT_TRUE(commands.CloseDesign());
    EXPECT_FALSE(std::filesystem::exists(nonGroup));
    EXPECT_FALSE(view.orthographic);

    document->SetDesignPath((folder.Path() / "a.dg6").string());
    ASSERT_TRUE(commands.CloseDesign());
    ASSERT_TRUE(std::filesystem::exists(nonGroup));
    const auto listed = std::filesystem::file_size(nonGroup);
    EXPECT_GT(listed, 0u);

    // Closed again, it is found there and only its entry is written.
    document->SetDesignPath((folder.Path() / "a.dg6").string());
    ASSERT_TRUE(commands.CloseDesign());
    // An unchanged file size shows that the second close did not add a second entry for the same
    // design.
    EXPECT_EQ(std::filesystem::file_size(nonGroup), listed);
}

TEST_F(MainFrameCommandsTest, OnlyALoadedFileBecomesTheDesignAndIsOpened) {
    // The current design is closed before the load is tried, so even a failed load leaves an
    // untitled design behind.
    view.loadSucceeds = false;
    EXPECT_FALSE(commands.LoadChosenDesign("/d/broken.dg6"));
    EXPECT_EQ(document->GetDesignPath(), "");
    EXPECT_TRUE(window.recentFiles.empty());
    // The design closed for the load is gone: the title is the one New gives.
    EXPECT_EQ(window.titles, std::vector<std::string>{""});
    window.titles.clear();

    view.loadSucceeds = true;
    document->SetDesignModified(1);
    // A successful load makes the file the design: path, unmodified, title and recent files. No
    // missing file is reported.
    EXPECT_TRUE(commands.LoadChosenDesign("/d/a.dg6"));
    EXPECT_EQ(document->GetDesignPath(), "/d/a.dg6");
    EXPECT_EQ(document->GetDesignModified(), 0);
    EXPECT_EQ(window.titles, std::vector<std::string>{"/d/a.dg6"});
    EXPECT_EQ(window.recentFiles, std::vector<std::string>{"/d/a.dg6"});
    EXPECT_EQ(window.missingFileReports, 0);

    // The files the load could not find are listed once it is done.
    view.missingOnLoad = {"/lib/chair.x"};
    EXPECT_TRUE(commands.LoadChosenDesign("/d/b.dg6"));
    EXPECT_EQ(window.missingFileReports, 1);
}

// The file-name handler returns no name, as a cancelled dialog would, so the open fails before any
// load. The request is checked to be an open, not a save, with the design filter and the project
// folder.
TEST_F(MainFrameCommandsTest, OpenAsksForADesignInTheProjectDirectory) {
    std::vector<FileNameRequest> requests;
    const CScopedPromptHandlers files([this](const MessageRequest& r) { return Answer(r); },
                                      [&](const FileNameRequest& r) {
                                          requests.push_back(r);
                                          return std::optional<std::string>{};
                                      });
    document->SetProjectDirectory("/d/projects/");
    EXPECT_FALSE(commands.OpenDesignFromDialog());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(requests[0].filter, "QVP6 Design File(*.dg6)|*.dg6||");
    EXPECT_EQ(requests[0].folder, "/d/projects/");
    EXPECT_TRUE(view.loads.empty());
}

TEST_F(MainFrameCommandsTest, MusicLoopsOnItsTimerAndStopsWithTheDesign) {
    auto player = std::make_shared<FakeMusicPlayer>();
    document->MusicPlayer() = player;
    document->Settings().music = "/music/song.mid";
    // The piece is opened and played, and the music timer is started at 2000 ms.
    commands.PlayBackgroundMusic();
    ASSERT_EQ(player->calls, (std::vector<std::string>{"open /music/song.mid", "play"}));
    EXPECT_EQ(window.timers.at(IMainWindow::kMusicTimer), 2000);

    player->calls.clear();
    // The piece is 61 s long. At 60 s nothing is done, and at 61 s it seeks back to 0:0.
    player->positionSeconds = 60;
    commands.OnTimer(IMainWindow::kMusicTimer);
    EXPECT_TRUE(player->calls.empty()) << "not yet at its end";
    player->positionSeconds = 61;
    commands.OnTimer(IMainWindow::kMusicTimer);
    // SeekTo returns true while playing, so no Play follows.
    EXPECT_EQ(player->calls, std::vector<std::string>{"seek 0:0"})
        << "a seek while playing plays on";
    // When the player has stopped, the seek returns false and Play is called after it.
    player->playing = false;
    player->positionSeconds = 75;
    player->calls.clear();
    commands.OnTimer(IMainWindow::kMusicTimer);
    EXPECT_EQ(player->calls, (std::vector<std::string>{"seek 0:0", "play"}));

    player->calls.clear();
    // Closing the design closes the piece and removes the music timer.
    ASSERT_TRUE(commands.CloseDesign());
    EXPECT_EQ(player->calls, std::vector<std::string>{"close"});
    EXPECT_FALSE(player->open);
    EXPECT_EQ(window.timers.count(IMainWindow::kMusicTimer), 0u);

    // The next design's music opens: the closed piece no longer holds the player.
    document->Settings().music = "/music/other.mid";
    // Play succeeds because Close reset open; a piece still open would make the fake refuse the
    // new Open.
    commands.PlayBackgroundMusic();
    EXPECT_TRUE(player->playing);
}
