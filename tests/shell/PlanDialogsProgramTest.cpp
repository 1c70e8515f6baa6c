// The plan's small dialogs in the running program, opened from the plan's
// menu and tool bar and used with real clicks and keys.

#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "PlanDialogsFixture.h"
#include "objects/WallObject.h"
#include "plan2d/PlanContextMenuTable.h"
#include "plan2d/PlanStyleChoice.h"
#include "plan2d/PlanStyleDialogSeam.h"
#include "plan2d/PlanStyleDlg.h"
#include "plan2d/SurfaceFillRules.h"
#include "shell/dialogseams/PlanShapeDialogs.h"

namespace {

using namespace plan_program;

// "修改結構物件" has no button: Escape closes it as its close box does, and
// what was chosen in it stays.
TEST_F(PlanDialogsProgramTest, TheStructureDialogClosesWithEscapeKeepingItsChoices) {
    InstallPlanShapeDialogs();
    auto* first = static_cast<CWallObject*>(Scene().Objects(kWallObjectType).front());
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "顏色 chosen" : "nothing chosen");
        first->SetFillMode(0);
        // The wall selected, as a click on it in the plan leaves it.
        Scene().SelectObject(kWallObjectType, first);
        doc->SetEditMode(210);
        doc->SetDesignModified(0);
        const bool closed = InDialog(
            "修改結構物件", [&] { PlanCommand(plan_menu::kModify); },
            [&](wxDialog& dialog) {
                if (choose) {
                    wxWindow* colour = dialog.FindWindow(CSurfaceFillRules::kColourFillId);
                    ASSERT_NE(colour, nullptr);
                    ClickOn(*colour);
                }
                wxUIActionSimulator().Char(WXK_ESCAPE);
                DrainEvents();
            });
        EXPECT_TRUE(closed) << "Escape left the dialog open";
        EXPECT_EQ(first->GetFillMode(), choose ? 1 : 0);
        EXPECT_EQ(doc->GetDesignModified(), choose ? 1 : 0);
    }
    RemovePlanShapeDialogs();
    EXPECT_EQ(Messages(), "");
}

// A width typed over the selected one of "更改線條樣式" is taken by OK (here
// Return in the edit): a width of 1..10 becomes the drawing width and the
// slider's, and the design is modified; any other text leaves the width in
// use.
TEST_F(PlanDialogsProgramTest, AWidthTypedIntoTheLineStyleDialogIsTheLineWidth) {
    CScopedPlanStyleDialogRunner runner([this](CPlanStyleChoice& choice) {
        CPlanStyleDlg dialog(choice, frame);
        return dialog.ShowModal() == wxID_OK;
    });
    const struct {
        const char* typed;
        int width;
    } cases[] = {{"5", 5}, {"0", 5}, {"10", 10}, {"x", 10}, {"3", 3}, {"11", 3}};
    doc->SetPenWidth(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int opening = doc->GetPenWidth();
        doc->SetDesignModified(0);
        int slid = 0;
        const bool closed = InDialog(
            "更改線條樣式", [&] { ClickTool(CH2DChild::kDrawingToolBar, kLineStyleTool); },
            [&](wxDialog& dialog) {
                auto* edit =
                    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CPlanStyleDlg::kWidthEdit));
                auto* slider =
                    dynamic_cast<wxSlider*>(dialog.FindWindow(CPlanStyleDlg::kWidthSlider));
                ASSERT_NE(edit, nullptr);
                ASSERT_NE(slider, nullptr);
                EXPECT_EQ(edit->GetValue().utf8_string(), std::to_string(opening));
                TypeOver(*edit, c.typed);
                EXPECT_EQ(edit->GetValue().utf8_string(), c.typed);
                wxUIActionSimulator().Char(WXK_RETURN);
                // The dialog ends, but lasts until this returns.
                WaitFor([&] { return !dialog.IsModal(); }, 5s);
                slid = slider->GetValue();
            });
        EXPECT_TRUE(closed);
        EXPECT_EQ(doc->GetPenWidth(), c.width);
        EXPECT_EQ(slid, c.width);
        EXPECT_EQ(doc->GetDesignModified(), c.width != opening ? 1 : 0);
    }
    EXPECT_EQ(Messages(), "");
}

}  // namespace
