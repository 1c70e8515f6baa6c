#pragma once

#include <functional>
#include <map>

class CMainFrameCommands;
class wxWindow;

// The main frame's handlers that add a design, export and import
// selections, save the plan as a bitmap and import DXF symbols, added to its
// command map.
void AddExchangeCommandHandlers(std::map<int, std::function<void()>>& handlers, wxWindow& frame,
                                CMainFrameCommands& commands);
