#pragma once

#include <cairo.h>

#include <memory>

#include "platform/draw/CairoDrawContext.h"

namespace draw {

// Prints on a page: the device is a printer of the given resolution, so
// drawing code sees device pixels and LOGPIXELSX/LOGPIXELSY as on a
// printer. Paper cannot be read back, so raster operations other than
// R2_COPYPEN paint the colour they would give on white paper.
class PrinterDrawContext : public CairoDrawContext {
public:
    // Draws on a printer's cairo context, whose user space must already be
    // the page's device pixels. The context stays the caller's and gets its
    // state back when this one ends. A page previewed on a screen is smaller
    // than the printer's: there no line gets thinner than a screen pixel,
    // which a line without smoothing would otherwise miss altogether.
    static std::unique_ptr<PrinterDrawContext> OnCairo(cairo_t* cr, Size deviceSize, int32_t dpi,
                                                       bool onScreen = false);

    ~PrinterDrawContext() override;

    bool IsPrinting() const override { return true; }

protected:
    // Takes over cr.
    PrinterDrawContext(cairo_t* cr, Size deviceSize, int32_t dpi);

    Size DeviceSize() const override { return m_deviceSize; }
    int32_t DeviceDpi() const override { return m_dpi; }
    void RenderInvertRect(const Rect& logical, const Rect& device) override;
    void PaintWithRasterOp(PathPaint paint) override;

private:
    int32_t m_dpi;
    Size m_deviceSize;
    // A borrowed context was saved when this one started.
    bool m_restoresContext = false;
};

}  // namespace draw
