// What a click on the plan passes on in the running program: the camera
// sent to a point by the context menu, a copy pasted there, and the style of
// a picked line.

#include <wx/statusbr.h>

#include "PlanProgramFixture.h"
#include "objects/2DLineShape.h"
#include "plan2d/PlanContextMenuTable.h"
#include "shell/menus/CommandIds.h"

namespace {

using namespace plan_program;

constexpr int kLineTool = 2000;

class PlanPickProgramTest : public PlanProgramTest {
protected:
    // A 2 m line on the plan, clicked and copied with the plan's menu.
    void CopyALineFromThePlan() {
        auto* line = new C2DLineShape();
        line->SetPoints(POINT{700, 600}, POINT{900, 600});
        Scene().AddObjectIfAbsent(kLineShapeType, line);
        plan->RedrawNow();
        PlanClick(CVector2D(800, 600));
        ASSERT_EQ(line->IsSelected(), 1);
        ASSERT_TRUE(ChooseFromPlanMenu(CVector2D(800, 600), plan_menu::kCopy));
    }

    std::string Status() { return frame->GetStatusBar()->GetStatusText(0).utf8_string(); }
};

// "到此處" on empty ground takes the camera there at its height; on the
// ruler, off the ground, it says so and leaves the camera.
TEST_F(PlanPickProgramTest, MoveCameraHereTakesTheCameraToTheClickedPoint) {
    const CameraPosition start = doc->GetCameraPosition();
    doc->SetDesignModified(0);
    const CVector2D ground(900, 700);
    ASSERT_TRUE(ChooseFromPlanMenu(ground, plan_menu::kMoveCameraHere));
    const CameraPosition moved = doc->GetCameraPosition();
    // The menu opens where the pointer is, within a pixel of the point.
    EXPECT_NEAR(moved.x, ground.x, CentimetresPerPixel() + 1.0);
    EXPECT_NEAR(moved.z, -ground.y, CentimetresPerPixel() + 1.0);
    EXPECT_EQ(moved.y, start.y);
    EXPECT_NEAR(doc->GetCameraPlanPose().x, moved.x, 0.01);
    EXPECT_NEAR(doc->GetCameraPlanPose().z, moved.z, 0.01);
    EXPECT_EQ(doc->GetDesignModified(), 1);

    ASSERT_TRUE(ChooseFromPlanMenu(CVector2D(-20, 700), plan_menu::kMoveCameraHere));
    EXPECT_EQ(Status(), "不在規定區域內!");
    const CameraPosition after = doc->GetCameraPosition();
    EXPECT_EQ(after.x, moved.x);
    EXPECT_EQ(after.z, moved.z);
}

// "到此處貼上" puts the copy's left end where the menu was opened, on empty
// ground and on a selected shape alike.
TEST_F(PlanPickProgramTest, PasteHerePutsTheCopyWhereTheMenuWasOpened) {
    ASSERT_NO_FATAL_FAILURE(CopyALineFromThePlan());

    const double tolerance = CentimetresPerPixel() + 1.0;
    // Empty ground, then the copy just pasted there.
    for (const CVector2D& ground : {CVector2D(900, 700), CVector2D(950, 700)}) {
        const std::size_t lines = Count(kLineShapeType);
        ASSERT_TRUE(ChooseFromPlanMenu(ground, plan_menu::kPasteHere));
        ASSERT_EQ(Count(kLineShapeType), lines + 1) << Messages();
        const auto& pasted = Last<C2DLineShape>(kLineShapeType);
        EXPECT_NEAR(pasted.GetStartPoint().x, ground.x, tolerance);
        EXPECT_NEAR(pasted.GetStartPoint().y, ground.y, tolerance);
        EXPECT_EQ(pasted.GetEndPoint().x - pasted.GetStartPoint().x, 200);
        EXPECT_EQ(pasted.GetEndPoint().y, pasted.GetStartPoint().y);
    }
}

// "到此處貼上" in the 3D view's ceiling menu pastes where that right click
// hit the ceiling, not where the plan was last right-clicked.
TEST_F(PlanPickProgramTest, PasteHereFromTheThreeDViewPastesWhereItsClickHit) {
    ASSERT_NO_FATAL_FAILURE(CopyALineFromThePlan());
    // The plan's last right click, far from the room.
    ASSERT_TRUE(ChooseFromPlanMenu(CVector2D(950, 750), plan_menu::kPasteHere));

    const std::optional<wxPoint> onCeiling = FindOnScreen(kCeilingObjectType);
    ASSERT_TRUE(onCeiling.has_value()) << "no ceiling in sight";
    Click(*onCeiling);
    ASSERT_FALSE(Scene().Selected(kCeilingObjectType).empty());
    const std::optional<CVector2D> hit = view->PlanPointUnderCursor(onCeiling->x, onCeiling->y);
    ASSERT_TRUE(hit.has_value());
    const std::size_t lines = Count(kLineShapeType);
    ASSERT_TRUE(ChooseFromContextMenu(*onCeiling, cmd::kPasteHere));
    ASSERT_EQ(Count(kLineShapeType), lines + 1) << Messages();
    const auto& pasted = Last<C2DLineShape>(kLineShapeType);
    EXPECT_NEAR(pasted.GetStartPoint().x, hit->x, 1.0);
    EXPECT_NEAR(pasted.GetStartPoint().y, -hit->y, 1.0);
    EXPECT_EQ(pasted.GetEndPoint().x - pasted.GetStartPoint().x, 200);
}

// A click on a dashed, wide arrow line makes its pen and arrow heads those
// of new shapes: the next line drawn is dashed and wide too.
TEST_F(PlanPickProgramTest, APickedLineGivesNewShapesItsStyle) {
    auto* arrow = new C2DLineShape();
    arrow->SetPoints(POINT{700, 600}, POINT{900, 600});
    arrow->SetPenStyle(3);
    arrow->SetPenWidth(5);
    arrow->SetHeadKind(4);
    arrow->SetHeadMode(C2DLineShape::kHeadAtStart);
    Scene().AddObjectIfAbsent(kLineShapeType, arrow);
    plan->RedrawNow();
    ASSERT_NE(doc->GetPenStyle(), 3);
    ASSERT_NE(doc->GetArrowHeadKind(), 4);

    PlanClick(CVector2D(800, 600));
    ASSERT_EQ(arrow->IsSelected(), 1);
    EXPECT_EQ(doc->GetPenStyle(), 3);
    EXPECT_EQ(doc->GetPenWidth(), 5);
    EXPECT_EQ(doc->GetArrowHeadKind(), 4);
    EXPECT_EQ(doc->GetArrowDirection(), C2DLineShape::kHeadAtStart);

    ASSERT_TRUE(ChooseFromToolMenu(CH2DChild::kDrawingToolBar, kLineTool, 0));
    const std::size_t lines = Count(kLineShapeType);
    PlanClick(CVector2D(700, 800));
    PlanClick(CVector2D(900, 800));
    ASSERT_EQ(Count(kLineShapeType), lines + 1) << Messages();
    const auto& drawn = Last<C2DLineShape>(kLineShapeType);
    EXPECT_EQ(drawn.GetPenStyle(), 3);
    EXPECT_EQ(drawn.GetPenWidth(), 5);
}

}  // namespace
