/*
 * Builds the text note on the note base. Hit tests run against a box polygon built from the anchor
 * segment's angle. Drawing sets the font's escapement from that angle and then places the text
 * between the drawing anchors. The record is the note fields followed by the shape-set flag.
 */
#include "objects/2DTextShape.h"

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/DCStateSaver.h"
#include "foundation/GeometryMath.h"
#include "foundation/HitTests.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectRecordFields.h"
#include "objects/ObjectTypeCodes.h"

C2DTextShape::C2DTextShape() : C2DNoteShape(kTextShapeType) {}

std::unique_ptr<CDesignObject> C2DTextShape::Clone() const {
    return std::make_unique<C2DTextShape>(*this);
}

double C2DTextShape::ScreenAngle() const {
    // Plan y grows upward while screen y grows downward, so the angle is negated; a segment at 30
    // degrees in plan reads 330.
    return NormalizeDegrees(-(m_anchorB - m_anchorA).GetAngleDegrees());
}

int C2DTextShape::HitTestRect(const CRect2D& planRect) const {
    const auto box = TextBoxPolygon((m_anchorB - m_anchorA).GetAngleDegrees());
    // The plan rectangle is mirrored in y so that it is compared in the same y sense as the box
    // polygon.
    return RectOverlapsPolygon(planRect.GetScaled(1.0, -1.0), box) ? 1 : 0;
}

int C2DTextShape::HitTestPoint(POINT point, int /*tolerance*/) const {
    const double x = point.x;
    // The point becomes a zero-size rectangle with y negated, which HitTestRect then mirrors back.
    const double y = -static_cast<double>(point.y);
    return HitTestRect(CRect2D(x, y, x, y));
}

void C2DTextShape::Draw(draw::DrawContext& dc, int rop2) const {
    const draw::COLORREF color = GetDrawColor(dc);
    // Escapement is in tenths of a degree; an angle of 30.24 degrees gives 302.4, stored as 302.
    m_font.escapement = RoundToInt(ScreenAngle() * 10.0);
    const PlanDrawOrigin origin = GetDocumentServices().GetPlanDrawOrigin(dc);
    CDCStateSaver saver(dc);
    saver.SetROP2(rop2);
    saver.SelectStockObject(draw::NULL_BRUSH);
    saver.SelectFont(MakeDrawFont(m_font.escapement));
    saver.SetTextColor(color);
    PlaceText(dc, DrawingA(), DrawingB(), origin);
}

HRESULT C2DTextShape::Write(CBinaryWriter& writer) const {
    WriteNoteFields(writer);
    writer.WriteInt(m_inShapeSet);
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DTextShape::Read(CBinaryReader& reader) {
    // Older files carry no set flag, so the note reader is told whether to expect one.
    return ReadNoteFields(reader, ReadingFileVersion() >= kShapeSetFlagFrom) ? S_OK : E_FAIL;
}
