/*
 * Adds the handlers for the view-point, mirror tolerance and walk-speed commands to the frame's
 * command map, keyed by command id. The handlers capture the commands object and the frame by
 * reference, so both must outlive the map.
 */
#include "shell/LocationCommandHandlers.h"

#include <wx/window.h>

#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "shell/CommandIds.h"
#include "shell/LocationPointCommands.h"
#include "shell/MainFrameCommands.h"
#include "shell/MirrorToleranceRules.h"
#include "shell/WalkStepBar.h"

void AddLocationCommandHandlers(std::map<int, std::function<void()>>& handlers, wxWindow& frame,
                                CMainFrameCommands& commands) {
    // The document is looked up at each run; without one the command does nothing.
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
    // Both speed commands cycle the walk step bar found under the frame by its id; if that bar is
    // absent, nothing happens.
    const auto cycleSpeed = [&frame] {
        if (auto* bar = dynamic_cast<CWalkStepBar*>(frame.FindWindow(CWalkStepBar::kBarId))) {
            bar->CycleSpeed();
        }
    };
    handlers[cmd::kNextWalkSpeed] = cycleSpeed;
    handlers[cmd::kWalkStepSettings] = cycleSpeed;
}
