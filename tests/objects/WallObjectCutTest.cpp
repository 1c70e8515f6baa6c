/*
 * Tests the face cutting of CWallObject in two layers. The static geometry steps are checked
 * alone: triangle classification, item outlines, hole bridging and line cutting. Whole-face
 * rebuilds are then run on a CTestWall. Each rebuild test adds items to a face, calls RebuildFace,
 * and often calls MarkOpeningsApplied before reading the items' applied flag. It then checks part
 * areas through PartArea, the material count, the recorded messages and ExpectArraysMatchMesh.
 * Failing cases expect a return of 0, one message, and arrays and items as they were before the
 * call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "FakeDocumentServices.h"
#include "TestWall.h"
#include "WallPartArea.h"
#include "foundation/PolygonOrientation.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/gfx/Mesh.h"

namespace {

// The message expected when a face item cannot be cut; it embeds the same name MakeWall gives the
// wall, so a change to one must be made to the other.
constexpr const char* kUncuttable = "無法切割「牆」的開口或分割區域, 該面維持原狀.";
// Face 2 is kWidth by kCutWallHeight, so an uncut face has 400 × 280 = 112000 of area; the area
// checks below subtract hole areas from this product.
constexpr float kWidth = 400.0f;
constexpr float kCutWallHeight = 280.0f;

// A square wall of side 400 and height 280; face 2 is 400 x 280.
std::unique_ptr<CTestWall> MakeWall() {
    // EXPECT rather than ASSERT because a helper returning a value cannot use ASSERT; a failed
    // Build still returns the wall and the test goes on to fail later.
    auto wall = std::make_unique<CTestWall>();
    wall->SetName("牆");
    EXPECT_EQ(wall->Build(CTestWall::Square(kWidth), kCutWallHeight), 1);
    return wall;
}

// The reference is taken before ownership moves into the wall; the item lives on the heap, so the
// reference stays valid while the wall keeps the item, and tests use it later to set flags such as
// deleted.
WallFaceItem& AddRect(CWallObject& wall, int face, int cutOut, CVector2F a, CVector2F b) {
    auto item = std::make_unique<WallFaceItem>(face, cutOut, WallFaceItem::kRectangle);
    item->SetCorners(a, b);
    WallFaceItem& added = *item;
    wall.AddFaceItem(std::move(item));
    return added;
}

// Both corners are put at (at, at); SplitLinesMakeCellParts expects a horizontal line at 100 and a
// vertical one at 150 to leave a bottom-left cell of 100 by 150.
WallFaceItem& AddLine(CWallObject& wall, int face, int kind, float at) {
    auto item = std::make_unique<WallFaceItem>(face, 0, kind);
    item->SetCorners({at, at}, {at, at});
    WallFaceItem& added = *item;
    wall.AddFaceItem(std::move(item));
    return added;
}

// The arrays and the device mesh hold the same geometry, and every index,
// attribute and texture record is in range.
void ExpectArraysMatchMesh(const CTestWall& wall) {
    // The sizes are ASSERTed first so the loops below never index past the end of either side; u
    // and v are compared against the texture records, not the vertex array.
    const gfx::Mesh& mesh = *wall.GetMesh();
    const std::span<const MeshVertex> vertices = mesh.VerticesAs<MeshVertex>();
    ASSERT_EQ(vertices.size(), wall.m_meshVertices.size());
    ASSERT_EQ(mesh.Indices16().size(), wall.m_meshIndices.size());
    ASSERT_EQ(mesh.Attributes().size(), wall.m_meshAttributes.size());
    ASSERT_EQ(wall.m_vertexTextureRecords.size(), wall.m_meshVertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_EQ(vertices[i].x, wall.m_meshVertices[i].x);
        EXPECT_EQ(vertices[i].y, wall.m_meshVertices[i].y);
        EXPECT_EQ(vertices[i].z, wall.m_meshVertices[i].z);
        EXPECT_EQ(vertices[i].u, wall.m_vertexTextureRecords[i].u);
        EXPECT_EQ(vertices[i].v, wall.m_vertexTextureRecords[i].v);
    }
    for (std::size_t i = 0; i < wall.m_meshIndices.size(); ++i) {
        EXPECT_EQ(mesh.Indices16()[i], wall.m_meshIndices[i]);
        // Each index must name an existing vertex and each triangle's attribute an existing
        // material, so a rebuild that drops parts cannot leave references dangling.
        EXPECT_LT(wall.m_meshIndices[i], vertices.size());
    }
    for (std::size_t t = 0; t < wall.m_meshAttributes.size(); ++t) {
        EXPECT_EQ(mesh.Attributes()[t], wall.m_meshAttributes[t]);
        EXPECT_LT(wall.m_meshAttributes[t], static_cast<uint32_t>(wall.GetMaterialCount()));
    }
}

// Tests read messages.messages to check that a rebuild showed no message or exactly the expected
// one.
class WallObjectCutTest : public testing::Test {
protected:
    FakeDocumentServices document;
    MessageRecorder messages;
};

// Read from the cases, the code is a bit set: 1 for crossing v1-v3, 2 for v2-v3, 4 for v1-v2, so
// crossing v1-v2 and v1-v3 gives 4 + 1 = 5. A polygon inside the triangle gives 7; one apart from
// it, or one covering it, gives 0.
TEST(WallObjectClassifyTest, CodesFollowTheCrossedEdges) {
    const CVector2F v1{0, 0};
    const CVector2F v2{0, 100};
    const CVector2F v3{100, 100};
    struct Case {
        const char* what;
        std::vector<CVector2F> polygon;
        int code;
    };
    const Case cases[] = {
        {"across v1-v3 only", {{40, 10}, {60, 10}, {60, 50}, {40, 50}}, 1},
        {"across v2-v3 only", {{40, 90}, {60, 90}, {60, 110}, {40, 110}}, 2},
        {"across v1-v2 only", {{-10, 40}, {10, 40}, {10, 60}, {-10, 60}}, 4},
        {"across v1-v2 and v1-v3", {{-10, 1}, {20, 1}, {20, 5}, {-10, 5}}, 5},
        {"across v1-v2 and v2-v3", {{-10, 90}, {10, 90}, {10, 110}, {-10, 110}}, 6},
        {"across v2-v3 and v1-v3", {{90, 80}, {110, 80}, {110, 110}, {90, 110}}, 3},
        {"inside", {{20, 60}, {30, 60}, {30, 70}, {20, 70}}, 7},
        {"apart", {{60, 10}, {70, 10}, {70, 20}, {60, 20}}, 0},
        {"covering the triangle", {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}, 0},
        // The first point is scaled by 100 and rounded: 0.6 hundredths to
        // the left of the edge is outside, as truncation would not have it.
        {"rounded off the edge", {{-0.006f, 50}, {-5, 50}, {-5, 60}}, 0},
    };
    for (const Case& c : cases) {
        // The case's label is streamed into the failure message so a mismatch names the shape that
        // failed.
        EXPECT_EQ(CWallObject::ClassifyTriangle(v1, v2, v3, c.polygon), c.code) << c.what;
    }
}

// A bridged hole's triangles go after those already on the list and cover
// the region less the hole; a hole that cannot be bridged and triangulated
// leaves the list as it was.
// A rectangle's outline comes out as orienting its corners in order would
// leave it, whichever corner is given first, sides of length 0 and corners
// out of range included; one of finite corners and some area stays as it
// is when oriented again, as the hole cutting takes it.
TEST(WallObjectItemPolygonTest, RectanglesComeOutAsOrientingLeavesThem) {
    // Cases without area get only the first comparison: a second orientation is not required to
    // leave a degenerate, infinite or NaN outline unchanged.
    const float inf = INFINITY;
    struct Case {
        CVector2F a;
        CVector2F b;
        bool hasArea;
    };
    const Case cases[] = {
        {{10, 20}, {70, 140}, true},
        {{70, 140}, {10, 20}, true},
        {{70, 20}, {10, 140}, true},
        {{10, 140}, {70, 20}, true},
        {{-5, -5}, {5, 5}, true},
        {{1e-30f, 0}, {0, 1e-30f}, true},
        {{1e6f, 3}, {1e6f + 0.0625f, 2}, true},
        {{3e38f, -3e38f}, {-3e38f, 3e38f}, true},
        {{10, 20}, {10, 140}, false},
        {{10, 20}, {70, 20}, false},
        {{0.0f, 1}, {-0.0f, 2}, false},
        {{10, 20}, {inf, 140}, false},
        {{NAN, 20}, {70, 140}, false},
    };
    // memcmp compares the bits, so 0.0 and -0.0 count as different and a NaN matches an identical
    // NaN, where operator== would do the opposite in both cases.
    const auto same = [](const std::vector<CVector2F>& x, const std::vector<CVector2F>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const CVector2F& p, const CVector2F& q) {
                              return std::memcmp(&p, &q, sizeof p) == 0;
                          });
    };
    for (const Case& c : cases) {
        WallFaceItem item(2, 1, WallFaceItem::kRectangle);
        item.SetCorners(c.a, c.b);
        // The corners in the order a, (a.x, b.y), b, (b.x, a.y), which is the order the item's
        // outline must match once both are oriented.
        std::vector<CVector2F> expected = {
            {c.a.x, c.a.y}, {c.a.x, c.b.y}, {c.b.x, c.b.y}, {c.b.x, c.a.y}};
        OrientPolygon(expected);
        std::vector<CVector2F> polygon = CWallObject::GetItemPolygon(item);
        EXPECT_TRUE(same(polygon, expected))
            << c.a.x << " " << c.a.y << " " << c.b.x << " " << c.b.y;
        if (c.hasArea) {
            OrientPolygon(expected);
            EXPECT_TRUE(same(polygon, expected))
                << c.a.x << " " << c.a.y << " " << c.b.x << " " << c.b.y;
        }
    }
}

// A bridge is refused by an edge of either outline, the closing edges
// included; ending on a corner crosses nothing.
TEST(WallObjectBridgeHoleTest, SegmentCrossesAnEdgeOfEitherOutline) {
    using Points = std::vector<CVector2F>;
    // A 10 × 10 square region with a 2 × 2 hole in its middle; the cases bridge between them or
    // run out through the region's edges.
    const Points region = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Points hole = {{4, 4}, {6, 4}, {6, 6}, {4, 6}};
    const struct {
        const char* what;
        CVector2F a;
        CVector2F b;
        int crosses;
    } cases[] = {
        {"corner to corner", {0, 0}, {4, 4}, 0},
        {"through the hole", {0, 0}, {6, 6}, 1},
        {"out through the region's closing edge", {4, 4}, {-5, 5}, 1},
        {"out through the region's first edge", {4, 4}, {5, -5}, 1},
        {"along no edge", {1, 1}, {2, 8}, 0},
    };
    // Each segment is tried with the two outlines swapped, so the answer must not depend on which
    // polygon is passed first.
    for (const auto& c : cases) {
        EXPECT_EQ(CWallObject::SegmentCrossesPolygons(c.a, c.b, region, hole), c.crosses) << c.what;
        EXPECT_EQ(CWallObject::SegmentCrossesPolygons(c.a, c.b, hole, region), c.crosses) << c.what;
    }
}

TEST(WallObjectBridgeHoleTest, AppendsOrLeavesTheListAlone) {
    using Points = std::vector<CVector2F>;
    // The region outlines are given anticlockwise; the last case gives the square hole starting
    // from a different corner.
    const Points square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The first bridges tried, from (0, 0), cross the inner corner's edge;
    // in the square, from a far corner first, they cross the hole.
    const Points ell = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {0, 10}};
    struct Case {
        const char* what;
        Points region;
        Points hole;
        bool bridged;
        float area;
    };
    // The expected area is the region less the hole: 100 − 36 = 64 for the square, and 30·10 +
    // 10·20 − 36 = 464 for the ell.
    const Case cases[] = {
        {"inside", square, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}, true, 64.0f},
        {"over a corner", square, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, false, 0.0f},
        {"across", square, {{-5, 2}, {15, 2}, {15, 8}, {-5, 8}}, false, 0.0f},
        {"outside", square, {{20, 20}, {30, 20}, {30, 30}, {20, 30}}, false, 0.0f},
        {"round the corner", ell, {{22, 22}, {28, 22}, {28, 28}, {22, 28}}, true, 464.0f},
        {"inside, far corner first", square, {{8, 8}, {2, 8}, {2, 2}, {8, 2}}, true, 64.0f},
    };
    // A triangle already on the list; it must survive as the unchanged prefix whether or not the
    // bridge succeeds.
    const Points earlier = {{-1, -1}, {-2, -1}, {-2, -2}};
    for (const Case& c : cases) {
        Points triangles = earlier;
        EXPECT_EQ(CWallObject::BridgeHole(c.region, c.hole, triangles), c.bridged) << c.what;
        if (!c.bridged) {
            EXPECT_EQ(triangles, earlier) << c.what;
            continue;
        }
        ASSERT_GT(triangles.size(), earlier.size()) << c.what;
        EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), triangles.begin())) << c.what;
        float area = 0.0f;
        // Only the triples after the earlier prefix are summed; each |cross| is twice a triangle's
        // area, hence the halving below.
        for (std::size_t t = earlier.size(); t + 2 < triangles.size(); t += 3) {
            area +=
                std::fabs((triangles[t + 1] - triangles[t]).Cross(triangles[t + 2] - triangles[t]));
        }
        EXPECT_NEAR(area / 2.0f, c.area, 1e-3f) << c.what;
    }
}

// From the cases, mode 0 cuts along y = value and mode 1 along x = value. The call returns the
// piece count. The triangle array is overwritten with one piece and out receives the other pieces
// − 1. In the "one corner alone" case, the line y = 20 cuts the apex (10, 40) off as a triangle
// and leaves a quadrilateral that splits into two, for 3 pieces.
TEST(WallObjectCutLineTest, TrianglesSplitIntoPiecesOnTheLine) {
    struct Case {
        const char* what;
        int mode;
        float value;
        std::vector<CVector2F> corners;
        int pieces;
    };
    const Case cases[] = {
        {"below the line", 0, 50, {{0, 0}, {10, 40}, {20, 0}}, 1},
        {"a corner on the line, the rest below", 0, 40, {{0, 0}, {10, 40}, {20, 0}}, 1},
        {"through a corner", 1, 10, {{0, 0}, {10, 40}, {20, 0}}, 2},
        {"one corner alone", 0, 20, {{0, 0}, {10, 40}, {20, 0}}, 3},
    };
    for (const Case& c : cases) {
        CVector2F triangle[3] = {c.corners[0], c.corners[1], c.corners[2]};
        std::vector<CVector2F> out;
        EXPECT_EQ(CWallObject::CutTriangleByLine(c.mode, c.value, triangle, out), c.pieces)
            << c.what;
        // ASSERT because the loop below reads out in threes; an empty out is expected when the
        // triangle is left whole.
        ASSERT_EQ(out.size(), 3u * static_cast<std::size_t>(c.pieces - 1)) << c.what;
        // The pieces cover the triangle and keep its winding.
        auto signedArea = [](const CVector2F* p) {
            return ((p[1] - p[0]).Cross(p[2] - p[0])) * 0.5f;
        };
        // The start is the piece left in the triangle array; adding the pieces in out must give
        // back the original triangle's area.
        float total = signedArea(triangle);
        for (std::size_t i = 0; i < out.size(); i += 3) {
            // Each piece's signed area has the original's sign, so no piece is flipped.
            EXPECT_GT(signedArea(&out[i]) * signedArea(c.corners.data()), 0.0f) << c.what;
            total += signedArea(&out[i]);
        }
        EXPECT_NEAR(total, signedArea(c.corners.data()), 1e-3f) << c.what;
    }
}

TEST_F(WallObjectCutTest, OpeningsAreCutOutOfTheFace) {
    struct Case {
        const char* what;
        CVector2F a;
        CVector2F b;
    };
    const Case cases[] = {
        {"a window in the middle", {100, 80}, {300, 200}},
        {"a hole inside one face triangle", {20, 180}, {60, 240}},
        {"a door standing on the floor", {150, 0}, {240, 210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CTestWall> wall = MakeWall();
        AddRect(*wall, 2, 1, c.a, c.b);
        ASSERT_EQ(wall->RebuildFace(2), 1);
        wall->MarkOpeningsApplied();
        // fabs makes the area independent of corner order; the window, for example, removes 200 ×
        // 120 = 24000, leaving 88000.
        const float hole = std::fabs((c.b.x - c.a.x) * (c.b.y - c.a.y));
        EXPECT_NEAR(PartArea(*wall, 2), kWidth * kCutWallHeight - hole, 0.5f);
        // The hole's four inner faces across the wall.
        EXPECT_EQ(wall->GetMaterialCount(), 6 + 4);
        EXPECT_EQ(wall->GetFaceItems().front()->applied, 1);
        EXPECT_TRUE(messages.messages.empty());
        ExpectArraysMatchMesh(*wall);
    }
}

// The face's points are mapped several at a time where the processor
// allows; each must come out as the face's mapping gives it one by one.
TEST_F(WallObjectCutTest, EveryCutPointOfASlantedFaceTakesTheFacesOwnMapping) {
    auto wall = std::make_unique<CTestWall>();
    // An irregular quadrilateral footprint, so face 2 is slanted and its points do not lie on an
    // axis.
    ASSERT_EQ(wall->Build({{0, 0}, {-73.3, 91.7}, {41.9, 187.1}, {113.5, 97.2}}, kCutWallHeight),
              1);
    // Items are placed as fractions of the face's length so they stay inside face 2 whatever that
    // length is.
    const float side = wall->GetFaceSize(2).x;
    AddRect(*wall, 2, 1, {side * 0.1f, 40.3f}, {side * 0.35f, 130.9f});
    // A split area (cutOut 0) between the openings; its triangles go to another part, so the loop
    // below skips its vertices.
    AddRect(*wall, 2, 0, {side * 0.5f, 20.1f}, {side * 0.8f, 250.7f});
    AddRect(*wall, 2, 1, {side * 0.85f, 60.6f}, {side * 0.95f, 90.4f});
    auto round = std::make_unique<WallFaceItem>(2, 1, WallFaceItem::kCircle);
    round->SetCorners({side * 0.3f, 200.2f}, {side * 0.3f + 17.7f, 200.2f});
    wall->AddFaceItem(std::move(round));
    ASSERT_EQ(wall->RebuildFace(2), 1);
    std::size_t checked = 0;
    for (std::size_t i = 0; i < wall->m_meshVertices.size(); ++i) {
        // Only vertices on face 2's own part are checked against the face's mapping.
        if (wall->m_vertexTextureRecords[i].part != 2) {
            continue;
        }
        const MeshVertex& vertex = wall->m_meshVertices[i];
        const float point[3] = {vertex.x, vertex.y, vertex.z};
        float u = 0.0f;
        float v = 0.0f;
        // The mapping is computed one point at a time; exact equality is required, not closeness.
        wall->InterpolateFaceUV(2, point, &u, &v);
        EXPECT_EQ(wall->m_vertexTextureRecords[i].u, u) << "vertex " << i;
        EXPECT_EQ(wall->m_vertexTextureRecords[i].v, v) << "vertex " << i;
        ++checked;
    }
    // Far more than a handful, the cut ones not a whole number of fours.
    EXPECT_GT(checked, 40u);
}

TEST_F(WallObjectCutTest, SplitLinesMakeCellParts) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> lines;
        int newParts;
    };
    // One line leaves the face's part plus 1 new cell; a horizontal and a vertical line make four
    // cells, 3 of them new.
    const Case cases[] = {
        {"one horizontal line", {{WallFaceItem::kHorizontalSplitLine, 100}}, 1},
        {"a horizontal and a vertical line",
         {{WallFaceItem::kHorizontalSplitLine, 100}, {WallFaceItem::kVerticalSplitLine, 150}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CTestWall> wall = MakeWall();
        TextureMappingRecord mapping;
        mapping.offsetU = 0.25f;
        // The mapping is set before the lines are added, so the check below shows that new cells
        // copy the face's mapping.
        wall->ApplyTextureMapping(2, mapping, false);
        for (const auto& [kind, at] : c.lines) {
            AddLine(*wall, 2, kind, at);
        }
        ASSERT_EQ(wall->RebuildFace(2), 1);
        ASSERT_EQ(wall->GetMaterialCount(), 6 + c.newParts);
        ASSERT_EQ(wall->m_cellParts[2].size(), static_cast<std::size_t>(c.newParts));
        // The face's own area plus every cell's must add up to the uncut 112000.
        float total = PartArea(*wall, 2);
        for (const int part : wall->m_cellParts[2]) {
            EXPECT_EQ(wall->GetMappingRecord(part).offsetU, 0.25f);
            EXPECT_GT(PartArea(*wall, part), 0.0f);
            total += PartArea(*wall, part);
        }
        EXPECT_NEAR(total, kWidth * kCutWallHeight, 0.5f);
        // The face's own part is the cell at the bottom left.
        EXPECT_NEAR(PartArea(*wall, 2), 100.0f * (c.newParts == 1 ? kWidth : 150.0f), 0.5f);
        ExpectArraysMatchMesh(*wall);
        // Cutting again makes the same cells, not more.
        ASSERT_EQ(wall->RebuildFace(2), 1);
        EXPECT_EQ(wall->GetMaterialCount(), 6 + c.newParts);
        ExpectArraysMatchMesh(*wall);
    }
}

TEST_F(WallObjectCutTest, DeletingASplitAreaRemovesItsPartAndKeepsTheOthers) {
    const std::unique_ptr<CTestWall> wall = MakeWall();
    // Two split areas take parts 6 and 7, which is why 8 materials are expected.
    WallFaceItem& first = AddRect(*wall, 2, 0, {20, 20}, {120, 120});
    AddRect(*wall, 2, 0, {200, 20}, {300, 120});
    ASSERT_EQ(wall->RebuildFace(2), 1);
    wall->MarkOpeningsApplied();
    ASSERT_EQ(wall->GetMaterialCount(), 8);
    // Part 7 is given its own name and mapping so the test can see them follow the item when its
    // part number changes.
    wall->TextureNames()[7] = "second.jpg";
    TextureMappingRecord secondMapping;
    secondMapping.offsetU = 0.75f;
    wall->ApplyTextureMapping(7, secondMapping, false);
    // Split areas still take their area off the face's part: 112000 − 2·10000 = 92000.
    EXPECT_NEAR(PartArea(*wall, 2), kWidth * kCutWallHeight - 2 * 100 * 100, 0.5f);
    EXPECT_NEAR(PartArea(*wall, 6), 100 * 100, 0.5f);

    // The flag is set through the reference kept from AddRect; the rebuild then drops the item
    // from the list.
    first.deleted = 1;
    ASSERT_EQ(wall->RebuildFace(2), 1);
    ASSERT_EQ(wall->GetMaterialCount(), 7);
    ASSERT_EQ(wall->GetFaceItems().size(), 1u);
    // The remaining item's part moves down from 7 to 6, and its texture name and mapping move with
    // it.
    EXPECT_EQ(wall->GetFaceItems().front()->parts, std::vector<int>{6});
    EXPECT_EQ(wall->GetTextureNames()[6], "second.jpg");
    EXPECT_EQ(wall->GetMappingRecord(6).offsetU, 0.75f);
    EXPECT_NEAR(PartArea(*wall, 2), kWidth * kCutWallHeight - 100 * 100, 0.5f);
    EXPECT_NEAR(PartArea(*wall, 6), 100 * 100, 0.5f);
    ExpectArraysMatchMesh(*wall);
}

// An opening reaching past every edge of the face takes all of it, though
// no side of the face's triangles crosses the opening's outline.
TEST_F(WallObjectCutTest, AnOpeningLargerThanTheFaceLeavesItNoArea) {
    const std::unique_ptr<CTestWall> wall = MakeWall();
    AddRect(*wall, 2, 1, {-10, -10}, {kWidth + 10, kCutWallHeight + 10});
    ASSERT_EQ(wall->RebuildFace(2), 1);
    wall->MarkOpeningsApplied();
    EXPECT_NEAR(PartArea(*wall, 2), 0.0f, 0.5f);
    // The neighbouring face 3 keeps its full 400 × 280 area.
    EXPECT_NEAR(PartArea(*wall, 3), kWidth * kCutWallHeight, 0.5f);
    EXPECT_TRUE(messages.messages.empty());
    ExpectArraysMatchMesh(*wall);
}

// The twice signed area of a triangle seen from below: positive when it
// turns anticlockwise there.
float TurnSeenFromBelow(const CTestWall& surface, std::size_t t) {
    const MeshVertex& a = surface.m_meshVertices[surface.m_meshIndices[3 * t]];
    const MeshVertex& b = surface.m_meshVertices[surface.m_meshIndices[3 * t + 1]];
    const MeshVertex& c = surface.m_meshVertices[surface.m_meshIndices[3 * t + 2]];
    // The y coordinates are dropped, so the triangle is projected onto the x-z plane.
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// A ceiling is seen from below: the triangles its cut face and its split
// area are rebuilt from turn the way its plain underside does.
TEST_F(WallObjectCutTest, CutCeilingFacesKeepTheUndersideWinding) {
    CTestWall ceiling(kCeilingObjectType);
    // A ceiling object; its face 0 is the one cut here, and only 2 materials are expected after
    // the cut.
    ASSERT_EQ(ceiling.Build(CTestWall::Square(kWidth), 10.0f, 0), 1);
    ASSERT_FALSE(ceiling.m_meshAttributes.empty());
    const float plainTurn = TurnSeenFromBelow(ceiling, 0);
    ASSERT_NE(plainTurn, 0.0f);
    AddRect(ceiling, 0, 1, {100, 100}, {200, 200});
    AddRect(ceiling, 0, 0, {250, 250}, {350, 350});
    ASSERT_EQ(ceiling.RebuildFace(0), 1);
    ceiling.MarkOpeningsApplied();
    ASSERT_EQ(ceiling.GetMaterialCount(), 2);
    // The opening and the split area each take 100 × 100 off 400 × 400, leaving 160000 − 20000 =
    // 140000.
    EXPECT_NEAR(PartArea(ceiling, 0), kWidth * kWidth - 2 * 100 * 100, 0.5f);
    EXPECT_NEAR(PartArea(ceiling, 1), 100 * 100, 0.5f);
    for (std::size_t t = 0; t < ceiling.m_meshAttributes.size(); ++t) {
        const float turn = TurnSeenFromBelow(ceiling, t);
        // Triangles with almost no projected area have no reliable sign, so they are skipped.
        if (std::fabs(turn) > 1e-3f) {
            EXPECT_GT(turn * plainTurn, 0.0f)
                << "triangle " << t << " of part " << ceiling.m_meshAttributes[t];
        }
    }
    ExpectArraysMatchMesh(ceiling);
}

TEST_F(WallObjectCutTest, AnUncuttableItemLeavesTheFaceAsItWas) {
    const std::unique_ptr<CTestWall> wall = MakeWall();
    // The indices are copied before the failing rebuild so the test can show they are restored
    // exactly.
    const std::vector<uint16_t> indices = wall->m_meshIndices;
    // An outline with a point at infinity cannot be taken out of the face.
    auto broken = std::make_unique<WallFaceItem>(2, 1, WallFaceItem::kPolygon);
    broken->outline = {{100, 50}, {300, 200}, {INFINITY, 50}};
    wall->AddFaceItem(std::move(broken));
    // A return of 0 means the face was refused; even after MarkOpeningsApplied the item stays
    // unapplied.
    EXPECT_EQ(wall->RebuildFace(2), 0);
    wall->MarkOpeningsApplied();
    EXPECT_EQ(messages.messages, std::vector<std::string>{kUncuttable});
    EXPECT_EQ(wall->m_meshIndices, indices);
    EXPECT_EQ(wall->GetFaceItems().front()->applied, 0);
    ExpectArraysMatchMesh(*wall);
}

TEST_F(WallObjectCutTest, AFailedCutPutsBackTheItemsInTheirOrderWithoutTwins) {
    const std::unique_ptr<CTestWall> wall = MakeWall();
    AddRect(*wall, 2, 1, {50, 50}, {150, 200});
    auto broken = std::make_unique<WallFaceItem>(2, 1, WallFaceItem::kPolygon);
    broken->outline = {{200, 50}, {300, 200}, {INFINITY, 50}};
    wall->AddFaceItem(std::move(broken));
    EXPECT_EQ(wall->RebuildFace(2), 0);
    const auto& items = wall->GetFaceItems();
    ASSERT_EQ(items.size(), 2u);
    // The good rectangle is restored first, with its second corner, and the broken polygon after
    // it, in the order they were added.
    EXPECT_EQ(items.front()->kind, WallFaceItem::kRectangle);
    EXPECT_EQ(items.front()->secondCorner, CVector2F(150, 200));
    // twinCreated 0 shows that no twin item was added for the opposite face.
    EXPECT_EQ(items.front()->twinCreated, 0);
    EXPECT_EQ(items.back()->kind, WallFaceItem::kPolygon);
    EXPECT_EQ(items.back()->outline.size(), 3u);
    for (const std::unique_ptr<WallFaceItem>& item : items) {
        // Every item, the cuttable rectangle included, is flagged leftUncut and owns no parts.
        EXPECT_TRUE(item->leftUncut) << item->kind;
        EXPECT_TRUE(item->parts.empty()) << item->kind;
    }
}

// Each failed face puts back copies of every item: an item left uncut by an
// earlier face must stay unapplied through the later one's restore.
TEST_F(WallObjectCutTest, ItemsOfEveryUncuttableFaceStayUnappliedAfterReading) {
    const std::unique_ptr<CTestWall> wall = MakeWall();
    for (const int face : {2, 3}) {
        auto broken = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kPolygon);
        broken->outline = {{100, 50}, {300, 200}, {INFINITY, 50}};
        wall->AddFaceItem(std::move(broken));
    }
    // Both broken faces are rebuilt after reading; each refusal records at least one message.
    EXPECT_EQ(wall->RebuildAfterRead(), 0);
    EXPECT_GE(messages.messages.size(), 2u);
    for (const std::unique_ptr<WallFaceItem>& item : wall->GetFaceItems()) {
        EXPECT_EQ(item->applied, 0) << "face " << item->face;
    }
}

TEST_F(WallObjectCutTest, ARefusedRebuildPutsTheArraysBack) {
    // 5461 outline points make 65,520 indices: a window's few more are
    // more than a 16-bit mesh takes.
    std::vector<CVector2D> points;
    constexpr int kPoints = 5461;
    for (int i = 0; i < kPoints; ++i) {
        // The angle decreases, so the outline points run clockwise round a circle of radius 5000.
        const double angle = -2.0 * M_PI * i / kPoints;
        points.emplace_back(5000.0 * std::cos(angle), 5000.0 * std::sin(angle));
    }
    auto wall = std::make_unique<CTestWall>();
    ASSERT_EQ(wall->Build(points, kCutWallHeight), 1);
    // The assertion's count equals three indices for each of 4·5461 − 4 triangles: 12·5461 − 12 =
    // 65520.
    ASSERT_EQ(wall->m_meshIndices.size(), 65520u);
    const std::vector<MeshVertex> vertices = wall->m_meshVertices;
    const std::vector<uint16_t> indices = wall->m_meshIndices;
    const std::vector<uint32_t> attributes = wall->m_meshAttributes;
    const float side = wall->GetFaceSize(2).x;
    AddRect(*wall, 2, 1, {side * 0.25f, 50}, {side * 0.75f, 100});
    EXPECT_EQ(wall->RebuildFace(2), 0);
    wall->MarkOpeningsApplied();
    EXPECT_EQ(messages.messages, std::vector<std::string>{"模型的點或面太多無法產生"});
    EXPECT_EQ(wall->m_meshIndices, indices);
    EXPECT_EQ(wall->m_meshAttributes, attributes);
    // Only the vertex count is compared; the index and attribute arrays must match exactly.
    EXPECT_EQ(wall->m_meshVertices.size(), vertices.size());
    EXPECT_EQ(wall->GetFaceItems().front()->applied, 0);
    ExpectArraysMatchMesh(*wall);
}

TEST_F(WallObjectCutTest, EveryOneOfManyOpeningsIsCutOutWhateverTheirOrder) {
    // Six rows of twelve small windows, some of them touching, added in an
    // order that jumps about the face, and a round hole among them: each
    // must leave the face, wherever the triangles made by the earlier cuts
    // lie.
    constexpr int kColumns = 12;
    constexpr int kRows = 6;
    const std::unique_ptr<CTestWall> wall = MakeWall();
    float holes = 0.0f;
    for (int k = 0; k < kColumns * kRows; ++k) {
        // 29 and 72 share no factor, so k·29 mod 72 visits each of the 72 cells once, jumping
        // about the face.
        const int cell = (k * 29) % (kColumns * kRows);
        const float left = 10.0f + 32.0f * static_cast<float>(cell % kColumns);
        const float bottom = 10.0f + 44.0f * static_cast<float>(cell / kColumns);
        // Every fifth cell is 32 wide, the column pitch, so it touches its right-hand neighbour;
        // the highest window top is 10 + 44·5 + 30 = 260, below the round hole.
        const float width = cell % 5 == 0 ? 32.0f : 20.0f;
        AddRect(*wall, 2, 1, {left, bottom}, {left + width, bottom + 30.0f});
        holes += width * 30.0f;
    }
    auto round = std::make_unique<WallFaceItem>(2, 1, WallFaceItem::kCircle);
    // The round hole has radius 8, reaching from 262 to 278.
    round->SetCorners({200.0f, 270.0f}, {200.0f, 278.0f});
    wall->AddFaceItem(std::move(round));
    ASSERT_EQ(wall->RebuildFace(2), 1);
    // The circle is cut as a 36-sided polygon of radius 8: 0.5·36·8²·sin(2π/36).
    const float roundArea =
        0.5f * 36.0f * 64.0f * std::sin(2.0f * static_cast<float>(M_PI) / 36.0f);
    EXPECT_NEAR(PartArea(*wall, 2), kWidth * kCutWallHeight - holes - roundArea, 0.5f);
    EXPECT_TRUE(messages.messages.empty());
    ExpectArraysMatchMesh(*wall);
}

}  // namespace
