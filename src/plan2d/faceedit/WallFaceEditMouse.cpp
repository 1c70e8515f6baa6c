// The drawing area: zoom, scrolling, the mapping between pixels and face
// points, and what the mouse draws with each tool.

#include <algorithm>
#include <cmath>

#include "foundation/GeometryMath.h"
#include "foundation/TextFormat.h"
#include "plan2d/faceedit/WallFaceEditModel.h"
#include "plan2d/faceedit/WallFacePlacementRules.h"

namespace {

// Indexed by m_gridIndex. A mapped point is snapped down to a multiple of the step by integer
// division, so with the 5 cm step the point (13, 7) becomes (10, 5).
constexpr int kGridSteps[] = {1, 2, 5, 10};
// A click nearer than this to the first vertex closes the polygon.
constexpr float kClosingDistance = 5.0f;

// Straight-line distance between two integer face points, so (0, 0) and (3, 4) are 5 apart. The
// polygon-closing test and the circle's radius both use it.
float Distance(POINT a, POINT b) {
    return CVector2F(static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y)).GetLength();
}

}  // namespace

// ---- Zoom and scrolling

void CWallFaceEditModel::SetDrawingRect(int left, int top, int width, int height) {
    // Negative sizes become zero. That makes ApplyZoom treat the area as having no pixels, and it
    // keeps the scroll ranges at zero or above.
    m_rectLeft = left;
    m_rectTop = top;
    m_rectWidth = std::max(width, 0);
    m_rectHeight = std::max(height, 0);
    ApplyZoom();
}

void CWallFaceEditModel::SetZoom(Zoom zoom) {
    m_zoom = zoom;
    ApplyZoom();
}

void CWallFaceEditModel::ApplyZoom() {
    // A face without area, or an area without pixels, has no fitting scale.
    const bool canFit = m_width > 0.0f && m_height > 0.0f && m_rectWidth > 0 && m_rectHeight > 0;
    if (m_zoom == Zoom::Fit && canFit) {
        const float byWidth = static_cast<float>(m_rectWidth) / m_width;
        const float byHeight = static_cast<float>(m_rectHeight) / m_height;
        if (byWidth <= byHeight) {
            m_scale = byWidth;
            m_extentX = m_rectWidth;
            m_extentY = RoundToInt(m_height * m_scale);
        } else {
            m_scale = byHeight;
            m_extentX = RoundToInt(m_width * m_scale);
            m_extentY = m_rectHeight;
        }
    } else {
        m_scale = 1.0f;
        m_extentX = std::max(TruncateToInt(m_width), 0);
        m_extentY = std::max(TruncateToInt(m_height), 0);
    }
    // The old scroll positions may lie beyond the new ranges, so both restart at the origin.
    m_scrollX = 0;
    m_scrollY = 0;
}

int CWallFaceEditModel::GetScrollRange(Axis axis) const {
    // How far the drawn extent overshoots the visible area: an 800-pixel extent in a 400-pixel
    // area gives 400. In Fit mode both ranges come out 0.
    return axis == Axis::X ? std::max(m_extentX - m_rectWidth, 0)
                           : std::max(m_extentY - m_rectHeight, 0);
}

int CWallFaceEditModel::GetScrollPos(Axis axis) const {
    return axis == Axis::X ? m_scrollX : m_scrollY;
}

void CWallFaceEditModel::SetScrollPos(Axis axis, int position) {
    (axis == Axis::X ? m_scrollX : m_scrollY) = std::clamp(position, 0, GetScrollRange(axis));
}

// ---- Mapping

std::optional<POINT> CWallFaceEditModel::MapMouse(int mx, int my) const {
    // The far edges count as inside, so a click exactly at rectLeft + extentX still maps.
    if (mx < m_rectLeft || mx > m_rectLeft + m_extentX || my < m_rectTop ||
        my > m_rectTop + m_extentY) {
        return std::nullopt;
    }
    // Drawing puts y at H - 1 - y: the two differ by one centimetre.
    return POINT{
        TruncateToInt(static_cast<float>(mx - m_rectLeft + m_scrollX) / m_scale),
        TruncateToInt(static_cast<float>(m_rectTop + m_extentY - m_scrollY - my) / m_scale)};
}

// Converts a face point to a pixel and is used by painting. The y is flipped through H - 1 - y, so
// face y 0 lands on the last pixel row of a face H centimetres high at scale 1.
POINT CWallFaceEditModel::MapFace(float x, float y) const {
    return {
        m_rectLeft + RoundToInt(m_scale * (x - static_cast<float>(m_scrollX))),
        m_rectTop + RoundToInt(m_scale * (m_height - 1.0f - y - static_cast<float>(m_scrollY)))};
}

int CWallFaceEditModel::GetGridStep() const {
    return kGridSteps[m_gridIndex];
}

// ---- Mouse

void CWallFaceEditModel::ClearDrag() {
    // An anchor of -1 means no drag. LeftUp, GetDragStatusText and GetRubberBand all test for it.
    m_anchor = {-1, -1};
    m_end = {-1, -1};
    m_buttonDown = false;
    m_fixedPlaced = false;
}

void CWallFaceEditModel::PlaceFixedRectangle() {
    // Without a chosen fixed size, the anchor and end are left as they were. Otherwise
    // PlaceFixedSize derives both from the current point, the chosen size and the face size.
    if (const std::optional<FixedSize> size = GetFixedSize()) {
        const FixedSizeRectangle placed =
            PlaceFixedSize(m_current, size->width, size->height, m_width, m_height);
        m_anchor = placed.anchor;
        m_end = placed.end;
    }
}

// A move outside the drawn area only hides the fixed-size preview. Inside, the point is snapped to
// the grid before any tool uses it.
void CWallFaceEditModel::MouseMove(int mx, int my, bool leftDown) {
    const std::optional<POINT> mapped = MapMouse(mx, my);
    if (!mapped) {
        m_fixedPlaced = false;
        return;
    }
    const int step = GetGridStep();
    const POINT point{step * (mapped->x / step), step * (mapped->y / step)};
    if (!leftDown && m_buttonDown) {
        // The button came up outside the area: that drag adds nothing.
        ClearDrag();
    }
    switch (m_tool) {
        case Tool::Rectangle:
            m_current = point;
            if (m_sizeMode == SizeMode::Fixed) {
                PlaceFixedRectangle();
            } else if (m_buttonDown) {
                m_end = m_current;
                // Updating the custom size during the drag lets the size edits follow the rubber
                // band.
                m_customWidth = static_cast<float>(std::abs(m_end.x - m_anchor.x));
                m_customHeight = static_cast<float>(std::abs(m_end.y - m_anchor.y));
            }
            break;
        case Tool::Circle:
            if (m_buttonDown) {
                // A circle that would leave the face keeps its last radius.
                const int r = TruncateToInt(Distance(m_anchor, point));
                // The radius is truncated and must keep the circle at least 1 cm inside every
                // edge. With the anchor at (10, 10) and the point at (10, 20), r is 10 and 10 - 10
                // = 0 < 1, so the move is ignored.
                if (m_anchor.x - r >= 1 && m_anchor.y - r >= 1 &&
                    static_cast<float>(m_anchor.x + r) < m_width &&
                    static_cast<float>(m_anchor.y + r) < m_height) {
                    m_current = point;
                    m_end = point;
                    m_customWidth = static_cast<float>(2 * r);
                    m_customHeight = m_customWidth;
                }
            } else {
                m_current = point;
            }
            break;
        case Tool::Polygon:
            m_current = point;
            // Closing needs at least three vertices and a point within 5 cm of the first vertex.
            m_closing =
                m_polygon.size() >= 3 && Distance(m_polygon.front(), point) < kClosingDistance;
            break;
        default:
            m_current = point;
            break;
    }
}

// A press outside the area starts nothing. Inside, the anchor, end and current point all become
// the snapped point, and the circle tool waits for moves to set a radius.
void CWallFaceEditModel::LeftDown(int mx, int my) {
    const std::optional<POINT> mapped = MapMouse(mx, my);
    if (!mapped) {
        return;
    }
    const int step = GetGridStep();
    m_current = {step * (mapped->x / step), step * (mapped->y / step)};
    m_anchor = m_current;
    m_end = m_current;
    m_buttonDown = true;
    switch (m_tool) {
        case Tool::Rectangle:
            if (m_sizeMode == SizeMode::Fixed) {
                PlaceFixedRectangle();
                m_fixedPlaced = true;
            }
            break;
        case Tool::Polygon:
            // The closing click is no vertex: the closing edge runs to the first one.
            if (m_closing) {
                ClosePolygon();
            } else if (IsPolygonVertexAllowed(m_polygon, m_current, m_type != ItemType::Split,
                                              m_divisions, m_items)) {
                m_polygon.push_back(m_current);
            }
            break;
        case Tool::HorizontalLine:
        case Tool::VerticalLine:
            // Split lines are added on the press itself; LeftUp then finds anchor equal to end and
            // adds nothing more.
            AddSplitLine(static_cast<float>(m_current.x), static_cast<float>(m_current.y));
            break;
        case Tool::Circle:
            break;
    }
}

// The release position is ignored: the item comes from the anchor and end recorded by the moves or
// by the fixed placement.
void CWallFaceEditModel::LeftUp(int /*mx*/, int /*my*/) {
    if (!m_buttonDown) {
        return;
    }
    // Both axes must change. A zero-width rectangle adds nothing, and so does a circle whose rim
    // point is level with or straight above its centre.
    const bool spansBothWays = m_anchor.x >= 0 && m_end.x != m_anchor.x && m_end.y != m_anchor.y;
    if (spansBothWays && m_tool == Tool::Rectangle) {
        AddFromCorners({static_cast<float>(std::min(m_anchor.x, m_end.x)),
                        static_cast<float>(std::min(m_anchor.y, m_end.y))},
                       {static_cast<float>(std::max(m_anchor.x, m_end.x)),
                        static_cast<float>(std::max(m_anchor.y, m_end.y))});
    } else if (spansBothWays && m_tool == Tool::Circle) {
        AddFromCorners({static_cast<float>(m_anchor.x), static_cast<float>(m_anchor.y)},
                       {static_cast<float>(m_end.x), static_cast<float>(m_end.y)});
    }
    // Every release ends the drag, whether or not an item was added.
    ClearDrag();
}

void CWallFaceEditModel::MouseLeave() {
    // Only the fixed preview is hidden; a drag in progress continues.
    m_fixedPlaced = false;
}

std::string CWallFaceEditModel::GetMousePointText() const {
    // Negative until the first move inside the area.
    if (m_current.x < 0) {
        return {};
    }
    return FormatString("(%d, %d)", m_current.x, m_current.y);
}

std::string CWallFaceEditModel::GetDragStatusText() const {
    if (!m_buttonDown || m_anchor.x < 0) {
        return {};
    }
    if (m_tool == Tool::Rectangle) {
        return FormatString("起點位置:(%d,%d),終點位置:(%d,%d)", m_anchor.x, m_anchor.y,
                            m_current.x, m_current.y);
    }
    if (m_tool == Tool::Circle) {
        // The radius is the unrounded distance to the current point, so (0, 0) to (3, 4) shows
        // 5.0.
        return FormatString("中心點位置:(%d,%d),半徑:(%.1f)", m_anchor.x, m_anchor.y,
                            Distance(m_anchor, m_current));
    }
    return {};
}

std::optional<CWallFaceEditModel::RubberBand> CWallFaceEditModel::GetRubberBand() const {
    // An anchor below 1 on either axis gives no band; this includes the -1 that ClearDrag sets.
    if (m_anchor.x < 1 || m_anchor.y < 1) {
        return std::nullopt;
    }
    // A fixed-size rectangle shows only between the press and ClearDrag, because m_fixedPlaced is
    // set only in LeftDown.
    if (m_tool == Tool::Rectangle &&
        ((m_sizeMode == SizeMode::Custom && m_buttonDown) || m_fixedPlaced)) {
        return RubberBand{false, m_anchor, m_end};
    }
    if (m_tool == Tool::Circle && m_buttonDown) {
        return RubberBand{true, m_anchor, m_current};
    }
    return std::nullopt;
}
