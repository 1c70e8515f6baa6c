// Paints a plan of 10,000 mixed shapes into the image back buffer, once
// through the drawing context and once with the same primitives straight in
// cairo, so the cost of the context's state handling shows as the ratio of
// the two.
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

using draw::COLORREF;
using draw::Point;

constexpr int kShapeCount = 10000;
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kRuler = 24;
constexpr int kTextHeight = -24;
constexpr double kPi = 3.14159265358979323846;

// MakePlan deals these kinds out in turn by i % 5, so each kind makes up 2,000 of the 10,000
// shapes, in this enumerator order.
enum class Kind { CosmeticDash, GeometricDash, Arc, Polygon, Text };

// One drawing call, in logical units, read by both paints so that each draws the same picture;
// fill is used only by polygons, width only by geometric dashes, and text only by text.
struct Shape {
    Kind kind;
    std::vector<Point> points;  // logical; box figures: corners then radials
    COLORREF color;
    COLORREF fill;
    int32_t width;
    std::string text;
};

// The fixed seed gives the same plan on every run and to both paints. Anchors fall in 0..2899 by
// 0..2099 logical units, which the half-scale mapping puts at most about 1474 by 1074 pixels from
// the corner.
std::vector<Shape> MakePlan() {
    std::mt19937 random(20240601);
    // Returns 0 to range − 1; color keeps the low 24 bits of a draw.
    auto coordinate = [&](int range) { return int32_t(random() % uint32_t(range)); };
    auto color = [&] { return COLORREF(random() & 0xFFFFFF); };
    std::vector<Shape> plan;
    plan.reserve(kShapeCount);
    for (int i = 0; i < kShapeCount; ++i) {
        // The fields are in Shape's order: kind, points, colour, fill, a width of 2 to 5, then
        // text. A braced list is evaluated left to right, so the three random draws always come in
        // the same order.
        Shape shape{Kind(i % 5), {}, color(), color(), int32_t(2 + random() % 4), {}};
        const int32_t x = coordinate(2900);
        const int32_t y = coordinate(2100);
        switch (shape.kind) {
            case Kind::CosmeticDash:
            case Kind::GeometricDash:
                // The far end lies −200 to +199 units from the anchor on each axis.
                shape.points = {{x, y}, {x + coordinate(400) - 200, y + coordinate(400) - 200}};
                break;
            case Kind::Arc: {
                // The radius is 10 to 159. The box is the circle's square, followed by a start
                // radial due east and an end radial straight up.
                const int32_t r = 10 + coordinate(150);
                shape.points = {{x - r, y - r}, {x + r, y + r}, {x + r, y}, {x, y - r}};
                break;
            }
            case Kind::Polygon:
                // A hexagon with a vertex every 60 degrees, each vertex at its own radius of 20 to
                // 79, so most hexagons are irregular.
                for (int k = 0; k < 6; ++k) {
                    const double a = k * kPi / 3;
                    const double r = 20 + coordinate(60);
                    shape.points.push_back({x + int32_t(std::lround(r * std::cos(a))),
                                            y + int32_t(std::lround(r * std::sin(a)))});
                }
                break;
            case Kind::Text:
                shape.points = {{x, y}};
                // to_string prints six decimals, and the first five characters are kept: 1234
                // gives "12.340000", then "12.34m"; 507 gives "5.070000", then "5.070m".
                shape.text = std::to_string(coordinate(9999) / 100.0).substr(0, 5) + "m";
                break;
        }
        plan.push_back(std::move(shape));
    }
    return plan;
}

// Built on first use and shared by every paint and iteration, so both sides draw the same shapes.
const std::vector<Shape>& Plan() {
    static const std::vector<Shape> plan = MakePlan();
    return plan;
}

// The plan view's mapping at 100%: half a pixel per centimetre.
void PreparePlanMapping(draw::DrawContext& dc) {
    // The window extent is twice the viewport extent on both axes, so two logical units make one
    // pixel, offset by the ruler. Logical (100, 40) lands on pixel (74, 44), which matches
    // StraightCairo's Scale() and kRuler.
    dc.SetMapMode(draw::MM_ISOTROPIC);
    dc.SetWindowExt(2 * (kWidth - kRuler), 2 * (kHeight - kRuler));
    dc.SetViewportExt(kWidth - kRuler, kHeight - kRuler);
    dc.SetViewportOrg(kRuler, kRuler);
}

void PaintThroughContext(draw::ImageDrawContext& dc) {
    using namespace draw;
    // In MM_TEXT the fill rectangle is in pixels, so the whole buffer is cleared, rulers included,
    // before the plan mapping is set.
    dc.SetMapMode(MM_TEXT);
    dc.FillRect({0, 0, kWidth, kHeight}, Brush::Solid(Rgb(255, 255, 255)));
    PreparePlanMapping(dc);
    // Text paints only its glyphs, as cairo_show_text does on the other side.
    dc.SetBkMode(TRANSPARENT);
    Font font;
    font.faceName = "Arial";
    font.height = kTextHeight;
    // The font is selected once, so each text shape changes only its colour.
    dc.SelectFont(font);
    for (const Shape& shape : Plan()) {
        const std::vector<Point>& p = shape.points;
        switch (shape.kind) {
            case Kind::CosmeticDash:
                // Width 0 gives a one-pixel pen under any mapping. The cairo side draws these
                // dashes 1 pixel wide with an 18-on, 6-off pattern.
                dc.SelectPen(Pen::Create(PS_DASH, 0, shape.color));
                dc.MoveTo(p[0].x, p[0].y);
                dc.LineTo(p[1].x, p[1].y);
                break;
            case Kind::GeometricDash: {
                // The dash lengths are in logical units, e.g. width 3 gives 51 and 21, which is
                // 25.5 and 10.5 pixels on the cairo side.
                const uint32_t dashes[] = {uint32_t(17 * shape.width), uint32_t(7 * shape.width)};
                // A new pen is created and selected for each shape, so that cost is part of the
                // timed paint.
                dc.SelectPen(Pen::CreateExt(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_USERSTYLE,
                                            shape.width, shape.color, dashes));
                dc.MoveTo(p[0].x, p[0].y);
                dc.LineTo(p[1].x, p[1].y);
                break;
            }
            case Kind::Arc:
                dc.SelectPen(Pen::Create(PS_SOLID, 0, shape.color));
                dc.Arc(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
                break;
            case Kind::Polygon:
                dc.SelectPen(Pen::Create(PS_SOLID, 0, shape.color));
                dc.SelectBrush(Brush::Solid(shape.fill));
                dc.Polygon(p);
                break;
            case Kind::Text:
                dc.SetTextColor(shape.color);
                // The point is the text's top left; the cairo side adds the font ascent to reach
                // the baseline.
                dc.TextOut(p[0].x, p[0].y, shape.text);
                break;
        }
    }
}

// The same drawing with cairo alone: the mapping, the pixel-centre paths and
// the pens worked out inline.
class StraightCairo {
public:
    // Finds the face once through fontconfig: substitution followed by FcFontMatch yields the
    // closest installed face. The scaled font is built at 24 × 0.5 = 12 pixels, with grey
    // antialiasing and no hinting, so Paint does no font lookup.
    StraightCairo() {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Arial"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_matrix_t fontMatrix;
        cairo_matrix_t ctm;
        cairo_matrix_init_scale(&fontMatrix, -kTextHeight * Scale(), -kTextHeight * Scale());
        cairo_matrix_init_identity(&ctm);
        m_font = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(m_font, &extents);
        m_ascent = extents.ascent;
        // The scaled font keeps its own reference to the face, so the local handles can be
        // released here.
        cairo_font_options_destroy(options);
        cairo_font_face_destroy(face);
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        m_cr = cairo_create(m_surface);
        // Paths are drawn without antialiasing; text follows the scaled font's own options.
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    }
    ~StraightCairo() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
        cairo_scaled_font_destroy(m_font);
    }

    // Cairo keeps colour, width, cap, join and dash from one shape to the next, so each case sets
    // every one of them that it uses.
    void Paint() {
        cairo_t* cr = m_cr;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const Shape& shape : Plan()) {
            // Each point is mapped as the context maps it, rounding half away from zero: (101, 33)
            // becomes 74.5 and 40.5, which round to (75, 41).
            std::vector<Point> d = shape.points;
            for (Point& p : d) {
                p = {int32_t(std::lround((p.x) * Scale() + kRuler)),
                     int32_t(std::lround((p.y) * Scale() + kRuler))};
            }
            switch (shape.kind) {
                case Kind::CosmeticDash: {
                    static const double dashes[] = {18, 6};
                    StartStroke(shape.color, 1, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_MITER);
                    cairo_set_dash(cr, dashes, 2, 0);
                    const int64_t dx = d[1].x - d[0].x;
                    const int64_t dy = d[1].y - d[0].y;
                    // Both ends move back half a pixel along the line, scaled so the longer axis
                    // moves exactly 0.5. For dx 10 and dy 4, hx is 0.5 and hy 0.2. A zero-length
                    // dash moves nothing, which avoids dividing by zero.
                    const int64_t major = std::max(std::llabs(dx), std::llabs(dy));
                    const double hx = major ? 0.5 * double(dx) / double(major) : 0;
                    const double hy = major ? 0.5 * double(dy) / double(major) : 0;
                    cairo_move_to(cr, d[0].x + 0.5 - hx, d[0].y + 0.5 - hy);
                    cairo_line_to(cr, d[1].x + 0.5 - hx, d[1].y + 0.5 - hy);
                    cairo_stroke(cr);
                    break;
                }
                case Kind::GeometricDash: {
                    // The pen is at least one pixel wide: width 2 gives 1.0 and width 5 gives 2.5.
                    const double width = std::max(1.0, shape.width * Scale());
                    const double dashes[] = {17 * shape.width * Scale(), 7 * shape.width * Scale()};
                    StartStroke(shape.color, width, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_ROUND);
                    cairo_set_dash(cr, dashes, 2, 0);
                    cairo_move_to(cr, d[0].x + 0.5, d[0].y + 0.5);
                    cairo_line_to(cr, d[1].x + 0.5, d[1].y + 0.5);
                    cairo_stroke(cr);
                    break;
                }
                case Kind::Arc: {
                    StartStroke(shape.color, 1, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_MITER);
                    cairo_set_dash(cr, nullptr, 0, 0);
                    // Radii run to pixel centres, one pixel inside the box: a box 100 pixels wide
                    // gives rx 49.5. A degenerate box draws nothing and leaves no path behind.
                    const double rx = (d[1].x - d[0].x - 1) / 2.0;
                    const double ry = (d[1].y - d[0].y - 1) / 2.0;
                    const double cx = (d[0].x + d[1].x) / 2.0;
                    const double cy = (d[0].y + d[1].y) / 2.0;
                    if (rx <= 0 || ry <= 0) {
                        break;
                    }
                    // Each radial is divided by the radii before atan2, so the angles match those
                    // of the unit circle that is scaled below. For this plan the sweep runs from
                    // east, angle 0, up to about −π/2.
                    const double start =
                        std::atan2((d[2].y + 0.5 - cy) / ry, (d[2].x + 0.5 - cx) / rx);
                    const double end =
                        std::atan2((d[3].y + 0.5 - cy) / ry, (d[3].x + 0.5 - cx) / rx);
                    // A new sub-path keeps the arc from joining the previous current point. The
                    // transform is restored before stroking, so the line stays one pixel wide and
                    // is not stretched by rx and ry.
                    cairo_new_sub_path(cr);
                    cairo_save(cr);
                    cairo_translate(cr, cx, cy);
                    cairo_scale(cr, rx, ry);
                    cairo_arc_negative(cr, 0, 0, 1, start, end);
                    cairo_restore(cr);
                    cairo_stroke(cr);
                    break;
                }
                case Kind::Polygon:
                    cairo_move_to(cr, d[0].x + 0.5, d[0].y + 0.5);
                    for (size_t i = 1; i < d.size(); ++i) {
                        cairo_line_to(cr, d[i].x + 0.5, d[i].y + 0.5);
                    }
                    cairo_close_path(cr);
                    // fill_preserve keeps the path for the outline. The dash is cleared because an
                    // earlier dashed shape would leave its pattern on the context.
                    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                    SetColor(shape.fill);
                    cairo_fill_preserve(cr);
                    StartStroke(shape.color, 1, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_MITER);
                    cairo_set_dash(cr, nullptr, 0, 0);
                    cairo_stroke(cr);
                    break;
                case Kind::Text:
                    SetColor(shape.color);
                    cairo_set_scaled_font(cr, m_font);
                    cairo_move_to(cr, d[0].x, d[0].y + m_ascent);
                    cairo_show_text(cr, shape.text.c_str());
                    break;
            }
        }
        // Ends pending drawing so the pixels are in the surface before the next iteration.
        cairo_surface_flush(m_surface);
    }

private:
    // One logical unit is half a pixel, matching PreparePlanMapping's 2:1 extents.
    static double Scale() { return 0.5; }
    void SetColor(COLORREF c) {
        cairo_set_source_rgb(m_cr, draw::RedOf(c) / 255.0, draw::GreenOf(c) / 255.0,
                             draw::BlueOf(c) / 255.0);
    }
    void StartStroke(COLORREF c, double width, cairo_line_cap_t cap, cairo_line_join_t join) {
        SetColor(c);
        cairo_set_line_width(m_cr, width);
        cairo_set_line_cap(m_cr, cap);
        cairo_set_line_join(m_cr, join);
    }

    // Created by the constructor and destroyed in the destructor, the context before its surface.
    cairo_scaled_font_t* m_font = nullptr;
    double m_ascent = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

void BM_PlanThroughDrawContext(benchmark::State& state) {
    draw::ImageDrawContext dc(kWidth, kHeight);
    for (auto _ : state) {
        PaintThroughContext(dc);
        // Keeps the painted buffer observable, so the paint is not optimised away.
        benchmark::DoNotOptimize(dc.Data());
    }
    // One item is one shape, so items per second compare directly with BM_PlanStraightCairo.
    state.SetItemsProcessed(int64_t(state.iterations()) * kShapeCount);
}

void BM_PlanStraightCairo(benchmark::State& state) {
    StraightCairo cairo;
    for (auto _ : state) {
        cairo.Paint();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kShapeCount);
}

// The plan painted both ways in turn; the ratio is what the drawing layer
// costs over straight cairo.
void BM_DrawContextOverCairo(benchmark::State& state) {
    draw::ImageDrawContext dc(kWidth, kHeight);
    StraightCairo cairo;
    // The context is the subject and cairo the baseline. The ratio is the median of the per-pair
    // quotients, e.g. 30 ms over 20 ms gives 1.5.
    const double ratio = bench::RunInterleaved(
                             state,
                             [&dc] {
                                 PaintThroughContext(dc);
                                 benchmark::DoNotOptimize(dc.Data());
                             },
                             [&cairo] { cairo.Paint(); })
                             .Report(state, "context", "cairo");
    // With no target, the line ends "(no target)".
    bench::ReportRatio("drawing context over cairo, 10,000 shapes", ratio, bench::NoTarget());
}

BENCHMARK(BM_PlanStraightCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanThroughDrawContext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawContextOverCairo)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
