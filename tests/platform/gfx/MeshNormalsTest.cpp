/*
 * Tests ComputeNormals, which writes a unit normal into each vertex of a mesh from the faces that
 * use it. Each test builds a mesh with MakeMesh or MakeBox, runs ComputeNormals and reads the
 * normals back as TestVertex records. The cases cover clockwise quads, weighting by face area
 * where faces share a vertex, box vertices that must keep their own side's normal, a series of
 * meshes that must not affect one another, and a vertex format with no normal slot.
 */
#include "platform/gfx/MeshNormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "MathExpect.h"
#include "MeshBuilders.h"

namespace gfx::test {
namespace {

TEST(MeshNormalsTest, ClockwiseFlatQuadFacesTheViewer) {
    struct Case {
        const char* name;
        std::vector<TestVertex> corners;  // clockwise seen from the side the normal points to
        Vector3 normal;
    };
    // The expected normal is the normalized cross product (b - a) x (c - a) of a triangle's
    // corners; for the wall, (0,1,0) x (1,1,0) = (0,0,-1).
    const Case cases[] = {
        {"wall seen from -z",
         {Point(0, 0, 0), Point(0, 1, 0), Point(1, 1, 0), Point(1, 0, 0)},
         {0, 0, -1}},
        {"floor seen from above",
         {Point(0, 0, 0), Point(0, 0, 1), Point(1, 0, 1), Point(1, 0, 0)},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both triangles share the diagonal 0-2 and lie in one plane, so every vertex, shared or
        // not, must end with the same normal.
        const std::unique_ptr<Mesh> quad = MakeMesh(c.corners, {{0, 1, 2}, {0, 2, 3}});
        ASSERT_EQ(kOk, ComputeNormals(*quad));
        for (const TestVertex& vertex : quad->VerticesAs<TestVertex>()) {
            EXPECT_TRUE(VectorNear(vertex.normal, c.normal, 1e-6f));
        }
    }
}

TEST(MeshNormalsTest, LargerFacesWeighMore) {
    // Vertex 0 is shared by a triangle of area 2 facing -z and one of area
    // 0.5 facing -x.
    const std::unique_ptr<Mesh> mesh =
        MakeMesh({Point(0, 0, 0), Point(0, 2, 0), Point(2, 0, 0), Point(0, 0, 1), Point(0, 1, 0)},
                 {{0, 1, 2}, {0, 3, 4}});
    ASSERT_EQ(kOk, ComputeNormals(*mesh));
    const auto vertices = mesh->VerticesAs<TestVertex>();
    // The raw cross products are (0,0,-4) and (-1,0,0), whose lengths are twice the areas 2 and
    // 0.5. Their sum (-1,0,-4) points the same way as (-0.5,0,-2). A plain average of unit normals
    // would give (-1,0,-1) instead.
    EXPECT_TRUE(VectorNear(vertices[0].normal, Vec3Normalize({-0.5f, 0, -2}), 1e-6f));
    // Vertex 1 is used only by the large face and vertex 3 only by the small one, so each takes
    // that face's normal unchanged.
    EXPECT_TRUE(VectorNear(vertices[1].normal, {0, 0, -1}, 1e-6f));
    EXPECT_TRUE(VectorNear(vertices[3].normal, {-1, 0, 0}, 1e-6f));
}

TEST(MeshNormalsTest, SplitVerticesKeepTheirSidesNormal) {
    const std::unique_ptr<Mesh> box = MakeBox({-1, -1, -1}, {1, 1, 1});
    std::vector<Vector3> expected;
    // MakeBox's own normals become the expectation; corners shared in position by three sides must
    // not be averaged across them.
    for (TestVertex& vertex : box->EditVerticesAs<TestVertex>()) {
        expected.push_back(vertex.normal);
        // Zeroing makes sure a pass cannot come from values left in the vertices.
        vertex.normal = {};
    }
    ASSERT_EQ(kOk, ComputeNormals(*box));
    const auto vertices = box->VerticesAs<TestVertex>();
    for (size_t v = 0; v < vertices.size(); ++v) {
        EXPECT_TRUE(VectorNear(vertices[v].normal, expected[v], 1e-6f)) << "vertex " << v;
    }
}

// Meshes worked one after another, a large one before a small one and
// again, each get the normals they get on their own: nothing of one
// mesh's sums carries over to the next.
TEST(MeshNormalsTest, EachMeshOfASeriesGetsItsOwnNormals) {
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void.
    const auto normalsOf = [](Mesh& mesh) {
        std::vector<Vector3> normals;
        EXPECT_EQ(kOk, ComputeNormals(mesh));
        for (const TestVertex& vertex : mesh.VerticesAs<TestVertex>()) {
            normals.push_back(vertex.normal);
        }
        return normals;
    };
    const std::unique_ptr<Mesh> box = MakeBox({-1, -1, -1}, {1, 1, 1});
    const std::unique_ptr<Mesh> quad = MakeMesh(
        {Point(0, 0, 0), Point(0, 1, 0), Point(1, 1, 0), Point(1, 0, 0)}, {{0, 1, 2}, {0, 2, 3}});
    const std::vector<Vector3> boxAlone = normalsOf(*box);
    const std::vector<Vector3> quadAlone = normalsOf(*quad);
    for (int round = 0; round < 2; ++round) {
        for (Mesh* mesh : {box.get(), quad.get()}) {
            const std::vector<Vector3> normals = normalsOf(*mesh);
            const std::vector<Vector3>& alone = mesh == box.get() ? boxAlone : quadAlone;
            ASSERT_EQ(normals.size(), alone.size());
            for (std::size_t v = 0; v < normals.size(); ++v) {
                // A tolerance of 0 asks for identical bits, so any sum left over from the previous
                // mesh would show.
                EXPECT_TRUE(VectorNear(normals[v], alone[v], 0.0f)) << "vertex " << v;
            }
        }
    }
    // This also checks the baseline itself, so a result that is wrong in the same way on every run
    // is still caught.
    for (const Vector3& normal : quadAlone) {
        EXPECT_TRUE(VectorNear(normal, {0, 0, -1}, 1e-6f));
    }
}

TEST(MeshNormalsTest, MeshWithoutNormalsIsRefused) {
    std::unique_ptr<Mesh> mesh;
    // One face and three vertices with position and texture coordinates but no normal, so
    // ComputeNormals has nowhere to write.
    ASSERT_EQ(kOk, Mesh::Create(1, 3, 0, kFvfXyz | kFvfTex1, nullptr, &mesh));
    EXPECT_EQ(kErrInvalidCall, ComputeNormals(*mesh));
}

}  // namespace
}  // namespace gfx::test
