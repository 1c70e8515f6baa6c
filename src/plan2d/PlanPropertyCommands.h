#pragma once

#include <vector>

#include "plan2d/PlanCommands.h"

// The commands that change a property of the selected plan shapes: closing,
// circle kinds, thickness, picture order and lock, colour, all floors.
std::vector<PlanCommand> GetPropertyCommands();
