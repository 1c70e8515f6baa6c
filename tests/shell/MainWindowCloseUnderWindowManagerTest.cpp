// Closing the main window as a person does, with its title bar's close box
// (as the window manager sends it) or with 檔案 > 離開: an unsaved
// walk-through path is asked about before the design, and an open attribute
// sheet stays open until the design's question lets the program end.
// 模式 > 回主選單 leaves the design the same way, or keeps all as it was.

#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/propdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AttributeSheetSteps.h"
#include "FileChooserTypist.h"
#include "library/ui/MultimediaPage.h"
#include "library/ui/ObjectPage.h"
#include "program/XSession.h"
#include "shell/dialogseams/PromptDialogs.h"
#include "shell/showcase/DesignManagerDlg.h"
#include "support/ControlEvents.h"
#include "support/ShownMessageBox.h"
#include "support/ToolkitTimerSteps.h"
#include "view3d/BrowsePathBar.h"
#include "view3d/BrowsePointFile.h"

namespace {

using namespace room_program;
namespace bb = browse_bar;

constexpr const char* kPathQuestion = "瀏覽路徑已修改!是否儲存?";
constexpr const char* kDesignQuestion = "設計案已修改!是否儲存?";
constexpr const char* kWalkName = "walk.mmv";

// The label of the menu's highlighted item, empty while none is.
std::string HighlightedItem(GtkMenuShell* menu) {
    GtkWidget* item = gtk_menu_shell_get_selected_item(menu);
    const gchar* label = item != nullptr ? gtk_menu_item_get_label(GTK_MENU_ITEM(item)) : nullptr;
    return label != nullptr ? label : "";
}

// The ways a design is left: the program's end, the main menu, a new design.
enum class Way { CloseBox, ExitMenu, BackToMenu, NewDesign };

const char* NameOf(Way way) {
    switch (way) {
        case Way::CloseBox:
            return "close box";
        case Way::ExitMenu:
            return "檔案 > 離開";
        case Way::BackToMenu:
            return "模式 > 回主選單";
        case Way::NewDesign:
            break;
    }
    return "檔案 > 新設計案";
}

// How a person leaves a message box without answering it.
enum class Dismissal { Escape, CloseBox };

const char* NameOf(Dismissal dismissal) {
    return dismissal == Dismissal::Escape ? "Escape" : "the question's close box";
}

// A person who closes the program's message box unanswered, as the
// message's own loop runs: Escape once the box has the keys, or the close
// box of its title bar (as the window manager sends it). A box still up a
// while later is answered 否 by the test, so that the run goes on.
class DismissingPerson : public CToolkitTimerSteps {
public:
    explicit DismissingPerson(Dismissal how) : m_how(how) { Start(); }
    bool dismissed = false;
    bool answeredByTest = false;

private:
    bool Step() override {
        ++m_ticks;
        GtkWidget* box = ShownMessageBox();
        if (box == nullptr) {
            return !dismissed && m_ticks < 200;
        }
        if (!dismissed) {
            // The window manager gives the box the keys, then a moment more.
            if ((!gtk_window_is_active(GTK_WINDOW(box)) && m_ticks < 100) || ++m_settled < 6) {
                return true;
            }
            if (m_how == Dismissal::Escape) {
                wxUIActionSimulator().Char(WXK_ESCAPE);
            } else {
                CloseOnTheDisplay(box);
            }
            dismissed = true;
            m_ticks = 0;
            return true;
        }
        if (m_ticks < 40) {
            return true;
        }
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_NO);
        answeredByTest = true;
        return false;
    }

    // The display's own window of the box: the program's dialog of its title.
    static void CloseOnTheDisplay(GtkWidget* box) {
        XSession x;
        const std::string title = gtk_window_get_title(GTK_WINDOW(box));
        for (const ShownWindow& window : x.WindowsOf(getpid())) {
            if (window.transient && window.title == title) {
                x.CloseWindow(window.id);
                return;
            }
        }
        ADD_FAILURE() << "the message box is not on the display";
    }

    Dismissal m_how;
    int m_ticks = 0;
    int m_settled = 0;
};

// What the person does at the path's question: 是 and a name typed and
// entered in the save chooser, 是 and 取消 there, or 否.
enum class PathReply { SaveNamed, CancelChooser, DontSave };

const char* NameOf(PathReply reply) {
    switch (reply) {
        case PathReply::SaveNamed:
            return "是, a name and 儲存";
        case PathReply::CancelChooser:
            return "是, then 取消";
        case PathReply::DontSave:
            break;
    }
    return "否";
}

const char* NameOf(PromptAnswer answer) {
    switch (answer) {
        case PromptAnswer::Yes:
            return "是";
        case PromptAnswer::No:
            return "否";
        case PromptAnswer::Cancel:
            return "取消";
        case PromptAnswer::Ok:
            break;
    }
    return "確定";
}

// The main window on the display: the largest window of this process that
// is no dialog.
unsigned long MainWindowOf(XSession& x) {
    unsigned long found = 0;
    long largest = 0;
    for (const ShownWindow& window : x.WindowsOf(getpid())) {
        const long area = static_cast<long>(window.rect.width) * window.rect.height;
        if (!window.transient && area > largest) {
            found = window.id;
            largest = area;
        }
    }
    EXPECT_NE(found, 0u) << "the main window is not on the display";
    return found;
}

class MainWindowCloseUnderWindowManager : public AttributeSheetSteps {
protected:
    // Asks the program to end, or to go back to the main menu, as a person
    // does; true when the main window went.
    bool CloseTheProgram(Way way) {
        const wxWeakRef<CMainFrame> open(frame);
        const std::size_t before = asked.size();
        if (way == Way::CloseBox) {
            XSession x;
            EXPECT_TRUE(x.Ok());
            x.CloseWindow(MainWindowOf(x));
        } else {
            ActivateTheMainWindow();
            if (way == Way::ExitMenu) {
                Menu('f', 'x');
            } else if (way == Way::NewDesign) {
                Menu('f', 'n');
            } else {
                Menu('m', 'm');  // 模式 > 回主選單
            }
        }
        WaitFor([&] { return !open || asked.size() > before; }, 5s);
        WaitFor([] { return false; }, 300ms);
        if (open) {
            return false;
        }
        frame = nullptr;
        view = nullptr;
        doc = nullptr;
        return true;
    }

    // A click on the main window's status bar, where it changes nothing,
    // makes it the window the keys go to.
    void ActivateTheMainWindow() {
        const wxRect status = frame->GetStatusBar()->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(status.x + status.width / 2, status.y + status.height / 2);
        DrainEvents();
        mouse.MouseClick();
        DrainEvents();
        EXPECT_TRUE(WaitFor([&] { return frame->IsActive(); }, 3s));
        view->SetFocus();
        DrainEvents();
    }

    void StartAgain() {
        ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(5));
        ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    }

    std::vector<std::string> AskedTexts() const {
        std::vector<std::string> texts;
        for (const MessageRequest& request : asked) {
            texts.push_back(request.text);
        }
        return texts;
    }

    // A chair clicked and deleted with the key.
    void ModifyTheDesign() {
        const std::optional<wxPoint> chair = FindOnScreen(kModelObjectType);
        ASSERT_TRUE(chair.has_value()) << "no furniture in sight";
        Click(*chair);
        ASSERT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
        Key(WXK_DELETE);
        ASSERT_EQ(Count(kModelObjectType), 4u) << Messages();
        ASSERT_NE(doc->GetDesignModified(), 0);
    }

    CBrowsePathBar& ShowThePathBar() {
        CBrowsePathBar* bar = frame->GetBrowsePathBar();
        EXPECT_NE(bar, nullptr);
        Menu('m', 'w');  // 模式 > 切換至展示模式
        EXPECT_TRUE(WaitFor([&] { return bar->IsShown(); })) << Messages();
        return *bar;
    }

    // 新增 clicked with the camera a step aside from where it stands.
    void AddAPointAside(CBrowsePathBar& bar) {
        const CameraPosition at = view->GetCameraPosition();
        doc->MoveCamera(at.x + 60.0f, at.y, at.z, 0.3, 0.0, 0);
        DrainEvents();
        ClickOn(*bar.FindWindow(bb::kAdd));
    }

    // The path's question answered by the reply; the save chooser is the
    // real one, where a person types the name in the design's folder or
    // clicks 取消.
    void ReplyToThePath(PathReply reply) {
        realChooser = true;
        dialogs.TakeFileChoosers();
        answers[kPathQuestion] =
            reply == PathReply::DontSave ? PromptAnswer::No : PromptAnswer::Yes;
        typist.emplace(user.Path(), reply == PathReply::SaveNamed
                                        ? std::vector<std::string>{kWalkName}
                                        : std::vector<std::string>{});
        if (reply == PathReply::CancelChooser) {
            typist->CancelInsteadOfTyping();
        }
    }

    // The program as the close found it: in show mode, the bar shown with
    // its one point, the path unsaved or not.
    void ExpectThePathBarAsItWas(CBrowsePathBar& bar, bool unsaved, int points = 1) {
        EXPECT_TRUE(view->IsInShowMode()) << "the close left show mode";
        EXPECT_TRUE(bar.IsShown()) << "the close hid the path bar";
        EXPECT_EQ(bar.GetRules().GetCount(), points);
        EXPECT_EQ(bar.GetRules().IsModified(), unsaved);
    }

    void RemoveTheWalk() {
        std::filesystem::remove(user.Path() / kWalkName);
        std::filesystem::remove_all(user.Path() / "walk");
    }

    // The start of case i of a table of closes: the program started again
    // after the first, and no walk path on disk.
    void BeginCase(std::size_t i) {
        if (i > 0) {
            ASSERT_NO_FATAL_FAILURE(StartAgain());
        }
        RemoveTheWalk();
    }

    // A spin arrow of the sheet clicked through the display server: "+" at
    // the top of a standing one, at the right of a lying one.
    void ClickSpinUp(int spinId) {
        const wxSize size = In<wxWindow>(spinId).GetSize();
        if (size.x > size.y) {
            ClickIn(spinId, 0.8, 0.5);
        } else {
            ClickIn(spinId, 0.5, 0.2);
        }
    }

    C3DObject* FindModelNumbered(double number) {
        for (CDesignObject* model : Scene().Objects(kModelObjectType)) {
            auto* object = static_cast<C3DObject*>(model);
            if (object->GetObjectNumber() == number) {
                return object;
            }
        }
        return nullptr;
    }

    // The questions of a close, answered by their text; a deletion is
    // confirmed. The file dialog answers with the name the case chose, or is
    // the real chooser.
    std::vector<MessageRequest> asked;
    std::map<std::string, PromptAnswer> answers;
    std::vector<FileNameRequest> fileDialogs;
    std::optional<std::string> fileChosen;
    bool realChooser = false;
    std::optional<FileChooserTypist> typist;
    // The path's question shown for real, and closed unanswered this way.
    std::optional<Dismissal> dismissPath;
    std::optional<DismissingPerson> dismissing;
    // File dialogs answered in turn before the others are.
    std::vector<std::optional<std::string>> filesInTurn;
    CScopedPromptHandlers closeAnswers{
        [this](const MessageRequest& request) {
            if (request.text.starts_with("確定刪除")) {
                return PromptAnswer::Yes;
            }
            asked.push_back(request);
            if (dismissPath && request.text == kPathQuestion) {
                dismissing.emplace(*dismissPath);
                return ShowMessageDialog(request);
            }
            const auto answer = answers.find(request.text);
            return answer != answers.end() ? answer->second : PromptAnswer::Ok;
        },
        [this](const FileNameRequest& request) {
            fileDialogs.push_back(request);
            if (!filesInTurn.empty()) {
                const std::optional<std::string> file = filesInTurn.front();
                filesInTurn.erase(filesInTurn.begin());
                return file;
            }
            return realChooser ? ShowFileNameDialog(request) : fileChosen;
        }};
};

struct PathCase {
    Way way;
    PromptAnswer path;
};

constexpr std::array<PathCase, 4> kPathCases = {{
    {Way::CloseBox, PromptAnswer::Yes},
    {Way::CloseBox, PromptAnswer::No},
    {Way::ExitMenu, PromptAnswer::Yes},
    {Way::ExitMenu, PromptAnswer::No},
}};

// 新增 on the path bar of a modified design, then the program closed: the
// path's question comes first, and its 是 writes the path where the file
// dialog points; the design's question follows, and its 否 ends the program
// with the design file as it was.
TEST_F(MainWindowCloseUnderWindowManager, ANewPathIsAskedAboutBeforeTheDesign) {
    const std::string designBytes = ReadFile(design);
    const std::filesystem::path walk = user.Path() / "walk.mmv";
    for (std::size_t i = 0; i < kPathCases.size(); ++i) {
        const PathCase& c = kPathCases[i];
        SCOPED_TRACE(std::string(NameOf(c.way)) + ", path " + NameOf(c.path));
        ASSERT_NO_FATAL_FAILURE(BeginCase(i));
        ASSERT_NO_FATAL_FAILURE(ModifyTheDesign());
        CBrowsePathBar& bar = ShowThePathBar();
        ::Click(bar, bb::kAdd);
        DrainEvents();
        ASSERT_EQ(bar.GetRules().GetPositionText(), "[1/1]") << Messages();

        asked.clear();
        fileDialogs.clear();
        answers = {{kPathQuestion, c.path}, {kDesignQuestion, PromptAnswer::No}};
        fileChosen = walk.string();
        ASSERT_TRUE(CloseTheProgram(c.way));
        EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kPathQuestion, kDesignQuestion}));
        if (!asked.empty()) {
            // Only 是 and 否: the design's own question offers the way back.
            EXPECT_EQ(asked[0].buttons, PromptButtons::YesNo);
        }
        if (c.path == PromptAnswer::Yes) {
            ASSERT_EQ(fileDialogs.size(), 1u);
            EXPECT_TRUE(fileDialogs[0].save);
            ASSERT_TRUE(std::filesystem::exists(walk));
            EXPECT_EQ(ReadBrowsePointFile(walk).points.GetCount(), 1);
        } else {
            EXPECT_TRUE(fileDialogs.empty());
            EXPECT_FALSE(std::filesystem::exists(walk));
        }
        EXPECT_EQ(ReadFile(design), designBytes);
    }
}

// The same with a path opened from its file and given one more point: 是
// writes the three points over the file, 否 leaves it byte for byte.
TEST_F(MainWindowCloseUnderWindowManager, AnOpenedPathChangedIsAskedAboutBeforeTheDesign) {
    const std::string designBytes = ReadFile(design);
    const std::filesystem::path tour = user.Path() / "tour.mmv";
    for (std::size_t i = 0; i < kPathCases.size(); ++i) {
        const PathCase& c = kPathCases[i];
        SCOPED_TRACE(std::string(NameOf(c.way)) + ", path " + NameOf(c.path));
        if (i > 0) {
            ASSERT_NO_FATAL_FAILURE(StartAgain());
        }
        std::filesystem::remove_all(user.Path() / "tour");
        BrowsePointList points;
        const CameraPosition at = view->GetCameraPosition();
        for (int point = 0; point < 2; ++point) {
            points.Append({CameraPose::Set(at.x + 40.0f * static_cast<float>(point), at.y, at.z,
                                           0.2 * point, 0.0),
                           2.0f});
        }
        ASSERT_TRUE(WriteBrowsePointFile(tour, points));
        const std::string tourBytes = ReadFile(tour);

        ASSERT_NO_FATAL_FAILURE(ModifyTheDesign());
        CBrowsePathBar& bar = ShowThePathBar();
        fileChosen = tour.string();
        ::Click(bar, bb::kOpen);
        DrainEvents();
        ASSERT_EQ(bar.GetRules().GetCount(), 2) << Messages();
        ASSERT_FALSE(bar.GetRules().IsModified());
        AddAPointAside(bar);
        ASSERT_EQ(bar.GetRules().GetCount(), 3) << Messages();

        asked.clear();
        fileDialogs.clear();
        answers = {{kPathQuestion, c.path}, {kDesignQuestion, PromptAnswer::No}};
        ASSERT_TRUE(CloseTheProgram(c.way));
        EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kPathQuestion, kDesignQuestion}));
        if (c.path == PromptAnswer::Yes) {
            ASSERT_EQ(fileDialogs.size(), 1u);
            EXPECT_EQ(ReadBrowsePointFile(tour).points.GetCount(), 3);
        } else {
            EXPECT_TRUE(fileDialogs.empty());
            EXPECT_EQ(ReadFile(tour), tourBytes);
        }
        EXPECT_EQ(ReadFile(design), designBytes);
    }
}

struct PathReplyCase {
    Way way;
    PathReply reply;
};

// 新增 on the path bar of the saved design, then the program closed: 是 with
// a name in the save chooser writes the path and ends the program, 否 ends
// it with nothing written. 取消 in the chooser keeps the program as it was,
// the path unsaved, and the next close asks again.
TEST_F(MainWindowCloseUnderWindowManager, CancelInThePathsSaveChooserKeepsTheProgram) {
    const std::filesystem::path walk = user.Path() / kWalkName;
    constexpr std::array<PathReplyCase, 6> cases = {{
        {Way::CloseBox, PathReply::SaveNamed},
        {Way::CloseBox, PathReply::CancelChooser},
        {Way::CloseBox, PathReply::DontSave},
        {Way::ExitMenu, PathReply::SaveNamed},
        {Way::ExitMenu, PathReply::CancelChooser},
        {Way::ExitMenu, PathReply::DontSave},
    }};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PathReplyCase& c = cases[i];
        SCOPED_TRACE(std::string(NameOf(c.way)) + ", path " + NameOf(c.reply));
        ASSERT_NO_FATAL_FAILURE(BeginCase(i));
        CBrowsePathBar& bar = ShowThePathBar();
        ClickOn(*bar.FindWindow(bb::kAdd));
        ASSERT_EQ(bar.GetRules().GetCount(), 1) << Messages();

        asked.clear();
        fileDialogs.clear();
        answers.clear();
        ReplyToThePath(c.reply);
        const bool ended = CloseTheProgram(c.way);
        EXPECT_EQ(AskedTexts(), std::vector<std::string>{kPathQuestion});
        EXPECT_EQ(fileDialogs.size(), c.reply == PathReply::DontSave ? 0u : 1u);
        if (c.reply == PathReply::SaveNamed) {
            EXPECT_TRUE(ended) << "the program stayed";
            EXPECT_TRUE(typist->Typed());
            EXPECT_EQ(ReadBrowsePointFile(walk).points.GetCount(), 1);
            continue;
        }
        EXPECT_FALSE(std::filesystem::exists(walk));
        if (c.reply == PathReply::DontSave) {
            EXPECT_TRUE(ended) << "the program stayed";
            continue;
        }
        ASSERT_FALSE(ended) << "the program ended";
        EXPECT_TRUE(typist->Cancelled());
        ExpectThePathBarAsItWas(bar, true);

        asked.clear();
        ReplyToThePath(PathReply::DontSave);
        EXPECT_TRUE(CloseTheProgram(c.way)) << "the program stayed";
        EXPECT_EQ(AskedTexts(), std::vector<std::string>{kPathQuestion});
        EXPECT_FALSE(std::filesystem::exists(walk));
    }
}

// 取消 on the design's question after the path's keeps the program as it
// was, whether it was to end or to go back to the main menu: show mode, the
// bar with its point, the path unsaved after 否 (written after 是), the
// design modified. The next close asks again about what is still unsaved.
TEST_F(MainWindowCloseUnderWindowManager, CancelOnTheDesignsQuestionKeepsTheProgramAndThePath) {
    const std::filesystem::path walk = user.Path() / kWalkName;
    const std::string designBytes = ReadFile(design);
    constexpr std::array<PathReplyCase, 6> cases = {{
        {Way::CloseBox, PathReply::SaveNamed},
        {Way::CloseBox, PathReply::DontSave},
        {Way::ExitMenu, PathReply::SaveNamed},
        {Way::ExitMenu, PathReply::DontSave},
        {Way::BackToMenu, PathReply::SaveNamed},
        {Way::BackToMenu, PathReply::DontSave},
    }};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PathReplyCase& c = cases[i];
        SCOPED_TRACE(std::string(NameOf(c.way)) + ", path " + NameOf(c.reply));
        ASSERT_NO_FATAL_FAILURE(BeginCase(i));
        ASSERT_NO_FATAL_FAILURE(ModifyTheDesign());
        CBrowsePathBar& bar = ShowThePathBar();
        AddAPointAside(bar);
        ASSERT_EQ(bar.GetRules().GetCount(), 1) << Messages();

        asked.clear();
        answers = {{kDesignQuestion, PromptAnswer::Cancel}};
        ReplyToThePath(c.reply);
        ASSERT_FALSE(CloseTheProgram(c.way)) << "the program ended";
        EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kPathQuestion, kDesignQuestion}));
        const bool unsaved = c.reply == PathReply::DontSave;
        ExpectThePathBarAsItWas(bar, unsaved);
        EXPECT_EQ(std::filesystem::exists(walk), !unsaved);
        EXPECT_NE(doc->GetDesignModified(), 0);
        EXPECT_EQ(Count(kModelObjectType), 4u);

        asked.clear();
        answers = {{kDesignQuestion, PromptAnswer::No}};
        ReplyToThePath(PathReply::DontSave);
        // 回主選單 would go on to the design manager; the program's end asks
        // about what is still unsaved the same way.
        const Way next = c.way == Way::BackToMenu ? Way::ExitMenu : c.way;
        ASSERT_TRUE(CloseTheProgram(next)) << "the program stayed";
        const std::vector<std::string> stillAsked =
            unsaved ? std::vector<std::string>{kPathQuestion, kDesignQuestion}
                    : std::vector<std::string>{kDesignQuestion};
        EXPECT_EQ(AskedTexts(), stillAsked);
        EXPECT_EQ(ReadFile(design), designBytes);
    }
}

struct SheetCase {
    Way way;
    // After 取消, the answer that ends the program.
    PromptAnswer last;
};

// The armchair's sheet, its width clicked a step up and a link typed on its
// multimedia page without 套用: 取消 on the design's question leaves the
// sheet open with what it showed, the link kept, and a click on the sheet
// still answered; closing again with 否 takes the sheet with the program,
// with 是 the design is saved with the link and the new width.
TEST_F(MainWindowCloseUnderWindowManager, CancelOnTheSaveQuestionKeepsTheSheetOpen) {
    const std::string link = "pages/armchair.htm";
    const std::array<SheetCase, 2> cases = {{
        {Way::CloseBox, PromptAnswer::No},
        {Way::ExitMenu, PromptAnswer::Yes},
    }};
    float savedWidth = 0.0f;
    double savedNumber = -1.0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SheetCase& c = cases[i];
        SCOPED_TRACE(std::string(NameOf(c.way)) + ", then " + NameOf(c.last));
        if (i > 0) {
            ASSERT_NO_FATAL_FAILURE(StartAgain());
        }
        const std::optional<wxPoint> armchair = FindOnScreen(
            kModelObjectType,
            [](C3DObject& model) { return model.GetFilePath().ends_with("扶手椅.qvx"); });
        ASSERT_TRUE(armchair.has_value()) << "no armchair in sight";
        Click(*armchair);
        ASSERT_TRUE(ChooseFromContextMenu(*armchair, context_menu::kModify));
        ASSERT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
        auto* chair = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_TRUE(WaitFor([&] { return Sheet()->IsShownOnScreen(); }));
        // The window manager places the sheet before it takes clicks.
        WaitFor([] { return false; }, 800ms);

        ASSERT_TRUE(ShowPage("物件"));
        const float width = chair->GetRealSize()[0];
        ClickSpinUp(CObjectPage::kWidthId + CObjectPage::kSpinOffset);
        ASSERT_NEAR(chair->GetRealSize()[0], width + 1.0f, 0.01f);
        savedWidth = chair->GetRealSize()[0];
        savedNumber = chair->GetObjectNumber();
        ASSERT_NE(doc->GetDesignModified(), 0);
        ASSERT_TRUE(ShowPage("多媒體項目"));
        ClickIn(CMultimediaPage::kWebLinkId, 0.5, 0.5);
        Key('A', wxMOD_CONTROL);
        wxUIActionSimulator().Text(link.c_str());
        DrainEvents();
        ASSERT_EQ(chair->GetWebLink(), "");

        wxPropertySheetDialog* sheet = Sheet();
        asked.clear();
        answers = {{kDesignQuestion, PromptAnswer::Cancel}};
        ASSERT_FALSE(CloseTheProgram(c.way)) << "the program ended";
        EXPECT_EQ(AskedTexts(), std::vector<std::string>{kDesignQuestion});
        ASSERT_EQ(Sheet(), sheet) << "the sheet was closed";
        EXPECT_TRUE(sheet->IsShown());
        EXPECT_EQ(In<wxTextCtrl>(CMultimediaPage::kWebLinkId).GetValue().utf8_string(), link);
        EXPECT_EQ(chair->GetWebLink(), link);
        EXPECT_NE(doc->GetDesignModified(), 0);
        ASSERT_TRUE(ShowPage("物件"));
        const bool proportional = In<wxCheckBox>(CObjectPage::kProportionalId).GetValue();
        ClickIn(CObjectPage::kProportionalId, 0.1, 0.5);
        EXPECT_NE(In<wxCheckBox>(CObjectPage::kProportionalId).GetValue(), proportional)
            << "the sheet does not answer a click";

        const wxWeakRef<wxWindow> shown(sheet);
        asked.clear();
        answers = {{kDesignQuestion, c.last}};
        ASSERT_TRUE(CloseTheProgram(c.way)) << "the program stayed";
        EXPECT_EQ(AskedTexts(), std::vector<std::string>{kDesignQuestion});
        EXPECT_FALSE(shown) << "the sheet outlived the program";
    }
    // What the sheet held was saved with the design.
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    const C3DObject* chair = FindModelNumbered(savedNumber);
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->GetWebLink(), link);
    EXPECT_NEAR(chair->GetRealSize()[0], savedWidth, 0.05f);
}

// 新增 on the path bar of the saved design, then the design left four ways,
// and the path's real question closed unanswered each time: nothing happens,
// whichever way it was to go. The program keeps show mode, the bar with its
// point and the path unsaved, and the next close asks again.
TEST_F(MainWindowCloseUnderWindowManager, ADismissedPathQuestionKeepsThePathAndTheDesign) {
    dialogs.TakeFileChoosers([](wxDialog& shown) {
        if (dynamic_cast<wxMessageDialog*>(&shown) != nullptr) {
            return static_cast<int>(wxID_NONE);
        }
        ADD_FAILURE() << "a dialog was shown: " << shown.GetTitle().utf8_string();
        return static_cast<int>(wxID_CANCEL);
    });
    CBrowsePathBar& bar = ShowThePathBar();
    AddAPointAside(bar);
    ASSERT_EQ(bar.GetRules().GetCount(), 1) << Messages();
    for (const Way way : {Way::CloseBox, Way::ExitMenu, Way::BackToMenu, Way::NewDesign}) {
        for (const Dismissal dismissal : {Dismissal::Escape, Dismissal::CloseBox}) {
            SCOPED_TRACE(std::string(NameOf(way)) + ", " + NameOf(dismissal));
            asked.clear();
            fileDialogs.clear();
            dismissPath = dismissal;
            ASSERT_FALSE(CloseTheProgram(way)) << "the program ended";
            ASSERT_TRUE(dismissing.has_value()) << "the path was not asked about";
            EXPECT_TRUE(dismissing->dismissed);
            EXPECT_FALSE(dismissing->answeredByTest) << "the question stayed up";
            dismissing.reset();
            EXPECT_EQ(AskedTexts(), std::vector<std::string>{kPathQuestion});
            EXPECT_TRUE(fileDialogs.empty());
            ExpectThePathBarAsItWas(bar, true);
            EXPECT_EQ(Count(kModelObjectType), 5u);
            EXPECT_FALSE(std::filesystem::exists(user.Path() / kWalkName));
        }
    }
    dismissPath.reset();
    asked.clear();
    answers = {{kPathQuestion, PromptAnswer::No}};
    ASSERT_TRUE(CloseTheProgram(Way::CloseBox)) << "the program stayed";
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{kPathQuestion});
}

// What leaves the design for another one, given up at a question: 否 on the
// path's and 取消 on the design's, or 是 on the path's and 取消 in its save
// chooser. The design stays as it was, and the path stays unsaved, so the
// next close asks about it first.
TEST_F(MainWindowCloseUnderWindowManager, NewOrOpenGivenUpKeepsThePathUnsaved) {
    struct Command {
        const char* name;
        std::function<void()> choose;
        // The design chosen in the open chooser before the questions.
        bool choosesTheDesign;
    };
    const std::array<Command, 3> commands = {{
        {"檔案 > 新設計案", [this] { Menu('f', 'n'); }, false},
        {"檔案 > 開啟設計案", [this] { Menu('f', 'o'); }, true},
        {"檔案 > 最近開啟的設計案 > the design",
         [this] {
             // The submenu has no mnemonic: the arrow keys go down to it,
             // as the person sees the highlight move.
             Key('f', wxMOD_ALT);
             GtkMenuShell* file = GTK_MENU_SHELL(frame->GetMenuBar()->GetMenu(0)->m_menu);
             for (int presses = 0; presses < 20 && HighlightedItem(file) != "最近開啟的設計案";
                  ++presses) {
                 Key(WXK_DOWN);
             }
             Key(WXK_RIGHT);
             Key(WXK_RETURN);
         },
         false},
    }};
    ASSERT_NO_FATAL_FAILURE(ModifyTheDesign());
    for (const Command& command : commands) {
        for (const PathReply reply : {PathReply::DontSave, PathReply::CancelChooser}) {
            SCOPED_TRACE(std::string(command.name) + ", path " + NameOf(reply));
            CBrowsePathBar* bar = frame->GetBrowsePathBar();
            ASSERT_NE(bar, nullptr);
            if (!bar->IsShown()) {
                ShowThePathBar();
            }
            AddAPointAside(*bar);
            ASSERT_TRUE(bar->GetRules().IsModified()) << Messages();
            const int points = bar->GetRules().GetCount();

            asked.clear();
            fileDialogs.clear();
            filesInTurn.clear();
            if (command.choosesTheDesign) {
                filesInTurn.push_back(design.string());
            }
            // 是 goes to the path's save chooser, where 取消 is clicked.
            filesInTurn.push_back(std::nullopt);
            answers = {{kPathQuestion,
                        reply == PathReply::DontSave ? PromptAnswer::No : PromptAnswer::Yes},
                       {kDesignQuestion, PromptAnswer::Cancel}};
            ActivateTheMainWindow();
            command.choose();
            WaitFor([] { return false; }, 300ms);
            const std::vector<std::string> expected =
                reply == PathReply::DontSave
                    ? std::vector<std::string>{kPathQuestion, kDesignQuestion}
                    : std::vector<std::string>{kPathQuestion};
            EXPECT_EQ(AskedTexts(), expected);
            EXPECT_NE(doc->GetDesignModified(), 0);
            EXPECT_EQ(Count(kModelObjectType), 4u);
            EXPECT_EQ(doc->GetDesignPath(), design.string());
            EXPECT_EQ(bar->GetRules().GetCount(), points);
            EXPECT_TRUE(bar->GetRules().IsModified()) << "the path was marked saved";
            EXPECT_FALSE(std::filesystem::exists(user.Path() / kWalkName));

            // The next close asks about the path first; 取消 on the design's
            // question keeps the program for the next case.
            asked.clear();
            filesInTurn.clear();
            answers = {{kPathQuestion, PromptAnswer::No}, {kDesignQuestion, PromptAnswer::Cancel}};
            ASSERT_FALSE(CloseTheProgram(Way::CloseBox)) << "the program ended";
            EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kPathQuestion, kDesignQuestion}));
        }
    }
}

// A walk playing in a loop when the program is to end: a close given up at
// the path's question (dismissed) or at the design's (取消 after the path's
// 否) leaves the walk playing on; the close that goes ahead ends it.
TEST_F(MainWindowCloseUnderWindowManager, AGivenUpCloseLeavesTheWalkPlaying) {
    ASSERT_NO_FATAL_FAILURE(ModifyTheDesign());
    CBrowsePathBar& bar = ShowThePathBar();
    AddAPointAside(bar);
    AddAPointAside(bar);
    ASSERT_EQ(bar.GetRules().GetCount(), 2) << Messages();
    ClickOn(*bar.FindWindow(bb::kLoop));
    ClickOn(*bar.FindWindow(bb::kPlayFromStart));
    ASSERT_EQ(bar.GetRules().GetState(), CBrowsePathRules::kPlaying);
    struct Case {
        Way way;
        PromptAnswer path;
    };
    for (const Case& c :
         {Case{Way::CloseBox, PromptAnswer::Cancel}, Case{Way::ExitMenu, PromptAnswer::No}}) {
        SCOPED_TRACE(std::string(NameOf(c.way)) + ", path " + NameOf(c.path));
        asked.clear();
        answers = {{kPathQuestion, c.path}, {kDesignQuestion, PromptAnswer::Cancel}};
        ASSERT_FALSE(CloseTheProgram(c.way)) << "the program ended";
        EXPECT_EQ(bar.GetRules().GetState(), CBrowsePathRules::kPlaying);
        const CameraPosition before = view->GetCameraPosition();
        EXPECT_TRUE(WaitFor([&] {
            const CameraPosition now = view->GetCameraPosition();
            return std::abs(now.x - before.x) > 0.5f;
        })) << "the walk stood still";
        ExpectThePathBarAsItWas(bar, true, 2);
    }
    asked.clear();
    answers = {{kPathQuestion, PromptAnswer::No}, {kDesignQuestion, PromptAnswer::No}};
    ASSERT_TRUE(CloseTheProgram(Way::CloseBox)) << "the program stayed";
}

// 回主選單 with the path and the design unsaved, 否 to both: the design
// manager's choice that follows (a new design, the open chooser, or 離開)
// is one command with the close, and does not ask about the path again.
// The path stays unsaved, so the next 回主選單 asks once more.
TEST_F(MainWindowCloseUnderWindowManager, TheDesignManagersChoiceDoesNotAskAboutThePathAgain) {
    struct Choice {
        const char* name;
        int button;
    };
    const std::array<Choice, 3> choices = {{
        {"新設計案", CDesignManagerDlg::kNewId},
        {"開啟設計案", CDesignManagerDlg::kOpenId},
        {"離開", CDesignManagerDlg::kLeaveId},
    }};
    int managers = 0;
    int button = 0;
    dialogs.take = [&](wxDialog& shown) {
        if (dynamic_cast<CDesignManagerDlg*>(&shown) == nullptr) {
            ADD_FAILURE() << "a dialog was shown: " << shown.GetTitle().utf8_string();
            return static_cast<int>(wxID_CANCEL);
        }
        ++managers;
        wxTheApp->CallAfter([&shown, &button] {
            EXPECT_TRUE(WaitFor([&] { return shown.IsShownOnScreen(); }));
            WaitFor([] { return false; }, 500ms);
            ClickOn(*shown.FindWindow(button));
        });
        return static_cast<int>(wxID_NONE);
    };
    ASSERT_NO_FATAL_FAILURE(ModifyTheDesign());
    CBrowsePathBar& bar = ShowThePathBar();
    AddAPointAside(bar);
    ASSERT_EQ(bar.GetRules().GetCount(), 1) << Messages();
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        const bool designModified = doc->GetDesignModified() != 0;
        asked.clear();
        button = choice.button;
        fileChosen = design.string();
        answers = {{kPathQuestion, PromptAnswer::No}, {kDesignQuestion, PromptAnswer::No}};
        const int before = managers;
        const bool ended = CloseTheProgram(Way::BackToMenu);
        EXPECT_TRUE(WaitFor([&] { return managers > before; })) << "no design manager";
        WaitFor([] { return false; }, 500ms);
        std::vector<std::string> expected = {kPathQuestion};
        if (designModified) {
            expected.push_back(kDesignQuestion);
        }
        if (choice.button == CDesignManagerDlg::kLeaveId) {
            expected.push_back("是否要結束執行'Velmora'?");
        }
        EXPECT_EQ(AskedTexts(), expected);
        EXPECT_EQ(ended, choice.button == CDesignManagerDlg::kLeaveId);
        if (!ended) {
            EXPECT_TRUE(frame->GetBrowsePathBar()->GetRules().IsModified());
        }
    }
}

}  // namespace
