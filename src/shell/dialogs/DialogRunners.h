#pragma once

#include <wx/dialog.h>

#include "foundation/DialogSeam.h"
#include "foundation/wx/DialogParent.h"

// The seam shows the request in the dialog, OK answering true.
template <class Dialog, class Request>
void InstallDialogRunner() {
    SetDialogRunner<Request>([](Request& request) {
        Dialog dialog(request, SeamDialogParent());
        return dialog.ShowModal() == wxID_OK;
    });
}
