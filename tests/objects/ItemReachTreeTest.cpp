#include "objects/ItemReachTree.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

using Box = CItemReachTree::Box;

TEST(ItemReachTreeTest, TriangleMeetsABoxOnlyWhereItsOwnAreaDoes) {
    const Box box{10, 10, 20, 20};
    struct Case {
        const char* what;
        std::array<CVector2F, 3> triangle;
        bool touches;
    };
    const Case cases[] = {
        {"a long sliver whose bounds cover the box", {{{0, 0}, {100, 9}, {100, 8}}}, false},
        {"a sliver passing just under the box's corner", {{{0, 9.5f}, {40, 9.9f}, {0, 0}}}, false},
        {"a corner on the box's edge", {{{15, 10}, {15, 0}, {16, 0}}}, true},
        {"a triangle round the box", {{{-100, -100}, {100, -100}, {0, 100}}}, true},
        {"a triangle inside the box", {{{12, 12}, {14, 12}, {13, 14}}}, true},
        {"an edge crossing the box, corners outside", {{{0, 15}, {30, 16}, {30, 40}}}, true},
        {"a flat triangle through the box", {{{0, 0}, {15, 15}, {30, 30}}}, true},
        {"a flat triangle beside the box", {{{0, 1}, {15, 6}, {30, 11}}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CItemReachTree::TriangleTouchesBox(c.triangle.data(), box), c.touches) << c.what;
    }
}

TEST(ItemReachTreeTest, FirstTouchedIsTheEarliestFromTheGivenItem) {
    // Thirty boxes along a row, then one over the whole row: a triangle over
    // the middle of the row meets the boxes there and the last one.
    std::vector<Box> boxes;
    for (int k = 0; k < 30; ++k) {
        boxes.push_back({10.0f * k, 0, 10.0f * k + 8, 8});
    }
    boxes.push_back({0, 0, 300, 8});
    const CItemReachTree tree(boxes);
    const std::array<CVector2F, 3> middle = {{{121, 1}, {139, 1}, {130, 7}}};
    EXPECT_EQ(tree.FirstTouched(middle.data(), 0), 12u);
    EXPECT_EQ(tree.FirstTouched(middle.data(), 13), 13u);
    EXPECT_EQ(tree.FirstTouched(middle.data(), 14), 30u);
    EXPECT_EQ(tree.FirstTouched(middle.data(), 31), CItemReachTree::kNone);
    // Above every box.
    const std::array<CVector2F, 3> above = {{{0, 9}, {300, 9}, {150, 20}}};
    EXPECT_EQ(tree.FirstTouched(above.data(), 0), CItemReachTree::kNone);
    EXPECT_EQ(CItemReachTree({}).FirstTouched(middle.data(), 0), CItemReachTree::kNone);
}

// From every item on, the item the search finds is the first one a test of
// every box in turn finds.
void ExpectFirstTouchedAsScanned(const CItemReachTree& tree, const std::vector<Box>& boxes,
                                 const std::array<CVector2F, 3>& triangle) {
    for (std::size_t from = 0; from <= boxes.size(); ++from) {
        std::size_t expected = CItemReachTree::kNone;
        for (std::size_t k = from; k < boxes.size(); ++k) {
            if (CItemReachTree::TriangleTouchesBox(triangle.data(), boxes[k])) {
                expected = k;
                break;
            }
        }
        ASSERT_EQ(tree.FirstTouched(triangle.data(), from), expected) << "from " << from;
    }
}

// Whatever the boxes and from wherever the search starts, the item found is
// the first one a test of every box in turn finds: boxes in a row as
// openings are added and boxes scattered, triangles small and long slivers
// along and across the row.
TEST(ItemReachTreeTest, FirstTouchedIsWhatTestingEveryBoxFinds) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int round = 0; round < 40; ++round) {
        const bool row = round % 2 == 0;
        const int count = 1 + static_cast<int>(unit(random) * 60);
        std::vector<Box> boxes;
        for (int k = 0; k < count; ++k) {
            const float left = row ? 100.0f * k + 70 + unit(random) * 20 : unit(random) * 5000;
            const float bottom = row ? 90 + unit(random) * 10 : unit(random) * 280;
            boxes.push_back(
                {left, bottom, left + 5 + unit(random) * 60, bottom + 5 + unit(random) * 120});
        }
        const CItemReachTree tree(boxes);
        for (int t = 0; t < 200; ++t) {
            const auto point = [&] {
                return CVector2F{unit(random) * 100.0f * count, unit(random) * 280};
            };
            std::array<CVector2F, 3> triangle = {point(), point(), point()};
            if (t % 2 == 0) {
                // A sliver from near one corner to far along the row.
                triangle[1] = {triangle[0].x + 1 + unit(random) * 4, triangle[0].y};
            }
            ExpectFirstTouchedAsScanned(tree, boxes, triangle);
            if (HasFatalFailure()) {
                FAIL() << "round " << round << " triangle " << t;
            }
        }
    }
}

// The first item a triangle reaches, from any item on, is the first whose
// box it touches: boxes side by side and overlapping, triangles small,
// long and needle-thin, some clear of every later box.
TEST(ItemReachTreeTest, FirstTouchedIsTheFirstBoxTouchedFromTheItemOn) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(0.0f, 1000.0f);
    std::uniform_real_distribution<float> across(0.0f, 200.0f);
    std::uniform_real_distribution<float> size(1.0f, 80.0f);
    for (int round = 0; round < 20; ++round) {
        std::vector<Box> boxes;
        for (int k = 0; k < 3 + round * 2; ++k) {
            // Mostly left to right, as openings are added, some anywhere.
            const float left = k % 5 == 4 ? along(random) : 40.0f * static_cast<float>(k);
            const float bottom = across(random);
            boxes.push_back({left, bottom, left + size(random), bottom + size(random)});
        }
        const CItemReachTree tree(boxes);
        for (int t = 0; t < 200; ++t) {
            const CVector2F a{along(random), across(random)};
            const CVector2F b = t % 3 == 0 ? CVector2F{a.x + size(random), a.y + size(random)}
                                           : CVector2F{along(random), across(random)};
            const CVector2F c = t % 4 == 0 ? a + (b - a) * 0.5f + CVector2F{0.0f, 0.01f}
                                           : CVector2F{along(random), across(random)};
            const std::array<CVector2F, 3> triangle{a, b, c};
            ExpectFirstTouchedAsScanned(tree, boxes, triangle);
            if (HasFatalFailure()) {
                FAIL() << "round " << round << " triangle " << t;
            }
        }
    }
}

}  // namespace
