/*
 * Registers the wx dialogs that answer the colour, thickness and shelf-board requests through the
 * dialog seam. The remove function clears each of these three runners by setting an empty one.
 */
#include "shell/PlanPropertyDialogs.h"

#include <wx/app.h>
#include <wx/colordlg.h>

#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "plan2d/ShelfBoardDlg.h"
#include "plan2d/ShelfBoardRules.h"
#include "plan2d/ThicknessDlg.h"
#include "plan2d/ThicknessRules.h"

namespace {

// The colour goes in and comes back as its red, green and blue parts. On cancel the choice keeps
// its colour and false is returned. Without an application object the dialog has no parent.
bool RunColourDialog(ColourChoice& choice) {
    wxColourData data;
    data.SetColour(wxColour(draw::RedOf(choice.colour), draw::GreenOf(choice.colour),
                            draw::BlueOf(choice.colour)));
    wxColourDialog dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, &data);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    const wxColour chosen = dialog.GetColourData().GetColour();
    choice.colour = draw::Rgb(chosen.Red(), chosen.Green(), chosen.Blue());
    return true;
}

}  // namespace

void InstallPlanPropertyDialogs() {
    SetDialogRunner<ColourChoice>(RunColourDialog);
    SetDialogRunner<CThicknessRules>(RunThicknessDialog);
    SetDialogRunner<CShelfBoardRules>(RunShelfBoardDialog);
}

void RemovePlanPropertyDialogs() {
    SetDialogRunner<ColourChoice>({});
    SetDialogRunner<CThicknessRules>({});
    SetDialogRunner<CShelfBoardRules>({});
}
