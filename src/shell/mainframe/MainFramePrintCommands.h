#pragma once

#include <functional>
#include <map>

class CMainFrameCommands;

// The main frame's print and print-preview commands of the plan and the 3D
// view, added to its command map.
void AddPrintCommandHandlers(std::map<int, std::function<void()>>& handlers,
                             CMainFrameCommands& commands);
