/*
 * Behaviour shared by plan shapes: a copy that carries the drawing properties, a point hit test
 * built on HitTestRect, moving the stroke run between the shape and the record fields, and the
 * colour choice while selected.
 */
#include "objects/2DShape.h"

#include "platform/draw/DrawContext.h"

C2DShape::C2DShape(const C2DShape& other)
    : CDesignObject(other),
      m_onAllFloors(other.m_onAllFloors),
      m_levelHeight(other.m_levelHeight),
      m_penStyle(other.m_penStyle),
      m_penWidth(other.m_penWidth),
      m_joinedEnds(other.m_joinedEnds),
      m_thicknessMode(other.m_thicknessMode),
      m_thickness(other.m_thickness) {}

int C2DShape::HitTestPointBySquare(POINT point, int tolerance) const {
    const double x = point.x;
    // The point is in drawing coordinates and HitTestRect takes plan ones, so y is negated: (10,
    // 20) with tolerance 3 tests (7, -23) to (13, -17).
    const double y = -static_cast<double>(point.y);
    return HitTestRect(CRect2D(x - tolerance, y - tolerance, x + tolerance, y + tolerance));
}

ShapeStrokeFields C2DShape::GetStrokeFields() const {
    return {m_penStyle, m_penWidth, m_onAllFloors, m_thicknessMode, m_thickness, m_levelHeight};
}

void C2DShape::SetStrokeFields(const ShapeStrokeFields& stroke) {
    m_penStyle = stroke.penStyle;
    m_penWidth = stroke.penWidth;
    m_onAllFloors = stroke.onAllFloors;
    m_thicknessMode = stroke.thicknessMode;
    m_thickness = stroke.thickness;
    m_levelHeight = stroke.levelHeight;
}

draw::COLORREF C2DShape::GetDrawColor(const draw::DrawContext& dc) const {
    if (IsSelected() != 0 && !dc.IsPrinting()) {
        return draw::Rgb(255, 0, 0);
    }
    return GetColor();
}
