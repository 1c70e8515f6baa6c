// The "空間資訊" window beside the running program: placed at the right of
// the screen, closed by nobody but hidden by the document, and showing a
// local page.

#include <wx/display.h>

#include <fstream>

#include "FreshMainWindow.h"
#include "shell/html/HTMViewerChild.h"
#include "shell/html/HtmlViewerPlacement.h"

TEST(HtmlViewer, DocumentHidesTheWindowThatTheUserCannotClose) {
    FreshMainWindow window;
    CHousDoc* document = window.frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    auto* viewer = new CHTMViewerChild(window.frame, *document);
    viewer->Show();
    DrainEvents();

    EXPECT_EQ(viewer->GetTitle().utf8_string(), "空間資訊");
    EXPECT_FALSE(viewer->HasFlag(wxCLOSE_BOX));
    const HtmlViewerPlacement place =
        GetHtmlViewerPlacement(wxDisplay(0u).GetGeometry().GetWidth());
    EXPECT_EQ(viewer->GetSize(), wxSize(place.width, place.height));
    EXPECT_FALSE(viewer->Close());
    EXPECT_TRUE(viewer->IsShown());

    const std::filesystem::path page = window.home.Path() / "room.ade";
    std::ofstream(page) << "<html><body><p>客廳</p></body></html>";
    viewer->GetView()->Navigate(page.string());
    web::IWebPage* browser = viewer->GetView()->GetBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(WaitFor([&] {
        return !browser->IsBusy() && browser->PageSource().find("<p>客廳</p>") != std::string::npos;
    }));
    // The page is not the design's: updates leave it as it is.
    document->UpdateAllViews(2100);

    document->HideHtmlViewerFrame();
    EXPECT_FALSE(viewer->IsShown());
    viewer->GetView()->ActivateFrame();
    EXPECT_TRUE(viewer->IsShown());

    viewer->Destroy();
    DrainEvents();
    // Gone from the document with its window.
    document->HideHtmlViewerFrame();
}
