/*
 * Drives the wall face edit dialog over a fake surface and fake opening models by sending
 * hand-built wx events straight to each control's handler. The helpers find controls by id, set a
 * control's state first and then send the command event that control would emit, and read text
 * back from edits, combo selections or labels. Each test works the dialog inside the callback
 * given to RunModal and closes it with a Cancel or OK button event. Results are then checked on
 * the fixture's surface and openings, which the dialog reports into.
 */
#include "plan2d/faceedit/WallFaceEditDlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Prompt.h"
#include "plan2d/FaceEditorFakes.h"

#include "support/GuiEventLoop.h"
#include "support/RecordedMessages.h"

namespace {

using namespace std::chrono_literals;
using FaceDlg = CWallFaceEditDlg;
using Model = CWallFaceEditModel;

// On a missing or wrongly typed control it aborts instead of returning, because a reference cannot
// be null and every caller uses the control at once; ADD_FAILURE records the id first, so the
// failure names the control.
template <typename Control>
Control& Find(wxWindow& dialog, int id) {
    auto* control = dynamic_cast<Control*>(dialog.FindWindow(id));
    if (control == nullptr) {
        ADD_FAILURE() << "no control " << id;
        std::abort();
    }
    return *control;
}

// ASSERT_NE returns only from this helper, not from the calling test, so a missing control just
// skips the send. The selection goes into the event's int, as radio, combo, list and toggle events
// carry it; buttons keep the default -1.
void SendCommand(wxWindow& dialog, int id, wxEventType type, int selection = -1) {
    wxWindow* control = dialog.FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent event(type, id);
    event.SetEventObject(control);
    event.SetInt(selection);
    control->GetEventHandler()->ProcessEvent(event);
}

// SetValue emits no event, so the radio is switched first and the command is sent afterwards; the
// dialog's handler then sees the new state.
void Choose(wxWindow& dialog, int radioId) {
    Find<wxRadioButton>(dialog, radioId).SetValue(true);
    SendCommand(dialog, radioId, wxEVT_RADIOBUTTON, 1);
}

void Pick(wxWindow& dialog, int comboId, int index) {
    Find<wxComboBox>(dialog, comboId).SetSelection(index);
    SendCommand(dialog, comboId, wxEVT_COMBOBOX, index);
}

// Deselects everything first so that exactly the given lines are selected. The event carries the
// first given line, or -1 when the list is left empty.
void SelectLines(wxWindow& dialog, const std::vector<int>& lines) {
    auto& list = Find<wxListBox>(dialog, FaceDlg::kListId);
    list.DeselectAll();
    for (const int line : lines) {
        list.Select(line);
    }
    SendCommand(dialog, FaceDlg::kListId, wxEVT_LISTBOX, lines.empty() ? -1 : lines.front());
}

// Edits give their value, combo boxes their selected string, and any other control its label, such
// as a static text.
std::string ControlText(wxWindow& dialog, int id) {
    wxWindow* control = dialog.FindWindow(id);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
        return edit->GetValue().utf8_string();
    }
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
        return combo->GetStringSelection().utf8_string();
    }
    return control->GetLabel().utf8_string();
}

std::vector<std::string> ListLines(wxWindow& dialog) {
    std::vector<std::string> lines;
    for (const wxString& line : Find<wxListBox>(dialog, FaceDlg::kListId).GetStrings()) {
        lines.push_back(line.utf8_string());
    }
    return lines;
}

// The position is set one past the spin's current value in the arrow's direction, as a spin
// reports it, while the spin control itself is left unchanged.
void Spin(wxWindow& dialog, int spinId, wxEventType arrow) {
    auto& spin = Find<wxSpinButton>(dialog, spinId);
    wxSpinEvent event(arrow, spinId);
    event.SetEventObject(&spin);
    event.SetPosition(spin.GetValue() + (arrow == wxEVT_SPIN_UP ? 1 : -1));
    spin.GetEventHandler()->ProcessEvent(event);
}

// The front of a wall, 500 x 280, with a hole and a split line on it.
class WallFaceEditDlgGuiTest : public ::testing::Test {
protected:
    // Puts two items on the front face: the rectangle from (40, 60) to (140, 160) and a horizontal
    // split line at y 220. The line's second corner is (-1, -1), the same value the model gives
    // the split lines it makes. These are the two list lines the tests expect.
    void SetUp() override {
        surface.items.push_back(FaceRectangle(1, {40, 60}, {140, 160}));
        WallFaceItem line(FakeFaceSurface::kFrontFace, 0, WallFaceItem::kHorizontalSplitLine);
        line.SetCorners({0, 220}, {-1, -1});
        surface.items.push_back(line);
    }

    // The mouse on the drawing panel where it maps to a face point, at
    // 100 % and unscrolled. The mouse maps a centimetre above where the
    // same point is drawn.
    void Mouse(FaceDlg& dialog, wxEventType type, int x, int y, bool leftDown) {
        const draw::Rect area = FaceDlg::GetDrawingRect();
        // Face y grows upward and window y downward, so the row is the extent minus y. For
        // example, y 50 on the 280 high face at 100 % lies 230 rows below the top of the drawing
        // rectangle.
        const wxPoint at(area.left + x, area.top + dialog.GetModel().GetExtentY() - y);
        const std::optional<POINT> mapped = dialog.GetModel().MapMouse(at.x, at.y);
        // The mapping is checked before the event is sent, so a wrong mapping fails here rather
        // than later as a misplaced item. These ASSERTs return only from this helper.
        ASSERT_TRUE(mapped.has_value());
        ASSERT_EQ(mapped->x, x);
        ASSERT_EQ(mapped->y, y);
        wxMouseEvent event(type);
        event.SetPosition(at);
        // m_leftDown carries the held button. The drag test sends its first motion with the button
        // up, then press, motion and release.
        event.m_leftDown = leftDown;
        wxPanel* panel = dialog.GetDrawingPanel();
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
    }

    FakeFaceSurface surface;
    FakeOpeningModels openings;
};

}  // namespace

// The expected list lines are the two setup items. The door/window type opens with the first tool
// on and the third tool disabled.
TEST_F(WallFaceEditDlgGuiTest, ShowsTheFaceTheItemsAndTheToolsOfTheType) {
    FaceDlg dialog(surface, FakeFaceSurface::kFrontFace, openings, nullptr);
    RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle().utf8_string(), "設定門窗\\分割\\挖洞");
        EXPECT_EQ(ControlText(dialog, FaceDlg::kFaceSizeId), "W:500.0, H:280.0");
        EXPECT_EQ(ListLines(dialog), (std::vector<std::string>{"洞 - 矩形(40.0,60.0)-(140.0,160.0)",
                                                               "分割 - 水平(y:220.0)"}));
        EXPECT_TRUE(Find<wxListBox>(dialog, FaceDlg::kListId).HasFlag(wxLB_EXTENDED));
        EXPECT_TRUE(Find<wxRadioButton>(dialog, FaceDlg::kTypeDoorWindowId).GetValue());
        EXPECT_TRUE(Find<wxBitmapToggleButton>(dialog, FaceDlg::kFirstToolId).GetValue());
        EXPECT_FALSE(Find<wxBitmapToggleButton>(dialog, FaceDlg::kFirstToolId + 2).IsEnabled());
        // The built-in sizes that fit a face 500 x 280, the first chosen.
        auto& sizes = Find<wxComboBox>(dialog, FaceDlg::kFixedSizeComboId);
        // Only three sizes fit this face. With the fixed radio on, the width edit is disabled
        // because the chosen size supplies it.
        EXPECT_EQ(sizes.GetCount(), 3u);
        EXPECT_EQ(ControlText(dialog, FaceDlg::kFixedSizeComboId), "120x210");
        EXPECT_TRUE(Find<wxRadioButton>(dialog, FaceDlg::kFixedSizeId).GetValue());
        EXPECT_FALSE(dialog.FindWindow(FaceDlg::kWidthId)->IsEnabled());
        EXPECT_EQ(ControlText(dialog, FaceDlg::kReferenceXId), "靠左");
        EXPECT_EQ(ControlText(dialog, FaceDlg::kReferenceYId), "靠下");
        EXPECT_EQ(ControlText(dialog, FaceDlg::kZoomId), "100%");
        // Position 0.1 and width 10.0 are the edits' starting values, the same ones the model test
        // expects.
        EXPECT_EQ(ControlText(dialog, FaceDlg::kPosXId), "0.1");
        EXPECT_EQ(ControlText(dialog, FaceDlg::kWidthId), "10.0");

        // The polygon tool of a hole takes no size: neither radio stays on.
        Choose(dialog, FaceDlg::kTypeHoleId);
        ASSERT_TRUE(Find<wxBitmapToggleButton>(dialog, FaceDlg::kFirstToolId + 2).IsEnabled());
        // The toggle command with int 1 presses the third tool, the polygon tool of a hole.
        SendCommand(dialog, FaceDlg::kFirstToolId + 2, wxEVT_TOGGLEBUTTON, 1);
        EXPECT_TRUE(Find<wxBitmapToggleButton>(dialog, FaceDlg::kFirstToolId + 2).GetValue());
        EXPECT_FALSE(Find<wxBitmapToggleButton>(dialog, FaceDlg::kFirstToolId).GetValue());
        EXPECT_FALSE(Find<wxRadioButton>(dialog, FaceDlg::kFixedSizeId).GetValue());
        EXPECT_FALSE(Find<wxRadioButton>(dialog, FaceDlg::kCustomSizeId).GetValue());
        EXPECT_FALSE(dialog.FindWindow(FaceDlg::kCustomSizeId)->IsEnabled());
        SendCommand(dialog, wxID_CANCEL, wxEVT_BUTTON);
    });
}

TEST_F(WallFaceEditDlgGuiTest, ADragOnTheDrawingAddsAHoleThatOkHandsBack) {
    FaceDlg dialog(surface, FakeFaceSurface::kFrontFace, openings, nullptr);
    const int result = RunModal(dialog, [&] {
        // Hole type with a custom size lets the drag decide the size; a fixed door size would
        // place a preset rectangle instead.
        Choose(dialog, FaceDlg::kTypeHoleId);
        Choose(dialog, FaceDlg::kCustomSizeId);
        // A motion with the button up comes first, so the model has a current point when the press
        // arrives, as the model test's Click and Drag also do.
        Mouse(dialog, wxEVT_MOTION, 300, 50, false);
        Mouse(dialog, wxEVT_LEFT_DOWN, 300, 50, true);
        Mouse(dialog, wxEVT_MOTION, 330, 100, true);
        // The rubber band shows while the button is held.
        const POINT corner = dialog.GetModel().MapFace(330, 100);
        // Reads the back buffer at the drawn corner and expects the rubber band's colour (255, 0,
        // 255) there.
        EXPECT_EQ(dialog.GetBackBuffer()->GetPixel(corner.x, corner.y), draw::Rgb(255, 0, 255));
        Mouse(dialog, wxEVT_LEFT_UP, 330, 100, false);
        const std::vector<std::string> lines = ListLines(dialog);
        ASSERT_EQ(lines.size(), 3u);
        // The new hole is appended after the two setup items, with the drag's corners as given.
        EXPECT_EQ(lines[2], "洞 - 矩形(300.0,50.0)-(330.0,100.0)");
        SendCommand(dialog, wxID_OK, wxEVT_BUTTON);
    });
    EXPECT_EQ(result, wxID_OK);
    // replaced counts hand-backs on the fake surface: OK handed the list back once, with the new
    // hole third.
    EXPECT_EQ(surface.replaced, 1);
    ASSERT_EQ(surface.items.size(), 3u);
    EXPECT_EQ(surface.items[2].firstCorner, CVector2F(300, 50));
    EXPECT_EQ(surface.items[2].secondCorner, CVector2F(330, 100));
}

// The model takes the up arrow as a delta of -1, as the spin it was
// written for reported it: the value grows and the item moves right or up.
TEST_F(WallFaceEditDlgGuiTest, TheSpinArrowsMoveTheSelectedItemByOne) {
    FaceDlg dialog(surface, FakeFaceSurface::kFrontFace, openings, nullptr);
    RunModal(dialog, [&] {
        // Selecting the rectangle switches the type to hole and fills the x position from its
        // first corner, 40.
        SelectLines(dialog, {0});
        EXPECT_TRUE(Find<wxRadioButton>(dialog, FaceDlg::kTypeHoleId).GetValue());
        EXPECT_EQ(ControlText(dialog, FaceDlg::kPosXId), "40.0");
        // The up arrow reports a position one higher. x grows from 40 to 41 and both corners move
        // with it.
        Spin(dialog, FaceDlg::kSpinXId, wxEVT_SPIN_UP);
        EXPECT_EQ(ControlText(dialog, FaceDlg::kPosXId), "41.0");
        EXPECT_EQ(ListLines(dialog)[0], "洞 - 矩形(41.0,60.0)-(141.0,160.0)");
        // The down arrow moves y from 60 to 59, and both corners move with it.
        Spin(dialog, FaceDlg::kSpinYId, wxEVT_SPIN_DOWN);
        EXPECT_EQ(ControlText(dialog, FaceDlg::kPosYId), "59.0");
        EXPECT_EQ(ListLines(dialog)[0], "洞 - 矩形(41.0,59.0)-(141.0,159.0)");
        // The line stays selected, so the arrows go on moving the item.
        EXPECT_TRUE(Find<wxListBox>(dialog, FaceDlg::kListId).IsSelected(0));

        // A number typed beside the arrows counts before they move it.
        auto& posX = Find<wxTextCtrl>(dialog, FaceDlg::kPosXId);
        // The focus must really sit in the edit, so the test waits until the event loop has
        // delivered it before typing.
        posX.SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &posX; }));
        // ChangeValue sends no event, so only the spin handler can pick up the typed 50. The
        // result 51 shows that the text was committed before the step.
        posX.ChangeValue("50");
        Spin(dialog, FaceDlg::kSpinXId, wxEVT_SPIN_UP);
        EXPECT_EQ(posX.GetValue().utf8_string(), "51.0");
        EXPECT_EQ(ListLines(dialog)[0], "洞 - 矩形(51.0,59.0)-(151.0,159.0)");
        SendCommand(dialog, wxID_CANCEL, wxEVT_BUTTON);
    });
}

// A message box takes the focus from the edit the user went on to; GTK
// reports that as a focus loss, which must not commit a second time inside
// the first commit.
TEST_F(WallFaceEditDlgGuiTest, ARefusedSizeShowsOneMessageAndTakesTheFocusBack) {
    FaceDlg dialog(surface, FakeFaceSurface::kFrontFace, openings, nullptr);
    RunModal(dialog, [&] {
        Choose(dialog, FaceDlg::kTypeHoleId);
        Choose(dialog, FaceDlg::kCustomSizeId);
        auto& width = Find<wxTextCtrl>(dialog, FaceDlg::kWidthId);
        auto& height = Find<wxTextCtrl>(dialog, FaceDlg::kHeightId);
        // The callback given to RecordedMessages plays the focus loss described above: the height
        // edit is set to 0 and loses the focus while the width's message is up, and the queued
        // events are drained.
        RecordedMessages messages([&] {
            height.ChangeValue("0");
            wxFocusEvent lost(wxEVT_KILL_FOCUS, FaceDlg::kHeightId);
            lost.SetEventObject(&height);
            height.GetEventHandler()->ProcessEvent(lost);
            DrainEvents();
        });
        width.ChangeValue("600");
        wxFocusEvent lost(wxEVT_KILL_FOCUS, FaceDlg::kWidthId);
        lost.SetEventObject(&width);
        width.GetEventHandler()->ProcessEvent(lost);
        // The message may come through queued events, so the test waits for it and then drains the
        // rest.
        ASSERT_TRUE(WaitFor([&] { return !messages.texts.empty(); }));
        DrainEvents();
        // Only the width's range message appears, with the limits 0.1 to 499.9 of a 500 wide face.
        // The nested height loss raised none, and both edits are back at 10.0.
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"輸入值超出範圍！(0.1 - 499.9)"}));
        EXPECT_EQ(width.GetValue().utf8_string(), "10.0");
        EXPECT_EQ(height.GetValue().utf8_string(), "10.0");
        // The focus must return to the width edit whose value was refused.
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &width; }));
        SendCommand(dialog, wxID_CANCEL, wxEVT_BUTTON);
    });
}

// On a face smaller than the size both edits go back to, each refuses the
// other: taking the focus back must not start that round.
TEST_F(WallFaceEditDlgGuiTest, SizeEditsOfATinyFaceDoNotRefuseEachOtherInTurn) {
    // Shrinks the outline by 0.016, so a 500 long outline becomes 8. With the height also 8, the
    // face is smaller than the 10.0 that both size edits reset to.
    for (CVector2F& point : surface.outline) {
        point = point * 0.016f;
    }
    surface.height = 8.0f;
    FaceDlg dialog(surface, FakeFaceSurface::kFrontFace, openings, nullptr);
    RunModal(dialog, [&] {
        Choose(dialog, FaceDlg::kTypeHoleId);
        Choose(dialog, FaceDlg::kCustomSizeId);
        auto& width = Find<wxTextCtrl>(dialog, FaceDlg::kWidthId);
        auto& height = Find<wxTextCtrl>(dialog, FaceDlg::kHeightId);
        height.SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &height; }));
        RecordedMessages messages;
        // Width 9 is too wide for this face and is refused, and both edits go back to 10, which
        // neither edit accepts here. Giving the focus back to width must not let height's focus
        // loss refuse in turn.
        width.ChangeValue("9");
        wxFocusEvent lost(wxEVT_KILL_FOCUS, FaceDlg::kWidthId);
        lost.SetEventObject(&width);
        width.GetEventHandler()->ProcessEvent(lost);
        ASSERT_TRUE(WaitFor([&] { return !messages.texts.empty(); }));
        // Twenty rounds of draining with 10 ms sleeps give a back-and-forth of focus losses about
        // 200 ms to show up as a second message.
        for (int round = 0; round < 20; ++round) {
            DrainEvents();
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(wxWindow::FindFocus(), &width);
        SendCommand(dialog, wxID_CANCEL, wxEVT_BUTTON);
    });
}

TEST_F(WallFaceEditDlgGuiTest, TwoSelectedLinesLeaveNothingToPlaceOrMove) {
    FaceDlg dialog(surface, FakeFaceSurface::kFrontFace, openings, nullptr);
    RunModal(dialog, [&] {
        // With two lines selected, no single item gives a position or reference, so add, modify,
        // both positions, both spins and both references are expected disabled.
        SelectLines(dialog, {0, 1});
        for (const int id : {FaceDlg::kAddId, FaceDlg::kModifyId, FaceDlg::kPosXId,
                             FaceDlg::kPosYId, FaceDlg::kSpinXId, FaceDlg::kSpinYId,
                             FaceDlg::kReferenceXId, FaceDlg::kReferenceYId}) {
            EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
        }
        // Delete removes both lines, the list becomes empty, and Add is enabled again.
        SendCommand(dialog, FaceDlg::kDeleteId, wxEVT_BUTTON);
        EXPECT_TRUE(ListLines(dialog).empty());
        EXPECT_TRUE(dialog.FindWindow(FaceDlg::kAddId)->IsEnabled());
        SendCommand(dialog, wxID_CANCEL, wxEVT_BUTTON);
    });
    // Cancel hands nothing back and lets the models go back.
    EXPECT_EQ(surface.replaced, 0);
    EXPECT_EQ(surface.items.size(), 2u);
    // cancelled counts calls on the fake openings: Cancel must reach the models exactly once.
    EXPECT_EQ(openings.cancelled, 1);
}

TEST_F(WallFaceEditDlgGuiTest, TheScrollBarsShowOnlyWhereTheFaceDoesNotFit) {
    // Tripling x makes the face 1500 wide while its height still fits, so only the horizontal bar
    // is needed.
    for (CVector2F& point : surface.outline) {
        point.x *= 3;
    }
    FaceDlg dialog(surface, FakeFaceSurface::kFrontFace, openings, nullptr);
    RunModal(dialog, [&] {
        auto& horizontal = Find<wxScrollBar>(dialog, FaceDlg::kHorizontalScrollId);
        auto& vertical = Find<wxScrollBar>(dialog, FaceDlg::kVerticalScrollId);
        EXPECT_TRUE(horizontal.IsShown());
        EXPECT_FALSE(vertical.IsShown());
        const int visible = FaceDlg::GetDrawingRect().Width();
        // Range minus thumb is the farthest scroll position: the face width at 100 %, 1500, minus
        // the visible width of the drawing rectangle.
        EXPECT_EQ(horizontal.GetRange() - horizontal.GetThumbSize(), 1500 - visible);

        // A page to the right moves the face under the drawing rectangle.
        wxScrollEvent page(wxEVT_SCROLL_PAGEDOWN, FaceDlg::kHorizontalScrollId, 100, wxHORIZONTAL);
        page.SetEventObject(&horizontal);
        horizontal.GetEventHandler()->ProcessEvent(page);
        EXPECT_EQ(dialog.GetModel().GetScrollPos(Model::Axis::X), 100);
        EXPECT_EQ(dialog.GetModel().MapFace(100, 0).x, FaceDlg::GetDrawingRect().left);

        // Index 1 of the zoom combo is expected to fit the face: both bars hide and the extent
        // equals the visible width.
        Pick(dialog, FaceDlg::kZoomId, 1);
        EXPECT_FALSE(horizontal.IsShown());
        EXPECT_FALSE(vertical.IsShown());
        EXPECT_EQ(dialog.GetModel().GetExtentX(), visible);
        SendCommand(dialog, wxID_CANCEL, wxEVT_BUTTON);
    });
}
