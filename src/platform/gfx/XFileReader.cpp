/*
 * Turns .x model data into a Mesh. The data must first pass a signature check, and text-format
 * files are screened for cases the importer crashes on. The importer is then called through a
 * module that is loaded on first use. Its geometry is copied into the mesh buffers, and material
 * texture names are converted from CP950 to UTF-8. LoadMeshFromX reads a file and hands its bytes
 * to the in-memory path, and every refusal puts its message in the optional error string.
 */
#include "platform/gfx/XFileReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/fs/RegularFile.h"
#include "platform/gfx/XSceneModule.h"
#include "platform/gfx/XTextMeshCounts.h"
#include "platform/module/ProgramModule.h"
#include "platform/text/Cp950.h"

namespace gfx {
namespace {

constexpr char kDamaged[] = "模型檔已損壞或不是 .x 格式，無法讀取。";

// The message is stored only when the caller passed a string, and the result is always kErrFail.
Result Refuse(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return kErrFail;
}

// The importer is opened with the first model read.
const pmod::LoadedModule<XSceneModule>& XScene() {
    // A function-local static is initialized once, on the first call. A failed load is kept as
    // well, so later calls get the same error without retrying.
    static const auto loaded = pmod::LoadModule<XSceneModule>(
        kXSceneModuleFile, kXSceneModuleEntry, kXSceneModuleVersion, "無法讀取模型檔");
    return loaded;
}

Result BuildMesh(const XSceneGeometry& geometry, uint32_t options, Device* device,
                 std::unique_ptr<Mesh>* mesh, std::string* error) {
    // The position is always present; normals and texture coordinates are added only when the
    // geometry has them.
    const uint32_t fvf =
        kFvfXyz | (geometry.hasNormals ? kFvfNormal : 0u) | (geometry.hasTexCoords ? kFvfTex1 : 0u);
    // Mesh::Create takes 32-bit counts. Capping triangles at UINT32_MAX / 3 also keeps the three
    // indices per triangle within 32 bits.
    if (geometry.positions.size() > UINT32_MAX || geometry.attributes.size() > UINT32_MAX / 3) {
        return Refuse(error, "模型檔的網格太大，無法讀取。");
    }
    const Result result = Mesh::Create(static_cast<uint32_t>(geometry.attributes.size()),
                                       static_cast<uint32_t>(geometry.positions.size()), options,
                                       fvf, device, mesh, error);
    if (Failed(result)) {
        return result;
    }
    Mesh& built = **mesh;
    const VertexLayout& layout = built.GetLayout();
    uint8_t* vertex = built.EditVertices().data();
    // Vertices sit layout.size bytes apart, and a negative normal offset means the layout has no
    // normal.
    for (size_t v = 0; v < geometry.positions.size(); ++v, vertex += layout.size) {
        std::memcpy(vertex, &geometry.positions[v], sizeof(Vector3));
        if (layout.normalOffset >= 0) {
            std::memcpy(vertex + layout.normalOffset, &geometry.normals[v], sizeof(Vector3));
        }
        if (layout.texCoordSets > 0) {
            // The 8 bytes are the two floats of the first texture coordinate set.
            std::memcpy(vertex + layout.texCoordOffsets[0], geometry.texCoords[v].data(), 8);
        }
    }
    if (built.Has32BitIndices()) {
        std::ranges::copy(geometry.indices, built.EditIndices32().begin());
    } else {
        std::ranges::transform(geometry.indices, built.EditIndices16().begin(),
                               [](uint32_t index) { return static_cast<uint16_t>(index); });
    }
    std::ranges::copy(geometry.attributes, built.EditAttributes().begin());
    return built.Optimize(kMeshOptAttrSort);
}

}  // namespace

Result LoadMeshFromXInMemory(const void* data, size_t length, uint32_t options, Device* device,
                             LoadedMesh* loaded, std::string* error) {
    if (loaded == nullptr) {
        return kErrInvalidCall;
    }
    // The signature first, so that no other format is ever taken for a model.
    if (data == nullptr || length < 16 || std::memcmp(data, "xof ", 4) != 0) {
        return Refuse(error, kDamaged);
    }
    // The importer crashes on some text meshes without points or faces;
    // they would show nothing anyway.
    const std::string_view text(static_cast<const char*>(data), length);
    // These checks apply only to the text format; other data goes straight to the importer.
    if (text.substr(8, 3) == "txt" && HasEmptyTextMesh(text)) {
        return Refuse(error, "模型檔中沒有可顯示的面。");
    }
    // It also crashes on a material list short of the materials it declares.
    if (text.substr(8, 3) == "txt" && HasShortTextMaterialList(text)) {
        return Refuse(error, kDamaged);
    }
    const auto& importer = XScene();
    if (importer.table == nullptr) {
        // A module that failed to load is reported with its own load error.
        return Refuse(error, importer.error);
    }
    XSceneGeometry geometry;
    if (!importer.table->import(data, length, geometry)) {
        return Refuse(error, kDamaged);
    }
    // A model with no triangles is refused even when the import itself succeeded.
    if (geometry.attributes.empty()) {
        return Refuse(error, "模型檔中沒有可顯示的面。");
    }
    // Building into a local leaves *loaded untouched on every failure path.
    LoadedMesh result;
    const Result built = BuildMesh(geometry, options, device, &result.mesh, error);
    if (Failed(built)) {
        return built;
    }
    // Materials stay in file order, so each triangle's attribute index still selects its own
    // material.
    for (const XSceneMaterial& material : geometry.materials) {
        // Names are stored as the CP950 bytes of the file.
        result.materials.push_back(
            {material.material, text::Cp950ToUtf8Lenient(material.storedTextureName)});
    }
    *loaded = std::move(result);
    return kOk;
}

Result LoadMeshFromX(const std::string& path, uint32_t options, Device* device, LoadedMesh* loaded,
                     std::string* error) {
    // The read is capped at pfs::kBinaryFileLimit, and a read failure passes the file layer's
    // message through.
    const pfs::Result<std::string> file = pfs::ReadWholeFile(path, pfs::kBinaryFileLimit);
    if (!file) {
        return Refuse(error, file.Error());
    }
    return LoadMeshFromXInMemory(file.Value().data(), file.Value().size(), options, device, loaded,
                                 error);
}

}  // namespace gfx
