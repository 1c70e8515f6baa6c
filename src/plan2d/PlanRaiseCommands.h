#pragma once

#include <vector>

#include "plan2d/PlanCommands.h"

// Surfaces raised from the plan: generate from closed shapes (32996 to
// 32998), add another from selected surfaces (32999 to 33001), and the inner
// rims of thick walls (62027 to 62029, shelf boards 62049).
std::vector<PlanCommand> GetRaiseCommands();
