/*
 * Builds the outline edge list of a merged mesh and writes the packaged model file.
 * BuildMaterialEdgeList sorts the faces into one group per material attribute, lowers their
 * positions and gives each triangle a face normal. CollectGroupEdges then feeds each group to its
 * own COutlineEdgeSet, so edges are never joined across materials. WritePackagedModel reads back
 * and deletes the temporary mesh file, then writes its bytes together with the textures, the edge
 * list, a name and a web link.
 */
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <span>
#include <system_error>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "document/OutlineEdgeSet.h"
#include "foundation/Prompt.h"
#include "objects/3DObject.h"
#include "objects/ModelPackageWriter.h"
#include "platform/fs/RegularFile.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/VectorMath.h"

namespace {

constexpr const char* kMeshUnreadableMessage = "無法讀取模型網格暫存檔：";
constexpr const char* kPackageUnwrittenMessage = "無法寫入模型檔：";

}  // namespace

std::vector<OutlineRecord> CDesignScene::BuildMaterialEdgeList(const gfx::Mesh& mesh,
                                                               bool earlyStop) {
    std::vector<OutlineRecord> records;
    // An empty mesh, or one whose indices fail the range check, gives no records.
    if (mesh.GetNumFaces() == 0 || !mesh.IndicesInRange()) {
        return records;
    }
    gfx::Vector3 min;
    gfx::Vector3 max;
    mesh.ComputeBoundingBox(min, max);
    // Records measure height from the middle of the mesh box.
    const gfx::Vector3 lower = {0.0f, (max.y - min.y) / 2.0f, 0.0f};
    // The faces of each material, in face order.
    const std::span<const uint32_t> attributes = mesh.Attributes();
    // Faces are counted per attribute first, so each group's vector is reserved once; the map
    // keeps the groups in ascending attribute order, the order in which their records are
    // appended.
    std::map<uint32_t, std::size_t> sizes;
    for (const uint32_t attribute : attributes.first(mesh.GetNumFaces())) {
        ++sizes[attribute];
    }
    std::map<uint32_t, std::vector<OutlineTriangle>> groups;
    for (const auto& [attribute, size] : sizes) {
        groups[attribute].reserve(size);
    }
    for (uint32_t face = 0; face < mesh.GetNumFaces(); ++face) {
        const std::array<uint32_t, 3> corners = mesh.GetFace(face);
        OutlineTriangle triangle;
        // Subtracting lower moves y down by half the box height: for y from 0 to 4, a corner at y
        // 4 ends at 2. For a mesh standing on y = 0, as RecentreMergedMesh leaves it, that is the
        // box's middle.
        triangle.corners = {mesh.GetPosition(corners[0]) - lower,
                            mesh.GetPosition(corners[1]) - lower,
                            mesh.GetPosition(corners[2]) - lower};
        const auto& [p, q, r] = triangle.corners;
        // The normal follows the winding, from the first corner toward the second and third.
        triangle.normal = gfx::Vec3Normalize(gfx::Vec3Cross(q - p, r - p));
        groups[attributes[face]].push_back(triangle);
    }
    for (const auto& [attribute, triangles] : groups) {
        CollectGroupEdges(triangles, records, earlyStop);
    }
    return records;
}

void CDesignScene::CollectGroupEdges(std::span<const OutlineTriangle> triangles,
                                     std::vector<OutlineRecord>& edges, bool earlyStop) {
    COutlineEdgeSet group(earlyStop);
    group.Reserve(triangles.size());
    for (const OutlineTriangle& triangle : triangles) {
        group.AddTriangle(triangle.corners, triangle.normal);
    }
    group.AppendTo(edges);
}

bool CDesignScene::WritePackagedModel(const std::string& outputPath, const std::string& meshPath,
                                      const std::vector<PackagedTexture>& textureRecords,
                                      const gfx::Mesh& mesh) const {
    pfs::Result<std::string> meshFile = pfs::ReadWholeFile(meshPath, pfs::kBinaryFileLimit);
    std::error_code ignored;
    // The temporary file is removed before the read is checked, so it is gone on both paths; a
    // failed removal is ignored.
    std::filesystem::remove(meshPath, ignored);
    if (!meshFile) {
        ShowMessage(kMeshUnreadableMessage + meshFile.Error(), PromptButtons::Ok,
                    PromptIcon::Error);
        return false;
    }

    PackagedModelContents contents;
    contents.name = PackageNameOfPath(outputPath);
    // The web link comes from the document's picked object when there is one.
    const C3DObject* picked = m_pDoc != nullptr ? m_pDoc->GetPickedObject() : nullptr;
    if (picked != nullptr) {
        contents.webLink = picked->GetWebLink();
    }
    contents.mesh.assign(meshFile.Value().begin(), meshFile.Value().end());
    contents.textures = textureRecords;
    contents.edges = BuildMaterialEdgeList(mesh, true);

    std::string error;
    if (!WriteModelPackage(outputPath, contents, &error)) {
        ShowMessage(kPackageUnwrittenMessage + outputPath + "\n" + error, PromptButtons::Ok,
                    PromptIcon::Error);
        return false;
    }
    return true;
}
