#pragma once

#include <memory>
#include <string>

namespace draw {
class DrawContext;
}

// A print job's pages, drawn on a printer's drawing context: the plan, the
// 3D view, text lines, a picture. The job knows nothing of the printer or
// of the windows that preview it.
class IPrintout {
public:
    virtual ~IPrintout() = default;

    // The document name the printer queue shows.
    virtual std::string GetTitle() const = 0;
    // Pages 1 .. count, every one printed.
    virtual int GetPageCount() const = 0;
    // Once before the pages of each printing or preview rendering, on the
    // context of the first page.
    virtual void OnBeginPrinting(draw::DrawContext& /*dc*/) {}
    // False fails the job.
    virtual bool PrintPage(draw::DrawContext& dc, int page) = 0;
    // The preview window that showed the pages was closed.
    virtual void OnPreviewClosed() {}
};

enum class PrintOutcome { Printed, Cancelled, Failed };

// The one seam through which printouts reach a printer or a preview. The
// shell installs the print dialog and the preview window; tests install a
// printer that writes PDF files.
class IPrintService {
public:
    virtual ~IPrintService() = default;
    // Asks for the printer and prints every page. Input waits meanwhile.
    virtual PrintOutcome Print(IPrintout& printout) = 0;
    // Shows the pages in a preview window that keeps the printout; its
    // print button prints again through the main frame's command. False
    // when no preview could be shown.
    virtual bool Preview(std::unique_ptr<IPrintout> printout) = 0;
};

// Without a service nothing prints: the job fails and says so on stderr.
PrintOutcome RunPrintJob(IPrintout& printout);
bool ShowPrintPreview(std::unique_ptr<IPrintout> printout);

// The service stays the caller's; null removes it. Returns the one before.
IPrintService* SetPrintService(IPrintService* service);

// Installs a service for the lifetime of a scope (tests).
class CScopedPrintService {
public:
    explicit CScopedPrintService(IPrintService& service) : m_previous(SetPrintService(&service)) {}
    ~CScopedPrintService() { SetPrintService(m_previous); }
    CScopedPrintService(const CScopedPrintService&) = delete;
    CScopedPrintService& operator=(const CScopedPrintService&) = delete;

private:
    IPrintService* m_previous;
};
