/*
 * Draws the camera marker on the plan. The pen, ROP and brush go through a CDCStateSaver, so the
 * DC's previous state comes back when the function returns. The plan point and the end of a
 * 25-unit line along the heading become device points. The circle's box is stored in m_box, and
 * both the box and the line go to the document.
 */
#include "objects/2DCameraMarker.h"

#include "foundation/DCStateSaver.h"
#include "foundation/GeometryMath.h"
#include "foundation/LinePen.h"
#include "foundation/Vector2D.h"
#include "objects/DocumentServices.h"

namespace {

constexpr double kDirectionLength = 25.0;
constexpr int32_t kCircleRadius = 10;

}  // namespace

int C2DCameraMarker::DrawMarker(draw::DrawContext& dc) {
    IDocumentServices& document = GetDocumentServices();
    // XOR with 0xFFFFFF flips every colour bit; for example, black becomes white.
    const draw::COLORREF color = document.GetPlanColor(PlanColorSetting::Camera) ^ 0xFFFFFFu;
    const PlanDrawOrigin origin = document.GetPlanDrawOrigin(dc);

    CDCStateSaver saver(dc);
    saver.SelectPen(CLinePen(draw::PS_SOLID, 1, color, origin.zoomPercent));
    saver.SetROP2(draw::R2_XORPEN);
    saver.SelectBrush(draw::Brush::Solid(color));

    const CVector2D position(m_x, m_y);
    // With heading 0 the line runs 25 plan units along +y from the camera.
    const CVector2D end =
        position + CVector2D(0.0, kDirectionLength).RotateDegrees(RadiansToDegrees(m_heading));
    // Plan points to where they are drawn on the DC.
    const auto toDevice = [&origin](const CVector2D& p) {
        // Plan y grows up and device y grows down, hence the negation. For example, plan (100, 50)
        // with origin (20, -80) maps to (80, 30).
        return POINT{RoundToInt(p.x) - origin.x, RoundToInt(-p.y) - origin.y};
    };
    const POINT p = toDevice(position);
    const POINT q = toDevice(end);
    m_box =
        RECT{p.x - kCircleRadius, p.y - kCircleRadius, p.x + kCircleRadius, p.y + kCircleRadius};

    dc.MoveTo(p.x, p.y);
    dc.LineTo(q.x, q.y);
    dc.Ellipse(m_box.left, m_box.top, m_box.right, m_box.bottom);

    document.SetCameraMarkerRects(m_box, RECT{p.x, p.y, q.x, q.y});
    // Any part at zero or less gives 0. The line's start is the circle's centre, so it is covered
    // by the box test.
    return m_box.left > 0 && m_box.top > 0 && q.x > 0 && q.y > 0 ? 1 : 0;
}
