/*
 * Drives the real plan window with mouse events to check the shape tools end to end. Two clicks
 * make a line, and a click beside a free end chains a new line onto it. A three-point circle waits
 * for its third click. Right click steps a polyline back and a double click finishes it. Clicks
 * are given in window pixels and checked against scene objects, the edit mode and the first status
 * bar field.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <string>

#include "../document/DocumentFixture.h"
#include "PlanWindow.h"
#include "document/EditMode.h"
#include "objects/2DChainShape.h"
#include "objects/2DCircleShape.h"
#include "objects/2DLineShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/H2DView.h"
#include "plan2d/OutlineCapture.h"

namespace {

// The real plan frame in a window with a status bar, driven by mouse
// events; the 3D side is a fake with a scene store. 2 cm a pixel past the
// 24-pixel rulers, on a 5 cm grid.
class PlanShapeToolsGuiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        doc->Attach2DView(nullptr);
        plan.Open(*doc, true);
        view = plan.view;
        view->OnInitialUpdate();
    }
    void TearDown() override {
        plan.Close();
        SceneTest::TearDown();
    }

    // Reads field 0 of the plan window's status bar as UTF-8, where the tools write their
    // coordinate and length readouts.
    std::string Status() const {
        return plan.window->GetStatusBar()->GetStatusText(0).utf8_string();
    }

    PlanWindow plan;
    CH2DView* view = nullptr;
};

TEST_F(PlanShapeToolsGuiTest, TwoClicksMakeALineAndALineFromItsFreeEndJoinsItsChain) {
    doc->Settings().lineStyle = 0;
    doc->SetEditModeAndRefresh(EditMode::kLine);
    // Worked through: (75 − 24) × 2 = 102 and (74 − 24) × 2 = 100, and the 5 cm grid takes 102 to
    // 100.
    plan.Click(75, 74);   // (100, 100) on the grid
    plan.Click(175, 75);  // (300, 100)
    EXPECT_EQ(doc->GetEditMode(), EditMode::kLine);
    ASSERT_EQ(scene->Objects(kLineShapeType).size(), 1u);
    auto* first = static_cast<C2DLineShape*>(scene->Objects(kLineShapeType)[0]);
    EXPECT_EQ(first->GetStartPoint().x, 100);
    EXPECT_EQ(first->GetEndPoint().x, 300);
    EXPECT_EQ(first->GetEndPoint().y, 100);

    // With the pick option on, next to the free end the mouse holds it; the
    // new line starts there.
    doc->SetSnapToTolerance(1);
    doc->Settings().selectSense = 10;
    // Pixel (176, 76) maps to about (304, 104), a few units off the line's end at (300, 100) but
    // within the pick distance of 10 just set, so the held end rather than the grid decides where
    // the new line starts.
    plan.Click(176, 76);
    plan.Mouse(wxEVT_MOTION, 175, 135);
    // The motion at pixel y 135 gives (135 − 24) × 2 = 222, which the grid takes to 220. The
    // readout runs from the held end (300, 100) to that point, and 220 − 100 = 120 is the length
    // it shows.
    EXPECT_EQ(Status(), "(300, 100)-(300, 220)長度120公分");
    plan.Click(175, 175);  // (300, 300)
    ASSERT_EQ(scene->Objects(kLineShapeType).size(), 2u);
    auto* second = static_cast<C2DLineShape*>(scene->Objects(kLineShapeType)[1]);
    EXPECT_EQ(second->GetStartPoint().x, 300);
    EXPECT_EQ(second->GetStartPoint().y, 100);
    ASSERT_EQ(scene->Objects(kChainShapeType).size(), 1u);
    EXPECT_EQ(first->GetOwnerChain(), scene->Objects(kChainShapeType)[0]);
    EXPECT_EQ(second->GetOwnerChain(), first->GetOwnerChain());
    EXPECT_EQ(first->GetJoinedEnds(), C2DShape::kEndJoined);
    EXPECT_EQ(second->GetJoinedEnds(), C2DShape::kStartJoined);
}

TEST_F(PlanShapeToolsGuiTest, AThreePointCircleNeedsThreeClicks) {
    doc->Settings().circleStyle = 2;
    doc->SetEditModeAndRefresh(EditMode::kCircle);
    plan.Click(75, 124);   // (100, 200)
    plan.Click(275, 124);  // (500, 200)
    EXPECT_EQ(doc->GetEditMode(), EditMode::kCircleDrawing);
    EXPECT_TRUE(scene->Objects(kCircleShapeType).empty());
    // Pixel y 174 is (174 − 24) × 2 = 300, so the readout lists both clicks and then the cursor at
    // (300, 300).
    plan.Mouse(wxEVT_MOTION, 175, 24 + 150);
    EXPECT_EQ(Status(), "(100, 200)-(500, 200)-(300, 300)");
    plan.Click(175, 224);  // (300, 400): the circle round (300, 200), radius 200
    EXPECT_EQ(doc->GetEditMode(), EditMode::kCircle);
    ASSERT_EQ(scene->Objects(kCircleShapeType).size(), 1u);
    const auto* circle = static_cast<C2DCircleShape*>(scene->Objects(kCircleShapeType)[0]);
    const RECT box = circle->GetBox();
    EXPECT_EQ(std::abs(box.right - box.left), 400);
    EXPECT_EQ((box.left + box.right) / 2, 300);
    EXPECT_TRUE(view->OutlineCapture().Outline().empty());
}

TEST_F(PlanShapeToolsGuiTest, RightClickStepsThePolylineBackAndADoubleClickFinishesIt) {
    doc->Settings().lineStyle = 1;
    doc->SetEditModeAndRefresh(EditMode::kLine);
    plan.Click(75, 74);
    plan.Click(175, 74);
    plan.Click(175, 174);
    ASSERT_EQ(view->OutlineCapture().Outline().size(), 3u);
    // A right press and release drops the last of the three captured points.
    plan.Mouse(wxEVT_RIGHT_DOWN, 175, 174);
    plan.Mouse(wxEVT_RIGHT_UP, 175, 174);
    EXPECT_EQ(view->OutlineCapture().Outline().size(), 2u);
    plan.Click(125, 174);
    plan.Mouse(wxEVT_LEFT_DOWN, 125, 174);
    plan.Mouse(wxEVT_LEFT_DCLICK, 125, 174);
    plan.Mouse(wxEVT_LEFT_UP, 125, 174);
    // Finishing returns the tool to its idle line mode, and the polyline is stored as one curve
    // shape.
    EXPECT_EQ(doc->GetEditMode(), EditMode::kLine);
    EXPECT_EQ(scene->Objects(kCurveShapeType).size(), 1u);
}

}  // namespace
