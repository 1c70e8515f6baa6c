/*
 * Registers, through the dialog seam, a runner for ColourChoice requests. The runner opens the
 * toolkit's colour dialog on the choice's start colour when one is given, and writes the picked
 * RGB into choice.colour only on OK; RemoveColourDialog clears the runner with an empty one.
 */
#include "shell/dialogseams/ColourDialogRunner.h"

#include <wx/colordlg.h>

#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "shell/dialogs/DialogRunners.h"

namespace {

bool RunColourDialog(ColourChoice& choice) {
    wxColourData data;
    if (choice.start) {
        data.SetColour(wxColour(draw::RedOf(*choice.start), draw::GreenOf(*choice.start),
                                draw::BlueOf(*choice.start)));
    }
    wxColourDialog dialog(SeamDialogParent(), &data);
    // A cancelled dialog leaves choice.colour as it was and returns false.
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    const wxColour colour = dialog.GetColourData().GetColour();
    choice.colour = draw::Rgb(colour.Red(), colour.Green(), colour.Blue());
    return true;
}

}  // namespace

void InstallColourDialog() {
    SetDialogRunner<ColourChoice>(RunColourDialog);
}

void RemoveColourDialog() {
    SetDialogRunner<ColourChoice>({});
}
