/*
 * Builds one mesh per starter-library kind, then makes count bench objects from those meshes,
 * cycling through the kinds, and adds each to the scene in a room of the grid and a slot within
 * it. The faces of every piece are summed and returned.
 */
#include "BenchStarterFurniture.h"

#include <memory>
#include <numbers>
#include <vector>

#include "BenchObject.h"
#include "Furniture.h"
#include "TriangleSoup.h"
#include "document/DesignScene.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/gfx/Mesh.h"

namespace {

constexpr int kRoomsPerSide = 20;
constexpr float kRoom = 400.0f;
// Where in its room a piece stands, by how many pieces the room already has.
constexpr float kSlots[][2] = {{-90.0f, 90.0f}, {90.0f, -90.0f}, {90.0f, 90.0f}, {-90.0f, -90.0f}};

}  // namespace

uint64_t AddStarterFurniture(CDesignScene& scene, gfx::Device* device, int count) {
    const std::vector<FurniturePiece>& kinds = StarterFurniture();
    std::vector<std::unique_ptr<gfx::Mesh>> meshes;
    for (const FurniturePiece& kind : kinds) {
        TriangleSoup soup;
        // Each kind fills its soup through its own build function; the mesh is made once per kind,
        // and every piece of that kind is made from it.
        kind.build(kind, soup);
        meshes.push_back(soup.Build());
    }
    constexpr int kRooms = kRoomsPerSide * kRoomsPerSide;
    uint64_t triangles = 0;
    for (int k = 0; k < count; ++k) {
        const FurniturePiece& kind = kinds[static_cast<size_t>(k) % kinds.size()];
        auto piece = std::make_unique<CBenchObject>();
        const auto materialCount = static_cast<int>(kind.materials.size());
        piece->MakeFromModelMesh(*meshes[static_cast<size_t>(k) % kinds.size()], materialCount,
                                 device);
        for (int i = 0; i < materialCount; ++i) {
            gfx::Material material = kind.materials[static_cast<size_t>(i)].material;
            material.ambient = material.diffuse;
            piece->SetMaterial(i, material);
        }
        piece->UpdateTranslucency();
        const int room = k % kRooms;
        // Rooms fill first, then slots: pieces 0 to 399 take the first slot of rooms 0 to 399,
        // pieces 400 to 799 the second, and from 800 on the third. For k = 421: room 21, slot {90,
        // -90}, so x = 400 * 1 + 200 + 90 = 690 and z = -(400 * 1 + 200) - 90 = -690.
        const float* slot = kSlots[static_cast<size_t>(k / kRooms) % std::size(kSlots)];
        const float x = kRoom * static_cast<float>(room % kRoomsPerSide) + kRoom / 2 + slot[0];
        const float z = -(kRoom * static_cast<float>(room / kRoomsPerSide) + kRoom / 2) + slot[1];
        piece->SetRotation(std::numbers::pi_v<float> / 2 * static_cast<float>(k % 4), 0.0f, 0.0f);
        piece->SetPosition(x, 0.0f, z);
        // Read before release, after which piece holds nothing.
        triangles += piece->GetMesh()->GetNumFaces();
        scene.AddObjectIfAbsent(kModelObjectType, piece.release());
    }
    return triangles;
}
