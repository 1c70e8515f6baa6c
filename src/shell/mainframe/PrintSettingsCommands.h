#pragma once

#include <functional>
#include <map>

class CMainFrameCommands;
class wxWindow;

// The main frame's handlers of the print settings window and of the plan's
// selection-only printing switch, added to its command map.
void AddPrintSettingsCommandHandlers(std::map<int, std::function<void()>>& handlers,
                                     wxWindow& frame, CMainFrameCommands& commands);
