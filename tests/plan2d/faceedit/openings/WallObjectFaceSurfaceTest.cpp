#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/DocumentFixture.h"
#include "objects/WallObject.h"
#include "plan2d/faceedit/openings/WallObjectFaceSurface.h"

namespace {

class WallObjectFaceSurfaceTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        planView.frame.wallBar = {{1002, "280"}, {1003, "0"}, {1004, "15"}};
        wall = scene->AddWallFromOutline({{0, 0}, {0, 400}, {400, 300}, {400, 0}});
        ASSERT_NE(wall, nullptr);
    }

    WallFaceItem& Add(int face, int kind, float y) {
        auto item = std::make_unique<WallFaceItem>(face, 0, kind);
        item->SetCorners({10.0f, y}, {50.0f, y + 40.0f});
        WallFaceItem& added = *item;
        wall->AddFaceItem(std::move(item));
        return added;
    }

    CWallObject* wall = nullptr;
};

TEST_F(WallObjectFaceSurfaceTest, TheFaceIsTheSurfacesOwn) {
    const CWallObjectFaceSurface surface(*wall);
    for (const int face : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(surface.GetFaceSize(face), wall->GetFaceSize(face));
        EXPECT_EQ(surface.GetFaceOrigin(face), wall->GetFaceOrigin(face));
    }
    // A side face is its outline edge long and the wall high.
    EXPECT_FLOAT_EQ(surface.GetFaceSize(2).x, 400.0f);
    EXPECT_FLOAT_EQ(surface.GetFaceSize(2).y, 280.0f);
    EXPECT_EQ(surface.GetOutline(), wall->GetOutline());
}

// The face's items are copied in the surface's order; replacing them gives
// the face exactly the copies handed in, each its own, and leaves the other
// faces' items as they were.
TEST_F(WallObjectFaceSurfaceTest, ReplacingTheFaceItemsLeavesTheOtherFaces) {
    WallFaceItem* otherFirst = &Add(3, WallFaceItem::kRectangle, 10.0f);
    Add(2, WallFaceItem::kRectangle, 10.0f).applied = 1;
    Add(2, WallFaceItem::kCircle, 100.0f);
    WallFaceItem* otherSecond = &Add(4, WallFaceItem::kRectangle, 20.0f);

    CWallObjectFaceSurface surface(*wall);
    std::vector<WallFaceItem> items = surface.CopyFaceItems(2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, WallFaceItem::kRectangle);
    EXPECT_EQ(items[0].applied, 1);
    EXPECT_EQ(items[1].kind, WallFaceItem::kCircle);

    items[0].deleted = 1;
    WallFaceItem& polygon = items.emplace_back(2, 1, WallFaceItem::kPolygon);
    polygon.outline = {{100.0f, 100.0f}, {150.0f, 100.0f}, {120.0f, 150.0f}};
    surface.ReplaceFaceItems(2, items);
    polygon.outline.clear();

    const std::vector<WallFaceItem*> face = wall->GetFaceItemsOf(2);
    ASSERT_EQ(face.size(), 3u);
    EXPECT_EQ(face[0]->deleted, 1);
    EXPECT_EQ(face[1]->kind, WallFaceItem::kCircle);
    EXPECT_EQ(face[2]->outline.size(), 3u);
    EXPECT_EQ(wall->GetFaceItemsOf(3), std::vector<WallFaceItem*>{otherFirst});
    EXPECT_EQ(wall->GetFaceItemsOf(4), std::vector<WallFaceItem*>{otherSecond});
    EXPECT_EQ(wall->GetFaceItems().size(), 5u);

    surface.ReplaceFaceItems(2, {});
    EXPECT_TRUE(wall->GetFaceItemsOf(2).empty());
    EXPECT_EQ(wall->GetFaceItems().size(), 2u);
}

// The straight wall 300 long and 20 thick, resized on its sheet 1.2 along
// its length, 1.1 in height and 1.5 across: the editor measures the long
// side 360 x 308 and the top 360 x 30, finds room for a hole at the far end
// of the side as drawn, and the items it leaves where they were go back
// exactly as the wall keeps them, while a new one is kept in the wall's
// own measure.
TEST_F(WallObjectFaceSurfaceTest, TheEditorMeasuresAResizedWallAsDrawn) {
    constexpr int kSide = 3;  // plan y 20, local x from plan x 300 down
    CWallObject* straight = scene->AddWallFromOutline({{0, 0}, {0, 20}, {300, 20}, {300, 0}});
    ASSERT_NE(straight, nullptr);
    auto added = std::make_unique<WallFaceItem>(kSide, 1, WallFaceItem::kRectangle);
    added->SetCorners({100.0f, 90.7f}, {190.1f, 200.9f});
    added->applied = 1;
    const WallFaceItem kept = *added;
    straight->AddFaceItem(std::move(added));
    straight->SetScale(1.2f, 1.1f, 1.5f);

    CWallObjectFaceSurface surface(*straight);
    EXPECT_NEAR(surface.GetFaceSize(kSide).x, 360.0f, 1e-3f);
    EXPECT_NEAR(surface.GetFaceSize(kSide).y, 308.0f, 1e-3f);
    EXPECT_NEAR(surface.GetFaceSize(0).x, 360.0f, 1e-3f);
    EXPECT_NEAR(surface.GetFaceSize(0).y, 30.0f, 1e-3f);
    // The caps are drawn from the outline as the plan shows it.
    ASSERT_EQ(surface.GetOutline().size(), 4u);
    EXPECT_NEAR(surface.GetOutline()[2].x, 360.0f, 1e-3f);
    EXPECT_NEAR(surface.GetOutline()[2].y, -30.0f, 1e-3f);

    std::vector<WallFaceItem> items = surface.CopyFaceItems(kSide);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].firstCorner.x, 120.0f, 1e-3f);
    EXPECT_NEAR(items[0].secondCorner.y, 220.99f, 1e-3f);

    WallFaceItem hole(kSide, 1, WallFaceItem::kRectangle);
    hole.SetCorners({300, 100}, {350, 150});
    EXPECT_TRUE(surface.HoleGoesThrough(hole));
    items.push_back(hole);
    items[0].deleted = 1;
    surface.ReplaceFaceItems(kSide, items);

    const std::vector<WallFaceItem*> face = straight->GetFaceItemsOf(kSide);
    ASSERT_EQ(face.size(), 2u);
    EXPECT_EQ(face[0]->deleted, 1);
    EXPECT_EQ(face[0]->firstCorner, kept.firstCorner);
    EXPECT_EQ(face[0]->secondCorner, kept.secondCorner);
    EXPECT_NEAR(face[1]->firstCorner.x, 250.0f, 1e-3f);
    EXPECT_NEAR(face[1]->firstCorner.y, 100.0f / 1.1f, 1e-3f);
    EXPECT_NEAR(face[1]->secondCorner.x, 350.0f / 1.2f, 1e-3f);
}

}  // namespace
