/*
 * Drives the plan window inside a real top-level frame and checks its painted back buffer, its
 * zoom, its wall bar, its floor controls and its coordinate box. Each test opens a fresh document
 * whose grid lines are 100 cm apart and drawn in a colour used nowhere else, so a sampled pixel
 * tells grid, ruler and white background apart. The plan is opened in SetUp and closed in TearDown
 * while the document still exists, and TearDown then checks that closing cleared the document's
 * link to its 2D view.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "../document/DocumentFixture.h"
#include "PlanWindow.h"
#include "plan2d/CoordInputBox.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

// These are the colours sampled pixels are compared with. Only the grid colour is set on the
// document; white and grey are what the background and rulers are expected to show.
constexpr draw::COLORREF kWhite = draw::Rgb(255, 255, 255);
constexpr draw::COLORREF kRulerGrey = draw::Rgb(192, 192, 192);
constexpr draw::COLORREF kGridColor = draw::Rgb(200, 40, 40);

// The plan frame in a real top-level window, with a document in a fresh
// program folder.
class H2DViewGuiTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CHousDoc>();
        doc->Settings().gridColor = kGridColor;
        doc->Settings().gridGap = 100;
        // Opening fills the window, child and view that the tests reach through the copies taken
        // next.
        plan.Open(*doc);
        window = plan.window;
        child = plan.child;
        view = plan.view;
    }
    void TearDown() override {
        // Closing runs before the document is reset, so the plan can detach from a document that
        // still exists; afterwards the document must no longer name a view.
        plan.Close();
        EXPECT_EQ(doc->Get2DView(), nullptr);
        doc.reset();
        DocumentTest::TearDown();
    }

    const draw::ImageDrawContext& Buffer() {
        // This forces a paint now, so the back buffer matches the current size and zoom before its
        // pixels are read.
        view->RedrawNow();
        const draw::ImageDrawContext* buffer = view->GetBackBuffer();
        EXPECT_NE(buffer, nullptr);
        return *buffer;
    }

    std::unique_ptr<CHousDoc> doc;
    PlanWindow plan;
    wxFrame* window = nullptr;
    CH2DChild* child = nullptr;
    CH2DView* view = nullptr;
};

TEST_F(H2DViewGuiTest, PaintedPlanHasBackgroundRulersAndGrid) {
    EXPECT_EQ(doc->Get2DView(), view);
    EXPECT_EQ(doc->Get2DFrame(), child);
    const draw::ImageDrawContext& buffer = Buffer();
    const wxSize client = view->GetClientSize();
    // The buffer matches the client area one to one, so buffer coordinates are view coordinates.
    ASSERT_EQ(buffer.Width(), client.x);
    ASSERT_EQ(buffer.Height(), client.y);
    // The view must be large enough to hold every sampled point, the largest of which is 124.
    ASSERT_GT(client.x, 130);
    ASSERT_GT(client.y, 130);
    // 100 cm apart at 2 cm a pixel: every 50 pixels past the 24-pixel rulers.
    EXPECT_EQ(buffer.GetPixel(24, 100), kGridColor);
    EXPECT_EQ(buffer.GetPixel(74, 100), kGridColor);
    EXPECT_EQ(buffer.GetPixel(100, 124), kGridColor);
    // x 50 lies 26 pixels past the ruler, between the lines at 24 and 74, and y 100 is not a line
    // either, so the background shows.
    EXPECT_EQ(buffer.GetPixel(50, 100), kWhite);
    EXPECT_EQ(buffer.GetPixel(100, 5), kRulerGrey);

    // The zoom combo shows 100 %; zooming out to 20 % packs the lines 10 pixels apart.
    EXPECT_EQ(child->GetZoomSelection(), 23);
    // Zoom level 40 selects entry 31 and a zoom factor of 0.1. With lines every 10 pixels, x 34
    // and x 74 are lines, while (39, 101) falls between the lines at 34 and 44 and between those
    // at 94 and 104.
    child->SetZoomLevel(40);
    EXPECT_EQ(child->GetZoomSelection(), 31);
    EXPECT_DOUBLE_EQ(doc->GetPlanZoomFactor(), 0.1);
    const draw::ImageDrawContext& zoomed = Buffer();
    EXPECT_EQ(zoomed.GetPixel(34, 100), kGridColor);
    EXPECT_EQ(zoomed.GetPixel(74, 30), kGridColor);
    EXPECT_EQ(zoomed.GetPixel(39, 101), kWhite);
}

// A new size drops the painted plan; the next paint draws it whole at the
// new size.
TEST_F(H2DViewGuiTest, ResizedViewPaintsThePlanAtItsNewSize) {
    Buffer();
    const wxSize before = view->GetClientSize();
    // Growing the frame resizes the view, which must drop its back buffer at once rather than keep
    // one of the old size.
    window->SetSize(wxSize(800, 600));
    window->Layout();
    const wxSize after = view->GetClientSize();
    ASSERT_NE(after, before);
    EXPECT_EQ(view->GetBackBuffer(), nullptr);
    // Update and Yield let the queued paint run, and that paint builds a new buffer.
    view->Update();
    wxTheApp->Yield();
    const draw::ImageDrawContext* buffer = view->GetBackBuffer();
    ASSERT_NE(buffer, nullptr);
    // The toolkit may settle the size once more while the events run.
    const wxSize settled = view->GetClientSize();
    EXPECT_EQ(buffer->Width(), settled.x);
    EXPECT_EQ(buffer->Height(), settled.y);
    EXPECT_EQ(buffer->GetPixel(24, 100), kGridColor);
    // Two pixels from the right edge is still top ruler, so the ruler was drawn across the whole
    // new width.
    EXPECT_EQ(buffer->GetPixel(settled.x - 2, 5), kRulerGrey);
}

TEST_F(H2DViewGuiTest, FrameServesTheDocumentsWallBarAndFloorControls) {
    // The bar shows twice the stored values: a first value of 150 appears as 300 in the top edit,
    // and a third value of 5 reads back as thickness 10.
    doc->SetWallValues(150.0, 10.0, 5.0);
    doc->UpdateWallBarFields();
    EXPECT_EQ(child->GetWallBarText(CH2DChild::kWallTopEdit), "300");
    EXPECT_EQ(doc->ReadWallBarFields().thickness, 10.0f);

    auto* floors = dynamic_cast<wxChoice*>(child->FindWindow(CH2DChild::kFloorCombo));
    ASSERT_NE(floors, nullptr);
    wxWindow* up = child->FindWindow(CH2DChild::kFloorUpButton);
    wxWindow* down = child->FindWindow(CH2DChild::kFloorDownButton);
    // With no floors in the combo, both arrows are disabled.
    child->UpdateFloorControls();
    EXPECT_FALSE(up->IsEnabled());
    EXPECT_FALSE(down->IsEnabled());
    for (const char* name : {"第1層", "第2層", "第3層"}) {
        floors->Append(wxString::FromUTF8(name));
    }
    // With three floors and none chosen, the first one is selected. On the first floor only up is
    // enabled, and on the last floor only down is enabled.
    child->UpdateFloorControls();
    EXPECT_EQ(floors->GetSelection(), 0);
    EXPECT_TRUE(up->IsEnabled());
    EXPECT_FALSE(down->IsEnabled());
    floors->SetSelection(2);
    child->UpdateFloorControls();
    EXPECT_FALSE(up->IsEnabled());
    EXPECT_TRUE(down->IsEnabled());
}

TEST_F(H2DViewGuiTest, LeavingAWallBarEditAppliesTheBar) {
    doc->UpdateWallBarFields();
    const struct {
        int id;
        const char* shown;
    } edits[] = {{CH2DChild::kWallTopEdit, "260"},
                 {CH2DChild::kWallBottomEdit, "0"},
                 {CH2DChild::kWallThicknessEdit, "15"}};
    // Each edit is given -5 without an event, and then a synthetic focus loss makes the frame
    // apply the bar. The value is refused without raising any message, and the edit ends up
    // showing the expected text.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.id);
        auto* edit = dynamic_cast<wxTextCtrl*>(child->FindWindow(e.id));
        ASSERT_NE(edit, nullptr);
        edit->ChangeValue("-5");
        wxFocusEvent leave(wxEVT_KILL_FOCUS, e.id);
        leave.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(leave);
        EXPECT_EQ(edit->GetValue().utf8_string(), e.shown);
    }
    EXPECT_TRUE(messages.empty());
    // 130 is half of the 260 the top edit shows.
    EXPECT_DOUBLE_EQ(doc->GetWallTop(), 130.0);
}

TEST_F(H2DViewGuiTest, CoordinateBoxIsActiveOnlyWhileShownAfterADigit) {
    CCoordInputBox& box = view->GetCoordInputBox();
    EXPECT_FALSE(box.Window().IsShown());
    // A segment from (100, 150) to (100, 100) fills the first edit with its length, 50, and
    // switches the box to polar mode.
    view->ShowCoordBoxNear(50, 50);
    box.ShowSegment(POINT{100, 150}, POINT{100, 100});
    EXPECT_EQ(box.GetPolarMode(), 1);
    auto* length = dynamic_cast<wxTextCtrl*>(box.Window().FindWindow(CCoordInputBox::kFirstEdit));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->GetValue(), "50");
    // Showing the box filled with values does not make it active; only a typed digit does.
    EXPECT_EQ(box.IsActive(), 0);

    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = '7';
    key.SetEventObject(length);
    length->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(box.IsActive(), 1);

    // Leaving the outline modes hides the box, which is then no longer active.
    doc->SetEditMode(0);
    EXPECT_FALSE(box.Window().IsShown());
    EXPECT_EQ(box.IsActive(), 0);
}

}  // namespace
