/*
 * Adds the frame's handlers for saving and listing view points, the mirror tolerance dialog and
 * the walk speed to its command map. The lambdas capture the commands object and the frame by
 * reference, so both must outlive the map. Each looks up the document or the bar when it runs and
 * does nothing if it is absent.
 */
#include "shell/mainframe/LocationCommandHandlers.h"

#include <wx/window.h>

#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "shell/bars/WalkStepBar.h"
#include "shell/dialogs/MirrorToleranceRules.h"
#include "shell/mainframe/LocationPointCommands.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/menus/CommandIds.h"

void AddLocationCommandHandlers(std::map<int, std::function<void()>>& handlers, wxWindow& frame,
                                CMainFrameCommands& commands) {
    handlers[cmd::kSaveViewPoint] = [&commands] {
        if (CHousDoc* doc = commands.GetDocument()) {
            SaveViewPoint(*doc);
        }
    };
    handlers[cmd::kViewPoints] = [&commands] {
        if (CHousDoc* doc = commands.GetDocument()) {
            ShowViewPointList(*doc);
        }
    };
    handlers[cmd::kMirrorTolerance] = [&commands] {
        if (CHousDoc* doc = commands.GetDocument()) {
            CMirrorToleranceRules rules(*doc);
            RunDialog(rules);
        }
    };
    // Shared by both walk-speed commands. It does nothing unless the window with the bar id is a
    // CWalkStepBar.
    const auto cycleSpeed = [&frame] {
        if (auto* bar = dynamic_cast<CWalkStepBar*>(frame.FindWindow(CWalkStepBar::kBarId))) {
            bar->CycleSpeed();
        }
    };
    handlers[cmd::kNextWalkSpeed] = cycleSpeed;
    handlers[cmd::kWalkStepSettings] = cycleSpeed;
}
