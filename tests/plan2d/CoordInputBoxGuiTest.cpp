/*
 * Tests the coordinate input box as the plan shows it: a real frame holds a plain owner window,
 * the box is built over that owner and shown, and a fake target records every call the box makes.
 * Key presses are fed to the box's edits the way the toolkit delivers them, first as a char hook
 * and then, unless the hook kept the key, as a key-down. The tests check that Escape cancels
 * without closing the box, that Enter hands both typed numbers to the target, how typing is
 * filtered, the function-key and Tab shortcuts, and that the mouse wheel over an edit is passed
 * on.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <memory>
#include <utility>
#include <vector>

#include "plan2d/CoordInputBox.h"

namespace {

// Stands in for the plan. Each call is counted or recorded so a test can read back what the box
// asked for.
class FakeTarget : public ICoordInputTarget {
public:
    // Records the pair in call order. It returns whatever answer currently holds, so a test can
    // make the plan refuse a point (0) or take it (1).
    int ApplyTypedPoint(double first, double second) override {
        applied.emplace_back(first, second);
        return answer;
    }
    void CancelTypedPoint() override { ++cancels; }
    void ToggleSnap() override { ++snapToggles; }
    void ToggleFixedWallAngle() override { ++angleToggles; }
    // Keeps only the modifier flags and the wheel delta; the two position arguments are ignored.
    // It always reports the wheel as handled.
    int OnMouseWheel(int flags, int delta, int, int) override {
        wheel.emplace_back(flags, delta);
        return 1;
    }

    int answer = 1;
    std::vector<std::pair<double, double>> applied;
    int cancels = 0;
    int snapToggles = 0;
    int angleToggles = 0;
    std::vector<std::pair<int, int>> wheel;
};

// The box over a plain window in a frame, shown as the plan shows it.
class CoordInputBoxGuiTest : public ::testing::Test {
protected:
    // The frame is shown before the box is built and the box's own window is shown after, and then
    // Yield runs the pending show and size events. Without that, IsShown and the key handling
    // would be checked against a window that is not yet on screen.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "plan", wxDefaultPosition, wxSize(400, 300));
        owner = new wxWindow(frame, wxID_ANY);
        frame->Show();
        box = std::make_unique<CCoordInputBox>(owner);
        box->SetTarget(&target);
        box->Window().Show();
        wxTheApp->Yield();
    }
    // The box is released while its owner and frame still exist. Destroy only schedules the
    // frame's deletion, and the Yield lets that run before the next test builds a new frame.
    void TearDown() override {
        box.reset();
        frame->Destroy();
        wxTheApp->Yield();
    }

    wxTextCtrl& Edit(int id) {
        // Looks the edit up by id among the box window's children. A missing or non-text control
        // records a test failure.
        auto* edit = dynamic_cast<wxTextCtrl*>(box->Window().FindWindow(id));
        EXPECT_NE(edit, nullptr);
        return *edit;
    }

    // A key as the toolkit delivers it: the hook first, then, unless the
    // hook kept it, the key-down event.
    void Press(wxTextCtrl& edit, int keyCode) {
        // The hook event carries the edit as its object and id, so the box can tell which edit the
        // key came from.
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = keyCode;
        hook.SetEventObject(&edit);
        hook.SetId(edit.GetId());
        // The key counts as kept only if some handler took the hook and did not skip it. In that
        // case no key-down follows, as with the real toolkit.
        if (edit.GetEventHandler()->ProcessEvent(hook) && !hook.GetSkipped()) {
            return;
        }
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = keyCode;
        down.SetEventObject(&edit);
        edit.GetEventHandler()->ProcessEvent(down);
    }

    wxFrame* frame = nullptr;
    wxWindow* owner = nullptr;
    FakeTarget target;
    std::unique_ptr<CCoordInputBox> box;
};

TEST_F(CoordInputBoxGuiTest, EscapeCancelsThePointButNeverClosesTheBox) {
    bool dialogSawEscape = false;
    // This handler on the box's own window, where a dialog would close on Escape, must never be
    // reached. The edits have to consume Escape before the hook propagates up to it.
    box->Window().Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
        dialogSawEscape = true;
        event.Skip();
    });
    Press(Edit(CCoordInputBox::kFirstEdit), WXK_ESCAPE);
    Press(Edit(CCoordInputBox::kSecondEdit), WXK_ESCAPE);
    wxTheApp->Yield();
    // Each edit cancels once, so there are two cancels in all, and the box stays shown.
    EXPECT_EQ(target.cancels, 2);
    EXPECT_FALSE(dialogSawEscape);
    EXPECT_TRUE(box->Window().IsShown());
}

TEST_F(CoordInputBoxGuiTest, EnterHandsBothNumbersToThePlan) {
    // Typing a single digit is what makes the box active. The full values are then set with
    // ChangeValue, which sends no text event, so the typing filter does not touch "250" or
    // "-45.5".
    box->ShowSegment(POINT{100, 150}, POINT{100, 100});
    wxTextCtrl& length = Edit(CCoordInputBox::kFirstEdit);
    Press(length, '3');
    EXPECT_EQ(box->IsActive(), 1);
    length.ChangeValue("250");
    Edit(CCoordInputBox::kSecondEdit).ChangeValue("-45.5");

    // With answer 0 the plan refuses the point, so the box must stay active after Enter. With
    // answer 1 the numpad Enter is accepted and the box goes inactive. The refused point is still
    // recorded, which is why the same pair appears twice.
    target.answer = 0;
    Press(length, WXK_RETURN);
    EXPECT_EQ(box->IsActive(), 1);
    target.answer = 1;
    Press(Edit(CCoordInputBox::kSecondEdit), WXK_NUMPAD_ENTER);
    EXPECT_EQ(box->IsActive(), 0);
    const std::vector<std::pair<double, double>> expected = {{250.0, -45.5}, {250.0, -45.5}};
    EXPECT_EQ(target.applied, expected);
    EXPECT_TRUE(box->Window().IsShown());
}

TEST_F(CoordInputBoxGuiTest, TypingKeepsANumberWithOneDecimal) {
    wxTextCtrl& edit = Edit(CCoordInputBox::kFirstEdit);
    // SetValue sends a text-changed event, so each typed string passes through the box's filter.
    // The filter drops a second decimal, a minus that is not first, and a comma with everything
    // after it. A lone "-" is kept so a negative number can still be started.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"12.34", "12.3"}, {"1-", "1"}, {"-5.5", "-5.5"}, {"1,5", "1"}, {"-", "-"}};
    for (const auto& c : cases) {
        edit.SetValue(wxString::FromUTF8(c.typed));
        EXPECT_EQ(edit.GetValue().utf8_string(), c.kept) << c.typed;
    }
}

TEST_F(CoordInputBoxGuiTest, FunctionKeysAndTabReachTheirCommands) {
    int walkSpeedCommands = 0;
    // The walk-speed command leaves the box as a menu event that reaches the frame, where this
    // handler counts it.
    frame->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++walkSpeedCommands; },
        CCoordInputBox::kCycleWalkSpeedCommand);
    wxTextCtrl& edit = Edit(CCoordInputBox::kFirstEdit);
    Press(edit, WXK_F3);
    Press(edit, WXK_F8);
    Press(edit, WXK_F7);
    EXPECT_EQ(target.snapToggles, 1);
    EXPECT_EQ(target.angleToggles, 1);
    EXPECT_EQ(walkSpeedCommands, 1);
    // The three function keys act without making the box active; only Tab activates it.
    EXPECT_EQ(box->IsActive(), 0);
    Press(edit, WXK_TAB);
    EXPECT_EQ(box->IsActive(), 1);
}

TEST_F(CoordInputBoxGuiTest, WheelOverTheBoxZoomsThePlan) {
    wxTextCtrl& edit = Edit(CCoordInputBox::kSecondEdit);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // Holding control while the wheel turns over the second edit must reach the target as flags
    // 0x8 with the raw rotation -120.
    wheel.m_wheelRotation = -120;
    wheel.m_controlDown = true;
    wheel.SetEventObject(&edit);
    edit.GetEventHandler()->ProcessEvent(wheel);
    const std::vector<std::pair<int, int>> expected = {{0x8, -120}};
    EXPECT_EQ(target.wheel, expected);
}

}  // namespace
