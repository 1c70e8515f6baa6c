/*
 * Drives the output-size and 3D window size dialogs through their controls and checks what their
 * edits show and what reaches the rules objects. The output-size dialog is run modally on a
 * COutputSizeRules built from fixed sizes. The window-size dialog is opened through the main
 * frame's menu command, with a scoped dialog runner putting the test's own modal run in place of
 * the real one. The helpers type into an edit and then send the focus loss the dialogs react to.
 * Scoped prompt handlers record any message, so an OK that is refused shows up as one recorded
 * text.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "FreshMainWindow.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "shell/dialogs/3DWindowSizeDlg.h"
#include "shell/dialogs/3DWindowSizeRules.h"
#include "shell/dialogs/OutputSizeDlg.h"
#include "shell/dialogs/SizeEdits.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "support/ControlEvents.h"
#include "view3d/OutputSizeRules.h"

namespace {

// The cast is unchecked, so the id must name a wxTextCtrl inside the dialog.
wxTextCtrl& Edit(wxWindow& dialog, int id) {
    return *static_cast<wxTextCtrl*>(dialog.FindWindow(id));
}

std::string TextOf(wxWindow& dialog, int id) {
    return Edit(dialog, id).GetValue().utf8_string();
}

// Types the text into the edit and leaves it.
void TypeAndLeave(wxWindow& dialog, int id, const char* text) {
    wxTextCtrl& edit = Edit(dialog, id);
    // ChangeValue sends no text event, so the dialog reacts only to the kill-focus event sent
    // next, as when a user tabs away.
    edit.ChangeValue(text);
    wxFocusEvent event(wxEVT_KILL_FOCUS, id);
    // The event carries the edit's id and the edit as its object, so a handler bound by id and one
    // that reads GetEventObject both match it.
    event.SetEventObject(&edit);
    edit.GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST(SizeDialogs, OutputSizeKeepsTheRatioAndClosesOnlyOnAnEvenSize) {
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    // The start size is 800 by 600 and the view size is 643 by 477, as the view-size button below
    // fills in the even 644 by 478.
    COutputSizeRules rules(800, 600, 643, 477);
    COutputSizeDlg dialog(rules, nullptr);
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "輪出影像大小");
    // RunModal runs the lambda while the dialog is modal and returns the code the dialog ended
    // with.
    const int result = RunModal(dialog, [&] {
        EXPECT_FALSE(dialog.FindWindow(COutputSizeDlg::kApplyId)->IsEnabled());
        // An odd side is taken to the nearest even one, and the other side
        // follows in proportion to an even one too.
        TypeAndLeave(dialog, CSizeEdits::kWidthId, "333");
        // 333 is rounded to 334, and with the 800 by 600 ratio 334 gives a height of 250.5, whose
        // nearest even value is 250.
        EXPECT_EQ(TextOf(dialog, CSizeEdits::kWidthId), "334");
        EXPECT_EQ(TextOf(dialog, CSizeEdits::kHeightId), "250");

        // The view's odd size is filled in as the nearest even one.
        Click(dialog, COutputSizeDlg::kViewSizeId);
        EXPECT_EQ(TextOf(dialog, CSizeEdits::kWidthId), "644");
        EXPECT_EQ(TextOf(dialog, CSizeEdits::kHeightId), "478");

        // Without the check the other side stays.
        auto* keepRatio = static_cast<wxCheckBox*>(dialog.FindWindow(CSizeEdits::kKeepRatioId));
        keepRatio->SetValue(false);
        // Calling SetValue on a checkbox sends no event, so the toggle is sent by hand for the
        // dialog to stop keeping the ratio.
        wxCommandEvent toggled(wxEVT_CHECKBOX, CSizeEdits::kKeepRatioId);
        toggled.SetEventObject(keepRatio);
        keepRatio->GetEventHandler()->ProcessEvent(toggled);
        TypeAndLeave(dialog, CSizeEdits::kWidthId, "401");
        EXPECT_EQ(TextOf(dialog, CSizeEdits::kHeightId), "478");

        // The width is still the odd 401, so OK is refused: the dialog stays modal and shows
        // exactly one message.
        Click(dialog, wxID_OK);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(messages.size(), 1u);

        // Both sides are set to even values without leaving the edits; the OK that follows is
        // accepted, and the rules take these values.
        Edit(dialog, CSizeEdits::kWidthId).ChangeValue("640");
        Edit(dialog, CSizeEdits::kHeightId).ChangeValue("480");
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(rules.GetWidth(), 640);
    EXPECT_EQ(rules.GetHeight(), 480);
    // The count is still one, so the accepted OK showed no message.
    EXPECT_EQ(messages.size(), 1u);
}

TEST(SizeDialogs, WindowSizeCommandResizesThe3DView) {
    FreshMainWindow program;
    CMainFrame* frame = program.frame;
    int width = 0;
    int height = 0;
    frame->Get3DViewSize(width, height);
    ASSERT_GT(width, 200);
    ASSERT_GT(height, 0);
    const int wantedWidth = width - 100;
    // The height is scaled by the same ratio and truncated by the cast; for example, a 1000 by 600
    // view gives 900 by 540.
    const int wantedHeight = static_cast<int>(static_cast<double>(wantedWidth) / width * height);

    int opened = 0;
    // Takes over the showing of the size dialog; the handler returns true only when the dialog
    // ended with OK, and counts how often it ran.
    CScopedDialogRunner<C3DWindowSizeRules> runner([&](C3DWindowSizeRules& rules) {
        ++opened;
        C3DWindowSizeDlg dialog(rules, frame);
        return RunModal(dialog, [&] {
                   EXPECT_EQ(TextOf(dialog, CSizeEdits::kWidthId), std::to_string(width));
                   EXPECT_EQ(TextOf(dialog, CSizeEdits::kHeightId), std::to_string(height));
                   TypeAndLeave(dialog, CSizeEdits::kWidthId, std::to_string(wantedWidth).c_str());
                   EXPECT_EQ(TextOf(dialog, CSizeEdits::kHeightId), std::to_string(wantedHeight));
                   Click(dialog, wxID_OK);
               }) == wxID_OK;
    });
    wxCommandEvent command(wxEVT_MENU, cmd::k3DWindowSize);
    command.SetEventObject(frame);
    // The menu command reaches the frame's handler, which opens the dialog through the runner
    // before ProcessWindowEvent returns, so `opened` can be checked straight away.
    frame->ProcessWindowEvent(command);
    EXPECT_EQ(opened, 1);

    // The X server answers a resize of the frame in its own time.
    WaitFor(
        [&] {
            // Polled until it matches or three seconds pass; the final expectations report the
            // last size read.
            frame->Get3DViewSize(width, height);
            return width == wantedWidth && height == wantedHeight;
        },
        std::chrono::seconds(3));
    EXPECT_EQ(width, wantedWidth);
    EXPECT_EQ(height, wantedHeight);
}
