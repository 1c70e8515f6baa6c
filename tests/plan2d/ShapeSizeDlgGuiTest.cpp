/*
 * Tests the shape size dialog directly on a document and a shape, without a plan window. In this
 * dialog an accepted length or width reaches the shape as soon as its edit loses the focus or its
 * spin moves, with the other side following to keep the ratio. Cancel puts back the shape's stored
 * size and angle. Refused values raise one range message and bring back the previous value and the
 * focus. OK checks both sides. The angle and natural-size controls depend on the kind of shape.
 */
#include "plan2d/ShapeSizeDlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "objects/2DDxfIconShape.h"
#include "objects/2DImageShape.h"

#include "support/ControlEvents.h"
#include "support/GuiEventLoop.h"
#include "support/RecordedMessages.h"

namespace {

using namespace std::chrono_literals;
using SizeDlg = CShapeSizeDlg;

// Finds a text edit by id. A missing one records a failure and aborts, since a reference must be
// returned.
wxTextCtrl& EditOf(wxWindow& dialog, int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    if (edit == nullptr) {
        ADD_FAILURE() << "no edit " << id;
        std::abort();
    }
    return *edit;
}

std::string SizeEditText(wxWindow& dialog, int id) {
    return EditOf(dialog, id).GetValue().utf8_string();
}

// Types into an edit and takes the focus from it as GTK reports it.
void TypeAndLeave(wxWindow& dialog, int id, const char* text) {
    // ChangeValue alone raises no event, so a kill-focus event is sent as well. The dialog checks
    // and applies the value on that event.
    wxTextCtrl& edit = EditOf(dialog, id);
    edit.ChangeValue(wxString::FromUTF8(text));
    wxFocusEvent lost(wxEVT_KILL_FOCUS, id);
    lost.SetEventObject(&edit);
    edit.GetEventHandler()->ProcessEvent(lost);
}

class ShapeSizeDlgGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 100 by 50 icon gives a 2:1 ratio between the length and width edits.
        icon.SetSize(100, 50);
        icon.SetAngle(0.1234);
    }

    CHousDoc doc;
    C2DDxfIconShape icon;
};

// Each accepted value reaches the icon at once, the width following with
// the ratio kept; Cancel puts back exactly what the icon had.
TEST_F(ShapeSizeDlgGuiTest, LiveChangesApplyAtOnceAndCancelPutsTheIconBack) {
    SizeDlg dialog(doc, icon, nullptr);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(SizeEditText(dialog, SizeDlg::kLengthId), "100");
        // An angle of 0.1234 is shown as 7.
        EXPECT_EQ(SizeEditText(dialog, SizeDlg::kAngleId), "7");
        // The natural-size button is disabled for this icon shape.
        EXPECT_FALSE(dialog.FindWindow(SizeDlg::kNaturalSizeId)->IsEnabled());

        TypeAndLeave(dialog, SizeDlg::kLengthId, "30");
        // A length of 30 sets the icon's width to 30 and its height to 15, keeping 2:1. WaitFor
        // polls until the change arrives.
        ASSERT_TRUE(WaitFor([&] { return icon.GetWidth() == 30; }));
        EXPECT_EQ(icon.GetHeight(), 15);
        EXPECT_EQ(SizeEditText(dialog, SizeDlg::kWidthId), "15");
        EXPECT_EQ(doc.GetDesignModified(), 1);

        TypeAndLeave(dialog, SizeDlg::kAngleId, "-90");
        ASSERT_TRUE(WaitFor([&] { return icon.GetAngle() != 0.1234; }));

        // Moving the width spin to 16 sets the height to 16 and the width to 32.
        wxSpinEvent up(wxEVT_SPIN, SizeDlg::kWidthSpinId);
        up.SetPosition(16);
        dialog.FindWindow(SizeDlg::kWidthSpinId)->GetEventHandler()->ProcessEvent(up);
        EXPECT_EQ(icon.GetHeight(), 16);
        EXPECT_EQ(icon.GetWidth(), 32);

        Click(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(icon.GetWidth(), 100);
    EXPECT_EQ(icon.GetHeight(), 50);
    // Cancel restores exactly 0.1234, so the original angle is put back rather than worked out
    // again from the degrees shown.
    EXPECT_EQ(icon.GetAngle(), 0.1234);
}

// A refused length shows the range message once, although the message box
// takes the focus from the edit gone to, and the previous length returns
// with the focus; the icon keeps its last accepted size.
TEST_F(ShapeSizeDlgGuiTest, ARefusedLengthShowsOneMessageAndTakesTheFocusBack) {
    SizeDlg dialog(doc, icon, nullptr);
    RunModal(dialog, [&] {
        wxTextCtrl& length = EditOf(dialog, SizeDlg::kLengthId);
        wxTextCtrl& width = EditOf(dialog, SizeDlg::kWidthId);
        // The focus is placed on the width edit first so that the message box can take it from
        // there.
        width.SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &width; }));
        // While a message is shown, the callback types 9 into the width and takes the focus from
        // it. The height staying 50 shows that this focus loss is ignored.
        RecordedMessages messages([&] { TypeAndLeave(dialog, SizeDlg::kWidthId, "9"); });
        // 30001 is one past the top of the 1 to 30000 range.
        TypeAndLeave(dialog, SizeDlg::kLengthId, "30001");
        ASSERT_TRUE(WaitFor([&] { return !messages.texts.empty(); }));
        // About 200 ms of event pumping gives a second message time to appear if one were going
        // to.
        for (int round = 0; round < 20; ++round) {
            DrainEvents();
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"合法範圍為：(1 - 30000)"}));
        // The length edit shows the last accepted 100 again, and the design stays unmodified.
        EXPECT_EQ(SizeEditText(dialog, SizeDlg::kLengthId), "100");
        EXPECT_EQ(icon.GetWidth(), 100);
        EXPECT_EQ(icon.GetHeight(), 50);
        EXPECT_EQ(doc.GetDesignModified(), 0);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &length; }));
        Click(dialog, wxID_CANCEL);
    });
}

// OK checks both sides before it closes; a design may hold a picture with a
// side of 0, whose other side is then taken alone.
TEST_F(ShapeSizeDlgGuiTest, OkChecksBothSidesAndTakesAValueAloneBesideAZeroSide) {
    C2DImageShape picture;
    // A side of 0 is below the range, so the first OK is refused with the range message.
    picture.SetSize(0, 50);
    picture.SetNaturalSize(640, 480);
    SizeDlg dialog(doc, picture, nullptr);
    const int result = RunModal(dialog, [&] {
        // The angle edit is disabled for a picture.
        EXPECT_FALSE(dialog.FindWindow(SizeDlg::kAngleId)->IsEnabled());
        RecordedMessages messages;
        Click(dialog, wxID_OK);
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"合法範圍為：(1 - 30000)"}));
        EXPECT_TRUE(dialog.IsModal());

        // With a length of 80 OK closes, and the height stays 50: beside a zero side the value is
        // taken alone, with no ratio applied.
        EditOf(dialog, SizeDlg::kLengthId).ChangeValue("80");
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(picture.GetWidth(), 80);
    EXPECT_EQ(picture.GetHeight(), 50);
    EXPECT_EQ(doc.GetDesignModified(), 1);
}

TEST_F(ShapeSizeDlgGuiTest, NaturalSizeGivesARasterPictureItsOwnSize) {
    C2DImageShape picture;
    picture.SetSize(200, 100);
    picture.SetNaturalSize(640, 480);
    SizeDlg dialog(doc, picture, nullptr);
    RunModal(dialog, [&] {
        // The natural-size button writes the picture's natural 640 by 480 into both edits and
        // applies it at once.
        Click(dialog, SizeDlg::kNaturalSizeId);
        EXPECT_EQ(SizeEditText(dialog, SizeDlg::kLengthId), "640");
        EXPECT_EQ(SizeEditText(dialog, SizeDlg::kWidthId), "480");
        EXPECT_EQ(picture.GetWidth(), 640);
        EXPECT_EQ(picture.GetHeight(), 480);
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(picture.GetWidth(), 640);
}

}  // namespace
