/*
 * Drives the real main window through simulated keys, mouse events and menu commands, and checks
 * what reaches the 3D view, the document and the progress window. The fixture builds the
 * application over a temporary program folder and waits until the 3D view has a device. It then
 * starts a new design and sends every prompt to a handler that records the question text and
 * returns the answer field. Tests set answer before an action and read messages after it. Tests
 * that need file names or progress windows push further scoped handlers for their own scope.
 * Teardown clears the modified flag before a forced close.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/OperationProgress.h"
#include "foundation/Prompt.h"
#include "library/ui/FurnitureBrowserDlg.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/H2DChild.h"
#include "shell/HousApp.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "shell/progress/ProgressDlg.h"
#include "shell/progress/ProgressPacing.h"
#include "shell/progress/ProgressWindow.h"
#include "support/GuiEventLoop.h"
#include "support/KeyPress.h"
#include "support/LightGlyphs.h"
#include "support/TempFolder.h"
#include "view3d/HousView.h"

namespace {

// Gives the window the keyboard focus as a click would: its top-level
// window comes to the front first.
bool FocusWindow(wxWindow& window) {
    // The top-level parent is raised before the window takes focus.
    wxGetTopLevelParent(&window)->Raise();
    window.SetFocus();
    // Success is judged by polling FindFocus until it names this window, not by SetFocus itself;
    // false means focus never arrived within the wait.
    return WaitFor([&] { return wxWindow::FindFocus() == &window; });
}

// The running program over a fresh program folder, with its 3D device.
class MainFrameInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This handler stays in place for the whole test. Each message prompt is recorded and
        // answered with the current value of answer, which tests change between actions.
        m_prompts = std::make_unique<CScopedPromptHandlers>([this](const MessageRequest& request) {
            messages.push_back(request.text);
            return answer;
        });
        // The light glyphs go into the program folder before the main window is created over that
        // folder.
        CopyLightGlyphs(m_home.Path());
        frame = CHousApp::CreateMainWindow(m_home.Path());
        frame->Show();
        view = frame->Get3DView();
        doc = frame->GetActiveChildDocument();
        ASSERT_NE(view, nullptr);
        // The view is refreshed on every poll until its engine reports a device; keys and clicks
        // sent to the view rely on it.
        ASSERT_TRUE(WaitFor([&] {
            view->Refresh();
            return view->GetEngine().GetDevice() != nullptr;
        }));
        // A new design followed by a drain gives each test a settled scene and document.
        frame->NewDesign();
        DrainEvents();
    }
    void TearDown() override {
        // The modified flag is cleared before the forced close, so teardown does not depend on
        // unsaved changes a test left behind.
        doc->SetDesignModified(0);
        frame->Close(true);
        DrainEvents();
    }

    CDesignScene& Scene() { return *view->GetScene(); }
    // Builds the full path of a file inside the temporary program folder.
    std::string Path(const char* name) const { return (m_home.Path() / name).string(); }

    TempFolder m_home;
    std::unique_ptr<CScopedPromptHandlers> m_prompts;
    std::vector<std::string> messages;
    PromptAnswer answer = PromptAnswer::Ok;
    CMainFrame* frame = nullptr;
    CHousView* view = nullptr;
    CHousDoc* doc = nullptr;
};

}  // namespace

TEST_F(MainFrameInputTest, ArrowKeysKeepWalkingTheCameraAndTheFocusStaysInThe3DView) {
    ASSERT_TRUE(FocusWindow(*view));
    // Odd presses send LEFT and even presses send UP, six in all. After each press the focus must
    // still be on the view, so repeated keys must not move it away.
    for (int press = 1; press <= 6; ++press) {
        SCOPED_TRACE(press);
        const CameraPosition before = view->GetCameraPosition();
        const double heading = view->GetCameraHeading();
        PressKey(press % 2 == 0 ? WXK_UP : WXK_LEFT);
        const CameraPosition after = view->GetCameraPosition();
        // The height y is not compared: a press counts if it moved the camera along x or z or
        // changed its heading.
        EXPECT_TRUE(after.x != before.x || after.z != before.z ||
                    view->GetCameraHeading() != heading);
        EXPECT_EQ(wxWindow::FindFocus(), view);
    }
}

TEST_F(MainFrameInputTest, TheFramesKeysWorkFromALibraryBrowser) {
    // A light moved as the 3D view moves a selection: one step to undo.
    CDesignObject* light = Scene().GetObjectList(kLightObjectType).front();
    auto* solid = static_cast<C3DObject*>(light);
    const gfx::Vector3 start = solid->GetPosition();
    Scene().SelectObject(kLightObjectType, light);
    // The same snapshot count opens and closes the edit snapshot. The undo group around it makes
    // the move a single undo step.
    constexpr int kPlacementSnapshots = 3;
    doc->BeginUndoGroup();
    doc->BeginEditSnapshot(kPlacementSnapshots);
    // The first component is 50; the assert below checks that x moved from its start.
    Scene().TransformSelected3DObjects({50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    doc->EndEditSnapshot(kPlacementSnapshots);
    doc->EndUndoGroup();
    ASSERT_NE(solid->GetPosition().x, start.x);

    // No catalogue in this folder: the browser says so and opens empty.
    wxCommandEvent open(wxEVT_MENU, cmd::kAddFurniture);
    // The browser is opened by the frame's own menu command, as a user choosing the menu item
    // would.
    frame->GetEventHandler()->ProcessEvent(open);
    CFurnitureBrowserDlg* browser = nullptr;
    // Each top-level window is scanned, and the last browser found is kept.
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<CFurnitureBrowserDlg*>(window)) {
            browser = found;
        }
    }
    ASSERT_NE(browser, nullptr);
    wxWindow* inBrowser = browser;
    // Focus goes to the first child that is shown, enabled and focusable. The dialog itself is the
    // fallback, so the keys always start inside the browser.
    for (wxWindow* child : browser->GetChildren()) {
        if (child->IsShown() && child->IsEnabled() && child->AcceptsFocus()) {
            inBrowser = child;
            break;
        }
    }
    ASSERT_TRUE(FocusWindow(*inBrowser));

    // Ctrl+Z, pressed while focus is in the browser, must still undo the frame's move and restore
    // x exactly. Ctrl+Y must redo it, and the browser must stay open.
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(solid->GetPosition().x, start.x);
    PressKey('Y', wxMOD_CONTROL);
    EXPECT_NE(solid->GetPosition().x, start.x);
    EXPECT_TRUE(browser->IsShown());
}

TEST_F(MainFrameInputTest, AnAbortConfirmedInTheProgressWindowLeavesTheOpenDesign) {
    const std::string other = Path("other.dg6");
    const std::string house = Path("house.dg6");
    // Pushed over the fixture's handler for this test. The file-name request returns other, and
    // only the one question text compared below is answered Yes.
    CScopedPromptHandlers files(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return request.text == "是否確定中斷?" ? PromptAnswer::Yes : answer;
        },
        [&](const FileNameRequest&) { return std::optional<std::string>(other); });
    // The design is marked modified and then saved through Save As, which must give it the path
    // other.
    doc->SetDesignModified(1);
    wxCommandEvent saveAs(wxEVT_MENU, cmd::kFileSaveAs);
    frame->GetEventHandler()->ProcessEvent(saveAs);
    ASSERT_EQ(doc->GetDesignPath(), other);
    const std::vector<CDesignObject*> lights = Scene().GetObjectList(kLightObjectType);
    // house is a byte copy of the saved design, so loading it reads the same data.
    std::filesystem::copy_file(other, house);

    // The real progress window over a read whose every record takes as long
    // as the window waits to show; its abort button is pressed as soon as it
    // shows, and the question is answered Yes.
    class CSlowRead : public IOperationProgress {
    public:
        CSlowRead(std::unique_ptr<IOperationProgress> window, CMainFrame& frame)
            : m_window(std::move(window)), m_frame(frame) {}
        void StepIt() override {
            // Each record sleeps as long as the window waits before showing, so the real dialog
            // comes up during the read.
            std::this_thread::sleep_for(CProgressPacing::kShowDelay);
            m_window->StepIt();
            CProgressDlg* dialog = nullptr;
            for (wxWindow* shown : wxTopLevelWindows) {
                if (auto* found = dynamic_cast<CProgressDlg*>(shown); found && found->IsShown()) {
                    dialog = found;
                }
            }
            // The click is sent only once. The frame must be disabled while the dialog is up. The
            // click is queued rather than processed, so it is handled from the event loop and not
            // inside this step.
            if (dialog != nullptr && !m_clicked) {
                m_clicked = true;
                EXPECT_FALSE(m_frame.IsEnabled());
                wxWindow* button = dialog->FindWindow(CProgressDlg::kAbortId);
                ASSERT_TRUE(button != nullptr && button->IsShown());
                auto* click = new wxCommandEvent(wxEVT_BUTTON, CProgressDlg::kAbortId);
                click->SetEventObject(button);
                button->GetEventHandler()->QueueEvent(click);
            }
        }

    private:
        std::unique_ptr<IOperationProgress> m_window;
        CMainFrame& m_frame;
        bool m_clicked = false;
    };
    std::vector<std::string> windows;
    // Each progress window is recorded by its text and wrapped in the slow reader over a real
    // dialog.
    CScopedProgressWindowFactory progress(
        [&](const ProgressRequest& request) -> std::unique_ptr<IOperationProgress> {
            windows.push_back(request.text);
            return std::make_unique<CSlowRead>(OpenProgressDialog(request), *frame);
        });
    messages.clear();
    // A confirmed abort must make the load fail after one window and one question. It must keep
    // the old path and the same light objects, clear the abort flag and enable the frame again.
    EXPECT_FALSE(view->LoadDesign(house, false));
    EXPECT_EQ(windows, std::vector<std::string>{"讀取光源資料..."});
    EXPECT_EQ(messages, std::vector<std::string>{"是否確定中斷?"});
    EXPECT_EQ(doc->GetDesignPath(), other);
    EXPECT_EQ(Scene().GetObjectList(kLightObjectType), lights);
    EXPECT_EQ(doc->GetAbort(), 0);
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(MainFrameInputTest, NewDesignResetsTheCameraAndThePlanZoom) {
    const CameraPosition start = view->GetCameraPosition();
    // The camera is moved and turned and the plan is zoomed, so the new design has all three to
    // reset.
    view->SetCameraPosition(start.x + 500.0f, start.y + 100.0f, start.z - 300.0f);
    view->SetCameraAngles(1.0, 0.2);
    IPlanFrame* plan = doc->Get2DFrame();
    ASSERT_NE(plan, nullptr);
    plan->SetZoomLevel(5);
    ASSERT_EQ(plan->GetZoomSelection(), 5);

    // Cleared first, so no unsaved state is pending when the new design starts.
    doc->SetDesignModified(0);
    frame->NewDesign();
    const CameraPosition reset = view->GetCameraPosition();
    EXPECT_EQ(reset.x, start.x);
    EXPECT_EQ(reset.y, start.y);
    EXPECT_EQ(reset.z, start.z);
    // The heading only has to differ from the 1.0 set above.
    EXPECT_NE(view->GetCameraHeading(), 1.0);
    EXPECT_EQ(plan->GetZoomSelection(), 23);  // 100 %
}

namespace {

// Counts the paints of one top-level window and of everything inside it.
class PaintCounter : public wxEventFilter {
public:
    // Registers itself as a global filter for its whole lifetime, and the destructor removes it.
    // An instance must therefore end before its window does.
    explicit PaintCounter(wxWindow& topLevel) : m_topLevel(topLevel) {
        wxEvtHandler::AddFilter(this);
    }
    ~PaintCounter() override { wxEvtHandler::RemoveFilter(this); }

    // Every event in the application passes through here. Only paints whose window has the watched
    // frame as its top-level are counted in all, and the frame's own paints are also counted in
    // ofTopLevel. Event_Skip lets each event go on to its normal handling.
    int FilterEvent(wxEvent& event) override {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (event.GetEventType() == wxEVT_PAINT && window != nullptr &&
            wxGetTopLevelParent(window) == &m_topLevel) {
            ++all;
            if (window == &m_topLevel) {
                ++ofTopLevel;
            }
        }
        return Event_Skip;
    }

    int all = 0;
    int ofTopLevel = 0;

private:
    wxWindow& m_topLevel;
};

}  // namespace

// A load changes the scene, the bars and the panes step by step, and its
// progress window locks and frees the frame; the frame, the 3D view with it,
// paints once the design is in, and then stays still.
TEST_F(MainFrameInputTest, OpeningADesignPaintsTheFrameWhenTheDesignIsIn) {
    const std::string house = Path("house.dg6");
    CScopedPromptHandlers files(
        [this](const MessageRequest&) { return answer; },
        [&](const FileNameRequest&) { return std::optional<std::string>(house); });
    // The new design is saved to house so there is a file to load. A second new design follows, so
    // the load replaces an empty scene.
    wxCommandEvent saveAs(wxEVT_MENU, cmd::kFileSaveAs);
    frame->GetEventHandler()->ProcessEvent(saveAs);
    ASSERT_EQ(doc->GetDesignPath(), house);
    frame->NewDesign();
    DrainEvents();

    PaintCounter paints(*frame);
    std::vector<int> paintsAtEachWindow;
    // The 3D view draws straight to the screen, past the frame's freeze.
    std::vector<bool> sceneHeldAtEachWindow;
    // At each progress window the test records the paint count so far and whether the view's
    // painting is suspended.
    CScopedProgressWindowFactory progress([&](const ProgressRequest& request) {
        paintsAtEachWindow.push_back(paints.all);
        sceneHeldAtEachWindow.push_back(view->IsPaintingSuspended());
        return OpenProgressDialog(request);
    });
    ASSERT_TRUE(frame->GetCommands().LoadChosenDesign(house));
    ASSERT_FALSE(paintsAtEachWindow.empty());
    // Nothing in the frame may paint during the load. The view must be suspended at every window
    // and released once the load returns.
    EXPECT_EQ(paints.all, 0);
    EXPECT_EQ(sceneHeldAtEachWindow, std::vector<bool>(sceneHeldAtEachWindow.size(), true));
    EXPECT_FALSE(view->IsPaintingSuspended());

    // The loop is pumped in 5 ms steps for 800 ms so that deferred paints arrive. The frame itself
    // must then paint at least once and at most three times.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (std::chrono::steady_clock::now() < settled) {
        DrainEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(paints.ofTopLevel, 0);
    EXPECT_LE(paints.ofTopLevel, 3);
}

// A wall drawn in the plan, clicked in the 3D view and deleted with the key:
// No keeps it, Yes takes it, and one Ctrl+Z brings it back.
TEST_F(MainFrameInputTest, DeleteKeyAsksThenTakesTheClickedWallAndCtrlZBringsItBack) {
    IPlanFrame* plan = doc->Get2DFrame();
    ASSERT_NE(plan, nullptr);
    // The wall bar is set to top 260, bottom 0 and thickness 15. The outline below is 15 deep,
    // from 300 to 315.
    plan->SetWallBarText(IPlanFrame::kWallTopEdit, "260");
    plan->SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
    plan->SetWallBarText(IPlanFrame::kWallThicknessEdit, "15");
    // The outline is 4000 long, running from x -2000 to 2000.
    CWallObject* wall = Scene().AddWallFromOutline(
        {{-2000.0, 300.0}, {-2000.0, 315.0}, {2000.0, 315.0}, {2000.0, 300.0}});
    ASSERT_NE(wall, nullptr);
    // The history is cleared, so the undo checks below see only the delete.
    doc->ClearHistoryList(0);
    // The camera sits at x 0, height 150 and 500 back, looking straight ahead. The click at the
    // centre of the view must then select this wall, as the assert below requires.
    view->SetCameraPosition(0.0f, 150.0f, -500.0f);
    view->SetCameraAngles(0.0, 0.0);
    view->UpdateCamera();
    view->RepaintNow();
    DrainEvents();

    const wxSize size = view->GetClientSize();
    // A down event and then an up event at the client centre are sent straight to the view's
    // handler to form one click.
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent click(type);
        click.SetPosition({size.x / 2, size.y / 2});
        click.m_leftDown = type == wxEVT_LEFT_DOWN;
        click.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(click);
    }
    ASSERT_EQ(Scene().Selected(kWallObjectType), std::vector<CDesignObject*>{wall});
    EXPECT_EQ(doc->GetEditMode(), EditMode::kWallSelected);

    const auto walls = [this] { return Scene().GetObjectList(kWallObjectType).size(); };
    ASSERT_TRUE(FocusWindow(*view));
    answer = PromptAnswer::No;
    messages.clear();
    // Answered No, the key must ask exactly one question, keep the wall and leave the undo list
    // empty.
    PressKey(WXK_DELETE);
    EXPECT_EQ(messages, std::vector<std::string>{"確定刪除牆?"});
    EXPECT_EQ(walls(), 1u);
    EXPECT_TRUE(doc->IsUndoEmpty());

    // The wall is selected again before the second delete.
    Scene().SelectObject(kWallObjectType, wall);
    answer = PromptAnswer::Yes;
    ASSERT_TRUE(FocusWindow(*view));
    PressKey(WXK_DELETE);
    EXPECT_EQ(walls(), 0u);
    // One Ctrl+Z must bring back the very same wall object.
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Scene().GetObjectList(kWallObjectType), std::vector<CDesignObject*>{wall});
}
