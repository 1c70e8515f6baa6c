#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "FakeDocumentServices.h"
#include "OverlappingOutline.h"
#include "TestWall.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// A straight wall 300 long and 20 thick, 280 high. Outline P0 (0, 0),
// P1 (0, -20), P2 (300, -20), P3 (300, 0): face 3 is the long side at
// y = -20 (local x from plan x 300 down to 0), face 5 the other long side at
// y = 0 (local x = plan x); faces 2 and 4 are the ends.
constexpr int kThroughHoleOuterFace = 3;
constexpr int kInnerFace = 5;

std::unique_ptr<CTestWall> MakeStraightWall() {
    auto wall = std::make_unique<CTestWall>();
    EXPECT_EQ(wall->Build({{0, 0}, {0, 20}, {300, 20}, {300, 0}}, 280.0f), 1);
    return wall;
}

WallFaceItem& AddItem(CWallObject& wall, int face, int kind, CVector2F first, CVector2F second,
                      std::vector<CVector2F> outline = {}) {
    auto item = std::make_unique<WallFaceItem>(face, 1, kind);
    item->SetCorners(first, second);
    item->outline = std::move(outline);
    WallFaceItem& added = *item;
    wall.AddFaceItem(std::move(item));
    return added;
}

std::vector<const WallFaceItem*> ItemsOn(const CWallObject& wall, int face) {
    std::vector<const WallFaceItem*> items;
    for (const auto& item : wall.GetFaceItems()) {
        if (item->face == face) {
            items.push_back(item.get());
        }
    }
    return items;
}

void ExpectPoint(const CVector2F& actual, const CVector2F& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A hole of a rectangle or a circle (kind), or of a polygon.
WallFaceItem Hole(int face, int kind, CVector2F first, CVector2F second) {
    WallFaceItem hole(face, 1, kind);
    hole.SetCorners(first, second);
    return hole;
}

WallFaceItem Hole(int face, std::vector<CVector2F> outline) {
    WallFaceItem hole = Hole(face, WallFaceItem::kPolygon, {-1, -1}, {-1, -1});
    hole.outline = std::move(outline);
    return hole;
}

}  // namespace

TEST(WallThroughHoleTest, TwinMirrorsTheHoleOntoTheFaceAcrossTheWall) {
    FakeDocumentServices document;
    const struct {
        const char* name;
        int face;
        int kind;
        CVector2F first;
        CVector2F second;
        std::vector<CVector2F> outline;
        int twinFace;
        CVector2F twinFirst;
        CVector2F twinSecond;
        std::vector<CVector2F> twinOutline;
    } cases[] = {
        {"window on the outer side",
         kThroughHoleOuterFace,
         WallFaceItem::kRectangle,
         {100, 90},
         {190, 200},
         {},
         kInnerFace,
         {200, 90},
         {110, 200},
         {}},
        {"window on the inner side",
         kInnerFace,
         WallFaceItem::kRectangle,
         {10, 0},
         {60, 210},
         {},
         kThroughHoleOuterFace,
         {290, 0},
         {240, 210},
         {}},
        {"round hole",
         kThroughHoleOuterFace,
         WallFaceItem::kCircle,
         {150, 140},
         {170, 140},
         {},
         kInnerFace,
         {150, 140},
         {130, 140},
         {}},
        {"polygon",
         kThroughHoleOuterFace,
         WallFaceItem::kPolygon,
         {},
         {},
         {{20, 20}, {80, 20}, {50, 70}},
         kInnerFace,
         {280, 20},
         {},
         {{280, 20}, {220, 20}, {250, 70}}},
        // The top cap's twin is on the bottom cap, mirrored across its
        // depth of 20.
        {"hole in the top",
         0,
         WallFaceItem::kRectangle,
         {40, 5},
         {60, 15},
         {},
         1,
         {40, 15},
         {60, 5},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CTestWall> wallOwner = MakeStraightWall();
        CTestWall& wall = *wallOwner;
        WallFaceItem& hole = AddItem(wall, c.face, c.kind, c.first, c.second, c.outline);

        EXPECT_EQ(wall.CreateTwinItems(c.face), std::vector<int>{c.twinFace});

        const std::vector<const WallFaceItem*> twins = ItemsOn(wall, c.twinFace);
        ASSERT_EQ(twins.size(), 1u);
        const WallFaceItem& twin = *twins.front();
        EXPECT_EQ(twin.cutOut, 1);
        EXPECT_EQ(twin.kind, c.kind);
        EXPECT_EQ(twin.twinFace, c.face);
        EXPECT_EQ(twin.twinCreated, 1);
        EXPECT_EQ(hole.twinFace, c.twinFace);
        EXPECT_EQ(hole.twinCreated, 0);
        ExpectPoint(twin.firstCorner, c.twinFirst);
        if (c.kind != WallFaceItem::kPolygon) {
            ExpectPoint(twin.secondCorner, c.twinSecond);
        }
        ASSERT_EQ(twin.outline.size(), c.twinOutline.size());
        for (std::size_t i = 0; i < twin.outline.size(); ++i) {
            ExpectPoint(twin.outline[i], c.twinOutline[i]);
        }
        // The anchors tie the pair: each names the other's first point.
        EXPECT_EQ(hole.anchor, twin.firstCorner);
        EXPECT_EQ(twin.anchor, hole.firstCorner);
        EXPECT_EQ(wall.FindTwinItem(hole), &twin);
        EXPECT_EQ(wall.FindTwinItem(twin), &hole);

        // The pair is made once.
        EXPECT_TRUE(wall.CreateTwinItems(c.face).empty());
        EXPECT_EQ(wall.GetFaceItems().size(), 2u);
    }
}

TEST(WallThroughHoleTest, HoleWithoutAWayThroughGetsNoTwin) {
    FakeDocumentServices document;
    const struct {
        const char* name;
        CVector2F first;
        CVector2F second;
    } cases[] = {
        {"past the face's end", {-10, 90}, {40, 200}},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 90}, {40, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CTestWall> wall = MakeStraightWall();
        WallFaceItem& hole =
            AddItem(*wall, kThroughHoleOuterFace, WallFaceItem::kRectangle, c.first, c.second);
        EXPECT_TRUE(wall->CreateTwinItems(kThroughHoleOuterFace).empty());
        EXPECT_EQ(hole.twinFace, -1);
        EXPECT_EQ(wall->GetFaceItems().size(), 1u);
    }
}

TEST(WallThroughHoleTest, HoleWhosePointsMeetDifferentFacesGetsNoTwin) {
    FakeDocumentServices document;
    CTestWall wall;
    // The far end slants: outline (0, 0), (0, -20), (300, -20), (280, 0).
    ASSERT_EQ(wall.Build({{0, 0}, {0, 20}, {300, 20}, {280, 0}}, 280.0f), 1);
    // Local x 10 lies across from the slanted end, 50 across from face 5.
    WallFaceItem& added =
        AddItem(wall, kThroughHoleOuterFace, WallFaceItem::kRectangle, {10, 90}, {50, 200});

    EXPECT_TRUE(wall.CreateTwinItems(kThroughHoleOuterFace).empty());
    EXPECT_EQ(added.twinFace, -1);

    // Across from the slant alone, it goes through to the end face.
    CVector2F hit;
    int hitFace = -1;
    ASSERT_TRUE(
        wall.FindOppositeFace(kThroughHoleOuterFace, {290, -20}, {290, 280}, &hit, &hitFace));
    EXPECT_EQ(hitFace, 4);
    ExpectPoint(hit, {290, -10});
}

// A wall of three sides 15 thick round a 400 x 400 square open to the north:
// a south side along plan y 0..15 and two arms, x 0..15 and 385..400. On the
// top cap the face's frame is the plan's; on the bottom cap y runs the
// other way, 400 - plan y.
TEST(WallThroughHoleTest, ACapHoleGoesThroughOnlyWhereItLiesWhollyOnTheCap) {
    FakeDocumentServices document;
    constexpr int kRect = WallFaceItem::kRectangle;
    constexpr int kRound = WallFaceItem::kCircle;
    const struct {
        const char* name;
        WallFaceItem hole;
        bool through;
    } cases[] = {
        {"top, in the west arm", Hole(0, kRect, {3, 100}, {12, 150}), true},
        {"top, across the arm's inner side", Hole(0, kRect, {5, 100}, {25, 150}), false},
        {"top, in the open middle", Hole(0, kRect, {175, 175}, {225, 225}), false},
        {"top, round the whole wall", Hole(0, kRect, {0.1f, 0.1f}, {399.9f, 399.9f}), false},
        {"top, round, in the south side", Hole(0, kRound, {200, 7}, {205, 7}), true},
        {"top, round, across the south side", Hole(0, kRound, {200, 15}, {205, 15}), false},
        {"top, round, in the open middle", Hole(0, kRound, {200, 200}, {225, 200}), false},
        {"top, polygon in the south side", Hole(0, {{100, 3}, {150, 3}, {125, 12}}), true},
        {"top, polygon across the south side", Hole(0, {{100, 10}, {150, 10}, {125, 30}}), false},
        {"top, polygon in the open middle", Hole(0, {{100, 100}, {150, 100}, {125, 150}}), false},
        {"bottom, in the west arm", Hole(1, kRect, {3, 250}, {12, 300}), true},
        {"bottom, across the arm's inner side", Hole(1, kRect, {5, 250}, {25, 300}), false},
        {"bottom, in the open middle", Hole(1, kRect, {175, 175}, {225, 225}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestWall wall;
        ASSERT_EQ(wall.Build({{15, 400},
                              {15, 15},
                              {385, 15},
                              {385, 400},
                              {400, 400},
                              {400, 0},
                              {0, 0},
                              {0, 400}},
                             280.0f),
                  1);
        auto added = std::make_unique<WallFaceItem>(c.hole);
        WallFaceItem& hole = *added;
        wall.AddFaceItem(std::move(added));

        EXPECT_EQ(wall.HoleGoesThrough(hole), c.through);
        const std::vector<int> twinFaces = wall.CreateTwinItems(hole.face);
        if (c.through) {
            EXPECT_EQ(twinFaces, std::vector<int>{1 - hole.face});
            EXPECT_EQ(hole.twinFace, 1 - hole.face);
        } else {
            EXPECT_TRUE(twinFaces.empty());
            EXPECT_EQ(hole.twinFace, -1);
            EXPECT_EQ(wall.GetFaceItems().size(), 1u);
        }
    }
}

// Resized 1.5 across on its sheet, the straight wall is drawn 30 thick; the
// frame of its caps stays the outline's 20, so the hole's twin lies right
// below it and the lining stands upright.
TEST(WallThroughHoleTest, ATopHolesTwinOnAResizedWallLiesRightBelowIt) {
    FakeDocumentServices document;
    const std::unique_ptr<CTestWall> wall = MakeStraightWall();
    wall->SetScale(1.2f, 1.1f, 1.5f);
    WallFaceItem& hole = AddItem(*wall, 0, WallFaceItem::kRectangle, {40, 5}, {60, 15});

    ASSERT_EQ(wall->CreateTwinItems(0), std::vector<int>{1});
    const WallFaceItem* twin = wall->FindTwinItem(hole);
    ASSERT_NE(twin, nullptr);
    ExpectPoint(twin->firstCorner, {40, 15});
    ExpectPoint(twin->secondCorner, {60, 5});
}

TEST(WallThroughHoleTest, FloorsAndCeilingsMakeNoTwins) {
    FakeDocumentServices document;
    for (const int type : {kFloorObjectType, kCeilingObjectType}) {
        SCOPED_TRACE(type);
        CTestWall surface(type);
        ASSERT_EQ(surface.Build(CTestWall::Square(200), 10.0f), 1);
        AddItem(surface, 0, WallFaceItem::kRectangle, {50, 50}, {80, 80});
        EXPECT_TRUE(surface.CreateTwinItems(0).empty());
        EXPECT_EQ(surface.GetFaceItems().size(), 1u);
    }
}

TEST(WallThroughHoleTest, DeletingAHoleDeletesItsTwinOnly) {
    FakeDocumentServices document;
    const std::unique_ptr<CTestWall> wallOwner = MakeStraightWall();
    CTestWall& wall = *wallOwner;
    WallFaceItem& first =
        AddItem(wall, kThroughHoleOuterFace, WallFaceItem::kRectangle, {20, 90}, {60, 200});
    WallFaceItem& second =
        AddItem(wall, kThroughHoleOuterFace, WallFaceItem::kRectangle, {200, 90}, {240, 200});
    // Both twins land on one face, which is named once.
    ASSERT_EQ(wall.CreateTwinItems(kThroughHoleOuterFace), std::vector<int>{kInnerFace});
    WallFaceItem* firstTwin = wall.FindTwinItem(first);
    WallFaceItem* secondTwin = wall.FindTwinItem(second);
    ASSERT_NE(firstTwin, nullptr);
    ASSERT_NE(secondTwin, nullptr);

    first.deleted = 1;
    EXPECT_EQ(wall.CreateTwinItems(kThroughHoleOuterFace), std::vector<int>{kInnerFace});
    EXPECT_EQ(firstTwin->deleted, 1);
    EXPECT_EQ(secondTwin->deleted, 0);

    // A twin is found by its exact anchor: a moved item has none.
    second.anchor.x += 0.001f;
    EXPECT_EQ(wall.FindTwinItem(second), nullptr);
}

TEST(WallThroughHoleTest, TunnelLinesTheHoleAcrossTheWall) {
    FakeDocumentServices document;
    const std::unique_ptr<CTestWall> wallOwner = MakeStraightWall();
    CTestWall& wall = *wallOwner;
    WallFaceItem& window =
        AddItem(wall, kThroughHoleOuterFace, WallFaceItem::kRectangle, {100, 90}, {190, 200});
    ASSERT_EQ(wall.CreateTwinItems(kThroughHoleOuterFace), std::vector<int>{kInnerFace});
    const std::size_t vertices = wall.GetMeshVertices().size();
    const std::size_t triangles = wall.GetMeshAttributes().size();

    wall.BuildHoleTunnels(kThroughHoleOuterFace);

    // One part per edge of the window, after the six faces.
    const std::vector<int> parts = {6, 7, 8, 9};
    EXPECT_EQ(window.recordKind, 1);
    EXPECT_EQ(window.parts, parts);
    ASSERT_EQ(wall.GetSplitRecords()[kThroughHoleOuterFace].size(), 1u);
    EXPECT_EQ(wall.GetSplitRecords()[kThroughHoleOuterFace][0].kind, 1);
    EXPECT_EQ(wall.GetSplitRecords()[kThroughHoleOuterFace][0].parts, parts);
    EXPECT_EQ(wall.GetMaterialCount(), 10);
    ASSERT_EQ(wall.GetMeshVertices().size(), vertices + 16);
    ASSERT_EQ(wall.GetMeshAttributes().size(), triangles + 8);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        SCOPED_TRACE(k);
        const VertexRange& range = wall.m_cutVertexRanges[static_cast<std::size_t>(parts[k])];
        EXPECT_EQ(range.first, static_cast<int>(vertices + 4 * k));
        EXPECT_EQ(range.last, range.first + 3);
        // Near corners on the outer side at v 0, far ones on the inner side
        // at v 1, straight across.
        const auto& v = wall.GetMeshVertices();
        const auto& r = wall.GetVertexTextureRecords();
        for (int i = range.first; i <= range.last; ++i) {
            EXPECT_EQ(r[i].part, parts[k]);
            EXPECT_NEAR(v[i].z, r[i].v == 0.0f ? 20.0f : 0.0f, 1e-4f);
        }
        EXPECT_NEAR(v[range.first].x, v[range.first + 2].x, 1e-4f);
        EXPECT_NEAR(v[range.first].y, v[range.first + 2].y, 1e-4f);
        EXPECT_EQ(wall.GetMeshAttributes()[triangles + 2 * k], static_cast<uint32_t>(parts[k]));
    }
    EXPECT_NEAR(wall.GetHoleThickness(window), 20.0f, 1e-4f);

    // Built once: an applied hole gets no second lining.
    window.applied = 1;
    wall.BuildHoleTunnels(kThroughHoleOuterFace);
    EXPECT_EQ(wall.GetMaterialCount(), 10);
}

TEST(WallThroughHoleTest, TunnelPastSixteenBitVerticesStoresNoWrappedIndex) {
    FakeDocumentServices document;
    const std::unique_ptr<CTestWall> wallOwner = MakeStraightWall();
    CTestWall& wall = *wallOwner;
    AddItem(wall, kThroughHoleOuterFace, WallFaceItem::kRectangle, {100, 90}, {190, 200});
    wall.CreateTwinItems(kThroughHoleOuterFace);
    wall.m_meshVertices.resize(65530);
    wall.m_vertexTextureRecords.resize(65530);
    const std::size_t indices = wall.GetMeshIndices().size();

    wall.BuildHoleTunnels(kThroughHoleOuterFace);

    // The vertices go in, so the rebuild refuses the mesh; no index does.
    EXPECT_EQ(wall.GetMeshVertices().size(), 65530u + 16u);
    EXPECT_EQ(wall.GetMeshIndices().size(), indices);
    MessageRecorder messages;
    EXPECT_EQ(wall.RebuildD3DMesh(), 0);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"模型的點或面太多無法產生"});
}

// Beside a corner, the way in from a face runs along the neighbouring wall
// to its far end, and so does the way in from a wall's end cap: a hole there
// is no hole through its own wall, and gets no twin rather than a tunnel
// through the other wall. Every side face is tried, the short ones too.
TEST(WallThroughHoleTest, HolesOnEverySideFaceNeverTunnelDeeperThanTheWall) {
    FakeDocumentServices document;
    const std::vector<CVector2D> inner = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    const std::vector<CVector2D> outer = {{-20, -20}, {420, -20}, {420, 320}, {-20, 320}};
    const struct {
        const char* name;
        std::vector<CVector2D> points;
        float thickness;
    } walls[] = {
        {"three sides",
         {{20, 300}, {20, 20}, {380, 20}, {380, 300}, {400, 300}, {400, 0}, {0, 0}, {0, 300}},
         20.0f},
        {"three sides 15 thick, end caps 15 wide",
         {{215, 600},
          {215, 215},
          {585, 215},
          {585, 600},
          {600, 600},
          {600, 200},
          {200, 200},
          {200, 600}},
         15.0f},
        {"closed room", OutlineLaidOverItself(inner, outer), 20.0f},
        {"straight", {{0, 0}, {0, 20}, {300, 20}, {300, 0}}, 20.0f},
    };
    for (const auto& w : walls) {
        SCOPED_TRACE(w.name);
        CTestWall wall;
        ASSERT_EQ(wall.Build(w.points, 280.0f), 1);
        const int faces = static_cast<int>(wall.GetOutline().size()) + 2;
        int longFaces = 0;
        int throughMiddle = 0;
        int shortFaces = 0;
        for (int face = 2; face < faces; ++face) {
            const float length = wall.GetFaceSize(face).x;
            if (!(length > 1.0f)) {
                continue;
            }
            const bool isLong = length >= 3.0f * w.thickness;
            longFaces += isLong ? 1 : 0;
            shortFaces += isLong ? 0 : 1;
            const float width = std::min(10.0f, length / 3.0f);
            const float middle = (length - width) / 2.0f;
            std::vector<WallFaceItem*> holes;
            for (const float x : {1.0f, 5.0f, 11.0f, middle, length - 21.0f, length - 16.0f,
                                  length - width - 1.0f}) {
                if (x >= 0.0f && x + width <= length) {
                    holes.push_back(
                        &AddItem(wall, face, WallFaceItem::kRectangle, {x, 90}, {x + width, 140}));
                }
            }
            wall.CreateTwinItems(face);
            for (std::size_t k = 0; k < holes.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "face " << face << " (" << length
                                                << " long), hole at " << holes[k]->firstCorner.x);
                if (holes[k]->twinFace < 0) {
                    continue;
                }
                EXPECT_NEAR(wall.GetHoleThickness(*holes[k]), w.thickness, 0.01f);
                throughMiddle += isLong && holes[k]->firstCorner.x == middle ? 1 : 0;
            }
        }
        EXPECT_GT(shortFaces, 0);
        // Every long side is a wall's side: its middle goes through.
        EXPECT_EQ(throughMiddle, longFaces);
    }
}
