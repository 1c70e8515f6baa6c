// The print settings window, the selection-only switch and the page setup in
// the running program, the page setup's dialog answered by the test.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FreshMainWindow.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "foundation/DialogSeam.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "shell/ApplicationCommands.h"
#include "shell/menus/CommandIds.h"
#include "shell/menus/RecentFileList.h"
#include "shell/printing/PageSetup.h"
#include "shell/printing/PrintInfoDlg.h"
#include "shell/printing/ProgramPrintData.h"
#include "support/ControlEvents.h"

namespace {

// The frame file from the build's starter library; the first test copies it into the program
// folder's frame folder.
constexpr const char* kShippedFrame = "A4直式圖框.dg6";

// The program's printer as it was, back after the test.
class SavedPrintData {
public:
    // Copies the program-wide print data on construction and writes it back on destruction, so a
    // test that changes paper or orientation hands the next test the printer it found; copying is
    // deleted so that only one restore runs.
    SavedPrintData() : m_saved(ProgramPrintData()) {}
    ~SavedPrintData() { ProgramPrintData() = m_saved; }
    SavedPrintData(const SavedPrintData&) = delete;
    SavedPrintData& operator=(const SavedPrintData&) = delete;

private:
    wxPrintData m_saved;
};

// Unlike a drained run, this returns as soon as the handler has, so checks see the state the
// handler left.
void RunCommand(CMainFrame* frame, int command) {
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

// Asks, as a menu would, through an update-UI event; a handler that never sets the enabled state
// leaves the command enabled, so only an explicit disable returns false.
bool IsEnabled(CMainFrame* frame, int command) {
    wxUpdateUIEvent update(command);
    update.SetEventObject(frame);
    frame->ProcessWindowEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();
}

// Setting the selection in code raises no event, so a choice event carrying the item is sent by
// hand to run the dialog's handler as a user pick would.
void Choose(wxWindow& dialog, int id, int item) {
    auto* choice = dynamic_cast<wxChoice*>(dialog.FindWindow(id));
    ASSERT_NE(choice, nullptr) << id;
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(item);
    choice->GetEventHandler()->ProcessEvent(event);
}

// A missing check box counts as unchecked.
bool IsChecked(wxWindow& dialog, int id) {
    auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
    return check != nullptr && check->GetValue();
}

// Width and height of the plan's paper frame rectangle, right minus left and bottom minus top.
POINT FrameSize(CH2DView& view) {
    const RECT rect = view.GetPaperFrameClientRect();
    return POINT{rect.right - rect.left, rect.bottom - rect.top};
}

TEST(PrintSettingsProgram, TheSettingsWindowChangesPaperFrameAndSelectionPrinting) {
    const SavedPrintData savedPrinter;
    FreshMainWindow window;
    CMainFrame* frame = window.frame;
    CHousDoc* document = frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    auto* plan = dynamic_cast<CH2DChild*>(document->Get2DFrame());
    ASSERT_NE(plan, nullptr);
    CDesignScene* scene = document->Get3DView()->GetScene();
    ASSERT_NE(scene, nullptr);
    const std::filesystem::path frames = window.home.Path() / "2D圖框";
    std::filesystem::create_directories(frames);
    std::filesystem::copy_file(
        std::filesystem::path(VELMORA_BUILD_STARTER_LIBRARY_DIR) / "2D圖框" / kShippedFrame,
        frames / kShippedFrame);
    std::vector<FileNameRequest> requests;
    CScopedPromptHandlers prompts(
        [](const MessageRequest& request) {
            ADD_FAILURE() << request.text;
            return PromptAnswer::Ok;
        },
        [&](const FileNameRequest& request) -> std::optional<std::string> {
            requests.push_back(request);
            return (frames / kShippedFrame).string();
        });

    ASSERT_TRUE(IsEnabled(frame, cmd::kPrintSettings));
    RunCommand(frame, cmd::kPrintSettings);
    // The settings window is found by its window id 226; running the command again must give back
    // that same window, not open a second one.
    auto* dialog = dynamic_cast<CPrintInfoDlg*>(wxWindow::FindWindowById(226));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    RunCommand(frame, cmd::kPrintSettings);
    EXPECT_EQ(wxWindow::FindWindowById(226), dialog);

    // The default frame stands upright, taller than wide; choosing orientation item 1 swaps width
    // and height within one unit, and the default paper becomes 2970 wide, A4's 297 mm long side
    // in tenths of a millimetre.
    const POINT upright = FrameSize(*plan->GetPlanView());
    ASSERT_GT(upright.y, upright.x);
    Choose(*dialog, CPrintInfoDlg::kOrientationId, 1);
    const POINT turned = FrameSize(*plan->GetPlanView());
    EXPECT_NEAR(turned.x, upright.y, 1);
    EXPECT_NEAR(turned.y, upright.x, 1);
    EXPECT_EQ(document->GetDefaultPaperSize().x, 2970);

    // Choosing a frame asks for a file in the frames folder; loading the answered file puts two
    // rectangles and three lines into the scene's title frame and shows the frame, while the
    // document's frame file stays empty until OK.
    Click(*dialog, CPrintInfoDlg::kChooseFrameId);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(std::filesystem::path(requests[0].folder), frames);
    EXPECT_EQ(scene->TitleFrame(kRectShapeType).size(), 2u);
    EXPECT_EQ(scene->TitleFrame(kLineShapeType).size(), 3u);
    EXPECT_EQ(document->GetFramePaperShown(), 1);
    auto* frameName = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CPrintInfoDlg::kFrameFileId));
    ASSERT_NE(frameName, nullptr);
    EXPECT_EQ(frameName->GetValue().utf8_string(), kShippedFrame);
    EXPECT_EQ(document->GetTitleFrameFile(), "");

    // The selection-only menu command toggles the plan's state each time, and the dialog's check
    // box follows it.
    CPlanViewState& state = plan->GetPlanView()->State();
    ASSERT_EQ(state.GetPrintSelectionOnly(), 0);
    RunCommand(frame, cmd::kPrintPlanSelection);
    EXPECT_EQ(state.GetPrintSelectionOnly(), 1);
    EXPECT_TRUE(IsChecked(*dialog, CPrintInfoDlg::kSelectionOnlyId));
    RunCommand(frame, cmd::kPrintPlanSelection);
    EXPECT_EQ(state.GetPrintSelectionOnly(), 0);
    EXPECT_FALSE(IsChecked(*dialog, CPrintInfoDlg::kSelectionOnlyId));

    // OK hides the window and stores the frame file name; the title frame still has two
    // rectangles, so OK does not load it a second time.
    Click(*dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(document->GetTitleFrameFile(), kShippedFrame);
    EXPECT_EQ(scene->TitleFrame(kRectShapeType).size(), 2u);
}

TEST(PrintSettingsProgram, PageSetupChangesTheDocumentsPaper) {
    const SavedPrintData savedPrinter;
    FreshMainWindow window;
    CMainFrame* frame = window.frame;
    // The program attaches its application commands when it starts.
    CApplicationCommands::Attach(*frame, nullptr, {});
    CHousDoc* document = frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    // chosen is the paper the page setup answers with in landscape; once reset, the setup is
    // cancelled. setups counts how often it was shown.
    std::optional<wxPaperSize> chosen = wxPAPER_LETTER;
    int setups = 0;
    CScopedDialogRunner<PageSetupRequest> setup([&](PageSetupRequest& request) {
        ++setups;
        if (!chosen) {
            return false;
        }
        request.data.SetPaperId(*chosen);
        request.data.SetOrientation(wxLANDSCAPE);
        return true;
    });

    ASSERT_TRUE(IsEnabled(frame, cmd::kPrintSetup));
    RunCommand(frame, cmd::kPrintSetup);
    EXPECT_EQ(setups, 1);
    // Letter is 215.9 by 279.4 mm; turned landscape and kept in tenths of a millimetre it reads
    // 2794 by 2159.
    EXPECT_EQ(document->GetDefaultPaperSize().x, 2794);
    EXPECT_EQ(document->GetDefaultPaperSize().y, 2159);
    EXPECT_TRUE(messages.empty());
    // The toolkit's papers are the printer's; a name it lacks changes nothing.
    const std::string letter = document->GetPrinterPaperName();
    const std::vector<std::string> names = document->GetPrinterPaperNames();
    EXPECT_NE(std::find(names.begin(), names.end(), letter), names.end());
    // A name missing from the printer's list leaves the paper as Letter.
    document->SetPrinterPaperByName("無此紙張");
    EXPECT_EQ(document->GetPrinterPaperName(), letter);

    // A paper the toolkit has no name for: asked, the user is sent to the
    // page setup; cancelling it leaves the paper unknown.
    ProgramPrintData().SetPaperId(wxPAPER_NONE);
    // With no paper id and a custom 123 by 77 size there is no paper the toolkit can name.
    ProgramPrintData().SetPaperSize(wxSize(123, 77));
    chosen.reset();
    // Asked with false, nothing is shown and the width is 0; with true the message is shown and
    // page setup opens, and when it is cancelled the width stays 0.
    EXPECT_EQ(document->GetDefaultPaperSize(false).x, 0);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(document->GetDefaultPaperSize(true).x, 0);
    EXPECT_EQ(setups, 2);
    // Now A5 is chosen in landscape: 148 by 210 mm gives 2100 by 1480, and each asking call with
    // true has shown the message once, two in all.
    chosen = wxPAPER_A5;
    const POINT a5 = document->GetDefaultPaperSize(true);
    EXPECT_EQ(a5.x, 2100);
    EXPECT_EQ(a5.y, 1480);
    EXPECT_EQ(messages,
              std::vector<std::string>(2, "預設紙張抓不到, 請至下列視窗選擇紙張大小後按確定"));
}

}  // namespace
