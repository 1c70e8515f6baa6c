#pragma once

#include <vector>

#include "plan2d/PlanCommands.h"

class CHousDoc;

// The plan's "修改" commands, each opening the dialog of what is selected.
inline constexpr int kModifyShapeCommand = 32904;
inline constexpr int kModifyNoteCommand = 33029;
inline constexpr int kModifyPictureCommand = 33002;

std::vector<PlanCommand> GetModifyCommands();

// By the selection state: the fill of walls, floors and ceilings, or the
// line, rectangle or circle dialog; the plan's line network is dropped.
void ModifySelectedShape(CHousDoc& doc);
PlanCommandState GetModifyShapeState(const CHousDoc& doc);

// The dimension or text dialog on the one note selected. After OK new notes
// take its font and colour, and a note left without text is deleted as an
// undoable step.
void ModifySelectedNote(CHousDoc& doc);
PlanCommandState GetModifyNoteState(const CHousDoc& doc);

// The size dialog on the one picture, or else the one DXF symbol, selected.
void ModifySelectedPicture(CHousDoc& doc);
PlanCommandState GetModifyPictureState(const CHousDoc& doc);
