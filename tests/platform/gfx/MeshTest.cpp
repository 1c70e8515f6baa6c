/*
 * Tests Mesh creation, cloning, optimizing and bounds, and the index-range check that guards each
 * operation. Create and CreateFilled refuse counts, formats and arrays that do not fit together;
 * on failure they return no mesh and fill the error text. Clone converts the vertex format and the
 * index width, keeping the components both formats share. Optimize reorders faces by attribute,
 * drops unused vertices and renumbers the rest, then builds an attribute table that is emptied
 * once it no longer matches the faces.
 */
#include "platform/gfx/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "MathExpect.h"
#include "MeshBuilders.h"
#include "platform/gfx/MeshAdjacency.h"
#include "platform/gfx/MeshIntersect.h"

namespace gfx::test {
namespace {

TEST(MeshTest, CreateRefusesShapesAMeshCannotHave) {
    struct Case {
        const char* name;
        uint32_t faces;
        uint32_t vertices;
        uint32_t options;
        uint32_t fvf;
        bool made;
    };
    // 65535 vertices is the most that 16-bit indices allow, so 65536 needs kMesh32Bit. Zero faces,
    // zero vertices, a pre-transformed position, or a normal with no position are refused.
    const Case cases[] = {
        {"16-bit at the limit", 1, 65535, 0, kTestVertexFvf, true},
        {"16-bit past the limit", 1, 65536, kMeshManaged, kTestVertexFvf, false},
        {"32-bit past the 16-bit limit", 1, 65536, kMesh32Bit, kTestVertexFvf, true},
        {"position only", 1, 3, 0, kFvfXyz, true},
        {"no faces", 0, 3, 0, kTestVertexFvf, false},
        {"no vertices", 1, 0, 0, kTestVertexFvf, false},
        {"pre-transformed", 1, 3, 0, kFvfXyzRhw | kFvfDiffuse, false},
        {"normal without position", 1, 3, 0, kFvfNormal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Mesh> mesh;
        std::string error;
        const Result result =
            Mesh::Create(c.faces, c.vertices, c.options, c.fvf, nullptr, &mesh, &error);
        // Together these three checks require a failure to hand out no mesh and to explain itself,
        // and a success to leave the error empty.
        EXPECT_EQ(c.made, Succeeded(result));
        EXPECT_EQ(c.made, mesh != nullptr);
        EXPECT_EQ(c.made, error.empty()) << error;
    }
}

TEST(MeshTest, CreateFilledHoldsTheArraysGivenAndRefusesOnesThatDoNotFit) {
    const std::vector<TestVertex> points = {Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0),
                                            Point(1, 1, 0)};
    // The four vertices are viewed as raw bytes, 4 * sizeof(TestVertex) long, as CreateFilled
    // takes them.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(points.data()),
                                         points.size() * sizeof(TestVertex));
    // Six 16-bit indices make two faces, and there is one attribute per face.
    const std::vector<uint16_t> indices = {0, 1, 2, 2, 1, 3};
    const std::vector<uint32_t> attributes = {7, 9};
    std::unique_ptr<Mesh> mesh;
    ASSERT_EQ(kOk, Mesh::CreateFilled(bytes, indices, attributes, kMeshManaged, kTestVertexFvf,
                                      nullptr, &mesh));
    EXPECT_EQ(4u, mesh->GetNumVertices());
    EXPECT_EQ(2u, mesh->GetNumFaces());
    EXPECT_TRUE(std::ranges::equal(bytes, mesh->Vertices()));
    EXPECT_TRUE(std::ranges::equal(indices, mesh->Indices16()));
    EXPECT_TRUE(std::ranges::equal(attributes, mesh->Attributes()));

    struct Case {
        const char* name;
        std::span<const uint8_t> vertices;
        std::span<const uint16_t> indices;
        std::span<const uint32_t> attributes;
        uint32_t options;
        uint32_t fvf;
    };
    // These are a byte count that is not a whole number of vertices, five indices (not a multiple
    // of 3), empty arrays, and kMesh32Bit asked for while the indices given are 16-bit.
    const Case refused[] = {
        {"part of a vertex", bytes.first(bytes.size() - 4), indices, attributes, 0, kTestVertexFvf},
        {"an index short", bytes, std::span(indices).first(5), attributes, 0, kTestVertexFvf},
        {"no faces", bytes, {}, {}, 0, kTestVertexFvf},
        {"no vertices", {}, indices, attributes, 0, kTestVertexFvf},
        {"32-bit indices asked", bytes, indices, attributes, kMesh32Bit, kTestVertexFvf},
        {"normal without position", bytes, indices, attributes, 0, kFvfNormal},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(kErrInvalidCall, Mesh::CreateFilled(c.vertices, c.indices, c.attributes,
                                                      c.options, c.fvf, nullptr, &mesh, &error));
        // mesh still held the mesh made above, so this shows that a failing call clears the output
        // rather than leaving the old mesh in place.
        EXPECT_FALSE(mesh);
        EXPECT_FALSE(error.empty());
    }
}

TEST(MeshTest, SixteenBitOverflowSaysWhy) {
    std::unique_ptr<Mesh> mesh;
    std::string error;
    // 70000 is past 65535, and the message names both the count asked for and the limit.
    EXPECT_EQ(kErrInvalidCall, Mesh::Create(1, 70000, 0, kTestVertexFvf, nullptr, &mesh, &error));
    EXPECT_NE(std::string::npos, error.find("70000")) << error;
    EXPECT_NE(std::string::npos, error.find("65535")) << error;

    // A 32-bit mesh of that size cannot become a 16-bit one either.
    ASSERT_EQ(kOk, Mesh::Create(1, 70000, kMesh32Bit, kTestVertexFvf, nullptr, &mesh, &error));
    std::unique_ptr<Mesh> clone;
    error.clear();
    // Options 0 asks for 16-bit indices, which the 70000 vertices cannot fit, so the clone is
    // refused and left null.
    EXPECT_EQ(kErrInvalidCall, mesh->Clone(0, kTestVertexFvf, nullptr, &clone, &error));
    EXPECT_FALSE(clone);
    EXPECT_NE(std::string::npos, error.find("65535")) << error;
    // Keeping kMesh32Bit lets the same mesh clone even to a narrower vertex format.
    EXPECT_EQ(kOk, mesh->Clone(kMesh32Bit, kFvfXyz, nullptr, &clone));
}

TEST(MeshTest, CloneKeepsSharedComponentsZeroesNewOnesAndDropsTheRest) {
    const std::unique_ptr<Mesh> box = MakeBox({-1, -2, -3}, {1, 2, 3});
    // Sorting builds the attribute table, which each clone below must carry over.
    ASSERT_EQ(kOk, box->Optimize(kMeshOptAttrSort));

    std::unique_ptr<Mesh> positions;
    ASSERT_EQ(kOk, box->Clone(kMesh32Bit, kFvfXyz, nullptr, &positions));
    // 12 bytes is three floats, so only the position is left.
    EXPECT_EQ(12u, positions->GetVertexSize());
    EXPECT_TRUE(positions->Has32BitIndices());

    std::unique_ptr<Mesh> back;
    // Cloning back from positions only cannot recover the normals and texture coordinates, so they
    // must come back as zero.
    ASSERT_EQ(kOk, positions->Clone(0, kTestVertexFvf, nullptr, &back));
    std::unique_ptr<Mesh> withColour;
    // The box has no diffuse colour, so this clone adds a new component and keeps the normal and
    // texture coordinates.
    ASSERT_EQ(kOk,
              box->Clone(0, kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfTex1, nullptr, &withColour));

    const auto original = box->VerticesAs<TestVertex>();
    const auto restored = back->VerticesAs<TestVertex>();
    ASSERT_EQ(original.size(), restored.size());
    for (size_t v = 0; v < original.size(); ++v) {
        EXPECT_EQ(original[v].position, restored[v].position);
        EXPECT_EQ((Vector3{}), restored[v].normal);
        EXPECT_EQ(0.0f, restored[v].u);
        EXPECT_EQ(0.0f, restored[v].v);

        const uint8_t* coloured = withColour->Vertices().data() + v * withColour->GetVertexSize();
        // The colour is preset to a nonzero value so that reading 0 shows the clone zeroed the new
        // bytes. The offsets come from GetLayout because this format no longer matches TestVertex.
        uint32_t colour = 1;
        std::memcpy(&colour, coloured + withColour->GetLayout().diffuseOffset, 4);
        EXPECT_EQ(0u, colour);
        float uv[2];
        // The texture coordinates are found at their new offset and must equal the box's.
        std::memcpy(uv, coloured + withColour->GetLayout().texCoordOffsets[0], 8);
        EXPECT_EQ(original[v].u, uv[0]);
        EXPECT_EQ(original[v].v, uv[1]);
    }
    // Every clone keeps the box's attribute table, faces and per-face attributes whatever its
    // vertex format.
    for (const Mesh* clone : {positions.get(), back.get(), withColour.get()}) {
        EXPECT_EQ(box->GetAttributeTable(), clone->GetAttributeTable());
        ASSERT_EQ(box->GetNumFaces(), clone->GetNumFaces());
        for (uint32_t f = 0; f < box->GetNumFaces(); ++f) {
            EXPECT_EQ(box->GetFace(f), clone->GetFace(f));
            EXPECT_EQ(box->Attributes()[f], clone->Attributes()[f]);
        }
    }
}

// Five faces with attributes 2, 0, 1, 0, 2 over vertices some of which no
// face uses.
std::unique_ptr<Mesh> ScatteredSubsets() {
    // x = v, y = v % 3 and u = v / 16 make each vertex recognisable after renumbering. The faces
    // never use vertices 4 and 8.
    std::vector<TestVertex> vertices(12);
    for (size_t v = 0; v < vertices.size(); ++v) {
        vertices[v].position = {static_cast<float>(v), static_cast<float>(v % 3), 0.5f};
        vertices[v].u = static_cast<float>(v) / 16.0f;
    }
    return MakeMesh(vertices, {{10, 11, 9}, {0, 1, 2}, {5, 6, 7}, {2, 1, 3}, {9, 7, 10}},
                    {2, 0, 1, 0, 2});
}

TEST(MeshTest, OptimizeSortsByAttributeCompactsAndKeepsGeometry) {
    const std::unique_ptr<Mesh> mesh = ScatteredSubsets();
    const std::vector<FaceRecord> before = SortedFaces(*mesh);
    // Sorting gives {0,1,2} and {2,1,3} (attribute 0), {5,6,7} (1), then {10,11,9} and {9,7,10}
    // (2). Numbering by first use maps 5,6,7,10,11,9 to 4 to 9, which gives {4,5,6}, {7,8,9} and
    // {9,6,7}.
    ASSERT_EQ(kOk, mesh->Optimize(kMeshOptAttrSort | kMeshOptCompact | kMeshOptVertexCache));

    EXPECT_EQ(before, SortedFaces(*mesh));
    EXPECT_EQ(10u, mesh->GetNumVertices());  // vertices 4 and 8 were unused
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 1, 2, 2}),
              std::vector<uint32_t>(mesh->Attributes().begin(), mesh->Attributes().end()));
    // Equal attributes keep their order, and vertices are numbered by first use.
    EXPECT_EQ((Face{0, 1, 2}), mesh->GetFace(0));
    EXPECT_EQ((Face{2, 1, 3}), mesh->GetFace(1));
    // Vertex 3 is first used fourth, so it keeps index 3 and its x of 3.
    EXPECT_EQ(3.0f, mesh->GetPosition(3).x);
    // The last subset also uses a vertex of the one before, so their vertex
    // ranges overlap.
    const std::vector<AttributeRange> table = {{0, 0, 2, 0, 4}, {1, 2, 1, 4, 3}, {2, 3, 2, 6, 4}};
    EXPECT_EQ(table, mesh->GetAttributeTable());
}

TEST(MeshTest, AttributeTableGoesWhenItNoLongerDescribesTheFaces) {
    const std::unique_ptr<Mesh> sorted = ScatteredSubsets();
    ASSERT_EQ(kOk, sorted->Optimize(kMeshOptAttrSort));
    EXPECT_EQ(3u, sorted->GetAttributeTable().size());
    // Changing an attribute through EditAttributes empties the table at once.
    sorted->EditAttributes()[0] = 7;
    EXPECT_TRUE(sorted->GetAttributeTable().empty());

    const std::unique_ptr<Mesh> compacted = ScatteredSubsets();
    ASSERT_EQ(kOk, compacted->Optimize(kMeshOptAttrSort));
    // Compacting alone renumbers vertices, so the earlier vertex ranges would be stale and the
    // table is emptied rather than kept.
    ASSERT_EQ(kOk, compacted->Optimize(kMeshOptCompact));
    EXPECT_TRUE(compacted->GetAttributeTable().empty());
}

TEST(MeshTest, BoundingBoxSpansThePositions) {
    const std::unique_ptr<Mesh> box = MakeBox({-1, 2, -3}, {4, 5, 6});
    Vector3 min;
    Vector3 max;
    box->ComputeBoundingBox(min, max);
    EXPECT_EQ((Vector3{-1, 2, -3}), min);
    EXPECT_EQ((Vector3{4, 5, 6}), max);
}

TEST(MeshTest, IndexBeyondTheVerticesIsRefusedByEveryOperation) {
    const std::unique_ptr<Mesh> box = MakeBox({-1, -1, -1}, {1, 1, 1});
    ASSERT_TRUE(box->IndicesInRange());
    // The box has 24 vertices, so index 24 is one past the last.
    box->EditIndices16()[5] = 24;
    EXPECT_FALSE(box->IndicesInRange());

    std::unique_ptr<Mesh> clone;
    std::string error;
    EXPECT_EQ(kErrInvalidCall, box->Clone(0, kFvfXyz, nullptr, &clone, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(kErrInvalidCall, box->Optimize(kMeshOptCompact));
    std::vector<uint32_t> adjacency;
    EXPECT_EQ(kErrInvalidCall, GenerateAdjacency(*box, 0.0f, &adjacency));
    // IntersectMesh reports no hit rather than an error code.
    EXPECT_FALSE(IntersectMesh(*box, {0, 0, -5}, {0, 0, 1}));
    EXPECT_EQ(kErrInvalidCall, box->DrawSubset(0));

    // Putting back a valid index makes the check pass again, so IndicesInRange looks at the
    // indices on each call.
    box->EditIndices16()[5] = 23;
    EXPECT_TRUE(box->IndicesInRange());
}

}  // namespace
}  // namespace gfx::test
