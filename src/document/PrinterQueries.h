#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/WinTypes.h"

// One paper a printer offers: its name and its size held upright, in tenths
// of a millimetre.
struct PrinterPaper {
    std::string name;
    POINT size{0, 0};
};

// The default printer as the document asks it about its paper; the shell
// implements it. Sizes and offsets are in tenths of a millimetre.
class IPrinterQueries {
public:
    virtual ~IPrinterQueries() = default;

    // 1 portrait, 2 landscape.
    virtual int32_t GetOrientation() = 0;
    virtual void SetOrientation(int32_t orientation) = 0;
    // The name of the paper the printer uses; empty when it names none.
    virtual std::string GetPaperName() = 0;
    // The papers the printer offers, in its own order.
    virtual std::vector<PrinterPaper> GetPapers() = 0;
    // Changes nothing when the printer offers no paper of that name.
    virtual void SetPaperByName(const std::string& name) = 0;
    // Lets the user choose the printer's paper.
    virtual void RunPrintSetup() = 0;
    // The printable area's offset from the paper's corner.
    virtual POINT GetPrinterPhysicalOffset() = 0;
};
