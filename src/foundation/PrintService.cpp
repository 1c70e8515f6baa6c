/*
 * Routes print and preview requests to one process-wide service pointer that SetPrintService
 * swaps; with none installed, each request logs the printout's title to stderr and fails.
 */
#include "foundation/PrintService.h"

#include <cstdio>
#include <utility>

namespace {

// Returned by reference so that SetPrintService can assign through the same function-local static
// that the requests read.
IPrintService*& CurrentPrintService() {
    static IPrintService* service = nullptr;
    return service;
}

}  // namespace

PrintOutcome RunPrintJob(IPrintout& printout) {
    if (IPrintService* service = CurrentPrintService()) {
        return service->Print(printout);
    }
    std::fprintf(stderr, "velmora: no printer for \"%s\"\n", printout.GetTitle().c_str());
    return PrintOutcome::Failed;
}

bool ShowPrintPreview(std::unique_ptr<IPrintout> printout) {
    if (IPrintService* service = CurrentPrintService()) {
        return service->Preview(std::move(printout));
    }
    // Without a service the printout is destroyed when this returns.
    std::fprintf(stderr, "velmora: no print preview for \"%s\"\n", printout->GetTitle().c_str());
    return false;
}

IPrintService* SetPrintService(IPrintService* service) {
    IPrintService* previous = CurrentPrintService();
    CurrentPrintService() = service;
    return previous;
}
