// A full repaint of a plan of 10,000 annotation shapes of every kind - lines
// with and without arrow heads, rectangles, circles, arcs, pies, chords,
// curves, text and dimension notes - at 100 %, through the plan's painter
// into the back buffer; as the baseline the same lines, arcs, Beziers and
// text drawn with cairo alone into a surface of the same size. The painter
// should take at most 1.3 times the baseline.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Bench3DView.h"
#include "Interleaved.h"
#include "ScopedProgramFolder.h"
#include "document/ActiveDocumentServices.h"
#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/GeometryMath.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/CameraMarkerDrawing.h"
#include "plan2d/PlanPainter.h"
#include "platform/draw/FontConfiguration.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
// With 100 columns of 25 by 19.5 there are 100 rows; the last cell starts at (2485, 1940.5), about
// (1242, 970) at the baseline's half pixel per centimetre, inside the 1280 x 1024 buffer.
constexpr int kShapes = 10000;
constexpr int kColumns = 100;
constexpr double kCellWidth = 25.0;
constexpr double kCellHeight = 19.5;
constexpr draw::COLORREF kShapeColour = draw::Rgb(20, 40, 160);

// Shape kinds in turn: what each cell of the plan holds.
enum class Kind { Line, Arrow, Rect, Circle, Arc, Pie, Chord, Curve, Text, Dimension };
// kColumns is a multiple of the ten kinds, so k % 10 equals the column % 10 and every column holds
// one kind all the way down: column 3 is all circles.
constexpr Kind kKinds[] = {Kind::Line, Kind::Arrow, Kind::Rect,  Kind::Circle, Kind::Arc,
                           Kind::Pie,  Kind::Chord, Kind::Curve, Kind::Text,   Kind::Dimension};

LogFontRecord NoteFont() {
    LogFontRecord font;
    font.height = -12;
    font.weight = 400;
    std::memcpy(font.faceName, "Arial", 5);
    return font;
}

// The shapes of one cell, with its top-left corner at logical (x, y).
struct Cell {
    Kind kind;
    double x;
    double y;
};

// Builds the same 10,000 cells in order on each call: cell 101 is an arrow at (35, 29.5). The
// baseline calls it on every repaint, so building the vector counts in its time.
std::vector<Cell> Cells() {
    std::vector<Cell> cells;
    for (int k = 0; k < kShapes; ++k) {
        cells.push_back({kKinds[k % std::size(kKinds)], 10.0 + (k % kColumns) * kCellWidth,
                         10.0 + (k / kColumns) * kCellHeight});
    }
    return cells;
}

// The design with its scene reached through the 3D view, the camera off the
// ground so that the marker is not part of the count.
class CShapesDesign {
public:
    CShapesDesign() {
        draw::UseProgramFontConfiguration();
        m_scene.SetDocument(&m_doc);
        m_doc.Attach3DView(&m_view);
        SetActiveHousDocAccessor([this] { return &m_doc; });
        // Grid and rulers are off because the cairo baseline draws neither.
        m_doc.Settings().gridShow = 0;
        m_doc.Settings().rulerShow = 0;
        for (const Cell& cell : Cells()) {
            Add(cell);
        }
    }
    // Undoes the constructor's active-document accessor and puts back the services registered
    // before this design; this body runs before the members are destroyed, so m_services is still
    // alive while it is registered.
    ~CShapesDesign() {
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
    }

    CHousDoc& Doc() { return m_doc; }

private:
    // Gives every shape the one colour the baseline uses, then hands the object to the scene under
    // the type it reports itself.
    template <typename Shape>
    void Put(std::unique_ptr<Shape> shape) {
        shape->SetColor(kShapeColour);
        Shape* raw = shape.release();
        m_scene.AddObjectIfAbsent(raw->GetType(), raw);
    }

    void Add(const Cell& c) {
        // Lines and rectangles take whole coordinates, so fractional cell corners are cut: y 29.5
        // becomes 29.
        const auto x = static_cast<int32_t>(c.x);
        const auto y = static_cast<int32_t>(c.y);
        switch (c.kind) {
            case Kind::Line:
            case Kind::Arrow: {
                auto line = std::make_unique<C2DLineShape>();
                line->SetPoints({x, y}, {x + 20, y + 12});
                if (c.kind == Kind::Arrow) {
                    line->SetHeadMode(C2DLineShape::kHeadAtEnd);
                    line->SetHeadKind(1);
                }
                Put(std::move(line));
                break;
            }
            case Kind::Rect: {
                auto rect = std::make_unique<C2DRectShape>();
                rect->SetRect({x, y, x + 20, y + 14});
                Put(std::move(rect));
                break;
            }
            case Kind::Circle:
            case Kind::Arc:
            case Kind::Pie:
            case Kind::Chord: {
                auto circle = std::make_unique<C2DCircleShape>();
                circle->SetKind(c.kind == Kind::Circle ? C2DCircleShape::kCircle
                                : c.kind == Kind::Arc  ? C2DCircleShape::kArc
                                : c.kind == Kind::Pie  ? C2DCircleShape::kPie
                                                       : C2DCircleShape::kChord);
                // The circle kinds share one centre, radius 7 and end offsets; the baseline's
                // radius 3.5 is half of 7, and in its y-down pixels angle 0 points along (7, 0)
                // and -1.25 pi along (-5, 5).
                const CVector2D centre(c.x + 10.0, c.y + 8.0);
                circle->SetArc(centre, 7.0, centre + CVector2D(-5.0, 5.0),
                               centre + CVector2D(7.0, 0.0));
                Put(std::move(circle));
                break;
            }
            case Kind::Curve: {
                auto curve = std::make_unique<C2DCurveShape>();
                // Curves and notes take points with y negated: -c.y - 8 is plan y c.y + 8, the
                // baseline's start point.
                const std::vector<CVector2D> points = {{c.x, -c.y - 8.0},
                                                       {c.x + 5.0, -c.y},
                                                       {c.x + 10.0, -c.y - 16.0},
                                                       {c.x + 20.0, -c.y - 8.0}};
                curve->SetControlPoints(points);
                Put(std::move(curve));
                break;
            }
            case Kind::Text:
            case Kind::Dimension: {
                // The anchors run 20 across and 10 up the plan, about 22.4 apart, so the note lies
                // at atan2(-10, 20), about -26.6 degrees, the angle the baseline turns its text
                // by.
                const CVector2D a(c.x, -c.y - 14.0);
                const CVector2D b(c.x + 20.0, -c.y - 4.0);
                std::unique_ptr<C2DNoteShape> note;
                if (c.kind == Kind::Text) {
                    note = std::make_unique<C2DTextShape>();
                } else {
                    note = std::make_unique<C2DDimensionShape>();
                }
                note->SetAnchors(a, b);
                note->SetText(c.kind == Kind::Text ? "Ab" : "22");
                note->SetFont(NoteFont());
                Put(std::move(note));
                break;
            }
        }
    }

    ScopedProgramFolder m_folder;
    CHousDoc m_doc;
    CActiveDocumentServices m_services;
    // Members start in declaration order, so m_services exists before its address is registered
    // here, and m_view, built last, gets a scene that already exists.
    IDocumentServices* m_previousServices = SetDocumentServices(&m_services);
    CDesignScene m_scene;
    CBench3DView m_view{&m_scene};
};

// Built once on the first call and shared by every run; the benchmark calls it before timing
// starts.
CShapesDesign& Design() {
    static CShapesDesign design;
    return design;
}

// The same lines, arrow heads, rectangles, arcs, Beziers and turned text
// with cairo alone, the mapping worked out inline: half a pixel per
// centimetre.
void DrawStraightCairo(cairo_t* cr) {
    // Halves the centimetres, drops the fraction and adds half a pixel so one-pixel lines fall on
    // pixel centres: 35 becomes 17.5, 10 becomes 5.5.
    const auto px = [](double cm) { return std::floor(cm * 0.5) + 0.5; };
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 20 / 255.0, 40 / 255.0, 160 / 255.0);
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Size 6 is half of the note font's height of 12.
    cairo_set_font_size(cr, 6.0);
    const double noteAngle = std::atan2(-10.0, 20.0);
    for (const Cell& c : Cells()) {
        switch (c.kind) {
            case Kind::Line:
                cairo_move_to(cr, px(c.x), px(c.y));
                cairo_line_to(cr, px(c.x + 20), px(c.y + 12));
                cairo_stroke(cr);
                break;
            case Kind::Arrow:
                // The shaft, and an open head of 10 at 20 degrees at the end.
                cairo_move_to(cr, px(c.x), px(c.y));
                cairo_line_to(cr, px(c.x + 20), px(c.y + 12));
                cairo_stroke(cr);
                cairo_move_to(cr, px(c.x + 13), px(c.y + 5));
                cairo_line_to(cr, px(c.x + 20), px(c.y + 12));
                cairo_line_to(cr, px(c.x + 10), px(c.y + 10));
                cairo_stroke(cr);
                break;
            case Kind::Rect:
                // Width and height are added to a half-pixel corner, so all four edges stay on
                // pixel centres; 10 by 7 is the design's 20 by 14 halved.
                cairo_rectangle(cr, px(c.x), px(c.y), 10, 7);
                cairo_stroke(cr);
                break;
            case Kind::Circle:
                // cairo_arc would otherwise join any current point to the arc's start with a line;
                // a fresh sub-path starts the circle clean.
                cairo_new_sub_path(cr);
                cairo_arc(cr, px(c.x + 10), px(c.y + 8), 3.5, 0, kTwoPi);
                cairo_stroke(cr);
                break;
            case Kind::Arc:
            case Kind::Pie:
            case Kind::Chord:
                cairo_new_sub_path(cr);
                cairo_arc_negative(cr, px(c.x + 10), px(c.y + 8), 3.5, 0, -1.25 * kPi);
                // A pie runs back to the centre before closing, giving two radii; a chord closes
                // straight from end to start; an arc stays open.
                if (c.kind == Kind::Pie) {
                    cairo_line_to(cr, px(c.x + 10), px(c.y + 8));
                }
                if (c.kind != Kind::Arc) {
                    cairo_close_path(cr);
                }
                cairo_stroke(cr);
                break;
            case Kind::Curve:
                cairo_move_to(cr, px(c.x), px(c.y + 8));
                cairo_curve_to(cr, px(c.x + 5), px(c.y), px(c.x + 10), px(c.y + 16), px(c.x + 20),
                               px(c.y + 8));
                cairo_stroke(cr);
                break;
            case Kind::Text:
            case Kind::Dimension:
                if (c.kind == Kind::Dimension) {
                    // The shaft between two filled heads, each with its bar.
                    cairo_move_to(cr, px(c.x + 9), px(c.y + 10));
                    cairo_line_to(cr, px(c.x + 11), px(c.y + 9));
                    cairo_stroke(cr);
                    for (const double end : {0.0, 1.0}) {
                        // End 0 is the first anchor at plan (x, y + 14), end 1 the second at (x +
                        // 20, y + 4); dx flips so the second head mirrors the first.
                        const double tx = c.x + 20 * end;
                        const double ty = c.y + 14 - 10 * end;
                        const double dx = end == 0.0 ? 1 : -1;
                        cairo_move_to(cr, px(tx), px(ty));
                        cairo_line_to(cr, px(tx + 10 * dx), px(ty - 1 * dx));
                        cairo_line_to(cr, px(tx + 8 * dx), px(ty - 8 * dx));
                        cairo_close_path(cr);
                        cairo_fill_preserve(cr);
                        cairo_stroke(cr);
                        cairo_move_to(cr, px(tx - 2), px(ty - 3));
                        cairo_line_to(cr, px(tx + 2), px(ty + 3));
                        cairo_stroke(cr);
                    }
                }
                cairo_save(cr);
                // The origin moves to the first anchor and turns with the note, so the band and
                // text below are laid out along the note.
                cairo_translate(cr, px(c.x), px(c.y + 14));
                cairo_rotate(cr, noteAngle);
                {
                    // Notes draw their text on an opaque band of the
                    // background colour, as the plan does.
                    const char* text = c.kind == Kind::Text ? "Ab" : "22";
                    cairo_text_extents_t extents;
                    cairo_text_extents(cr, text, &extents);
                    // The band runs from 6 above the baseline to 1.5 below it and as wide as the
                    // text advances; the colour is set back afterwards so later shapes are not
                    // drawn white.
                    cairo_set_source_rgb(cr, 1, 1, 1);
                    cairo_rectangle(cr, 0, -6.0, extents.x_advance, 7.5);
                    cairo_fill(cr);
                    cairo_set_source_rgb(cr, 20 / 255.0, 40 / 255.0, 160 / 255.0);
                    cairo_move_to(cr, 0, 0);
                    cairo_show_text(cr, text);
                }
                cairo_restore(cr);
                break;
        }
    }
}

// Times a full paint of the design against the baseline's aliased one-pixel drawing;
// RunInterleaved takes both runs and Report gives the ratio that ReportRatio holds to at most 1.3.
void BM_ShapesRepaint(benchmark::State& state) {
    CShapesDesign& design = Design();
    CPlanPainter painter(design.Doc());
    draw::ImageDrawContext buffer(kWidth, kHeight);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    const double ratio = bench::RunInterleaved(
                             state,
                             [&] {
                                 // Saving and restoring the buffer's state keeps each paint from
                                 // starting in the state the last one left.
                                 const int level = buffer.SaveDC();
                                 SyncCameraMarker(design.Doc());
                                 painter.DrawPlan(buffer, PlanSketch{});
                                 buffer.RestoreDC(level);
                                 // Keeping the pixels observable stops the drawing being optimised
                                 // away; the baseline flushes its surface first so its pixels are
                                 // written before they are read.
                                 benchmark::DoNotOptimize(buffer.Surface());
                             },
                             [&] {
                                 DrawStraightCairo(cr);
                                 cairo_surface_flush(surface);
                                 benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
                             })
                             .Report(state, "plan", "cairo");
    bench::ReportRatio("plan repaint of 10,000 shapes", ratio, bench::AtMost(1.3));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_ShapesRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
