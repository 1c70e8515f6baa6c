#pragma once

#include <cstdint>

#include "plan2d/PlanCommands.h"

class CDesignObject;
class CHousDoc;

// The properties the plan's commands change in place on the selected plan
// shapes: a curve's closing, a round shape's kind, the thickness of closed
// shapes, the order and lock of pictures, the colour of everything selected
// and showing on all floors. Each works on the first selected object of the
// kind the selection state names. The rules read the document only, so the
// menus, the main menu and tests share them.
namespace plan_properties {

// Commands.
inline constexpr int kArcKind = 32987;
inline constexpr int kPieKind = 32988;
inline constexpr int kChordKind = 32989;
inline constexpr int kCloseStraight = 32992;
inline constexpr int kCloseHalfCurve = 32993;
inline constexpr int kCloseFullCurve = 32994;
inline constexpr int kRemoveClosing = 32995;
inline constexpr int kShowOnAllFloors = 33005;
inline constexpr int kPictureToTop = 33006;
inline constexpr int kPictureToBottom = 33007;
inline constexpr int kChangeColour = 33027;
inline constexpr int kThicknessInward = 33041;
inline constexpr int kThicknessOutward = 33042;
inline constexpr int kRemoveThickness = 33043;
inline constexpr int kThicknessCentred = 33044;
inline constexpr int kPictureMoveLock = 33048;

// The type code a selection state names (line 7, rectangle 8, circle or arc
// 9, curve 10, chain 11, dimension 12, text 13, DXF icon 14, picture 15);
// -1 for any other mode.
int GetStateShapeType(int editMode);
// The first selected object of that type in the document's scene; null
// when there is none or the mode names no type.
CDesignObject* GetStateShape(CHousDoc& doc);

// Closing modes of a curve (state 750); closing is 0..3.
PlanCommandState GetClosingState(CHousDoc& doc, int32_t closing);
void SetClosing(CHousDoc& doc, int32_t closing);

// Kinds of a round shape (state 720); kind is 2 arc, 3 sector, 4 segment.
PlanCommandState GetCircleKindState(CHousDoc& doc, int32_t kind);
void SetCircleKind(CHousDoc& doc, int32_t kind);

// Thickness modes of circles, rectangles and curves (states 720, 740, 730
// and 750): 1 inward, 2 outward, 5 half each way.
PlanCommandState GetThicknessState(CHousDoc& doc, int32_t mode);
PlanCommandState GetRemoveThicknessState(CHousDoc& doc);
// Asks for the thickness; on OK the shape takes the mode and the thickness.
void AddThickness(CHousDoc& doc, int32_t mode);
void RemoveThickness(CHousDoc& doc);

// Pictures (state 800): drawn last (on top) or first, and the move lock.
void MovePictureToTop(CHousDoc& doc);
void MovePictureToBottom(CHousDoc& doc);
PlanCommandState GetPictureMoveLockState(CHousDoc& doc);
void FlipPictureMoveLock(CHousDoc& doc);

// The colour dialog, then every selected object takes the colour.
PlanCommandState GetChangeColourState(CHousDoc& doc);
void ChangeColour(CHousDoc& doc);

// Every selected plan object outside a chain shows on every floor, or no
// longer does.
PlanCommandState GetShowOnAllFloorsState(CHousDoc& doc);
void FlipShowOnAllFloors(CHousDoc& doc);

}  // namespace plan_properties
