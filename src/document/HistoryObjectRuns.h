#pragma once

#include <memory>
#include <vector>

#include "objects/HistoryRecord.h"

class CDesignScene;
class CHousDoc;

// The delete record of plain objects of one type taken out together, in
// list order; each position is the object's own as removed one after the
// other. The record owns the objects.
std::unique_ptr<HistoryRecord> MakeDeletedRunRecord(int type, std::vector<CDesignObject*> objects,
                                                    std::vector<int> positions);

// Undo puts the run's objects (and their plan symbols) back where they
// stood and hands them to the scene; redo takes them out again, notes the
// positions the next undo puts them back at, and the run owns them again.
// Each ends as a record per object would.
void ReplayObjectRun(CHousDoc& doc, CDesignScene& scene, int type, HistoryObjectRun& run,
                     bool undo);
