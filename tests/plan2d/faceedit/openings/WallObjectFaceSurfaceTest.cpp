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

}  // namespace
