/*
 * Adds two handlers that share a weak reference to a single modeless print settings window. The
 * weak reference becomes null once wx destroys the window, so the next request builds a new one.
 * Nothing happens without a document.
 */
#include "shell/mainframe/PrintSettingsCommands.h"

#include <wx/weakref.h>

#include <memory>

#include "document/HousDoc.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/menus/CommandIds.h"
#include "shell/printing/PlanPrintSettingsLink.h"
#include "shell/printing/PrintInfoDlg.h"

void AddPrintSettingsCommandHandlers(std::map<int, std::function<void()>>& handlers,
                                     wxWindow& frame, CMainFrameCommands& commands) {
    // The window lives with the frame; it is made again only for another
    // document.
    auto window = std::make_shared<wxWeakRef<CPrintInfoDlg>>();
    handlers[cmd::kPrintSettings] = [&frame, &commands, window] {
        CHousDoc* doc = commands.GetDocument();
        if (doc == nullptr) {
            return;
        }
        CPrintInfoDlg* dialog = window->get();
        // A window that belongs to another document is destroyed and replaced.
        if (dialog != nullptr && &dialog->GetDocument() != doc) {
            dialog->Destroy();
            dialog = nullptr;
        }
        if (dialog == nullptr) {
            dialog = new CPrintInfoDlg(&frame, *doc);
            *window = dialog;
        }
        // Shows the window on its paper settings, then brings it to the front, whether it was just
        // built or already open.
        dialog->ShowPaperSettings();
        dialog->Show();
        dialog->Raise();
    };
    handlers[cmd::kPrintPlanSelection] = [&commands, window] {
        CHousDoc* doc = commands.GetDocument();
        if (doc == nullptr) {
            return;
        }
        CPlanPrintSettingsLink plan(*doc);
        // Flips the plan's selection-only switch. An open window for this same document is updated
        // to match.
        plan.SetPrintSelectionOnly(!plan.GetPrintSelectionOnly());
        if (CPrintInfoDlg* dialog = window->get();
            dialog != nullptr && &dialog->GetDocument() == doc) {
            dialog->ShowSelectionOnly(plan.GetPrintSelectionOnly());
        }
    };
}
