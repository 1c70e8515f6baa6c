#pragma once

#include <functional>

#include <memory>

#include "foundation/PointList.h"
#include "objects/2DTwoPointShape.h"

// An axis-parallel rectangle of the plan, stored as its (left, top) and
// (right, bottom) corners in drawing coordinates. Its thickness mode doubles
// the outline inward, outward or half each way.
class C2DRectShape : public C2DTwoPointShape {
public:
    C2DRectShape();
    C2DRectShape(const C2DRectShape& other) = default;

    // A rectangle in the current drawing style between the first clicked
    // point and the cursor (plan coordinates), normalised; null when nothing
    // was clicked.
    static std::unique_ptr<C2DRectShape> CreateFromPoints(const CPointList& points,
                                                          const CVector2D& cursor);

    // The rectangle tool's XOR preview from the first clicked point: flag
    // kRubberBandErase draws the one remembered again, kRubberBandDraw draws
    // the one to the cursor and remembers it. Nothing without a point.
    static void DrawRubberBand(draw::DrawContext& dc, const CPointList& points,
                               const CVector2D& cursor, int flags);

    void SetRect(const RECT& rect);
    RECT GetRect() const { return {m_x1, m_y1, m_x2, m_y2}; }

    int IsClosed() const override { return 1; }
    // Corners of both outlines, the joins of the two rings left out.
    int HitVertex(POINT& point, int tolerance) const override;
    // Side middles of both outlines, then the centre.
    int HitMidPoint(POINT& point, int tolerance) const override;
    std::unique_ptr<CDesignObject> Clone() const override;
    // A selection lying wholly inside an outline does not touch it.
    int HitTestRect(const CRect2D& planRect) const override;
    int HitTestPoint(POINT point, int tolerance) const override;
    // Four corners from the top left, clockwise on the screen; with a second
    // outline, the first corner again and the second ring the other way
    // round from its own top left, ten points in all.
    void AppendOutlinePoints(std::vector<CVector2D>& points, int precision) const override;
    // Outlines only, never filled.
    void Draw(draw::DrawContext& dc, int rop2) const override;
    HRESULT Write(CBinaryWriter& writer) const override;
    HRESULT Read(CBinaryReader& reader) override;

private:
    // The stored rectangle, normalised (top above bottom on the screen).
    CRect2D GetNormalizedRect() const;
    // The first outline: the stored rectangle, or in the centred mode the
    // inner of the two drawn around it.
    CRect2D GetFirstOutline() const;
    // The point passes the hit tests' box: the rectangle grown by the
    // tolerance and the thickness, borders in.
    bool IsNearRect(const POINT& point, int tolerance) const;
    // The outline in drawing coordinates, as the hit tests walk it.
    std::vector<CVector2D> GetDrawingOutline() const;
    // True when the test holds for a side of the outlines (start, end),
    // the joints between the two rings left out.
    bool AnyOutlineSide(const std::function<bool(const CVector2D&, const CVector2D&)>& test) const;
};
