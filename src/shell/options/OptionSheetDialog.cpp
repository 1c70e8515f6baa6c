/*
 * Shows the option sheet: it builds a tree property sheet, creates one panel per option page, adds
 * them in PageIndex order, and returns whether the user chose OK. InstallOptionSheet registers
 * this runner for COptionPages requests through the dialog seam, and RemoveOptionSheet clears it.
 */
#include "shell/options/OptionSheetDialog.h"

#include <wx/app.h>

#include <array>

#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "shell/options/2DEditPanel.h"
#include "shell/options/2DViewPanel.h"
#include "shell/options/3DEditPanel.h"
#include "shell/options/3DViewPanel.h"
#include "shell/options/DesignerPanel.h"
#include "shell/options/GeneralPagePanel.h"
#include "shell/options/IOSettingPanel.h"
#include "shell/options/OptionPages.h"
#include "shell/options/TreePropSheet.h"

namespace {

wxSize ClientSizeOf3DView(const CHousDoc& doc) {
    // Gives a default wxSize when there is no 3D view or the view is not a wxWindow.
    const auto* view = dynamic_cast<const wxWindow*>(doc.Get3DView());
    return view != nullptr ? view->GetClientSize() : wxSize();
}

bool RunOptionSheet(COptionPages& pages) {
    // Without a running application, the sheet has no parent.
    CTreePropSheet sheet(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr,
                         wxString::FromUTF8("設定選項"));
    sheet.SetTreeViewMode(true, true, true);
    sheet.SetEmptyPageText(wxString::FromUTF8("請選擇'%s'下一層設定."));
    wxWindow* parent = sheet.GetPageParent();
    CHousDoc& doc = pages.GetDocument();

    std::array<CPropertyPageWnd*, COptionPages::kPageCount> windows{};
    // Captures the array by reference. This is only valid while this function runs, and by the
    // time the lambda can be called, all seven slots have been filled.
    auto reloadOtherPages = [&windows] {
        // Starts at 1 so that the general page, whose panel calls this lambda, is not
        // reinitialised.
        for (std::size_t i = 1; i < windows.size(); ++i) {
            windows[i]->Reinitialise();
        }
    };
    // Each panel is created as a child of the sheet's page parent.
    windows[COptionPages::kGeneralPage] =
        new CGeneralPagePanel(parent, pages.GetGeneralPage(), reloadOtherPages);
    windows[COptionPages::kIOPage] =
        new CIOSettingPanel(parent, pages.GetIOPage(), [&doc] { return ClientSizeOf3DView(doc); });
    windows[COptionPages::k2DEditPage] = new C2DEditPanel(parent, pages.Get2DEditPage());
    windows[COptionPages::k2DViewPage] = new C2DViewPanel(parent, pages.Get2DViewPage());
    windows[COptionPages::k3DEditPage] = new C3DEditPanel(parent, pages.Get3DEditPage());
    windows[COptionPages::k3DViewPage] = new C3DViewPanel(parent, pages.Get3DViewPage());
    windows[COptionPages::kDesignerPage] = new CDesignerPanel(parent, pages.GetDesignerPage());
    // Slot i gets page i's title, so tree order matches PageIndex.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        sheet.AddPage(windows[i],
                      wxString::FromUTF8(pages.GetPage(static_cast<int>(i)).GetTitle()));
    }
    sheet.SetActivePage(pages.GetActivePage());
    sheet.CentreOnParent();
    // Any result other than wxID_OK, including closing the sheet, counts as Cancel.
    return sheet.ShowModal() == wxID_OK;
}

}  // namespace

void InstallOptionSheet() {
    SetDialogRunner<COptionPages>(RunOptionSheet);
}

void RemoveOptionSheet() {
    // An empty function removes the runner.
    SetDialogRunner<COptionPages>({});
}
