#pragma once

#include <vector>

#include "plan2d/PlanCommands.h"

// Deleting the selection (31778), grouping it (62020) and ungrouping the
// last selected group (62021).
std::vector<PlanCommand> GetSelectionEditCommands();
