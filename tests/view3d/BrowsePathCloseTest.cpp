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

TEST(BrowsePathCloseTest, ClosingTheBarLeavesTheDesignsQuestionToTheDesign) {
    TempFolder folder;
    SetProgramFolder(folder.Path());
    QuietFrameWindow window;
    Stub3DView view;
    CHousDoc document(&window);
    document.Attach3DView(&view);
    CMainFrameCommands commands(window);
    commands.SetDocument(&document);

    FakeBrowseScene scene;
    FakeBrowseWindow barWindow;
    CBrowsePathRules bar(scene, barWindow, folder.Path() / "work");
    commands.SetBrowsePathBarClose([&bar] { return bar.AskToSaveBeforeClose(); },
                                   [&bar](bool letPathGo) { bar.CloseBar(letPathGo); });

    std::vector<std::string> messages;
    std::vector<PromptAnswer> answers;
    const CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        const PromptAnswer answer = answers.empty() ? PromptAnswer::Cancel : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    });

    for (const auto& change :
         {std::function<void()>([&] { commands.NewDesign(); }),
          std::function<void()>([&] { commands.OpenFileByType("/x/a.dg6"); })}) {
        scene.camera = CameraPose::Set(0.0f, 150.0f, 0.0f, 0.0, 0.0);
        bar.AddPoint();
        scene.camera.x += 100.0f;
        bar.AddPoint();
        document.SetDesignModified(1);
        messages.clear();
        answers = {PromptAnswer::No, PromptAnswer::Cancel};
        change();
        EXPECT_EQ(messages,
                  (std::vector<std::string>{"瀏覽路徑已修改!是否儲存?", "設計案已修改!是否儲存?"}));
        EXPECT_NE(document.GetDesignModified(), 0);
        EXPECT_TRUE(barWindow.hidden);
    }
}

}  // namespace
