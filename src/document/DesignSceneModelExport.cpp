/*
 * Exports the selected objects as one packaged model file. ExportSelectionAsModel checks that the
 * selection has faces, merges their meshes and makes the output folder. It then recentres the
 * merged mesh and saves it as a temporary X mesh file beside the package. WritePackagedModel packs
 * that file with the textures and an edge list, then deletes it. Each failure shows an error
 * prompt and returns 0; success returns 1.
 */
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "document/DesignScene.h"
#include "document/SelectionMeshExport.h"
#include "foundation/Prompt.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/XFileWriter.h"

namespace {

constexpr const char* kOutOfMemoryMessage = "記憶體不足無法輸出";
constexpr const char* kTooComplexMessage = "模型太過複雜無法輸出.";
constexpr const char* kNoFolderMessage = "無法建立模型輸出資料夾：";
constexpr const char* kMeshUnwrittenMessage = "無法寫入模型網格暫存檔：";
// The mesh file WritePackagedModel packs and then deletes, beside the package.
constexpr const char* kMeshFileName = "tmp.x";

void ShowError(const std::string& text) {
    ShowMessage(text, PromptButtons::Ok, PromptIcon::Error);
}

}  // namespace

int CDesignScene::ExportSelectionAsModel(const std::string& outputPath) {
    int faces = 0;
    int vertices = 0;
    int materials = 0;
    CountSelectedMeshTotals(&faces, &vertices, &materials);
    if (faces == 0) {
        // Nothing selected has a mesh: nothing to make a model of.
        ShowError(kTooComplexMessage);
        return 0;
    }

    std::unique_ptr<gfx::Mesh> merged;
    SelectionMeshExport exported;
    try {
        std::string reason;
        if (!MergeSelectedMeshes(&merged, &exported, &reason)) {
            ShowError(std::string(kTooComplexMessage) + "\n" + reason);
            return 0;
        }
    } catch (const std::bad_alloc&) {
        ShowError(kOutOfMemoryMessage);
        return 0;
    }

    // An output path with no folder part gives an empty folder, which the check below rejects.
    const std::filesystem::path folder = std::filesystem::path(outputPath).parent_path();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made || !std::filesystem::is_directory(folder)) {
        ShowError(kNoFolderMessage + folder.string() +
                  (made ? "\n" + made.message() : std::string()));
        return 0;
    }

    // Recentred before saving, so the X file and the edge list later built from the same mesh
    // share one origin.
    RecentreMergedMesh(*merged);
    const std::string meshPath = (folder / kMeshFileName).string();
    std::string error;
    if (gfx::Failed(gfx::SaveMeshToX(meshPath, *merged, exported.materials, &error))) {
        ShowError(kMeshUnwrittenMessage + meshPath + "\n" + error);
        return 0;
    }
    return WritePackagedModel(outputPath, meshPath, exported.textures, *merged) ? 1 : 0;
}

void CDesignScene::RecentreMergedMesh(gfx::Mesh& mesh) {
    if (mesh.GetNumVertices() == 0) {
        return;
    }
    gfx::Vector3 min;
    gfx::Vector3 max;
    // Example: a box from (2, 1, -4) to (6, 3, 0) gives a shift of (4, 1, -2), so the corner (6,
    // 3, 0) moves to (2, 2, 2).
    mesh.ComputeBoundingBox(min, max);
    // Standing on y = 0, its footprint centred on the origin.
    const gfx::Vector3 shift = {(min.x + max.x) / 2.0f, min.y, (min.z + max.z) / 2.0f};
    const std::size_t stride = mesh.GetLayout().size;
    uint8_t* vertex = mesh.EditVertices().data();
    for (uint32_t i = 0; i < mesh.GetNumVertices(); ++i, vertex += stride) {
        gfx::Vector3 position;
        // Takes the position from the first bytes of each vertex; memcpy avoids reading through a
        // misaligned pointer.
        std::memcpy(&position, vertex, sizeof position);
        position = position - shift;
        std::memcpy(vertex, &position, sizeof position);
    }
}
