// The plan's coordinate entry box as a window manager frames it: a click on
// the 3D view moves the keyboard there, as it does for a person.

#include "CoordEntryFixture.h"
#include "plan2d/OutlineCapture.h"
#include "program/XSession.h"

namespace {

using namespace plan_program;

using CoordEntryUnderWindowManagerTest = CoordEntryFixture;

// Digits, a real click on the 3D view, more digits: all of them land in the
// box, and the click changes nothing in the 3D view.
TEST_F(CoordEntryUnderWindowManagerTest, AClickOnTheThreeDViewLeavesTheKeyboardInTheBox) {
    PlanClick(CVector2D(620, 540));
    ASSERT_EQ(doc->GetEditMode(), EditMode::kWallDrawing);
    PlanMove(CVector2D(820, 500));
    ASSERT_TRUE(WaitFor([&] { return BoxHasTheKeyboard(); }));
    wxUIActionSimulator keys;
    keys.Text("1");
    DrainEvents();
    ASSERT_TRUE(WaitFor([&] { return Box().IsActive() == 1; }));
    const std::size_t selected = Scene().Selected(kWallObjectType).size();

    XSession display;
    ASSERT_TRUE(display.Ok());
    const wxPoint overView =
        view->ClientToScreen(wxPoint(view->GetClientSize().x / 2, view->GetClientSize().y / 2));
    display.Click(overView.x, overView.y, 1);
    std::this_thread::sleep_for(500ms);
    DrainEvents();
    EXPECT_EQ(Scene().Selected(kWallObjectType).size(), selected);
    ASSERT_TRUE(WaitFor([&] { return BoxHasTheKeyboard(); }));

    keys.Text("20");
    DrainEvents();
    keys.Char(WXK_TAB);
    DrainEvents();
    keys.Text("0");
    DrainEvents();
    keys.Char(WXK_RETURN);
    std::this_thread::sleep_for(200ms);
    DrainEvents();
    std::vector<std::pair<int, int>> points;
    for (const CVector2D& p : plan->OutlineCapture().Outline()) {
        const POINT onPlan = CVector2D(p.x, -p.y).ToPoint();
        points.emplace_back(onPlan.x, onPlan.y);
    }
    EXPECT_EQ(points, (std::vector<std::pair<int, int>>{{620, 540}, {740, 540}}))
        << "box text " << Shown(CCoordInputBox::kFirstEdit);
}

}  // namespace
