#pragma once

#include <functional>
#include <optional>
#include <vector>

class CH2DView;

// How a plan command's item looks.
struct PlanCommandState {
    bool enabled = false;
    std::optional<bool> checked;
};

// A command the plan view answers. The plan's context menus send it to the
// view; the main menu and the 3D view's menus reach it through the main
// frame, which forwards it.
struct PlanCommand {
    int id = 0;
    std::function<void(CH2DView& view)> run;
    // Empty: always enabled, never checked.
    std::function<PlanCommandState(CH2DView& view)> state;
};

// Every command of the plan view, each group of commands from its own list.
const std::vector<PlanCommand>& GetPlanCommands();
// Null when the plan view does not answer the command.
const PlanCommand* FindPlanCommand(int id);
