/*
 * Tests the outline geometry helpers and the capture of floor, wall and ceiling outlines clicked
 * on the plan. The geometry tests call the free functions directly on stored points, whose y is
 * the plan's y negated. The capture tests build a plan view state and a capture object on a fake
 * host. Each sets the edit mode, starts an outline with one point, and passes every further point
 * through CheckNewPoint and AddOutlinePoint, as Draw does; closing or finishing the outline turns
 * it into a surface object in the scene. Snapping, repeated points, crossings, step back, typed
 * lengths, thick walls and the delete prompt are all checked through these same calls.
 */
#include "plan2d/OutlineCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "document/EditMode.h"
#include "objects/FloorObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/PlanViewState.h"

namespace {

// Plan points (x, y down) as the outline stores them.
CVector2D Stored(double x, double y) {
    // Plan y grows down the screen while stored y grows up, so only y changes sign: plan (100,
    // 200) is stored as (100, -200).
    return CVector2D(x, -y);
}

// The stored points of a surface's outline.
std::vector<CVector2D> StoredOutline(const CDesignObject* object) {
    // Objects that are not CWallObject give an empty list. The floor test compares its floor
    // through this cast too and expects points back.
    const auto* surface = dynamic_cast<const CWallObject*>(object);
    std::vector<CVector2D> points;
    if (surface == nullptr) {
        return points;
    }
    const gfx::Vector3 position = surface->GetPosition();
    for (const CVector2F& p : surface->GetOutline()) {
        // Outline points are relative to the object's position. The position's z takes the place
        // of stored y, with the point's y subtracted from it.
        points.emplace_back(position.x + p.x, position.z - p.y);
    }
    return points;
}

// Records what the capture would show in a window: the last status text, the last cursor id, and a
// count of redraw requests.
class FakeOutlineHost : public IOutlineHost {
public:
    void ShowStatusText(std::string_view text) override { status = std::string(text); }
    void SetToolCursor(int cursorId) override { cursor = cursorId; }
    void RedrawPlan() override { ++redraws; }
    bool IsPlacePoint(const CVector2D& stored) const override {
        // A point can be placed when its plan x and plan y are both at least 0; because stored y
        // is negated, that means y at most 0 here.
        return stored.x >= 0.0 && stored.y <= 0.0;
    }

    std::string status;
    int cursor = -1;
    int redraws = 0;
};

class OutlineCaptureTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The bar starts at 260 top and 0 bottom, matching the stored top of 130 set below. The
        // fixed angle is turned off and the modified flag cleared, so the tests can see the flag
        // being set.
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
        doc->SetFixedWallAngle(0);
        doc->SetWallValues(130.0, 0.0, 0.0);
        doc->SetDesignModified(0);
        // The capture is built on the host and the state, which is why TearDown releases it before
        // the state.
        statePtr = std::make_unique<CPlanViewState>(*doc);
        capturePtr = std::make_unique<COutlineCapture>(*doc, host, *statePtr);
    }
    void TearDown() override {
        capturePtr.reset();
        statePtr.reset();
        SceneTest::TearDown();
    }

    // The tool of mode waits; then every point is clicked in turn.
    void Draw(int mode, const std::vector<CVector2D>& points) {
        doc->SetEditMode(mode);
        // The first point goes to StartOutline without a check. Each later point is copied because
        // both calls take a point they may change, and a refusal reports the index and the status
        // text.
        capturePtr->StartOutline(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            CVector2D point = points[i];
            ASSERT_TRUE(capturePtr->CheckNewPoint(point)) << i << " " << host.status;
            ASSERT_TRUE(capturePtr->AddOutlinePoint(point)) << i;
        }
    }

    FakeOutlineHost host;
    std::unique_ptr<CPlanViewState> statePtr;
    std::unique_ptr<COutlineCapture> capturePtr;
};

TEST(OutlineGeometry, CounterClockwiseSquareIsStoredClockwiseFromTheSameCorner) {
    // Down, right and up the screen: counter-clockwise as the plan shows it.
    OutlinePoints square{Stored(100, 100), Stored(100, 200), Stored(200, 200), Stored(200, 100)};
    EXPECT_FALSE(IsOutlineClockwise(square));
    // Reversing keeps the first corner in place and runs the other corners the opposite way. A
    // second call on the now-clockwise outline changes nothing.
    OrientOutlineClockwise(square);
    EXPECT_EQ(square, (OutlinePoints{Stored(100, 100), Stored(200, 100), Stored(200, 200),
                                     Stored(100, 200)}));
    EXPECT_TRUE(IsOutlineClockwise(square));
    OrientOutlineClockwise(square);
    EXPECT_EQ(square.front(), Stored(100, 100));
    EXPECT_EQ(square[1], Stored(200, 100));
    // An empty outline reports false.
    EXPECT_FALSE(IsOutlineClockwise(OutlinePoints{}));
}

TEST(OutlineGeometry, CollinearPointsGoFromClosedOutlinesOfFourOrMore) {
    OutlinePoints outline{{100, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}};
    // The outline is taken as closed, so (100, 0) lies between the last point (0, 0) and (200, 0)
    // and is removed. The open three-point line keeps its middle point.
    RemoveCollinearPoints(outline);
    EXPECT_EQ(outline, (OutlinePoints{{200, 0}, {200, 100}, {0, 100}, {0, 0}}));
    OutlinePoints three{{0, 0}, {50, 0}, {100, 0}};
    RemoveCollinearPoints(three);
    EXPECT_EQ(three.size(), 3u);
}

TEST(OutlineGeometry, SegmentsMeetWhenTheyCrossTouchOrOverlap) {
    struct Case {
        CVector2D a0, a1, b0, b1;
        int meets;
    };
    for (const Case& c : {
             Case{{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1},  // crossing
             Case{{0, 0}, {10, 0}, {5, 0}, {5, 10}, 1},    // touching inside
             Case{{0, 0}, {10, 0}, {0, 5}, {10, 5}, 0},    // parallel
             Case{{0, 0}, {10, 0}, {20, -5}, {20, 5}, 0},  // beyond the end
             Case{{0, 0}, {10, 0}, {5, 0}, {20, 0}, 1},    // overlapping on one line
             Case{{0, 0}, {10, 0}, {20, 0}, {30, 0}, 0},   // apart on one line
         }) {
        // Only whether the result is zero is compared. Touching inside a segment and overlapping
        // on one line count as meeting; parallel lines and separate stretches of one line do not.
        EXPECT_EQ(ClassifySegmentIntersection(c.a0, c.a1, c.b0, c.b1) != 0, c.meets != 0)
            << c.b0.x << "," << c.b0.y;
    }
}

TEST(OutlineGeometry, LinesMeetAndParallelOnesGiveTheSecondPoint) {
    // Parallel lines have no crossing, and the helper then returns the first line's second point,
    // (10, 0).
    EXPECT_EQ(IntersectLines({0, 0}, {10, 0}, {5, 5}, {5, 20}), CVector2D(5, 0));
    EXPECT_EQ(IntersectLines({0, 0}, {10, 0}, {0, 5}, {10, 5}), CVector2D(10, 0));
}

TEST(OutlineGeometry, BowTieIsNotSimpleAndCannotBeMade) {
    const OutlinePoints square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(IsSimplePolygon(square));
    // The bow tie's second and fourth sides cross each other, and two points form no polygon at
    // all.
    EXPECT_FALSE(IsSimplePolygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}));
    EXPECT_FALSE(IsSimplePolygon({{0, 0}, {10, 0}}));
    const OutlinePoints open{{0, 0}, {10, 0}, {10, 10}};
    // From the open outline ending at (10, 10), the point (0, 10) completes a square. (5, -10)
    // would cross the first side at (7.5, 0). The first point and the last point are both refused.
    EXPECT_TRUE(CanAppendPoint(open, {0, 10}));
    EXPECT_FALSE(CanAppendPoint(open, {5, -10}));
    EXPECT_FALSE(CanAppendPoint(open, {0, 0}));
    EXPECT_FALSE(CanAppendPoint(open, {10, 10}));
    EXPECT_TRUE(SpansArea(open));
    // Three points on one line span no area.
    EXPECT_FALSE(SpansArea({{0, 0}, {10, 0}, {20, 0}}));
}

TEST_F(OutlineCaptureTest, FloorsLoseMidSidePointsAndWallsKeepThem) {
    // The first corner lies in the middle of the top side.
    const std::vector<CVector2D> clicks{Stored(200, 100), Stored(300, 100), Stored(300, 200),
                                        Stored(100, 200), Stored(100, 100)};
    // Each mode draws the same five clicks. (201, 101), one unit from the start on each axis, is
    // taken as closing the outline, which empties it and keeps the mode for the next drawing.
    for (const int mode : {EditMode::kFloor, EditMode::kWall}) {
        SCOPED_TRACE(mode);
        Draw(mode, clicks);
        CVector2D closing = Stored(201, 101);
        EXPECT_TRUE(capturePtr->AddOutlinePoint(closing));
        EXPECT_EQ(doc->GetEditMode(), mode);
        EXPECT_TRUE(capturePtr->Outline().empty());
    }
    ASSERT_EQ(scene->Objects(kFloorObjectType).size(), 1u);
    ASSERT_EQ(scene->Objects(kWallObjectType).size(), 1u);
    // The floor drops (200, 100), which sits in the middle of a side, and starts from the next
    // corner; the wall keeps all five clicks in order.
    EXPECT_EQ(StoredOutline(scene->Objects(kFloorObjectType)[0]),
              (std::vector<CVector2D>{Stored(300, 100), Stored(300, 200), Stored(100, 200),
                                      Stored(100, 100)}));
    EXPECT_EQ(StoredOutline(scene->Objects(kWallObjectType)[0]), clicks);
    // Building the surfaces sets the modified flag that SetUp cleared.
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

TEST_F(OutlineCaptureTest, TooFewPointsMakeNothingAndLeaveTheModifiedFlag) {
    for (const int modified : {0, 1}) {
        doc->SetDesignModified(modified);
        OutlinePoints two{Stored(100, 100), Stored(200, 100)};
        // Two points make no surface, and the flag keeps whichever value it had, 0 or 1.
        EXPECT_EQ(capturePtr->CreateSurfaceFromOutline(two, 1), nullptr);
        EXPECT_EQ(doc->GetDesignModified(), modified);
    }
    EXPECT_TRUE(scene->Objects(kWallObjectType).empty());
}

TEST_F(OutlineCaptureTest, FixedAngleKeepsToItsStepAndTheGrid) {
    doc->SetFixedWallAngle(1);
    doc->SetFixedAngleStep(45);
    doc->Settings().drawUnitCombo = 3;  // 10 cm
    doc->SetEditMode(EditMode::kWall);
    capturePtr->StartOutline(Stored(100, 100));
    // 33 cm at 40 degrees (y down) from the last point.
    CVector2D cursor = Stored(100 + 33 * CosDegrees(40), 100 + 33 * SinDegrees(40));
    // 33 cm at 40 degrees from (100, 100) snaps to the 45 degree step and down to 30 cm on the 10
    // cm grid.
    ASSERT_TRUE(capturePtr->ApplyFixedAngle(cursor));
    EXPECT_NEAR(cursor.x, 100 + 30 * CosDegrees(45), 1e-9);
    EXPECT_NEAR(cursor.y, -(100 + 30 * SinDegrees(45)), 1e-9);

    // A step of 0 allows no direction, so both calls refuse the point and leave it as it was.
    doc->SetFixedAngleStep(0);
    CVector2D refused = Stored(150, 100);
    EXPECT_FALSE(capturePtr->ApplyFixedAngle(refused));
    EXPECT_FALSE(capturePtr->CheckNewPoint(refused));
    EXPECT_EQ(refused, Stored(150, 100));
}

TEST_F(OutlineCaptureTest, RightAngleStepsSnapToAnAxisButNeverStraightBack) {
    doc->SetFixedWallAngle(1);
    doc->SetFixedAngleStep(90);
    doc->Settings().drawUnitCombo = 3;
    Draw(EditMode::kWall, {Stored(100, 100), Stored(300, 100)});
    // Mostly back along the last side: the vertical is taken instead.
    CVector2D cursor = Stored(150, 120);
    ASSERT_TRUE(capturePtr->ApplyFixedAngle(cursor));
    // The vertical through the last point keeps the 20 cm offset in y, giving (300, 120).
    EXPECT_EQ(cursor, Stored(300, 120));
    CVector2D ahead = Stored(404, 130);
    // Going on to (404, 130), the larger change is in x. The point lands on the horizontal at 100,
    // and the run of 104 rounds to 100, giving (400, 100).
    ASSERT_TRUE(capturePtr->ApplyFixedAngle(ahead));
    EXPECT_EQ(ahead, Stored(400, 100));
}

TEST_F(OutlineCaptureTest, RepeatedPointIsRefusedAndRemembered) {
    Draw(EditMode::kWall, {Stored(100, 100), Stored(300, 100)});
    CVector2D cursor = Stored(302, 101);
    // (302, 101) is close enough to the last point, (300, 100), to be refused, and a status
    // message is shown.
    EXPECT_FALSE(capturePtr->CheckNewPoint(cursor));
    EXPECT_EQ(host.status, "重覆點!");
    EXPECT_TRUE(capturePtr->HasRepeatedPoint());
    cursor = Stored(300, 250);
    // An accepted point clears the flag, and the status gives both ends of the side and its
    // length, 150.
    EXPECT_TRUE(capturePtr->CheckNewPoint(cursor));
    EXPECT_FALSE(capturePtr->HasRepeatedPoint());
    EXPECT_EQ(host.status, "(300, 100)-(300, 250)長度150公分");
}

TEST_F(OutlineCaptureTest, SideThatCrossesAnEarlierOneIsIgnored) {
    Draw(EditMode::kFloor, {Stored(100, 100), Stored(300, 100), Stored(300, 300), Stored(100, 300),
                            Stored(100, 200)});
    // From (100, 200), the side to (400, 200) crosses the right side at x 300, and the side to
    // (200, 50) crosses the first side near (167, 100). Refused points are not added, and no floor
    // is built.
    EXPECT_FALSE(capturePtr->AddOutlinePoint(Stored(400, 200)));  // across the right side
    EXPECT_FALSE(capturePtr->AddOutlinePoint(Stored(200, 50)));   // across the first side
    EXPECT_EQ(capturePtr->Outline().size(), 5u);
    EXPECT_TRUE(scene->Objects(kFloorObjectType).empty());
}

// The side two back is the nearest one a new side can cross: on a short
// outline it is the first side, on a longer one a side of the middle.
TEST_F(OutlineCaptureTest, SideThatCrossesTheSideTwoBackIsIgnored) {
    const struct {
        const char* name;
        std::vector<CVector2D> drawn;
        CVector2D crossing;
    } cases[] = {
        {"first side", {Stored(100, 100), Stored(300, 100), Stored(300, 300)}, Stored(200, 50)},
        {"middle side",
         {Stored(100, 100), Stored(300, 100), Stored(300, 300), Stored(150, 300)},
         Stored(400, 200)},
        {"middle side of five",
         {Stored(100, 100), Stored(300, 100), Stored(300, 300), Stored(200, 400), Stored(150, 250)},
         Stored(350, 350)},
    };
    // In the five-point case, the new side from (150, 250) to (350, 350) meets the side from (300,
    // 300) to (200, 400) near (283, 317). CancelOutline clears each outline before the next case.
    for (const auto& c : cases) {
        Draw(EditMode::kFloor, c.drawn);
        EXPECT_FALSE(capturePtr->AddOutlinePoint(c.crossing)) << c.name;
        EXPECT_EQ(capturePtr->Outline(), c.drawn) << c.name;
        capturePtr->CancelOutline();
    }
}

TEST_F(OutlineCaptureTest, ThirdPointBackOnTheFirstCollapsesTheOutline) {
    Draw(EditMode::kWall, {Stored(100, 100), Stored(200, 100)});
    // Returning to the start after only one side collapses the outline to its first point instead
    // of closing it, and the call still reports success.
    EXPECT_TRUE(capturePtr->AddOutlinePoint(Stored(100, 100)));
    EXPECT_EQ(capturePtr->Outline(), (OutlinePoints{Stored(100, 100)}));
}

TEST_F(OutlineCaptureTest, StepBackDropsPointsThenTheTool) {
    Draw(EditMode::kWall, {Stored(100, 100), Stored(300, 100)});
    // One step back drops the last point and the companion line, and the mode stays in wall
    // drawing.
    capturePtr->StepBackOutline();
    EXPECT_EQ(capturePtr->Outline(), (OutlinePoints{Stored(100, 100)}));
    EXPECT_TRUE(capturePtr->Companion().empty());
    EXPECT_EQ(doc->GetEditMode(), EditMode::kWallDrawing);
    // Stepping back from a single point ends the drawing. The capture's outline and the state's
    // outline both go, the mode returns to plain wall, and the modified flag is left at 1.
    capturePtr->StepBackOutline();
    EXPECT_TRUE(capturePtr->Outline().empty());
    EXPECT_EQ(statePtr->Outline(), nullptr);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kWall);
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

TEST_F(OutlineCaptureTest, RightAngleCloseAddsTheCornerOfTheSmallerTurn) {
    Draw(EditMode::kFloor,
         {Stored(100, 100), Stored(300, 100), Stored(300, 200), Stored(200, 200)});
    CVector2D corner;
    // The corner that closes this outline with right angles is (100, 200), in line with the last
    // side and straight below the start.
    ASSERT_TRUE(capturePtr->RightAngleClosingPoint(&corner));
    EXPECT_EQ(corner, Stored(100, 200));
    EXPECT_TRUE(capturePtr->CanCloseRightAngle());
    EXPECT_TRUE(capturePtr->CanClose());
    // With a closing corner available, CanClose holds and CanFinish does not.
    EXPECT_FALSE(capturePtr->CanFinish());
    capturePtr->CloseOutline(true);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kFloor);
    ASSERT_EQ(scene->Objects(kFloorObjectType).size(), 1u);
    // The straight-through point at (200, 200) went with the corner.
    EXPECT_EQ(StoredOutline(scene->Objects(kFloorObjectType)[0]),
              (std::vector<CVector2D>{Stored(100, 100), Stored(300, 100), Stored(300, 200),
                                      Stored(100, 200)}));
}

TEST_F(OutlineCaptureTest, ThickWallRunsOutAlongOneSideAndBackAlongTheOther) {
    doc->SetWallValues(130.0, 0.0, 5.0);  // the bar shows 10
    // With the bar at 10, the companion runs 10 away from the drawn line: y 100 becomes 90 along
    // the first side, x 300 becomes 310 down the second, and the two meet at (310, 90).
    Draw(EditMode::kWall, {Stored(100, 100), Stored(300, 100), Stored(300, 300)});
    // The companion line lies left of the drawing direction as the plan
    // shows it, mitred at the corner.
    EXPECT_EQ(capturePtr->Companion(),
              (OutlinePoints{Stored(100, 90), Stored(310, 90), Stored(310, 300)}));
    // This thick wall is finished rather than closed. Its stored outline holds the three drawn
    // points and the three companion points, turned clockwise.
    EXPECT_FALSE(capturePtr->CanClose());
    EXPECT_TRUE(capturePtr->CanFinish());
    capturePtr->CloseOutline(true);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kWall);
    ASSERT_EQ(scene->Objects(kWallObjectType).size(), 1u);
    std::vector<CVector2D> outline = StoredOutline(scene->Objects(kWallObjectType)[0]);
    EXPECT_EQ(outline.size(), 6u);
    EXPECT_TRUE(IsOutlineClockwise(outline));
}

// Clicking round the room a second time would lay the wall over itself:
// points whose side runs back over an earlier one are refused as on a thin
// outline, while a click on the first corner, as one beside it on the
// companion line, closes the wall.
TEST_F(OutlineCaptureTest, ThickWallRefusesASecondLapButClosesOnItsStart) {
    doc->SetWallValues(130.0, 0.0, 5.0);
    const std::vector<CVector2D> lap = {Stored(100, 100), Stored(300, 100), Stored(300, 300),
                                        Stored(100, 300)};
    Draw(EditMode::kWall, lap);
    const struct {
        const char* name;
        CVector2D point;
    } refused[] = {
        {"onto the second corner", Stored(300, 100)},
        {"across the first side", Stored(200, 50)},
        {"across a middle side", Stored(400, 200)},
    };
    for (const auto& c : refused) {
        // Each refused point leaves the four-point lap unchanged.
        EXPECT_FALSE(capturePtr->AddOutlinePoint(c.point)) << c.name;
        EXPECT_EQ(capturePtr->Outline(), lap) << c.name;
    }
    host.status.clear();
    // AddPointAt on the second corner is refused with a status message and adds nothing.
    capturePtr->AddPointAt(CVector2D(300, 100));
    EXPECT_EQ(host.status, "方向錯誤!");
    EXPECT_EQ(capturePtr->Outline(), lap);

    // AddPointAt on the first corner closes the wall, builds one object and returns to plain wall
    // mode.
    capturePtr->AddPointAt(CVector2D(100, 100));
    EXPECT_EQ(scene->Objects(kWallObjectType).size(), 1u);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kWall);
}

TEST_F(OutlineCaptureTest, TypedLengthGoesTowardsTheMouse) {
    struct Case {
        CVector2D mouse;
        CVector2D added;
    };
    for (const Case& c : {Case{Stored(100, 260), Stored(100, 300)},     // mouse below
                          Case{Stored(180, 260), Stored(100, 300)},     // below and right
                          Case{Stored(100, 150), Stored(100, 100)}}) {  // above
        // From (100, 200), a typed length of 100 at 90 degrees runs along the vertical. The
        // mouse's side picks down to (100, 300) or up to (100, 100); a sideways offset of the
        // mouse makes no difference.
        Draw(EditMode::kWall, {Stored(100, 200)});
        EXPECT_TRUE(capturePtr->ApplyTypedPoint(100.0, 90.0, c.mouse));
        ASSERT_EQ(capturePtr->Outline().size(), 2u);
        EXPECT_EQ(capturePtr->Outline().back(), c.added);
        capturePtr->CancelOutline();
    }
    Draw(EditMode::kWall, {Stored(100, 200)});
    // Lengths of 0 or below are refused and add no point.
    EXPECT_FALSE(capturePtr->ApplyTypedPoint(0.0, 90.0, Stored(100, 300)));
    EXPECT_FALSE(capturePtr->ApplyTypedPoint(-5.0, 90.0, Stored(100, 300)));
    EXPECT_EQ(capturePtr->Outline().size(), 1u);
}

TEST_F(OutlineCaptureTest, TypedPointOutsideTheGroundIsRefused) {
    doc->SetEditMode(EditMode::kFloor);
    // With no outline yet, the typed values are taken as the first point itself, and x -1 is
    // refused.
    EXPECT_FALSE(capturePtr->ApplyTypedPoint(-1.0, 5.0, CVector2D()));
    // A click beyond the ground length is refused with a status message, and the mode stays as it
    // was.
    capturePtr->AddPointAt(CVector2D(doc->Settings().length + 1.0, 5.0));
    EXPECT_EQ(host.status, "不在規定區域內!");
    EXPECT_EQ(doc->GetEditMode(), EditMode::kFloor);
    // A valid typed point starts the outline, stored as (120, -80), and switches to floor drawing
    // mode.
    EXPECT_TRUE(capturePtr->ApplyTypedPoint(120.0, 80.0, CVector2D()));
    EXPECT_EQ(doc->GetEditMode(), EditMode::kFloorDrawing);
    EXPECT_EQ(capturePtr->Outline(), (OutlinePoints{Stored(120, 80)}));
}

TEST_F(OutlineCaptureTest, DeletingTheOutlineAsksFirst) {
    Draw(EditMode::kCeiling, {Stored(100, 100), Stored(300, 100)});
    std::vector<std::string> asked;
    PromptAnswer answer = PromptAnswer::No;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        asked.push_back(request.text);
        return answer;
    });
    // The first answer is No and the outline stays; the second is Yes and the outline is emptied.
    // Both prompts carry the same text, and the mode stays ceiling.
    capturePtr->OnDeleteOutline();
    EXPECT_EQ(capturePtr->Outline().size(), 2u);
    answer = PromptAnswer::Yes;
    capturePtr->OnDeleteOutline();
    EXPECT_TRUE(capturePtr->Outline().empty());
    EXPECT_EQ(doc->GetEditMode(), EditMode::kCeiling);
    EXPECT_EQ(asked, (std::vector<std::string>{"確定刪除天花板?", "確定刪除天花板?"}));
}

}  // namespace
