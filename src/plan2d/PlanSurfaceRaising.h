#pragma once

#include <string>

class C3DObject;
class CDesignScene;
class CHousDoc;
class COutlineCapture;
class CPlanViewState;
class CWallObject;

// The kinds of surface the plan raises from an outline.
inline constexpr int kRaiseWall = 1;
inline constexpr int kRaiseCeiling = 2;
inline constexpr int kRaiseFloor = 3;

// A surface made from another object's outline takes that object's plan
// scale across (x and z) but none of its height, and shows it in the plan.
void TakePlanScaleOf(const C3DObject& source, CWallObject& made);

// Surfaces raised from what the plan already holds: every selected closed
// shape becomes a wall, ceiling or floor in its place, and the outlines of
// the selected walls, ceilings and floors are copied into new surfaces. Both
// go through the outline capture's surface creation, which takes the heights
// from the wall bar.
class CPlanSurfaceRaising {
public:
    CPlanSurfaceRaising(CHousDoc& doc, CPlanViewState& state, COutlineCapture& capture)
        : m_doc(doc), m_state(state), m_capture(capture) {}

    // The generate items are offered while a single closed shape is selected:
    // states 720 and 740 (circles and arcs), 730, 750 and 760.
    bool CanGenerate() const;

    // The generate and add-another commands of the kind. Walls need the
    // stored top limit above the bottom one.
    void OnGenerate(int kind);
    void OnAddAnother(int kind);

    // Circles, rectangles, curves and chains in that order, as one undo
    // step; the plan is left in edit mode 0.
    void GenerateFromSelectedShapes(int kind);
    // Every selected closed shape of the type, newest selection first, gives
    // way to the surface raised from its outline, made or not.
    void GenerateFromShapesOfType(int kind, int type);

    // Asks with the count of the selected walls, ceilings and floors, then
    // copies them all; nothing is asked when none is selected.
    void AddAnotherFromSelected(int kind);
    void AddAnotherFromType(int kind, int type);

    // " %d 面牆，" and the like for the selected objects of the type; empty
    // for none.
    std::string FormatSelectedCount(int type) const;

private:
    CDesignScene* Scene() const;
    // False after the message, when walls cannot be made with the stored
    // limits.
    bool CheckWallLimits(int kind) const;
    void RedrawPlan() const;

    CHousDoc& m_doc;
    CPlanViewState& m_state;
    COutlineCapture& m_capture;
};
