#pragma once

// The command a double click on the plan runs in a selection state: the
// colour command for shapes without a dialog of their own, otherwise the
// modify command of the selection; 0 in any other mode.
int GetDoubleClickCommand(int editMode);
