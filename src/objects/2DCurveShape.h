#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "foundation/Vector2D.h"
#include "objects/2DShape.h"

class CBezierBasis;

// A smooth plan curve of cubic Bezier segments, optionally closed by a
// straight line, a half curve or a full curve.
//
// The control points are anchors and handles in plan coordinates (y up), in
// the order A0, H0, A1, H1, ...: anchors at the even positions, each
// followed by its handle. Segment i runs from Ai to Ai+1 pulled by Hi and by
// Hi+1 mirrored through Ai+1. An anchor whose handle lies on it is a corner,
// so a list that repeats every point draws straight segments. A stored list
// may end in an anchor without a handle: that anchor is its own handle.
class C2DCurveShape : public C2DShape {
public:
    enum CloseMode : int32_t {
        kOpen = 0,
        kClosedStraight = 1,
        kClosedHalfCurve = 2,
        kClosedFullCurve = 3,
    };

    // How the curve tool turns clicks into control points.
    static constexpr int kFourClickMethod = 2;     // start, end, pull of the start, pull of the end
    static constexpr int kAnchorHandleMethod = 3;  // anchor and handle pairs

    // DrawRubberBand's flag bits.
    static constexpr int kDrawNewPreview = 1;
    static constexpr int kEraseLastPreview = 2;

    C2DCurveShape();
    // The saved points stay with the original.
    C2DCurveShape(const C2DCurveShape& other);

    // A new curve in the current drawing style, on the current floor.
    static std::unique_ptr<C2DCurveShape> CreateNew();

    int IsClosed() const override;
    int HitFreeEndPoint(POINT& point, int tolerance) const override;
    int HitVertex(POINT& point, int tolerance) const override;
    int HitMidPoint(POINT& point, int tolerance) const override;
    POINT GetStartPoint() const override;
    POINT GetEndPoint() const override;

    // The snapshot holds every control point.
    std::unique_ptr<ShapeGeometryRecord> CopyGeometry() const override;
    void RestoreGeometry(const ShapeGeometryRecord& record) override;
    void MoveBy(float dx, float dy) override;
    void MoveFromSavedPosition(float dx, float dy) override;
    void SavePosition() override;

    std::unique_ptr<CDesignObject> Clone() const override;

    CIntBoundingBox2D GetBoundingBox() const override;
    int HitTestRect(const CRect2D& planRect) const override;
    int HitTestPoint(POINT point, int tolerance) const override;
    void AppendOutlinePoints(std::vector<CVector2D>& points, int precision) const override;
    void Draw(draw::DrawContext& dc, int rop2) const override;

    // The record holds no close mode: the design file keeps the modes of all
    // curves in a section of their own.
    HRESULT Write(CBinaryWriter& writer) const override;
    // E_UNEXPECTED for a curve of fewer than two points, read whole so the
    // file stays in step; a count the rest of the file cannot hold is damage.
    HRESULT Read(CBinaryReader& reader) override;

    // Stores the points unchanged.
    void SetControlPoints(std::span<const CVector2D> points);
    // all != 0: stores the points unchanged. all == 0: the four clicks of the
    // four-click method, p0 start, p1 end, p2 pull of the start, p3 pull of
    // the end, become the one segment (p0, p2, p3, p1).
    void SetPointsFromList(std::span<const CVector2D> points, int all);
    const std::vector<CVector2D>& GetControlPoints() const { return m_controlPoints; }

    // Values outside 0..3 are ignored.
    void SetCloseMode(int mode);
    int32_t GetCloseMode() const { return m_closeMode; }

    // XOR preview of the curve being clicked, in device points. Erasing
    // draws the preview of the cursor remembered by the last drawing call
    // again; drawing remembers the new cursor.
    static void DrawRubberBand(draw::DrawContext& dc, std::span<const CVector2D> clicked,
                               const CVector2D& cursor, int method, int flags);
    // XOR drawing of the finished segments and handle lines of the anchor
    // and handle method; other methods draw nothing.
    static void DrawControlPreview(draw::DrawContext& dc, std::span<const CVector2D> clicked,
                                   int method);

private:
    // The four control points of one cubic segment.
    struct BezierSegment {
        std::array<CVector2D, 4> points;
        // Exactly a line from the first point to the last.
        bool IsStraight() const { return points[0] == points[1] && points[2] == points[3]; }
        BezierSegment ToDrawing() const;
        CVector2D PointAt(const CBezierBasis& basis, int sample) const;
    };

    int GetAnchorCount() const;
    const CVector2D& GetAnchor(int i) const;
    const CVector2D& GetHandle(int i) const;
    BezierSegment GetSegment(int i) const;
    // The segment back from the last anchor to the first, when the close
    // mode draws one and the two differ.
    std::optional<BezierSegment> GetClosingSegment() const;
    bool FirstAnchorIsLast() const;

    static bool SegmentHitsRect(const BezierSegment& planSegment, const CRect2D& drawingRect,
                                const CBezierBasis& basis);
    static void AppendFlattened(const BezierSegment& segment, const CBezierBasis& basis,
                                std::vector<CVector2D>& points);

    std::vector<CVector2D> m_controlPoints;
    std::vector<CVector2D> m_savedPoints;
    int32_t m_closeMode = kOpen;
};
