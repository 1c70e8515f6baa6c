#include "shell/printing/PrintSetupCommand.h"

#include "document/HousDoc.h"
#include "shell/printing/PageSetup.h"
#include "shell/printing/PlanPrintSettingsLink.h"

void RunPrintSetupCommand(CHousDoc* document) {
    // A cancelled setup still leaves the printer as it is, which the
    // document takes again all the same.
    RunPageSetup();
    if (document == nullptr) {
        return;
    }
    document->RefreshPaperFromPrinter();
    CPlanPrintSettingsLink(*document).UpdatePaperTipRects();
    document->Redraw2DView();
}
