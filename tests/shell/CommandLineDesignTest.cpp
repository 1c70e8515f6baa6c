/*
 * Checks that a design path passed to a new main window with OpenDesignWhenShown opens only after
 * the window is shown and its 3D view has set itself up. The fixture installs prompt handlers for
 * the whole test. Message prompts are recorded in messages and answered Ok. File-name prompts are
 * answered with a path inside a fresh temporary home folder. The first test saves a design with
 * camera and wireframe settings through one window, closes it, then reopens it in a second window
 * and compares title, camera, path and modified flag. The second test opens a path that was never
 * written and expects one message naming it, with the empty design kept.
 */
#include "shell/CommandLineDesign.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "shell/HousApp.h"
#include "shell/mainframe/MainFrame.h"
#include "support/LightGlyphs.h"
#include "support/TempFolder.h"
#include "view3d/HousView.h"

namespace {

// With no design the frame's title is this string alone; with one, " - " and the design path
// follow it, as built in the first test.
constexpr const char* kProductTitle = "Velmora創業版";

// Runs the event loop until the condition holds or 20 seconds have passed.
bool RunUntil(wxWindow& window, const std::function<bool()>& done) {
    // The loop stops as soon as done holds; the return evaluates done once more, so a condition
    // that turns true at the deadline still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // Refresh each pass makes the window repaint, and the yield and pending-event calls
        // dispatch that and any queued work; the 20 ms sleep keeps the poll from spinning.
        window.Refresh();
        wxTheApp->Yield();
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// The frame goes with its document before the next one is made: there is
// one document in a run.
void CloseFrame(CMainFrame* frame) {
    // wxWidgets defers deleting a destroyed top-level window to idle time, so the dispatch loop
    // and ProcessIdle are what actually remove it before the next frame is created.
    frame->Destroy();
    wxTheApp->Yield();
    while (wxTheApp->Pending()) {
        wxTheApp->Dispatch();
    }
    wxTheApp->ProcessIdle();
}

class CommandLineDesignTest : public ::testing::Test {
protected:
    CommandLineDesignTest()
        : m_prompts(
              [this](const MessageRequest& request) {
                  messages.push_back(request.text);
                  return PromptAnswer::Ok;
              },
              [this](const FileNameRequest&) -> std::optional<std::string> { return design; }) {
        CopyLightGlyphs(home.Path());
    }

    TempFolder home;
    // The folder is new for each test, so in the second test this file does not exist and opening
    // it fails.
    std::string design = (home.Path() / "house.dg6").string();
    std::vector<std::string> messages;

private:
    // Declared last, so home, design and messages are already built when the handlers that capture
    // this are installed.
    CScopedPromptHandlers m_prompts;
};

TEST_F(CommandLineDesignTest, DesignOpensWithItsCameraOnceTheViewHasSetItselfUp) {
    // A design saved through the 3D view of one run...
    CMainFrame* first = CHousApp::CreateMainWindow(home.Path());
    first->Show();
    CHousView* view = first->Get3DView();
    // The camera setters are called only once the engine has a device, which marks the view as set
    // up.
    ASSERT_TRUE(RunUntil(*first, [view] { return view->GetEngine().GetDevice() != nullptr; }));
    view->SetCameraAngles(0.5, 0.25);
    view->SetCameraPosition(10.0f, 20.0f, -300.0f);
    view->SetWireframe(true);
    // Marking the design modified gives the save something to do; after it the flag must be back
    // at 0.
    first->GetActiveChildDocument()->SetDesignModified(1);
    ASSERT_TRUE(view->SaveDesign(0));
    EXPECT_EQ(first->GetActiveChildDocument()->GetDesignPath(), design);
    EXPECT_EQ(first->GetActiveChildDocument()->GetDesignModified(), 0);
    CloseFrame(first);

    // ...is asked for before the next run's window is on screen, and opens
    // once its view is set up, with the camera it was saved with.
    CMainFrame* second = CHousApp::CreateMainWindow(home.Path());
    // The open is requested before Show; the title wait below is what shows it finished after the
    // window came up.
    OpenDesignWhenShown(*second, design);
    second->Show();
    const std::string title = std::string(kProductTitle) + " - " + design;
    EXPECT_TRUE(RunUntil(*second, [&] { return second->GetTitle().utf8_string() == title; }));
    EXPECT_TRUE(messages.empty());
    view = second->Get3DView();
    const CameraPosition eye = view->GetCameraPosition();
    EXPECT_EQ(eye.x, 10.0f);
    EXPECT_EQ(eye.y, 20.0f);
    EXPECT_EQ(eye.z, -300.0f);
    // Only the heading is compared, as a float because it is stored as a double; the second angle
    // passed to SetCameraAngles is not checked.
    EXPECT_FLOAT_EQ(static_cast<float>(view->GetCameraHeading()), 0.5f);
    EXPECT_TRUE(view->IsWireframe());
    EXPECT_EQ(second->GetActiveChildDocument()->GetDesignPath(), design);
    EXPECT_EQ(second->GetActiveChildDocument()->GetDesignModified(), 0);
    CloseFrame(second);
}

TEST_F(CommandLineDesignTest, FileThatCannotBeOpenedIsNamedAndTheEmptyDesignStays) {
    CMainFrame* frame = CHousApp::CreateMainWindow(home.Path());
    OpenDesignWhenShown(*frame, design);
    frame->Show();
    // Waiting on messages rather than the title, since a failed open leaves the title unchanged.
    ASSERT_TRUE(RunUntil(*frame, [&] { return !messages.empty(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(design), std::string::npos) << messages[0];
    EXPECT_EQ(frame->GetTitle().utf8_string(), kProductTitle);
    EXPECT_EQ(frame->GetActiveChildDocument()->GetDesignPath(), "");
    // The failed open still leaves the 3D view set up with a device.
    EXPECT_NE(frame->Get3DView()->GetEngine().GetDevice(), nullptr);
    CloseFrame(frame);
}

}  // namespace
