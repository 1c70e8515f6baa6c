/*
 * Opens a cairo PDF surface sized in points and scales it so that drawing works in device pixels
 * at the given resolution, then hands the context to PrinterDrawContext. Pages end with EndPage
 * and the file is written by Close; both call FlushLines before cairo ends the page or finishes
 * the surface.
 */
#include "platform/draw/PdfDrawContext.h"

#include <cairo-pdf.h>

#include <cmath>

namespace draw {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int32_t kDefaultDpi = 600;

int32_t UsableDpi(int32_t dpi) {
    // A zero or negative resolution falls back to 600 dpi.
    return dpi > 0 ? dpi : kDefaultDpi;
}

cairo_t* CreatePdfContext(const std::string& path, double widthPoints, double heightPoints,
                          int32_t dpi) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), widthPoints, heightPoints);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);  // the context keeps it
    // One device unit becomes 72/dpi points, so 600 dpi gives 0.12 points per pixel.
    cairo_scale(cr, kPointsPerInch / dpi, kPointsPerInch / dpi);
    return cr;
}

// Rounded to whole pixels: a width of 595.28 points at 600 dpi is 4960.67, giving 4961.
Size DeviceSizeOf(double widthPoints, double heightPoints, int32_t dpi) {
    return {int32_t(std::lround(widthPoints / kPointsPerInch * dpi)),
            int32_t(std::lround(heightPoints / kPointsPerInch * dpi))};
}

}  // namespace

PdfDrawContext::PdfDrawContext(const std::string& path, double widthPoints, double heightPoints,
                               int32_t dpi)
    : PrinterDrawContext(CreatePdfContext(path, widthPoints, heightPoints, UsableDpi(dpi)),
                         DeviceSizeOf(widthPoints, heightPoints, UsableDpi(dpi)), UsableDpi(dpi)) {}

bool PdfDrawContext::Ok() const {
    // The surface status is checked too, since errors such as a file that cannot be written are
    // reported there.
    return cairo_status(Cairo()) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_status(cairo_get_target(Cairo())) == CAIRO_STATUS_SUCCESS;
}

void PdfDrawContext::EndPage() {
    FlushLines();
    cairo_show_page(Cairo());
}

bool PdfDrawContext::Close() {
    FlushLines();
    cairo_surface_finish(cairo_get_target(Cairo()));
    // Finishing writes the file, so checking afterwards catches write errors.
    return Ok();
}

}  // namespace draw
