/*
 * Tests point picking and click selection on the plan against the fixture's room, its floor and
 * ceiling, an upper wall and lines added here. PickObjectAt returns the object and kind under a
 * point by a fixed priority, SelectByClick turns that hit into a selection, replacing it on a
 * plain click and toggling it with ctrl, and IsOnSelection tells whether a press lands on what is
 * already selected. Hidden layers, show2DState and level heights decide what each call can reach,
 * so every test sets them before it picks.
 */
#include "plan2d/PlanPick.h"

#include <gtest/gtest.h>

#include "PlanPickingFixture.h"
#include "document/EditMode.h"
#include "objects/2DGroupShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DShapeSet.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanLayerBits.h"

namespace {

class PlanPickTest : public PlanPickingTest {};

// The left side of the ground storey's room, y down on the plan.
constexpr POINT kOnLeftSide{0, -150};

// Each hidden layer lets the pick fall one step further, from wall to ceiling to floor; x 200 lies
// off every side, so the pick there gives a null object and kNothing.
TEST_F(PlanPickTest, WallsGoBeforeCeilingsAndCeilingsBeforeFloors) {
    PlanPick pick = PickObjectAt(*doc, kOnLeftSide);
    EXPECT_EQ(pick.object, room);
    EXPECT_EQ(pick.kind, kWallObjectType);
    HideLayers(PlanLayer::kWalls);
    pick = PickObjectAt(*doc, kOnLeftSide);
    EXPECT_EQ(pick.object, ceiling);
    EXPECT_EQ(pick.kind, kCeilingObjectType);
    HideLayers(PlanLayer::kCeilings);
    EXPECT_EQ(PickObjectAt(*doc, kOnLeftSide).object, floor);
    const PlanPick none = PickObjectAt(*doc, POINT{200, -150});
    EXPECT_EQ(none.object, nullptr);
    EXPECT_EQ(none.kind, PlanPick::kNothing);
}

TEST_F(PlanPickTest, ClickSelectsOnlyTheHitAndCtrlToggles) {
    ASSERT_TRUE(SelectByClick(*doc, false, kOnLeftSide));
    EXPECT_EQ(scene->Selected(kWallObjectType), std::vector<CDesignObject*>{room});

    HideLayers(PlanLayer::kWalls);
    ASSERT_TRUE(SelectByClick(*doc, false, kOnLeftSide));
    EXPECT_TRUE(scene->Selected(kWallObjectType).empty());
    EXPECT_EQ(room->IsSelected(), 0);
    EXPECT_EQ(scene->Selected(kCeilingObjectType), std::vector<CDesignObject*>{ceiling});

    // Setting show2DState to -1 makes walls pickable again; the ctrl click then adds the room
    // beside the selected ceiling, and the second ctrl click takes it off again.
    doc->Settings().show2DState = -1;
    ASSERT_TRUE(SelectByClick(*doc, true, kOnLeftSide));
    EXPECT_EQ(scene->Selected(kWallObjectType), std::vector<CDesignObject*>{room});
    EXPECT_EQ(scene->Selected(kCeilingObjectType), std::vector<CDesignObject*>{ceiling});
    ASSERT_TRUE(SelectByClick(*doc, true, kOnLeftSide));
    EXPECT_TRUE(scene->Selected(kWallObjectType).empty());

    // A miss changes nothing.
    EXPECT_FALSE(SelectByClick(*doc, false, POINT{200, -150}));
    EXPECT_EQ(scene->Selected(kCeilingObjectType), std::vector<CDesignObject*>{ceiling});
}

TEST_F(PlanPickTest, TheBaseDrawingIsHitBeforeAllElseAndOnlyAsAWhole) {
    // Both lines share the same points, so only the base drawing's precedence decides which one a
    // pick at kOnBoth returns.
    const auto addLine = [this](bool member) {
        auto* line = new C2DLineShape();
        line->SetPoints(POINT{600, 50}, POINT{800, 50});
        scene->AddObjectIfAbsent(kLineShapeType, line);
        if (member) {
            scene->BaseDrawing().Add(line);
        }
        return line;
    };
    C2DLineShape* member = addLine(true);
    C2DLineShape* own = addLine(false);
    C2DShapeSet* drawing = &scene->BaseDrawing();
    constexpr POINT kOnBoth{700, 50};

    PlanPick pick = PickObjectAt(*doc, kOnBoth);
    EXPECT_EQ(pick.object, drawing);
    EXPECT_EQ(pick.kind, kBaseDrawingType);

    // The click selects the drawing as a whole, which marks its member line, while the line of the
    // user's own on the same spot stays unselected.
    ASSERT_TRUE(SelectByClick(*doc, false, kOnBoth));
    EXPECT_EQ(member->IsSelected(), 1);
    EXPECT_EQ(own->IsSelected(), 0);
    EXPECT_EQ(scene->UpdateSelectionEditMode(), EditMode::kBaseDrawingSelected);
    EXPECT_EQ(PickObjectAt(*doc, kOnBoth, true).object, drawing) << "a press keeps it";
    // A ctrl click on the selected drawing toggles it off, and the edit mode falls back to none.
    ASSERT_TRUE(SelectByClick(*doc, true, kOnBoth));
    EXPECT_EQ(drawing->IsSelected(), 0);
    EXPECT_EQ(scene->UpdateSelectionEditMode(), EditMode::kNone);

    // With its layer hidden the drawing's lines are not hit as lines.
    HideLayers(PlanLayer::kDxfDrawing);
    EXPECT_EQ(PickObjectAt(*doc, kOnBoth).object, own);
    // The test created this line, so it takes it out of the scene before deleting it; the scene
    // then holds no pointer to freed memory.
    scene->RemoveObject(kLineShapeType, own);
    delete own;
    EXPECT_EQ(PickObjectAt(*doc, kOnBoth).object, nullptr);

    // Shown, but on the upper storey.
    doc->Settings().show2DState = -1;
    EXPECT_EQ(PickObjectAt(*doc, kOnBoth).object, drawing);
    // A level height of 400 puts the member on the upper storey, so the drawing is no longer hit
    // although its layer is shown.
    member->SetLevelHeight(400.0);
    EXPECT_EQ(PickObjectAt(*doc, kOnBoth).object, nullptr);
}

// No point picks a group, yet a press on a member of a selected group, of
// a nested one too, lands on the selection, so that a drag moves the group;
// the same group unselected, or a press beside it, does not.
TEST_F(PlanPickTest, APressOnAMemberOfASelectedGroupIsOnTheSelection) {
    const auto addLine = [this](int x1, int y1, int x2, int y2) {
        auto* line = new C2DLineShape();
        line->SetPoints(POINT{x1, y1}, POINT{x2, y2});
        scene->AddObjectIfAbsent(kLineShapeType, line);
        return line;
    };
    C2DLineShape* first = addLine(2000, 100, 2200, 100);
    C2DLineShape* second = addLine(2000, 300, 2200, 300);
    auto* inner = new C2DGroupShape();
    inner->Add(second);
    auto* group = new C2DGroupShape();
    group->Add(first);
    group->Add(inner);
    scene->AddObjectIfAbsent(kGroupShapeType, group);

    // The first line lies at y 100 and the nested one at y 300; y 200 falls between them, inside
    // the group's span but on neither line, so it is not on the selection.
    const struct {
        POINT at;
        bool selected;
        bool onSelection;
    } cases[] = {
        {{2100, 100}, true, true},   {{2100, 300}, true, true},   {{2100, 200}, true, false},
        {{2100, 100}, false, false}, {{2100, 300}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " " << c.selected);
        if (c.selected) {
            scene->SelectObject(kGroupShapeType, group);
        } else {
            scene->DeselectObject(kGroupShapeType, group);
        }
        // The group itself is never returned by a pick; only IsOnSelection reports a press on one
        // of its members.
        EXPECT_EQ(PickObjectAt(*doc, c.at).object, nullptr);
        EXPECT_EQ(IsOnSelection(*doc, c.at), c.onSelection);
    }
}

}  // namespace
