/*
 * Drives the floor raise and shelf board commands through a real plan window over a scene store.
 * SetUp opens the window on the document and sets the wall bar to 260 over 0. Each test then
 * arranges a selection and an edit mode and checks enablement through GetPlanCommandState. It runs
 * the command with RunPlanCommand, or drives CShelfBoardDlg modally with a callback that types
 * values and presses a button.
 */
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "PlanWindow.h"
#include "document/EditMode.h"
#include "foundation/DialogSeam.h"
#include "objects/2DRectShape.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/ShelfBoardDlg.h"
#include "plan2d/ShelfBoardRules.h"
#include "support/GuiEventLoop.h"

namespace {

// Command ids handed to GetPlanCommandState and RunPlanCommand.
constexpr int kGenerateFloor = 32997;
constexpr int kInnerEdgeShelfBoard = 62049;

// The plan frame over a scene store, its wall bar showing 260 over 0.
class RaiseCommandsGuiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // No 2D view is attached before the plan window is opened on the document.
        doc->Attach2DView(nullptr);
        plan.Open(*doc);
        plan.view->OnInitialUpdate();
        plan.child->SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        plan.child->SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
    }
    void TearDown() override {
        // The window is destroyed before the base fixture tears down the document it shows.
        plan.Close();
        SceneTest::TearDown();
    }

    bool Enabled(int id) {
        // A command with no state counts as disabled.
        const std::optional<PlanCommandState> state = plan.view->GetPlanCommandState(id);
        return state && state->enabled;
    }

    PlanWindow plan;
};

TEST_F(RaiseCommandsGuiTest, SelectedRectangleBecomesAFloorFromThePlanView) {
    auto* rect = new C2DRectShape;
    rect->SetRect({100, 100, 300, 200});
    scene->AddObjectIfAbsent(kRectShapeType, rect);
    scene->SelectObject(kRectShapeType, rect);
    // A selected rectangle is not enough; the command becomes enabled only once the edit mode says
    // a rectangle is selected.
    EXPECT_FALSE(Enabled(kGenerateFloor));
    doc->SetEditMode(EditMode::kRectangleSelected);
    EXPECT_TRUE(Enabled(kGenerateFloor));
    // Paints are counted from here to bound the redraws the command makes.
    const int paints = plan.view->GetBackBufferPaintCount();

    ASSERT_TRUE(plan.view->RunPlanCommand(kGenerateFloor));
    EXPECT_EQ(scene->Objects(kFloorObjectType).size(), 1u);
    EXPECT_TRUE(scene->Objects(kRectShapeType).empty());
    EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
    // Drawn at the end of the run and once more for the new edit mode, not
    // for every surface made.
    EXPECT_LE(plan.view->GetBackBufferPaintCount() - paints, 2);
}

TEST_F(RaiseCommandsGuiTest, ShelfBoardDialogTakesTheTypedValuesOnOk) {
    struct Case {
        const char* thickness;
        const char* base;
        bool ok;
        int result;
    };
    for (const Case& c :
         {Case{"2.5", "80", true, 1}, Case{"0", "80", true, 0}, Case{"2", "80", false, 0}}) {
        CShelfBoardRules board;
        CShelfBoardDlg dialog(board, plan.window);
        // The callback fills both fields and presses OK or Cancel; the dialog's end code comes
        // back as answer.
        const int answer = RunModal(dialog, [&] {
            auto* thickness =
                dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CShelfBoardDlg::kThicknessId));
            auto* base = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CShelfBoardDlg::kBaseId));
            ASSERT_NE(thickness, nullptr);
            ASSERT_NE(base, nullptr);
            // Both fields start at 0 for a fresh CShelfBoardRules.
            EXPECT_EQ(thickness->GetValue(), "0");
            EXPECT_EQ(base->GetValue(), "0");
            thickness->SetValue(c.thickness);
            base->SetValue(c.base);
            wxCommandEvent click(wxEVT_BUTTON, c.ok ? wxID_OK : wxID_CANCEL);
            dialog.FindWindow(click.GetId())->GetEventHandler()->ProcessEvent(click);
        });
        EXPECT_EQ(answer, c.ok ? wxID_OK : wxID_CANCEL) << c.thickness;
        EXPECT_EQ(board.GetResult(), c.result) << c.thickness;
    }
}

TEST_F(RaiseCommandsGuiTest, ShelfBoardRaisedThroughTheDialogLeavesTheWallBarAsItWas) {
    // A thick L wall, the companion outside the corner.
    std::vector<CVector2D> band = {{100, -100}, {100, -90},  {310, -90},
                                   {310, -300}, {300, -300}, {300, -100}};
    // A wall 10 thick bent into an L, built from six outline points.
    CWallObject* wall = scene->AddWallFromOutline(band);
    ASSERT_NE(wall, nullptr);
    scene->SelectObject(kWallObjectType, wall);
    doc->SetEditMode(EditMode::kWallSelected);
    ASSERT_TRUE(Enabled(kInnerEdgeShelfBoard));

    // Answers the dialog the command opens: it types thickness 2 and base 80, presses OK, and
    // reports true only on wxID_OK.
    CScopedDialogRunner<CShelfBoardRules> runner([this](CShelfBoardRules& board) {
        CShelfBoardDlg dialog(board, plan.window);
        return RunModal(dialog, [&dialog] {
                   dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CShelfBoardDlg::kThicknessId))
                       ->SetValue("2");
                   dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CShelfBoardDlg::kBaseId))
                       ->SetValue("80");
                   wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                   dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
               }) == wxID_OK;
    });
    ASSERT_TRUE(plan.view->RunPlanCommand(kInnerEdgeShelfBoard));
    // The board is added as a second wall.
    ASSERT_EQ(scene->Objects(kWallObjectType).size(), 2u);
    const CBoundingBox3D box =
        static_cast<const CWallObject*>(scene->Objects(kWallObjectType)[1])->GetWorldBoundingBox();
    // A base of 80 and a thickness of 2 give a board spanning heights 80 to 82.
    EXPECT_NEAR(box.minY, 80.0f, 1e-3);
    EXPECT_NEAR(box.maxY, 82.0f, 1e-3);
    // The bar still shows 260 over 0 after the command.
    EXPECT_EQ(plan.child->GetWallBarText(IPlanFrame::kWallTopEdit), "260");
    EXPECT_EQ(plan.child->GetWallBarText(IPlanFrame::kWallBottomEdit), "0");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
