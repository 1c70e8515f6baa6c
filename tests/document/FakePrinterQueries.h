#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/PrinterQueries.h"

// A printer with a paper list of its own: A4 and Letter unless told
// otherwise, A4 portrait at the start. The print setup runs setup.
class FakePrinterQueries : public IPrinterQueries {
public:
    int32_t GetOrientation() override { return orientation; }
    void SetOrientation(int32_t value) override { orientation = value; }
    std::string GetPaperName() override { return paperName; }
    std::vector<PrinterPaper> GetPapers() override { return papers; }
    void SetPaperByName(const std::string& name) override {
        for (const PrinterPaper& paper : papers) {
            if (paper.name == name) {
                paperName = name;
            }
        }
    }
    void RunPrintSetup() override {
        ++setupRuns;
        if (setup) {
            setup(*this);
        }
    }
    POINT GetPrinterPhysicalOffset() override {
        ++offsetQueries;
        return offset;
    }

    int32_t orientation = 1;
    std::string paperName = "A4";
    std::vector<PrinterPaper> papers = {{"A4", {2100, 2970}}, {"Letter", {2159, 2794}}};
    POINT offset{0, 0};
    std::function<void(FakePrinterQueries&)> setup;
    int setupRuns = 0;
    int offsetQueries = 0;
};
