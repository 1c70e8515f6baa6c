/*
 * Builds small dialogs and a walk-step bar directly, with nullptr or a plain frame as parent, and
 * drives them with synthetic events (MoveSlider, Send, SetValue) either inside RunModal or with no
 * modal loop. Each test then checks the labels and edits the controls show and the getters the
 * dialog offers afterwards. Messages and file-name requests go through CScopedPromptHandlers, so
 * no real box appears. The test that reads the active document and the program folder sets both up
 * first and clears the document accessor at the end.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "plan2d/ObjectKindFilter.h"
#include "plan2d/ObjectKindFilterDlg.h"
#include "shell/bars/WalkStepBar.h"
#include "shell/dialogs/ImageResolutionDlg.h"
#include "shell/dialogs/LoadWarningDlg.h"
#include "shell/dialogs/MissingFilesDlg.h"
#include "shell/dialogs/RefineLevelDlg.h"
#include "support/ControlEvents.h"
#include "support/GuiEventLoop.h"
#include "support/TempFolder.h"

namespace {

// The found window is dereferenced unchecked, so the id must exist under the parent.
std::string LabelOf(const wxWindow& parent, int controlId) {
    return parent.FindWindow(controlId)->GetLabel().utf8_string();
}

}  // namespace

TEST(SmallDialogs, ImageResolutionFollowsItsSliders) {
    // The 800 by 600 client area gives the dialog its aspect: a 1024 wide image shows as 1024 X
    // 768.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "3D");
    frame->SetClientSize(800, 600);
    frame->Show();

    CImageResolutionDlg dialog(frame, nullptr);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(LabelOf(dialog, CImageResolutionDlg::kSizeTextId), "1024 X 768");
        EXPECT_EQ(LabelOf(dialog, CImageResolutionDlg::kEstimateId), "2304");
        // Slider position 2 doubles both sides to 2048 X 1536, and the estimate grows fourfold
        // with the pixel count, from 2304 to 9216.
        MoveSlider(dialog, CImageResolutionDlg::kSizeSliderId, 2);
        EXPECT_EQ(LabelOf(dialog, CImageResolutionDlg::kSizeTextId), "2048 X 1536");
        EXPECT_EQ(LabelOf(dialog, CImageResolutionDlg::kEstimateId), "9216");
        MoveSlider(dialog, CImageResolutionDlg::kAntiAliasSliderId, 6);
        EXPECT_EQ(LabelOf(dialog, CImageResolutionDlg::kAntiAliasValueId), "6");
        Send(dialog, wxID_OK, wxEVT_BUTTON);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetScale(), 2);
    // The pass count read after OK is 8 while the label showed 6, so the getter does not return
    // the slider's shown value as it stands.
    EXPECT_EQ(dialog.GetPassCount(), 8);
    EXPECT_EQ(dialog.GetOutputWidth(), 2048);
    EXPECT_EQ(dialog.GetOutputHeight(), 1536);
    // Destroy, not delete, lets wxWidgets remove the frame once pending events are done.
    frame->Destroy();
}

TEST(SmallDialogs, RefineLevelRefusesTooSmallCells) {
    // With sides 100 and 60, level 3 shows cells of about 12 by 7, matching each side divided by 8
    // and truncated; level 4 would give 6.25 by 3.75 and is refused.
    CRefineLevelDlg dialog(100, 60, nullptr);
    const int result = RunModal(dialog, [&] {
        auto* level = static_cast<wxTextCtrl*>(dialog.FindWindow(CRefineLevelDlg::kLevelId));
        auto* cells = static_cast<wxTextCtrl*>(dialog.FindWindow(CRefineLevelDlg::kCellSizeId));
        EXPECT_EQ(level->GetValue().utf8_string(), "0");
        MoveSlider(dialog, CRefineLevelDlg::kSliderId, 4);
        // At level 4 the cell edit shows the refusal text instead of sizes, and OK is disabled
        // until a valid level is chosen.
        EXPECT_EQ(cells->GetValue().utf8_string(), "超過設定");
        EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
        MoveSlider(dialog, CRefineLevelDlg::kSliderId, 3);
        EXPECT_EQ(level->GetValue().utf8_string(), "3");
        EXPECT_EQ(cells->GetValue().utf8_string(), "每格寬約12,長約7");
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
        Send(dialog, wxID_OK, wxEVT_BUTTON);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetLevel(), 3);
}

TEST(SmallDialogs, LoadWarningTakesTheBoxOnlyWithOk) {
    // Both runs tick the ignore-all box; only the run that sends OK returns 1, so the box counts
    // only when confirmed.
    for (bool confirm : {true, false}) {
        CLoadWarningDlg dialog("找不到模型檔案 - %s", "D:\\lib\\chair.x", nullptr);
        RunModal(dialog, [&] {
            // The %s in the format is filled with only the file's name after the last backslash,
            // not the whole path.
            EXPECT_EQ(LabelOf(dialog, CLoadWarningDlg::kMessageId), "找不到模型檔案 - chair.x");
            static_cast<wxCheckBox*>(dialog.FindWindow(CLoadWarningDlg::kIgnoreAllId))
                ->SetValue(true);
            if (confirm) {
                Send(dialog, wxID_OK, wxEVT_BUTTON);
            }
        });
        EXPECT_EQ(dialog.GetResult(), confirm ? 1 : 0);
    }
}

TEST(SmallDialogs, MissingFilesListsAndWritesTheDocumentsList) {
    TempFolder home;
    SetProgramFolder(home.Path());
    CHousDoc document;
    document.AddMissingFile("D:\\lib\\chair.x");
    document.AddMissingFile("椅子.x");
    // The dialog reads its list from this accessor, so the document must be set before the dialog
    // is built.
    SetActiveHousDocAccessor([&document] { return &document; });
    std::vector<FileNameRequest> requests;
    CScopedPromptHandlers prompts(
        [](const MessageRequest& request) {
            // Any message box fails the test, since exporting is expected to ask only for a file
            // name.
            ADD_FAILURE() << request.text;
            return PromptAnswer::Ok;
        },
        [&](const FileNameRequest& request) -> std::optional<std::string> {
            requests.push_back(request);
            // The answer to the save request is the path the export then writes.
            return (home.Path() / "list.txt").string();
        });

    CMissingFilesDlg dialog(nullptr);
    auto* list = static_cast<wxListBox*>(dialog.FindWindow(CMissingFilesDlg::kListId));
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(1).utf8_string(), "椅子.x");
    // The export runs inside Send, so the request and the file can be checked right after.
    Send(dialog, CMissingFilesDlg::kExportId, wxEVT_BUTTON);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].defaultName, "missfile.txt");
    EXPECT_EQ(requests[0].filter, "txt File (*.txt)|*.txt||");
    // Each name is followed by CRLF; the second name is written as the bytes shown, not in the
    // UTF-8 form the list box displays.
    EXPECT_EQ(home.Read("list.txt"), "D:\\lib\\chair.x\r\n\xB4\xC8\xA4\x6C.x\r\n");
    // The accessor captured a local document, so it is cleared before that document goes out of
    // scope.
    SetActiveHousDocAccessor({});
}

TEST(SmallDialogs, ImageResolutionOfAViewWithNoWidthCannotBeConfirmed) {
    // With no parent there is no view size, so the height shows as 0 and OK stays disabled at
    // every slider position.
    CImageResolutionDlg dialog(nullptr, nullptr);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(LabelOf(dialog, CImageResolutionDlg::kSizeTextId), "1024 X 0");
        EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
        MoveSlider(dialog, CImageResolutionDlg::kSizeSliderId, 3);
        EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
        Send(dialog, wxID_OK, wxEVT_BUTTON);
    });
    // The OK sent to a disabled button does not end the dialog with wxID_OK.
    EXPECT_NE(result, wxID_OK);
}

TEST(SmallDialogs, ObjectKindsOfferOnlyTheSelectionsKinds) {
    // The filter holds two kinds, so only their boxes start checked and enabled, while the lights
    // box is disabled.
    CObjectKindFilter filter(0x2 | 0x1);
    CObjectKindFilterDlg dialog(filter, nullptr);
    auto box = [&](int id) { return static_cast<wxCheckBox*>(dialog.FindWindow(id)); };
    auto click = [&](int id, bool value) {
        box(id)->SetValue(value);
        Send(dialog, id, wxEVT_CHECKBOX);
    };
    const int walls = 1418;
    const int furniture = 1421;
    const int lights = 1424;
    const int result = RunModal(dialog, [&] {
        EXPECT_TRUE(box(walls)->GetValue());
        EXPECT_TRUE(box(furniture)->GetValue());
        EXPECT_FALSE(box(lights)->IsEnabled());
        EXPECT_FALSE(box(lights)->GetValue());
        EXPECT_TRUE(box(CObjectKindFilterDlg::kAllId)->GetValue());
        // Clearing All clears every enabled kind box.
        click(CObjectKindFilterDlg::kAllId, false);
        EXPECT_FALSE(box(walls)->GetValue());
        EXPECT_FALSE(box(furniture)->GetValue());
        click(walls, true);
        // All follows the kind boxes: it is checked only while every enabled kind is checked.
        EXPECT_FALSE(box(CObjectKindFilterDlg::kAllId)->GetValue());
        click(furniture, true);
        EXPECT_TRUE(box(CObjectKindFilterDlg::kAllId)->GetValue());
        click(furniture, false);
        Send(dialog, wxID_OK, wxEVT_BUTTON);
    });
    EXPECT_EQ(result, wxID_OK);
    // Only walls remain checked, and the mask holds just 0x2, so that bit belongs to the walls
    // box.
    EXPECT_EQ(dialog.GetKindMask(), 0x2u);
}

TEST(SmallDialogs, WalkStepBarSetsTheStepAndRefusesOneOutOfRange) {
    CHousDoc document;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "walk");
    // The bar reads and writes the walk step through the document this accessor returns.
    auto* bar = new CWalkStepBar(frame, [&document] { return &document; });
    frame->Show();
    auto* speed = static_cast<wxChoice*>(bar->FindWindow(CWalkStepBar::kSpeedCombo));
    auto* step = static_cast<wxTextCtrl*>(bar->FindWindow(CWalkStepBar::kStepEdit));
    auto* turn = static_cast<wxTextCtrl*>(bar->FindWindow(CWalkStepBar::kTurnEdit));
    ASSERT_EQ(speed->GetCount(), 3u);
    EXPECT_EQ(speed->GetString(0).utf8_string(), "一般");
    EXPECT_EQ(speed->GetString(1).utf8_string(), "快速");
    EXPECT_EQ(speed->GetString(2).utf8_string(), "慢速");
    for (int id :
         {CWalkStepBar::kSpeedCombo, CWalkStepBar::kStepEdit, CWalkStepBar::kApplyButton}) {
        EXPECT_TRUE(bar->FindWindow(id)->IsEnabled()) << id;
    }

    // Picking entry 1 sets the step to 60 and shows a turn of 30.0, half the step.
    speed->SetSelection(1);
    Send(*bar, CWalkStepBar::kSpeedCombo, wxEVT_CHOICE);
    EXPECT_DOUBLE_EQ(document.GetWalkStep(), 60.0);
    EXPECT_EQ(step->GetValue().utf8_string(), "60");
    EXPECT_EQ(turn->GetValue().utf8_string(), "30.0");

    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    // SetValue, unlike ChangeValue, sends a text event, so the turn is recomputed while typing:
    // 10000 gives 5000.0.
    step->SetValue("10000");
    EXPECT_EQ(turn->GetValue().utf8_string(), "5000.0") << "the turn follows the typing";
    wxFocusEvent left(wxEVT_KILL_FOCUS, CWalkStepBar::kStepEdit);
    left.SetEventObject(step);
    step->GetEventHandler()->ProcessEvent(left);
    // The range check posts its message for later, so pending events and idle processing are
    // pumped before the messages are checked.
    wxTheApp->Yield();
    while (wxTheApp->Pending()) {
        wxTheApp->Dispatch();
    }
    wxTheApp->ProcessIdle();
    // 10000 is outside the range 0.1 to 9999, so the edit goes back to 60 and the document keeps
    // 60.
    EXPECT_EQ(messages, std::vector<std::string>{"瀏覽步伐範圍 (0.1~9999)！"});
    EXPECT_EQ(step->GetValue().utf8_string(), "60");
    EXPECT_DOUBLE_EQ(document.GetWalkStep(), 60.0);

    // Cycling moves to the next entry, index 2, whose step is 10; the turn then shows as 5,
    // without the decimal the choice event gave.
    bar->CycleSpeed();
    EXPECT_EQ(speed->GetSelection(), 2);
    EXPECT_EQ(step->GetValue().utf8_string(), "10");
    EXPECT_EQ(turn->GetValue().utf8_string(), "5");
    EXPECT_DOUBLE_EQ(document.GetWalkStep(), 10.0);
    frame->Destroy();
    // Idle processing deletes the destroyed frame, and with it the bar's accessor, while the
    // document it captured is still alive.
    wxTheApp->ProcessIdle();
}
