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
        commands.SetBrowsePathBarClose([this] { return bar.AskToSaveBeforeClose(); },
                                       [this](bool letPathGo) { bar.CloseBar(letPathGo); });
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

TEST_F(BrowsePathCloseTest, ClosingTheBarLeavesTheDesignsQuestionToTheDesign) {
    for (const auto& change :
         {std::function<void()>([&] { commands.NewDesign(); }),
          std::function<void()>([&] { commands.OpenFileByType("/x/a.dg6"); })}) {
        ChangePathAndDesign();
        answers = {PromptAnswer::No, PromptAnswer::Cancel};
        change();
        EXPECT_EQ(messages,
                  (std::vector<std::string>{kBrowsePathCloseQuestion, kBrowseDesignCloseQuestion}));
        EXPECT_NE(document->GetDesignModified(), 0);
        EXPECT_TRUE(barWindow.hidden);
    }
}

// The program's close: nothing of it is done (edit mode, the bar hidden,
// the path let go) until the last question lets the design go.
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
        {"path 否, design 否", {PromptAnswer::No, PromptAnswer::No}, false, both, true, false},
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
