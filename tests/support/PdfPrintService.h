#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/PrintService.h"
#include "platform/draw/PdfDrawContext.h"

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

// The standard output of a command of poppler's tools.
inline std::string PopplerOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, n);
        }
        pclose(pipe);
    }
    return text;
}

inline int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string info = PopplerOutput("/usr/bin/pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// The text of the pages first .. last (all when 0).
inline std::string PdfText(const std::filesystem::path& pdf, int first = 0, int last = 0) {
    std::string range;
    if (first > 0) {
        range = " -f " + std::to_string(first) + " -l " + std::to_string(last);
    }
    return PopplerOutput("/usr/bin/pdftotext -enc UTF-8" + range + " '" + pdf.string() + "' -");
}

// A page rendered at dpi as 8-bit grey pixels, rows top-down.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    unsigned char At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

inline GreyPage RenderPdfPage(const std::filesystem::path& pdf, int page, int dpi) {
    GreyPage result;
    const std::string bytes = PopplerOutput("/usr/bin/pdftoppm -gray -r " + std::to_string(dpi) +
                                            " -f " + std::to_string(page) + " -l " +
                                            std::to_string(page) + " '" + pdf.string() + "'");
    // "P5\n<w> <h>\n255\n" then the pixels.
    int width = 0;
    int height = 0;
    int maxValue = 0;
    int headerLength = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &width, &height, &maxValue, &headerLength) !=
            3 ||
        width <= 0 || height <= 0) {
        return result;
    }
    const size_t start = size_t(headerLength) + 1;
    if (bytes.size() < start + size_t(width) * height) {
        return result;
    }
    result.width = width;
    result.height = height;
    result.pixels.assign(bytes.begin() + ptrdiff_t(start),
                         bytes.begin() + ptrdiff_t(start + size_t(width) * height));
    return result;
}
