/*
 * Tests the scene's merging of the selected 3D objects into one mesh for export. The fixture adds
 * test objects under their type codes, some of them selected. CountSelectedMeshTotals predicts the
 * size of the result, and MergeSelectedMeshes builds the mesh and a SelectionMeshExport. The tests
 * check that positions are placed in world space and that normals stay perpendicular to their
 * faces. They also check that indices and face attributes are offset object by object, that
 * texture names are cut to their file names with shared pictures stored once, and that a selection
 * too large to merge is refused, leaving every output empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "SceneDeviceFixture.h"
#include "document/SelectionMeshExport.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/VectorMath.h"

namespace {

// Two triangles on the slope x + y = 1, each of its own material, with
// the slope's normal at every vertex.
std::unique_ptr<gfx::Mesh> MakeSlope() {
    std::unique_ptr<gfx::Mesh> mesh;
    // Two faces over four vertices. EXPECT is used instead of ASSERT because gtest's fatal
    // assertions only compile in functions returning void.
    EXPECT_EQ(gfx::kOk, gfx::Mesh::Create(2, 4, gfx::kMeshManaged, 0x112, nullptr, &mesh));
    const gfx::Vector3 corners[4] = {{1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    // sqrt(0.5) in x and y makes (n, n, 0) the unit normal of the plane x + y = 1.
    const float n = std::sqrt(0.5f);
    std::span<ExportVertex> vertices = mesh->EditVerticesAs<ExportVertex>();
    for (int i = 0; i < 4; ++i) {
        // Each vertex's u is set to its own index, so the merge test can check that texture
        // coordinates pass through untouched.
        vertices[i] = {corners[i], {n, n, 0}, static_cast<float>(i), 0};
    }
    // Triangles 0-1-2 and 0-2-3 together cover the quad of the four corners.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::copy(std::begin(indices), std::end(indices), mesh->EditIndices16().begin());
    // Face attributes are material indices, so each face draws with a different one of the model's
    // two materials.
    mesh->EditAttributes()[0] = 0;
    mesh->EditAttributes()[1] = 1;
    return mesh;
}

class DesignSceneMeshMergeTest : public SceneDeviceTest {
protected:
    // Adds the object under its type code and selects it only when asked. The raw pointer is
    // returned so the test can set the object up afterwards.
    CTest3DObject* Add(int type, bool selected) {
        auto* object = new CTest3DObject(type);
        scene->AddObjectIfAbsent(type, object);
        if (selected) {
            scene->SelectObject(type, object);
        }
        return object;
    }
};

// Each component is compared on its own within 1e-5.
void ExpectNear(const gfx::Vector3& actual, const gfx::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST_F(DesignSceneMeshMergeTest, MergedMeshIsInWorldSpaceWithNormalsTurnedAsTheirFaces) {
    // A box wall selected first, yet merged after the model: types go in
    // the order 0, 1, 5, 6, 3, 4.
    CTest3DObject* wall = Add(kWallObjectType, true);
    wall->MakeBox({-1, -1, -1}, {1, 1, 1}, 1);
    wall->SetPosition(0, 50, 0);
    CTest3DObject* model = Add(kModelObjectType, true);
    model->SetMesh(MakeSlope());
    model->ResizeMaterials(2);
    // Stretched along x, then turned a quarter to the right: x goes to z.
    model->SetScale(2, 1, 1);
    model->SetRotation(std::numbers::pi_v<float> / 2, 0, 0);
    model->SetPosition(100, 0, 0);
    // This model is not selected, and the light below is selected but is not merged, so the totals
    // count only the slope and the wall box.
    Add(kModelObjectType, false)->MakeBox({0, 0, 0}, {1, 1, 1}, 1);
    Add(kLightObjectType, true)->MakeBox({0, 0, 0}, {1, 1, 1}, 1);

    int faces = 0;
    int vertices = 0;
    int materials = 0;
    // The totals are read before merging and must match the merged mesh: 2 + 12 faces and 4 + 24
    // vertices.
    scene->CountSelectedMeshTotals(&faces, &vertices, &materials);
    EXPECT_EQ(faces, 2 + 12);
    EXPECT_EQ(vertices, 4 + 24);
    EXPECT_EQ(materials, 2 + 1);

    std::unique_ptr<gfx::Mesh> merged;
    SelectionMeshExport exported;
    std::string error;
    ASSERT_TRUE(scene->MergeSelectedMeshes(&merged, &exported, &error)) << error;
    ASSERT_EQ(merged->GetNumFaces(), 14u);
    ASSERT_EQ(merged->GetNumVertices(), 28u);
    EXPECT_EQ(exported.materials.size(), 3u);
    // Each material gets one texture entry, even when it has no picture.
    EXPECT_EQ(exported.textures.size(), 3u);

    const std::span<const ExportVertex> placed = merged->VerticesAs<ExportVertex>();
    // (1, 0, 0) stretched to (2, 0, 0), turned to (0, 0, 2), moved by 100;
    // (0, 1, 1) is not stretched, and turns to (-1, 1, 0).
    ExpectNear(placed[0].position, {100, 0, 2});
    // Take (0, 1, 1): the stretch leaves x = 0 alone, the quarter turn sends z to -x, giving (-1,
    // 1, 0), and the move adds 100 to x, giving (99, 1, 0).
    ExpectNear(placed[2].position, {99, 1, 0});
    // The slope x / 2 + y = 1 after the stretch faces (1, 2, 0); turned,
    // (0, 2, 1). Carried by the placement itself it would lean the other
    // way, and copied it would not turn at all.
    const float fifth = 1.0f / std::sqrt(5.0f);
    for (int i = 0; i < 4; ++i) {
        // Normals go through the inverse of the stretch: (n, n, 0) becomes (n/2, n, 0), which is
        // proportional to (1, 2, 0). Normalised that is (1, 2, 0)/√5, and turned it is (0, 2,
        // 1)/√5.
        ExpectNear(placed[i].normal, {0, 2 * fifth, fifth});
        EXPECT_EQ(placed[i].u, static_cast<float>(i));
    }
    // The wall's vertices, indices and materials follow the model's.
    ExpectNear(placed[4].position, wall->GetMesh()->GetPosition(0) + gfx::Vector3{0, 50, 0});
    ExpectNear(placed[4].normal, wall->GetMesh()->VerticesAs<ExportVertex>()[0].normal);
    // The wall's first face is merged face 2, so its first index is at position 6, shifted past
    // the model's four vertices.
    EXPECT_EQ(merged->GetIndex(6), wall->GetMesh()->GetIndex(0) + 4u);
    // Material numbers run on across objects: the model keeps 0 and 1, and the wall's single
    // material becomes 2.
    EXPECT_EQ(merged->Attributes()[0], 0u);
    EXPECT_EQ(merged->Attributes()[1], 1u);
    EXPECT_EQ(merged->Attributes()[2], 2u);
}

TEST_F(DesignSceneMeshMergeTest, EachTextureIsSavedOnceAndNamedByItsFile) {
    gfx::Texture* oak = MakeTexture(0xFF806040);
    CTest3DObject* first = Add(kModelObjectType, true);
    first->MakeBox({0, 0, 0}, {1, 1, 1}, 3);
    // Three materials: one with a textured path, one with no texture name, and one whose name is
    // long enough to be cut.
    first->TextureNames() = {"/library/STexture/oak.jpg", C3DObject::kNoTextureName,
                             // 54 bytes in CP950: cut to 49, before the
                             // character the 49th byte begins.
                             "/x/" + std::string(46, 'a') + "木紋.bmp"};
    // Slot 1 gets no texture. Slot 2 gets a picture of its own, different from the oak one shared
    // with the floor.
    first->SetTexture(0, oak);
    first->SetTexture(2, MakeTexture(0xFF000000));
    CTest3DObject* second = Add(kFloorObjectType, true);
    second->MakeBox({0, 0, 0}, {1, 1, 1}, 1);
    second->TextureNames() = {"D:\\other\\oak.jpg"};
    second->SetTexture(0, oak);

    std::unique_ptr<gfx::Mesh> merged;
    SelectionMeshExport exported;
    std::string error;
    ASSERT_TRUE(scene->MergeSelectedMeshes(&merged, &exported, &error)) << error;
    ASSERT_EQ(exported.materials.size(), 4u);
    // Folders are stripped whether they are separated by '/' or '\\'. The material without a
    // texture gets an empty name.
    const std::vector<std::string> names = {"oak.jpg", "", std::string(46, 'a') + "木", "oak.jpg"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(exported.materials[i].textureFile, names[i]);
        EXPECT_EQ(exported.textures[i].name, names[i]);
    }
    // The material without a texture carries no bytes, while the oak picture used by both objects
    // is encoded once and shared by pointer.
    EXPECT_EQ(exported.textures[1].bytes, nullptr);
    ASSERT_NE(exported.textures[0].bytes, nullptr);
    EXPECT_EQ(exported.textures[0].bytes, exported.textures[3].bytes) << "one picture, shared";
    EXPECT_NE(exported.textures[2].bytes, exported.textures[0].bytes);
    // textureCount counts the entries that carry bytes (0, 2 and 3), so the shared picture is
    // counted twice.
    EXPECT_EQ(exported.textureCount, 3);
    image::CImage picture;
    ASSERT_TRUE(picture.Decode(exported.textures[0].bytes->data(),
                               exported.textures[0].bytes->size(), image::ImageFormat::Bmp));
    // The stored bytes decode as BMP and show the oak texture's colour.
    EXPECT_EQ(picture.GetPixelColor(1, 1), (image::Color{0x80, 0x60, 0x40, 255}));
}

TEST_F(DesignSceneMeshMergeTest, SelectionTooLargeForOneMeshIsRefused) {
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<gfx::Mesh> mesh;
        // One face over 40000 vertices; two such objects make 80000 vertices in all.
        ASSERT_EQ(gfx::kOk, gfx::Mesh::Create(1, 40000, gfx::kMeshManaged, 0x112, nullptr, &mesh));
        CTest3DObject* object = Add(kModelObjectType, true);
        object->SetMesh(std::move(mesh));
    }
    std::unique_ptr<gfx::Mesh> merged;
    SelectionMeshExport exported;
    std::string error;
    // On refusal the error says why, and neither the mesh nor the export materials are filled in.
    EXPECT_FALSE(scene->MergeSelectedMeshes(&merged, &exported, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(merged, nullptr);
    EXPECT_TRUE(exported.materials.empty());
}
