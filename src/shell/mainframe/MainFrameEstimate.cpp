// The estimate and help commands: both show a page in the estimate dialog.

#include "document/HousDoc.h"
#include "output/CostEstimatePages.h"
#include "shell/dialogs/CostEstimateDlg.h"
#include "shell/mainframe/MainFrame.h"

namespace {

// A modal dialog is built for each call, parented to the frame, so each page opens in a fresh
// dialog.
void ShowPage(CHousDoc& document, wxWindow* parent, const std::filesystem::path& page) {
    CCostEstimateDlg dialog(document, parent);
    dialog.SetPagePath(page.string());
    dialog.ShowModal();
}

}  // namespace

// Nothing is shown when there is no active child document or when no page comes back from writing.
void CMainFrame::OnCostEstimate() {
    CHousDoc* document = GetActiveChildDocument();
    if (document == nullptr) {
        return;
    }
    if (const auto page = WriteCostEstimatePage(*document, document->GetProgramFolder())) {
        ShowPage(*document, this, *page);
    }
}

// The help page is looked up under the program folder; if none is found, no dialog opens.
void CMainFrame::OnHelp() {
    CHousDoc* document = GetActiveChildDocument();
    if (document == nullptr) {
        return;
    }
    if (const auto page = FindHelpPage(document->GetProgramFolder())) {
        ShowPage(*document, this, *page);
    }
}
