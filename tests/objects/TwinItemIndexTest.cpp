#include "objects/TwinItemIndex.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <random>
#include <vector>

#include "TestWall.h"

namespace {

std::unique_ptr<WallFaceItem> Hole(int face, int twinFace, int kind, CVector2F corner,
                                   CVector2F anchor) {
    auto item = std::make_unique<WallFaceItem>(face, 1, kind);
    item->twinFace = twinFace;
    item->firstCorner = corner;
    item->anchor = anchor;
    if (kind == WallFaceItem::kPolygon) {
        item->outline = {corner, {corner.x + 10, corner.y}, {corner.x, corner.y + 10}};
    }
    return item;
}

// The index stands in for the wall's own search: for every item of a list
// full of near misses (same anchor on another face or of another kind, a
// split, a signed zero, a polygon without points, two twins of one hole,
// an item that names itself) both must answer the same item.
TEST(TwinItemIndexTest, FindsWhatTheWallsOwnSearchFinds) {
    CTestWall wall;
    wall.Build(CTestWall::Square(300), 250);
    const int kinds[] = {WallFaceItem::kRectangle, WallFaceItem::kCircle, WallFaceItem::kPolygon};
    std::mt19937 random(7);
    const auto pick = [&random](int n) { return static_cast<int>(random() % n); };
    for (int k = 0; k < 400; ++k) {
        const float values[] = {0.0f, -0.0f, 10.0f, 20.0f};
        const CVector2F corner{values[pick(4)], values[pick(4)]};
        const CVector2F anchor{values[pick(4)], values[pick(4)]};
        auto item = Hole(2 + pick(3), 2 + pick(3), kinds[pick(3)], corner, anchor);
        item->cutOut = pick(6) == 0 ? 0 : 1;
        if (item->kind == WallFaceItem::kPolygon && pick(5) == 0) {
            item->outline.clear();
        }
        if (pick(8) == 0) {
            item->twinFace = item->face;
            item->anchor = item->firstCorner;
        }
        wall.AddFaceItem(std::move(item));
    }
    const CTwinItemIndex index(wall.GetFaceItems());
    int found = 0;
    for (const std::unique_ptr<WallFaceItem>& item : wall.GetFaceItems()) {
        WallFaceItem* expected = wall.FindTwinItem(*item);
        EXPECT_EQ(index.FindTwin(*item), expected);
        found += expected != nullptr ? 1 : 0;
    }
    // The list is dense enough that most holes have a twin to find.
    EXPECT_GT(found, 100);
}

TEST(TwinItemIndexTest, TheFirstOfTwoTwinsInListOrderIsFound) {
    CTestWall wall;
    wall.Build(CTestWall::Square(300), 250);
    wall.AddFaceItem(Hole(2, 4, WallFaceItem::kRectangle, {5, 6}, {7, 8}));
    wall.AddFaceItem(Hole(4, 2, WallFaceItem::kRectangle, {7, 8}, {5, 6}));
    wall.AddFaceItem(Hole(4, 2, WallFaceItem::kRectangle, {7, 8}, {1, 1}));
    const std::list<std::unique_ptr<WallFaceItem>>& items = wall.GetFaceItems();
    const CTwinItemIndex index(items);
    EXPECT_EQ(index.FindTwin(*items.front()), std::next(items.begin())->get());
}

}  // namespace
