/*
 * Runs one DXF export. Export creates the DXF utility on first use, asks for a path and gets a
 * drawing, then has CDxfPlanWriter add the tables and, when the 3D view has a scene, the plan
 * entities for the shown layers and curve level. The extents come from the plan window before
 * saving, and one message reports the result. A failure before a drawing is at hand ends with 0
 * and no message.
 */
#include "output/DxfExporter.h"

#include <cstdint>
#include <optional>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/FileDialogFilter.h"
#include "foundation/Prompt.h"
#include "output/DxfPlanWriter.h"
#include "output/DxfUtil.h"

namespace {

constexpr const char* kDoneMessage = "Writing dxf file done.";
constexpr const char* kErrorMessage = "Error while writing dxf file!";

}  // namespace

CDxfExporter::CDxfExporter(CHousDoc* doc) : m_doc(doc) {
    if (m_doc != nullptr) {
        m_view3D = m_doc->Get3DView();
        m_view2D = m_doc->Get2DView();
    }
}

CDxfExporter::~CDxfExporter() {
    if (m_util != nullptr)
        DeleteDXFUtil(&m_util);
}

std::string CDxfExporter::AskPath() {
    FileNameRequest request;
    request.save = true;
    request.title = "Save DXF File As";
    request.filter = "DXF file format(*.dxf) |*.dxf|All Files (*.*)|*.*||";
    // An earlier drawing of the name written is replaced only when the
    // user agrees.
    request.overwritePrompt = true;
    const std::optional<std::string> chosen = AskFileName(request);
    if (!chosen || chosen->empty())
        return {};
    return AddDefaultExtension(*chosen, request.filter);
}

int CDxfExporter::Export() {
    if (m_util == nullptr)
        CreateDXFUtil(&m_util);
    if (m_util == nullptr)
        return 0;
    const std::string path = AskPath();
    if (path.empty())
        return 0;
    IDxfDrawing* drawing = nullptr;
    m_util->GetDrawing(&drawing);
    if (drawing == nullptr || drawing->Init() < 0)
        return 0;

    CDxfPlanWriter writer(*drawing);
    bool ok = writer.WriteTables() >= 0;
    if (ok && m_doc != nullptr) {
        CDesignScene* scene = m_view3D != nullptr ? m_view3D->GetScene() : nullptr;
        if (scene != nullptr) {
            const HousSettings& settings = m_doc->Settings();
            writer.WriteEntities(*scene, static_cast<uint32_t>(settings.show2DState),
                                 settings.level);
        }
    }
    if (ok) {
        // The drawing spans what the plan window shows.
        const POINT corner = m_view2D != nullptr ? m_view2D->GetClientCornerLogical() : POINT{};
        // Plan y grows downwards, so a client corner of (800, 600) gives a box from (0, -600) to
        // (800, 0).
        drawing->SetLowerExtent(0.0, -static_cast<double>(corner.y), 0.0);
        drawing->SetUpperExtent(static_cast<double>(corner.x), 0.0, 0.0);
        ok = drawing->Save(path) >= 0;
    }
    // The message is shown only after the drawing is released.
    drawing->Release();
    ShowMessage(ok ? kDoneMessage : kErrorMessage, PromptButtons::Ok,
                ok ? PromptIcon::Information : PromptIcon::Error);
    return 1;
}
