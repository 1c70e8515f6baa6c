#pragma once

#include <memory>

#include "foundation/WinTypes.h"

class CH2DView;
class wxMenu;

// The plan's right-click menu of the selection: the edit mode chooses it
// (the selection is refreshed first), and it offers the items whose
// commands the plan view or the main frame answers. A chosen command goes
// to the plan view and, when the view does not answer it, on up to the
// main frame.
void ShowPlanSelectionMenu(CH2DView& view, POINT client);

// The popup of the menu number in the view's present state; null when no
// item of it is offered.
std::unique_ptr<wxMenu> BuildPlanSelectionMenu(CH2DView& view, int menu);

// Sends the command as the view's menus do: the view first, then the main
// frame.
void SendPlanMenuCommand(CH2DView& view, int command);
