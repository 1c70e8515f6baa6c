/*
 * Starts the whole program in temporary home and XDG folders and checks its start: the design
 * manager shown over the main frame, the folders made by a first start and the status line that
 * reports them, a sample opened from the manager, and a design named on the command line opened
 * without the manager. A modal dialog hook answers the manager in place of the user, and prompt
 * handlers keep every message and answer every file dialog with one design path. RunUntil pumps
 * events until a condition holds, since the start finishes through queued events.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "platform/fs/UserEnvironment.h"
#include "platform/fs/UserFolders.h"
#include "program/XSession.h"
#include "shell/HousApp.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "shell/showcase/DesignManagerDlg.h"
#include "support/GuiEventLoop.h"
#include "support/LightGlyphs.h"
#include "support/TempFolder.h"
#include "view3d/HousView.h"

namespace {

// Each round refreshes every top-level window so paints happen, yields, processes pending events
// and sleeps 20 ms; after 20 seconds it gives up and returns the condition's last value, for the
// caller to assert on.
bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        for (wxWindow* window : wxTopLevelWindows) {
            window->Refresh();
        }
        wxTheApp->Yield();
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// Tells whether the window is still in the top-level list, which it leaves once destroyed.
bool IsTopLevel(const wxWindow* window) {
    for (const wxWindow* top : wxTopLevelWindows) {
        if (top == window) {
            return true;
        }
    }
    return false;
}

// Answers the start-up design manager with a button, as the user would, or
// with what the test does in it; notes the status line shown behind it.
class DesignManagerAnswer : public wxModalDialogHook {
public:
    // Clicks the named button by sending its button event, so the dialog's own handler runs as on
    // a real click.
    explicit DesignManagerAnswer(int buttonId)
        : DesignManagerAnswer([buttonId](CDesignManagerDlg& dialog) {
              auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(buttonId));
              ASSERT_NE(button, nullptr);
              wxCommandEvent event(wxEVT_BUTTON, buttonId);
              event.SetEventObject(button);
              button->GetEventHandler()->ProcessEvent(event);
          }) {}
    // The hook is registered for the object's whole life and unregistered in the destructor, so
    // only dialogs shown while it exists are answered.
    explicit DesignManagerAnswer(std::function<void(CDesignManagerDlg&)> answer)
        : m_answer(std::move(answer)) {
        Register();
    }
    ~DesignManagerAnswer() override { Unregister(); }

    // How many times the manager was shown.
    int shown = 0;
    // The status text of the manager's parent frame at each showing; empty when the parent is not
    // a frame or has no status bar.
    std::vector<std::string> statusLines;
    // What the test does when another dialog (a load's warning) would show;
    // that dialog is answered with OK unseen.
    std::function<void(wxDialog&)> otherDialog;

protected:
    // A result other than wxID_NONE keeps the dialog from showing and becomes its result, so any
    // other dialog is answered OK through otherDialog, or cancelled with a failure. For the
    // manager, wxID_NONE lets it show, and the answer is queued with CallAfter so it runs inside
    // the manager's modal loop.
    int Enter(wxDialog* dialog) override {
        auto* manager = dynamic_cast<CDesignManagerDlg*>(dialog);
        if (manager == nullptr && otherDialog) {
            otherDialog(*dialog);
            return wxID_OK;
        }
        if (manager == nullptr) {
            ADD_FAILURE() << "an unexpected dialog was shown";
            return wxID_CANCEL;
        }
        ++shown;
        auto* frame = dynamic_cast<wxFrame*>(dialog->GetParent());
        statusLines.push_back(frame != nullptr && frame->GetStatusBar() != nullptr
                                  ? frame->GetStatusBar()->GetStatusText(0).utf8_string()
                                  : std::string());
        // The answer is copied into the call, so the queued call does not read the hook's member.
        dialog->CallAfter([manager, answer = m_answer] { answer(*manager); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(CDesignManagerDlg&)> m_answer;
};

// The start of the status line a first start writes; rfind from position 0 tests that a line
// begins with it.
constexpr const char* kFirstStartLine = "已在程式資料夾 ";

// A start with its own program, config and cache folders; every message is
// kept and every file dialog answered with design.
class ProgramStartTest : public ::testing::Test {
protected:
    // Every message is recorded and answered OK, and every file dialog is answered with design;
    // the XDG variables point into the temporary user folder before any start reads them.
    ProgramStartTest()
        : m_prompts(
              [this](const MessageRequest& request) {
                  messages.push_back(request.text);
                  return PromptAnswer::Ok;
              },
              [this](const FileNameRequest&) -> std::optional<std::string> { return design; }) {
        setenv("XDG_CONFIG_HOME", (user.Path() / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (user.Path() / "cache").c_str(), 1);
        // The desktop association the start registers lands here too.
        setenv("XDG_DATA_HOME", (user.Path() / "data").c_str(), 1);
        CopyLightGlyphs(home.Path());
    }

    TempFolder home;
    TempFolder user;
    // The design file in the user folder, written by the command-line test and returned by every
    // file dialog.
    std::string design = (user.Path() / "walls.dg6").string();
    std::vector<std::string> messages;

private:
    CScopedPromptHandlers m_prompts;
};

TEST_F(ProgramStartTest, StartsWithTheDesignManagerComesBackToItAndQuitsWithoutAQuestion) {
    DesignManagerAnswer answer(CDesignManagerDlg::kNewId);
    CMainFrame* frame = CHousApp::StartProgram({home.Path().string(), std::nullopt});
    ASSERT_NE(frame, nullptr);
    // Waits until the manager has shown once; the New button then starts a new design.
    ASSERT_TRUE(RunUntil([&] { return answer.shown > 0; }));
    DrainEvents();
    EXPECT_EQ(answer.shown, 1);
    // The first start made the folders the program works in and said so.
    EXPECT_TRUE(std::filesystem::is_directory(home.Path() / "MyDesign"));
    EXPECT_TRUE(std::filesystem::is_directory(home.Path() / "Show"));
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "zadivav.ini"));
    // Said over the manager, the line goes with it.
    ASSERT_EQ(answer.statusLines.size(), 1u);
    EXPECT_EQ(answer.statusLines[0].rfind(kFirstStartLine, 0), 0u) << answer.statusLines[0];
    EXPECT_NE(answer.statusLines[0].find("MyDesign"), std::string::npos);
    ASSERT_NE(frame->GetStatusBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).utf8_string().find(kFirstStartLine),
              std::string::npos);
    // The menu's way back shows the manager again over the running program.
    for (const int id : {cmd::kBackToMainMenu, cmd::kMenuBackToMainMenu}) {
        wxCommandEvent back(wxEVT_MENU, id);
        frame->ProcessWindowEvent(back);
    }
    EXPECT_EQ(answer.shown, 3);
    // Nothing was changed, so the close goes through without a question and the frame leaves the
    // top-level list.
    EXPECT_TRUE(frame->Close());
    DrainEvents();
    EXPECT_FALSE(IsTopLevel(frame));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The sample opened from the manager of a first start: the status line
// that told what the start made goes with the manager.
TEST_F(ProgramStartTest, TheFirstStartsStatusLineGoesWhenASampleOpens) {
    // The manager's answer opens the picked sample; the test waits until the frame's title names a
    // design file.
    DesignManagerAnswer answer([](CDesignManagerDlg& manager) {
        ASSERT_FALSE(manager.GetEntries().empty());
        manager.OpenPicked();
    });
    CMainFrame* frame = CHousApp::StartProgram({home.Path().string(), std::nullopt});
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        return frame->GetTitle().utf8_string().find(".dg6") != std::string::npos;
    })) << frame->GetTitle().utf8_string();
    DrainEvents();
    ASSERT_EQ(answer.statusLines.size(), 1u);
    EXPECT_EQ(answer.statusLines[0].rfind(kFirstStartLine, 0), 0u) << answer.statusLines[0];
    ASSERT_NE(frame->GetStatusBar(), nullptr);
    const std::string status = frame->GetStatusBar()->GetStatusText(0).utf8_string();
    EXPECT_EQ(status.find(kFirstStartLine), std::string::npos) << status;
    EXPECT_TRUE(messages.empty()) << messages.front();
    // The changed flag is cleared before the frame is destroyed.
    frame->GetActiveChildDocument()->SetDesignModified(0);
    frame->Destroy();
    DrainEvents();
}

// The share of the pixels that two captures of one place have alike.
double ShareAlike(const ScreenImage& first, const ScreenImage& second) {
    // An empty first capture or captures of different sizes give 1.0, the same as fully alike;
    // otherwise the share of equal pixels, so 300 equal out of 1000 gives 0.3.
    if (first.pixels.empty() || first.pixels.size() != second.pixels.size()) {
        return 1.0;
    }
    std::size_t alike = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i) {
        alike += first.pixels[i] == second.pixels[i] ? 1 : 0;
    }
    return static_cast<double>(alike) / static_cast<double>(first.pixels.size());
}

// A sample whose texture is gone opens from the manager: behind the load's
// warning the frame is painted, not left with the manager's picture.
TEST_F(ProgramStartTest, TheFrameIsPaintedBehindTheWarningOfASampleThatOpens) {
    XSession x;
    ASSERT_TRUE(x.Ok());
    ScreenRect managerPlace;
    ScreenImage managerPicture;
    DesignManagerAnswer answer([&](CDesignManagerDlg& manager) {
        ASSERT_FALSE(manager.GetEntries().empty());
        // A condition that never holds makes this a 500 ms wait, so the manager is painted before
        // its place is captured.
        WaitFor([] { return false; }, std::chrono::milliseconds(500));
        const wxRect place = manager.GetScreenRect();
        managerPlace = {place.x, place.y, place.width, place.height};
        managerPicture = x.Capture(managerPlace);
        // Removing the texture folder makes the sample's load show a warning.
        std::filesystem::remove_all(home.Path() / "STexture");
        manager.OpenPicked();
    });
    int warnings = 0;
    double alike = 1.0;
    // Only the first warning captures the manager's place again and compares it with the earlier
    // picture.
    answer.otherDialog = [&](wxDialog&) {
        if (warnings++ == 0) {
            alike = ShareAlike(managerPicture, x.Capture(managerPlace));
        }
    };
    CMainFrame* frame = CHousApp::StartProgram({home.Path().string(), std::nullopt});
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] { return frame->GetTitle().utf8_string().find(".dg6") != std::string::npos; }));
    DrainEvents();
    EXPECT_GT(warnings, 0);
    // Painted, the frame shares next to nothing with the manager's picture;
    // held unpainted, about half of that picture stays.
    EXPECT_LT(alike, 0.1) << "the manager's picture stays behind the warning";
    frame->GetActiveChildDocument()->SetDesignModified(0);
    frame->Destroy();
    DrainEvents();
}

TEST_F(ProgramStartTest, OpensTheDesignOfTheCommandLineWithoutTheDesignManager) {
    {
        // A separate main window writes the design first: it waits for the 3D device, builds a
        // square wall 100 units on a side, marks the design changed and saves it, with any file
        // name asked answered with design.
        CMainFrame* writer = CHousApp::CreateMainWindow(home.Path());
        writer->Show();
        CHousView* view = writer->Get3DView();
        ASSERT_TRUE(RunUntil([view] { return view->GetEngine().GetDevice() != nullptr; }));
        auto* wall = new CWallObject();
        wall->SetDevice(view->GetEngine().GetDevice());
        wall->SetOutline({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
        ASSERT_NE(wall->BuildMesh(1, 250.0f), 0);
        wall->SetUniformScale(1.0f);
        wall->UpdatePlanOutline();
        view->GetScene()->AddObjectIfAbsent(kWallObjectType, wall);
        writer->GetActiveChildDocument()->SetDesignModified(1);
        ASSERT_TRUE(view->SaveDesign(0));
        writer->Destroy();
        DrainEvents();
    }

    // The hook counts any showing of the manager; with the design named on the command line it
    // must not show at all.
    DesignManagerAnswer answer(CDesignManagerDlg::kLeaveId);
    CMainFrame* frame = CHousApp::StartProgram({home.Path().string(), design});
    ASSERT_NE(frame, nullptr);
    CHousView* view = frame->Get3DView();
    // Waits until the one saved wall has loaded into the scene.
    ASSERT_TRUE(RunUntil([&] { return view->GetScene()->Objects(kWallObjectType).size() == 1u; }));
    EXPECT_NE(frame->GetTitle().utf8_string().find("walls.dg6"), std::string::npos)
        << frame->GetTitle().utf8_string();
    EXPECT_EQ(answer.shown, 0);
    EXPECT_TRUE(messages.empty()) << messages.front();
    frame->Destroy();
    DrainEvents();
}

// Resolves the program folder with no folder given, before and after moving the working folder
// elsewhere.
TEST(ProgramFolder, DoesNotDependOnTheWorkingFolder) {
    TempFolder elsewhere;
    const pfs::UserEnvironment env = pfs::UserEnvironment::FromProcess();
    auto before = pfs::ResolveProgramFolder(std::nullopt, env);
    ASSERT_TRUE(before);
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    auto after = pfs::ResolveProgramFolder(std::nullopt, env);
    // The working folder is restored before the assertions, since a failing ASSERT returns at once
    // and would leave it changed.
    std::filesystem::current_path(working);
    ASSERT_TRUE(after);
    EXPECT_TRUE(before.Value().is_absolute());
    EXPECT_EQ(before.Value(), after.Value());
}

}  // namespace
