/*
 * Tests the recent-design commands and the about dialog. The fixture records every prompt's text
 * in `messages` and answers Ok. Attach builds a main frame in a temporary home folder and attaches
 * the commands to it, with a recent-file list stored there and an unpacked-design folder beside
 * it. The destructor destroys that frame and drains events. The tests check list pruning,
 * update-UI enabling, the greying rule table, and the site button, both through an injected
 * launcher and through a real click.
 */
#include "shell/ApplicationCommands.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/ProductSite.h"
#include "foundation/Prompt.h"
#include "shell/HousApp.h"
#include "shell/dialogs/AboutDlg.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "shell/menus/RecentFileList.h"
#include "shell/menus/RecentFileMenuRule.h"
#include "support/GuiEventLoop.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

class ApplicationCommandsTest : public ::testing::Test {
protected:
    ApplicationCommandsTest()
        : m_prompts([this](const MessageRequest& request) {
              messages.push_back(request.text);
              return PromptAnswer::Ok;
          }) {}
    ~ApplicationCommandsTest() override {
        // Destroy on a wx top-level window is deferred. Draining events makes the frame really go
        // while `home` still exists.
        if (frame != nullptr) {
            frame->Destroy();
            DrainEvents();
        }
    }

    // Each test calls this at most once; it sets `frame`, which UpdateEnables and the destructor
    // rely on.
    CApplicationCommands& Attach() {
        frame = CHousApp::CreateMainWindow(home.Path());
        auto list = std::make_unique<CRecentFileList>(home.Path() / "velmora.conf");
        return CApplicationCommands::Attach(*frame, std::move(list), home.Path() / "dsgtmp");
    }

    bool UpdateEnables(int id) {
        // Runs the same update-UI pass the toolkit runs at idle and reads back whether a handler
        // enabled the command.
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }

    TempFolder home;
    std::vector<std::string> messages;
    CMainFrame* frame = nullptr;

private:
    CScopedPromptHandlers m_prompts;
};

TEST_F(ApplicationCommandsTest, AMissingRecentDesignIsNamedAndDropped) {
    CApplicationCommands& commands = Attach();
    CRecentFileList& list = *commands.GetRecentFiles();
    const std::string kept = home.Write("kept.dg6", "x").string();
    const std::string gone = (home.Path() / "gone.dg6").string();
    list.Add(kept);
    list.Add(gone);
    // Index 0 is the design added last: the message names `gone`, and afterwards `kept` sits at
    // index 0.
    commands.OpenRecentFile(0);
    ASSERT_EQ(messages, std::vector<std::string>{"找不到 " + gone});
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetPath(0), kept);
}

TEST_F(ApplicationCommandsTest, TheFrameFeedsTheListAndUnpackedDesignsAreNeverListed) {
    CApplicationCommands& commands = Attach();
    CRecentFileList& list = *commands.GetRecentFiles();
    // Right after adding, both entries are listed and both appear as menu items. The unpacked
    // design is dropped only by the update-UI pass below, which leaves one entry and disables the
    // second item.
    frame->AddToRecentFileList((home.Path() / "dsgtmp" / "unpacked.dg6").string());
    frame->AddToRecentFileList((home.Path() / "house.dg6").string());
    EXPECT_EQ(list.GetCount(), 2u);
    ASSERT_NE(frame->GetRecentFileMenu(), nullptr);
    EXPECT_EQ(frame->GetRecentFileMenu()->GetMenuItemCount(), 2u);
    EXPECT_TRUE(UpdateEnables(cmd::kFirstRecentFile));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetPath(0), (home.Path() / "house.dg6").string());
    EXPECT_FALSE(UpdateEnables(cmd::kFirstRecentFile + 1));
    // A show in a mode that may not be left greys the designs.
    frame->GetActiveChildDocument()->SetShowMode(1);
    frame->GetActiveChildDocument()->SetEditMode(912);
    EXPECT_FALSE(UpdateEnables(cmd::kFirstRecentFile));
    EXPECT_FALSE(UpdateEnables(cmd::kPrintSetup));
}

TEST(RecentFileMenuRule, GreysInTheShowModesThatMayNotBeLeftAndWhileDrawing) {
    struct Case {
        int showMode, editMode;
        bool drawing, greyed;
    };
    // Each greying case sits beside a near miss: in show mode 1, drawing with 911 does not grey;
    // in show mode 0, drawing greys whatever the edit mode.
    for (const Case c :
         {Case{1, 912, false, true}, Case{1, 914, false, true}, Case{1, 911, true, false},
          Case{1, 915, false, false}, Case{0, 912, false, false}, Case{0, 1, true, true},
          Case{0, 1, false, false}}) {
        EXPECT_EQ(RecentFilesGreyed(c.showMode, c.editMode, c.drawing), c.greyed)
            << c.showMode << " " << c.editMode << " " << c.drawing;
    }
}

TEST_F(ApplicationCommandsTest, AboutNamesTheProgramAndOpensTheSiteOrSaysItCannot) {
    std::vector<std::string> opened;
    bool launches = true;
    // The injected launcher records each address and returns `launches`, so both outcomes are
    // tested without a browser.
    CAboutDlg dialog(nullptr, [&](const std::string& address) {
        opened.push_back(address);
        return launches;
    });
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "關於Velmora");
    bool titled = false;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            titled = titled || text->GetLabel().utf8_string() == MakeAboutTitle();
        }
    }
    EXPECT_TRUE(titled);
    EXPECT_NE(MakeAboutTitle().find(" (2012/02/24)"), std::string::npos);
    EXPECT_NE(dialog.FindWindow(CAboutDlg::kVisitSiteId), nullptr);
    dialog.VisitSite();
    EXPECT_TRUE(messages.empty());
    launches = false;
    dialog.VisitSite();
    EXPECT_EQ(messages, std::vector<std::string>{"無法開啟Velmora網站!"});
    EXPECT_EQ(opened, (std::vector<std::string>(2, std::string(kProductSiteAddress))));
}

// Where no browser starts, the site button says so in the program's one
// message; the toolkit's own error box stays away.
TEST_F(ApplicationCommandsTest, AFailedSiteLinkShowsOneMessage) {
    TempFolder nowhere;
    // PATH points at an empty folder and BROWSER is emptied, so no browser program can be found.
    ScopedEnvironment noPrograms("PATH", nowhere.Path().string());
    ScopedEnvironment noBrowser("BROWSER", "");
    struct ErrorCount : wxLog {
        int errors = 0;
        void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
            // In wxLog a lower level is more severe, so this counts errors and fatal errors.
            errors += level <= wxLOG_Error ? 1 : 0;
        }
    };
    auto* counted = new ErrorCount;
    wxLog* previous = wxLog::SetActiveTarget(counted);

    CAboutDlg dialog(nullptr);
    dialog.Show();
    // The button's screen rectangle is only meaningful once the dialog is on screen.
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
    wxWindow* visit = dialog.FindWindow(CAboutDlg::kVisitSiteId);
    ASSERT_NE(visit, nullptr);
    const wxRect button = visit->GetScreenRect();
    // A real pointer click goes through the toolkit's whole event path, as a user's would. Moving
    // first and draining lets hover state settle before the press.
    wxUIActionSimulator mouse;
    mouse.MouseMove(button.GetLeft() + button.GetWidth() / 2,
                    button.GetTop() + button.GetHeight() / 2);
    DrainEvents();
    mouse.MouseClick();
    EXPECT_TRUE(WaitFor([&] { return !messages.empty(); }));
    DrainEvents();
    // Flushing pushes any buffered log records through DoLogRecord before the error count is read.
    wxLog::FlushActive();

    EXPECT_EQ(messages, std::vector<std::string>{"無法開啟Velmora網站!"});
    EXPECT_EQ(counted->errors, 0);
    // Restoring the previous target returns the counting one, which the test then deletes.
    delete wxLog::SetActiveTarget(previous);
}

}  // namespace
