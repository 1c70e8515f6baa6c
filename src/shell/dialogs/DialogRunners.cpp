/*
 * Picks the parent for seam dialogs: the active window's top-level window, else the app's top
 * window, else none.
 */
#include "shell/dialogs/DialogRunners.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

wxWindow* SeamDialogParent() {
    if (wxWindow* active = wxGetActiveWindow()) {
        return wxGetTopLevelParent(active);
    }
    return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}
