/*
 * Wraps the document's printer object and gives neutral results when there is none: orientation 0,
 * an empty paper name, an empty name list and a zero offset. GetDefaultPaperSize finds the current
 * paper by name in the printer's list and returns its size, swapping the axes unless the
 * orientation is portrait. RefreshPaperFromPrinter caches that size and the physical offset, and
 * asks the user to run print setup first if the paper name is empty.
 */
#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "document/PrinterQueries.h"
#include "foundation/Prompt.h"

namespace {

constexpr int32_t kPortrait = 1;
constexpr int32_t kLandscape = 2;

}  // namespace

void CHousDoc::RefreshPaperFromPrinter() {
    m_defaultPaperSize = GetDefaultPaperSize(true);
    m_printerOffset = GetPrinterPhysicalOffset();
}

int32_t CHousDoc::GetPrinterOrientation() {
    return m_pPrinter != nullptr ? m_pPrinter->GetOrientation() : 0;
}

void CHousDoc::SetPrinterOrientation(int32_t orientation) {
    // Only the two known orientation codes are passed on; any other value is ignored.
    if (m_pPrinter != nullptr && (orientation == kPortrait || orientation == kLandscape)) {
        m_pPrinter->SetOrientation(orientation);
    }
}

std::string CHousDoc::GetPrinterPaperName() {
    return m_pPrinter != nullptr ? m_pPrinter->GetPaperName() : std::string();
}

std::vector<std::string> CHousDoc::GetPrinterPaperNames() {
    std::vector<std::string> names;
    if (m_pPrinter != nullptr) {
        for (PrinterPaper& paper : m_pPrinter->GetPapers()) {
            names.push_back(std::move(paper.name));
        }
    }
    return names;
}

void CHousDoc::SetPrinterPaperByName(const std::string& name) {
    if (m_pPrinter != nullptr) {
        m_pPrinter->SetPaperByName(name);
    }
}

POINT CHousDoc::GetDefaultPaperSize(bool ask) {
    std::string name = GetPrinterPaperName();
    if (name.empty()) {
        // Without asking, or without a printer, an empty name gives a zero size.
        if (!ask || m_pPrinter == nullptr) {
            return POINT{0, 0};
        }
        ShowMessage("預設紙張抓不到, 請至下列視窗選擇紙張大小後按確定");
        m_pPrinter->RunPrintSetup();
        name = GetPrinterPaperName();
        if (name.empty()) {
            return POINT{0, 0};
        }
    }
    for (const PrinterPaper& paper : m_pPrinter->GetPapers()) {
        if (paper.name == name) {
            if (GetPrinterOrientation() == kPortrait) {
                return paper.size;
            }
            // Any orientation other than portrait, including 0 when none is reported, swaps the
            // axes: a 2100 by 2970 paper gives 2970 by 2100.
            return POINT{paper.size.y, paper.size.x};
        }
    }
    return POINT{0, 0};
}

POINT CHousDoc::GetPrinterPhysicalOffset() {
    return m_pPrinter != nullptr ? m_pPrinter->GetPrinterPhysicalOffset() : POINT{0, 0};
}
