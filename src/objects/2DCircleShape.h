#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/Rect2D.h"
#include "foundation/Vector2D.h"
#include "objects/2DShape.h"

// The plan's round shape: a full circle or axis-parallel ellipse, a circular
// arc, a pie or a chord, stored as integers in drawing coordinates. The box
// is that of the full circle; an arc runs counter-clockwise on the screen
// from the end point to the start point around the box's centre.
class C2DCircleShape : public C2DShape {
public:
    enum Kind : int32_t {
        kCircle = 1,  // or an ellipse
        kArc = 2,
        kPie = 3,
        kChord = 4,
    };

    // Construction modes of the circle and arc tools.
    static constexpr int kArcThroughPoint = 1;       // start, end, a point on the arc
    static constexpr int kArcByCentre = 2;           // start, end, the centre
    static constexpr int kArcByCentreOtherSide = 3;  // the same, the other arc
    static constexpr int kCircleByCentre = 6;        // centre and radius
    static constexpr int kCircleByDiameter = 7;      // two points as diameter
    static constexpr int kCircleThroughPoints = 8;   // three points on the circle
    static constexpr int kCircleInSquare = 9;        // inscribed in a square
    static constexpr int kEllipseModifier = 4096;    // added to 6, 7 and 9 with Ctrl
    static constexpr int kEllipseByCentre = 4102;    // centre and corner
    static constexpr int kEllipseByDiameter = 4103;  // through two points
    static constexpr int kEllipseInBox = 4105;       // box corners

    C2DCircleShape();
    // The saved start and end stay with the original.
    C2DCircleShape(const C2DCircleShape& other);

    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    // The box of the full circle or ellipse, as stored.
    RECT GetBox() const { return {m_left, m_top, m_right, m_bottom}; }
    void SetBox(const RECT& box);

    // The box is centre -/+ |radius|, each corner rounded.
    void SetCentreRadius(const CVector2D& centre, double radius);
    // The same box, and the start and end rounded.
    void SetArc(const CVector2D& centre, double radius, const CVector2D& start,
                const CVector2D& end);

    CVector2D GetCenter() const;
    // Half the box's width and height; in the centred thickness mode those
    // of the inner outline.
    double GetRadiusX() const;
    double GetRadiusY() const;

    int IsClosed() const override;
    int HitFreeEndPoint(POINT& point, int tolerance) const override;
    int HitVertex(POINT& point, int tolerance) const override;
    int HitMidPoint(POINT& point, int tolerance) const override;
    POINT GetStartPoint() const override { return {m_startX, m_startY}; }
    POINT GetEndPoint() const override { return {m_endX, m_endY}; }
    std::unique_ptr<ShapeGeometryRecord> CopyGeometry() const override;
    void RestoreGeometry(const ShapeGeometryRecord& record) override;
    // Whole units only: each offset is truncated toward zero first.
    void MoveBy(float dx, float dy) override;
    void MoveFromSavedPosition(float dx, float dy) override;
    void SavePosition() override;
    std::unique_ptr<CDesignObject> Clone() const override;
    CIntBoundingBox2D GetBoundingBox() const override;
    int HitTestRect(const CRect2D& planRect) const override;
    int HitTestPoint(POINT point, int tolerance) const override;
    void AppendOutlinePoints(std::vector<CVector2D>& points, int precision) const override;
    void Draw(draw::DrawContext& dc, int rop2) const override;
    HRESULT Write(CBinaryWriter& writer) const override;
    HRESULT Read(CBinaryReader& reader) override;

    // ---- Construction from the tools' clicked points (plan coordinates)
    // and the cursor.

    // The centre a mode builds from two points and the cursor; the no-point
    // value when three points on one line have no circle.
    static CVector2D GetConstructionPoint(const CVector2D& p0, const CVector2D& p1,
                                          const CVector2D& p2, int mode);
    static CVector2D GetArcCentre(std::span<const CVector2D> points, const CVector2D& cursor,
                                  int mode);
    // The box of the circle or ellipse a mode builds; all four sides
    // -999999 when it builds none.
    static CRect2D GetBoxFromPoints(std::span<const CVector2D> points, const CVector2D& cursor,
                                    int mode);
    static CVector2D GetCentreFromPoints(std::span<const CVector2D> points, const CVector2D& cursor,
                                         int mode);
    // A new shape in the current drawing style, or null when the points
    // build none.
    static std::unique_ptr<C2DCircleShape> CreateFromPoints(std::span<const CVector2D> points,
                                                            const CVector2D& cursor, int mode);

    // The tools' XOR preview. Flag 2 erases the preview last drawn, flag 1
    // draws the one for this cursor and mode and remembers them.
    static void DrawRubberBand(draw::DrawContext& dc, std::span<const CVector2D> points,
                               const CVector2D& cursor, int mode, int flags);
    static void DrawArcPreview(draw::DrawContext& dc, std::span<const CVector2D> points,
                               const CVector2D& cursor, int mode);
    static void DrawEllipsePreview(draw::DrawContext& dc, std::span<const CVector2D> points,
                                   const CVector2D& cursor, int mode);

private:
    // The signed distance of the second outline from the first: inward in
    // mode 1, outward in modes 2 and 5; 0 when there is none.
    double GetRingOffset() const;
    // The box, normalised and grown by the tolerance and the thickness,
    // holds the point.
    bool IsNearBox(POINT point, int tolerance) const;
    bool HitTestArcPoint(POINT point, int tolerance) const;
    bool HitTestEllipsePoint(POINT point, int tolerance) const;

    int32_t m_kind = 0;
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    int32_t m_startX = 0;
    int32_t m_startY = 0;
    int32_t m_endX = 0;
    int32_t m_endY = 0;
    // The start and end when the drag began; the box is in the base's saved
    // position.
    int32_t m_savedStartX = 0;
    int32_t m_savedStartY = 0;
    int32_t m_savedEndX = 0;
    int32_t m_savedEndY = 0;
};
