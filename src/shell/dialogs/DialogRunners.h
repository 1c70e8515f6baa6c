#pragma once

#include <wx/dialog.h>

#include "foundation/DialogSeam.h"

class wxWindow;

// The window a dialog of the seam opens over: the top-level window the
// person works in (a modeless attribute sheet, the dialog open at the
// moment), so that a window manager keeps the dialog above it and the dialog
// owns the small dialogs it asks for; else the program's top window.
wxWindow* SeamDialogParent();

// The seam shows the request in the dialog, OK answering true.
template <class Dialog, class Request>
void InstallDialogRunner() {
    SetDialogRunner<Request>([](Request& request) {
        Dialog dialog(request, SeamDialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
}
