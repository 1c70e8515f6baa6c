#pragma once

#include "document/PrinterQueries.h"

// The document's printer: the program's print data, its papers those the
// toolkit knows by name. Pages are drawn from the paper's corner, so there
// is no unprintable margin to tell.
class CProgramPrinterQueries : public IPrinterQueries {
public:
    int32_t GetOrientation() override;
    void SetOrientation(int32_t orientation) override;
    std::string GetPaperName() override;
    std::vector<PrinterPaper> GetPapers() override;
    void SetPaperByName(const std::string& name) override;
    // The page setup, through its dialog seam.
    void RunPrintSetup() override;
    POINT GetPrinterPhysicalOffset() override { return POINT{0, 0}; }
};
