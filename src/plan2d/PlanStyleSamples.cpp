/*
 * Draws the sample picture of a style dialog, choosing one of three layouts by the choice's kind.
 * Line samples are long horizontal strokes, one per choice, drawn at the choice's current width.
 * Arrow samples are short black lines with each choice's head at the end. Direction samples are
 * three fixed rows using one head kind.
 */
#include "plan2d/PlanStyleSamples.h"

#include "foundation/ArrowDrawing.h"
#include "foundation/LinePen.h"
#include "plan2d/PlanStyleChoice.h"
#include "platform/draw/Brush.h"
#include "platform/draw/DrawContext.h"

namespace {

constexpr draw::COLORREF kBlack = draw::Rgb(0, 0, 0);
// Every sample head shares this length and angle, so the samples differ only in kind.
constexpr double kHeadLength = 12.0;
constexpr double kHeadAngle = 21.0;

// The direction rows pass kind 0 for an end whose flag is clear.
ArrowHeadStyle Head(int kind) {
    ArrowHeadStyle head;
    head.length = kHeadLength;
    head.angle = kHeadAngle;
    head.kind = kind;
    return head;
}

void DrawLineSamples(draw::DrawContext& dc, const CPlanStyleChoice& choice) {
    for (int i = 0; i < choice.Count(); ++i) {
        // Rows are 30 px apart from y = 25; for example, choice 4 lies at y = 145.
        const int y = 25 + 30 * i;
        // The choice's value serves as the pen style, and the width is the current one, so a
        // slider move shows at once.
        dc.SelectPen(CLinePen(choice.ValueOfChoice(i), choice.Width(), kBlack));
        dc.MoveTo(100, y);
        dc.LineTo(320, y);
    }
}

void DrawArrowSamples(draw::DrawContext& dc, const CPlanStyleChoice& choice) {
    // A one-pixel black pen and a black brush, for the shaft and the filled heads.
    dc.SelectPen(CLinePen(0, 1, kBlack));
    dc.SelectBrush(draw::Brush::Solid(kBlack));
    for (int i = 0; i < choice.Count(); ++i) {
        // Rows are 32 px apart; the sixth head sits at y = 25 + 160 = 185.
        const double y = 25 + 32 * i;
        ArrowLineStyle arrow(90, y, 150, y);
        arrow.endHead = Head(choice.ValueOfChoice(i));
        DrawArrowLine(dc, arrow);
    }
}

void DrawDirectionSamples(draw::DrawContext& dc) {
    constexpr int kKind = 5;
    dc.SelectPen(CLinePen(0, 1, kBlack));
    dc.SelectBrush(draw::Brush::Solid(kBlack));
    const struct {
        double y;
        bool atEnd;
        bool atStart;
    } rows[] = {{28, true, false}, {60, false, true}, {92, true, true}};
    for (const auto& row : rows) {
        ArrowLineStyle arrow(80, row.y, 210, row.y);
        arrow.endHead = Head(row.atEnd ? kKind : 0);
        arrow.startHead = Head(row.atStart ? kKind : 0);
        DrawArrowLine(dc, arrow);
    }
}

}  // namespace

void DrawPlanStyleSamples(draw::DrawContext& dc, const CPlanStyleChoice& choice) {
    switch (choice.Kind()) {
        case PlanStyleKind::LineStyle:
            DrawLineSamples(dc, choice);
            break;
        case PlanStyleKind::ArrowStyle:
            DrawArrowSamples(dc, choice);
            break;
        case PlanStyleKind::ArrowDirection:
            DrawDirectionSamples(dc);
            break;
    }
}
