// The plan's coordinate entry box in the running program: numbers typed on
// the keyboard while a wall outline is drawn, and what the rest of the
// program does meanwhile.

#include <optional>

#include <wx/statusbr.h>

#include "CoordEntryFixture.h"
#include "plan2d/OutlineCapture.h"
#include "plan2d/PlanEditModes.h"
#include "program/XSession.h"

namespace {

using namespace plan_program;

// X buttons 4 and 5 are the wheel's notches away from and towards the user.
constexpr int kWheelAway = 4;

class CoordEntryProgramTest : public CoordEntryFixture {
protected:
    std::string Status() { return frame->GetStatusBar()->GetStatusText(0).utf8_string(); }

    // Keys as a person types them: digits, Tab to the second number, Enter.
    void Type(const std::string& first, const std::string& second) {
        // The box takes the keyboard a moment after the mouse shows it.
        WaitFor([&] { return BoxHasTheKeyboard(); });
        wxUIActionSimulator().Text(first.c_str());
        DrainEvents();
        TypeSecond(second);
    }

    // Keys typed with no wait for the box: the digits go where the
    // keyboard is, and the Tab after them where the first digit moved it.
    void TypeNow(const std::string& first, const std::string& second) {
        wxUIActionSimulator().Text(first.c_str());
        DrainEvents();
        WaitFor([&] { return BoxHasTheKeyboard(); });
        TypeSecond(second);
    }

    // Tab to the second number, its digits, Enter.
    void TypeSecond(const std::string& second) {
        wxUIActionSimulator keys;
        keys.Char(WXK_TAB);
        DrainEvents();
        keys.Text(second.c_str());
        DrainEvents();
        keys.Char(WXK_RETURN);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
    }

    const OutlinePoints& Outline() { return plan->OutlineCapture().Outline(); }

    // The outline in plan points (y down), as exactly as it is stored.
    std::vector<CVector2D> ExactOutline() {
        std::vector<CVector2D> points;
        for (const CVector2D& p : Outline()) {
            points.emplace_back(p.x, -p.y);
        }
        return points;
    }

    void PressKey(int key, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator keys;
        keys.Char(key, modifiers);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
    }

    // A digit typed into the box, which then holds the keyboard.
    void StartTyping(const char* digits) {
        wxUIActionSimulator keys;
        keys.Text(digits);
        DrainEvents();
        ASSERT_TRUE(WaitFor([&] { return Box().IsActive() == 1; }))
            << "text " << Shown(CCoordInputBox::kFirstEdit) << " focus "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName().utf8_string() : "none");
    }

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

// Esc in the box ends the typed point with the outline: the plan takes the
// mouse again, so the box follows the pointer and the next click starts a
// new outline there. With one point Esc leaves the tool.
TEST_F(CoordEntryProgramTest, EscapeGivesTheMouseBackToThePlan) {
    constexpr int kFloorTool = 32807;
    struct Tool {
        int command;
        int waiting;
        int drawing;
        int type;
    };
    for (const Tool& tool :
         {Tool{kWallTool, EditMode::kWall, EditMode::kWallDrawing, kWallObjectType},
          Tool{kFloorTool, EditMode::kFloor, EditMode::kFloorDrawing, kFloorObjectType}}) {
        SCOPED_TRACE(tool.command);
        if (doc->GetEditMode() != tool.waiting) {
            ClickTool(CH2DChild::kWindowToolBar, tool.command);
        }
        ASSERT_EQ(doc->GetEditMode(), tool.waiting);
        const std::size_t before = Count(tool.type);
        PlanClick(CVector2D(620, 540));
        PlanClick(CVector2D(820, 540));
        PlanClick(CVector2D(820, 700));
        PlanMove(CVector2D(700, 760));
        StartTyping("5");
        PressKey(WXK_ESCAPE);
        // Closed with its right-angle corner.
        EXPECT_EQ(Count(tool.type), before + 1) << Status();
        EXPECT_EQ(doc->GetEditMode(), tool.waiting);
        EXPECT_EQ(Box().IsActive(), 0);

        PlanMove(CVector2D(400, 300));
        const wxPoint pointer = PlanOnScreen(CVector2D(400, 300));
        EXPECT_TRUE(WaitFor([&] {
            return Box().Window().GetScreenPosition() == pointer + wxPoint(20, 20);
        })) << Box().Window().GetScreenPosition().x;
        PlanClick(CVector2D(400, 300));
        EXPECT_EQ(doc->GetEditMode(), tool.drawing);
        EXPECT_EQ(OutlineOnPlan(), (std::vector<std::pair<int, int>>{{400, 300}}));

        // One point: Esc leaves the tool, and a click starts nothing.
        PlanMove(CVector2D(500, 300));
        StartTyping("5");
        PressKey(WXK_ESCAPE);
        EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
        EXPECT_FALSE(Box().Window().IsShown());
        PlanClick(CVector2D(500, 400));
        EXPECT_TRUE(Outline().empty());
    }
}

// The main window's shortcuts run while the box holds the keyboard; the
// box keeps its own keys.
TEST_F(CoordEntryProgramTest, ShortcutsRunWhileTheBoxHoldsTheKeyboard) {
    const std::size_t walls = Count(kWallObjectType);
    for (const CVector2D& corner : {CVector2D(620, 540), CVector2D(820, 540), CVector2D(820, 700),
                                    CVector2D(620, 700), CVector2D(620, 540)}) {
        PlanClick(corner);
    }
    ASSERT_EQ(Count(kWallObjectType), walls + 1) << Status();
    PlanMove(CVector2D(400, 300));
    ASSERT_TRUE(WaitFor([&] { return Box().Window().IsShown(); }));
    ASSERT_TRUE(WaitFor([&] { return BoxHasTheKeyboard(); }));

    PressKey('z', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return Count(kWallObjectType) == walls; }));
    PressKey('y', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return Count(kWallObjectType) == walls + 1; }));
}

// Digits typed right after a click, before the mouse moves, go into the
// box: the point lands where they say. So do digits typed after an undo and
// a redo run from the keyboard, which leave the keyboard elsewhere.
TEST_F(CoordEntryProgramTest, DigitsTypedRightAfterAClickLandInTheBox) {
    PlanClick(CVector2D(620, 540));
    ASSERT_EQ(doc->GetEditMode(), EditMode::kWallDrawing) << Status();
    TypeNow("150", "0");
    EXPECT_EQ(OutlineOnPlan(), (std::vector<std::pair<int, int>>{{620, 540}, {770, 540}}))
        << Status() << " box text " << Shown(CCoordInputBox::kFirstEdit);

    // Closed into a wall; the undo takes it back, the redo brings it again.
    const std::size_t walls = Count(kWallObjectType);
    PlanClick(CVector2D(770, 700));
    PlanClick(CVector2D(620, 700));
    PlanClick(CVector2D(620, 540));
    ASSERT_EQ(Count(kWallObjectType), walls + 1) << Status();
    PlanMove(CVector2D(300, 300));
    PressKey('z', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return Count(kWallObjectType) == walls; }));
    PressKey('y', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return Count(kWallObjectType) == walls + 1; }));
    // The undo ends the tool; it is taken again.
    ClickTool(CH2DChild::kWindowToolBar, kWallTool);
    ASSERT_EQ(doc->GetEditMode(), EditMode::kWall);
    PlanClick(CVector2D(400, 300));
    TypeNow("100", "0");
    EXPECT_EQ(OutlineOnPlan(), (std::vector<std::pair<int, int>>{{400, 300}, {500, 300}}))
        << Status() << " box text " << Shown(CCoordInputBox::kFirstEdit);
}

// With the program's own settings (fixed wall angle on, in steps of 90
// degrees, on a 5 cm grid) a typed length stands exactly as typed; an angle
// the fixed step would turn is refused, says why and how to type it freely,
// and leaves the numbers in the box. After F8 any angle is taken as typed.
TEST_F(CoordEntryProgramTest, TypedLengthsAndAnglesStandAsTyped) {
    ASSERT_EQ(doc->GetFixedWallAngle(), 1);
    ASSERT_EQ(doc->GetFixedAngleStep(), 90);
    PlanClick(CVector2D(620, 540));
    ASSERT_EQ(doc->GetEditMode(), EditMode::kWallDrawing) << Status();
    struct Case {
        const char* length;
        const char* angle;
        bool pressF8;
        // Where the mouse waits, below the last point and clear of the box.
        CVector2D mouse;
        // The new point on the plan; none when the point is refused.
        std::optional<CVector2D> point;
    };
    const Case cases[] = {
        {"123", "0", false, CVector2D(450, 700), CVector2D(743, 540)},
        {"100", "45", false, CVector2D(450, 700), std::nullopt},
        {"100", "90", false, CVector2D(900, 760), CVector2D(743, 640)},
        {"87.5", "180", false, CVector2D(950, 800), CVector2D(655.5, 640)},
        {"100", "45", true, CVector2D(500, 800), CVector2D(726.2, 710.7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + " at " + c.angle);
        if (!Box().IsActive()) {
            PlanMove(c.mouse);
            ASSERT_TRUE(WaitFor([&] { return Box().GetPolarMode() == 1; }));
        }
        if (c.pressF8) {
            PressKey(WXK_F8);
            ASSERT_EQ(doc->GetFixedWallAngle(), 0);
        }
        std::vector<CVector2D> expected = ExactOutline();
        Type(c.length, c.angle);
        if (c.point) {
            expected.push_back(*c.point);
            EXPECT_EQ(Box().IsActive(), 0);
        } else {
            EXPECT_EQ(Status(), FormatFixedAngleRefusal(90));
            EXPECT_EQ(Shown(CCoordInputBox::kFirstEdit), c.length);
            EXPECT_EQ(Shown(CCoordInputBox::kSecondEdit), c.angle);
        }
        const std::vector<CVector2D> outline = ExactOutline();
        ASSERT_EQ(outline.size(), expected.size())
            << Status() << " box text " << Shown(CCoordInputBox::kFirstEdit) << " "
            << Shown(CCoordInputBox::kSecondEdit);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            EXPECT_NEAR(outline[i].x, expected[i].x, 1e-9) << i;
            EXPECT_NEAR(outline[i].y, expected[i].y, 1e-9) << i;
        }
    }
}

// A typed first point starts the rubber band from itself: nothing runs to
// the plan's origin.
TEST_F(CoordEntryProgramTest, ATypedFirstPointDrawsNoBandToTheOrigin) {
    PlanMove(CVector2D(580, 500));
    ASSERT_TRUE(WaitFor([&] { return Box().Window().IsShown(); }));
    Type("620", "540");
    ASSERT_EQ(doc->GetEditMode(), EditMode::kWallDrawing) << Status();
    DrainEvents();
    const wxImage drawn = LastDrawnPlan();
    const wxPoint from = PlanPixel(CVector2D(620, 540));
    const wxPoint to = PlanPixel(CVector2D(0, 0));
    // The band's pen XORed over the white ground.
    const auto isBand = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= drawn.GetWidth() || y >= drawn.GetHeight()) {
            return false;
        }
        return drawn.GetRed(x, y) == (255 ^ 32) && drawn.GetGreen(x, y) == (255 ^ 64) &&
               drawn.GetBlue(x, y) == (255 ^ 128);
    };
    int onBand = 0;
    for (int step = 2; step <= 8; ++step) {
        const int x = from.x + (to.x - from.x) * step / 10;
        const int y = from.y + (to.y - from.y) * step / 10;
        bool near = false;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                near = near || isBand(x + dx, y + dy);
            }
        }
        onBand += near ? 1 : 0;
    }
    EXPECT_EQ(onBand, 0);
}

}  // namespace
