/*
 * Tests the design scene's editing operations through the SceneTest fixture. GetKeyboardNudge
 * turns a key into six values: three moves (x, y, z) and three turns (heading, elevation, roll).
 * TransformSelection or TransformSelected3DObjects then applies them, and the tests check what the
 * wall lock, the busy flag, wall openings and surface type let through. Further tests cover plan
 * shape moves, lifting the selection bottom, bounds, mouse drags, surfaces built from an outline
 * with their history record, and photos turned to the camera. The fixture's messages, planView and
 * view3D record what the scene reports, so the tests assert on those rather than on any window.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <variant>
#include <vector>

#include "DocumentFixture.h"
#include "document/DesignScene.h"
#include "document/PlanFacingAngle.h"
#include "document/ScreenDragOffset.h"
#include "foundation/GeometryMath.h"
#include "foundation/WallFaceItem.h"
#include "objects/2DImageShape.h"
#include "objects/2DPictureShape.h"
#include "objects/CeilingObject.h"
#include "objects/FloorObject.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "objects/WallObject.h"

namespace {

// The tests compare the messages list against this text exactly, so it must match what the scene
// posts when the lock refuses a move.
constexpr const char* kLockMessage = "天花板/牆/地板移動鎖定中, 不可移動或轉動";

// Windows virtual-key codes.
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kComma = 188;
constexpr int kPeriod = 190;

// Moves and turns pass through trigonometry, such as a turn by pi or a heading of 90 degrees, so
// floats are compared within this margin rather than exactly.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const gfx::Vector3& actual, const gfx::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Both arrays are read up to the size of actual. The streamed index tells a failing value apart: 0
// to 2 are moves, 3 to 5 are turns.
void ExpectNear(const std::array<float, 6>& actual, const std::array<float, 6>& expected) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << "value " << i;
    }
}

// A photo that hangs in front of the camera.
class CameraPhoto : public CTest3DObject {
public:
    // Built with the photo type code so the scene files it as a photo. Because IsCameraAttached
    // returns 1, the bounds test expects it to be left out of both scene and selection bounds.
    CameraPhoto() : CTest3DObject(kPhotoObjectType) {}
    int IsCameraAttached() const override { return 1; }
};

// A photo that turns to whoever looks at it.
class FacingPhoto : public CTest3DObject {
public:
    FacingPhoto() : CTest3DObject(kPhotoObjectType) {}
    // IsFacingViewer returns 1, so TurnPhotosToCamera turns this photo. A plain photo object keeps
    // its heading.
    int IsFacingViewer() const override { return 1; }
};

class DesignSceneEditingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Tests start unlocked so that surfaces move freely unless a test sets the lock itself.
        doc->Settings().wallLock = 0;
    }

    // The scene owns what it lists.
    template <class Object>
    Object* Add(std::unique_ptr<Object> object, int type, bool select = true) {
        // The raw pointer is taken before release, because AddObjectIfAbsent takes ownership and
        // the unique_ptr no longer holds the object afterwards.
        Object* added = object.get();
        scene->AddObjectIfAbsent(type, object.release());
        if (select) {
            scene->SelectObject(type, added);
        }
        return added;
    }

    // The box spans -1 to 1 about its own origin, so its bounds are its position plus or minus 1.
    // For example, a wall box at (10, 5, 0) reaches (11, 6, 1).
    CTest3DObject* AddBox(int type, const gfx::Vector3& position, bool select = true) {
        auto object = std::make_unique<CTest3DObject>(type);
        object->MakeBox({-1, -1, -1}, {1, 1, 1}, 1);
        object->SetPositionVector(position);
        return Add(std::move(object), type, select);
    }

    C2DPictureShape* AddSymbol(int type) {
        // The object factory builds the symbol from the type code. It is handed to Add as a
        // picture shape and comes back selected.
        std::unique_ptr<CDesignObject> made = CreateDesignObject(type);
        return Add(std::unique_ptr<C2DPictureShape>(static_cast<C2DPictureShape*>(made.release())),
                   type);
    }

    // The Add*FromOutline calls read these fields. The bottom value gives the level of walls and
    // floors and the top value gives the level of ceilings; thickness is fixed at 15.
    void SetWallBar(const char* top, const char* bottom) {
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, top);
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, bottom);
        planView.frame.SetWallBarText(IPlanFrame::kWallThicknessEdit, "15");
    }

    // A 300 by 300 square. Its first point (100, 200) becomes the added surface's position as
    // (100, level, 200).
    static std::vector<CVector2D> Square() {
        return {{100, 200}, {400, 200}, {400, 500}, {100, 500}};
    }
};

}  // namespace

TEST_F(DesignSceneEditingTest, WallLockRefusesTheWholeMoveWhenASurfaceIsSelected) {
    // With the lock on, any selected wall, floor or ceiling refuses the whole move, model and plan
    // icon included. With the lock on and no surface selected, or with the lock off, everything
    // moves by 30.
    const struct {
        int lock;
        int surfaceType;  // -1: no surface selected
        bool moves;
    } cases[] = {
        {1, kWallObjectType, false},    {1, kFloorObjectType, false},
        {1, kCeilingObjectType, false}, {1, -1, true},
        {0, kWallObjectType, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << c.lock << " surface " << c.surfaceType);
        // Each case starts from an empty scene and a cleared message list, drag count and modified
        // flag, so earlier cases cannot leak into the checks.
        scene->ClearScene();
        scene->ClearSelection();
        messages.clear();
        planView.dragsEnded = 0;
        doc->SetDesignModified(0);
        doc->Settings().wallLock = c.lock;
        CTest3DObject* model = AddBox(kModelObjectType, {0, 0, 0});
        CTest3DObject* surface = c.surfaceType >= 0 ? AddBox(c.surfaceType, {50, 0, 50}) : nullptr;
        C2DPictureShape* icon = AddSymbol(kDxfIconShapeType);
        const CVector2D iconBefore = icon->GetPosition();

        // In plan mode 2 with the fixture's walk step, Up gives z -30. TransformSelection applies
        // z with its sign turned, so the model goes from z 0 to z +30 and its plan icon moves 30
        // down in y.
        scene->TransformSelection(scene->GetKeyboardNudge(kUp, 2, {}));

        const float moved = c.moves ? 30.0f : 0.0f;
        ExpectNear(model->GetPosition(), {0, 0, moved});
        if (surface != nullptr) {
            ExpectNear(surface->GetPosition(), {50, 0, 50 + moved});
        }
        EXPECT_EQ(icon->GetPosition().y, iconBefore.y - moved);
        // The modified flag is raised only when something actually moved.
        EXPECT_EQ(doc->GetDesignModified(), c.moves ? 1 : 0);
        EXPECT_EQ(messages,
                  c.moves ? std::vector<std::string>{} : std::vector<std::string>{kLockMessage});
        // A refused move also ends the plan's drag.
        EXPECT_EQ(planView.dragsEnded, c.moves ? 0 : 1);
    }
}

TEST_F(DesignSceneEditingTest, MoveToHeightIsRefusedByTheLockToo) {
    // MoveSelectionBottomTo passes through the same lock check: a selected floor blocks it, and
    // the model stays at y 10.
    doc->Settings().wallLock = 1;
    CTest3DObject* model = AddBox(kModelObjectType, {0, 10, 0});
    AddBox(kFloorObjectType, {0, 0, 0});
    scene->MoveSelectionBottomTo(100);
    ExpectNear(model->GetPosition(), {0, 10, 0});
    EXPECT_EQ(messages, std::vector<std::string>{kLockMessage});
}

TEST_F(DesignSceneEditingTest, NudgeStepFollowsTheModifiersAltBeforeShift) {
    // Home and End move along y by the walk step. Shift gives a step of 1 and Alt a step of 0.1,
    // and Alt wins when both are held. Mode 2 and mode 3 give the same vertical step.
    const struct {
        KeyModifiers modifiers;
        double walkStep;
        float step;
    } cases[] = {
        {{}, 30.0, 30.0f},
        {{}, 12.5, 12.5f},
        {{.shift = true}, 30.0, 1.0f},
        {{.alt = true}, 30.0, 0.1f},
        {{.shift = true, .alt = true}, 30.0, 0.1f},
    };
    for (const auto& c : cases) {
        doc->SetWalkStep(c.walkStep);
        ExpectNear(scene->GetKeyboardNudge(kHome, 2, c.modifiers), {0, c.step, 0, 0, 0, 0});
        ExpectNear(scene->GetKeyboardNudge(kEnd, 3, c.modifiers), {0, -c.step, 0, 0, 0, 0});
    }
}

TEST_F(DesignSceneEditingTest, NudgeMovesAlongThePlanInMode2AndAlongTheCameraOtherwise) {
    view3D.heading = kPi / 2.0;
    // The expected turn is 30 times 0.5 degrees, that is 15 degrees, or about 0.2618 radians.
    const float turn = static_cast<float>(30.0 * 0.5 * kPi / 180.0);
    // In mode 2, Up/Down move along z and Comma/Period along x whatever the heading. In mode 3 at
    // heading 90 degrees the same keys move along x and z instead, so Up gives x +30. Turns are
    // alike in both modes, Ctrl with PageDown gives roll, and key 65 gives all zeros.
    const struct {
        int key;
        bool ctrl;
        std::array<float, 6> plan;    // mode 2
        std::array<float, 6> camera;  // mode 3, heading 90 degrees
    } cases[] = {
        {kUp, false, {0, 0, -30, 0, 0, 0}, {30, 0, 0, 0, 0, 0}},
        {kDown, false, {0, 0, 30, 0, 0, 0}, {-30, 0, 0, 0, 0, 0}},
        {kComma, false, {-30, 0, 0, 0, 0, 0}, {0, 0, 30, 0, 0, 0}},
        {kPeriod, false, {30, 0, 0, 0, 0, 0}, {0, 0, -30, 0, 0, 0}},
        {kLeft, false, {0, 0, 0, -turn, 0, 0}, {0, 0, 0, -turn, 0, 0}},
        {kRight, false, {0, 0, 0, turn, 0, 0}, {0, 0, 0, turn, 0, 0}},
        {kPageUp, false, {0, 0, 0, 0, -turn, 0}, {0, 0, 0, 0, -turn, 0}},
        {kPageDown, true, {0, 0, 0, 0, 0, turn}, {0, 0, 0, 0, 0, turn}},
        {65, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const KeyModifiers modifiers{.ctrl = c.ctrl};
        ExpectNear(scene->GetKeyboardNudge(c.key, 2, modifiers), c.plan);
        ExpectNear(scene->GetKeyboardNudge(c.key, 3, modifiers), c.camera);
    }
    // At heading 0 the camera's Up is z +30 while the plan's Up is z -30, so the two modes push in
    // opposite directions.
    view3D.heading = 0.0;
    ExpectNear(scene->GetKeyboardNudge(kUp, 3, {}), {0, 0, 30, 0, 0, 0});
    ExpectNear(scene->GetKeyboardNudge(kUp, 2, {}), {0, 0, -30, 0, 0, 0});
}

TEST_F(DesignSceneEditingTest, FloorsAndCeilingsTurnOnlyAboutTheVerticalAxis) {
    CTest3DObject* model = AddBox(kModelObjectType, {0, 0, 0});
    CTest3DObject* wall = AddBox(kWallObjectType, {0, 0, 0});
    CTest3DObject* floor = AddBox(kFloorObjectType, {0, 0, 0});
    CTest3DObject* ceiling = AddBox(kCeilingObjectType, {0, 0, 0});
    // Turns are applied with their sign reversed, so -0.2 gives heading 0.2. Floors and ceilings
    // keep only the heading, while models and walls take all three turns.
    scene->TransformSelected3DObjects({0, 0, 0, -0.2f, -0.3f, -0.4f});
    for (CTest3DObject* level : {floor, ceiling}) {
        EXPECT_NEAR(level->GetHeading(), 0.2, kTolerance);
        EXPECT_EQ(level->GetElevation(), 0.0);
        EXPECT_EQ(level->GetRoll(), 0.0);
    }
    for (CTest3DObject* free : {model, wall}) {
        EXPECT_NEAR(free->GetHeading(), 0.2, kTolerance);
        EXPECT_NEAR(free->GetElevation(), 0.3, kTolerance);
        EXPECT_NEAR(free->GetRoll(), 0.4, kTolerance);
    }
}

TEST_F(DesignSceneEditingTest, SelectionTurnsAboutItsCommonCentre) {
    CTest3DObject* left = AddBox(kModelObjectType, {-10, 0, 0});
    CTest3DObject* right = AddBox(kModelObjectType, {10, 0, 0});
    // This box is unselected, so it does not pull the common centre away from (0, 0, 0).
    AddBox(kModelObjectType, {50, 0, 50}, false);
    ExpectNear(scene->GetSelectionCentre(), {0, 0, 0});
    // A turn of -pi about the centre (0, 0, 0) swaps the boxes: (-10, 0, 0) goes to (10, 0, 0).
    scene->TransformSelected3DObjects({0, 0, 0, static_cast<float>(-kPi), 0, 0});
    ExpectNear(left->GetPosition(), {10, 0, 0});
    ExpectNear(right->GetPosition(), {-10, 0, 0});
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

TEST_F(DesignSceneEditingTest, DoorModelInASelectedWallIsNotMovedTwice) {
    auto made = std::make_unique<CWallObject>();
    made->SetOutline(Square());
    // The mesh has to build at height 280 so that face 2 exists for the opening and for
    // FacePointToWorld.
    ASSERT_EQ(made->BuildMesh(1, 280.0f), 1);
    made->SetUniformScale(1.0f);
    made->SetPosition(0, 0, 0);
    CWallObject* wall = Add(std::move(made), kWallObjectType);
    CTest3DObject* door = AddBox(kModelObjectType, {5, 0, 0});
    CTest3DObject* chair = AddBox(kModelObjectType, {50, 0, 0});
    // The opening on face 2 is 90 wide and 210 tall, so its centre is (145, 105), which is where
    // the wall places the door after the move.
    auto opening = std::make_unique<WallFaceItem>(2, 1, WallFaceItem::kRectangle);
    opening->SetCorners({100, 0}, {190, 210});
    // The door model class is not linked here; the opening names it by address.
    opening->model2 = reinterpret_cast<CModelObject*>(door);
    wall->AddFaceItem(std::move(opening));

    // The door is found only through the opening's model2 link. The chair, which has no link, is
    // not in any opening.
    EXPECT_TRUE(CDesignScene::IsInOpeningOfSurfaces(scene->Selected(kWallObjectType), door));
    EXPECT_FALSE(CDesignScene::IsInOpeningOfSurfaces(scene->Selected(kWallObjectType), chair));

    // A move of x +10 shifts the wall and the free chair by 10. The door is placed by its wall
    // alone rather than moved a second time.
    scene->TransformSelected3DObjects({10, 0, 0, 0, 0, 0});
    ExpectNear(wall->GetPosition(), {10, 0, 0});
    // The wall places the door in its opening, where the moved wall has it.
    ExpectNear(door->LocalToWorld({0, 0, 0}), wall->FacePointToWorld(2, 145, 105, 0));
    ExpectNear(chair->GetPosition(), {60, 0, 0});

    // With its wall unselected the door is moved like any model.
    const gfx::Vector3 placed = door->GetPosition();
    scene->DeselectObject(kWallObjectType, wall);
    scene->TransformSelected3DObjects({10, 0, 0, 0, 0, 0});
    // Once its wall is deselected, the door moves 10 from wherever the wall last put it.
    ExpectNear(door->GetPosition(), placed + gfx::Vector3{10, 0, 0});
}

TEST_F(DesignSceneEditingTest, TransformDoesNothingWhileTheDocumentIsBusy) {
    CTest3DObject* model = AddBox(kModelObjectType, {0, 0, 0});
    doc->SetBusy(1);
    // While busy, the transform leaves the model alone. Afterwards, {10, 0, 10} lands at (10, 0,
    // -10) because z is applied with its sign turned, and the busy flag stays 0.
    scene->TransformSelection({10, 0, 10, 0, 0, 0});
    ExpectNear(model->GetPosition(), {0, 0, 0});
    doc->SetBusy(0);
    scene->TransformSelection({10, 0, 10, 0, 0, 0});
    ExpectNear(model->GetPosition(), {10, 0, -10});
    EXPECT_EQ(doc->GetBusy(), 0);
}

TEST_F(DesignSceneEditingTest, PlanShapesMoveUnlessLockedOrInAGroup) {
    C2DPictureShape* free = AddSymbol(kDxfIconShapeType);
    C2DPictureShape* member = AddSymbol(kDxfIconShapeType);
    CDesignObject group;
    // The group lives on the stack. A parent makes this shape a group member, which MovePlanShapes
    // leaves in place.
    member->SetParent(&group);
    auto* picture = static_cast<C2DImageShape*>(AddSymbol(kImageShapeType));
    auto* locked = static_cast<C2DImageShape*>(AddSymbol(kImageShapeType));
    locked->SetMoveLock(1);

    // A zero move must not raise the modified flag.
    scene->MovePlanShapes(0, 0);
    EXPECT_EQ(doc->GetDesignModified(), 0);
    scene->MovePlanShapes(3, -4);
    EXPECT_EQ(free->GetPosition(), CVector2D(3, -4));
    EXPECT_EQ(picture->GetPosition(), CVector2D(3, -4));
    EXPECT_EQ(member->GetPosition(), CVector2D(0, 0));
    EXPECT_EQ(locked->GetPosition(), CVector2D(0, 0));
    EXPECT_EQ(doc->GetDesignModified(), 1);
    // The plan's merged lines of each moved kind are dropped.
    EXPECT_EQ(planView.invalidatedCaches, (std::vector<int>{kDxfIconShapeType, kImageShapeType}));
    // The link to the stack group is cleared before the group is destroyed at the end of the test.
    member->SetParent(nullptr);
}

TEST_F(DesignSceneEditingTest, SelectionBottomMovesToTheHeightAsked) {
    // With nothing selected the bottom is 1e10. Any real height is lower, so the lowest selected
    // position is found by taking minima from there.
    EXPECT_EQ(scene->GetSelectionBottom(), 1e10f);
    CTest3DObject* low = AddBox(kModelObjectType, {0, 20, 0});
    CTest3DObject* high = AddBox(kLightObjectType, {0, 70, 0});
    AddBox(kModelObjectType, {0, 5, 0}, false);
    // The bottom is the lowest selected position, 20, not the box's lower face at 19. The
    // unselected box at y 5 is ignored.
    EXPECT_EQ(scene->GetSelectionBottom(), 20.0f);
    // Lifting the bottom from 20 to 100 shifts every selected object by 80, so the light at 70
    // goes to 150.
    scene->MoveSelectionBottomTo(100);
    ExpectNear(low->GetPosition(), {0, 100, 0});
    ExpectNear(high->GetPosition(), {0, 150, 0});
}

TEST_F(DesignSceneEditingTest, BoundsLeaveOutLightsAndCameraPhotos) {
    gfx::Vector3 min;
    gfx::Vector3 max;
    // An empty scene has no bounds and reports false.
    EXPECT_FALSE(scene->GetSceneBounds(&min, &max));
    AddBox(kModelObjectType, {0, 0, 0}, false);
    AddBox(kWallObjectType, {10, 5, 0});
    AddBox(kLightObjectType, {100, 100, 100});
    auto photo = std::make_unique<CameraPhoto>();
    photo->MakeBox({-1, -1, -1}, {1, 1, 1}, 1);
    photo->SetPosition(-100, 0, 0);
    Add(std::move(photo), kPhotoObjectType);

    // Scene bounds cover the unselected model and the wall, giving min (-1, -1, -1) and max (11,
    // 6, 1). The light at 100 and the camera photo at -100 are left out.
    ASSERT_TRUE(scene->GetSceneBounds(&min, &max));
    ExpectNear(min, {-1, -1, -1});
    ExpectNear(max, {11, 6, 1});
    // The light and the photo are selected too, but they are still left out, so only the wall's
    // box remains.
    ASSERT_TRUE(scene->GetSelectionBounds(&min, &max));
    ExpectNear(min, {9, 4, -1});
    ExpectNear(max, {11, 6, 1});
}

TEST(ScreenDragOffsetTest, OffsetFollowsHeadingAndGrowsWithDistance) {
    // From 600 away, 10 pixels right becomes 10 units sideways, and from 1200 away it becomes 20.
    // A heading of 90 degrees turns sideways into forward, and 10 pixels down is 10 forward.
    const struct {
        gfx::Vector3 eye;
        double heading;
        POINT cursor;
        double sideways;
        double forward;
    } cases[] = {
        {{0, 0, -600}, 0.0, {110, 100}, 10, 0},
        {{0, 0, -1200}, 0.0, {110, 100}, 20, 0},
        {{0, 0, -600}, kPi / 2.0, {110, 100}, 0, 10},
        {{0, 0, -600}, 0.0, {100, 110}, 0, 10},
        // Seen from below the ground, forward turns round.
        {{0, -600, 0}, 0.0, {100, 110}, 0, -10},
    };
    for (const auto& c : cases) {
        const PlanDragOffset offset =
            ScreenDragToWorldOffset({0, 0, 0}, c.eye, c.heading, {100, 100}, c.cursor);
        EXPECT_NEAR(offset.sideways, c.sideways, 1e-9);
        EXPECT_NEAR(offset.forward, c.forward, 1e-9);
    }
}

TEST_F(DesignSceneEditingTest, DragMovesTheSelectionFromTheSecondCall) {
    CTest3DObject* model = AddBox(kModelObjectType, {0, 0, 0});
    view3D.eye = {0, 0, -600};
    SelectionDrag drag;

    // Nothing is picked, so the left button starts no drag.
    scene->DragSelection(drag, kMouseLeftButton, 100, 100);
    EXPECT_FALSE(drag.started);  // nothing picked

    doc->SetPickedObject(CHousDoc::PickedKind::Model, model);
    // Button 0 starts nothing, even with a model picked.
    scene->DragSelection(drag, 0, 100, 100);
    EXPECT_FALSE(drag.started);
    // The first pressed call only anchors the drag at the cursor and moves nothing.
    scene->DragSelection(drag, kMouseLeftButton, 100, 100);
    EXPECT_TRUE(drag.started);
    EXPECT_FALSE(drag.moved);
    ExpectNear(model->GetPosition(), {0, 0, 0});

    // A move of (10, 20) pixels from 600 away moves the model to (10, 0, -20). The anchor follows
    // the cursor, so the next event measures from (110, 120).
    scene->DragSelection(drag, kMouseLeftButton, 110, 120);
    EXPECT_TRUE(drag.moved);
    EXPECT_EQ(drag.anchor.x, 110);
    EXPECT_EQ(drag.anchor.y, 120);
    ExpectNear(model->GetPosition(), {10, 0, -20});
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(view3D.hints, std::vector<int>{kFullRefreshHint});
}

// The parts of a pixel that each event's turn leaves are carried on, so a
// slow drag takes the piece as far as a quick one.
TEST_F(DesignSceneEditingTest, ASlowDragMovesThePieceAsFarAsAQuickOne) {
    // Each case drags 30 pixels, once as one 30-pixel event and once as thirty 1-pixel events, at
    // several headings and directions.
    const struct {
        double degrees;
        POINT step;
    } cases[] = {
        {0, {1, 0}},  {30, {1, 0}},  {45, {1, 0}}, {300, {1, 0}},
        {45, {0, 1}}, {300, {0, 1}}, {30, {1, 1}},
    };
    constexpr int kSteps = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.degrees << " degrees, step " << c.step.x << "," << c.step.y);
        view3D.heading = c.degrees * kPi / 180.0;
        const auto dragTo = [&](int steps, int pixels) {
            // Each drag starts from a fresh scene and a new model at the origin, so the quick and
            // slow runs begin alike.
            scene->ClearScene();
            scene->ClearSelection();
            CTest3DObject* model = AddBox(kModelObjectType, {0, 0, 0});
            doc->SetPickedObject(CHousDoc::PickedKind::Model, model);
            // Looking down from above, the distance and so the scale stay
            // the same while the piece moves.
            view3D.eye = {0, 600, 0};
            SelectionDrag drag;
            POINT at{100, 100};
            scene->DragSelection(drag, kMouseLeftButton, at.x, at.y);
            for (int step = 0; step < steps; ++step) {
                at.x += c.step.x * pixels;
                at.y += c.step.y * pixels;
                scene->DragSelection(drag, kMouseLeftButton, at.x, at.y);
            }
            return model->GetPosition();
        };
        const gfx::Vector3 quick = dragTo(1, kSteps);
        const gfx::Vector3 slow = dragTo(kSteps, 1);
        // The quick drag must move more than 20 units, so that matching it within 1 unit means
        // something.
        EXPECT_GT(std::hypot(quick.x, quick.z), 20.0f);
        EXPECT_NEAR(slow.x, quick.x, 1.0f);
        EXPECT_NEAR(slow.z, quick.z, 1.0f);
    }
}

TEST_F(DesignSceneEditingTest, OutlineOfFewerThanThreePointsAddsNothing) {
    SetWallBar("260", "0");
    for (const std::vector<CVector2D>& points :
         {std::vector<CVector2D>{}, std::vector<CVector2D>{{0, 0}, {100, 0}}}) {
        // Fewer than three points return null for all three surface kinds.
        EXPECT_EQ(scene->AddWallFromOutline(points), nullptr);
        EXPECT_EQ(scene->AddFloorFromOutline(points), nullptr);
        EXPECT_EQ(scene->AddCeilingFromOutline(points), nullptr);
    }
    for (const int type : {kWallObjectType, kFloorObjectType, kCeilingObjectType}) {
        EXPECT_TRUE(scene->Objects(type).empty());
    }
    // A refused outline leaves no history record and no refresh hint, and the object-number
    // counter is not advanced.
    EXPECT_TRUE(doc->HistoryList(0).empty());
    EXPECT_TRUE(view3D.hints.empty());
    EXPECT_EQ(scene->GetObjectIdCounter(), 0.0);
}

TEST_F(DesignSceneEditingTest, SurfacesRiseFromTheOutlineWithTheirColoursAndLevel) {
    HousSettings& settings = doc->Settings();
    // Each colour setting gets a distinct value, so a swapped line or fill colour shows up.
    settings.wallColor = draw::Rgb(1, 0, 0);
    settings.wallBrushColor = draw::Rgb(2, 0, 0);
    settings.floorColor = draw::Rgb(3, 0, 0);
    settings.floorBrushColor = draw::Rgb(4, 0, 0);
    settings.ceilingColor = draw::Rgb(5, 0, 0);
    settings.ceilingBrushColor = draw::Rgb(6, 0, 0);
    SetWallBar("260", "20");
    const struct {
        int type;
        float level;
        draw::COLORREF line;
        draw::COLORREF fill;
    } cases[] = {
        {kWallObjectType, 20, draw::Rgb(1, 0, 0), draw::Rgb(2, 0, 0)},
        {kFloorObjectType, 20, draw::Rgb(3, 0, 0), draw::Rgb(4, 0, 0)},
        {kCeilingObjectType, 260, draw::Rgb(5, 0, 0), draw::Rgb(6, 0, 0)},
    };
    double number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CWallObject* added = nullptr;
        if (c.type == kWallObjectType) {
            added = scene->AddWallFromOutline(Square());
        } else if (c.type == kFloorObjectType) {
            added = scene->AddFloorFromOutline(Square());
        } else {
            added = scene->AddCeilingFromOutline(Square());
        }
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetType(), c.type);
        // Object numbers count across types: the wall is 1, the floor 2 and the ceiling 3.
        EXPECT_EQ(added->GetObjectNumber(), ++number);
        ExpectNear(added->GetPosition(), {100, c.level, 200});
        EXPECT_EQ(added->GetColor(), c.line);
        EXPECT_EQ(added->GetFillColour(), c.fill);
        EXPECT_EQ(scene->Objects(c.type), std::vector<CDesignObject*>{added});

        // History list 0 is the undo list. Its last record describes the add just made.
        const HistoryRecord& record = *doc->HistoryList(0).back();
        EXPECT_EQ(record.count, 1);
        EXPECT_EQ(record.objectType, c.type);
        EXPECT_EQ(record.operation, kHistoryAdd);
        EXPECT_EQ(record.value, -1);
        ASSERT_TRUE(std::holds_alternative<HistoryObject>(record.after));
        EXPECT_EQ(std::get<HistoryObject>(record.after).Get(), added);
        EXPECT_EQ(view3D.hints.back(), kFullRefreshHint);
    }
    // The floor made a storey, which the plan's floor combo shows.
    EXPECT_EQ(planView.frame.floorTexts, std::vector<std::string>{"第1層"});
}

TEST_F(DesignSceneEditingTest, AddedWallIsUndoneAndRedone) {
    SetWallBar("260", "0");
    CWallObject* wall = scene->AddWallFromOutline(Square());
    ASSERT_NE(wall, nullptr);
    // Undo removes the wall from the scene, and redo gives back the very same object, as the
    // pointer comparison shows.
    doc->Undo();
    EXPECT_TRUE(scene->Objects(kWallObjectType).empty());
    doc->Redo();
    EXPECT_EQ(scene->Objects(kWallObjectType), std::vector<CDesignObject*>{wall});
}

TEST_F(DesignSceneEditingTest, WallBarWithoutFiniteHeightsAddsNothing) {
    // "inf" is not a finite height, so the wall is refused with exactly one message.
    SetWallBar("inf", "0");
    EXPECT_EQ(scene->AddWallFromOutline(Square()), nullptr);
    EXPECT_TRUE(scene->Objects(kWallObjectType).empty());
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(DesignSceneEditingTest, RefreshGivesSymbolsTheirOwnersHeight) {
    CTest3DObject* model = AddBox(kModelObjectType, {0, 75, 0});
    std::unique_ptr<CDesignObject> made = CreateDesignObject(kModelIconShapeType);
    model->SetPlanIcon(
        std::unique_ptr<C2DPictureShape>(static_cast<C2DPictureShape*>(made.release())));
    // The refresh copies the model's y of 75 to its plan icon's level height.
    scene->RefreshObjectsAndSymbols();
    EXPECT_EQ(model->GetPlanIcon()->GetLevelHeight(), 75.0);
}

TEST_F(DesignSceneEditingTest, OnlyPhotosThatTurnToTheViewerFaceTheCamera) {
    // Plain new is used because AddObjectIfAbsent takes ownership of both photos.
    auto* facing = new FacingPhoto();
    facing->SetPosition(100.0f, 0.0f, -100.0f);
    auto* fixed = new CTest3DObject(kPhotoObjectType);
    fixed->SetPosition(300.0f, 0.0f, -100.0f);
    fixed->SetRotation(0.5f, 0.0f, 0.0f);
    scene->AddObjectIfAbsent(kPhotoObjectType, facing);
    scene->AddObjectIfAbsent(kPhotoObjectType, fixed);

    const gfx::Vector3 eye = {100.0f, 150.0f, -600.0f};
    // Only the facing photo is turned, to PlanFacingAngle of its position and the eye. The other
    // photo keeps its 0.5 heading.
    scene->TurnPhotosToCamera(eye);
    EXPECT_FLOAT_EQ(static_cast<float>(facing->GetHeading()),
                    PlanFacingAngle(facing->GetPosition(), eye));
    EXPECT_FLOAT_EQ(static_cast<float>(fixed->GetHeading()), 0.5f);
}
