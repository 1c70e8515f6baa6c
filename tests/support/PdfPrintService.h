#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/PrintService.h"
#include "platform/draw/PdfDrawContext.h"
#include "support/PdfReadBack.h"

// A printer that writes each job into a PDF file at 600 dpi on A4 paper,
// as the desktop's printers never can in a headless run. A job that fails
// leaves no file. Previews are counted and handed to onPreview when set.
class CPdfPrintService : public IPrintService {
public:
    static constexpr double kA4WidthPoints = 595.0;
    static constexpr double kA4HeightPoints = 842.0;

    explicit CPdfPrintService(std::filesystem::path target, double widthPoints = kA4WidthPoints,
                              double heightPoints = kA4HeightPoints)
        : m_target(std::move(target)), m_width(widthPoints), m_height(heightPoints) {}

    PrintOutcome Print(IPrintout& printout) override {
        ++jobs;
        const int pages = printout.GetPageCount();
        bool printed = pages > 0;
        {
            draw::PdfDrawContext dc(m_target.string(), m_width, m_height, 600);
            if (dc.Ok()) {
                printout.OnBeginPrinting(dc);
                for (int page = 1; printed && page <= pages; ++page) {
                    if (page > 1) {
                        dc.EndPage();
                    }
                    printed = printout.PrintPage(dc, page);
                }
            }
            printed = dc.Close() && printed;
        }
        if (!printed) {
            std::error_code ignored;
            std::filesystem::remove(m_target, ignored);
            return PrintOutcome::Failed;
        }
        return PrintOutcome::Printed;
    }

    bool Preview(std::unique_ptr<IPrintout> printout) override {
        previewPages.push_back(printout->GetPageCount());
        return onPreview ? onPreview(std::move(printout)) : true;
    }

    int jobs = 0;
    std::vector<int> previewPages;
    std::function<bool(std::unique_ptr<IPrintout>)> onPreview;

private:
    std::filesystem::path m_target;
    double m_width;
    double m_height;
};
