#pragma once

#include <functional>
#include <map>

class CMainFrameCommands;
class wxWindow;

// The main frame's handlers of the location points, the walk speed and the
// mirror tolerance, added to its command map.
void AddLocationCommandHandlers(std::map<int, std::function<void()>>& handlers, wxWindow& frame,
                                CMainFrameCommands& commands);
