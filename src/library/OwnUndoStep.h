#pragma once

#include <functional>

class CHousDoc;

// Runs apply as an undo step of its own. A page's applied edits of one
// object join into one step; its "還原" must not, or one undo would skip
// what it replaced, and neither may the edit after it.
void ApplyAsOwnUndoStep(CHousDoc* doc, const std::function<void()>& apply);
