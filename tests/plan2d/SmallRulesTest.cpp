/*
 * Checks small pure rules of the plan view with table-driven cases: floor button enabling, scroll
 * position fitting and clamping, the coordinate input texts and keys, wxWidgets to Windows
 * virtual-key mapping, and the object-kind filter's boxes and masks. Each is a free function or a
 * small class tested without a window.
 */
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "plan2d/CoordInputText.h"
#include "plan2d/FloorControls.h"
#include "plan2d/ObjectKindFilter.h"
#include "plan2d/PlanScroll.h"
#include "plan2d/VirtualKey.h"

namespace {

TEST(FloorControls, ButtonsGreyAtTheFirstAndTheTopStorey) {
    struct Case {
        int current;
        int top;
        bool up;
        bool down;
    };
    // Up is enabled below the top storey and down above storey 0. With one storey, 0 of 0, both
    // are grey.
    for (const Case& c : {Case{0, 2, true, false}, Case{1, 2, true, true}, Case{2, 2, false, true},
                          Case{0, 0, false, false}}) {
        const FloorControlState state = GetFloorControlState(c.current, c.top);
        EXPECT_EQ(state.selection, c.current);
        EXPECT_EQ(state.upEnabled, c.up) << c.current << "/" << c.top;
        EXPECT_EQ(state.downEnabled, c.down) << c.current << "/" << c.top;
    }
}

TEST(PlanScroll, ExtentChangePullsThePositionBackIntoView) {
    struct Case {
        int size;
        int client;
        int position;
        int fitted;
    };
    // Once the extent exceeds the client area, the position is held at most size - client. For
    // example 2000 - 801 = 1199, both for 1500 and for 2500.
    for (const Case& c : {Case{500, 801, 120, 0},     // the whole ground fits
                          Case{801, 801, 10, 0},      // exactly fits
                          Case{2000, 801, 300, 300},  // stays
                          Case{2000, 801, 1500, 1199}, Case{2000, 801, 2500, 1199}}) {
        EXPECT_EQ(FitScrollPosition(c.size, c.client, c.position), c.fitted)
            << c.size << " " << c.position;
    }
    // Clamping keeps the position between 0 and size - client, so 1300 becomes 2000 - 800 = 1200.
    // When the client is larger than the size, it is 0.
    EXPECT_EQ(ClampScrollPosition(2000, 800, -5), 0);
    EXPECT_EQ(ClampScrollPosition(2000, 800, 1300), 1200);
    EXPECT_EQ(ClampScrollPosition(500, 800, 40), 0);
}

TEST(CoordInputText, PointShowsBothCoordinates) {
    const CoordInputText text = FormatCoordPoint(POINT{120, -35});
    EXPECT_EQ(text.first, "120");
    EXPECT_EQ(text.second, "-35");
}

TEST(CoordInputText, SegmentAnglesFoldIntoAHalfTurn) {
    struct Case {
        POINT cursor;
        const char* length;
        const char* angle;
    };
    const POINT last{100, 100};
    // The length is rounded and the angle is folded into 0 to 180 degrees. From (100,100) to
    // (130,140) the offset 30,40 gives a length of 50 and atan2(40,30) = 53.13, which shows as 53.
    // Straight up and straight down both give 90.
    for (const Case& c : {Case{{100, 150}, "50", "90"},   // straight down on the screen
                          Case{{100, 50}, "50", "90"},    // straight up
                          Case{{130, 140}, "50", "53"},   // 53.13 degrees
                          Case{{70, 140}, "50", "127"},   // 126.87
                          Case{{60, 100}, "40", "180"},   // to the left
                          Case{{100, 100}, "0", "0"}}) {  // no length
        const CoordInputText text = FormatCoordSegment(c.cursor, last);
        EXPECT_EQ(text.first, c.length) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(text.second, c.angle) << c.cursor.x << "," << c.cursor.y;
    }
}

TEST(CoordInputText, DigitsAndTabStartTyping) {
    // 96 to 105 is the range holding 103, which the VirtualKey test gives for WXK_NUMPAD7, and 9
    // is Tab.
    for (int key : {int{'0'}, int{'9'}, 96, 105, 9}) {
        EXPECT_TRUE(IsCoordEntryKey(key)) << key;
    }
    // 47 and 58 sit just outside '0' to '9', and 106 just past 105.
    for (int key : {int{'A'}, 13, 27, 106, 47, 58}) {
        EXPECT_FALSE(IsCoordEntryKey(key)) << key;
    }
}

TEST(VirtualKey, WxKeysBecomeWindowsKeyCodes) {
    struct Case {
        int wx;
        int vk;
    };
    for (const Case& c : {Case{WXK_PAGEUP, 33}, Case{WXK_PAGEDOWN, 34}, Case{WXK_END, 35},
                          Case{WXK_HOME, 36},   Case{WXK_LEFT, 37},     Case{WXK_UP, 38},
                          Case{WXK_RIGHT, 39},  Case{WXK_DOWN, 40},     Case{',', 188},
                          Case{'.', 190},       Case{WXK_ESCAPE, 27},   Case{WXK_RETURN, 13},
                          Case{WXK_DELETE, 46}, Case{WXK_CONTROL, 17},  Case{WXK_F3, 114},
                          Case{WXK_F8, 119},    Case{WXK_NUMPAD7, 103}, Case{'a', 'A'},
                          Case{'G', 'G'},       Case{'5', '5'},         Case{WXK_TAB, 9},
                          Case{'/', 0}}) {
        // Letters become upper case, and a key with no mapping, such as '/', gives 0.
        EXPECT_EQ(VirtualKeyFromWx(c.wx), c.vk) << c.wx;
    }
}

}  // namespace

TEST(ObjectKindFilter, OnlyTheKindsOfTheSelectionCanBeKept) {
    // The constructor takes the selection's kind bits. Only the kind whose control is 1418 is
    // enabled and ticked for 0x2.
    CObjectKindFilter walls(0x2);
    for (std::size_t kind = 0; kind < CObjectKindFilter::kKindCount; ++kind) {
        const bool isWalls = CObjectKindFilter::GetKinds()[kind].controlId == 1418;
        EXPECT_EQ(walls.IsEnabled(kind), isWalls) << kind;
        EXPECT_EQ(walls.IsTicked(kind), isWalls) << kind;
    }
    EXPECT_TRUE(walls.IsAllTicked());
    // Unticking index 0 empties the mask, so index 0 is the one enabled kind, and IsAllTicked then
    // fails.
    walls.SetTicked(0, false);
    EXPECT_FALSE(walls.IsAllTicked());
    EXPECT_EQ(walls.GetKindMask(), 0u);
}

TEST(ObjectKindFilter, AllFollowsTheBoxesOfTheSelectionsKinds) {
    // Furniture (0x1 of 0x10001), lines (0x100 of 0xF80), lights and the DXF
    // drawing, which has no box.
    CObjectKindFilter filter(0x1 | 0x100 | 0x40000 | 0x80000);
    // Each box's full bit group enters the mask: 0x1 brings 0x10001 and 0x100 brings 0xF80.
    // 0x80000 does not enter the mask.
    EXPECT_EQ(filter.GetKindMask(), 0x10001u | 0xF80u | 0x40000u);
    filter.SetAll(false);
    EXPECT_EQ(filter.GetKindMask(), 0u);
    EXPECT_FALSE(filter.IsAllTicked());
    const auto& kinds = CObjectKindFilter::GetKinds();
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        if (kinds[kind].controlId == 1421 || kinds[kind].controlId == 1425) {
            filter.SetTicked(kind, true);
        }
    }
    // IsAllTicked counts every enabled box, so two of the three ticked is not enough.
    EXPECT_FALSE(filter.IsAllTicked()) << "lights are still cleared";
    EXPECT_EQ(filter.GetKindMask(), 0x10001u | 0xF80u);
    // SetAll ticks only enabled boxes, so the mask returns to the three groups and still leaves
    // out 0x80000.
    filter.SetAll(true);
    EXPECT_TRUE(filter.IsAllTicked());
    EXPECT_EQ(filter.GetKindMask() & 0x80000u, 0u);
    EXPECT_EQ(filter.GetKindMask(), 0x10001u | 0xF80u | 0x40000u);
}
