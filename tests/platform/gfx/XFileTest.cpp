/*
 * Tests reading and writing meshes in the text X file format. Loads go through LoadMeshFromX or
 * LoadMeshFromXInMemory into a LoadedMesh holding the mesh and its materials; writes go through
 * SaveMeshToX or EncodeMeshToX. The tests cover a two-material box fixture read from disk and from
 * memory, a texture name that does not decode, damaged input refused with a message, a material
 * named by reference, a write-and-read round trip, and what the writer refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "MathExpect.h"
#include "MeshBuilders.h"
#include "platform/gfx/MeshAdjacency.h"
#include "platform/gfx/XFileReader.h"
#include "platform/gfx/XFileWriter.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace gfx::test {
namespace {

// The fixture folder comes from a macro defined when the tests are built.
const std::string kBoxFile = std::string(VELMORA_TEST_DATA_DIR) + "/gfx/box_two_materials.x";

// EXPECT rather than ASSERT, because the helper returns a value; on failure it returns whatever
// the loader left.
LoadedMesh LoadFromMemory(const std::string& file) {
    LoadedMesh loaded;
    std::string error;
    EXPECT_EQ(kOk, LoadMeshFromXInMemory(file.data(), file.size(), kMeshManaged, nullptr, &loaded,
                                         &error))
        << error;
    return loaded;
}

// EXPECT_FLOAT_EQ allows a few units in the last place, since colours pass through decimal text.
void ExpectColor(const ColorValue& actual, const ColorValue& expected) {
    EXPECT_FLOAT_EQ(expected.r, actual.r);
    EXPECT_FLOAT_EQ(expected.g, actual.g);
    EXPECT_FLOAT_EQ(expected.b, actual.b);
    EXPECT_FLOAT_EQ(expected.a, actual.a);
}

// The fixture: a box of side 2 around (10, 0, 0), placed there by its frame,
// with four side faces of a textured material and top and bottom of a
// half-transparent one, each side a quad with vertices of its own.
TEST(XFileTest, BoxWithTwoMaterialsLoadsAsTwoSubsets) {
    LoadedMesh loaded;
    std::string error;
    ASSERT_EQ(kOk, LoadMeshFromX(kBoxFile, kMeshManaged, nullptr, &loaded, &error)) << error;
    const Mesh& mesh = *loaded.mesh;
    EXPECT_EQ(kTestVertexFvf, mesh.GetFvf());
    EXPECT_FALSE(mesh.Has32BitIndices());
    EXPECT_EQ(12u, mesh.GetNumFaces());
    // Each of 6 sides is 2 triangles over 4 vertices of its own, giving 12 faces and 24 vertices.
    EXPECT_EQ(24u, mesh.GetNumVertices());

    ASSERT_EQ(2u, loaded.materials.size());
    const Material& wood = loaded.materials[0].material;
    ExpectColor(wood.diffuse, {0.8f, 0.6f, 0.4f, 1.0f});
    EXPECT_FLOAT_EQ(20.0f, wood.power);
    EXPECT_FLOAT_EQ(0.3f, wood.specular.g);
    EXPECT_EQ("許氏木紋.bmp", loaded.materials[0].textureFile);
    const Material& plain = loaded.materials[1].material;
    ExpectColor(plain.diffuse, {1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(5.0f, plain.power);
    EXPECT_FLOAT_EQ(0.3f, plain.emissive.b);
    EXPECT_EQ("", loaded.materials[1].textureFile);

    const std::vector<AttributeRange>& table = mesh.GetAttributeTable();
    // Faces 0 to 7 are the four textured sides and faces 8 to 11 the top and bottom.
    ASSERT_EQ(2u, table.size());
    EXPECT_EQ(0u, table[0].attribId);
    EXPECT_EQ(8u, table[0].faceCount);
    EXPECT_EQ(1u, table[1].attribId);
    EXPECT_EQ(8u, table[1].faceStart);
    EXPECT_EQ(4u, table[1].faceCount);

    Vector3 min;
    Vector3 max;
    mesh.ComputeBoundingBox(min, max);
    // The frame's placement is applied on load: x runs 10 +/- 1, and y and z run 0 +/- 1.
    EXPECT_EQ((Vector3{9, -1, -1}), min);
    EXPECT_EQ((Vector3{11, 1, 1}), max);

    // Winding and normals come through as written: every face is clockwise
    // seen from outside, where its normals point.
    for (uint32_t f = 0; f < mesh.GetNumFaces(); ++f) {
        const auto [i0, i1, i2] = mesh.GetFace(f);
        const Vector3 p0 = mesh.GetPosition(i0);
        const Vector3 facing =
            Vec3Normalize(Vec3Cross(mesh.GetPosition(i1) - p0, mesh.GetPosition(i2) - p0));
        // Only the first corner's normal is compared, since the normal must match the face's own
        // winding.
        EXPECT_TRUE(VectorNear(facing, mesh.VerticesAs<TestVertex>()[i0].normal, 1e-6f))
            << "face " << f;
        // A positive dot product with the offset from the centre (10,0,0) means the face points
        // outward.
        EXPECT_GT(Vec3Dot(facing, p0 - Vector3{10, 0, 0}), 0.0f) << "face " << f;
    }
    std::vector<uint32_t> adjacency;
    ASSERT_EQ(kOk, GenerateAdjacency(mesh, 0.0f, &adjacency));
    // No entry is kNoNeighbour, so with a tolerance of 0.0f every edge of every face is matched to
    // another face.
    EXPECT_EQ(0, std::ranges::count(adjacency, kNoNeighbour));

    // Reading the same bytes from memory must give the same faces as reading the file.
    EXPECT_EQ(SortedFaces(mesh), SortedFaces(*LoadFromMemory(ReadFileBytes(kBoxFile)).mesh));
}

TEST(XFileTest, TextureNameThatIsNotCp950IsDecodedLeniently) {
    const std::string file =
        "xof 0303txt 0032\n"
        "Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;\n"
        " MeshMaterialList { 1; 1; 0;;\n"
        "  Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"\xFF\xA4\xEC.bmp\"; } }\n"
        " }\n"
        "}\n";
    const LoadedMesh loaded = LoadFromMemory(file);
    ASSERT_EQ(1u, loaded.materials.size());
    // The load does not fail on bytes that do not decode; they come back replaced, and the rest of
    // the name is kept.
    EXPECT_EQ("\xEF\xBF\xBD木.bmp", loaded.materials[0].textureFile);
    // The file gives no normals or texture coordinates, so the vertex format holds position only.
    EXPECT_EQ(kFvfXyz, loaded.mesh->GetFvf());
}

TEST(XFileTest, DamagedFilesAreRefusedWithAMessage) {
    // The fixture's bytes also serve the "cut short" case, which keeps only its first 400.
    const std::string box = ReadFileBytes(kBoxFile);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a model", "P3\n1 1\n255\n0 0 0\n"},
        {"cut short", box.substr(0, 400)},
        {"face naming a missing vertex",
         "xof 0303txt 0032\nMesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,5;; }\n"},
        {"no faces", "xof 0303txt 0032\nFrame Empty { }\n"},
        // The importer itself crashes on these two.
        {"mesh without points, with a material",
         "xof 0303txt 0032\nMesh "
         "{0;0;;{}MeshMaterialList{1;1;0;Material{1;1;1;1;;1;0;0;0;;0;0;0;;}}}"},
        {"mesh without faces, with a material",
         "xof 0303txt 0032\nMesh {3;0;0;0;,1;0;0;,0;1;0;;0;;{}MeshMaterialList{1;1;0;"
         "Material{1;1;1;1;;1;0;0;0;;0;0;0;;}}}"},
        // So do these: a material list short of the materials it declares.
        {"material list without its material",
         "xof 0303txt 0032\nMesh {3;0;0;0;,1;0;0;,0;1;0;;1;3;0,1,2;;MeshMaterialList{1;1;0;;}}"},
        {"an unknown object where the material stands",
         "xof 0303txt 0032\nMesh {3;0;0;0;,1;0;0;,0;1;0;;1;3;0,1,2;;MeshMaterialList{1;1;0;;"
         "\x9f Material Tile {1;1;1;1;;1;0;0;0;;0;0;0;;}}}"},
        {"a face material beyond the list",
         "xof 0303txt 0032\nMesh {3;0;0;0;,1;0;0;,0;1;0;;1;3;0,1,2;;MeshMaterialList{1;1;1;;"
         "Material{1;1;1;1;;1;0;0;0;;0;0;0;;}}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedMesh loaded;
        std::string error;
        EXPECT_TRUE(Failed(
            LoadMeshFromXInMemory(c.bytes.data(), c.bytes.size(), 0, nullptr, &loaded, &error)));
        // A failed load leaves no mesh behind.
        EXPECT_FALSE(loaded.mesh);
        // Every refusal of file content carries the same fixed wording in its message.
        EXPECT_NE(std::string::npos, error.find("模型檔")) << error;
    }

    LoadedMesh loaded;
    std::string error;
    // A missing file fails too; only a non-empty message is required here.
    EXPECT_TRUE(Failed(LoadMeshFromX(kBoxFile + ".missing", 0, nullptr, &loaded, &error)));
    EXPECT_FALSE(error.empty());
}

// A material may be named by reference to one defined before the mesh; the
// check against short material lists counts it.
TEST(XFileTest, AMaterialNamedByReferenceLoads) {
    const std::string file =
        "xof 0303txt 0032\nMaterial Red {1;0;0;1;;1;0;0;0;;0;0;0;;}\n"
        "Mesh {3;0;0;0;,1;0;0;,0;1;0;;1;3;0,1,2;;MeshMaterialList{1;1;0;;{ Red }}}";
    // Red is defined at top level before the mesh, and the material list names it in braces
    // instead of holding its own Material.
    const LoadedMesh loaded = LoadFromMemory(file);
    ASSERT_TRUE(loaded.mesh);
    ASSERT_EQ(loaded.materials.size(), 1u);
    ExpectColor(loaded.materials[0].material.diffuse, {1, 0, 0, 1});
}

TEST(XFileTest, WrittenMeshReadsBackWithItsMaterials) {
    // Fractions such as 0.25 and 1e-3 in the positions check that values survive the decimal text.
    const std::unique_ptr<Mesh> box = MakeBox({-1, -2, -3}, {1.5f, 0.25f, 1e-3f});
    for (uint32_t& attribute : box->EditAttributes()) {
        // Taking attributes modulo 3 makes the faces use all three materials.
        attribute %= 3;
    }
    std::vector<MeshMaterial> materials(3);
    materials[0].material = {{0.1f, 0.2f, 0.3f, 1}, {}, {0.5f, 0.6f, 0.7f, 1}, {0, 0, 0, 1}, 12.5f};
    materials[0].textureFile = "許氏木紋.bmp";
    materials[1].material = {{1, 1, 1, 0.25f}, {}, {0, 0, 0, 1}, {0.9f, 0.8f, 0.7f, 1}, 0};
    // Space, semicolon and comma are separators in the text format, so the name must still come
    // back whole.
    materials[1].textureFile = "wood 01;a,b.jpg";
    materials[2].material = {{0, 0, 0, 1}, {}, {0, 0, 0, 1}, {0, 0, 0, 1}, 1};

    TempFolder folder;
    // The non-ASCII file name checks that the path is passed through whole on save and load.
    const std::string path = (folder.Path() / "模型.x").string();
    std::string error;
    ASSERT_EQ(kOk, SaveMeshToX(path, *box, materials, &error)) << error;
    LoadedMesh loaded;
    ASSERT_EQ(kOk, LoadMeshFromX(path, 0, nullptr, &loaded, &error)) << error;

    EXPECT_EQ(SortedFaces(*box), SortedFaces(*loaded.mesh));
    ASSERT_EQ(materials.size(), loaded.materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        SCOPED_TRACE(i);
        const Material& written = materials[i].material;
        const Material& read = loaded.materials[i].material;
        ExpectColor(read.diffuse, written.diffuse);
        ExpectColor(read.specular, written.specular);
        ExpectColor(read.emissive, written.emissive);
        // Power must come back exactly, not just within a few units in the last place.
        EXPECT_EQ(written.power, read.power);
        EXPECT_EQ(materials[i].textureFile, loaded.materials[i].textureFile);
    }
}

TEST(XFileTest, WriterRefusesWhatCannotBeReadBack) {
    // Each case passes either all six materials or, for the first, only five, which leaves a face
    // whose attribute has no material.
    std::vector<MeshMaterial> materials(6);
    struct Case {
        const char* name;
        std::string texture;
        float x;
        size_t materialCount;
    };
    const Case cases[] = {
        {"a face without its material", "", 0, 5},
        {"quotation mark in a texture name", "a\"b.bmp", 0, 6},
        {"texture name with no CP950 form", "\xF0\x9F\x98\x80.bmp", 0, 6},
        {"position that is not a number", "", std::numeric_limits<float>::quiet_NaN(), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Mesh> box = MakeBox({-1, -1, -1}, {1, 1, 1});
        // For the cases other than NaN, x is set to 0, a finite value, so only the named fault can
        // make the encode fail.
        box->EditVerticesAs<TestVertex>()[0].position.x = c.x;
        materials[0].textureFile = c.texture;
        // The preset text shows that a failing encode leaves the output string as it was.
        std::string file = "untouched";
        std::string error;
        EXPECT_TRUE(Failed(
            EncodeMeshToX(*box, std::span(materials).first(c.materialCount), &file, &error)));
        EXPECT_EQ("untouched", file);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace gfx::test
