/*
 * Turns the main frame's print commands into document updates, and for the 3D view into a one-page
 * image print. The plan commands and the 3D preview set the document's edit mode and broadcast a
 * hint through UpdateAllViews. A 3D print renders the view to a bitmap in a locked scratch folder,
 * loads it back and prints it with the settings' header and a dated footer. One shared instance
 * serves every handler, so the flag for the last preview's kind is seen by the preview's print
 * button.
 */
#include "shell/mainframe/MainFramePrintCommands.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/DibImage.h"
#include "foundation/PrintService.h"
#include "foundation/Prompt.h"
#include "output/ImagePrinting.h"
#include "plan2d/H2DView.h"
#include "platform/fs/RunScratch.h"
#include "platform/fs/ScratchNames.h"
#include "platform/fs/UserFolders.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/menus/CommandIds.h"
#include "shell/printing/PrintFooter.h"
#include "view3d/HousView.h"

namespace {

// Each preview and print action broadcasts its own hint value through UpdateAllViews.
constexpr int kPlanPreviewHint = 2000;
constexpr int kPlanPrintHint = 2001;
constexpr int k3DPreviewHint = 2300;
constexpr int k3DPrintHint = 2301;
// The one message shown on every failing step of OnPrint3D; a cancelled render shows nothing.
constexpr const char* kPrintFailed = "無法執行列印動作";

class CMainFramePrintCommands {
public:
    explicit CMainFramePrintCommands(CMainFrameCommands& commands) : m_commands(commands) {}

    // Stops when there is no document or the selection-only check refuses; otherwise it clears the
    // 3D flag, so the preview's print button goes to OnPrint2D.
    void OnPrintPreview2D() {
        CHousDoc* doc = m_commands.GetDocument();
        if (doc == nullptr || !PassesSelectionCheck(*doc)) {
            return;
        }
        m_3DPreview = false;
        doc->SetEditMode(EditMode::kPrintPreview);
        doc->UpdateAllViews(kPlanPreviewHint);
    }

    // Leaves the 3D flag as it is, so a direct plan print does not change what the preview's print
    // button does.
    void OnPrint2D() {
        CHousDoc* doc = m_commands.GetDocument();
        if (doc == nullptr || !PassesSelectionCheck(*doc)) {
            return;
        }
        doc->SetEditMode(EditMode::kPlanPrint);
        doc->UpdateAllViews(kPlanPrintHint);
    }

    // No selection check here, because the plan view's print-selection-only setting gates plan
    // output only.
    void OnPrintPreview3D() {
        CHousDoc* doc = m_commands.GetDocument();
        if (doc == nullptr) {
            return;
        }
        m_3DPreview = true;
        doc->SetEditMode(EditMode::kPrintPreview);
        doc->UpdateAllViews(k3DPreviewHint);
    }

    // The print button of a preview prints what the preview showed.
    void OnFilePrint() {
        CHousDoc* doc = m_commands.GetDocument();
        if (doc == nullptr) {
            return;
        }
        // The 3D branch only broadcasts the 3D print hint and does not run OnPrint3D. The plan
        // branch goes through OnPrint2D, so it rechecks the selection.
        if (m_3DPreview) {
            doc->UpdateAllViews(k3DPrintHint);
        } else {
            OnPrint2D();
        }
    }

    void OnPrint3D() {
        CHousDoc* doc = m_commands.GetDocument();
        // Ends quietly when there is no document or its 3D view is not a CHousView.
        auto* view = doc != nullptr ? dynamic_cast<CHousView*>(doc->Get3DView()) : nullptr;
        if (view == nullptr) {
            return;
        }
        const pfs::Result<std::filesystem::path> cache =
            pfs::CacheFolder(pfs::UserEnvironment::FromProcess());
        if (!cache) {
            ShowMessage(kPrintFailed, PromptButtons::Ok, PromptIcon::Error);
            return;
        }
        // The print's own folder, gone with its picture however the print
        // ends; another running copy prints from a folder of its own.
        std::error_code error;
        // The error_code overload does not throw, and its result is not checked; only the folder
        // creation below can stop the print.
        std::filesystem::create_directories(cache.Value(), error);
        const std::optional<pfs::LockedScratchFolder> folder =
            pfs::LockedScratchFolder::Create(cache.Value(), pfs::scratch_names::kRunOutput);
        if (!folder) {
            ShowMessage(kPrintFailed, PromptButtons::Ok, PromptIcon::Error);
            return;
        }
        const std::filesystem::path picture = folder->Path() / "tempfile.bmp";
        // Only a cancelled render ends the print here; any other result goes on to load the file.
        if (view->RenderToImageFile(picture.string()) == ImageOutputResult::Cancelled) {
            return;
        }
        CDibImage image;
        // A file that cannot be read back ends the print with the failure message.
        if (!image.LoadFromFile(picture.string())) {
            ShowMessage(kPrintFailed, PromptButtons::Ok, PromptIcon::Error);
            return;
        }
        const std::string footer =
            BuildPrintFooter(doc->Settings(), doc->GetYear(), doc->GetMonth(), doc->GetDay());
        // Only a Failed outcome is reported; any other outcome ends quietly.
        if (PrintImagePage(doc->Settings().headInfo, footer, image) == PrintOutcome::Failed) {
            ShowMessage(kPrintFailed, PromptButtons::Ok, PromptIcon::Error);
        }
    }

private:
    // Printing the selection only needs a selection.
    static bool PassesSelectionCheck(const CHousDoc& doc) {
        // Passes when there is no plan view, when selection-only printing is off, or when the
        // document has a selection. Only selection-only printing with nothing selected warns and
        // blocks.
        auto* plan = dynamic_cast<CH2DView*>(doc.Get2DView());
        if (plan != nullptr && plan->State().GetPrintSelectionOnly() != 0 &&
            !doc.HasAnySelection()) {
            ShowMessage("使用2D選取列印時, 您必須先選取要列印的2D物件才能進行列印或預覽列印!",
                        PromptButtons::Ok, PromptIcon::Warning);
            return false;
        }
        return true;
    }

    // Held by reference, so the frame's commands must outlive every handler that holds this
    // object.
    CMainFrameCommands& m_commands;
    // The last preview was of the 3D view.
    bool m_3DPreview = false;
};

}  // namespace

// The five handlers share one instance through the shared_ptr, which lives as long as any of them
// stays in the map.
void AddPrintCommandHandlers(std::map<int, std::function<void()>>& handlers,
                             CMainFrameCommands& commands) {
    auto print = std::make_shared<CMainFramePrintCommands>(commands);
    handlers[cmd::kPreviewPlan] = [print] { print->OnPrintPreview2D(); };
    handlers[cmd::kPrintPlan] = [print] { print->OnPrint2D(); };
    handlers[cmd::kPreview3D] = [print] { print->OnPrintPreview3D(); };
    handlers[cmd::kPreviewPrintButton] = [print] { print->OnFilePrint(); };
    handlers[cmd::kPrint3D] = [print] { print->OnPrint3D(); };
}
