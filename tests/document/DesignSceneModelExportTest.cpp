// The 3D selection exported as a packaged model, read back as the library
// reads a model file: the package, then its mesh through the .x reader.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "SceneDeviceFixture.h"
#include "objects/ModelPackage.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/VectorMath.h"
#include "platform/gfx/XFileReader.h"
#include "support/FileBytes.h"

namespace {

int CountOf(const std::string& bytes, const std::string& part) {
    int count = 0;
    for (std::size_t at = bytes.find(part); at != std::string::npos;
         at = bytes.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class DesignSceneModelExportTest : public SceneDeviceTest {
protected:
    // A chair-sized box of one material, selected.
    CTest3DObject* AddChair() {
        auto* chair = new CTest3DObject(kModelObjectType);
        chair->MakeBox({-20, 0, -25}, {20, 90, 25}, 1);
        scene->AddObjectIfAbsent(kModelObjectType, chair);
        scene->SelectObject(kModelObjectType, chair);
        return chair;
    }

    // The package and its mesh as a reader of the file gets them.
    void ReadBack(const std::filesystem::path& path, CModelPackage& package,
                  gfx::LoadedMesh& mesh) {
        ASSERT_EQ(package.Load(path.string(), kPackageReadAll), 1) << package.GetLastError();
        std::string error;
        ASSERT_EQ(gfx::kOk, gfx::LoadMeshFromXInMemory(package.GetMeshData().data(),
                                                       package.GetMeshData().size(), 0, nullptr,
                                                       &mesh, &error))
            << error;
    }

    std::filesystem::path output = folder.Path() / "outtemp" / "tmp.qvx";
};

}  // namespace

TEST_F(DesignSceneModelExportTest, TwoChairsStandOnTheFloorAndShareTheirTextureOnce) {
    gfx::Texture* oak = MakeTexture(0xFF806040);
    CTest3DObject* first = AddChair();
    first->SetPosition(300, 45, 120);
    CTest3DObject* second = AddChair();
    second->SetPosition(400, 45, 120);
    for (CTest3DObject* chair : {first, second}) {
        chair->TextureNames() = {"/library/STexture/oak.jpg"};
        chair->SetTexture(0, oak);
    }

    ASSERT_EQ(scene->ExportSelectionAsModel(output.string()), 1)
        << testing::PrintToString(messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(std::filesystem::exists(output.parent_path() / "tmp.x")) << "mesh file left over";

    CModelPackage package;
    gfx::LoadedMesh mesh;
    ASSERT_NO_FATAL_FAILURE(ReadBack(output, package, mesh));
    EXPECT_EQ(package.GetName(), "tmp");
    // The chairs stand 100 apart, each 40 x 90 x 50: together 140 wide,
    // footprint centred on the origin, feet on y = 0.
    gfx::Vector3 min;
    gfx::Vector3 max;
    mesh.mesh->ComputeBoundingBox(min, max);
    EXPECT_NEAR(min.x, -70.0f, 1e-3f);
    EXPECT_NEAR(max.x, 70.0f, 1e-3f);
    EXPECT_NEAR(min.y, 0.0f, 1e-3f);
    EXPECT_NEAR(max.y, 90.0f, 1e-3f);
    EXPECT_NEAR(min.z, -25.0f, 1e-3f);
    EXPECT_NEAR(max.z, 25.0f, 1e-3f);

    // One picture stored, the second material referring to it.
    ASSERT_EQ(package.GetTextures().size(), 2u);
    for (const PackagedTexture& texture : package.GetTextures()) {
        EXPECT_EQ(texture.name, "oak.jpg");
        EXPECT_EQ(texture.Data(), package.GetTextures()[0].Data());
    }
    EXPECT_FALSE(package.GetTextures()[0].Data().empty());
    const std::string file = ReadFileBytes(output);
    EXPECT_EQ(CountOf(file, "@@oak.jpg"), 1);
    EXPECT_EQ(CountOf(file, std::string("oak.jpg\0", 8)), 2) << "one data entry, one reference";
    ASSERT_EQ(mesh.materials.size(), 2u);
    EXPECT_EQ(mesh.materials[1].textureFile, "oak.jpg");

    // The outline records measure height from the model's middle.
    ASSERT_GT(package.GetEdgeCount(), 0);
    float lowest = 0.0f;
    for (const OutlineRecord& record : package.GetEdgeRecords()) {
        lowest = std::min({lowest, record.pointA.y, record.pointB.y});
    }
    EXPECT_NEAR(lowest, -45.0f, 1e-3f);
}

TEST_F(DesignSceneModelExportTest, ATurnedChairIsLitAsItStands) {
    // Turned a sixth of a turn and stretched: copied normals would still
    // face the old way, and normals turned like positions would lean.
    CTest3DObject* chair = AddChair();
    chair->SetScale(2, 1, 1);
    chair->SetRotation(std::numbers::pi_v<float> / 3, 0, 0);

    ASSERT_EQ(scene->ExportSelectionAsModel(output.string()), 1)
        << testing::PrintToString(messages);
    CModelPackage package;
    gfx::LoadedMesh mesh;
    ASSERT_NO_FATAL_FAILURE(ReadBack(output, package, mesh));
    ASSERT_EQ(mesh.mesh->GetNumFaces(), 12u);
    const std::span<const ExportVertex> vertices = mesh.mesh->VerticesAs<ExportVertex>();
    for (uint32_t face = 0; face < mesh.mesh->GetNumFaces(); ++face) {
        SCOPED_TRACE(face);
        const std::array<uint32_t, 3> corners = mesh.mesh->GetFace(face);
        // The face's own normal, from its corners as the file winds them.
        const gfx::Vector3 outward = gfx::Vec3Normalize(
            gfx::Vec3Cross(vertices[corners[1]].position - vertices[corners[0]].position,
                           vertices[corners[2]].position - vertices[corners[0]].position));
        for (const uint32_t corner : corners) {
            const gfx::Vector3& normal = vertices[corner].normal;
            EXPECT_NEAR(normal.x, outward.x, 1e-4f);
            EXPECT_NEAR(normal.y, outward.y, 1e-4f);
            EXPECT_NEAR(normal.z, outward.z, 1e-4f);
        }
    }
}

TEST_F(DesignSceneModelExportTest, AFailedExportSaysWhyAndWritesNothing) {
    struct Case {
        const char* what;
        bool selectChair;
        // Made before the export where its folder or file should go.
        bool folderIsAFile;
        bool packageIsAFolder;
        std::string message;
    };
    const Case cases[] = {
        {"nothing selected", false, false, false, "模型太過複雜無法輸出."},
        {"outtemp is a file", true, true, false, "無法建立模型輸出資料夾："},
        {"the package cannot be written", true, false, true, "無法寫入模型檔："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene = std::make_unique<CDesignScene>();
        scene->SetRenderTarget(&target);
        messages.clear();
        std::filesystem::remove_all(folder.Path() / "outtemp");
        if (c.selectChair) {
            AddChair();
        }
        if (c.folderIsAFile) {
            std::ofstream(folder.Path() / "outtemp") << "not a folder";
        }
        if (c.packageIsAFolder) {
            std::filesystem::create_directories(output);
        }

        EXPECT_EQ(scene->ExportSelectionAsModel(output.string()), 0);
        ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
        EXPECT_TRUE(messages[0].starts_with(c.message)) << messages[0];
        EXPECT_FALSE(std::filesystem::is_regular_file(output));
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "outtemp" / "tmp.x"));
    }
}
