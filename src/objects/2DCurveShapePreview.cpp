#include <vector>

#include "foundation/DCStateSaver.h"
#include "foundation/DrawPoint.h"
#include "foundation/LinePen.h"
#include "foundation/RubberBand.h"
#include "objects/2DCurveShape.h"
#include "objects/DocumentServices.h"
#include "objects/SaturatedDrawPoint.h"
#include "platform/draw/DrawContext.h"

namespace {

// The two pens of the previews: the curve in the current drawing style, and
// dotted red handle lines.
struct PreviewPens {
    CLinePen curve;
    CLinePen handle;
};

// Sets up XOR drawing on the DC for the length of a preview.
class CPreviewDrawing {
public:
    explicit CPreviewDrawing(draw::DrawContext& dc) : m_saver(dc) {
        m_saver.SetROP2(draw::R2_XORPEN);
        m_saver.SetBkColor(0);
    }

private:
    CDCStateSaver m_saver;
};

PreviewPens MakePreviewPens(const draw::DrawContext& dc) {
    const IDocumentServices& document = GetDocumentServices();
    const int32_t zoom = document.GetPlanDrawOrigin(dc).zoomPercent;
    const DrawingStyle style = document.GetCurrentDrawingStyle();
    return {CLinePen(style.penStyle, style.penWidth, draw::Rgb(32, 64, 128), zoom),
            CLinePen(draw::PS_DOT, 1, draw::Rgb(255, 0, 0), zoom)};
}

std::vector<draw::Point> ToDrawPoints(std::span<const CVector2D> points) {
    std::vector<draw::Point> result;
    result.reserve(points.size());
    for (const CVector2D& p : points) {
        result.push_back(ToDrawPoint(p));
    }
    return result;
}

void DrawBezier(draw::DrawContext& dc, const draw::Pen& pen, draw::Point p0, draw::Point p1,
                draw::Point p2, draw::Point p3) {
    dc.SelectPen(pen);
    const draw::Point points[] = {p0, p1, p2, p3};
    dc.PolyBezier(points);
}

void DrawHandleLine(draw::DrawContext& dc, const draw::Pen& pen, draw::Point from, draw::Point to) {
    dc.SelectPen(pen);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
}

// The preview of the clicks so far with the cursor as the next point.
void DrawPreview(draw::DrawContext& dc, const PreviewPens& pens,
                 const std::vector<draw::Point>& clicked, draw::Point cursor, int method) {
    const std::size_t count = clicked.size();
    if (method == C2DCurveShape::kFourClickMethod) {
        if (count != 2 && count != 3) {
            return;
        }
        // The cursor pulls the start until the third click fixes that pull;
        // then it pulls the end.
        const draw::Point startPull = count == 2 ? cursor : clicked[2];
        DrawBezier(dc, pens.curve, clicked[0], startPull, cursor, clicked[1]);
        DrawHandleLine(dc, pens.handle, clicked[0], startPull);
        if (count == 3) {
            DrawHandleLine(dc, pens.handle, clicked[1], cursor);
        }
        return;
    }
    if (method != C2DCurveShape::kAnchorHandleMethod) {
        return;
    }
    if (count == 1) {
        DrawHandleLine(dc, pens.handle, clicked[0], cursor);
        return;
    }
    const std::size_t pairs = count / 2;
    const draw::Point anchor = clicked[2 * pairs - 2];
    const draw::Point handle = clicked[2 * pairs - 1];
    if (count % 2 == 0) {
        DrawBezier(dc, pens.curve, anchor, handle, cursor, cursor);
        return;
    }
    // The last click is a new anchor whose handle the cursor drags; the
    // curve arrives along the mirrored handle.
    const draw::Point newAnchor = clicked[count - 1];
    const draw::Point mirrored = MirroredDrawPoint(newAnchor, cursor);
    DrawBezier(dc, pens.curve, anchor, handle, mirrored, newAnchor);
    DrawHandleLine(dc, pens.handle, cursor, mirrored);
}

}  // namespace

void C2DCurveShape::DrawRubberBand(draw::DrawContext& dc, std::span<const CVector2D> clicked,
                                   const CVector2D& cursor, int method, int flags) {
    if (clicked.empty()) {
        return;
    }
    const CPreviewDrawing xorDrawing(dc);
    const PreviewPens pens = MakePreviewPens(dc);
    const std::vector<draw::Point> points = ToDrawPoints(clicked);
    // One cursor for every preview: the next erase draws that preview again.
    CVector2D& remembered = GetRubberBandState().curveCursor;
    if ((flags & kEraseLastPreview) != 0) {
        DrawPreview(dc, pens, points, ToDrawPoint(remembered), method);
    }
    if ((flags & kDrawNewPreview) != 0) {
        remembered = CVector2D(ToDrawPoint(cursor).x, ToDrawPoint(cursor).y);
        DrawPreview(dc, pens, points, ToDrawPoint(remembered), method);
    }
}

void C2DCurveShape::DrawControlPreview(draw::DrawContext& dc, std::span<const CVector2D> clicked,
                                       int method) {
    if (method != kAnchorHandleMethod || clicked.empty()) {
        return;
    }
    const CPreviewDrawing xorDrawing(dc);
    const PreviewPens pens = MakePreviewPens(dc);
    const std::vector<draw::Point> points = ToDrawPoints(clicked);
    const std::size_t pairs = points.size() / 2;
    for (std::size_t i = 0; i + 1 < pairs; ++i) {
        const draw::Point end = points[2 * i + 2];
        DrawBezier(dc, pens.curve, points[2 * i], points[2 * i + 1],
                   MirroredDrawPoint(end, points[2 * i + 3]), end);
    }
    for (std::size_t i = 0; i < pairs; ++i) {
        DrawHandleLine(dc, pens.handle, points[2 * i], points[2 * i + 1]);
    }
}
