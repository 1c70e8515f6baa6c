/*
 * Paints the wall-face editor's drawing area from a CWallFaceEditModel. PaintWallFace fills the
 * area white, clips to it, and then draws layers in order: the face outline with its divisions,
 * the items not marked removed, the polygon being built and the rubber band. Each later layer
 * draws over the earlier ones. Every face point becomes a pixel through the model's MapFace, so
 * zoom and scrolling come only from the model. Each layer selects its own pen, the brush is set to
 * null for shapes, and the context's state is saved first and restored at the end.
 */
#include "plan2d/faceedit/WallFaceEditPainter.h"

#include <vector>

#include "plan2d/faceedit/WallFaceEditModel.h"

namespace {

using Model = CWallFaceEditModel;

// Shared by the border and the division pens.
constexpr draw::COLORREF kBlue = draw::Rgb(0, 0, 255);

// One-pixel pens by use: the face border, the division lines, then the
// door/window, split and cut-out shapes, and the selected items.
draw::Pen BorderPen() {
    return draw::Pen::Create(draw::PS_SOLID, 1, kBlue);
}
draw::Pen DivisionPen() {
    // Cosmetic, so that the dots stay one pixel whatever the zoom.
    return draw::Pen::Create(draw::PS_DOT, 0, kBlue);
}
// Used only for a door/window rubber band. Stored items are drawn with the split, cut-out or
// selected pen.
draw::Pen DoorWindowPen() {
    return draw::Pen::Create(draw::PS_SOLID, 1, draw::Rgb(0, 255, 255));
}
draw::Pen SplitPen() {
    return draw::Pen::Create(draw::PS_SOLID, 1, draw::Rgb(0, 255, 0));
}
draw::Pen CutOutPen() {
    return draw::Pen::Create(draw::PS_SOLID, 1, draw::Rgb(255, 0, 255));
}
draw::Pen SelectedPen() {
    return draw::Pen::Create(draw::PS_SOLID, 1, draw::Rgb(255, 0, 0));
}

// Converts a face point to a draw::Point through the model's mapping.
draw::Point Pixel(const Model& model, float x, float y) {
    const POINT p = model.MapFace(x, y);
    return {p.x, p.y};
}

void Line(draw::DrawContext& dc, draw::Point from, draw::Point to) {
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
}

// The closing edge is drawn too.
void ClosedOutline(draw::DrawContext& dc, std::vector<draw::Point> points) {
    // An empty list draws nothing, while a single point becomes a two-point polyline.
    if (points.empty()) {
        return;
    }
    // The points are taken by value, so appending the first point does not change the caller's
    // vector.
    points.push_back(points.front());
    dc.Polyline(points);
}

void RectangleEdges(draw::DrawContext& dc, const Model& model, const CVector2F& a,
                    const CVector2F& b) {
    // a and b are opposite corners, and the four corners are visited in order around the
    // rectangle.
    ClosedOutline(dc, {Pixel(model, a.x, a.y), Pixel(model, b.x, a.y), Pixel(model, b.x, b.y),
                       Pixel(model, a.x, b.y)});
}

void Circle(draw::DrawContext& dc, const Model& model, const CVector2F& centre,
            const CVector2F& rim) {
    // The bounding box's top-left uses centre.y + r because face y rises while pixel y falls. For
    // example, centre (50, 50) and rim (50, 60) give r 10 and a box from face (40, 60) to (60,
    // 40).
    const float r = (rim - centre).GetLength();
    const draw::Point topLeft = Pixel(model, centre.x - r, centre.y + r);
    const draw::Point bottomRight = Pixel(model, centre.x + r, centre.y - r);
    dc.Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void FaceOutline(draw::DrawContext& dc, const Model& model) {
    const float w = model.GetWidth();
    const float h = model.GetHeight();
    dc.SelectPen(BorderPen());
    // Faces numbered 2 and up are drawn as a rectangle from 0 to w - 1 by 0 to h - 1, with a
    // dotted vertical line at each division's x. Faces 0 and 1 draw the outline instead.
    if (model.GetFace() >= 2) {
        RectangleEdges(dc, model, CVector2F(0, 0), CVector2F(w - 1, h - 1));
        dc.SelectPen(DivisionPen());
        for (const float d : model.GetDivisions()) {
            Line(dc, Pixel(model, d, 0), Pixel(model, d, h - 1));
        }
        return;
    }
    // The cap lies in the outline's own plane; the top one is seen mirrored.
    const CVector2F origin = model.GetOrigin();
    std::vector<draw::Point> points;
    for (const CVector2F& p : model.GetOutline()) {
        // Outline points are made relative to the origin. On face 0 the y becomes origin.y - p.y,
        // so origin (0, 100) and p (30, 80) give (30, 20); on face 1 it is shifted up by h.
        const float y = model.GetFace() == 0 ? origin.y - p.y : p.y - origin.y + h;
        points.push_back(Pixel(model, p.x - origin.x, y));
    }
    ClosedOutline(dc, std::move(points));
}

void Item(draw::DrawContext& dc, const Model& model, const WallFaceItem& item) {
    const float w = model.GetWidth();
    const float h = model.GetHeight();
    switch (item.kind) {
        case WallFaceItem::kRectangle:
            RectangleEdges(dc, model, item.firstCorner, item.secondCorner);
            break;
        case WallFaceItem::kCircle:
            Circle(dc, model, item.firstCorner, item.secondCorner);
            break;
        case WallFaceItem::kPolygon: {
            std::vector<draw::Point> points;
            for (const CVector2F& p : item.outline) {
                points.push_back(Pixel(model, p.x, p.y));
            }
            ClosedOutline(dc, std::move(points));
            break;
        }
        case WallFaceItem::kHorizontalSplitLine:
            // Split lines run the full width w or height h, one more than the border's w - 1.
            Line(dc, Pixel(model, 0, item.firstCorner.y), Pixel(model, w, item.firstCorner.y));
            break;
        case WallFaceItem::kVerticalSplitLine:
            Line(dc, Pixel(model, item.firstCorner.x, 0), Pixel(model, item.firstCorner.x, h));
            break;
        default:
            break;
    }
}

// Items marked removed are skipped. A selected item is red; otherwise it is magenta when cutOut is
// 1 and green in every other case.
void Items(draw::DrawContext& dc, const Model& model) {
    const std::vector<WallFaceItem>& items = model.GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const WallFaceItem& item = items[i];
        if (item.deleted != 0) {
            continue;
        }
        if (model.IsItemSelected(int(i))) {
            dc.SelectPen(SelectedPen());
        } else {
            dc.SelectPen(item.cutOut == 1 ? CutOutPen() : SplitPen());
        }
        Item(dc, model, item);
    }
}

// Drawn only with the polygon tool and at least one vertex. The open edge runs on to the current
// point, and no closing edge is drawn.
void PolygonUnderConstruction(draw::DrawContext& dc, const Model& model) {
    const std::vector<POINT>& vertices = model.GetPolygonVertices();
    if (model.GetTool() != Model::Tool::Polygon || vertices.empty()) {
        return;
    }
    dc.SelectPen(model.GetType() == Model::ItemType::Split ? SplitPen() : CutOutPen());
    std::vector<draw::Point> points;
    for (const POINT& p : vertices) {
        points.push_back(Pixel(model, float(p.x), float(p.y)));
    }
    const POINT current = model.GetCurrentPoint();
    if (current.x >= 0 && current.y >= 0) {
        points.push_back(Pixel(model, float(current.x), float(current.y)));
    }
    if (points.size() > 1) {
        dc.Polyline(points);
    }
}

void RubberBand(draw::DrawContext& dc, const Model& model) {
    const std::optional<Model::RubberBand> band = model.GetRubberBand();
    if (!band) {
        return;
    }
    // The pen follows the type currently chosen in the editor, not any item's type.
    switch (model.GetType()) {
        case Model::ItemType::DoorWindow:
            dc.SelectPen(DoorWindowPen());
            break;
        case Model::ItemType::Split:
            dc.SelectPen(SplitPen());
            break;
        case Model::ItemType::Hole:
            dc.SelectPen(CutOutPen());
            break;
    }
    const CVector2F first(float(band->first.x), float(band->first.y));
    const CVector2F second(float(band->second.x), float(band->second.y));
    if (band->circle) {
        Circle(dc, model, first, second);
    } else {
        RectangleEdges(dc, model, first, second);
    }
}

}  // namespace

void PaintWallFace(draw::DrawContext& dc, const CWallFaceEditModel& model, const draw::Rect& area) {
    // Restoring this level at the end undoes the pens, brush and clip selected below.
    const int level = dc.SaveDC();
    dc.FillRect(area, draw::Brush::Solid(draw::Rgb(255, 255, 255)));
    dc.IntersectClipRect(area.left, area.top, area.right, area.bottom);
    dc.SelectBrush(draw::Brush::Null());
    FaceOutline(dc, model);
    Items(dc, model);
    PolygonUnderConstruction(dc, model);
    RubberBand(dc, model);
    dc.RestoreDC(level);
}
