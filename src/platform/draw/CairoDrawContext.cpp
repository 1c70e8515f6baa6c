/*
 * Draws the drawing layer's device-context operations onto a cairo context, turning figures,
 * fills, pixels, text and images into cairo paths and sources in device pixels, with antialiasing
 * off. State kept between calls spares cairo work: the clip last applied is remembered by its
 * serial, the source colour by value, and thin solid axis-aligned lines are queued and stroked
 * together as one path. Each paint first calls ApplyClip, which flushes the queued lines, unless
 * PaintsLikeQueuedLines shows that painting ahead of them changes no pixel. The object owns the
 * context: the destructor flushes the queue, then destroys the context.
 */
#include "platform/draw/CairoDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/draw/FontCache.h"
#include "platform/draw/PixelOps.h"

namespace draw {

namespace {

// The centre of a device pixel.
double Centre(int32_t v) {
    // Integer cairo coordinates lie on pixel edges, so pixel 3 spans 3 to 4 and its centre is 3.5.
    return v + 0.5;
}

// Normalises the first two points into a box whatever corners they name: (10,5) and (2,8) give
// left 2, top 5, right 10, bottom 8.
Rect BoxOf(std::span<const Point> device) {
    return {std::min(device[0].x, device[1].x), std::min(device[0].y, device[1].y),
            std::max(device[0].x, device[1].x), std::max(device[0].y, device[1].y)};
}

// Half a pixel along the major axis of the step from a to b.
void HalfStep(Point a, Point b, double& dx, double& dy) {
    // 64-bit differences keep extreme coordinates from overflowing. Dividing by the larger
    // magnitude makes the major-axis step exactly 0.5: (0,0) to (10,4) gives dx 0.5 and dy 0.2,
    // and a zero-length step gives 0 and 0.
    const int64_t sx = int64_t(b.x) - a.x;
    const int64_t sy = int64_t(b.y) - a.y;
    const int64_t major = std::max(std::llabs(sx), std::llabs(sy));
    dx = major ? 0.5 * double(sx) / double(major) : 0.0;
    dy = major ? 0.5 * double(sy) / double(major) : 0.0;
}

// Only these figures have an interior for the brush; lines, polylines, arcs and Béziers are only
// stroked.
bool IsFilledFigure(DrawOp op) {
    return op == DrawOp::Polygon || op == DrawOp::Rectangle || op == DrawOp::Ellipse ||
           op == DrawOp::Pie || op == DrawOp::Chord;
}

}  // namespace

CairoDrawContext::CairoDrawContext(cairo_t* cr)
    : m_cr(cr), m_keepsText(cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) {
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
}

CairoDrawContext::~CairoDrawContext() {
    FlushLines();
    cairo_destroy(m_cr);
}

void CairoDrawContext::ApplyClip() {
    FlushLines();
    // The lines are flushed in every case under the clip they were queued with; the clip itself is
    // rebuilt only when its serial has changed.
    if (m_appliedClip == ClipSerial()) {
        return;
    }
    m_appliedClip = ClipSerial();
    // With no clip in the state, the reset alone leaves the whole surface paintable.
    cairo_reset_clip(m_cr);
    if (const std::optional<Rect>& clip = GetState().clip) {
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, clip->left, clip->top, clip->Width(), clip->Height());
        cairo_clip(m_cr);
    }
}

// m_sourceColor caches the colour last set; PaintFill clears it when a pattern replaces the
// source, so the next colour is set again.
void CairoDrawContext::SetSourceColor(COLORREF color) const {
    if (m_sourceColor == color) {
        return;
    }
    m_sourceColor = color;
    cairo_set_source_rgb(m_cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

void CairoDrawContext::ApplyStrokeStyle(const StrokeStyle& style) const {
    style.ApplyTo(m_cr);
    // No stroke is thinner than m_minimumLineWidth, whatever the pen asks for.
    if (cairo_get_line_width(m_cr) < m_minimumLineWidth) {
        cairo_set_line_width(m_cr, m_minimumLineWidth);
    }
}

BrushTile CairoDrawContext::CurrentBrushTile() const {
    const DrawState& state = GetState();
    return BrushTile::For(state.brush, state.textColor, state.bkColor, state.bkMode);
}

bool CairoDrawContext::PenFillsGaps() const {
    // Only a cosmetic dashed pen on an opaque background paints its gaps, which PaintStroke does
    // with a first solid pass in the background colour.
    return m_stroke.cosmetic && !m_stroke.dashes.empty() && GetState().bkMode == OPAQUE;
}

void CairoDrawContext::RenderFigure(DrawOp op, std::span<const Point>,
                                    std::span<const Point> device) {
    // Lines that QueueAxisLine accepts wait in the queue; every other figure, and any refused
    // line, is painted at once. The logical points are not used.
    if (op != DrawOp::Line || !QueueAxisLine(device[0], device[1])) {
        PaintFigure(op, device);
    }
}

bool CairoDrawContext::QueueAxisLine(Point start, Point end) {
    // A thin solid line along an axis is a rectangle with whole-pixel
    // corners, so a run of such lines copied in one colour under one clip
    // paints exactly the pixels that stroking them one by one would, with a
    // single stroke. Slanted lines, XOR and dash gaps depend on each line's
    // own stroke and are painted straight away.
    const DrawState& state = GetState();
    if (state.rop2 != R2_COPYPEN || state.pen.style != PS_SOLID || state.pen.geometric ||
        (start.x != end.x && start.y != end.y)) {
        return false;
    }
    // A new run starts when the queue is empty, the pen colour changed, or the clip changed since
    // the queue was applied, so each run holds one colour under one clip.
    if (m_queuedLines.empty() || state.pen.color != m_queuedColor ||
        ClipSerial() != m_appliedClip) {
        ApplyClip();  // paints the lines queued so far, under their own clip
        m_queuedColor = state.pen.color;
    }
    // Points go in as pairs, start then end, which FlushLines reads two at a time.
    m_queuedLines.push_back(start);
    m_queuedLines.push_back(end);
    return true;
}

bool CairoDrawContext::PaintsLikeQueuedLines(bool fills, const BrushTile& tile,
                                             bool strokes) const {
    // Pixels copied in one solid colour without smoothing end the same
    // whichever is painted first, so a figure painted only so, in the colour
    // of the queued lines and under their clip, may come before them.
    const DrawState& state = GetState();
    if (m_queuedLines.empty() || state.rop2 != R2_COPYPEN || ClipSerial() != m_appliedClip) {
        return false;
    }
    // A fill passes only as a non-empty solid tile whose one pixel is the queued colour.
    if (fills &&
        !(!tile.IsEmpty() && tile.IsSolid() && ColorFromPixel(tile.pixels[0]) == m_queuedColor)) {
        return false;
    }
    // A stroke must also be in the queued colour and paint no gap colour.
    return !strokes || (state.pen.color == m_queuedColor && !PenFillsGaps());
}

void CairoDrawContext::FlushLines() const {
    if (m_queuedLines.empty()) {
        return;
    }
    // The queued lines form one path, stroked once in the queued colour with a default-constructed
    // StrokeStyle, widened to the minimum width as needed.
    cairo_new_path(m_cr);
    for (size_t i = 0; i + 1 < m_queuedLines.size(); i += 2) {
        AppendThinLine(m_queuedLines[i], m_queuedLines[i + 1]);
    }
    ApplyStrokeStyle(StrokeStyle());
    SetSourceColor(m_queuedColor);
    cairo_stroke(m_cr);
    m_queuedLines.clear();
}

// The path BuildPath gives a line drawn with a cosmetic pen.
void CairoDrawContext::AppendThinLine(Point start, Point end) const {
    // Both ends move back by HalfStep: from (2,5) to (6,5) the path runs from x 2.0 to 6.0 at y
    // 5.5, so a one-pixel stroke covers pixels 2 to 5 and leaves out 6.
    double dx = 0, dy = 0;
    HalfStep(start, end, dx, dy);
    cairo_move_to(m_cr, Centre(start.x) - dx, Centre(start.y) - dy);
    cairo_line_to(m_cr, Centre(end.x) - dx, Centre(end.y) - dy);
}

void CairoDrawContext::PaintFigure(DrawOp op, std::span<const Point> device) {
    const DrawState& state = GetState();
    const bool fills = IsFilledFigure(op) && state.brush.style != BS_NULL;
    const bool strokes = state.pen.style != PS_NULL;
    // A figure with neither fill nor stroke paints nothing and leaves the clip and the queue as
    // they were.
    if (!fills && !strokes) {
        return;
    }
    // The stroke style is rebuilt for each figure from the pen and the horizontal scale, and kept
    // in m_stroke for PenFillsGaps and PaintStroke.
    m_stroke = StrokeStyle::For(state.pen, state.mapping.ScaleX());
    // The brush tile is built only for a copied fill; a fill under another raster op goes through
    // PaintWithRasterOp.
    const BrushTile tile = fills && state.rop2 == R2_COPYPEN ? CurrentBrushTile() : BrushTile();
    // When painting ahead of the queued lines could change pixels, ApplyClip paints them first, so
    // the figures stay in drawing order.
    if (!PaintsLikeQueuedLines(fills, tile, strokes)) {
        ApplyClip();
    }
    const bool openLine = op == DrawOp::Line || op == DrawOp::Polyline;
    // Only open lines stroked with a cosmetic pen get half-pixel ends; closed figures and
    // geometric pens keep their ends at pixel centres.
    BuildPath(op, device, strokes && m_stroke.cosmetic && openLine);
    if (fills) {
        // Polygons fill by the alternate (even-odd) rule; the other figures
        // never cross themselves.
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
        if (state.rop2 == R2_COPYPEN) {
            // PaintFill preserves the path, so the stroke that follows outlines the same figure.
            PaintFill(tile);
        } else {
            PaintWithRasterOp(PathPaint::Fill);
        }
    }
    if (strokes) {
        ApplyStrokeStyle(m_stroke);
        if (state.rop2 == R2_COPYPEN) {
            PaintStroke(state.pen.color,
                        PenFillsGaps() ? std::optional(state.bkColor) : std::nullopt);
        } else {
            PaintWithRasterOp(PathPaint::Stroke);
        }
    }
    // Both paints preserve the path, so it is cleared here.
    cairo_new_path(m_cr);
}

void CairoDrawContext::BuildPath(DrawOp op, std::span<const Point> device, bool cosmeticEnds) {
    cairo_new_path(m_cr);
    switch (op) {
        case DrawOp::Line:
        case DrawOp::Polyline: {
            // A thin line covers its first pixel and leaves out its last:
            // both ends move half a pixel back along the major axis, so that
            // no pixel centre lies on an end.
            const size_t last = device.size() - 1;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            if (cosmeticEnds) {
                HalfStep(device[0], device[1], sx, sy);
                HalfStep(device[last - 1], device[last], ex, ey);
            }
            cairo_move_to(m_cr, Centre(device[0].x) - sx, Centre(device[0].y) - sy);
            for (size_t i = 1; i < last; ++i) {
                cairo_line_to(m_cr, Centre(device[i].x), Centre(device[i].y));
            }
            cairo_line_to(m_cr, Centre(device[last].x) - ex, Centre(device[last].y) - ey);
            break;
        }
        case DrawOp::Polygon:
            cairo_move_to(m_cr, Centre(device[0].x), Centre(device[0].y));
            for (size_t i = 1; i < device.size(); ++i) {
                cairo_line_to(m_cr, Centre(device[i].x), Centre(device[i].y));
            }
            // Closed back to the first point, so the last point need not repeat it.
            cairo_close_path(m_cr);
            break;
        case DrawOp::Rectangle: {
            // Through the centres of the outermost pixels inside the box: the
            // right and bottom edges of the box stay outside.
            const Rect box = BoxOf(device);
            // An empty box adds no path. A box 5 pixels wide gives a path 4 wide from the centre
            // of its left column, so a one-pixel stroke covers those 5 columns.
            if (!box.IsEmpty()) {
                cairo_rectangle(m_cr, Centre(box.left), Centre(box.top), box.Width() - 1,
                                box.Height() - 1);
            }
            break;
        }
        case DrawOp::Ellipse:
        case DrawOp::Arc:
        case DrawOp::Pie:
        case DrawOp::Chord:
            AppendArc(op, device);
            break;
        case DrawOp::PolyBezier:
            cairo_move_to(m_cr, Centre(device[0].x), Centre(device[0].y));
            // Each cubic takes the three points after the current one; leftover points that do not
            // complete a triple add nothing.
            for (size_t i = 1; i + 2 < device.size(); i += 3) {
                cairo_curve_to(m_cr, Centre(device[i].x), Centre(device[i].y),
                               Centre(device[i + 1].x), Centre(device[i + 1].y),
                               Centre(device[i + 2].x), Centre(device[i + 2].y));
            }
            break;
        // Other operations build no path.
        default:
            break;
    }
}

void CairoDrawContext::AppendArc(DrawOp op, std::span<const Point> device) {
    // The ellipse through the centres of the outermost pixels inside the box.
    const Rect box = BoxOf(device);
    // A box from left 0 to right 11 gives rx 5 and cx 5.5, the centre of pixel 5, so the ellipse
    // runs through the centres of columns 0 and 10.
    const double rx = (box.Width() - 1) / 2.0;
    const double ry = (box.Height() - 1) / 2.0;
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    // A box one pixel wide or high, or an empty one, has no radius and adds no path.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    double start = 0;
    double end = 2 * std::numbers::pi;
    bool whole = op == DrawOp::Ellipse;
    if (!whole) {
        // Radials as doubled integer vectors from the centre, so that equal
        // directions are recognised exactly.
        const int64_t ax = 2 * int64_t(device[2].x) + 1 - (int64_t(box.left) + box.right);
        const int64_t ay = 2 * int64_t(device[2].y) + 1 - (int64_t(box.top) + box.bottom);
        const int64_t bx = 2 * int64_t(device[3].x) + 1 - (int64_t(box.left) + box.right);
        const int64_t by = 2 * int64_t(device[3].y) + 1 - (int64_t(box.top) + box.bottom);
        // A zero cross product with a positive dot product means start and end point the same way,
        // which draws a whole figure.
        whole = ax * by - ay * bx == 0 && ax * bx + ay * by > 0;
        // Dividing by the radii maps each radial onto the unit circle the arc is drawn on, so the
        // angle marks where the radial meets the ellipse; the common factor two cancels in atan2.
        start = std::atan2(double(ay) / ry, double(ax) / rx);
        end = std::atan2(double(by) / ry, double(bx) / rx);
    }
    // With y pointing down, counter-clockwise on the device is the direction
    // of decreasing angles.
    const bool counterClockwise = GetState().arcDirection == AD_COUNTERCLOCKWISE;
    if (whole) {
        // A whole figure runs one full turn from the start angle in the drawing direction.
        end = counterClockwise ? start - 2 * std::numbers::pi : start + 2 * std::numbers::pi;
    }
    if (op == DrawOp::Pie) {
        // A pie starts at the centre, so the line to the arc and the closing line form its two
        // radii; the other figures open a sub-path, so no line joins the arc to an earlier point.
        cairo_move_to(m_cr, cx, cy);
    } else {
        cairo_new_sub_path(m_cr);
    }
    // Only the matrix changes for the unit circle: saving the whole state
    // would copy the clip for every arc.
    cairo_matrix_t matrix;
    // The unit circle under this translate and scale is the ellipse. The matrix is restored before
    // the path is stroked, so line widths stay in device pixels.
    cairo_get_matrix(m_cr, &matrix);
    cairo_translate(m_cr, cx, cy);
    cairo_scale(m_cr, rx, ry);
    if (counterClockwise) {
        cairo_arc_negative(m_cr, 0, 0, 1, start, end);
    } else {
        cairo_arc(m_cr, 0, 0, 1, start, end);
    }
    cairo_set_matrix(m_cr, &matrix);
    // The ellipse, pie and chord are closed, a chord by the chord line and a pie back to the
    // centre; an arc stays open.
    if (op != DrawOp::Arc) {
        cairo_close_path(m_cr);
    }
}

void CairoDrawContext::PaintFill(const BrushTile& tile) {
    if (tile.IsEmpty()) {
        return;
    }
    // A solid tile fills with a plain colour; any other tile is copied into an image surface that
    // repeats across the figure.
    if (tile.IsSolid()) {
        SetSourceColor(ColorFromPixel(tile.pixels[0]));
        cairo_fill_preserve(m_cr);
        return;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.width, tile.height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        // The flush before writing and mark_dirty after are what cairo needs around direct pixel
        // access.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int32_t y = 0; y < tile.height; ++y) {
            // Rows are copied one by one because the surface stride may exceed four bytes times
            // the width.
            std::copy_n(tile.pixels.begin() + ptrdiff_t(y) * tile.width, tile.width,
                        reinterpret_cast<uint32_t*>(data + ptrdiff_t(y) * stride));
        }
        cairo_surface_mark_dirty(surface);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        // Repeat and nearest filtering keep the tile's pixels hard-edged and tiled from the
        // user-space origin.
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_set_source(m_cr, pattern);
        // The source is now a pattern, so the cached colour is forgotten and the next
        // SetSourceColor sets it again.
        m_sourceColor.reset();
        cairo_fill_preserve(m_cr);
        cairo_pattern_destroy(pattern);
    }
    // Released in every case; when creation failed, the fill is simply skipped.
    cairo_surface_destroy(surface);
}

void CairoDrawContext::PaintStroke(COLORREF penColor, std::optional<COLORREF> gapColor) {
    // A solid pass in the gap colour, then the dashed pass in the pen colour on top, gives an
    // opaque dashed line; the dashes are restored from m_stroke in between.
    if (gapColor && !m_stroke.dashes.empty()) {
        SetSourceColor(*gapColor);
        cairo_set_dash(m_cr, nullptr, 0, 0);
        cairo_stroke_preserve(m_cr);
        cairo_set_dash(m_cr, m_stroke.dashes.data(), int(m_stroke.dashes.size()), 0);
    }
    SetSourceColor(penColor);
    cairo_stroke_preserve(m_cr);
}

void CairoDrawContext::RenderFillRect(const Rect&, const Rect& device, const Brush& brush) {
    const DrawState& state = GetState();
    const BrushTile tile = BrushTile::For(brush, state.textColor, state.bkColor, state.bkMode);
    // Uses the given brush, not the state's, and fills the device rectangle edge to edge without
    // the figures' half-pixel shift.
    if (tile.IsEmpty() || device.IsEmpty()) {
        return;
    }
    ApplyClip();
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, device.left, device.top, device.Width(), device.Height());
    PaintFill(tile);
    cairo_new_path(m_cr);
}

void CairoDrawContext::RenderPixel(Point, Point device, COLORREF color) {
    ApplyClip();
    cairo_new_path(m_cr);
    // A one-by-one square at the pixel's corner covers exactly that pixel.
    cairo_rectangle(m_cr, device.x, device.y, 1, 1);
    SetSourceColor(color);
    cairo_fill(m_cr);
}

void CairoDrawContext::RenderText(Point, Point device, std::string_view text) {
    const DrawState& state = GetState();
    // The font cache shapes the text for the font at the vertical scale; the shared handle keeps
    // the layout alive for this call.
    const auto shared =
        FontCache::Instance().Layout(state.font, state.mapping.ScaleY(), text, true);
    const TextLayout& layout = *shared;
    if (layout.runs.empty()) {
        return;
    }
    ApplyClip();
    // Escapement is in tenths of a degree, so 900 is 90 degrees. turnX and turnY rotate by it, so
    // a positive angle turns the baseline towards the top of the device.
    const double angle = (state.font.escapement % 3600) / 10.0 * std::numbers::pi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // From the text's own frame (x along the baseline, y down) to the device.
    auto turnX = [&](double x, double y) { return x * c + y * s; };
    auto turnY = [&](double x, double y) { return -x * s + y * c; };

    const uint32_t align = state.textAlign;
    double ax = 0;
    // In GDI, TA_CENTER contains TA_RIGHT's bit and TA_BASELINE contains TA_BOTTOM's, so the wider
    // masks are tested whole and first.
    if ((align & TA_CENTER) == TA_CENTER) {
        ax = -layout.width / 2;
    } else if (align & TA_RIGHT) {
        ax = -layout.width;
    }
    // Top alignment, the default, puts the baseline one ascent below the reference point; baseline
    // alignment leaves it there, and bottom alignment raises it by the descent.
    double ay = layout.ascent;
    if ((align & TA_BASELINE) == TA_BASELINE) {
        ay = 0;
    } else if (align & TA_BOTTOM) {
        ay = -layout.descent;
    }
    // The alignment offset turns with the text, so the reference point keeps its meaning at any
    // angle.
    const double baseX = device.x + turnX(ax, ay);
    const double baseY = device.y + turnY(ax, ay);
    // Fills a band between two offsets from the baseline across the layout's width, rotated like
    // the text; it paints the opaque background and the underline.
    auto fillBand = [&](double top, double bottom, COLORREF color) {
        cairo_new_path(m_cr);
        cairo_move_to(m_cr, baseX + turnX(0, top), baseY + turnY(0, top));
        cairo_line_to(m_cr, baseX + turnX(layout.width, top), baseY + turnY(layout.width, top));
        cairo_line_to(m_cr, baseX + turnX(layout.width, bottom),
                      baseY + turnY(layout.width, bottom));
        cairo_line_to(m_cr, baseX + turnX(0, bottom), baseY + turnY(0, bottom));
        cairo_close_path(m_cr);
        SetSourceColor(color);
        cairo_fill(m_cr);
    };

    if (state.bkMode == OPAQUE) {
        fillBand(-layout.ascent, layout.descent, state.bkColor);
    }
    SetSourceColor(state.textColor);
    // A member buffer reused across runs and calls; each glyph position is moved by the base
    // point.
    std::vector<cairo_glyph_t>& glyphs = m_placedGlyphs;
    for (const GlyphRun& run : layout.runs) {
        glyphs.assign(run.glyphs.begin(), run.glyphs.end());
        for (cairo_glyph_t& glyph : glyphs) {
            glyph.x += baseX;
            glyph.y += baseY;
        }
        cairo_set_scaled_font(m_cr, run.font.Get());
        // On surfaces that keep text, the run's text and clusters go in with its glyphs.
        if (m_keepsText) {
            cairo_show_text_glyphs(m_cr, run.text.data(), int(run.text.size()), glyphs.data(),
                                   int(glyphs.size()), run.clusters.data(),
                                   int(run.clusters.size()), run.clusterFlags);
        } else {
            cairo_show_glyphs(m_cr, glyphs.data(), int(glyphs.size()));
        }
    }
    if (state.font.underline) {
        // The underline is a band centred on the layout's underline position, painted after the
        // glyphs in the text colour.
        const double half = layout.underlineThickness / 2;
        fillBand(layout.underlinePosition - half, layout.underlinePosition + half, state.textColor);
    }
}

void CairoDrawContext::RenderImage(const Rect&, const Rect& device, const DibPixels& pixels,
                                   const Rect& source) {
    const int32_t width = source.Width();
    const int32_t height = source.Height();
    // Only the source rectangle is copied, into a new RGB24 surface with 32 bits a pixel.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return;
    }
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Reads bitCount / 8 bytes a pixel and takes bytes 0, 1 and 2 as blue, green and red; 24 bits
    // gives 3 bytes.
    const size_t bytesPerPixel = size_t(pixels.bitCount / 8);
    for (int32_t row = 0; row < height; ++row) {
        // Row 0 of a bottom-up block is the bottom of the picture.
        const int32_t stored = pixels.height > 0 ? source.top + height - 1 - row : source.top + row;
        const uint8_t* in =
            pixels.bits + size_t(stored) * pixels.Stride() + size_t(source.left) * bytesPerPixel;
        auto* out = reinterpret_cast<uint32_t*>(data + ptrdiff_t(row) * stride);
        for (int32_t x = 0; x < width; ++x, in += bytesPerPixel) {
            out[x] = 0xFF000000u | (uint32_t(in[2]) << 16) | (uint32_t(in[1]) << 8) | in[0];
        }
    }
    cairo_surface_mark_dirty(image);

    ApplyClip();
    cairo_new_path(m_cr);
    // The clip is applied before save, so restore only undoes the matrix and the image source. The
    // scale stretches the source onto the device rectangle: 100 source pixels into 200 device
    // pixels scale by 2.
    cairo_save(m_cr);
    cairo_translate(m_cr, device.left, device.top);
    cairo_scale(m_cr, double(device.right - device.left) / width,
                double(device.bottom - device.top) / height);
    cairo_set_source_surface(m_cr, image, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(m_cr);
    // PAD extends the edge pixels, so smoothing at the border draws on the image rather than on
    // transparency. HALFTONE asks for smoothing; other modes copy the nearest pixel.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(
        pattern, GetState().stretchBltMode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // In image units under the scaled matrix, this rectangle covers exactly the device rectangle.
    cairo_rectangle(m_cr, 0, 0, width, height);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    cairo_surface_destroy(image);
}

}  // namespace draw
