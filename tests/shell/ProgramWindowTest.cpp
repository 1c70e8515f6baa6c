/*
 * Starts the full main window from a temporary program folder and checks, by reading the screen
 * back, that the 3D view draws its grid over the background while the plan frame sits beside it.
 * The ini written there sets the grid color the screenshot is later searched for. Any prompt
 * raised during start-up fails the test. The 3D view is polled until its engine has a device, then
 * repainted once before the screenshot is taken, so the pixels read back are a finished frame.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <chrono>
#include <thread>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "output/DesktopPaper.h"
#include "plan2d/H2DChild.h"
#include "shell/HousApp.h"
#include "shell/mainframe/MainFrame.h"
#include "support/LightGlyphs.h"
#include "support/TempFolder.h"
#include "view3d/HousView.h"

namespace {

// What the window shows, read back from the screen.
wxImage Screenshot(wxWindow& window) {
    // Copies the client area from the screen DC into a memory bitmap. The bitmap is deselected
    // from the memory DC before conversion so the DC no longer holds it.
    const wxSize size = window.GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC screen(&window);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// A pixel matches when each channel differs from the target by less than 40, which tolerates
// shading and blending. For example, (230, 240, 30) matches yellow (255, 255, 0) with differences
// of 25, 15 and 30.
int CountPixels(const wxImage& image, unsigned char r, unsigned char g, unsigned char b) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (std::abs(image.GetRed(x, y) - r) < 40 && std::abs(image.GetGreen(x, y) - g) < 40 &&
                std::abs(image.GetBlue(x, y) - b) < 40) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

TEST(ProgramWindow, ShowsThe3DGridBesideThePlan) {
    TempFolder home;
    // A yellow grid on the grey-blue background.
    home.Write("zadivav.ini", "[3DView]\r\n3DGRID_COLOR=65535\r\n");
    CopyLightGlyphs(home.Path());
    // A prompt here means start-up hit an unexpected case. Each one is recorded as a failure and
    // answered Ok so the test does not wait.
    CScopedPromptHandlers prompts([](const MessageRequest& request) {
        ADD_FAILURE() << request.text;
        return PromptAnswer::Ok;
    });

    CMainFrame* frame = CHousApp::CreateMainWindow(home.Path());
    frame->Show();
    CHousView* view = frame->Get3DView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(frame->GetPlanFrame(), nullptr);
    // The plan's paper frame has the desktop's paper, not the 0 x 0 of no printer.
    const POINT paper = frame->GetActiveChildDocument()->GetDefaultPaperSize();
    const POINT desktopPaper = GetDesktopPaperSettings().paperSize;
    EXPECT_GT(paper.x, 0);
    EXPECT_EQ(paper.x, desktopPaper.x);
    EXPECT_EQ(paper.y, desktopPaper.y);

    // Polls for up to 20 seconds, refreshing and yielding so paint and idle events can run. The
    // assertion after the loop fails if the device never appears.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (view->GetEngine().GetDevice() == nullptr &&
           std::chrono::steady_clock::now() < deadline) {
        view->Refresh();
        wxTheApp->Yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(view->GetEngine().GetDevice(), nullptr);
    view->RepaintNow();
    wxTheApp->Yield();

    const wxImage shot = Screenshot(*view);
    const int width = shot.GetWidth();
    const int height = shot.GetHeight();
    // For an 800 x 600 view, this needs more than 100 grid-colored pixels and more than 120000
    // background pixels, a quarter of the area.
    EXPECT_GT(CountPixels(shot, 255, 255, 0), 100) << "no grid on screen";
    EXPECT_GT(CountPixels(shot, 150, 150, 200), width * height / 4) << "no background";
    EXPECT_GT(frame->GetPlanFrame()->GetSize().x, 0);

    // Destroy only schedules the frame's deletion, and yielding lets the deletion happen before
    // the test ends.
    frame->Destroy();
    wxTheApp->Yield();
}
