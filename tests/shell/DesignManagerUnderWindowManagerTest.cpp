// The start-up design manager as a window manager frames it: its title
// bar's close box leaves the program as 離開 does, after the same question,
// and Cancel keeps the one manager where it is.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "FreshMainWindow.h"
#include "program/XSession.h"
#include "shell/showcase/DesignManagerDlg.h"

namespace {

using namespace std::chrono_literals;

std::vector<CDesignManagerDlg*> ShownManagers() {
    std::vector<CDesignManagerDlg*> managers;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* manager = dynamic_cast<CDesignManagerDlg*>(window);
            manager != nullptr && manager->IsShown()) {
            managers.push_back(manager);
        }
    }
    return managers;
}

// The manager's window on the display: the one wide dialog of this process.
unsigned long XWindowOf(XSession& x) {
    for (const ShownWindow& window : x.WindowsOf(getpid())) {
        if (window.transient && window.rect.width >= 600) {
            return window.id;
        }
    }
    ADD_FAILURE() << "the manager is not on the display";
    return 0;
}

// Lets the window manager's answers to the last change arrive.
void Pause(std::chrono::milliseconds time) {
    WaitFor([] { return false; }, time);
}

// Asks the shown manager to close through its title bar twice: Cancel, the
// answer Enter gives, keeps the one manager in its place; OK leaves.
void CloseTwice(const std::vector<MessageRequest>& asked) {
    std::vector<CDesignManagerDlg*> managers;
    ASSERT_TRUE(WaitFor(
        [&] {
            managers = ShownManagers();
            return managers.size() == 1 && managers[0]->IsShownOnScreen();
        },
        10s));
    CDesignManagerDlg& manager = *managers[0];
    Pause(500ms);
    const wxPoint placed = manager.GetScreenPosition();
    XSession x;
    ASSERT_TRUE(x.Ok());

    x.CloseWindow(XWindowOf(x));
    EXPECT_TRUE(WaitFor([&] { return !asked.empty(); }, 5s));
    Pause(300ms);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "是否要結束執行'Velmora'?");
    EXPECT_EQ(asked[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(asked[0].icon, PromptIcon::Question);
    EXPECT_TRUE(asked[0].cancelDefault);
    EXPECT_EQ(ShownManagers(), std::vector<CDesignManagerDlg*>{&manager});
    EXPECT_TRUE(manager.IsModal());
    EXPECT_EQ(manager.GetScreenPosition(), placed);

    x.CloseWindow(XWindowOf(x));
    EXPECT_TRUE(WaitFor([&] { return !manager.IsModal(); }, 5s));
    EXPECT_EQ(asked.size(), 2u);
}

TEST(DesignManagerUnderWindowManager, TheCloseBoxAsksToLeaveAndCancelKeepsTheManager) {
    FreshMainWindow program;
    CHousDoc& document = *program.frame->GetActiveChildDocument();
    std::vector<MessageRequest> asked;
    std::vector<PromptAnswer> answers = {PromptAnswer::Cancel, PromptAnswer::Ok};
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        asked.push_back(request);
        if (asked.size() > answers.size()) {
            ADD_FAILURE() << "asked again: " << request.text;
            return PromptAnswer::Cancel;
        }
        return answers[asked.size() - 1];
    });

    wxTheApp->CallAfter([&] {
        CloseTwice(asked);
        // A failed step leaves no manager waiting for a person.
        for (CDesignManagerDlg* left : ShownManagers()) {
            if (left->IsModal()) {
                left->EndModal(wxID_CANCEL);
            }
        }
    });
    const DesignManagerResult result = RunStartupDesignManager(program.frame, document);
    EXPECT_EQ(result.choice, DesignManagerChoice::Leave);
}

}  // namespace
