#pragma once

#include <optional>
#include <vector>

#include "foundation/Vector2D.h"
#include "foundation/Vector2F.h"

class CHousDoc;
class COutlineCapture;
class CWallObject;

// The outline of a wall drawn with a thickness is a band: one side out and
// the other back, a0, b0, b1, ..., bk, ak, ..., a1, joined by a cap at each
// end. 1 when the outline is such a band, with side 1 when the b side
// (points 1 to n / 2) is the inner one and 0 when the a side is; 0 when it is
// no band (fewer than 6 points, sides not running alike, or an inner run
// that meets itself).
int GetInnerEdgeSide(const std::vector<CVector2F>& outline, int& side);

// The inner side of the wall's band as stored points (x, -y of the plan); a
// run whose first and last inner sides meet starts and ends in that corner.
// Nothing when the outline is no band.
std::optional<std::vector<CVector2D>> GetInnerEdgeOutline(const CWallObject& wall);

// Surfaces raised along the inner side of the selected thick walls: floors,
// ceilings, or shelf boards (thin walls between a base height and the base
// plus the board's thickness).
class CPlanInnerEdges {
public:
    CPlanInnerEdges(CHousDoc& doc, COutlineCapture& capture) : m_doc(doc), m_capture(capture) {}

    // The commands are offered while walls are selected (210, 216).
    bool CanAddInnerEdge() const;

    // A surface of the kind (1 wall, 2 ceiling, 3 floor) along each
    // selected wall's inner side; a message when no wall has one.
    void AddInnerEdge(int kind);
    // Floors first, then ceilings; the message comes once.
    void AddInnerFloorAndCeiling();

    // Asks for the board's thickness and base height, then raises the board
    // from the wall bar set to them; the bar shows its own values again
    // afterwards, and the stored limits stay as they were.
    void OnAddShelfBoard();

private:
    // False when no selected wall has an inner side (none selected
    // included).
    bool RaiseAlongInnerEdges(int kind);

    CHousDoc& m_doc;
    COutlineCapture& m_capture;
};
