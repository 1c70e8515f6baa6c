/*
 * Gathers every command the plan view answers into one list and looks a command up by its id. The
 * list is built once, on the first call: the property, modify, selection-edit and raise groups
 * come first, then the DXF export command.
 */
#include "plan2d/PlanCommands.h"

#include <algorithm>

#include "plan2d/H2DView.h"
#include "plan2d/PlanModifyCommands.h"
#include "plan2d/PlanPropertyCommands.h"
#include "plan2d/PlanRaiseCommands.h"
#include "plan2d/PlanSelectionCommands.h"

namespace {

constexpr int kExportDxfCommand = 23352;

}  // namespace

const std::vector<PlanCommand>& GetPlanCommands() {
    // The lambda runs only once, on the first call. C++ makes the initialisation of a
    // function-local static thread-safe, and the list never changes after it is built.
    static const std::vector<PlanCommand> commands = [] {
        std::vector<PlanCommand> all;
        const auto add = [&all](std::vector<PlanCommand> group) {
            std::move(group.begin(), group.end(), std::back_inserter(all));
        };
        add(GetPropertyCommands());
        add(GetModifyCommands());
        add(GetSelectionEditCommands());
        add(GetRaiseCommands());
        // "2D視窗輸出成DXF" (Ctrl+E).
        add({{kExportDxfCommand, [](CH2DView& view) { view.OnExportDxf(); }, {}}});
        return all;
    }();
    return commands;
}

const PlanCommand* FindPlanCommand(int id) {
    const std::vector<PlanCommand>& commands = GetPlanCommands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [id](const PlanCommand& command) { return command.id == id; });
    // The search is linear and returns the first match, so if two groups share an id, the group
    // added earlier wins. The pointer points into the static list, so it stays valid.
    return found != commands.end() ? &*found : nullptr;
}
