#include "foundation/wx/DialogParent.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

wxWindow* SeamDialogParent() {
    // A window being closed could not keep the dialog above anything.
    if (wxWindow* active = wxGetActiveWindow()) {
        wxWindow* top = wxGetTopLevelParent(active);
        if (dynamic_cast<wxTopLevelWindow*>(top) != nullptr && top->IsShown()) {
            return top;
        }
    }
    return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}
