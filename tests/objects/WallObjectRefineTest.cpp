/*
 * Tests refinement of a wall's faces, where each pass splits every triangle of one part into four
 * and appends the new corner vertices after all existing ones. The fixture builds a 100-square
 * wall 280 high, names it, and captures its plain vertex, index and attribute arrays, so tests can
 * compare against the unrefined state. Refinement is driven through SetRefineLevel then
 * ToggleRefinement, through FinishRefinement on a picked triangle (which posts messages and undo
 * records to the fake services), and through SetFaceRefineFlag. After each change,
 * ExpectMeshEqualsArrays checks that the Direct3D mesh still matches the arrays.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "FakeDocumentServices.h"
#include "TestWall.h"
#include "objects/HistoryRecord.h"
#include "platform/gfx/Mesh.h"
#include "support/RecordingProgress.h"

namespace {

// kTooLarge is the only message expected when a refinement is refused. kDone is the message
// expected after a picked-face refinement succeeds.
constexpr const char* kTooLarge = "模型的點或面太多無法產生";
constexpr const char* kDone = "細化處理完成!";
// Part number of the side face refined throughout; on the square wall it holds two triangles.
constexpr int kSideFace = 3;

// Copies of the three arrays, so they stay valid after the wall's own arrays change.
struct PlainState {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<uint32_t> attributes;
};

PlainState Capture(const CWallObject& wall) {
    return {wall.GetMeshVertices(), wall.GetMeshIndices(), wall.GetMeshAttributes()};
}

// Exact comparison with no tolerance, so midpoints from GetMidVertex must match bit for bit.
bool SameVertex(const MeshVertex& a, const MeshVertex& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.u == b.u && a.v == b.v;
}

// The triangles of a part, as corner positions, in mesh order.
std::vector<MeshVertex> PartCorners(const CWallObject& wall, uint32_t part) {
    std::vector<MeshVertex> corners;
    const std::vector<uint32_t>& attributes = wall.GetMeshAttributes();
    // Attributes hold one entry per triangle, and triangle t uses indices 3t, 3t+1 and 3t+2.
    for (std::size_t t = 0; t < attributes.size(); ++t) {
        if (attributes[t] == part) {
            for (std::size_t k = 0; k < 3; ++k) {
                corners.push_back(wall.GetMeshVertices()[wall.GetMeshIndices()[t * 3 + k]]);
            }
        }
    }
    return corners;
}

std::size_t CountPart(const CWallObject& wall, uint32_t part) {
    return PartCorners(wall, part).size() / 3;
}

// The Direct3D mesh holds exactly what the arrays hold.
void ExpectMeshEqualsArrays(const CWallObject& wall) {
    // An ASSERT failure here returns from this helper only; the calling test goes on.
    const gfx::Mesh* mesh = wall.GetMesh();
    ASSERT_NE(mesh, nullptr);
    const std::span<const MeshVertex> vertices = mesh->VerticesAs<MeshVertex>();
    ASSERT_EQ(vertices.size(), wall.GetMeshVertices().size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const MeshVertex& a = vertices[i];
        const MeshVertex& b = wall.GetMeshVertices()[i];
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << i;
        // The mesh's texture coordinates are checked against the texture records, not against the
        // u and v of the vertex array.
        ASSERT_EQ(a.u, wall.GetVertexTextureRecords()[i].u) << i;
        ASSERT_EQ(a.v, wall.GetVertexTextureRecords()[i].v) << i;
    }
    const std::span<const uint16_t> indices = mesh->Indices16();
    // The four-iterator form of std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(indices.begin(), indices.end(), wall.GetMeshIndices().begin(),
                           wall.GetMeshIndices().end()));
    const std::span<const uint32_t> attributes = mesh->Attributes();
    EXPECT_TRUE(std::equal(attributes.begin(), attributes.end(), wall.GetMeshAttributes().begin(),
                           wall.GetMeshAttributes().end()));
}

class WallObjectRefineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Build returns 1 on success.
        ASSERT_EQ(wall.Build(CTestWall::Square(100), 280.0f), 1);
        wall.SetName("牆-1");
        plain = Capture(wall);
    }

    FakeDocumentServices services;
    MessageRecorder recorder;
    CTestWall wall;
    PlainState plain;
};

}  // namespace

TEST_F(WallObjectRefineTest, EachPassSplitsEveryTriangleIntoFourAtUnsharedMidpoints) {
    struct Case {
        int level;
        int passes;
    };
    // Levels at or below 1 still refine once, and a higher level gives that many passes.
    for (const Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{4, 4}}) {
        SCOPED_TRACE(c.level);
        CTestWall refined;
        ASSERT_EQ(refined.Build(CTestWall::Square(100), 280.0f), 1);
        refined.SetRefineLevel(kSideFace, c.level);
        ASSERT_EQ(refined.ToggleRefinement(kSideFace, 1, 0), 1);

        // Each pass adds 3 unshared midpoints per triangle and multiplies the triangles by 4. At
        // level 2 this gives 2 → 8 triangles with 6 new vertices, then 8 → 32 with 24 more, so 30
        // are added.
        std::size_t triangles = 2;
        std::size_t added = 0;
        for (int p = 0; p < c.passes; ++p) {
            added += 3 * triangles;
            triangles *= 4;
        }
        EXPECT_EQ(CountPart(refined, kSideFace), triangles);
        // Side face of 2 triangles at level 4: 6 + 24 + 96 + 384 vertices.
        EXPECT_EQ(refined.GetMeshVertices().size(), plain.vertices.size() + added);
        EXPECT_EQ(refined.GetRefineRecords()[kSideFace].flag, 1);
        // The refinement's vertex range starts just after the plain vertices and ends at the last
        // vertex added.
        EXPECT_EQ(refined.m_refinementVertexRanges[kSideFace].first,
                  static_cast<int>(plain.vertices.size()));
        EXPECT_EQ(refined.m_refinementVertexRanges[kSideFace].last,
                  static_cast<int>(plain.vertices.size() + added) - 1);
        // The other parts keep their triangles, in order, ahead of the new ones.
        const std::size_t others = plain.attributes.size() - 2;
        // Here t walks the plain triangles and k the refined ones. Every triangle not on the side
        // face must keep its indices and part, in order, at the front.
        for (std::size_t t = 0, k = 0; t < plain.attributes.size(); ++t) {
            if (plain.attributes[t] == kSideFace) {
                continue;
            }
            ASSERT_EQ(refined.GetMeshAttributes()[k], plain.attributes[t]);
            ASSERT_TRUE(std::equal(&plain.indices[t * 3], &plain.indices[t * 3 + 3],
                                   &refined.GetMeshIndices()[k * 3]));
            ++k;
        }
        EXPECT_EQ(refined.GetMeshAttributes().size(), others + triangles);
        // Every appended vertex is tagged with the side face's part.
        for (std::size_t i = plain.vertices.size(); i < refined.GetMeshVertices().size(); ++i) {
            ASSERT_EQ(refined.GetVertexTextureRecords()[i].part, kSideFace);
        }
        ExpectMeshEqualsArrays(refined);
    }
}

TEST_F(WallObjectRefineTest, FirstPassPutsTheFourTrianglesOnTheEdgeMidpoints) {
    const std::vector<MeshVertex> before = PartCorners(wall, kSideFace);
    wall.SetRefineLevel(kSideFace, 1);
    ASSERT_EQ(wall.ToggleRefinement(kSideFace, 1, 0), 1);
    const std::vector<MeshVertex> after = PartCorners(wall, kSideFace);
    // Two triangles split into four, at three corners each, give 24 corners.
    ASSERT_EQ(after.size(), 24u);
    for (std::size_t t = 0; t < 2; ++t) {
        const MeshVertex& a = before[t * 3];
        const MeshVertex& b = before[t * 3 + 1];
        const MeshVertex& c = before[t * 3 + 2];
        const MeshVertex ab = GetMidVertex(a, b);
        const MeshVertex bc = GetMidVertex(b, c);
        const MeshVertex ca = GetMidVertex(c, a);
        // For each source triangle a, b, c, the corner triangles (a, ab, ca), (b, bc, ab) and (c,
        // ca, bc) come first, then the centre triangle (ab, bc, ca).
        const std::vector<MeshVertex> expected = {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca};
        for (std::size_t k = 0; k < 12; ++k) {
            EXPECT_TRUE(SameVertex(after[t * 12 + k], expected[k])) << t << " " << k;
        }
    }
    // Midpoints are not shared: the common edge has its midpoint twice.
    EXPECT_EQ(wall.GetMeshVertices().size(), plain.vertices.size() + 6);
}

// What the device draws: each new corner carries the texture coordinates
// halfway between those of the two corners of its edge.
TEST_F(WallObjectRefineTest, ShownMeshTakesTheMidpointsTextureCoordinates) {
    // The offsets make u and v differ, so a midpoint that mixes up u and v cannot pass.
    // uDiffersFromV confirms this case actually occurs.
    TextureMappingRecord mapping;
    mapping.offsetU = 0.3f;
    mapping.offsetV = 0.1f;
    wall.ApplyTextureMapping(kSideFace, mapping, false);
    // The records are copied before refinement; the midpoints are then read at positions from
    // records.size() on.
    const std::vector<VertexTextureRecord> records = wall.GetVertexTextureRecords();
    std::vector<uint16_t> corners;
    for (std::size_t t = 0; t < plain.attributes.size(); ++t) {
        if (plain.attributes[t] == kSideFace) {
            corners.insert(corners.end(), &plain.indices[t * 3], &plain.indices[t * 3 + 3]);
        }
    }
    ASSERT_EQ(corners.size(), 6u);
    wall.SetRefineLevel(kSideFace, 1);
    ASSERT_EQ(wall.ToggleRefinement(kSideFace, 1, 0), 1);

    // Triangle t's midpoint on edge k → k+1 lies at records.size() + 3t + k, in edge order ab, bc,
    // ca.
    const std::span<const MeshVertex> shown = wall.GetMesh()->VerticesAs<MeshVertex>();
    ASSERT_EQ(shown.size(), records.size() + 6);
    bool uDiffersFromV = false;
    for (std::size_t t = 0; t < 2; ++t) {
        for (std::size_t k = 0; k < 3; ++k) {
            const VertexTextureRecord& from = records[corners[t * 3 + k]];
            const VertexTextureRecord& to = records[corners[t * 3 + (k + 1) % 3]];
            const MeshVertex& middle = shown[records.size() + t * 3 + k];
            EXPECT_FLOAT_EQ(middle.u, (from.u + to.u) / 2.0f) << t << " " << k;
            EXPECT_FLOAT_EQ(middle.v, (from.v + to.v) / 2.0f) << t << " " << k;
            uDiffersFromV = uDiffersFromV || std::fabs(middle.u - middle.v) > 1e-3f;
        }
    }
    EXPECT_TRUE(uDiffersFromV);
    ExpectMeshEqualsArrays(wall);
}

TEST_F(WallObjectRefineTest, UnrefiningRestoresThePlainTrianglesAtTheEndAndTheVertexCount) {
    // Face 4 gets two passes, taking it from 2 to 32 triangles.
    wall.SetRefineLevel(kSideFace, 3);
    wall.SetRefineLevel(4, 2);
    ASSERT_EQ(wall.ToggleRefinement(kSideFace, 1, 0), 1);
    ASSERT_EQ(wall.ToggleRefinement(4, 1, 0), 1);
    // The first refinement's vertices go first, so the second's move down.
    ASSERT_EQ(wall.ToggleRefinement(kSideFace, 1, 0), 1);
    // Once face 3 is unrefined, its vertices are gone, so face 4's range now starts right after
    // the plain vertices.
    EXPECT_EQ(wall.GetRefineRecords()[kSideFace].flag, 0);
    EXPECT_EQ(wall.m_refinementVertexRanges[4].first, static_cast<int>(plain.vertices.size()));
    EXPECT_EQ(CountPart(wall, kSideFace), 2u);
    EXPECT_EQ(CountPart(wall, 4), 32u);
    ExpectMeshEqualsArrays(wall);
    ASSERT_EQ(wall.ToggleRefinement(4, 1, 0), 1);

    // After both faces are unrefined, the plain vertices are back in place, unchanged, and none
    // are left over.
    EXPECT_EQ(wall.GetMeshVertices().size(), plain.vertices.size());
    EXPECT_TRUE(std::equal(plain.vertices.begin(), plain.vertices.end(),
                           wall.GetMeshVertices().begin(), SameVertex));
    EXPECT_EQ(wall.GetVertexTextureRecords().size(), plain.vertices.size());
    // Face 3, then face 4, each in its old order, after the untouched faces.
    std::vector<uint16_t> expected;
    for (uint32_t part : {0u, 1u, 2u, 5u, 3u, 4u}) {
        for (std::size_t t = 0; t < plain.attributes.size(); ++t) {
            if (plain.attributes[t] == part) {
                expected.insert(expected.end(), &plain.indices[t * 3], &plain.indices[t * 3 + 3]);
            }
        }
    }
    EXPECT_EQ(wall.GetMeshIndices(), expected);
    // Each of the six parts again holds two triangles, now in the order the faces were unrefined.
    EXPECT_EQ(wall.GetMeshAttributes(),
              (std::vector<uint32_t>{0, 0, 1, 1, 2, 2, 5, 5, 3, 3, 4, 4}));
    ExpectMeshEqualsArrays(wall);
}

// A refinement the mesh cannot hold leaves the part plain, its flag as it
// was, the arrays equal to the mesh, and reports no success.
TEST_F(WallObjectRefineTest, RefusedRefinementLeavesThePartPlainAndSaysSo) {
    struct Case {
        const char* name;
        int level;
        int extraVertices;
    };
    // The first case asks for nine passes. The second pads the arrays with 65510 zero vertices, so
    // a single pass's new vertices exceed the vertex limit.
    for (const Case c : {Case{"too many indices", 9, 0}, Case{"too many vertices", 1, 65510}}) {
        SCOPED_TRACE(c.name);
        CTestWall big;
        ASSERT_EQ(big.Build(CTestWall::Square(100), 280.0f), 1);
        for (int i = 0; i < c.extraVertices; ++i) {
            // The vertex and texture-record arrays are padded together so that they stay the same
            // length.
            big.m_meshVertices.push_back(MakeVertex(0, 0, 0));
            big.m_vertexTextureRecords.push_back({0, 0, 0});
        }
        // The mesh is rebuilt so that it matches the padded arrays before the refinement is tried.
        ASSERT_EQ(big.RebuildD3DMesh(), 1);
        const std::size_t vertices = big.GetMeshVertices().size();
        big.SetRefineLevel(kSideFace, c.level);
        // Messages and undo records are cleared, so only FinishRefinement's effects are checked.
        recorder.messages.clear();
        services.undo.clear();
        RecordingProgress progress;

        // The second argument picks triangle 6, which the test takes to be face 3's first
        // triangle. A return of 0 means the refinement was refused.
        EXPECT_EQ(big.FinishRefinement(1, 2 * kSideFace), 0);

        EXPECT_EQ(recorder.messages, std::vector<std::string>{kTooLarge});
        EXPECT_TRUE(services.undo.empty());
        EXPECT_EQ(big.GetRefineRecords()[kSideFace].flag, 0);
        // The requested level stays stored even though nothing was refined.
        EXPECT_EQ(big.GetRefineRecords()[kSideFace].level, c.level);
        EXPECT_EQ(big.GetMeshVertices().size(), vertices);
        EXPECT_EQ(CountPart(big, kSideFace), 2u);
        ExpectMeshEqualsArrays(big);
        // The refused refinement is undone behind a progress window with the given text, and every
        // window must end closed.
        bool undoneBehindWindow = false;
        for (const RecordingProgress::Window& window : progress.windows) {
            undoneBehindWindow |= window.request.text == "解除建構中, 請稍候 ...";
            EXPECT_TRUE(window.closed);
        }
        EXPECT_TRUE(undoneBehindWindow);
    }
}

TEST_F(WallObjectRefineTest, PickedFaceCommandTogglesRecordsAndReplaysExactly) {
    wall.SetRefineLevel(kSideFace, 2);
    // Triangle 7 is face 3's second triangle.
    const int triangle = 2 * kSideFace + 1;
    wall.SetSelected(1);
    ASSERT_EQ(wall.FinishRefinement(99, triangle), 1);
    EXPECT_EQ(recorder.messages, std::vector<std::string>{kDone});
    EXPECT_EQ(wall.IsSelected(), 0);
    ASSERT_EQ(services.undo.size(), 1u);
    const HistoryRecord& record = *services.undo[0];
    // The record names the face in value. Its before and after RefinementRecords carry the flag
    // and the level.
    EXPECT_EQ(record.operation, kHistoryFaceRefinement);
    EXPECT_EQ(record.objectType, 1);
    EXPECT_EQ(record.value, kSideFace);
    EXPECT_EQ(record.object, &wall);
    const auto before = std::get<RefinementRecord>(record.before);
    const auto after = std::get<RefinementRecord>(record.after);
    EXPECT_EQ(before.flag, 0);
    EXPECT_EQ(before.value, 2);
    EXPECT_EQ(after.flag, 1);
    EXPECT_EQ(after.value, 2);

    // The refined state is kept so that replaying the after record can be compared with it.
    const PlainState refined = Capture(wall);
    // RestoreFaceRefinement applies a recorded flag directly. Restoring before unrefines the face,
    // and restoring after rebuilds the same indices.
    wall.RestoreFaceRefinement(kSideFace, before);
    EXPECT_EQ(wall.GetRefineRecords()[kSideFace].flag, 0);
    EXPECT_EQ(wall.GetMeshVertices().size(), plain.vertices.size());
    EXPECT_EQ(CountPart(wall, kSideFace), 2u);
    wall.RestoreFaceRefinement(kSideFace, after);
    EXPECT_EQ(wall.GetRefineRecords()[kSideFace].flag, 1);
    EXPECT_EQ(wall.GetRefineRecords()[kSideFace].level, 2);
    EXPECT_EQ(wall.GetMeshIndices(), refined.indices);
    EXPECT_EQ(wall.GetMeshVertices().size(), refined.vertices.size());
    // Replays record nothing of their own.
    EXPECT_EQ(services.undo.size(), 1u);

    // A triangle that is not in the mesh does nothing.
    recorder.messages.clear();
    // Triangle numbers past either end return 0 and post no message.
    EXPECT_EQ(wall.FinishRefinement(1, 10000), 0);
    EXPECT_EQ(wall.FinishRefinement(1, -1), 0);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(WallObjectRefineTest, SwitchingTheFlagOnRefinesAndOffKeepsTheGeometry) {
    // The third argument is the level. Switching on with level 1 refines one pass, giving 2 → 8
    // triangles.
    wall.SetFaceRefineFlag(kSideFace, 1, 1);
    EXPECT_EQ(CountPart(wall, kSideFace), 8u);
    // Setting it again changes nothing.
    wall.SetFaceRefineFlag(kSideFace, 1, 1);
    EXPECT_EQ(CountPart(wall, kSideFace), 8u);
    // Unlike ToggleRefinement, switching the flag off clears it but leaves the refined triangles
    // in place.
    wall.SetFaceRefineFlag(kSideFace, 0, 1);
    EXPECT_EQ(wall.GetRefineRecords()[kSideFace].flag, 0);
    EXPECT_EQ(CountPart(wall, kSideFace), 8u);
    // Reading and restoring are no edits of their own.
    EXPECT_TRUE(services.undo.empty());
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(WallObjectRefineTest, HugeStoredLevelIsKeptButRefinesAtMostTenPasses) {
    // A part without triangles finds none on the first pass.
    const int empty = wall.AddPart({});
    RecordingProgress progress;
    wall.SetFaceRefineFlag(empty, 1, INT_MAX);
    EXPECT_EQ(wall.GetRefineRecords()[empty].flag, 1);
    EXPECT_EQ(wall.GetRefineRecords()[empty].level, INT_MAX);
    ASSERT_FALSE(progress.windows.empty());
    EXPECT_EQ(progress.windows[0].request.text, "細化處理中,請稍待...牆-1");
    // The progress range is the pass cap, not the stored INT_MAX.
    EXPECT_EQ(progress.windows[0].request.range, CWallObject::kMaxRefinePasses);

    // One triangle passes the index limit on its eighth pass: seven are
    // done, then the refinement is refused.
    const int single =
        wall.AddPart({MakeVertex(0, 0, 0), MakeVertex(0, 10, 0), MakeVertex(10, 10, 0)});
    ASSERT_EQ(wall.RebuildD3DMesh(), 1);
    // After seven passes the single triangle has become 4^7 = 16384 triangles.
    wall.SetFaceRefineFlag(single, 1, INT_MAX);
    EXPECT_EQ(recorder.messages, std::vector<std::string>{kTooLarge});
    EXPECT_EQ(wall.GetRefineRecords()[single].level, INT_MAX);
    // The refused refinement leaves the part at its one plain triangle.
    EXPECT_EQ(CountPart(wall, static_cast<uint32_t>(single)), 1u);
    ExpectMeshEqualsArrays(wall);
    std::vector<int> passes;
    // Collects the step count of each refinement progress window: 0 for the empty part and 7 for
    // the single triangle.
    for (const RecordingProgress::Window& window : progress.windows) {
        if (window.request.text.starts_with("細化處理中")) {
            passes.push_back(window.steps);
        }
    }
    EXPECT_EQ(passes, (std::vector<int>{0, 7}));
}

// Cutting a refined face replaces all its triangles: the refinement goes
// with them, so that un-refining the face afterwards keeps the cut and
// leaves no vertex behind, and refining it again refines the cut face.
TEST_F(WallObjectRefineTest, UnrefiningAFaceCutWhileRefinedKeepsTheCut) {
    // Cuts a rectangular face item into face 3, rebuilds that face, and marks the openings
    // applied.
    const auto addArea = [](CWallObject& surface) {
        auto area = std::make_unique<WallFaceItem>(kSideFace, 0, WallFaceItem::kRectangle);
        area->SetCorners({20.0f, 50.0f}, {80.0f, 150.0f});
        surface.AddFaceItem(std::move(area));
        ASSERT_EQ(surface.RebuildFace(kSideFace), 1);
        surface.MarkOpeningsApplied();
    };
    // A wall that was never refined gives the reference geometry of the cut face.
    CTestWall neverRefined;
    ASSERT_EQ(neverRefined.Build(CTestWall::Square(100), 280.0f), 1);
    addArea(neverRefined);
    const std::vector<MeshVertex> cut = PartCorners(neverRefined, kSideFace);

    wall.SetRefineLevel(kSideFace, 2);
    ASSERT_EQ(wall.ToggleRefinement(kSideFace, 1, 0), 1);
    addArea(wall);
    // This toggles the refinement off after the cut.
    ASSERT_EQ(wall.ToggleRefinement(kSideFace, 1, 0), 1);
    EXPECT_EQ(wall.GetRefineRecords()[kSideFace].flag, 0);
    const std::vector<MeshVertex> unrefined = PartCorners(wall, kSideFace);
    EXPECT_TRUE(std::equal(cut.begin(), cut.end(), unrefined.begin(), unrefined.end(), SameVertex));
    // No refinement vertex is left behind.
    EXPECT_EQ(wall.GetMeshVertices().size(), neverRefined.GetMeshVertices().size());
    ExpectMeshEqualsArrays(wall);

    // The stored level 2 still applies, so the cut face's triangle count grows 16-fold.
    ASSERT_EQ(wall.ToggleRefinement(kSideFace, 1, 0), 1);
    EXPECT_EQ(CountPart(wall, kSideFace), 16 * cut.size() / 3);
    ExpectMeshEqualsArrays(wall);
}
