/*
 * Table-driven checks of the plan frame's rules, none of which needs a document. They cover frame
 * placement from the desktop width, tool-button enabled and checked state by edit mode, which
 * wall-bar edits a tool uses, and correction of thickness and fixed-angle texts. They also cover
 * zoom stepping, the eye height when switching storeys, and the item ranges of the sub-mode menus.
 * Each case passes inputs to one rule and compares the result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/HousSettings.h"
#include "document/PlanZoom.h"
#include "plan2d/FloorControls.h"
#include "plan2d/PlanFrameRules.h"
#include "plan2d/PlanSubModeMenus.h"

namespace {

TEST(PlanFrameRect, FollowsTheDesktopWidth) {
    const struct {
        int desktop;
        int x;
        int width;
        int height;
    } cases[] = {{640, 349, 286, 320},  {800, 436, 359, 440},  {1024, 558, 461, 598},
                 {1279, 697, 577, 598}, {1280, 698, 577, 623}, {1920, 1047, 868, 623}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        const PlanFrameRect rect = GetPlanFrameRect(c.desktop);
        EXPECT_EQ(rect.x, c.x);
        EXPECT_EQ(rect.y, 0);
        EXPECT_EQ(rect.width, c.width);
        EXPECT_EQ(rect.height, c.height);
    }
}

TEST(ToolButtonState, CheckedInItsModesAndLockedWhileAnotherDraws) {
    const struct {
        int mode;
        bool enabled;
        bool checked;
    } cases[] = {
        {0, true, false},     // idle
        {20, true, true},     // the wall tool waits for its first point
        {21, true, true},     // drawing a wall: its own button stays usable
        {31, false, false},   // drawing a floor locks the wall button
        {200, true, false},   // a selection
        {901, false, false},  // printing and the show lock every tool
        {950, false, false}, {999, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The tool under test is the one whose modes are 20 and 21.
        const ToolButtonState state = GetToolButtonState(c.mode, 20, 21);
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.checked, c.checked);
    }
    // Drawing-bar commands are usable when idle and refused in modes 601 and 915.
    EXPECT_TRUE(IsDrawingBarCommandEnabled(0));
    EXPECT_FALSE(IsDrawingBarCommandEnabled(601));
    EXPECT_FALSE(IsDrawingBarCommandEnabled(915));
}

// Every tool of the plan frame's bars takes its points on the plan: each
// button is usable when nothing is drawn and shows its check in its own
// modes, the grow tool's one mode included.
TEST(ToolButtonState, EveryToolIsUsableAndCheckedInItsOwnModes) {
    const struct {
        int modeA;
        int modeB;
    } tools[] = {
        {10, 11},   {20, 21},   {30, 31},   {170, 171}, {160, 161}, {100, 100},
        {600, 601}, {610, 611}, {620, 621}, {630, 631}, {640, 641}, {650, 651},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.modeA);
        // Idle, and each of the tool's two modes, must leave the button usable. It is checked only
        // in the tool's own modes; the grow tool lists 100 twice because it has one mode.
        for (int mode : {0, tool.modeA, tool.modeB}) {
            const ToolButtonState state = GetToolButtonState(mode, tool.modeA, tool.modeB);
            EXPECT_TRUE(state.enabled) << mode;
            EXPECT_EQ(state.checked, mode != 0) << mode;
        }
        // Another tool's drawing in progress locks it.
        const int otherDrawing = tool.modeA == 640 ? 631 : 641;
        EXPECT_FALSE(GetToolButtonState(otherDrawing, tool.modeA, tool.modeB).enabled);
    }
}

TEST(WallBarEditState, FloorsHaveNoTopAndCeilingsNoBottom) {
    // For modes 30, 10 and 20 each flag says whether the top, bottom or thickness edit is used. A
    // drawing mode such as 21 gives no state at all.
    const std::optional<WallBarEditState> floor = GetWallBarEditState(30);
    ASSERT_TRUE(floor);
    EXPECT_FALSE(floor->top);
    EXPECT_TRUE(floor->bottom);
    EXPECT_FALSE(floor->thickness);
    const std::optional<WallBarEditState> ceiling = GetWallBarEditState(10);
    ASSERT_TRUE(ceiling);
    EXPECT_TRUE(ceiling->top);
    EXPECT_FALSE(ceiling->bottom);
    EXPECT_FALSE(ceiling->thickness);
    const std::optional<WallBarEditState> wall = GetWallBarEditState(20);
    ASSERT_TRUE(wall);
    EXPECT_TRUE(wall->top && wall->bottom && wall->thickness);
    // Drawing leaves the edits as they are.
    EXPECT_FALSE(GetWallBarEditState(21));
}

TEST(WallBarText, NegativeThicknessBecomesItsAbsoluteValue) {
    const struct {
        const char* text;
        std::optional<std::string> corrected;
    } cases[] = {{"-30", "30"},
                 {"-7.5", "7"},
                 {"30", std::nullopt},
                 {"0", std::nullopt},
                 {"", std::nullopt},
                 {"-", std::nullopt},
                 {"abc", std::nullopt},
                 {"-2147483648", "2147483648"},
                 {"-99999999999", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A correction comes back only for a negative number. The fraction of -7.5 is dropped to
        // give 7, and -2147483648 comes back as 2147483648, beyond the 32-bit int range.
        // -99999999999, empty text and non-numbers get no correction.
        EXPECT_EQ(CorrectThicknessText(c.text), c.corrected);
    }
}

TEST(WallBarText, FixedAngleAcceptsOneTo180Degrees) {
    using Action = FixedAngleInput::Action;
    const struct {
        const char* text;
        Action action;
        int angle;
    } cases[] = {{"45", Action::Accept, 45},   {"1", Action::Accept, 1},
                 {"180", Action::Accept, 180}, {"0", Action::Refuse, 0},
                 {"181", Action::Refuse, 0},   {"-5", Action::Refuse, 0},
                 {"", Action::Keep, 0},        {"x", Action::Keep, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Numbers 1 to 180 are accepted, other numbers refused, and empty or non-numeric text kept
        // as it is. The angle is checked only when accepted.
        const FixedAngleInput input = CheckFixedAngleText(c.text);
        EXPECT_EQ(input.action, c.action);
        if (c.action == Action::Accept) {
            EXPECT_EQ(input.angle, c.angle);
        }
    }
}

TEST(ZoomStep, UnmatchedScaleStartsFromTheNearestLevel) {
    const struct {
        int selection;
        double scale;
        int step;
        std::optional<int> target;
    } cases[] = {
        {23, 0.5, -1, 22},             // 100 % zooms in to 150 %
        {23, 0.5, 1, 24},              // and out to 90 %
        {0, 10.0, -1, std::nullopt},   // nothing beyond 2000 %
        {31, 0.1, 1, std::nullopt},    // nor below 20 %
        {-1, 0.525, 1, 24},            // 105 %: out to 90 %, not to 2000 %
        {-1, 0.525, -1, 22},           // and in to 150 %
        {-1, 0.185, 1, 30},            // 37 %: nearest 40 %, out to 30 %
        {-1, 12.0, -1, std::nullopt},  // 2400 %: nearest is the largest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selection << " " << c.scale << " " << c.step);
        // A selection of -1 means the scale matches no level, so stepping starts from the nearest
        // one. Level 23 is 100 % at scale 0.5, so 0.525 is 105 % and starts from 23. A step of -1
        // moves to a lower index and a larger zoom; past either end gives nullopt.
        EXPECT_EQ(GetZoomStepTarget(c.selection, c.scale, c.step), c.target);
    }
    for (int level = 0; level < PlanZoom::kLevelCount; ++level) {
        // Each level's own scale must map back to that level, so the nearest-level search has no
        // off-by-one at any level.
        EXPECT_EQ(FindNearestZoomLevel(PlanZoom::GetLevelScale(level)), level);
    }
}

TEST(SwitchFloor, EyeGoesToTheMiddleOfALowerStoreyAndKeepsItsHeightOnTheTop) {
    const std::vector<float> bases = {0.0f, 300.0f, 650.0f};
    // With bases 0, 300 and 650, moving to storey 1 puts the eye at (300 + 650) / 2 = 475. Moving
    // to storey 0 puts it at (0 + 300) / 2 = 150.
    EXPECT_EQ(GetSwitchFloorEyeHeight(bases, 0, 1, 150.0f), 475.0f);
    EXPECT_EQ(GetSwitchFloorEyeHeight(bases, 2, 0, 800.0f), 150.0f);
    // To the top from the storey below: moved by the difference of the bases.
    EXPECT_EQ(GetSwitchFloorEyeHeight(bases, 1, 2, 420.0f), 420.0f + 350.0f);
    // An eye that would not lie above the top base stands 100 above it.
    EXPECT_EQ(GetSwitchFloorEyeHeight(bases, 0, 2, -20.0f), 750.0f);
    // Staying on the same storey, or naming a storey outside 0 to 2, gives nullopt.
    EXPECT_EQ(GetSwitchFloorEyeHeight(bases, 1, 1, 420.0f), std::nullopt);
    EXPECT_EQ(GetSwitchFloorEyeHeight(bases, 1, 3, 420.0f), std::nullopt);
    EXPECT_EQ(GetSwitchFloorEyeHeight(bases, 1, -1, 420.0f), std::nullopt);
}

TEST(PlanSubModeMenus, EveryItemBelongsToOneMenuAndSetsItsSetting) {
    std::set<int> items;
    HousSettings settings;
    for (const PlanSubModeMenu& menu : GetPlanSubModeMenus()) {
        EXPECT_EQ(FindSubModeMenuOfButton(menu.buttonId), &menu);
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            // Item ids run from the menu's firstItem, one per item. Each must be unique across all
            // menus and map back to its own menu.
            const int id = menu.firstItem + static_cast<int>(i);
            EXPECT_TRUE(items.insert(id).second) << id;
            EXPECT_EQ(FindSubModeMenuOfItem(id), &menu);
        }
    }
    EXPECT_EQ(items.size(), 13u);
    EXPECT_EQ(FindSubModeMenuOfItem(33066), nullptr);
    // Comparing addresses confirms which settings field each menu's subMode member pointer
    // selects.
    EXPECT_EQ(&(settings.*(FindSubModeMenuOfItem(33062)->subMode)), &settings.circleStyle);
    EXPECT_EQ(&(settings.*(FindSubModeMenuOfItem(33071)->subMode)), &settings.growStruct);
}

}  // namespace
