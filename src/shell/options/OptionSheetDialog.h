#pragma once

// The option sheet shown for the options command: a tree property sheet of
// the seven pages over the program's main window.
void InstallOptionSheet();
void RemoveOptionSheet();
