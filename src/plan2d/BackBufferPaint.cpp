/*
 * Copies the back buffer's Cairo surface onto the window through a Cairo graphics context; the
 * SOURCE operator replaces the window's pixels, alpha included, rather than blending over them.
 */
#include "plan2d/BackBufferPaint.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <memory>

#include "platform/draw/ImageDrawContext.h"

void ShowBackBuffer(const wxWindowDC& paintDc, const draw::ImageDrawContext& backBuffer) {
    std::unique_ptr<wxGraphicsContext> gc(
        wxGraphicsRenderer::GetCairoRenderer()->CreateContext(paintDc));
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    cairo_set_source_surface(cr, backBuffer.Surface(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
}
