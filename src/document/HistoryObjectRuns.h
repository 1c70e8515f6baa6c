#pragma once

#include <memory>
#include <vector>

#include "objects/HistoryRecord.h"

class CDesignScene;
class CHousDoc;

// The delete record of plain shapes of one type taken out together, in list
// order; positions as DeleteSelectedPlanObjects notes them. The record owns
// the shapes.
std::unique_ptr<HistoryRecord> MakeDeletedRunRecord(int type, std::vector<CDesignObject*> objects,
                                                    std::vector<int> positions);

// Undo puts the run's shapes back where they stood and hands them to the
// scene; redo takes them out again, notes the positions the next undo puts
// them back at, and the run owns them again. Each ends as a record per
// shape would.
void ReplayObjectRun(CHousDoc& doc, CDesignScene& scene, int type, HistoryObjectRun& run,
                     bool undo);
