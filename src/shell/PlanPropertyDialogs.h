#pragma once

// The real dialogs behind the plan's commands: the colour chooser, the
// thickness dialog and the shelf board dialog. Installed at start, removed
// at exit.
void InstallPlanPropertyDialogs();
void RemovePlanPropertyDialogs();
