#pragma once

#include <span>
#include <string>

#include "foundation/Vector2D.h"
#include "plan2d/OutlineCapture.h"

class C2DShape;
class CDesignObject;
class CDesignScene;
class CHousDoc;
class CPlanViewState;

// What the shape tools ask of the plan view beyond what an outline asks.
class IShapeToolHost : public IOutlineHost {
public:
    // The current tool's XOR preview at the view's cursor point: the bits
    // of kRubberBandErase and kRubberBandDraw; with Ctrl held a circle is
    // drawn by its other construction.
    virtual void DrawToolPreview(int flags, bool controlHeld) = 0;
    virtual void DrawVertexMarker(const CVector2D& stored) = 0;
    // A red XOR segment between stored points: the mirrored handle of the
    // point-order curve.
    virtual void DrawHandleSegment(const CVector2D& from, const CVector2D& to) = 0;
    // The creation move again, for the mouse where it is now.
    virtual void RepeatCreationMove() = 0;
};

// The drawing tools of the plan: lines and arrows (600/610), polylines
// (600 with LINE_STYLE 1), arcs (620), rectangles (630), circles (640),
// curves (650), text notes (160) and dimension notes (170). Each release,
// double-click, right click and Ctrl key of a tool in progress comes here;
// the clicked points live in the view's outline list as stored points, and
// finished shapes enter the scene with an add record and join the shapes
// whose free ends they were started or ended on.
class CPlanShapeTools {
public:
    // Cursors of the point-order curve.
    static constexpr int kEndCursor = 117;
    static constexpr int kCloseCursor = 118;

    CPlanShapeTools(CHousDoc& doc, IShapeToolHost& host, CPlanViewState& state,
                    COutlineCapture& capture)
        : m_doc(doc), m_host(host), m_state(state), m_capture(capture) {}

    // The modes of these tools, waiting or in progress.
    static bool IsToolMode(int mode);
    // 161, 171, 601 and 611: a segment from the last point follows the mouse.
    static bool IsSegmentTool(int mode);

    // The first point of a waiting tool: a new list, its marker, the mode
    // one up and the tool's first preview.
    void StartTool(const CVector2D& point);
    // A release after the first point, the repeated-point check passed; the
    // cursor is the snapped point (a held free end when one is held). Ctrl
    // picks the circle's other construction. 1 when the point was handled.
    int AddPoint(CVector2D cursor, bool controlHeld);

    int MakeLineOnRelease(const CVector2D& cursor);
    int AddPolylinePoint(const CVector2D& cursor);
    int AddArcPoint(const CVector2D& cursor);
    int MakeRectangleOnRelease(const CVector2D& cursor);
    int AddCirclePoint(const CVector2D& cursor, bool controlHeld);
    int AddCurvePoint(const CVector2D& cursor);
    int MakeDimensionNote(const CVector2D& cursor);
    int MakeTextNote(const CVector2D& cursor);
    // Makes the curve of mode 601 or 651 from the point list.
    int FinishPolyline();

    // The creation move of 621, 631, 641 and 651: status text, and the point
    // order curve's closing and end cursors. The caller moves the preview.
    void OnShapeMove(const CVector2D& cursor);
    void ShowShapeStatus(const CVector2D& first, const CVector2D& cursor);
    // The status of the move in the mode with the points clicked so far.
    std::string FormatShapeStatus(std::span<const CVector2D> points, const CVector2D& cursor) const;

    // True when the double-click finished the tool's shape.
    bool OnDoubleClick();
    // A right click with points: steps back or ends the tool.
    void OnRightClick();
    // Ctrl pressed (not a repeat) and released.
    void OnControlDown();
    void OnControlUp();

    // Back to the waiting mode, every tool flag cleared.
    void EndTool();
    // Joins the new shape to the end-snap target (when given) and the start
    // target, then forgets the start target.
    void JoinToSnapTargets(C2DShape& shape, CDesignObject* endTarget);

private:
    const std::vector<CVector2D>& Points() const;
    std::vector<CVector2D>& EditPoints();
    CDesignScene* Scene() const;
    // The held free end at this release, when there is one.
    CDesignObject* HeldTarget() const;
    // A shape the scene still holds among its lines, circles and curves.
    C2DShape* LiveShape(CDesignObject* object) const;
    // A new shape into its list with its add record.
    void AddShape(int type, C2DShape* shape);
    void AppendWithMarker(const CVector2D& point);
    void TakeHeldEnd();

    CHousDoc& m_doc;
    IShapeToolHost& m_host;
    CPlanViewState& m_state;
    COutlineCapture& m_capture;
    // The end a point of a polyline, arc or curve was taken from, which the
    // finished shape joins; a later move drops the held end itself.
    CDesignObject* m_takenTarget = nullptr;
    bool m_controlDown = false;
};
