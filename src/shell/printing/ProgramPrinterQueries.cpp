/*
 * Answers the document's printer questions from the program's one wxPrintData and the toolkit's
 * paper database. Orientation maps between the document's 1 and 2 and the toolkit's portrait and
 * landscape. Papers are listed and matched by their shown names. Setting a paper stores its id and
 * size, so later lookups go by id.
 */
#include "shell/printing/ProgramPrinterQueries.h"

#include <wx/paper.h>

#include "shell/printing/PageSetup.h"
#include "shell/printing/ProgramPrintData.h"

namespace {

// The document's number for landscape; GetOrientation reports 1 for portrait.
constexpr int32_t kLandscape = 2;

// The print data names its paper by id once a dialog chose it, by size in
// millimetres when it was only seeded.
const wxPrintPaperType* FindCurrentPaper() {
    const wxPrintData& data = ProgramPrintData();
    if (data.GetPaperId() != wxPAPER_NONE) {
        return wxThePrintPaperDatabase->FindPaperType(data.GetPaperId());
    }
    const wxSize millimetres = data.GetPaperSize();
    // The database looks sizes up in tenths of a millimetre, so a seeded size of 210x297
    // millimetres is searched as 2100x2970.
    return wxThePrintPaperDatabase->FindPaperType(wxSize(millimetres.x * 10, millimetres.y * 10));
}

}  // namespace

int32_t CProgramPrinterQueries::GetOrientation() {
    return ProgramPrintData().GetOrientation() == wxLANDSCAPE ? kLandscape : 1;
}

void CProgramPrinterQueries::SetOrientation(int32_t orientation) {
    ProgramPrintData().SetOrientation(orientation == kLandscape ? wxLANDSCAPE : wxPORTRAIT);
}

std::string CProgramPrinterQueries::GetPaperName() {
    const wxPrintPaperType* paper = FindCurrentPaper();
    // When no known paper matches, the name is empty.
    return paper != nullptr ? paper->GetName().utf8_string() : std::string();
}

std::vector<PrinterPaper> CProgramPrinterQueries::GetPapers() {
    std::vector<PrinterPaper> papers;
    const std::size_t count = wxThePrintPaperDatabase->GetCount();
    papers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->Item(i);
        const wxSize size = paper->GetSize();
        // The toolkit gives these sizes in tenths of a millimetre.
        papers.push_back({paper->GetName().utf8_string(), POINT{size.x, size.y}});
    }
    return papers;
}

// Compared with the names the papers show, which the toolkit may have
// translated; a later equal name wins.
void CProgramPrinterQueries::SetPaperByName(const std::string& name) {
    const wxPrintPaperType* chosen = nullptr;
    for (std::size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i) {
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->Item(i);
        if (paper->GetName().utf8_string() == name) {
            chosen = paper;
        }
    }
    // An unknown name leaves the print data unchanged.
    if (chosen == nullptr) {
        return;
    }
    wxPrintData& data = ProgramPrintData();
    // Setting the id as well as the size makes FindCurrentPaper look this paper up by id from now
    // on.
    data.SetPaperId(chosen->GetId());
    data.SetPaperSize(chosen->GetSizeMM());
}

void CProgramPrinterQueries::RunPrintSetup() {
    RunPageSetup();
}
