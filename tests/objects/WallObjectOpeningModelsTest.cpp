#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FakeDocumentServices.h"
#include "FakeSceneServices.h"
#include "OverlappingOutline.h"
#include "TestWall.h"
#include "WallPartArea.h"
#include "objects/2DModelIconShape.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"

namespace {

// The straight wall of the through-hole tests: 300 long, 20 thick, 280
// high; face 3 the outer long side (3D z = 20, local x from plan x 300
// down), face 5 the inner one.
constexpr int kOpeningWallOuterFace = 3;

void ExpectNear(const gfx::Vector3& actual, const gfx::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A door model 100 wide, 200 high and 10 deep around its own centre.
void MakeDoor(CTest3DObject& door) {
    door.MakeBox({-50, 0, -5}, {50, 200, 5}, 1);
}

gfx::Vector3 CentreOf(const CTest3DObject& door) {
    return door.LocalToWorld({0, 100, 0});
}

}  // namespace

TEST(WallOpeningModelsTest, DoorFitsItsOpeningInTheMiddleOfTheWall) {
    FakeDocumentServices document;
    FakeSceneServices scene;
    CTest3DObject door;
    MakeDoor(door);
    scene.lists[kModelObjectType].push_back(&door);

    const struct {
        const char* name;
        bool through;
        gfx::Vector3 centre;
    } cases[] = {
        {"hole through the wall", true, {155, 105, 10}},
        {"opening on the face alone", false, {155, 105, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestWall wall;
        ASSERT_EQ(wall.Build({{0, 0}, {0, 20}, {300, 20}, {300, 0}}, 280.0f), 1);
        auto item =
            std::make_unique<WallFaceItem>(kOpeningWallOuterFace, 1, WallFaceItem::kRectangle);
        item->SetCorners({100, 0}, {190, 210});
        // The model class is not needed here; the opening names it by address.
        item->model1 = reinterpret_cast<CModelObject*>(&door);
        WallFaceItem& opening = *item;
        wall.AddFaceItem(std::move(item));
        if (c.through) {
            wall.CreateTwinItems(kOpeningWallOuterFace);
            ASSERT_NE(wall.FindTwinItem(opening), nullptr);
            EXPECT_NEAR(wall.GetHoleThickness(opening), 20.0f, 1e-4f);
        }

        wall.PlaceOpeningModel(opening, door);

        // 100 x 200 into 90 x 210; the depth stays the model's own.
        EXPECT_NEAR(door.GetScale()[0], 0.9f, 1e-5f);
        EXPECT_NEAR(door.GetScale()[1], 1.05f, 1e-5f);
        EXPECT_NEAR(door.GetScale()[2], 1.0f, 1e-5f);
        ExpectNear(CentreOf(door), c.centre);
        const CWallObject::FaceRotation turn = wall.GetFaceRotation(kOpeningWallOuterFace);
        EXPECT_FLOAT_EQ(door.GetHeading(), turn.heading);
    }
}

// Resized on its sheet, 1.2 along its length, 1.1 in height and 1.5 in
// thickness, the wall draws the 90 x 210 opening 108 x 231: the door fills
// it as drawn, halfway across the drawn thickness, and is found there again;
// its plan symbol, fitted to the opening before, takes the width too.
TEST(WallOpeningModelsTest, ADoorFillsItsOpeningOnTheWallAsDrawnAfterAResize) {
    FakeDocumentServices document;
    FakeSceneServices scene;
    CTest3DObject door;
    MakeDoor(door);
    auto symbol = std::make_unique<C2DModelIconShape>();
    symbol->SetSize(90, 10);
    door.SetPlanIcon(std::move(symbol));
    scene.lists[kModelObjectType].push_back(&door);
    CTestWall wall;
    ASSERT_EQ(wall.Build({{0, 0}, {0, 20}, {300, 20}, {300, 0}}, 280.0f), 1);
    wall.SetScale(1.2f, 1.1f, 1.5f);
    auto item = std::make_unique<WallFaceItem>(kOpeningWallOuterFace, 1, WallFaceItem::kRectangle);
    item->SetCorners({100, 0}, {190, 210});
    item->model1 = reinterpret_cast<CModelObject*>(&door);
    WallFaceItem& opening = *item;
    wall.AddFaceItem(std::move(item));
    wall.CreateTwinItems(kOpeningWallOuterFace);

    wall.PlaceOpeningModel(opening, door);

    EXPECT_NEAR(door.GetRealSize()[0], 108.0f, 1e-3f);
    EXPECT_NEAR(door.GetRealSize()[2], 231.0f, 1e-3f);
    ExpectNear(CentreOf(door), wall.LocalToWorld({155, 105, 10}));
    ExpectNear(CentreOf(door), {186.0f, 115.5f, 15.0f});
    EXPECT_TRUE(wall.StandsInOpening(opening, door));
    EXPECT_EQ(door.GetPlanIcon()->GetWidth(), 108);
    EXPECT_EQ(door.GetPlanIcon()->GetHeight(), 10);
}

TEST(WallOpeningModelsTest, ModelsFollowTheirWallAndThoseGoneAreLetGo) {
    FakeDocumentServices document;
    FakeSceneServices scene;
    CTestWall wall;
    ASSERT_EQ(wall.Build({{0, 0}, {0, 20}, {300, 20}, {300, 0}}, 280.0f), 1);
    CTest3DObject door;
    MakeDoor(door);
    CTest3DObject gone;
    MakeDoor(gone);
    scene.lists[kModelObjectType].push_back(&door);
    auto item = std::make_unique<WallFaceItem>(kOpeningWallOuterFace, 1, WallFaceItem::kRectangle);
    item->SetCorners({100, 0}, {190, 210});
    item->model1 = reinterpret_cast<CModelObject*>(&door);
    item->model2 = reinterpret_cast<CModelObject*>(&gone);
    WallFaceItem& opening = *item;
    wall.AddFaceItem(std::move(item));
    wall.CreateTwinItems(kOpeningWallOuterFace);

    const struct {
        gfx::Vector3 position;
        float heading;
    } placements[] = {{{0, 0, 0}, 0}, {{40, 0, -30}, 0.5f}, {{-10, 300, 5}, 4.0f}};
    for (const auto& placement : placements) {
        SCOPED_TRACE(placement.heading);
        wall.SetPositionVector(placement.position);
        wall.SetRotation(placement.heading, 0, 0);
        wall.UpdateOpeningModels();
        ExpectNear(CentreOf(door), wall.LocalToWorld({155, 105, 10}));
        EXPECT_EQ(opening.model1, reinterpret_cast<CModelObject*>(&door));
        // The scene no longer holds it: let go, never placed.
        EXPECT_EQ(opening.model2, nullptr);
        EXPECT_FLOAT_EQ(gone.GetScale()[0], 1.0f);
    }
}

// A room walled round three times with one thick wall: the outline runs the
// inner rectangle thrice, then the outer one back thrice, so every face lies
// over two copies of itself. A door on the first inner face still goes
// through to the outer side and stands in the middle of the wall.
TEST(WallOpeningModelsTest, DoorInAWallLaidOverItselfStandsInTheWallAndCutsIt) {
    FakeDocumentServices document;
    FakeSceneServices scene;
    const std::vector<CVector2D> inner = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    const std::vector<CVector2D> outer = {{-20, -20}, {420, -20}, {420, 320}, {-20, 320}};
    const std::vector<CVector2D> outline = OutlineLaidOverItself(inner, outer);
    ASSERT_EQ(outline.size(), 26u);

    CTestWall wall;
    ASSERT_EQ(wall.Build(outline, 280.0f), 1);
    CTest3DObject door;
    MakeDoor(door);
    scene.lists[kModelObjectType].push_back(&door);
    // The first inner face runs along plan y = 0, local x from plan x 400
    // down.
    constexpr int kDoorFace = 2;
    const float faceArea = PartArea(wall, kDoorFace);
    ASSERT_NEAR(faceArea, 400.0f * 280.0f, 1.0f);
    auto item = std::make_unique<WallFaceItem>(kDoorFace, 1, WallFaceItem::kRectangle);
    item->SetCorners({100, 0}, {200, 200});
    item->model1 = reinterpret_cast<CModelObject*>(&door);
    WallFaceItem& opening = *item;
    wall.AddFaceItem(std::move(item));

    ASSERT_EQ(wall.RebuildFace(kDoorFace), 1);
    wall.MarkOpeningsApplied();
    wall.UpdateOpeningModels();

    const WallFaceItem* twin = wall.FindTwinItem(opening);
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin->face, kDoorFace);
    EXPECT_NEAR(wall.GetHoleThickness(opening), 20.0f, 1e-3f);
    EXPECT_NEAR(PartArea(wall, kDoorFace), faceArea - 100.0f * 200.0f, 1.0f);
    // The outer face is 440 long.
    EXPECT_NEAR(PartArea(wall, twin->face), 440.0f * 280.0f - 100.0f * 200.0f, 1.0f);
    const gfx::Vector3 centre = CentreOf(door);
    EXPECT_NEAR(centre.x, 250.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.z, -10.0f, 1e-3f);
}

// A design saved while twins could land on their hole's own face still
// holds such pairs: the door then stays on the face instead of standing
// half the opening's width out of it.
TEST(WallOpeningModelsTest, TwinOnTheHolesOwnFaceAddsNoDepth) {
    FakeDocumentServices document;
    CTestWall wall;
    ASSERT_EQ(wall.Build({{0, 0}, {0, 20}, {300, 20}, {300, 0}}, 280.0f), 1);
    auto hole = std::make_unique<WallFaceItem>(kOpeningWallOuterFace, 1, WallFaceItem::kRectangle);
    hole->SetCorners({100, 0}, {200, 200});
    auto twin = std::make_unique<WallFaceItem>(*hole);
    twin->SetCorners({200, 0}, {100, 200});
    twin->twinCreated = 1;
    hole->twinFace = kOpeningWallOuterFace;
    twin->twinFace = kOpeningWallOuterFace;
    hole->anchor = twin->firstCorner;
    twin->anchor = hole->firstCorner;
    WallFaceItem& opening = *hole;
    wall.AddFaceItem(std::move(hole));
    wall.AddFaceItem(std::move(twin));
    ASSERT_NE(wall.FindTwinItem(opening), nullptr);

    EXPECT_NEAR(wall.GetHoleThickness(opening), 0.0f, 1e-3f);
}
