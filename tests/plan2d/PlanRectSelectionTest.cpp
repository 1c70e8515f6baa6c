/*
 * Tests rectangle selection: SelectInRectangle takes two corners in stored form, y positive down
 * the plan, and a callback that receives the mask of caught kinds when more than one kind is
 * caught and returns the mask to keep, or nullopt to keep nothing. It returns false when the
 * release is on the anchor and leaves selection, mode and 3D view untouched; otherwise it replaces
 * the selection and sets an edit mode derived from what was kept. A second fixture adds
 * base-drawing lines beside the room to check that the drawing is caught only as one object of its
 * own kind.
 */
#include "plan2d/PlanRectSelection.h"

#include <gtest/gtest.h>

#include "PlanPickingFixture.h"
#include "document/EditMode.h"
#include "foundation/DialogSeam.h"
#include "objects/2DLineShape.h"
#include "objects/2DShapeSet.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/ObjectKindFilter.h"
#include "plan2d/PlanKindQuestion.h"
#include "plan2d/PlanLayerBits.h"

namespace {

// Uses the picking fixture's room, floor, ceiling, upper wall and HideLayers.
class PlanRectSelectionTest : public PlanPickingTest {
protected:
    // Drags in stored form and answers the kind filter with keep.
    bool Drag(CVector2D from, CVector2D to, std::optional<uint32_t> keep = std::nullopt) {
        // The callback records each mask it is offered and answers with keep; nullopt stands for a
        // cancelled filter.
        return CPlanRectSelection(*doc).SelectInRectangle(from, to, [&](uint32_t kinds) {
            offered.push_back(kinds);
            return keep;
        });
    }

    // One entry per question to the kind filter; empty means the filter was never asked.
    std::vector<uint32_t> offered;
};

// Equal corners give a rectangle of no size: the call returns false and the earlier wall selection
// and its mode stay.
TEST_F(PlanRectSelectionTest, ReleaseOnTheAnchorOnlyEndsTheBand) {
    scene->SelectObject(kWallObjectType, room);
    doc->SetEditMode(EditMode::kWallSelected);
    EXPECT_FALSE(Drag({50, 50}, {50, 50}));
    EXPECT_EQ(scene->Selected(kWallObjectType), std::vector<CDesignObject*>{room});
    EXPECT_EQ(doc->GetEditMode(), EditMode::kWallSelected);
    EXPECT_TRUE(view3D.hints.empty());
}

// A drag over empty ground still counts: the old selection is cleared, the mode drops to none and
// the 3D view gets one full refresh hint.
TEST_F(PlanRectSelectionTest, EmptyRectangleSelectsNothing) {
    EXPECT_TRUE(Drag({100, 100}, {200, 200}));
    EXPECT_FALSE(doc->HasAnySelection());
    EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(view3D.hints, std::vector<int>{kFullRefreshHint});
}

// x from -10 to 10 and stored y 100 to 200 surround the room's left side at plan point (0, -150),
// where wall, floor and ceiling all lie, so three kinds are offered; keeping only walls leaves the
// floor unselected and makes the room the picked wall.
TEST_F(PlanRectSelectionTest, MixedCatchAsksWhichKindsToKeep) {
    // Across the left side: the wall, the floor and the ceiling.
    EXPECT_TRUE(Drag({-10, 100}, {10, 200}, PlanLayer::kWalls));
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], PlanLayer::kWalls | PlanLayer::kFloors | PlanLayer::kCeilings);
    EXPECT_EQ(scene->Selected(kWallObjectType), std::vector<CDesignObject*>{room});
    EXPECT_TRUE(scene->Selected(kFloorObjectType).empty());
    EXPECT_EQ(floor->IsSelected(), 0);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kWallSelected);
    EXPECT_EQ(doc->GetPickedObject(CHousDoc::PickedKind::Wall), room);
}

// Cancelling the filter keeps none of the caught objects, not all of them.
TEST_F(PlanRectSelectionTest, CancelledKindFilterLeavesNothingSelected) {
    EXPECT_TRUE(Drag({-10, 100}, {10, 200}, std::nullopt));
    EXPECT_FALSE(doc->HasAnySelection());
    EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
}

// The plan asks through the kind dialog: it offers the caught kinds, keeps
// what stays ticked, keeps nothing on Cancel, and keeps everything when no
// dialog can be shown.
TEST_F(PlanRectSelectionTest, KindDialogDecidesWhatAMixedCatchKeeps) {
    // Each case gives whether a dialog can run, its OK or Cancel answer, the boxes it unticks, and
    // the kinds and mode expected afterwards.
    const uint32_t surfaces = PlanLayer::kWalls | PlanLayer::kFloors | PlanLayer::kCeilings;
    struct Case {
        const char* name;
        bool runner;
        bool ok;
        std::vector<uint32_t> untick;
        uint32_t keptKinds;
        int mode;
    };
    const Case cases[] = {
        {"no dialog", false, false, {}, surfaces, EditMode::kSurfacesMixedSelected},
        {"floors and ceilings unticked",
         true,
         true,
         {PlanLayer::kFloors, PlanLayer::kCeilings},
         PlanLayer::kWalls,
         EditMode::kWallSelected},
        {"all kept", true, true, {}, surfaces, EditMode::kSurfacesMixedSelected},
        {"cancelled", true, false, {PlanLayer::kFloors}, 0, EditMode::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> given;
        // The runner is installed only for this iteration; an empty DialogRunner stands for a plan
        // that cannot show the dialog, which AskKindsToKeep answers by keeping every caught kind.
        CScopedDialogRunner<CObjectKindFilter> dialog(
            c.runner ? DialogRunner<CObjectKindFilter>([&](CObjectKindFilter& filter) {
                given.push_back(filter.GetKindMask());
                const auto& kinds = CObjectKindFilter::GetKinds();
                // SetTicked takes an index into GetKinds, so each bit to untick is matched to its
                // index first.
                for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
                    for (const uint32_t bits : c.untick) {
                        if (kinds[kind].bits == bits) {
                            filter.SetTicked(kind, false);
                        }
                    }
                }
                return c.ok;
            })
                     : DialogRunner<CObjectKindFilter>());
        EXPECT_TRUE(
            CPlanRectSelection(*doc).SelectInRectangle({-10, 100}, {10, 200}, AskKindsToKeep));
        // The dialog opens once, offered the three surface kinds, and not at all when no runner
        // exists.
        EXPECT_EQ(given, c.runner ? std::vector<uint32_t>{surfaces} : std::vector<uint32_t>{});
        EXPECT_EQ(!scene->Selected(kWallObjectType).empty(),
                  (c.keptKinds & PlanLayer::kWalls) != 0);
        EXPECT_EQ(!scene->Selected(kFloorObjectType).empty(),
                  (c.keptKinds & PlanLayer::kFloors) != 0);
        EXPECT_EQ(!scene->Selected(kCeilingObjectType).empty(),
                  (c.keptKinds & PlanLayer::kCeilings) != 0);
        EXPECT_EQ(doc->GetEditMode(), c.mode);
    }
}

// Corners given in reverse order catch the same three surfaces, and keeping them all gives the
// mixed-surfaces mode rather than any single kind's.
TEST_F(PlanRectSelectionTest, SurfacesCaughtTogetherKeepTheirMixedMode) {
    EXPECT_TRUE(
        Drag({10, 200}, {-10, 100}, PlanLayer::kWalls | PlanLayer::kFloors | PlanLayer::kCeilings));
    EXPECT_EQ(doc->GetEditMode(), EditMode::kSurfacesMixedSelected);
}

// With floors and ceilings hidden only walls are caught, so the filter is not asked; the upper
// wall lies inside the rectangle but on the other storey.
TEST_F(PlanRectSelectionTest, HiddenLayersAndOtherFloorsAreNotCaught) {
    HideLayers(PlanLayer::kFloors | PlanLayer::kCeilings);
    // Around both rooms: the upper one lies on the other storey.
    EXPECT_TRUE(Drag({-50, -50}, {1500, 400}));
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(scene->Selected(kWallObjectType), std::vector<CDesignObject*>{room});
    EXPECT_EQ(upperWall->IsSelected(), 0);
    EXPECT_TRUE(scene->Selected(kFloorObjectType).empty());
    EXPECT_EQ(doc->GetEditMode(), EditMode::kWallSelected);
}

// Right of the room, the base drawing: two lines at stored heights 50 and
// 150; above them, at 250, a line of the user's own.
class PlanRectBaseDrawingTest : public PlanRectSelectionTest {
protected:
    void SetUp() override {
        PlanRectSelectionTest::SetUp();
        near = AddLine(600, 50, true);
        far = AddLine(600, 150, true);
        own = AddLine(600, 250, false);
    }

    C2DLineShape* AddLine(int x, int storedY, bool member) {
        auto* line = new C2DLineShape();
        line->SetPoints(POINT{x, -storedY}, POINT{x + 200, -storedY});
        scene->AddObjectIfAbsent(kLineShapeType, line);
        if (member) {
            scene->BaseDrawing().Add(line);
        }
        return line;
    }

    C2DLineShape* near = nullptr;
    C2DLineShape* far = nullptr;
    C2DLineShape* own = nullptr;
};

TEST_F(PlanRectBaseDrawingTest, TheBaseDrawingIsCaughtAsOneObjectOfItsOwnKind) {
    constexpr int kDrawing = EditMode::kBaseDrawingSelected;
    constexpr int kNone = EditMode::kNone;
    struct Case {
        const char* name;
        CVector2D from, to;
        uint32_t hidden;
        double memberLevel;
        bool drawing, ownLine;
        int mode;
    };
    const Case cases[] = {
        {"one member crossed", {550, 40}, {850, 60}, 0, 0, true, false, kDrawing},
        {"the other member, backwards", {850, 160}, {550, 140}, 0, 0, true, false, kDrawing},
        {"between the members", {550, 70}, {850, 130}, 0, 0, false, false, kNone},
        {"only the own line", {550, 240}, {850, 260}, 0, 0, false, true, EditMode::kLineSelected},
        {"layer hidden", {550, 40}, {850, 60}, PlanLayer::kDxfDrawing, 0, false, false, kNone},
        {"on the upper storey", {550, 40}, {850, 60}, 0, 400.0, false, false, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each drag starts from a selected drawing and own line: the
        // rectangle replaces what was selected.
        doc->Settings().show2DState = -1;
        // show2DState -1 shows every layer again before this case's mask is hidden, so a layer
        // hidden in an earlier case does not carry over.
        HideLayers(c.hidden);
        near->SetLevelHeight(c.memberLevel);
        far->SetLevelHeight(c.memberLevel);
        // Starting each case with the drawing and the own line selected shows that the rectangle
        // replaces the selection instead of adding to it.
        scene->BaseDrawing().SetSelected(1);
        scene->SelectObject(kLineShapeType, own);
        offered.clear();

        EXPECT_TRUE(Drag(c.from, c.to));
        EXPECT_TRUE(offered.empty());
        // The drawing and both of its members are selected together or not at all, even when the
        // rectangle crosses only one of them.
        EXPECT_EQ(scene->BaseDrawing().IsSelected() != 0, c.drawing);
        EXPECT_EQ(near->IsSelected() != 0, c.drawing);
        EXPECT_EQ(far->IsSelected() != 0, c.drawing);
        EXPECT_EQ(own->IsSelected() != 0, c.ownLine);
        // Its members never enter the selection lists on their own.
        EXPECT_EQ(scene->Selected(kLineShapeType),
                  c.ownLine ? std::vector<CDesignObject*>{own} : std::vector<CDesignObject*>{});
        EXPECT_EQ(doc->GetEditMode(), c.mode);
    }
}

// Caught with a line of the user's own, the drawing is a kind of its own
// that the kind filter is asked about.
TEST_F(PlanRectBaseDrawingTest, CaughtWithOtherShapesItIsLeftToTheKindFilter) {
    // A rectangle from stored (550, 0) to (850, 300) crosses all three lines, so the filter is
    // offered lines and the drawing as two kinds.
    constexpr uint32_t kBoth = PlanLayer::kShapes | PlanLayer::kDxfDrawing;
    struct Case {
        const char* name;
        std::optional<uint32_t> keep;
        bool drawing, ownLine;
        int mode;
    };
    const Case cases[] = {
        {"both kept", kBoth, true, true, EditMode::kMixedSelected},
        {"lines kept", PlanLayer::kShapes, false, true, EditMode::kLineSelected},
        {"cancelled", std::nullopt, false, false, EditMode::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offered.clear();
        EXPECT_TRUE(Drag({550, 0}, {850, 300}, c.keep));
        EXPECT_EQ(offered, std::vector<uint32_t>{kBoth});
        EXPECT_EQ(scene->BaseDrawing().IsSelected() != 0, c.drawing);
        EXPECT_EQ(own->IsSelected() != 0, c.ownLine);
        EXPECT_EQ(doc->GetEditMode(), c.mode);
    }

    // The dialog has no box for the drawing: ticking every box it offers
    // still lets the drawing go.
    CScopedDialogRunner<CObjectKindFilter> dialog([](CObjectKindFilter&) { return true; });
    // The runner accepts without changing any box; the drawing has no box, so it is dropped and
    // only the own line stays selected.
    EXPECT_TRUE(CPlanRectSelection(*doc).SelectInRectangle({550, 0}, {850, 300}, AskKindsToKeep));
    EXPECT_EQ(scene->BaseDrawing().IsSelected(), 0);
    EXPECT_EQ(own->IsSelected(), 1);
}

}  // namespace
