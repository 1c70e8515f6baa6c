#pragma once

// The real dialogs behind the plan's property commands: the colour chooser
// and the thickness dialog. Installed at start, removed at exit.
void InstallPlanPropertyDialogs();
void RemovePlanPropertyDialogs();
