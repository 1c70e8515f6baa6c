/*
 * Draws and hit-tests a dimension note: a segment between two drawing points with an arrow head at
 * each end and the note text placed along it. GetTextDirection takes the text angle from the
 * A-to-B direction and turns it half round inside [100, 280) degrees. Draw uses that angle for the
 * font and the flag to choose the order in which PlaceText gets the ends. HitTestRect uses the
 * negated angle for the text box. The record holds only the note fields.
 */
#include "objects/2DDimensionShape.h"

#include "foundation/ArrowDrawing.h"
#include "foundation/ArrowLineStyle.h"
#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/DCStateSaver.h"
#include "foundation/GeometryMath.h"
#include "foundation/HitTests.h"
#include "foundation/LinePen.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Text between these screen angles would read upside down. The turn
// starts at 100 degrees, not 90, so a nearly upright dimension keeps its
// text along its own direction.
constexpr double kFlipFrom = 100.0;
// Upper bound, exclusive: at 280 degrees and above the text keeps its own direction.
constexpr double kFlipBelow = 280.0;

}  // namespace

C2DDimensionShape::C2DDimensionShape() : C2DNoteShape(kDimensionShapeType) {}

std::unique_ptr<CDesignObject> C2DDimensionShape::Clone() const {
    return std::make_unique<C2DDimensionShape>(*this);
}

// Example: a direction of 135 degrees lies in [100, 280), so it gives 315 with flipped set; a
// direction of 80 degrees is returned unchanged.
C2DDimensionShape::TextDirection C2DDimensionShape::GetTextDirection() const {
    const double f = (DrawingB() - DrawingA()).GetPositiveAngleDegrees();
    if (f >= kFlipFrom && f < kFlipBelow) {
        // f + 180 falls in [280, 460), so the normalizing brings 360 and above back into [0, 360).
        return {NormalizeDegrees(f + 180.0), true};
    }
    return {f, false};
}

// Either end may snap the point; A is tried first, so A wins when both are within the tolerance.
int C2DDimensionShape::HitVertex(POINT& point, int tolerance) const {
    if (SnapToPointWithin(point, DrawingA(), tolerance) ||
        SnapToPointWithin(point, DrawingB(), tolerance)) {
        return 1;
    }
    return 0;
}

int C2DDimensionShape::HitMidPoint(POINT& point, int tolerance) const {
    return SnapToPointWithin(point, (DrawingA() + DrawingB()) / 2.0, tolerance) ? 1 : 0;
}

int C2DDimensionShape::HitTestRect(const CRect2D& planRect) const {
    const CRect2D rect = planRect.GetNormalized();
    if (SegmentIntersectsRect(rect, m_anchorA, m_anchorB)) {
        return 1;
    }
    // Coinciding anchors have no direction to stand ticks across.
    if (m_anchorA != m_anchorB) {
        const CVector2D tick = (m_anchorB - m_anchorA).GetNormal() * kTickReach;
        if (SegmentIntersectsRect(rect, m_anchorA + tick, m_anchorA - tick) ||
            SegmentIntersectsRect(rect, m_anchorB + tick, m_anchorB - tick)) {
            return 1;
        }
    }
    // The text box is tested with the negated screen angle against the plan rectangle mirrored in
    // y, so both are in the same orientation.
    const auto box = TextBoxPolygon(-GetTextDirection().angle);
    return RectOverlapsPolygon(planRect.GetScaled(1.0, -1.0), box) ? 1 : 0;
}

int C2DDimensionShape::HitTestPoint(POINT point, int tolerance) const {
    return HitTestPointBySquare(point, tolerance);
}

void C2DDimensionShape::Draw(draw::DrawContext& dc, int rop2) const {
    const CVector2D a = DrawingA();
    const CVector2D b = DrawingB();
    const TextDirection direction = GetTextDirection();
    const draw::COLORREF color = GetDrawColor(dc);
    const PlanDrawOrigin origin = GetDocumentServices().GetPlanDrawOrigin(dc);

    CDCStateSaver saver(dc);
    saver.SelectPen(CLinePen(draw::PS_SOLID, 1, color, origin.zoomPercent));
    saver.SelectBrush(draw::Brush::Solid(color));
    saver.SetROP2(rop2);
    // The font angle is given in tenths of a degree: 315 degrees becomes 3150.
    saver.SelectFont(MakeDrawFont(RoundToInt(direction.angle * 10.0)));
    saver.SetTextColor(color);
    if (direction.flipped) {
        // A flipped text is placed from B to A so that it reads the right way up.
        PlaceText(dc, b, a, origin);
    } else {
        PlaceText(dc, a, b, origin);
    }

    // A dimension of nothing has no line to measure and no ends to mark.
    if (a == b) {
        return;
    }
    const CVector2D shift(origin.x, origin.y);
    ArrowLineStyle line;
    // The ends are rounded to whole device points before the plan origin is taken off.
    line.start = CVector2D(a.ToPoint()) - shift;
    line.end = CVector2D(b.ToPoint()) - shift;
    line.startHead = GetDocumentServices().GetDimensionArrowHeadStyle();
    // Both ends take the document's one dimension head style.
    line.endHead = line.startHead;
    DrawArrowLine(dc, line);
}

HRESULT C2DDimensionShape::Write(CBinaryWriter& writer) const {
    WriteNoteFields(writer);
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DDimensionShape::Read(CBinaryReader& reader) {
    return ReadNoteFields(reader, false) ? S_OK : E_FAIL;
}
