/*
 * Holds a straight line as two integer points whose y runs opposite to plan y: CreateFromPoints
 * negates plan y, and HitTestRect and AppendOutlinePoints negate it back. The head mode picks
 * which ends get the head kind: none, start only, end only, or both for any other mode. Draw maps
 * the points through the shape draw setup. The record is the base record plus the head mode and
 * kind.
 */
#include "objects/2DLineShape.h"

#include "foundation/ArrowDrawing.h"
#include "foundation/DrawingToolkit.h"
#include "foundation/HitTests.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/ShapeDrawSetup.h"
#include "platform/draw/DrawContext.h"

C2DLineShape::C2DLineShape() {
    m_type = kLineShapeType;
}

// Returns null for an empty list. Otherwise the line runs from the first point to the cursor, both
// with y negated, in the current drawing style.
std::unique_ptr<C2DLineShape> C2DLineShape::CreateFromPoints(const CPointList& points,
                                                             const CVector2D& cursor,
                                                             int32_t headMode) {
    if (points.IsEmpty()) {
        return nullptr;
    }
    const DrawingStyle style = GetDocumentServices().GetCurrentDrawingStyle();
    auto line = std::make_unique<C2DLineShape>();
    line->m_penStyle = style.penStyle;
    line->m_penWidth = style.penWidth;
    line->m_color = style.color;
    line->m_levelHeight = style.floorHeight;
    line->SetPoints(points.GetAt(0)->Scale(1.0, -1.0).ToPoint(), cursor.Scale(1.0, -1.0).ToPoint());
    line->m_headMode = headMode;
    // With no heads the kind is stored as 0.
    line->m_headKind = headMode != kNoHeads ? style.arrowHeadKind : 0;
    return line;
}

void C2DLineShape::SetPoints(const POINT& start, const POINT& end) {
    m_x1 = start.x;
    m_y1 = start.y;
    m_x2 = end.x;
    m_y2 = end.y;
}

// Only an end not marked joined can be picked; the start is tried first.
int C2DLineShape::HitFreeEndPoint(POINT& point, int tolerance) const {
    if ((m_joinedEnds & kStartJoined) == 0 &&
        SnapToPointWithin(point, CVector2D(m_x1, m_y1), tolerance)) {
        return 1;
    }
    if ((m_joinedEnds & kEndJoined) == 0 &&
        SnapToPointWithin(point, CVector2D(m_x2, m_y2), tolerance)) {
        return 1;
    }
    return 0;
}

int C2DLineShape::HitVertex(POINT& point, int tolerance) const {
    // Short-circuits, so the start snaps the point when both ends are within the tolerance.
    return SnapToPointWithin(point, CVector2D(m_x1, m_y1), tolerance) ||
                   SnapToPointWithin(point, CVector2D(m_x2, m_y2), tolerance)
               ? 1
               : 0;
}

int C2DLineShape::HitMidPoint(POINT& point, int tolerance) const {
    const CVector2D middle = (CVector2D(m_x1, m_y1) + CVector2D(m_x2, m_y2)) * 0.5;
    return SnapToPointWithin(point, middle, tolerance) ? 1 : 0;
}

std::unique_ptr<CDesignObject> C2DLineShape::Clone() const {
    return std::make_unique<C2DLineShape>(*this);
}

int C2DLineShape::HitTestRect(const CRect2D& planRect) const {
    // Negated as doubles: the least int has no positive int.
    const CVector2D start(m_x1, -static_cast<double>(m_y1));
    const CVector2D end(m_x2, -static_cast<double>(m_y2));
    return SegmentIntersectsRect(planRect.GetNormalized(), start, end) ? 1 : 0;
}

int C2DLineShape::HitTestPoint(POINT point, int tolerance) const {
    return HitTestSegment(point, CVector2D(m_x1, m_y1), CVector2D(m_x2, m_y2), tolerance) ? 1 : 0;
}

// The precision is ignored: a line always adds exactly its two ends.
void C2DLineShape::AppendOutlinePoints(std::vector<CVector2D>& points, int /*precision*/) const {
    points.emplace_back(m_x1, -static_cast<double>(m_y1));
    points.emplace_back(m_x2, -static_cast<double>(m_y2));
}

void C2DLineShape::Draw(draw::DrawContext& dc, int rop2) const {
    const CShapeDrawSetup setup(dc, *this, rop2);
    const CVector2D start = setup.ToDevice(CVector2D(m_x1, m_y1));
    const CVector2D end = setup.ToDevice(CVector2D(m_x2, m_y2));
    if (m_headMode == kNoHeads) {
        DrawLine(dc, start, end);
        return;
    }
    const ArrowHeadStyle head = GetDocumentServices().GetLineArrowHeadStyle();
    ArrowLineStyle style;
    style.start = start;
    style.end = end;
    style.startHead = head;
    // Example: kHeadAtEnd gives the start kind 0 and the end m_headKind; any mode other than the
    // two single-end ones gives heads at both ends.
    style.startHead.kind = m_headMode == kHeadAtEnd ? 0 : m_headKind;
    style.endHead = head;
    style.endHead.kind = m_headMode == kHeadAtStart ? 0 : m_headKind;
    // Filled heads fill in the line's own colour.
    dc.SelectBrush(draw::Brush::Solid(setup.GetColor()));
    DrawArrowLine(dc, style);
}

HRESULT C2DLineShape::Write(CBinaryWriter& writer) const {
    return WriteRecord(writer, {m_headMode, m_headKind});
}

HRESULT C2DLineShape::Read(CBinaryReader& reader) {
    RecordHeads heads;
    const HRESULT result = ReadRecord(reader, heads);
    // The head fields change only on success; the base result is passed on unchanged.
    if (SUCCEEDED(result)) {
        m_headMode = heads.mode;
        m_headKind = heads.kind;
    }
    return result;
}
