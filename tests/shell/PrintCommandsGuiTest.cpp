// The print and preview commands of the running program: the plan and the
// 3D view reach the printer as pages that an independent reader takes, and
// the plan's preview shows its one page.

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/prntbase.h>
#include <wx/toplevel.h>

#include <memory>
#include <string>
#include <vector>

#include "FreshMainWindow.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "foundation/DialogSeam.h"
#include "objects/2DLineShape.h"
#include "plan2d/H2DView.h"
#include "platform/draw/DrawContext.h"
#include "shell/menus/CommandIds.h"
#include "shell/printing/PrintDialogs.h"
#include "support/PdfPrintService.h"
#include "support/ScopedEnvironment.h"
#include "view3d/ImageOutputSizeRequest.h"

namespace {

// Sends the menu command straight to the frame's handler, as a menu pick would, then drains
// pending events so work the command queued has finished before the test checks its results.
void RunCommand(CMainFrame* frame, int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    DrainEvents();
}

// A grey value below the midpoint 128 means something was drawn on the otherwise white page; a
// page with no pixels gives false.
bool HasDarkPixel(const GreyPage& page) {
    for (unsigned char pixel : page.pixels) {
        if (pixel < 128) {
            return true;
        }
    }
    return false;
}

// Looks through shown top-level preview frames for their control bar among direct children; null
// means no preview window is open, which the tests use to tell that a preview closed.
wxPreviewControlBar* OpenPreviewBar() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(window); frame && frame->IsShown()) {
            for (wxWindow* child : frame->GetChildren()) {
                if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child)) {
                    return bar;
                }
            }
        }
    }
    return nullptr;
}

// Passes a job on, noting the page width of every page it drew.
class CNotedPages : public IPrintout {
public:
    // The widths vector is held by reference, so the caller's vector must outlive every page this
    // wrapper draws.
    CNotedPages(std::unique_ptr<IPrintout> job, std::vector<int>& widths)
        : m_job(std::move(job)), m_widths(widths) {}
    std::string GetTitle() const override { return m_job->GetTitle(); }
    int GetPageCount() const override { return m_job->GetPageCount(); }
    void OnBeginPrinting(draw::DrawContext& dc) override { m_job->OnBeginPrinting(dc); }
    // A width is noted only for pages the wrapped job reports as drawn; HORZRES is read from the
    // context it drew into, so it is that device's width in its own pixels.
    bool PrintPage(draw::DrawContext& dc, int page) override {
        const bool printed = m_job->PrintPage(dc, page);
        if (printed) {
            m_widths.push_back(dc.GetDeviceCaps(draw::HORZRES));
        }
        return printed;
    }
    void OnPreviewClosed() override { m_job->OnPreviewClosed(); }

private:
    std::unique_ptr<IPrintout> m_job;
    std::vector<int>& m_widths;
};

// Each test gets a fresh main window and one line shape in the design, so printed pages have ink
// on them.
class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        document = window.frame->GetActiveChildDocument();
        ASSERT_NE(document, nullptr);
        auto line = std::make_unique<C2DLineShape>();
        // A horizontal stroke from (0,100) to (100,100) in the plan.
        line->SetPoints(POINT{0, 100}, POINT{100, 100});
        C2DLineShape* raw = line.release();
        document->Get3DView()->GetScene()->AddObjectIfAbsent(raw->GetType(), raw);
    }

    // Member order matters: the temporary folder is made first so the cache variable can point
    // into it, and both exist before the window starts; destruction runs in reverse, closing the
    // window before the variable is restored and the folder removed.
    TempFolder user;
    ScopedEnvironment cache{"XDG_CACHE_HOME", (user.Path() / "cache").string()};
    FreshMainWindow window;
    CHousDoc* document = nullptr;
};

// One print job, one PDF page with ink, and the edit mode back at 0.
TEST_F(PrintCommandsTest, PlanPrintsIntoOnePdfPage) {
    const std::filesystem::path pdf = user.Path() / "plan.pdf";
    CPdfPrintService printer(pdf);
    CScopedPrintService installed(printer);
    RunCommand(window.frame, cmd::kPrintPlan);
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(HasDarkPixel(RenderPdfPage(pdf, 1, 72)));
    EXPECT_EQ(document->GetEditMode(), 0);
}

// The PDF goes into a folder that does not exist, so every job fails and each failure brings up
// one message, answered OK.
TEST_F(PrintCommandsTest, FailedPrinterSaysSoForEitherView) {
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&messages](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    CPdfPrintService printer(user.Path() / "missing" / "page.pdf");
    CScopedPrintService installed(printer);
    RunCommand(window.frame, cmd::kPrintPlan);
    // Opening the 3D preview and pressing its print button is the 3D view's print path, so two
    // jobs are counted: the plan's and this one.
    RunCommand(window.frame, cmd::kPreview3D);
    RunCommand(window.frame, cmd::kPreviewPrintButton);
    EXPECT_EQ(printer.jobs, 2);
    EXPECT_EQ(messages, (std::vector<std::string>{"無法執行列印動作", "無法執行列印動作"}));
    EXPECT_EQ(document->GetEditMode(), 0);
}

// A preview that cannot be opened leaves the program as it was before the
// command: out of the preview's mode, so the main window's close still asks
// to save the changed design.
TEST_F(PrintCommandsTest, APreviewThatCannotOpenLeavesThePreviewModeForEitherView) {
    // For each preview command the service refuses to show the preview; it still records the
    // preview's single page, and the edit mode must be back at 0.
    for (const int command : {cmd::kPreviewPlan, cmd::kPreview3D}) {
        SCOPED_TRACE(command);
        CPdfPrintService printer(user.Path() / "never.pdf");
        // Returning false tells the command that the preview could not be shown.
        printer.onPreview = [](std::unique_ptr<IPrintout>) { return false; };
        CScopedPrintService installed(printer);
        RunCommand(window.frame, command);
        ASSERT_EQ(printer.previewPages.size(), 1u);
        ASSERT_EQ(document->GetEditMode(), 0);

        // A changed design makes the close ask the save question once; answering Cancel must keep
        // the window alive and the design still marked changed.
        document->SetDesignModified(1);
        std::vector<MessageRequest> asked;
        CScopedPromptHandlers prompts([&asked](const MessageRequest& request) {
            asked.push_back(request);
            return PromptAnswer::Cancel;
        });
        EXPECT_FALSE(window.frame->Close());
        DrainEvents();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, "設計案已修改!是否儲存?");
        EXPECT_EQ(asked[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_FALSE(window.frame->IsBeingDeleted());
        EXPECT_EQ(document->GetDesignModified(), 1);
    }
}

// With selection-only printing on and nothing selected, both print and preview stop before the
// print service: the same warning twice, no job and no preview pages.
TEST_F(PrintCommandsTest, SelectionPrintingWithoutASelectionPrintsNothing) {
    auto* plan = dynamic_cast<CH2DView*>(document->Get2DView());
    ASSERT_NE(plan, nullptr);
    plan->State().SetPrintSelectionOnly(1);
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&messages](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    CPdfPrintService printer(user.Path() / "none.pdf");
    CScopedPrintService installed(printer);
    RunCommand(window.frame, cmd::kPrintPlan);
    RunCommand(window.frame, cmd::kPreviewPlan);
    const std::string warning =
        "使用2D選取列印時, 您必須先選取要列印的2D物件才能進行列印或預覽列印!";
    EXPECT_EQ(messages, (std::vector<std::string>{warning, warning}));
    EXPECT_EQ(printer.jobs, 0);
    EXPECT_TRUE(printer.previewPages.empty());
}

// The image size dialog is answered with one tile, no passes and a 320 by 240 picture, keeping the
// render small; the header and company text set on the document must then appear as text in the
// PDF.
TEST_F(PrintCommandsTest, ThreeDViewPrintsWithHeaderAndFooter) {
    document->Settings().headInfo = "Velmora Interiors";
    document->Settings().company = "Lin Studio";
    CScopedDialogRunner<ImageOutputSizeRequest> size([](ImageOutputSizeRequest& request) {
        request.tiles = 1;
        request.passes = 0;
        request.width = 320;
        request.height = 240;
        return true;
    });
    const std::filesystem::path pdf = user.Path() / "view.pdf";
    CPdfPrintService printer(pdf);
    CScopedPrintService installed(printer);
    RunCommand(window.frame, cmd::kPrint3D);
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Velmora Interiors"), std::string::npos) << text;
    EXPECT_NE(text.find("Lin Studio"), std::string::npos) << text;
    EXPECT_TRUE(HasDarkPixel(RenderPdfPage(pdf, 1, 72)));
    // The picture and its scratch folder are gone.
    EXPECT_FALSE(std::filesystem::exists(user.Path() / "cache" / "velmora" / "outtemp"));
}

TEST_F(PrintCommandsTest, PlanPreviewShowsOnePage) {
    CPdfPrintService printer(user.Path() / "preview.pdf");
    std::vector<int> drawnWidths;
    // The printout is wrapped so the width of each drawn page is recorded before the preview
    // window shows it.
    printer.onPreview = [&drawnWidths](std::unique_ptr<IPrintout> printout) {
        return ShowPreviewWindow(std::make_unique<CNotedPages>(std::move(printout), drawnWidths));
    };
    CScopedPrintService installed(printer);
    RunCommand(window.frame, cmd::kPreviewPlan);
    // The service recorded a preview of exactly one page, page 1.
    EXPECT_EQ(printer.previewPages, std::vector<int>{1});
    // The page was drawn in the printer's pixels, not the screen's.
    ASSERT_FALSE(drawnWidths.empty());
    EXPECT_GT(drawnWidths.front(), 2000);
    wxPreviewControlBar* bar = OpenPreviewBar();
    ASSERT_NE(bar, nullptr);
    wxPrintPreviewBase* preview = bar->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsOk());
    // The preview's page range runs from 1 to 1, so it shows only the one page.
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 1);
    // Closing the preview frame, draining events and processing idle time lets the toolkit destroy
    // the frame, after which no preview bar may be found.
    wxGetTopLevelParent(bar)->Close(true);
    DrainEvents();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(OpenPreviewBar(), nullptr);
}

// The preview's print button prints what the preview showed: the 3D view
// as a picture, the plan as lines.
TEST_F(PrintCommandsTest, PreviewPrintButtonPrintsThePreviewedView) {
    // Pairs a preview command with the number of images pdfimages lists in the printed PDF: one
    // picture for the 3D view, none for the plan's lines.
    struct Case {
        int previewCommand;
        int pictures;
    };
    for (const Case& c : {Case{cmd::kPreview3D, 1}, Case{cmd::kPreviewPlan, 0}}) {
        SCOPED_TRACE(c.previewCommand);
        // The file name carries the command id, so each case writes its own PDF.
        const std::filesystem::path pdf =
            user.Path() / ("button" + std::to_string(c.previewCommand) + ".pdf");
        CPdfPrintService printer(pdf);
        printer.onPreview = [](std::unique_ptr<IPrintout> printout) {
            return ShowPreviewWindow(std::move(printout));
        };
        CScopedPrintService installed(printer);
        RunCommand(window.frame, c.previewCommand);
        wxPreviewControlBar* bar = OpenPreviewBar();
        ASSERT_NE(bar, nullptr);
        // Printing from the preview object is what its print button does; afterwards the preview
        // must be closed, and one job and one page written.
        bar->GetPrintPreview()->Print(true);
        DrainEvents();
        wxTheApp->ProcessIdle();
        EXPECT_EQ(OpenPreviewBar(), nullptr);
        EXPECT_EQ(printer.jobs, 1);
        EXPECT_EQ(PdfPageCount(pdf), 1);
        const std::string images = PopplerOutput("/usr/bin/pdfimages -list '" + pdf.string() + "'");
        // Two header lines, then one line a picture.
        int lines = 0;
        // pdfimages -list prints two header lines and then one line per image, so 3 newlines means
        // 1 picture.
        for (char ch : images) {
            lines += ch == '\n' ? 1 : 0;
        }
        EXPECT_EQ(lines - 2, c.pictures) << images;
        EXPECT_EQ(document->GetEditMode(), 0);
    }
}

}  // namespace
