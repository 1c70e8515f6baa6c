/*
 * Checks how selected plan shapes are raised into walls, ceilings and floors, and how selected
 * surfaces are copied as another kind. Each test adds shapes or surfaces through the fixture and
 * sets the document's edit mode to match the selection. It then calls CanGenerate, OnGenerate or
 * OnAddAnother and reads back the scene, the message list, the edit mode and the undo history.
 * Outlines are compared as stored points (plan y negated) with SameRing, so the start point and
 * winding do not matter. The raising object is built in SetUp over the base fixture's view state
 * and outline capture.
 */
#include "plan2d/PlanSurfaceRaising.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "RaisingFixture.h"
#include "objects/2DChainShape.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/FloorObject.h"
#include "plan2d/LineSegmentCache.h"

namespace {

using raising_test::PrintRing;
using raising_test::SameRing;
using raising_test::Stored;

class PlanSurfaceRaisingTest : public raising_test::RaisingTest {
protected:
    void SetUp() override {
        RaisingTest::SetUp();
        // Built from the document, view state and capture that RaisingTest::SetUp has just made,
        // so it must come after that call.
        raisingPtr = std::make_unique<CPlanSurfaceRaising>(*doc, *statePtr, *capturePtr);
    }
    void TearDown() override {
        // Dropped before the base fixture releases the state and capture it was built from.
        raisingPtr.reset();
        RaisingTest::TearDown();
    }

    // Rectangles are selected unless asked otherwise, because the raise commands work on the
    // selection.
    C2DRectShape* AddRect(const RECT& rect, bool selected = true) {
        auto shape = std::make_unique<C2DRectShape>();
        shape->SetRect(rect);
        return AddShape(std::move(shape), selected);
    }

    C2DCurveShape* AddCurve(int closeMode) {
        auto curve = std::make_unique<C2DCurveShape>();
        // The same four plan points serve both the open and the closed cases; only closeMode
        // decides whether the curve counts as closed.
        const std::vector<CVector2D> points = {{400, -100}, {410, -140}, {460, -140}, {470, -100}};
        curve->SetControlPoints(points);
        curve->SetCloseMode(closeMode);
        return AddShape(std::move(curve));
    }

    C2DLineShape* AddLine() {
        auto line = std::make_unique<C2DLineShape>();
        // A single segment is an open shape, so raising has to leave it in place.
        line->SetPoints({0, 0}, {100, 0});
        return AddShape(std::move(line));
    }

    // A surface made from every stored outline given, through the outline
    // capture as a drawn one would be.
    void AddSurfaces(int kind, const std::vector<std::vector<CVector2D>>& outlines) {
        // The loop variable is a copy, so each call gets its own outline rather than a reference
        // into the const input.
        for (std::vector<CVector2D> outline : outlines) {
            ASSERT_NE(capturePtr->CreateSurfaceFromOutline(outline, kind), nullptr);
        }
    }

    CPlanSurfaceRaising& Raising() { return *raisingPtr; }

    std::unique_ptr<CPlanSurfaceRaising> raisingPtr;
};

// Plan points passed through Stored, so the constants are already in the stored form that surfaces
// are read back in.
const std::vector<CVector2D> kSquare = {Stored(100, 100), Stored(300, 100), Stored(300, 300),
                                        Stored(100, 300)};
const std::vector<CVector2D> kTriangle = {Stored(400, 100), Stored(600, 100), Stored(600, 300)};

TEST_F(PlanSurfaceRaisingTest, ClosedShapesBecomeSurfacesInOneUndoStepAndOpenOnesStay) {
    C2DLineShape* line = AddLine();
    C2DCurveShape* open = AddCurve(C2DCurveShape::kOpen);
    struct Case {
        int kind;
        int type;
    };
    std::vector<CDesignObject*> rects;
    // One round per surface kind. Walls and ceilings from earlier rounds stay in the scene, and
    // the undo check at the end relies on that.
    for (const Case& c :
         {Case{kRaiseWall, kWallObjectType}, Case{kRaiseCeiling, kCeilingObjectType},
          Case{kRaiseFloor, kFloorObjectType}}) {
        SCOPED_TRACE(c.kind);
        // Two fresh rectangles each round, so only they get raised; after the loop, rects holds
        // the floor round's pair.
        rects = {AddRect({100, 100, 300, 200}), AddRect({400, 100, 450, 180})};
        // Generation resets the edit mode to kNone, so the mode is set again each round.
        doc->SetEditMode(EditMode::kShapesMixedSelected);

        Raising().OnGenerate(c.kind);
        // Each kind makes its own object type, so the count is 2 in every round despite the
        // surfaces left by earlier rounds.
        ASSERT_EQ(Count(c.type), 2u);
        EXPECT_TRUE(scene->Objects(kRectShapeType).empty());
        EXPECT_TRUE(scene->Selected(kRectShapeType).empty());
        EXPECT_EQ(scene->Objects(kLineShapeType), std::vector<CDesignObject*>{line});
        EXPECT_EQ(scene->Objects(kCurveShapeType), std::vector<CDesignObject*>{open});
        // The open curve is neither raised nor deselected; only the consumed rectangles leave the
        // selection.
        EXPECT_EQ(scene->Selected(kCurveShapeType), std::vector<CDesignObject*>{open});
        EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
        // The selection is walked from its newest shape.
        EXPECT_TRUE(
            SameRing(raising_test::StoredOutline(scene->Objects(c.type)[0]),
                     {Stored(400, 100), Stored(450, 100), Stored(450, 180), Stored(400, 180)}))
            << PrintRing(raising_test::StoredOutline(scene->Objects(c.type)[0]));
        // The older rectangle, 200 by 100 at (100, 100), is raised second.
        EXPECT_TRUE(
            SameRing(raising_test::StoredOutline(scene->Objects(c.type)[1]),
                     {Stored(100, 100), Stored(300, 100), Stored(300, 200), Stored(100, 200)}));
    }
    // The default stored limits of 130 over 0 let the wall round pass without a warning.
    EXPECT_TRUE(messages.empty());

    // One undo takes both floors and brings both rectangles back.
    doc->Undo();
    EXPECT_EQ(Count(kFloorObjectType), 0u);
    // The ceilings come from an earlier OnGenerate, so their survival shows that each generate is
    // its own undo step.
    EXPECT_EQ(Count(kCeilingObjectType), 2u);
    // The restored order is not part of the check, so both lists are sorted by pointer before
    // comparing.
    std::vector<CDesignObject*> back = scene->Objects(kRectShapeType);
    std::sort(back.begin(), back.end());
    std::sort(rects.begin(), rects.end());
    EXPECT_EQ(back, rects);
}

TEST_F(PlanSurfaceRaisingTest, ShapeWhoseOutlineMakesNothingStillGoesAndUndoBringsItBack) {
    // Thinner than a centimetre: its corners round to two points.
    C2DRectShape* sliver = AddRect({100, 100, 300, 100});
    C2DCircleShape* circle = AddShape(std::make_unique<C2DCircleShape>());
    circle->SetKind(C2DCircleShape::kCircle);
    circle->SetCentreRadius({500, 500}, 50);
    doc->SetEditMode(EditMode::kShapesMixedSelected);

    // Cleared so the check below sees only the caches invalidated by this run.
    planView.invalidatedCaches.clear();
    Raising().OnGenerate(kRaiseFloor);
    // Only the circle yields a floor; the sliver, with top equal to bottom, is removed anyway.
    EXPECT_EQ(Count(kFloorObjectType), 1u);
    EXPECT_TRUE(scene->Objects(kRectShapeType).empty());
    EXPECT_TRUE(scene->Objects(kCircleShapeType).empty());
    // The shapes left the lines the grow tool works from.
    EXPECT_TRUE(std::any_of(planView.invalidatedCaches.begin(), planView.invalidatedCaches.end(),
                            CLineSegmentCache::DependsOnType));
    // The circle's outline runs round it once, no point twice.
    const std::vector<CVector2D> round =
        raising_test::StoredOutline(scene->Objects(kFloorObjectType)[0]);
    // More than eight points means the circle is sampled along its curve rather than replaced by a
    // few corners.
    EXPECT_GT(round.size(), 8u);
    for (const CVector2D& p : round) {
        // The plan centre (500, 500) is stored as (500, -500); every point lies within 1 of the
        // radius 50.
        EXPECT_NEAR((p - CVector2D(500, -500)).GetLength(), 50.0, 1.0);
    }

    doc->Undo();
    // Undo puts back the very same shape objects, compared by pointer.
    EXPECT_EQ(scene->Objects(kRectShapeType), std::vector<CDesignObject*>{sliver});
    EXPECT_EQ(scene->Objects(kCircleShapeType), std::vector<CDesignObject*>{circle});
    EXPECT_EQ(Count(kFloorObjectType), 0u);
}

TEST_F(PlanSurfaceRaisingTest, ClosedChainLosesTheStraightThroughPointsOfItsOutline) {
    // Round a 200 x 100 box, the top side in two lines.
    const std::vector<POINT> corners = {{0, 0}, {100, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}};
    auto chain = std::make_unique<C2DChainShape>();
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        auto line = std::make_unique<C2DLineShape>();
        line->SetPoints(corners[i], corners[i + 1]);
        // Both ends are marked joined, so the five lines form one closed chain.
        line->SetJoinedEnds(C2DShape::kEndJoined | C2DShape::kStartJoined);
        // The member lines are added unselected; only the chain itself is selected, which matches
        // kChainSelected.
        chain->AddLast(AddShape(std::move(line), false));
    }
    AddShape(std::move(chain));
    doc->SetEditMode(EditMode::kChainSelected);
    ASSERT_TRUE(Raising().CanGenerate());

    Raising().OnGenerate(kRaiseFloor);
    ASSERT_EQ(Count(kFloorObjectType), 1u);
    const std::vector<CVector2D> floor =
        raising_test::StoredOutline(scene->Objects(kFloorObjectType)[0]);
    // Four corners remain, because the through point at (100, 0) is dropped.
    EXPECT_TRUE(SameRing(floor, {Stored(0, 0), Stored(200, 0), Stored(200, 100), Stored(0, 100)}))
        << PrintRing(floor);
    EXPECT_TRUE(scene->Objects(kChainShapeType).empty());
}

TEST_F(PlanSurfaceRaisingTest, WallsNeedTheStoredTopAboveTheBottom) {
    AddRect({100, 100, 300, 200});
    AddSurfaces(kRaiseFloor, {kSquare});
    // A selected floor gives OnAddAnother a surface to copy, so the call reaches the limit check
    // instead of doing nothing.
    scene->SelectObject(kFloorObjectType, scene->Objects(kFloorObjectType).back());
    // The bar would allow a wall; the stored limits do not.
    doc->SetWallValues(40.0, 40.0, 0.0);
    doc->SetEditMode(EditMode::kRectangleSelected);
    // A top of 40 equal to a bottom of 40 is enough to refuse. Generate and add-another each show
    // the same message once.
    Raising().OnGenerate(kRaiseWall);
    Raising().OnAddAnother(kRaiseWall);
    EXPECT_EQ(messages, (std::vector<std::string>{"下限值高於上限值!", "下限值高於上限值!"}));
    EXPECT_EQ(Count(kRectShapeType), 1u);
    EXPECT_EQ(Count(kWallObjectType), 0u);
    // A refused raise leaves the rectangle and the edit mode as they were.
    EXPECT_EQ(doc->GetEditMode(), EditMode::kRectangleSelected);

    // Floors and ceilings do not use the limits.
    messages.clear();
    Raising().OnGenerate(kRaiseCeiling);
    EXPECT_TRUE(messages.empty());
    // The same limits still allow a ceiling, which consumes the rectangle.
    EXPECT_EQ(Count(kCeilingObjectType), 1u);
    EXPECT_EQ(Count(kRectShapeType), 0u);
}

TEST_F(PlanSurfaceRaisingTest, GenerateIsOfferedOnlyForASingleClosedShapeSelection) {
    C2DRectShape* rect = AddRect({100, 100, 300, 200});
    auto fullCircle = std::make_unique<C2DCircleShape>();
    fullCircle->SetKind(C2DCircleShape::kCircle);
    fullCircle->SetCentreRadius({500, 500}, 50);
    C2DCircleShape* circle = AddShape(std::move(fullCircle));
    C2DCurveShape* curve = AddCurve(C2DCurveShape::kOpen);
    struct Case {
        int mode;
        bool offered;
    };
    // Only a single closed shape is offered. A plural rectangle selection, a chain, an open curve,
    // mixed shapes and no mode are refused.
    for (const Case& c :
         {Case{EditMode::kRectangleSelected, true}, Case{EditMode::kRectanglesSelected, false},
          Case{EditMode::kFullCircleSelected, true}, Case{EditMode::kArcSelected, true},
          Case{EditMode::kCurveSelected, false}, Case{EditMode::kChainSelected, false},
          Case{EditMode::kShapesMixedSelected, false}, Case{EditMode::kNone, false}}) {
        // kArcSelected is offered here because the circle is still a full circle; the shape's kind
        // decides, not the mode name alone.
        doc->SetEditMode(c.mode);
        EXPECT_EQ(Raising().CanGenerate(), c.offered) << c.mode;
    }
    // Closing the same curve with straight ends makes the curve mode offered.
    curve->SetCloseMode(C2DCurveShape::kClosedStraight);
    doc->SetEditMode(EditMode::kCurveSelected);
    EXPECT_TRUE(Raising().CanGenerate());
    // An open arc cannot be raised.
    circle->SetKind(C2DCircleShape::kArc);
    doc->SetEditMode(EditMode::kArcSelected);
    EXPECT_FALSE(Raising().CanGenerate());
    // With the rectangle deselected, the rectangle mode alone is not enough.
    scene->DeselectObject(kRectShapeType, rect);
    doc->SetEditMode(EditMode::kRectangleSelected);
    EXPECT_FALSE(Raising().CanGenerate());
}

TEST_F(PlanSurfaceRaisingTest, AddAnotherAsksWithTheCountsAndCopiesEveryOutline) {
    // Two walls and one floor, the counts the question below names.
    AddSurfaces(kRaiseWall, {kSquare, kTriangle});
    AddSurfaces(kRaiseFloor, {kSquare});
    auto* wall = static_cast<CWallObject*>(scene->Objects(kWallObjectType)[0]);
    // A non-unit scale shows whether copies keep the scale of their source.
    wall->SetScale(2.0f, 1.0f, 3.0f);
    for (const int type : {kWallObjectType, kFloorObjectType}) {
        for (CDesignObject* object : scene->Objects(type)) {
            scene->SelectObject(type, object);
        }
    }
    doc->SetEditMode(EditMode::kSurfacesMixedSelected);
    // The copies take the bar's bottom, 30, as their height.
    SetWallBar("90", "30");

    std::vector<std::string> asked;
    PromptAnswer answer = PromptAnswer::Cancel;
    // Every prompt is recorded and answered with the current answer, so the first call is
    // cancelled and the second accepted.
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        asked.push_back(request.text);
        EXPECT_EQ(request.buttons, PromptButtons::OkCancel);
        return answer;
    });
    Raising().OnAddAnother(kRaiseFloor);
    // Cancel makes no copy; only the original floor remains.
    EXPECT_EQ(Count(kFloorObjectType), 1u);

    answer = PromptAnswer::Ok;
    Raising().OnAddAnother(kRaiseFloor);
    const std::string question = "已選取了 2 面牆， 1 面地板，您確定要新增地板?";
    EXPECT_EQ(asked, (std::vector<std::string>{question, question}));
    // Three copies are added after the original floor.
    ASSERT_EQ(Count(kFloorObjectType), 4u);
    const std::vector<CDesignObject*>& floors = scene->Objects(kFloorObjectType);
    // Walls first, then floors; each copy at the bar's height, unselected.
    const std::vector<std::vector<CVector2D>> outlines = {kSquare, kTriangle, kSquare};
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        // floors[0] is the original floor; the copies start at index 1, walls first and then
        // floors.
        const auto* made = static_cast<const CWallObject*>(floors[i + 1]);
        EXPECT_TRUE(SameRing(raising_test::StoredOutline(made), outlines[i]))
            << i << ": " << PrintRing(raising_test::StoredOutline(made));
        EXPECT_FLOAT_EQ(made->GetPosition().y, 30.0f);
        EXPECT_EQ(made->IsSelected(), 0);
    }
    // The first copy came from the scaled wall and keeps its (2, 1, 3) scale.
    const std::array<float, 3>& scale = static_cast<const CWallObject*>(floors[1])->GetScale();
    EXPECT_FLOAT_EQ(scale[0], 2.0f);
    EXPECT_FLOAT_EQ(scale[1], 1.0f);
    EXPECT_FLOAT_EQ(scale[2], 3.0f);
    // Only the original floor stays selected, because copies are made unselected.
    EXPECT_EQ(scene->Selected(kFloorObjectType).size(), 1u);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kSurfacesMixedSelected);

    // Each copy is a step of its own.
    doc->Undo();
    // One undo removes only the last copy, taking the count from 4 to 3.
    EXPECT_EQ(Count(kFloorObjectType), 3u);
}

TEST_F(PlanSurfaceRaisingTest, AddAnotherWithNoSurfaceSelectedAsksNothing) {
    // The floor made through the capture is not selected, and the rectangle is not a surface, so
    // there is nothing to copy.
    AddSurfaces(kRaiseFloor, {kSquare});
    AddRect({100, 100, 300, 200});
    for (const int kind : {kRaiseWall, kRaiseCeiling, kRaiseFloor}) {
        Raising().OnAddAnother(kind);
    }
    // No prompt or message appears for any of the three kinds.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Count(kFloorObjectType), 1u);
    EXPECT_EQ(Count(kWallObjectType) + Count(kCeilingObjectType), 0u);
    // With no walls selected, the count text is empty.
    EXPECT_EQ(Raising().FormatSelectedCount(kWallObjectType), "");
}

}  // namespace
