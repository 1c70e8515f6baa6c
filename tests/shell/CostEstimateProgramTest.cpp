// The estimate and help commands in the running program on a furnished
// sample room: the estimate dialog shows the laid-out estimate in its
// browser and saves it as text and as an HTML page; a page it cannot write
// is told and shows no dialog; the help command shows the shipped page.

#include <wx/button.h>
#include <wx/webview.h>

#include <cstdio>
#include <functional>
#include <utility>

#include "RoomProgramFixture.h"
#include "objects/ModelObject.h"
#include "platform/text/Cp950.h"
#include "shell/dialogs/CostEstimateDlg.h"
#include "shell/html/HtmlWndFrame.h"
#include "shell/html/HtmlWndView.h"
#include "support/ControlEvents.h"

namespace {

using namespace room_program;

class CostEstimateProgramTest : public RoomProgramTest {
protected:
    void RunCommand(int command) {
        // The update-UI event is processed before the menu event, so a command disabled by its
        // update rule fails the check here before it is run.
        wxUpdateUIEvent update(command);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        // An item without an update rule stays enabled.
        EXPECT_TRUE(!update.GetSetEnabled() || update.GetEnabled()) << command;
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        // Processes the events still queued once the command's handlers have returned.
        DrainEvents();
    }

    // The page the dialog's browser shows once it has loaded one holding
    // the text.
    static std::string ShownPage(CCostEstimateDlg& dialog, const std::string& holding) {
        CHtmlWndView* view = dialog.GetHtmlFrame()->GetView();
        // Either the view or its browser can be missing; the failure is recorded and an empty page
        // returned, so the caller's find checks fail instead of dereferencing null.
        if (view == nullptr || view->GetBrowser() == nullptr) {
            ADD_FAILURE() << "no browser";
            return {};
        }
        web::IWebPage* browser = view->GetBrowser();
        std::string source;
        // Polls until the browser is idle and its source contains the text, for up to 30 seconds;
        // if the wait runs out, the last source read (possibly empty) is returned and the caller's
        // checks report it.
        WaitFor(
            [&] {
                if (browser->IsBusy()) {
                    return false;
                }
                source = browser->PageSource();
                return source.find(holding) != std::string::npos;
            },
            30s);
        return source;
    }

    // Only direct children of the dialog that are buttons and currently shown are collected, in
    // child order, so a hidden button never appears in the expected list.
    static std::vector<std::string> ShownButtons(wxDialog& dialog) {
        std::vector<std::string> texts;
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* button = dynamic_cast<wxButton*>(child); button && button->IsShown()) {
                texts.push_back(button->GetLabel().utf8_string());
            }
        }
        return texts;
    }

    // Each estimate dialog shown is counted and handed to `use` once it
    // runs; any other dialog fails the test.
    void TakeEstimateDialogs(std::function<void(CCostEstimateDlg&)> use) {
        // The hook receives every dialog the program shows modally; `use` is moved into the
        // lambda, which the hook keeps for the rest of the test.
        dialogs.take = [this, use = std::move(use)](wxDialog& shownDialog) {
            auto* dialog = dynamic_cast<CCostEstimateDlg*>(&shownDialog);
            if (dialog == nullptr) {
                ADD_FAILURE() << "a dialog was shown: " << shownDialog.GetTitle().utf8_string();
                return static_cast<int>(wxID_CANCEL);
            }
            ++estimateDialogsShown;
            // `use` is deferred until the dialog's own event loop runs, so it can send button
            // events to a live dialog; every callback here must end the modal loop itself or the
            // command never returns.
            dialog->CallAfter([use, dialog] { use(*dialog); });
            // wxID_NONE lets the estimate dialog go on to show for real, while any other dialog is
            // answered with wxID_CANCEL without being shown.
            return static_cast<int>(wxID_NONE);
        };
    }

    std::string Big5FileText(const std::filesystem::path& path) {
        // A file that does not decode as Big5 becomes "(not Big5)", so the content checks that
        // follow fail with a readable value rather than throwing.
        return text::Cp950ToUtf8(ReadFile(path)).value_or("(not Big5)");
    }

    int estimateDialogsShown = 0;
};

TEST_F(CostEstimateProgramTest, EstimateShowsTheDesignsItemsAndSavesThemAsTextAndHtml) {
    std::vector<std::string> names;
    for (CDesignObject* object : Scene().Objects(kModelObjectType)) {
        const std::string& name = static_cast<C3DObject*>(object)->GetName();
        // Unnamed objects are skipped because find("") always succeeds and would prove nothing.
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    ASSERT_FALSE(names.empty());
    std::filesystem::path chosen;
    // Messages are recorded and answered Ok; each file-name request is answered with its default
    // name in the user folder, and `chosen` keeps the latest answer.
    CScopedPromptHandlers answers(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&](const FileNameRequest& request) {
            chosen = user.Path() / request.defaultName;
            return std::optional<std::string>(chosen.string());
        });
    std::string page;
    std::vector<std::string> buttons;
    std::filesystem::path textFile;
    std::filesystem::path htmlFile;
    TakeEstimateDialogs([&](CCostEstimateDlg& dialog) {
        page = ShownPage(dialog, "裝修工程估價單");
        buttons = ShownButtons(dialog);
        Send(dialog, CCostEstimateDlg::kSaveTextId, wxEVT_BUTTON);
        // The save prompt is answered while Send runs, so `chosen` already holds the text file's
        // path; it is copied before the HTML save overwrites it.
        textFile = chosen;
        Send(dialog, CCostEstimateDlg::kSaveHtmlId, wxEVT_BUTTON);
        htmlFile = chosen;
        Send(dialog, wxID_OK, wxEVT_BUTTON);
        // EndModal is called only if the OK button did not already close the dialog, so the test
        // cannot hang in the modal loop.
        if (dialog.IsModal()) {
            dialog.EndModal(wxID_ABORT);
        }
    });

    RunCommand(cmd::kCostEstimate);

    EXPECT_EQ(estimateDialogsShown, 1);
    EXPECT_TRUE(messages.empty()) << Messages();
    EXPECT_NE(page.find("<h1>裝修工程估價單</h1>"), std::string::npos) << page;
    for (const std::string& name : names) {
        EXPECT_NE(page.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"轉存HTM檔案", "轉存文字檔", "結束"}));
    // Running the estimate leaves ObjList.xml in the home folder.
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "ObjList.xml"));

    ASSERT_EQ(textFile.filename(), "default.txt");
    const std::string text = Big5FileText(textFile);
    // rfind from position 0 matches only at the start, so this checks that the text opens with the
    // heading line ending in CRLF.
    EXPECT_EQ(text.rfind("裝修工程估價單：\r\n", 0), 0u) << text.substr(0, 80);
    ASSERT_EQ(htmlFile.filename(), "default.htm");
    const std::string html = Big5FileText(htmlFile);
    EXPECT_NE(html.find("<h1><center>裝修工程估價單</center></h1>\r\n"), std::string::npos);
    for (const std::string& name : names) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
        EXPECT_NE(html.find(name), std::string::npos) << name;
    }
}

// The page is read at the dialog's own size: every column of the items
// table lies inside the browser, the last one included, also where a
// name has no place to break.
TEST_F(CostEstimateProgramTest, EveryColumnOfTheEstimateFitsTheWindowAsItOpens) {
    const std::vector<CDesignObject*>& walls = Scene().Objects(kWallObjectType);
    ASSERT_FALSE(walls.empty());
    // A long name with no spaces gives the table a cell that cannot wrap, which is what the width
    // checks below rely on.
    static_cast<C3DObject*>(walls.front())->SetName("LivingRoomNorthWallBesideTheBayWindow");
    std::string widths;
    TakeEstimateDialogs([&](CCostEstimateDlg& dialog) {
        ShownPage(dialog, "LivingRoomNorthWall");
        // The program's page has no scripts of its own: the test reaches the
        // toolkit's browser behind it.
        auto* browser =
            dynamic_cast<wxWebView*>(dialog.GetHtmlFrame()->GetView()->GetBrowser()->Window());
        wxString answer;
        if (browser == nullptr) {
            ADD_FAILURE() << "the browser is not the toolkit's";
            dialog.EndModal(wxID_OK);
            return;
        }
        // The script yields four space-separated integers: the heading count, the last heading's
        // right edge rounded up, the page's scroll width and the view's client width.
        EXPECT_TRUE(browser->RunScript(
            "var heads = document.querySelectorAll('table.items th');"
            "heads.length + ' ' +"
            " Math.ceil(heads[heads.length - 1].getBoundingClientRect().right) + ' ' +"
            " document.documentElement.scrollWidth + ' ' + document.documentElement.clientWidth;",
            &answer));
        widths = answer.utf8_string();
        dialog.EndModal(wxID_OK);
    });

    RunCommand(cmd::kCostEstimate);

    int columns = 0;
    int lastRight = 0;
    int pageWidth = 0;
    int viewWidth = 0;
    // Fewer than four fields parse when the script failed or returned something else, and the
    // printed string shows what came back.
    ASSERT_EQ(
        std::sscanf(widths.c_str(), "%d %d %d %d", &columns, &lastRight, &pageWidth, &viewWidth), 4)
        << widths;
    EXPECT_EQ(columns, 9);
    EXPECT_GT(viewWidth, 0);
    EXPECT_LE(lastRight, viewWidth) << "the last column ends past the view's edge";
    EXPECT_LE(pageWidth, viewWidth) << "the page scrolls sideways";
    EXPECT_TRUE(messages.empty()) << Messages();
}

TEST_F(CostEstimateProgramTest, AnEstimateThatCannotBeWrittenIsToldAndNotShown) {
    // An earlier page stays where the new one cannot go.
    const std::filesystem::path page = home.Path() / "ObjList.xml";
    // A directory put where ObjList.xml goes makes the write fail, and the hook fails the test if
    // any dialog is shown anyway.
    std::filesystem::remove(page);
    std::filesystem::create_directory(page);
    dialogs.take = [](wxDialog& dialog) {
        ADD_FAILURE() << "a dialog was shown: " << dialog.GetTitle().utf8_string();
        return static_cast<int>(wxID_CANCEL);
    };

    RunCommand(cmd::kCostEstimate);

    // Exactly one message is expected, and it names the file that could not be written.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("ObjList.xml"), std::string::npos) << messages[0];
}

TEST_F(CostEstimateProgramTest, WithoutItsStylesheetTheEstimatePageSaysWhy) {
    // With the stylesheet removed, the page is still shown but carries the reason along with the
    // stylesheet's name.
    std::filesystem::remove(home.Path() / "CostEst.xsl");
    std::string page;
    TakeEstimateDialogs([&](CCostEstimateDlg& dialog) {
        page = ShownPage(dialog, "無法顯示這一頁");
        dialog.EndModal(wxID_OK);
    });

    RunCommand(cmd::kCostEstimate);

    EXPECT_NE(page.find("無法顯示這一頁"), std::string::npos) << page;
    EXPECT_NE(page.find("CostEst.xsl"), std::string::npos) << page;
    EXPECT_TRUE(messages.empty()) << Messages();
}

TEST_F(CostEstimateProgramTest, HelpShowsTheShippedPageWhenItIsThere) {
    std::string page;
    TakeEstimateDialogs([&](CCostEstimateDlg& dialog) {
        page = ShownPage(dialog, "使用說明");
        dialog.EndModal(wxID_OK);
    });

    RunCommand(cmd::kHelp);
    EXPECT_EQ(estimateDialogsShown, 1);
    EXPECT_NE(page.find("<h1>使用說明</h1>"), std::string::npos) << page;

    // Once DIZod6.ade is removed, a second help command shows no dialog, which the unchanged count
    // of 1 proves, and it also raises no message.
    std::filesystem::remove(home.Path() / "DIZod6.ade");
    RunCommand(cmd::kHelp);
    EXPECT_EQ(estimateDialogsShown, 1);
    EXPECT_TRUE(messages.empty()) << Messages();
}

}  // namespace
