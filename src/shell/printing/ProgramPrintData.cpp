/*
 * Returns the program's single wxPrintData. It is seeded from the desktop's paper on the first
 * call, and every later call gets the same object with any changes made to it.
 */
#include "shell/printing/ProgramPrintData.h"

#include "output/DesktopPaper.h"

wxPrintData& ProgramPrintData() {
    static wxPrintData data = [] {
        wxPrintData seeded;
        const PrinterPaperSettings paper = GetDesktopPaperSettings();
        // Tenths of a millimetre to millimetres.
        seeded.SetPaperSize(wxSize(paper.paperSize.x / 10, paper.paperSize.y / 10));
        // An orientation of 2 gives landscape; every other value gives portrait.
        seeded.SetOrientation(paper.orientation == 2 ? wxLANDSCAPE : wxPORTRAIT);
        return seeded;
    }();
    return data;
}
