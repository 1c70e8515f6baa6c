/*
 * Draws the pieces laid over the plan while an object is being created: a length label beside the
 * cursor, the red outline of the points placed so far with its companion line, blue vertex
 * markers, an XOR crosshair and the rubber band to the cursor. DrawCreationPieces is the full
 * pass. On an image context, DrawCopyPieces also saves the pixels under the label and, after
 * drawing, the pixels over it, so MoveLengthLabel can put the old pixels back and redraw the
 * pieces without repainting the plan. The crosshair's last position is one static point shared by
 * every overlay, so each XOR draw can take away the one before.
 */
#include "plan2d/PlanOverlay.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "document/ActiveDocumentValues.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/DCStateSaver.h"
#include "foundation/GeometryMath.h"
#include "foundation/RubberBand.h"
#include "plan2d/PlanShapePreview.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

constexpr draw::COLORREF kOutlineColor = draw::Rgb(255, 0, 0);
constexpr draw::COLORREF kVertexColor = draw::Rgb(0, 0, 255);
constexpr draw::COLORREF kCrosshairColor = draw::Rgb(75, 75, 75);
constexpr draw::COLORREF kLabelColor = draw::Rgb(128, 128, 128);
constexpr const char* kLabelFace = "Comic San Ms";
constexpr const char* kTextToolLabel = "文字";
// Pixels around the label's text box that its smoothed glyphs may reach.
constexpr int kLabelMargin = 4;

// The shape tools draw their own previews and no outline.
bool IsShapeDrawing(int mode) {
    return mode == EditMode::kArcDrawing || mode == EditMode::kRectangleDrawing ||
           mode == EditMode::kCircleDrawing || mode == EditMode::kCurveDrawing;
}

// The tools whose preview is the segment from the last point to the cursor.
bool DrawsRubberBandLine(int mode) {
    return mode == EditMode::kCeilingDrawing || mode == EditMode::kWallDrawing ||
           mode == EditMode::kFloorDrawing || mode == EditMode::kTextDrawing ||
           mode == EditMode::kDimensionDrawing || mode == EditMode::kLineDrawing ||
           mode == EditMode::kArrowDrawing;
}

// A stored point on the plan's context: y flipped, rounded, minus the origin.
draw::Point ToLogical(const CVector2D& stored, const PlanDrawOrigin& origin) {
    // Worked: stored (120.4, 30.6) with origin (10, -50) gives (120 - 10, -31 + 50) = (110, 19);
    // the stored and logical y axes run opposite ways.
    return {RoundToInt(stored.x) - origin.x, RoundToInt(-stored.y) - origin.y};
}

// The rubber band takes the overlay's flags as they are.
static_assert(CPlanOverlay::kDrawNew == kRubberBandDraw &&
              CPlanOverlay::kDrawRemembered == kRubberBandErase);

// The device pixels of text written at the logical point, with a margin.
draw::Rect TextArea(const draw::DrawContext& dc, draw::Point at, std::string_view text) {
    // Both corners go to device pixels and are ordered with min and max, since the mapping may
    // flip an axis; a label at device (200, 100) with a 40 by 12 extent under an unflipped 1:1
    // mapping gives (196, 96, 244, 116).
    const draw::Size extent = dc.GetTextExtent(text);
    const draw::Point a = dc.LPtoDP(at);
    const draw::Point b = dc.LPtoDP(draw::Point{at.x + extent.cx, at.y + extent.cy});
    return {std::min(a.x, b.x) - kLabelMargin, std::min(a.y, b.y) - kLabelMargin,
            std::max(a.x, b.x) + kLabelMargin, std::max(a.y, b.y) + kLabelMargin};
}

}  // namespace

// One point for every overlay, kept for the life of the program, so the crosshair XORed on one
// paint can be XORed away on the next.
CVector2D& CPlanOverlay::RememberedCrosshair() {
    static CVector2D point;
    return point;
}

void CPlanOverlay::DrawCreationPieces(draw::DrawContext& dc, const PlanSketch& sketch) const {
    DrawCopyPieces(dc, sketch);
    DrawCurveControlPreview(dc, m_doc, sketch.outline);
    // The crosshair goes over the vertex markers: under them, its next XOR
    // would leave marks on every marker it crosses.
    DrawCrosshair(dc, sketch.cursor, kDrawRemembered);
}

void CPlanOverlay::DrawCopyPieces(draw::DrawContext& dc, const PlanSketch& sketch) const {
    // Only an image context can keep pixels; it becomes the one MoveLengthLabel accepts, and the
    // old copies are dropped since they belong to an earlier drawing.
    auto* image = dynamic_cast<draw::ImageDrawContext*>(&dc);
    if (image != nullptr) {
        m_label.image = image;
        m_label.under.Clear();
        m_label.over.Clear();
    }
    // The label goes first so the pixels saved under it hold no outline or markers.
    DrawLengthLabel(dc, sketch);
    if (!IsShapeDrawing(m_doc.GetEditMode())) {
        DrawOutlineSoFar(dc, sketch);
    }
    DrawOutlineVertices(dc, sketch);
    // The copy over is taken from the same rectangle after outline and markers, so it holds the
    // finished pieces; with no label drawn nothing is saved and a later move only redraws.
    if (image != nullptr && !m_label.under.IsEmpty()) {
        m_label.over.Save(*image, m_label.under.Area());
    }
}

bool CPlanOverlay::MoveLengthLabel(draw::ImageDrawContext& image, const PlanSketch& sketch) const {
    // Only the image that last drew the pieces holds the saved copies; any other context gets
    // false and nothing is drawn.
    if (m_label.image != &image) {
        return false;
    }
    if (!m_label.under.IsEmpty()) {
        // If the rectangle no longer holds the pixels saved after the last draw, something else
        // has drawn there, so false is returned rather than overwriting it with the old pixels.
        if (!m_label.over.Matches(image)) {
            return false;
        }
        // Putting back the pixels under the old label also removes outline pieces inside that
        // rectangle, which the next call draws again.
        m_label.under.Restore(image);
    }
    DrawCopyPieces(image, sketch);
    return true;
}

void CPlanOverlay::DrawRubberBand(draw::DrawContext& dc, const PlanSketch& sketch,
                                  int flags) const {
    // Any other mode goes to the shape-tool preview with the whole outline, the cursor and the
    // Ctrl state.
    if (!DrawsRubberBandLine(m_doc.GetEditMode())) {
        DrawShapeToolPreview(dc, m_doc, sketch.outline, sketch.cursor, flags, sketch.controlHeld);
        return;
    }
    // With no point placed yet the segment has no start and is passed as null.
    const CVector2D* last = sketch.outline.empty() ? nullptr : &sketch.outline.back();
    DrawRubberBandLine(dc, last, sketch.cursor, flags, GetPlanDrawOrigin(&dc));
}

void CPlanOverlay::DrawLengthLabel(draw::DrawContext& dc, const PlanSketch& sketch) const {
    const int mode = m_doc.GetEditMode();
    // Nothing is drawn when no drawing is in progress, a shape tool is active, no point is placed
    // yet, or the cursor sits on the last point where the length would be 0.
    if (!EditMode::IsDrawingInProgress(mode) || IsShapeDrawing(mode) || sketch.outline.empty() ||
        sketch.outline.back() == sketch.cursor) {
        return;
    }
    std::string text = kTextToolLabel;
    if (mode != EditMode::kTextDrawing) {
        // Worked: the cursor 345 units from the last point gives 3.45m; the text tool shows its
        // fixed label instead of a length.
        const double metres = (sketch.cursor - sketch.outline.back()).GetLength() * 0.01;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2fm", metres);
        text = buffer;
    }
    draw::Font font;
    // Height in logical units divided by the plan scale: 30 at scale 0.5, 7 at scale 2 after
    // truncation.
    font.height = TruncateToInt(15.0 / m_doc.GetPlanScale(dc));
    font.weight = draw::FW_NORMAL;
    font.faceName = kLabelFace;

    CDCStateSaver saver(dc);
    saver.SelectFont(font);
    saver.SetBkMode(draw::TRANSPARENT);
    saver.SetTextColor(kLabelColor);
    const draw::Point cursor = ToLogical(sketch.cursor, GetPlanDrawOrigin(&dc));
    // Five units right of the cursor and one text height above it.
    const draw::Point at{cursor.x + 5, cursor.y - font.height};
    auto* image = dynamic_cast<draw::ImageDrawContext*>(&dc);
    // Pixels are saved only on the image DrawCopyPieces registered, before the text covers them.
    if (image != nullptr && image == m_label.image) {
        m_label.under.Save(*image, TextArea(dc, at, text));
    }
    dc.TextOut(at.x, at.y, text);
}

void CPlanOverlay::DrawOutlineSoFar(draw::DrawContext& dc, const PlanSketch& sketch) const {
    // A polyline needs two points for a segment; one point or none draws nothing.
    DrawPolyline(dc, sketch.outline);
    DrawPolyline(dc, sketch.companion);
}

void CPlanOverlay::DrawPolyline(draw::DrawContext& dc, std::span<const CVector2D> points) const {
    for (std::size_t i = 1; i < points.size(); ++i) {
        DrawPlanSegment(dc, points[i - 1], points[i]);
    }
}

void CPlanOverlay::DrawPlanSegment(draw::DrawContext& dc, const CVector2D& from,
                                   const CVector2D& to) const {
    CDCStateSaver saver(dc);
    // Width 1 / scale, truncated: 2 at scale 0.5, and 0 at any scale above 1.
    const int width = TruncateToInt(1.0 / m_doc.GetPlanScale(dc));
    saver.SelectPen(draw::Pen::Create(draw::PS_SOLID, width, kOutlineColor));
    // Copy mode, unlike the crosshair: drawing a segment twice leaves it on the context.
    saver.SetROP2(draw::R2_COPYPEN);
    const PlanDrawOrigin origin = GetPlanDrawOrigin(&dc);
    const draw::Point a = ToLogical(from, origin);
    const draw::Point b = ToLogical(to, origin);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

void CPlanOverlay::DrawOutlineVertices(draw::DrawContext& dc, const PlanSketch& sketch) const {
    for (const std::span<const CVector2D> points : {sketch.outline, sketch.companion}) {
        for (const CVector2D& point : points) {
            DrawVertexMarker(dc, point);
        }
    }
}

void CPlanOverlay::DrawVertexMarker(draw::DrawContext& dc, const CVector2D& point) const {
    // The device point is found while the plan mapping is still selected.
    const draw::Point device = dc.LPtoDP(ToLogical(point, GetPlanDrawOrigin(&dc)));
    // Pixels on the client, whatever the zoom; the mapping and clip come back.
    const int level = dc.SaveDC();
    dc.SetMapMode(draw::MM_TEXT);
    dc.SetViewportOrg(0, 0);
    // The square spans device - 2 to device + 3 on each axis around the point.
    dc.FillRect({device.x - 2, device.y - 2, device.x + 3, device.y + 3},
                draw::Brush::Solid(kVertexColor));
    dc.RestoreDC(level);
}

void CPlanOverlay::DrawCrosshair(draw::DrawContext& dc, const CVector2D& point, int flags) const {
    CDCStateSaver saver(dc);
    saver.SelectPen(draw::Pen::Create(draw::PS_SOLID, 0, kCrosshairColor));
    // XOR: drawing the same lines twice leaves the context as it was, which is how the remembered
    // crosshair is taken away.
    saver.SetROP2(draw::R2_XORPEN);
    const PlanDrawOrigin origin = GetPlanDrawOrigin(&dc);
    const draw::Rect box = dc.GetClipBox();
    const auto lines = [&](const CVector2D& at) {
        const draw::Point p = ToLogical(at, origin);
        // Positions left of or above logical 0 are held at 0 so the lines stay on the context.
        const int x = std::max(p.x, 0);
        const int y = std::max(p.y, 0);
        dc.MoveTo(x, 0);
        dc.LineTo(x, box.bottom);
        dc.MoveTo(0, y);
        dc.LineTo(box.right, y);
    };
    CVector2D& remembered = RememberedCrosshair();
    // With both flags the old crosshair is XORed away before the new one is drawn and remembered;
    // kDrawRemembered alone draws the old one again, as after a repaint.
    if ((flags & kDrawRemembered) != 0) {
        lines(remembered);
    }
    if ((flags & kDrawNew) != 0) {
        lines(point);
        remembered = point;
    }
}
