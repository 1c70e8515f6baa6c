#pragma once

// The real dialogs behind the plan's shape, note, fill, hatch, thickness,
// shelf board and picture size requests.
void InstallPlanShapeDialogs();
void RemovePlanShapeDialogs();
