/*
 * Drives the wx model viewer on the starter-library document: a CObjectViewDlg run modally, a
 * CModelWndFrame created with no room, and the preview inside CFurnitureBrowserDlg. Mouse input
 * goes straight to the view's handler, every modal dialog passes through ModalDialogs so a test
 * can count it and choose whether it runs, and drawing is judged by counting model pixels in the
 * view's shown frame after waiting for it. The fixture gives each test a shown 300 by 300 parent
 * frame.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/slider.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "StarterLibraryDocument.h"
#include "document/HousDoc.h"
#include "library/ModelViewerRules.h"
#include "library/ui/FurnitureBrowserDlg.h"
#include "library/ui/ModelWndFrame.h"
#include "library/ui/ModelWndView.h"
#include "library/ui/ObjectViewDlg.h"
#include "objects/ModelObject.h"
#include "support/ControlEvents.h"
#include "support/GuiEventLoop.h"
#include "support/ModelViewerPixels.h"

namespace {

using namespace starter_library_test;
using namespace std::chrono_literals;

constexpr float kPi = CModelViewerMotion::kPi;

// Every modal dialog goes to the test before it runs.
class ModalDialogs : public wxModalDialogHook {
public:
    ModalDialogs() { Register(); }
    ~ModalDialogs() override { Unregister(); }

    // wxID_NONE lets the dialog run; anything else ends it at once.
    std::function<int(wxDialog&)> take = [](wxDialog&) { return wxID_CANCEL; };
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override {
        ++shown;
        return take(*dialog);
    }
    void Exit(wxDialog*) override {}
};

// Builds a mouse event carrying the given button states and processes it synchronously, so its
// effects can be checked on return.
void SendMouse(wxWindow& window, wxEventType type, int x, int y, bool left, bool right) {
    wxMouseEvent event(type);
    event.SetEventObject(&window);
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = left;
    event.m_rightDown = right;
    window.GetEventHandler()->ProcessEvent(event);
}

using test_support::CountModelPixels;

// Compares size and the RGB bytes, three per pixel, leaving alpha out.
bool SamePicture(const wxBitmap& a, const wxBitmap& b) {
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    return x.GetSize() == y.GetSize() &&
           std::equal(x.GetData(), x.GetData() + x.GetWidth() * x.GetHeight() * 3, y.GetData());
}

class ModelViewerTest : public StarterLibraryDocumentTest {
protected:
    void SetUp() override {
        StarterLibraryDocumentTest::SetUp();
        // After a fatal failure in the base SetUp no frame is made; TearDown then finds m_frame
        // null and destroys nothing.
        if (HasFatalFailure()) {
            return;
        }
        m_frame = new wxFrame(nullptr, wxID_ANY, "views", wxPoint(20, 20), wxSize(300, 300));
        m_frame->Show();
    }

    void TearDown() override {
        if (m_frame != nullptr) {
            m_frame->Destroy();
        }
        StarterLibraryDocumentTest::TearDown();
    }

    std::string Chair() const { return (m_folder.Path() / "SModel/01桌椅/餐椅.qvx").string(); }

    wxFrame* m_frame = nullptr;
    ModalDialogs m_dialogs;
};

TEST_F(ModelViewerTest, ObjectViewZoomsMovesByTheRightButtonAndSoftens) {
    // The turntable is on, yet this viewer stands still.
    m_doc->Settings().previewTurn = 1;
    CObjectViewDlg dialog(m_frame, Chair(), m_doc.get());
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "物件檢視視窗");
    // Let the object view itself run; once inside, any further dialog is cancelled again.
    m_dialogs.take = [](wxDialog&) { return wxID_NONE; };
    const int result = RunModal(dialog, [&] {
        m_dialogs.take = [](wxDialog&) { return wxID_CANCEL; };
        CModelWndView* view = dialog.GetModelFrame()->GetView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetName(), "Viewer");
        EXPECT_EQ(view->GetId(), CModelWndView::kViewerId);
        ASSERT_NE(view->GetModel(), nullptr);
        EXPECT_FALSE(view->IsTurning());
        ASSERT_TRUE(WaitFor([&] { return CountModelPixels(view->GetShownFrame()) > 500; }))
            << CountModelPixels(view->GetShownFrame());

        auto* slider = dynamic_cast<wxSlider*>(dialog.FindWindow(CObjectViewDlg::kZoomSliderId));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetMin(), -10);
        EXPECT_EQ(slider->GetMax(), 10);
        EXPECT_EQ(slider->GetValue(), 0);
        const int normal = CountModelPixels(view->GetShownFrame());
        // Position -10 shrinks the model to about 0.1615, so fewer pixels show; back at 0 the
        // count returns exactly.
        MoveSlider(dialog, CObjectViewDlg::kZoomSliderId, -10);
        EXPECT_NEAR(view->GetModelScale(), 0.1615f, 1e-3f);
        ASSERT_TRUE(WaitFor([&] { return CountModelPixels(view->GetShownFrame()) < normal; }));
        MoveSlider(dialog, CObjectViewDlg::kZoomSliderId, 0);
        EXPECT_FLOAT_EQ(view->GetModelScale(), 1.0f);
        ASSERT_TRUE(WaitFor([&] { return CountModelPixels(view->GetShownFrame()) == normal; }));

        // The right button drags the model; a double click opens nothing.
        const float x = view->GetModel()->GetPosition().x;
        SendMouse(*view, wxEVT_RIGHT_DOWN, 100, 100, false, true);
        SendMouse(*view, wxEVT_MOTION, 110, 100, false, true);
        SendMouse(*view, wxEVT_MOTION, 120, 100, false, true);
        // Two 10-pixel steps move 6 each, 12 in all, along x.
        EXPECT_FLOAT_EQ(view->GetModel()->GetPosition().x, x + 12.0f);
        SendMouse(*view, wxEVT_LEFT_DCLICK, 100, 100, false, false);
        // Still one: the count is the object view itself, so the double click opened nothing.
        EXPECT_EQ(m_dialogs.shown, 1);

        // "圓滑" shows the picture softened, until the model next changes.
        ASSERT_TRUE(WaitFor([&] { return CountModelPixels(view->GetShownFrame()) > 500; }));
        const wxBitmap sharp = view->GetShownFrame();
        Click(dialog, CObjectViewDlg::kSmoothId);
        EXPECT_FALSE(SamePicture(sharp, view->GetShownFrame()));
        EXPECT_GT(CountModelPixels(view->GetShownFrame()), 500);
        // A repaint with the model unchanged keeps the softened picture.
        view->Refresh();
        DrainEvents();
        EXPECT_FALSE(SamePicture(sharp, view->GetShownFrame()));
        Click(dialog, CObjectViewDlg::kExitId);
    });
    // The exit button ends the dialog with wxID_OK.
    EXPECT_EQ(result, wxID_OK);
}

// A zero-size frame creates no view, so the load waits; once sized, the view fills the client area
// and loads the path asked for.
TEST_F(ModelViewerTest, AModelAskedForBeforeTheViewerHasRoomShowsOnceItHas) {
    auto* frame = new CModelWndFrame(m_frame, wxID_ANY, m_doc.get(), wxPoint(0, 0), wxSize(0, 0));
    frame->LoadModel(Chair());
    EXPECT_EQ(frame->GetView(), nullptr);
    EXPECT_EQ(frame->GetModel(), nullptr);
    frame->SetSize(160, 120);
    Settle();
    ASSERT_NE(frame->GetView(), nullptr);
    EXPECT_EQ(frame->GetView()->GetName(), "Viewer");
    EXPECT_EQ(frame->GetView()->GetSize(), frame->GetClientSize());
    ASSERT_NE(frame->GetModel(), nullptr);
    EXPECT_EQ(frame->GetView()->GetModelPath(), Chair());
}

TEST_F(ModelViewerTest, BrowserPreviewTurnsByTheLeftButtonAndTheSettingOnly) {
    m_doc->Settings().previewTurn = 0;
    CFurnitureBrowserDlg browser(*m_doc, kBrowserModeAdd, m_frame);
    browser.Show();
    Settle();
    ShowCategory(browser, kLargeCategory);
    CModelWndView* view = browser.GetPreview()->GetView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetModel(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return CountModelPixels(view->GetShownFrame()) > 300; }));

    // Without PREVIEWTURN the model stands still.
    EXPECT_FALSE(view->IsTurning());
    // 300 ms of events pass with the yaw still 0, so nothing turns the model by itself.
    std::this_thread::sleep_for(300ms);
    DrainEvents();
    EXPECT_FLOAT_EQ(view->GetMotion().GetYaw(), 0.0f);

    // Dragged left by 10 pixels it turns by 1 / pi, within the circle.
    SendMouse(*view, wxEVT_LEFT_DOWN, 100, 90, true, false);
    SendMouse(*view, wxEVT_MOTION, 90, 90, true, false);
    EXPECT_NEAR(view->GetMotion().GetYaw(), 2.0f * kPi - 1.0f / kPi, 1e-4f);
    // While an entry is being placed the mouse does nothing here.
    m_doc->GetPlacement().inProgress = 1;
    SendMouse(*view, wxEVT_MOTION, 80, 90, true, false);
    SendMouse(*view, wxEVT_LEFT_DCLICK, 80, 90, false, false);
    EXPECT_NEAR(view->GetMotion().GetYaw(), 2.0f * kPi - 1.0f / kPi, 1e-4f);
    EXPECT_EQ(m_dialogs.shown, 0);
    m_doc->GetPlacement().inProgress = 0;
    // A move with no button pressed releases the left-button hold.
    SendMouse(*view, wxEVT_MOTION, 80, 90, false, false);

    // A double click opens the object view on the same model.
    std::string viewed;
    // Records which model the opened object view shows, then cancels it.
    m_dialogs.take = [&](wxDialog& dialog) {
        if (auto* objectView = dynamic_cast<CObjectViewDlg*>(&dialog)) {
            CModelWndView* inner = objectView->GetModelFrame()->GetView();
            viewed = inner != nullptr && inner->GetModel() != nullptr ? inner->GetModelPath()
                                                                      : "no model";
        }
        return wxID_CANCEL;
    };
    SendMouse(*view, wxEVT_LEFT_DCLICK, 80, 90, false, false);
    EXPECT_EQ(m_dialogs.shown, 1);
    EXPECT_EQ(viewed, view->GetModelPath());

    // "旋轉" starts the turntable: the model turns by itself.
    auto* turn = static_cast<wxCheckBox*>(browser.FindWindow(CLibraryBrowserDlg::kTurnId));
    turn->SetValue(true);
    Send(browser, CLibraryBrowserDlg::kTurnId, wxEVT_CHECKBOX);
    EXPECT_TRUE(view->IsTurning());
    const float before = view->GetMotion().GetYaw();
    // Waits until the turntable has changed the yaw.
    EXPECT_TRUE(WaitFor([&] { return view->GetMotion().GetYaw() != before; }));
    turn->SetValue(false);
    Send(browser, CLibraryBrowserDlg::kTurnId, wxEVT_CHECKBOX);
    EXPECT_FALSE(view->IsTurning());
    browser.Destroy();
}

}  // namespace
