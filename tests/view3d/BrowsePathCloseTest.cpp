// The path bar closes before another design comes; the design's own
// question must still be asked after the bar's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BrowsePathFakes.h"
#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/mainframe/MainFrameWindow.h"
#include "support/Stub3DView.h"
#include "support/TempFolder.h"

namespace {

class QuietFrameWindow : public IMainFrameWindow {
public:
    void ArrangeBarsForShowMode() override {}
    void ArrangeBarsForEditMode() override {}
    void HoldRepaints(bool) override {}
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    void SetHardwareAccelButton(int) override {}
    std::optional<OptionPageValues> GetOptionPageValues() const override { return std::nullopt; }
    void SetFrameTitle(std::string_view) override {}
    void Get3DViewClientSize(int& width, int& height) const override { width = height = 0; }
    void Resize3DViewPaneBy(int, int) override {}
    void AddToRecentFileList(const std::string&) override {}
    void ShowMissingFiles() override {}
};

// A design with its walk-through path bar, and the questions of a close
// answered in turn from a list (取消 once it runs out).
class BrowsePathCloseTest : public ::testing::Test {
protected:
    BrowsePathCloseTest() {
        SetProgramFolder(folder.Path());
        document.emplace(&window);
        document->Attach3DView(&view);
        commands.SetDocument(&*document);
        commands.SetBrowsePathBarClose({[this] { return bar.AskToSaveBeforeClose(); },
                                        [this] { bar.CloseBar(); }, [this] { bar.KeepBar(); }});
        scene.projectFolder = folder.Path().string();
    }

    // Two points added, the design modified.
    void ChangePathAndDesign() {
        scene.camera = CameraPose::Set(0.0f, 150.0f, 0.0f, 0.0, 0.0);
        bar.AddPoint();
        scene.camera.x += 100.0f;
        bar.AddPoint();
        document->SetDesignModified(1);
        messages.clear();
    }

    TempFolder folder;
    QuietFrameWindow window;
    Stub3DView view;
    // Made once the program folder is set: it reads its settings there.
    std::optional<CHousDoc> document;
    CMainFrameCommands commands{window};
    FakeBrowseScene scene;
    FakeBrowseWindow barWindow;
    CBrowsePathRules bar{scene, barWindow, folder.Path() / "work"};

    std::vector<std::string> messages;
    std::vector<PromptAnswer> answers;
    std::optional<std::string> chosenPath;
    const CScopedPromptHandlers prompts{[this](const MessageRequest& request) {
                                            messages.push_back(request.text);
                                            if (answers.empty()) {
                                                return PromptAnswer::Cancel;
                                            }
                                            const PromptAnswer answer = answers.front();
                                            answers.erase(answers.begin());
                                            return answer;
                                        },
                                        [this](const FileNameRequest&) { return chosenPath; }};
};

constexpr const char* kBrowsePathCloseQuestion = "瀏覽路徑已修改!是否儲存?";
constexpr const char* kBrowseDesignCloseQuestion = "設計案已修改!是否儲存?";

// New and open close the bar before the design's question, as their order
// is; a path kept at its own question (dismissed, or its save cancelled)
// gives the whole command up. Whatever the answers, the path is marked
// saved only once it is written, so the next close asks about it first.
TEST_F(BrowsePathCloseTest, NewAndOpenMarkThePathSavedOnlyOnceItIsWritten) {
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    const Command commandsToRun[] = {
        {"新設計案", [&] { commands.NewDesign(); }},
        {"開啟舊檔", [&] { commands.OpenFileByType("/x/a.dg6"); }},
    };
    struct Case {
        const char* name;
        std::vector<PromptAnswer> answers;
        std::vector<std::string> asked;
        bool barClosed;
    };
    const std::vector<std::string> both = {kBrowsePathCloseQuestion, kBrowseDesignCloseQuestion};
    const Case cases[] = {
        {"path 否, design 取消", {PromptAnswer::No, PromptAnswer::Cancel}, both, true},
        {"path 是, chooser 取消", {PromptAnswer::Yes}, {kBrowsePathCloseQuestion}, false},
        {"path question dismissed", {PromptAnswer::Cancel}, {kBrowsePathCloseQuestion}, false},
    };
    for (const Command& command : commandsToRun) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command.name) + ", " + c.name);
            barWindow.hidden = false;
            scene.editModeSwitches = 0;
            ChangePathAndDesign();
            const int refreshes = barWindow.refreshes;
            answers = c.answers;
            chosenPath.reset();
            command.run();
            EXPECT_EQ(messages, c.asked);
            EXPECT_NE(document->GetDesignModified(), 0);
            EXPECT_EQ(barWindow.hidden, c.barClosed);
            EXPECT_EQ(scene.editModeSwitches, c.barClosed ? 1 : 0);
            EXPECT_TRUE(bar.IsModified());
            if (c.barClosed) {
                EXPECT_GT(barWindow.refreshes, refreshes) << "the bar's buttons were not refreshed";
            }

            messages.clear();
            answers = {PromptAnswer::Cancel};
            EXPECT_FALSE(commands.CloseDesignAndPathBar());
            EXPECT_EQ(messages, std::vector<std::string>{kBrowsePathCloseQuestion});
        }
    }
}

// The program's close: nothing of it is done (edit mode, the bar hidden)
// until the last question lets the design go, and the path is marked saved
// only when it was written.
TEST_F(BrowsePathCloseTest, TheProgramsCloseDoesNothingUntilEveryQuestionLetsItGo) {
    struct Case {
        const char* name;
        std::vector<PromptAnswer> answers;
        bool chooserSaves;
        std::vector<std::string> asked;
        bool closed;
        bool pathUnsaved;
    };
    const std::vector<std::string> both = {kBrowsePathCloseQuestion, kBrowseDesignCloseQuestion};
    const Case cases[] = {
        {"path 是, chooser cancelled",
         {PromptAnswer::Yes},
         false,
         {kBrowsePathCloseQuestion},
         false,
         true},
        {"path 否, design 取消",
         {PromptAnswer::No, PromptAnswer::Cancel},
         false,
         both,
         false,
         true},
        {"path 是 and saved, design 取消",
         {PromptAnswer::Yes, PromptAnswer::Cancel},
         true,
         both,
         false,
         false},
        {"path question dismissed",
         {PromptAnswer::Cancel},
         false,
         {kBrowsePathCloseQuestion},
         false,
         true},
        {"path 否, design 否", {PromptAnswer::No, PromptAnswer::No}, false, both, true, true},
    };
    const std::string walk = (folder.Path() / "walk.mmv").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(walk);
        barWindow.hidden = false;
        scene.editModeSwitches = 0;
        ChangePathAndDesign();
        const int points = bar.GetCount();
        answers = c.answers;
        chosenPath = c.chooserSaves ? std::optional<std::string>(walk) : std::nullopt;

        EXPECT_EQ(commands.CloseDesignAndPathBar(), c.closed);
        EXPECT_EQ(messages, c.asked);
        EXPECT_EQ(barWindow.hidden, c.closed);
        EXPECT_EQ(scene.editModeSwitches, c.closed ? 1 : 0);
        EXPECT_EQ(bar.IsModified(), c.pathUnsaved);
        EXPECT_EQ(std::filesystem::exists(walk), c.chooserSaves);
        EXPECT_EQ(document->GetDesignModified() != 0, !c.closed);
        EXPECT_EQ(bar.GetCount(), points);
    }
}

}  // namespace
