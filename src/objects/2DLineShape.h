#pragma once

#include <cstdint>
#include <memory>

#include "foundation/PointList.h"
#include "objects/2DTwoPointShape.h"

// A straight line of the plan from its start to its end point, with an arrow
// head at either end or both; the line and arrow tools make it.
class C2DLineShape : public C2DTwoPointShape {
public:
    // Head modes.
    static constexpr int32_t kNoHeads = 0;
    static constexpr int32_t kHeadAtEnd = 1;
    static constexpr int32_t kHeadAtStart = 2;
    // Any other mode puts heads at both ends.

    C2DLineShape();
    C2DLineShape(const C2DLineShape& other) = default;

    // A line in the current drawing style from the first clicked point to the
    // cursor (plan coordinates); null when nothing was clicked. Heads take
    // the style's arrow-head kind unless the mode is kNoHeads.
    static std::unique_ptr<C2DLineShape> CreateFromPoints(const CPointList& points,
                                                          const CVector2D& cursor,
                                                          int32_t headMode);

    // Drawing coordinates.
    void SetPoints(const POINT& start, const POINT& end);
    int32_t GetHeadKind() const { return m_headKind; }
    void SetHeadKind(int32_t kind) { m_headKind = kind; }
    int32_t GetHeadMode() const { return m_headMode; }
    void SetHeadMode(int32_t mode) { m_headMode = mode; }
    // Made by the arrow tool, or given heads since.
    [[nodiscard]] bool HasArrowHeads() const { return m_headMode != kNoHeads; }

    // Only ends not yet joined to another shape.
    int HitFreeEndPoint(POINT& point, int tolerance) const override;
    int HitVertex(POINT& point, int tolerance) const override;
    int HitMidPoint(POINT& point, int tolerance) const override;
    POINT GetStartPoint() const override { return {m_x1, m_y1}; }
    POINT GetEndPoint() const override { return {m_x2, m_y2}; }
    std::unique_ptr<CDesignObject> Clone() const override;
    // Neither hit test looks at the heads or the thickness.
    int HitTestRect(const CRect2D& planRect) const override;
    int HitTestPoint(POINT point, int tolerance) const override;
    void AppendOutlinePoints(std::vector<CVector2D>& points, int precision) const override;
    void Draw(draw::DrawContext& dc, int rop2) const override;
    HRESULT Write(CBinaryWriter& writer) const override;
    HRESULT Read(CBinaryReader& reader) override;

private:
    int32_t m_headKind = 0;
    int32_t m_headMode = kNoHeads;
};
