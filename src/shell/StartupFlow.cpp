/*
 * Runs the design-manager loop for both start-up and the way back to the menu, which share one
 * loop and differ only by a variant flag. Each round shows the manager through the host and runs
 * the returned choice. The round repeats only when the code is unknown or the open dialog returns
 * false. A termination request seen before or after the manager ends the loop without acting on
 * the choice.
 */
#include "shell/StartupFlow.h"

namespace {

// Startup switches a chosen design into show mode; BackToMenu brings the 3D view forward after any
// choice other than leave.
enum class FlowVariant { Startup, BackToMenu };

// True when the choice ends the loop.
bool RunChoice(IStartupFlowHost& host, int choice, const std::string& chosenPath,
               FlowVariant variant) {
    switch (choice) {
        case kStartupNewDesign:
            host.NewDesign();
            return true;
        case kStartupOpenDialog:
            return host.OpenDesignFromDialog();
        case kStartupOpenChosen:
            // Only at start-up, and only when the load succeeded, does the design go into show
            // mode: walk-through when it has a recording, browse otherwise.
            if (host.LoadChosenDesign(chosenPath) && variant == FlowVariant::Startup) {
                host.SetShowMode(1);
                host.SetEditMode(host.HasBrowseRecording() ? kEditModeWalkThrough
                                                           : kEditModeBrowse);
            }
            // A failed load still ends the loop.
            return true;
        case kStartupLeave:
            host.CloseMainWindow();
            return true;
        default:
            return false;
    }
}

void RunDesignLoop(IStartupFlowHost& host, FlowVariant variant) {
    while (!host.ProgramEnding()) {
        std::string chosenPath;
        const int choice = host.ShowDesignManager(chosenPath);
        // The manager was ended from outside; its answer is no choice.
        if (host.ProgramEnding()) {
            return;
        }
        if (!RunChoice(host, choice, chosenPath, variant)) {
            continue;
        }
        if (variant == FlowVariant::BackToMenu && choice != kStartupLeave) {
            host.Activate3DViewFrame();
        }
        return;
    }
}

}  // namespace

void RunStartupDesignLoop(IStartupFlowHost& host) {
    RunDesignLoop(host, FlowVariant::Startup);
}

void RunBackToMenuLoop(IStartupFlowHost& host) {
    // When the user keeps the open design, the call ends without showing the manager.
    if (!host.CloseDesign()) {
        return;
    }
    RunDesignLoop(host, FlowVariant::BackToMenu);
}
