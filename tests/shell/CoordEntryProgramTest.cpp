// The plan's coordinate entry box in the running program: numbers typed on
// the keyboard while a wall outline is drawn, and what the rest of the
// program does meanwhile.

#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "PlanProgramFixture.h"
#include "plan2d/CoordInputBox.h"
#include "plan2d/OutlineCapture.h"
#include "program/XSession.h"

namespace {

using namespace plan_program;

constexpr int kWallTool = 32778;
// X buttons 4 and 5 are the wheel's notches away from and towards the user.
constexpr int kWheelAway = 4;

class CoordEntryProgramTest : public PlanProgramTest {
protected:
    void SetUp() override {
        PlanProgramTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Thin walls at any angle, so that each typed point stands as typed.
        doc->SetFixedWallAngle(0);
        doc->SetWallValues(130.0, 0.0, 0.0);
        doc->UpdateWallBarFields();
        ClickTool(CH2DChild::kWindowToolBar, kWallTool);
        ASSERT_EQ(doc->GetEditMode(), EditMode::kWall);
    }

    CCoordInputBox& Box() { return plan->GetCoordInputBox(); }

    std::string Status() { return frame->GetStatusBar()->GetStatusText(0).utf8_string(); }

    std::string Shown(int id) {
        auto* edit = dynamic_cast<wxTextCtrl*>(Box().Window().FindWindow(id));
        EXPECT_NE(edit, nullptr) << id;
        return edit != nullptr ? edit->GetValue().utf8_string() : std::string();
    }

    // Keys as a person types them: digits, Tab to the second number, Enter.
    void Type(const std::string& first, const std::string& second) {
        wxUIActionSimulator keys;
        keys.Text(first.c_str());
        DrainEvents();
        keys.Char(WXK_TAB);
        DrainEvents();
        keys.Text(second.c_str());
        DrainEvents();
        keys.Char(WXK_RETURN);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
    }

    const OutlinePoints& Outline() { return plan->OutlineCapture().Outline(); }

    // The outline in plan points (y down), to the nearest centimetre.
    std::vector<std::pair<int, int>> OutlineOnPlan() {
        std::vector<std::pair<int, int>> points;
        for (const CVector2D& p : Outline()) {
            const POINT onPlan = CVector2D(p.x, -p.y).ToPoint();
            points.emplace_back(onPlan.x, onPlan.y);
        }
        return points;
    }
};

// Before the first point the box shows the cursor's x and y, after it the
// length and angle to the cursor, and after Enter the numbers just typed:
// in each case the first key typed replaces what the box shows.
TEST_F(CoordEntryProgramTest, TypedNumbersReplaceWhatTheBoxShows) {
    PlanMove(CVector2D(580, 500));
    ASSERT_TRUE(WaitFor([&] { return Box().Window().IsShown(); }));
    EXPECT_NE(Shown(CCoordInputBox::kFirstEdit), "620");

    // The first corner typed as x and y.
    Type("620", "540");
    ASSERT_EQ(doc->GetEditMode(), EditMode::kWallDrawing) << Status();
    EXPECT_EQ(OutlineOnPlan(), (std::vector<std::pair<int, int>>{{620, 540}}));

    // Straight on after Enter: 200 cm at angle 0.
    Type("200", "0");
    EXPECT_EQ(OutlineOnPlan(), (std::vector<std::pair<int, int>>{{620, 540}, {820, 540}}))
        << Status();

    // After a move the box shows the segment to the mouse, below the last
    // point; 100 cm at 90 degrees goes straight down towards it.
    PlanMove(CVector2D(830, 700));
    ASSERT_EQ(Box().GetPolarMode(), 1);
    Type("100", "90");
    EXPECT_EQ(OutlineOnPlan(),
              (std::vector<std::pair<int, int>>{{620, 540}, {820, 540}, {820, 640}}))
        << Status();
}

// While a point is typed the 3D view takes nothing: the wheel turned over it
// leaves the camera, and the box keeps its place and what was typed, so
// that the typing goes on where it stopped.
TEST_F(CoordEntryProgramTest, TheThreeDViewStaysStillWhileAPointIsTyped) {
    PlanClick(CVector2D(620, 540));
    ASSERT_EQ(doc->GetEditMode(), EditMode::kWallDrawing);
    // Above the last point: the box, below and right of the pointer, stays
    // clear of the way.
    PlanMove(CVector2D(820, 500));
    wxUIActionSimulator keys;
    keys.Text("2");
    ASSERT_TRUE(WaitFor([&] { return Box().IsActive() == 1; }))
        << "shown " << Box().Window().IsShown() << " active " << Box().Window().IsActive()
        << " text " << Shown(CCoordInputBox::kFirstEdit) << " focus "
        << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName().utf8_string() : "none")
        << " mode " << doc->GetEditMode();
    const wxPoint boxAt = Box().Window().GetScreenPosition();

    XSession display;
    ASSERT_TRUE(display.Ok());
    const wxPoint overView =
        view->ClientToScreen(wxPoint(view->GetClientSize().x / 2, view->GetClientSize().y / 2));
    const auto turnWheel = [&] {
        for (int notch = 0; notch < 3; ++notch) {
            display.Click(overView.x, overView.y, kWheelAway);
            DrainEvents();
        }
        std::this_thread::sleep_for(300ms);
        DrainEvents();
    };
    const CameraPosition before = doc->GetCameraPosition();
    turnWheel();
    const CameraPosition after = doc->GetCameraPosition();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.z, before.z);
    EXPECT_TRUE(Box().Window().IsShown());
    EXPECT_EQ(Box().Window().GetScreenPosition(), boxAt);
    EXPECT_EQ(Shown(CCoordInputBox::kFirstEdit), "2");

    Type("00", "0");
    EXPECT_EQ(OutlineOnPlan(), (std::vector<std::pair<int, int>>{{620, 540}, {820, 540}}))
        << Status();

    // With nothing typed the wheel walks the camera again.
    turnWheel();
    const CameraPosition walked = doc->GetCameraPosition();
    EXPECT_TRUE(walked.x != after.x || walked.z != after.z);
}

}  // namespace
