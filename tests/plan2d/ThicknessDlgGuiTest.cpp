/*
 * Runs the thickness dialog on a document whose line width is 15. The edit must open showing that
 * width. An OK with 0 must leave the dialog open and record exactly one range message. An OK with
 * 40 and the make-default box ticked must close it with wxID_OK, set the rules' thickness to 40
 * and write 40 back into the document's line width.
 */
#include "plan2d/ThicknessDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "plan2d/ThicknessRules.h"
#include "support/GuiEventLoop.h"
#include "support/RecordedMessages.h"

namespace {

// ChangeValue sets the text without sending a text-changed event, so the dialog only sees the
// typed value when the OK handler reads the edit.
void Type(wxWindow& dialog, const char* text) {
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CThicknessDlg::kThicknessId))
        ->ChangeValue(wxString::FromUTF8(text));
}

// The OK command is built by hand with the button as its source and processed by the button's own
// handler, as a real click would be.
void ClickOk(wxWindow& dialog) {
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(event);
}

TEST(ThicknessDlgGuiTest, OkStaysOpenOnARangeErrorAndClosesOnAThickness) {
    CHousDoc doc;
    doc.Settings().lineWidth = 15;
    RecordedMessages messages;
    CThicknessRules rules(doc);
    CThicknessDlg dialog(rules, nullptr);
    std::string opening;
    bool openAfterZero = false;
    const int result = RunModal(dialog, [&] {
        opening = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CThicknessDlg::kThicknessId))
                      ->GetValue()
                      .utf8_string();
        Type(dialog, "0");
        ClickOk(dialog);
        openAfterZero = dialog.IsModal();
        Type(dialog, "40");
        dynamic_cast<wxCheckBox*>(dialog.FindWindow(CThicknessDlg::kMakeDefaultId))->SetValue(true);
        ClickOk(dialog);
    });
    EXPECT_EQ(opening, "15");
    EXPECT_TRUE(openAfterZero);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"合法範圍為：(1 - 10000)"});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_DOUBLE_EQ(rules.GetThickness(), 40.0);
    EXPECT_EQ(doc.Settings().lineWidth, 40);
}

}  // namespace
