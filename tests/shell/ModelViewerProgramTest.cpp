// The single-model viewer of the running program, used as a person uses it:
// the furniture browser opened from the menu, a chair chosen, its turning
// preview double-clicked, and the object view that opens shows the chair.

#include <wx/button.h>

#include "RoomProgramFixture.h"
#include "library/ui/FurnitureBrowserDlg.h"
#include "library/ui/ModelWndFrame.h"
#include "library/ui/ModelWndView.h"
#include "library/ui/ObjectViewDlg.h"
#include "support/ModelViewerPixels.h"

namespace {

using namespace room_program;

using test_support::CountModelPixels;

using ModelViewerProgramTest = RoomProgramTest;

TEST_F(ModelViewerProgramTest, DoubleClickOnTheBrowsersPreviewOpensTheObjectViewWithTheModel) {
    Menu('e', 'f');  // 編輯 > 3D-新增傢俱
    CFurnitureBrowserDlg* browser = nullptr;
    // The browser is found among top-level windows by type; if several match, the last one wins.
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<CFurnitureBrowserDlg*>(window)) {
            browser = found;
        }
    }
    ASSERT_NE(browser, nullptr) << Messages();
    ASSERT_TRUE(WaitFor([&] { return browser->IsShownOnScreen(); }));
    const std::string chair = doc->GetModelFolder() + "/01桌椅/餐椅.qvx";
    // The preview must show more than 300 model pixels before the double click, so the click lands
    // on a drawn model.
    ASSERT_TRUE(browser->ShowEntryOfFile(chair));
    CModelWndView* preview = browser->GetPreview()->GetView();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitFor([&] { return CountModelPixels(preview->GetShownFrame()) > 300; }));

    int opened = 0;
    std::string shownPath;
    int shownPixels = 0;
    // Every modal dialog goes through take: anything but the object view is a failure and answered
    // with cancel; the object view is counted and its checks queued with CallAfter, to run while
    // it is open.
    dialogs.take = [&](wxDialog& dialog) {
        auto* objectView = dynamic_cast<CObjectViewDlg*>(&dialog);
        if (objectView == nullptr) {
            ADD_FAILURE() << "a dialog was shown: " << dialog.GetTitle().utf8_string();
            return wxID_CANCEL;
        }
        ++opened;
        objectView->CallAfter([&, objectView] {
            EXPECT_EQ(objectView->GetTitle().utf8_string(), "物件檢視視窗");
            CModelWndView* view = objectView->GetModelFrame()->GetView();
            if (view != nullptr) {
                // The object view must draw more than 1000 model pixels before its path and pixel
                // count are recorded.
                WaitFor([&] {
                    return view->IsShownOnScreen() &&
                           CountModelPixels(view->GetShownFrame()) > 1000;
                });
                shownPath = view->GetModelPath();
                shownPixels = CountModelPixels(view->GetShownFrame());
            }
            ClickOn(*objectView->FindWindow(CObjectViewDlg::kExitId));
            // If the exit button does not end the modal run, EndModal ends it, so the test does
            // not wait forever.
            if (!WaitFor([&] { return !objectView->IsModal(); })) {
                ADD_FAILURE() << "\"結束\" left the window open";
                objectView->EndModal(wxID_CANCEL);
            }
        });
        return wxID_NONE;
    };
    wxUIActionSimulator mouse;
    mouse.MouseMove(preview->ClientToScreen(
        wxPoint(preview->GetClientSize().x / 2, preview->GetClientSize().y / 2)));
    DrainEvents();
    mouse.MouseDblClick();
    // Both the open count and the recorded path must arrive, which happens only after the queued
    // checks have run.
    ASSERT_TRUE(WaitFor([&] { return opened == 1 && !shownPath.empty(); })) << Messages();
    // take is cleared before the browser closes, so later dialogs do not reach a lambda that
    // refers to this test's locals.
    dialogs.take = {};
    EXPECT_EQ(shownPath, preview->GetModelPath());
    EXPECT_GT(shownPixels, 1000);
    EXPECT_TRUE(messages.empty()) << Messages();
    ClickOn(*browser->FindWindow(CLibraryBrowserDlg::kExitId));
}

}  // namespace
