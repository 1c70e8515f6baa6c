/*
 * A cairo draw context for paper-like targets, which cannot read back what they hold: raster
 * operations are resolved against white paper instead of against the pixels beneath. OnCairo wraps
 * a caller's cairo context, taking a reference and a saved state that the destructor restores
 * after flushing; on screen it also raises the minimum line width to one screen pixel.
 */
#include "platform/draw/PrinterDrawContext.h"

#include <cmath>

#include "platform/draw/PixelOps.h"

namespace draw {

namespace {

constexpr uint32_t kWhitePaper = 0xFFFFFFFF;

COLORREF OnWhitePaper(int32_t rop2, COLORREF color) {
    // Combines the color with a white pixel under the given raster operation, giving the color the
    // paper would show.
    return ColorFromPixel(ApplyRop2(rop2, PixelFromColor(color), kWhitePaper));
}

// The extra reference goes to the new context, and the saved state is what the destructor
// restores.
cairo_t* SavedReference(cairo_t* cr) {
    cairo_reference(cr);
    cairo_save(cr);
    return cr;
}

}  // namespace

std::unique_ptr<PrinterDrawContext> PrinterDrawContext::OnCairo(cairo_t* cr, Size deviceSize,
                                                                int32_t dpi, bool onScreen) {
    // A null context or a nonpositive resolution or size yields no context.
    if (cr == nullptr || dpi <= 0 || deviceSize.cx <= 0 || deviceSize.cy <= 0) {
        return nullptr;
    }
    std::unique_ptr<PrinterDrawContext> context(
        new PrinterDrawContext(SavedReference(cr), deviceSize, dpi));
    context->m_restoresContext = true;
    if (onScreen) {
        double dx = 1.0;
        double dy = 0.0;
        // Measures how many screen pixels one user unit spans, rotation included; at a scale of
        // 0.25 the minimum line width becomes 4 units, one pixel.
        cairo_user_to_device_distance(cr, &dx, &dy);
        const double screenPixelsPerUnit = std::hypot(dx, dy);
        // Only scales that would make a line thinner than one screen pixel raise the minimum.
        if (screenPixelsPerUnit > 0.0 && screenPixelsPerUnit < 1.0) {
            context->SetMinimumLineWidth(1.0 / screenPixelsPerUnit);
        }
    }
    return context;
}

PrinterDrawContext::PrinterDrawContext(cairo_t* cr, Size deviceSize, int32_t dpi)
    : CairoDrawContext(cr), m_dpi(dpi), m_deviceSize(deviceSize) {}

PrinterDrawContext::~PrinterDrawContext() {
    if (m_restoresContext) {
        FlushLines();
        cairo_restore(Cairo());
    }
}

// Inverting white paper gives black, so the rectangle is filled black.
void PrinterDrawContext::RenderInvertRect(const Rect&, const Rect& device) {
    if (device.IsEmpty()) {
        return;
    }
    ApplyClip();
    cairo_t* cr = Cairo();
    cairo_new_path(cr);
    cairo_rectangle(cr, device.left, device.top, device.Width(), device.Height());
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The source was set directly on cairo, so the remembered source color no longer holds.
    ForgetSourceColor();
    cairo_fill(cr);
}

void PrinterDrawContext::PaintWithRasterOp(PathPaint paint) {
    const DrawState& state = GetState();
    if (paint == PathPaint::Fill) {
        BrushTile tile = CurrentBrushTile();
        for (uint32_t& pixel : tile.pixels) {
            // Pixels equal to 0 are left as they are; each other tile pixel is combined with white
            // under the state's raster operation.
            if (pixel != 0) {
                pixel = ApplyRop2(state.rop2, pixel, kWhitePaper);
            }
        }
        PaintFill(tile);
    } else {
        // The pen color, and the background color when gaps are filled, are each resolved against
        // white before stroking.
        PaintStroke(
            OnWhitePaper(state.rop2, state.pen.color),
            PenFillsGaps() ? std::optional(OnWhitePaper(state.rop2, state.bkColor)) : std::nullopt);
    }
}

}  // namespace draw
