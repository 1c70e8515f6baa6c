#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "DocumentFixture.h"
#include "document/EditMode.h"
#include "objects/2DCircleShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DShapeSet.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Where a shape lies: its geometry record's values.
std::array<int32_t, 8> PlaceOf(const CDesignObject* shape) {
    return shape->CopyGeometry()->values;
}

bool Holds(const std::vector<CDesignObject*>& list, const CDesignObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// A scene whose base drawing is two lines and a rectangle, beside a line
// of the user's own.
class BaseDrawingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        first = AddMember(kLineShapeType, Line({0, 0}, {100, 0}));
        second = AddMember(kLineShapeType, Line({100, 0}, {100, 100}));
        auto* rect = new C2DRectShape();
        rect->SetRect(RECT{200, 0, 300, 100});
        frame = AddMember(kRectShapeType, rect);
        own = Line({0, 200}, {100, 200});
        scene->AddObjectIfAbsent(kLineShapeType, own);
    }

    static C2DLineShape* Line(POINT a, POINT b) {
        auto* line = new C2DLineShape();
        line->SetPoints(a, b);
        return line;
    }
    CDesignObject* AddMember(int type, CDesignObject* shape) {
        scene->AddObjectIfAbsent(type, shape);
        scene->BaseDrawing().Add(shape);
        return shape;
    }

    CDesignObject* first = nullptr;
    CDesignObject* second = nullptr;
    CDesignObject* frame = nullptr;
    CDesignObject* own = nullptr;
};

TEST_F(BaseDrawingTest, ASelectedBaseDrawingCountsAsOneObjectOfItsOwnKind) {
    scene->BaseDrawing().SetSelected(1);
    EXPECT_EQ(scene->UpdateSelectionEditMode(), EditMode::kBaseDrawingSelected);
    EXPECT_EQ(doc->GetEditMode(), 810);
    EXPECT_EQ(scene->CountSelectedPlanObjects(), 1);
    EXPECT_FALSE(scene->HasMixedSelection());

    // With a shape of the user's own it is a mixed selection.
    scene->SelectObject(kLineShapeType, own);
    EXPECT_TRUE(scene->HasMixedSelection());
    EXPECT_EQ(scene->CountSelectedPlanObjects(), 2);
    EXPECT_EQ(scene->UpdateSelectionEditMode(), EditMode::kMixedSelected);

    // A full refresh lets go of it with the rest.
    scene->PruneSelectionLists();
    EXPECT_EQ(scene->BaseDrawing().IsSelected(), 0);
    EXPECT_EQ(first->IsSelected(), 0);
    EXPECT_EQ(scene->UpdateSelectionEditMode(), EditMode::kNone);
}

TEST_F(BaseDrawingTest, DeletingItTakesEveryMemberAndUndoGivesThemBackAsShapes) {
    // Not selected: nothing goes.
    doc->DeleteSelectedPlanShapes();
    EXPECT_EQ(scene->BaseDrawing().GetMembers().size(), 3u);

    scene->BaseDrawing().SetSelected(1);
    planView.invalidatedCaches.clear();
    doc->BeginUndoGroup();
    doc->DeleteSelectedPlanShapes();
    doc->EndUndoGroup();
    EXPECT_TRUE(scene->BaseDrawing().GetMembers().empty());
    EXPECT_EQ(scene->Objects(kLineShapeType), std::vector<CDesignObject*>{own});
    EXPECT_TRUE(scene->Objects(kRectShapeType).empty());
    EXPECT_NE(std::find(planView.invalidatedCaches.begin(), planView.invalidatedCaches.end(),
                        kBaseDrawingType),
              planView.invalidatedCaches.end());

    doc->Undo();
    for (const auto& [type, shape] :
         {std::pair{kLineShapeType, first}, std::pair{kLineShapeType, second},
          std::pair{kRectShapeType, frame}}) {
        EXPECT_TRUE(Holds(scene->Objects(type), shape));
        // Drawn and hit as shapes of their own: no set holds them now.
        EXPECT_EQ(shape->IsInShapeSet(), 0);
        EXPECT_EQ(shape->IsSelected(), 0);
    }
    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 3u);

    doc->Redo();
    EXPECT_EQ(scene->Objects(kLineShapeType), std::vector<CDesignObject*>{own});
    EXPECT_TRUE(scene->Objects(kRectShapeType).empty());
}

// A drag or nudge moves the selected base drawing with every member, and
// one undo puts them all back, together with the other moved shapes.
TEST_F(BaseDrawingTest, MovingItMovesEveryMemberAndOneUndoPutsThemBack) {
    const CDesignObject* shapes[] = {first, second, frame, own};
    std::map<const CDesignObject*, std::array<int32_t, 8>> start;
    for (const CDesignObject* shape : shapes) {
        start[shape] = PlaceOf(shape);
    }
    const auto expectAt = [&](const char* when, int dx, int dy, bool drawingMoves) {
        SCOPED_TRACE(when);
        // Lines and rectangles: both corner points shift.
        const std::array<int32_t, 4> shift = {dx, dy, dx, dy};
        for (const CDesignObject* shape : shapes) {
            std::array<int32_t, 8> expected = start[shape];
            if (shape == own || drawingMoves) {
                for (std::size_t i = 0; i < shift.size(); ++i) {
                    expected[i] += shift[i];
                }
            }
            EXPECT_EQ(PlaceOf(shape), expected);
        }
    };

    scene->BaseDrawing().SetSelected(1);
    scene->SelectObject(kLineShapeType, own);
    planView.invalidatedCaches.clear();
    // A drag of two steps is one edit.
    doc->BeginEditSnapshot(4);
    scene->TransformSelection({30.0f, 0.0f, -20.0f, 0.0f, 0.0f, 0.0f});
    scene->TransformSelection({5.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f});
    doc->EndEditSnapshot(4);
    expectAt("moved", 35, -10, true);
    EXPECT_NE(std::find(planView.invalidatedCaches.begin(), planView.invalidatedCaches.end(),
                        kBaseDrawingType),
              planView.invalidatedCaches.end());
    EXPECT_EQ(doc->GetDesignModified(), 1);

    doc->Undo();
    expectAt("undone", 0, 0, true);
    EXPECT_TRUE(doc->IsUndoEmpty());
    doc->Redo();
    expectAt("redone", 35, -10, true);

    // Not selected, it stays where it is while the own line moves.
    doc->Undo();
    scene->BaseDrawing().SetSelected(0);
    doc->BeginEditSnapshot(4);
    scene->TransformSelection({30.0f, 0.0f, -20.0f, 0.0f, 0.0f, 0.0f});
    doc->EndEditSnapshot(4);
    expectAt("own line alone", 30, -20, false);
    doc->Undo();
    expectAt("own line back", 0, 0, false);
}

// Selected alone it is one plan object, so its move is recorded and undone.
TEST_F(BaseDrawingTest, AMoveOfTheDrawingAloneIsUndone) {
    scene->BaseDrawing().SetSelected(1);
    const std::array<int32_t, 8> before = PlaceOf(frame);
    doc->BeginEditSnapshot(4);
    scene->TransformSelection({0.0f, 0.0f, 40.0f, 0.0f, 0.0f, 0.0f});
    doc->EndEditSnapshot(4);
    EXPECT_NE(PlaceOf(frame), before);
    ASSERT_FALSE(doc->IsUndoEmpty());
    doc->Undo();
    EXPECT_EQ(PlaceOf(frame), before);
    EXPECT_EQ(PlaceOf(first), (std::array<int32_t, 8>{0, 0, 100, 0}));
}

}  // namespace
