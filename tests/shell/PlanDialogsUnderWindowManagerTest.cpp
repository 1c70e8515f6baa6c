// The plan's small dialogs as a window manager frames them, where leaving a
// field moves the keyboard as it does for a person.

#include <wx/slider.h>
#include <wx/textctrl.h>

#include "PlanDialogsFixture.h"
#include "plan2d/PlanStyleChoice.h"
#include "plan2d/PlanStyleDialogSeam.h"
#include "plan2d/PlanStyleDlg.h"

namespace {

using namespace plan_program;

using PlanDialogsUnderWindowManagerTest = PlanDialogsProgramTest;

// A width typed over the selected one of "更改線條樣式" is taken as soon as
// Tab leaves the edit; a text that is no width of 1 to 10 gives way to the
// width in use. OK keeps the last width taken.
TEST_F(PlanDialogsUnderWindowManagerTest, AWidthTypedIntoTheLineStyleDialogIsTakenWhenTabLeavesIt) {
    CScopedPlanStyleDialogRunner runner([this](CPlanStyleChoice& choice) {
        CPlanStyleDlg dialog(choice, frame);
        return dialog.ShowModal() == wxID_OK;
    });
    doc->SetPenWidth(1);
    doc->SetDesignModified(0);
    const bool closed = InDialog(
        "更改線條樣式", [&] { ClickTool(CH2DChild::kDrawingToolBar, kLineStyleTool); },
        [&](wxDialog& dialog) {
            auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CPlanStyleDlg::kWidthEdit));
            auto* slider = dynamic_cast<wxSlider*>(dialog.FindWindow(CPlanStyleDlg::kWidthSlider));
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(slider, nullptr);
            struct Case {
                const char* typed;
                int width;
            };
            for (const Case& c : {Case{"7", 7}, Case{"0", 7}, Case{"10", 10}, Case{"x", 10},
                                  Case{"11", 10}, Case{"3", 3}}) {
                SCOPED_TRACE(c.typed);
                TypeOver(*edit, c.typed);
                EXPECT_EQ(edit->GetValue().utf8_string(), c.typed);
                wxUIActionSimulator().Char(WXK_TAB);
                WaitFor(
                    [&] {
                        return wxWindow::FindFocus() != edit && slider->GetValue() == c.width &&
                               edit->GetValue().utf8_string() == std::to_string(c.width);
                    },
                    2s);
                EXPECT_NE(wxWindow::FindFocus(), edit);
                EXPECT_EQ(slider->GetValue(), c.width);
                EXPECT_EQ(edit->GetValue().utf8_string(), std::to_string(c.width));
            }
            wxUIActionSimulator().Char(WXK_RETURN);
        });
    EXPECT_TRUE(closed);
    EXPECT_EQ(doc->GetPenWidth(), 3);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(Messages(), "");
}

}  // namespace
