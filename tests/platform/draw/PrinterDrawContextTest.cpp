#include "platform/draw/PrinterDrawContext.h"

#include <gtest/gtest.h>

#include <cairo.h>

namespace draw {
namespace {

// An A4 page of a 600 dpi printer shown 200 pixels wide, as a preview
// shows it: one screen pixel is about 25 printer pixels.
class PreviewPage {
public:
    PreviewPage() {
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        m_cr = cairo_create(m_surface);
        cairo_set_source_rgb(m_cr, 1, 1, 1);
        cairo_paint(m_cr);
        cairo_scale(m_cr, double(kWidth) / 4958, double(kWidth) / 4958);
    }
    ~PreviewPage() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    PreviewPage(const PreviewPage&) = delete;
    PreviewPage& operator=(const PreviewPage&) = delete;

    cairo_t* Cairo() const { return m_cr; }

    int DarkPixels() const {
        cairo_surface_flush(m_surface);
        const unsigned char* data = cairo_image_surface_get_data(m_surface);
        const int stride = cairo_image_surface_get_stride(m_surface);
        int dark = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
            for (int x = 0; x < kWidth; ++x) {
                dark += (row[x] & 0xFF) < 128 ? 1 : 0;
            }
        }
        return dark;
    }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 283;

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

void DrawThinLines(DrawContext& dc) {
    dc.SelectPen(Pen::Create(PS_SOLID, 1, Rgb(0, 0, 0)));
    for (int y = 500; y < 6000; y += 997) {
        dc.MoveTo(200, y);
        dc.LineTo(4000, y);
    }
}

TEST(PrinterDrawContext, PreviewKeepsLinesThinnerThanAScreenPixel) {
    for (const bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen);
        PreviewPage page;
        {
            auto dc = PrinterDrawContext::OnCairo(page.Cairo(), {4958, 7017}, 600, onScreen);
            ASSERT_NE(dc, nullptr);
            EXPECT_TRUE(dc->IsPrinting());
            EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 4958);
            EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSY), 600);
            DrawThinLines(*dc);
        }
        // Six lines of about 150 screen pixels each, or nothing at all when
        // every line falls between the pixel centres.
        if (onScreen) {
            EXPECT_GT(page.DarkPixels(), 6 * 140);
        } else {
            EXPECT_LT(page.DarkPixels(), 6 * 140);
        }
        // The caller's context gets its own state back.
        EXPECT_EQ(cairo_get_antialias(page.Cairo()), CAIRO_ANTIALIAS_DEFAULT);
    }
}

}  // namespace
}  // namespace draw
