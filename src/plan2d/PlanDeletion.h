#pragma once

#include <string>

class CDesignScene;
class CHousDoc;

// The question the plan asks before deleting the selection, by the edit
// mode the selection puts the document in.
std::string GetDeleteSelectionQuestion(int editMode, const CHousDoc& doc, CDesignScene& scene);

// Deletes the plan's selection after a Yes to the question, as one undo
// step: surfaces, chains, shapes, notes, pictures, symbols and groups with
// their members by type, then the models, photos and lights whose plan
// symbols are selected and the selected 3D texts. False when the answer
// was No; nothing changes then.
bool DeletePlanSelection(CHousDoc& doc, CDesignScene& scene);
