#pragma once

#include "foundation/WinTypes.h"
#include "objects/2DShape.h"

// The mark of the 3D camera on the plan: a circle around the camera's plan
// point and a line along its view direction, drawn in XOR so that drawing it
// again erases it. The document owns it and moves it with the camera; it has
// no type code, no record and none of a shape's other behaviour.
class C2DCameraMarker : public C2DShape {
public:
    C2DCameraMarker() = default;
    C2DCameraMarker(const C2DCameraMarker&) = delete;

    // Radians.
    void SetHeading(double heading) { m_heading = heading; }
    double GetHeading() const { return m_heading; }
    // Plan coordinates (y up).
    void SetPosition(double x, double y) {
        m_x = x;
        m_y = y;
    }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    // The circle's box as last drawn, in the DC's logical coordinates.
    const RECT& GetMarkerBox() const { return m_box; }

    // Draws (or, drawn again, erases) the marker in the inverse of the
    // camera colour and hands its extents to the document. 1 when the
    // circle's box and the line's end lie at positive coordinates.
    int DrawMarker(draw::DrawContext& dc);

private:
    double m_heading = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;
    RECT m_box;
};
