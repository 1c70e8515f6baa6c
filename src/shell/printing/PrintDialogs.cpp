#include "shell/printing/PrintDialogs.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/weakref.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/PrintService.h"
#include "foundation/Prompt.h"
#include "platform/draw/PrinterDrawContext.h"
#include "shell/menus/CommandIds.h"
#include "shell/printing/ProgramPrintData.h"
#include "shell/progress/PumpedOperation.h"

namespace {

wxWindow* MainWindow() {
    return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

// The cairo context under a printer's DC or under the bitmap a preview
// paints.
cairo_t* CairoOf(wxDC& dc) {
    if (wxGraphicsContext* context = dc.GetGraphicsContext()) {
        return static_cast<cairo_t*>(context->GetNativeContext());
    }
    return static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
}

// Puts the page's origin on the paper's corner. wxGTK 3.2.2 moves the
// origin of a landscape page by the difference of two paper margins, so the
// paper showed the page about 8 mm to the right and cut off its right edge.
// The printer's surface is the paper itself, so an unscaled page belongs
// with its corner on the surface's origin; a page the print dialog scaled
// (a zoom, several pages a sheet) is left where the toolkit put it.
void PlacePageOnPaper(cairo_t* cr, int pageWidth, int pageHeight, int dpi) {
    if (dpi <= 0) {
        return;
    }
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const double pointsPerPixel = 72.0 / dpi;
    const double scale = std::hypot(matrix.xx, matrix.yx);
    if (std::abs(scale - pointsPerPixel) > pointsPerPixel * 1e-3) {
        return;
    }
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    for (const double x : {0.0, double(pageWidth)}) {
        for (const double y : {0.0, double(pageHeight)}) {
            double deviceX = x;
            double deviceY = y;
            cairo_matrix_transform_point(&matrix, &deviceX, &deviceY);
            left = std::min(left, deviceX);
            top = std::min(top, deviceY);
        }
    }
    matrix.x0 -= left;
    matrix.y0 -= top;
    cairo_set_matrix(cr, &matrix);
}

// A job's pages for the toolkit's printer and preview. Drawing is in the
// printer's pixels on both: a preview page is the printer's page scaled
// down.
class CDrawPrintout : public wxPrintout {
public:
    explicit CDrawPrintout(IPrintout& job)
        : wxPrintout(wxString::FromUTF8(job.GetTitle())), m_job(job) {}

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override {
        *minPage = *pageFrom = 1;
        *maxPage = *pageTo = m_job.GetPageCount();
    }
    bool HasPage(int page) override { return page >= 1 && page <= m_job.GetPageCount(); }
    void OnBeginPrinting() override { m_begun = false; }

    bool OnPrintPage(int page) override {
        const bool printed = PrintPage(page);
        m_failed = m_failed || !printed;
        return printed;
    }

    // The toolkit's printer goes on after a page that failed.
    bool Failed() const { return m_failed; }

private:
    bool PrintPage(int page) {
        wxDC* dc = GetDC();
        int pageWidth = 0;
        int pageHeight = 0;
        GetPageSizePixels(&pageWidth, &pageHeight);
        int dpiX = 0;
        int dpiY = 0;
        GetPPIPrinter(&dpiX, &dpiY);
        if (dc == nullptr || pageWidth <= 0 || pageHeight <= 0) {
            return false;
        }
        const wxSize size = dc->GetSize();
        dc->SetDeviceOrigin(0, 0);
        dc->SetLogicalOrigin(0, 0);
        dc->SetUserScale(double(size.x) / pageWidth, double(size.y) / pageHeight);
        cairo_t* cr = CairoOf(*dc);
        if (!IsPreview() && cr != nullptr) {
            PlacePageOnPaper(cr, pageWidth, pageHeight, dpiY);
        }
        std::unique_ptr<draw::PrinterDrawContext> context =
            draw::PrinterDrawContext::OnCairo(cr, {pageWidth, pageHeight}, dpiY, IsPreview());
        if (!context) {
            return false;
        }
        if (!m_begun) {
            m_job.OnBeginPrinting(*context);
            m_begun = true;
        }
        return m_job.PrintPage(*context, page);
    }

    IPrintout& m_job;
    bool m_begun = false;
    bool m_failed = false;
};

// Owns the job its two printouts draw.
class CProgramPreview : public wxPrintPreview {
public:
    explicit CProgramPreview(std::unique_ptr<IPrintout> job, wxPrintDialogData* data)
        : CProgramPreview(job.get(), data) {
        m_job = std::move(job);
    }

    // The preview closes and the main frame's print command prints what it
    // showed.
    bool Print(bool) override {
        wxWeakRef<wxFrame> preview(GetFrame());
        wxTheApp->CallAfter([preview] {
            if (preview) {
                preview->Close(true);
            }
            if (wxWindow* main = MainWindow()) {
                wxCommandEvent command(wxEVT_MENU, cmd::kPreviewPrintButton);
                command.SetEventObject(main);
                main->ProcessWindowEvent(command);
            }
        });
        return true;
    }

private:
    CProgramPreview(IPrintout* job, wxPrintDialogData* data)
        : wxPrintPreview(new CDrawPrintout(*job), new CDrawPrintout(*job), data) {}

    std::unique_ptr<IPrintout> m_job;
};

class CWxPrintService : public IPrintService {
public:
    PrintOutcome Print(IPrintout& job) override {
        wxPrintDialogData dialogData(ProgramPrintData());
        wxPrinter printer(&dialogData);
        CDrawPrintout printout(job);
        bool printed = false;
        {
            CPumpedOperation inputWaits(nullptr);
            printed = printer.Print(MainWindow(), &printout, true);
        }
        // What the dialog changed holds for this job only: the program's
        // paper belongs to the page setup and the print settings.
        if (printed && !printout.Failed()) {
            return PrintOutcome::Printed;
        }
        return !printed && wxPrinter::GetLastError() == wxPRINTER_CANCELLED
                   ? PrintOutcome::Cancelled
                   : PrintOutcome::Failed;
    }

    bool Preview(std::unique_ptr<IPrintout> printout) override {
        return ShowPreviewWindow(std::move(printout));
    }
};

CWxPrintService& ProgramPrintService() {
    static CWxPrintService service;
    return service;
}

}  // namespace

void InstallPrintDialogs() {
    SetPrintService(&ProgramPrintService());
}

void RemovePrintDialogs() {
    SetPrintService(nullptr);
}

bool ShowPreviewWindow(std::unique_ptr<IPrintout> printout) {
    wxPrintDialogData dialogData(ProgramPrintData());
    IPrintout* job = printout.get();
    auto* preview = new CProgramPreview(std::move(printout), &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        ShowMessage("無法執行列印動作", PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    auto* frame = new wxPreviewFrame(preview, MainWindow(), wxString::FromUTF8("預覽列印"));
    // Bound handlers run before the frame's own, which deletes the preview
    // and the job with it.
    frame->Bind(wxEVT_CLOSE_WINDOW, [job](wxCloseEvent& event) {
        event.Skip();
        job->OnPreviewClosed();
    });
    frame->Initialize();
    frame->Show();
    return true;
}
