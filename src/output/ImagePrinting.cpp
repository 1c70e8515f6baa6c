/*
 * Prints one picture as a single-page job. PrintImagePage refuses invalid pixels, then wraps the
 * header, footer and image in a CImagePrintout and passes it to RunPrintJob. Its PrintPage sizes
 * the picture with FitImageToPage and prints the header, the picture in bands, and then the
 * footer. The printout holds only references, which stay valid because it lives inside
 * PrintImagePage.
 */
#include "output/ImagePrinting.h"

#include <cstdint>

#include "foundation/DibImage.h"
#include "foundation/PrintService.h"
#include "output/PrintJobs.h"
#include "platform/draw/DrawContext.h"

namespace {

constexpr int kBands = 3;

class CImagePrintout : public IPrintout {
public:
    CImagePrintout(const std::string& header, const std::string& footer, const CDibImage& image)
        : m_header(header), m_footer(footer), m_image(image) {}

    std::string GetTitle() const override { return m_header; }
    int GetPageCount() const override { return 1; }

    // An empty fit fails the page. Band printing moves y below the picture, so the footer is
    // placed under it.
    bool PrintPage(draw::DrawContext& dc, int) override {
        SelectPrinterDefaultFont(dc);
        const draw::Size size = m_image.GetSize();
        const ImagePageFit fit = FitImageToPage(dc.GetDeviceCaps(draw::HORZRES),
                                                dc.GetDeviceCaps(draw::VERTRES), size.cx, size.cy);
        if (fit.width <= 0 || fit.height <= 0) {
            return false;
        }
        int y = fit.y;
        if (!m_header.empty()) {
            PrintPageHeader(dc, m_header, y);
        }
        PrintImageInBands(dc, m_image, fit.x, y, fit.height, fit.width);
        if (!m_footer.empty()) {
            PrintPageFooter(dc, m_footer, y, 0);
        }
        return true;
    }

private:
    const std::string& m_header;
    const std::string& m_footer;
    const CDibImage& m_image;
};

}  // namespace

ImagePageFit FitImageToPage(int pageWidth, int pageHeight, int imageWidth, int imageHeight) {
    // The 64-bit copies keep products such as e * w and c * e from overflowing int.
    const int64_t c = pageWidth;
    const int64_t b = pageHeight;
    const int64_t w = imageWidth;
    const int64_t h = imageHeight;
    if (c <= 0 || b <= 0 || w <= 0 || h <= 0) {
        return {};
    }
    int64_t e = 0;
    int64_t f = 0;
    if (b < c) {
        e = int64_t(float(b) * 0.8f);
        f = e * w / h;
    } else {
        f = c;
        e = c * h / w;
    }
    // Whichever side runs over decides: the picture keeps its shape.
    if (f > c || e > b) {
        // Comparing c * e with b * f finds the side that overruns more without dividing. Example:
        // a page of 800 x 1000 and a picture of 100 x 400 give f = 800 and e = 3200; since
        // 2,560,000 > 800,000, e becomes 1000 and f becomes 250, placed at x = 275, y = 0.
        if (c * e <= b * f) {
            e = e * c / f;
            f = c;
        } else {
            f = f * b / e;
            e = b;
        }
    }
    return {int((c - f) / 2), int((b - e) / 2), int(f), int(e)};
}

int PrintImageInBands(draw::DrawContext& dc, const CDibImage& image, int x, int& y, int height,
                      int width) {
    dc.SetStretchBltMode(draw::HALFTONE);
    const draw::DibPixels pixels = image.GetPixelData();
    const int w = pixels.width;
    const int h = pixels.Rows();
    const int s = h / kBands;
    const int d = height / kBands;
    for (int k = 1; k <= kBands; ++k) {
        // The source y of a bottom-up block counts from its bottom row.
        const int sourceY = pixels.height > 0 ? h - k * s : (k - 1) * s;
        dc.StretchDIBits(x, y, width, d, 0, sourceY, w, s, pixels);
        y += dc.LPtoDP(draw::Point{0, d}).y;
    }
    return 1;
}

PrintOutcome PrintImagePage(const std::string& header, const std::string& footer,
                            const CDibImage& image) {
    if (!image.GetPixelData().IsValid()) {
        return PrintOutcome::Failed;
    }
    CImagePrintout printout(header, footer, image);
    return RunPrintJob(printout);
}
