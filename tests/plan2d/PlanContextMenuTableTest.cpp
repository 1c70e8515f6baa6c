/*
 * Checks the plan view's context-menu table from three sides. First, named paths inside numbered
 * menus lead to their commands. Second, the menu each edit mode gets offers some commands and
 * lacks others. Third, a double click in each mode sends one command or none. CommandAt walks a
 * ">"-separated path down nested MenuItem children. CollectCommands flattens a menu tree into its
 * nonzero commands, and CommandsOfMode does that for the menu GetPlanContextMenu picks for a mode.
 * Holds is a linear membership test over such a list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "plan2d/PlanContextMenuTable.h"
#include "plan2d/PlanEditModes.h"

using plan_menu::MenuItem;

namespace {

// The command at "a > b > c" in the items; 0 when the path leads nowhere.
int CommandAt(const std::vector<MenuItem>& items, const std::string& path) {
    // The path is split on '>' and each part is trimmed of spaces at both ends, so "a > b > c"
    // gives the parts "a", "b" and "c". An empty path gives no parts at all, so the loop below is
    // skipped and 0 comes back.
    std::vector<std::string> parts;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '>');) {
        // On a part of only spaces, find_first_not_of gives npos and the whole part is erased.
        // find_last_not_of then gives npos too, and npos + 1 wraps to 0, so the part stays empty
        // and can only match an item with empty text.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        parts.push_back(part);
    }
    // The search starts at the top items and moves down into the children of each part it matches.
    const std::vector<MenuItem>* level = &items;
    for (size_t i = 0; i < parts.size(); ++i) {
        // find_if takes the first item with the text, so when two siblings share a text only the
        // first is followed.
        const auto found = std::find_if(level->begin(), level->end(), [&](const MenuItem& item) {
            return item.text == parts[i];
        });
        if (found == level->end()) {
            return 0;
        }
        if (i + 1 == parts.size()) {
            // The last part yields a command only when it is a leaf. A path that ends on a submenu
            // gives 0, so a submenu's own command field is never mistaken for a command of the
            // path.
            return found->children.empty() ? found->command : 0;
        }
        level = &found->children;
    }
    return 0;
}

// Pre-order walk: an item's own command comes before its children's, and zero commands are
// skipped. The list is therefore in menu order, which the arc-menu test compares against exactly.
void CollectCommands(const std::vector<MenuItem>& items, std::vector<int>& commands) {
    for (const MenuItem& item : items) {
        if (item.command != 0) {
            commands.push_back(item.command);
        }
        CollectCommands(item.children, commands);
    }
}

std::vector<int> CommandsOfMode(int mode) {
    std::vector<int> commands;
    // The mode is first turned into a menu id by GetPlanContextMenu; only then are that menu's
    // items read.
    CollectCommands(plan_menu::GetMenuItems(GetPlanContextMenu(mode)), commands);
    return commands;
}

bool Holds(const std::vector<int>& commands, int command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

}  // namespace

// The last three cases give the same top-level text in menus 492, 465 and 486 three different
// commands, so the lookup must stay inside the menu named.
TEST(PlanContextMenuTable, ItemPathsLeadToTheirCommands) {
    struct Case {
        int menu;
        const char* path;
        int command;
    };
    for (const Case& c : {
             Case{487, "屬性 > 產生地板", 32997},
             Case{489, "屬性 > 產生牆、樑、柱", 32996},
             Case{497, "屬性 > 產生天花板", 32998},
             Case{490, "屬性 > 直接封閉", 32992},
             Case{490, "屬性 > 半曲線封閉", 32993},
             Case{490, "屬性 > 全曲線封閉", 32994},
             Case{490, "屬性 > 刪除封閉線段", 32995},
             Case{490, "增加厚度 > 均分", 33044},
             Case{487, "增加厚度 > 往內", 33041},
             Case{489, "增加厚度 > 往外", 33042},
             Case{488, "取消厚度", 33043},
             Case{488, "弓形", 32989},
             Case{494, "option > 另新增牆、樑、柱", 32999},
             Case{494, "option > 另新增天花板", 33000},
             Case{494, "option > 另新增地板", 33001},
             Case{494, "option > 新增內緣 > 地板", 62027},
             Case{494, "option > 新增內緣 > 天花板", 62028},
             Case{494, "option > 新增內緣 > 地板,天花板", 62029},
             Case{494, "option > 新增內緣 > 層板", 62049},
             Case{493, "移至所有圖片最上層", 33006},
             Case{493, "移動鎖定", 33048},
             Case{492, "修改", 33029},
             Case{465, "修改", 33002},
             Case{486, "修改", 32904},
         }) {
        // The message names the menu and the path, so a failing case can be found in the table.
        EXPECT_EQ(CommandAt(plan_menu::GetMenuItems(c.menu), c.path), c.command)
            << c.menu << ": " << c.path;
    }
}

// An offered command may sit at any depth of the mode's menu, since CommandsOfMode flattens the
// whole tree. An absent command must be missing from every level.
TEST(PlanContextMenuTable, EachSelectionStateOffersItsOwnCommands) {
    struct Case {
        int mode;
        std::vector<int> offered;
        std::vector<int> absent;
    };
    // These commands recur in many cases, so each gets a name once here.
    const int del = 31778;
    const int copy = 57634;
    const int paste = 57637;
    const int colour = 33027;
    const int allFloors = 33005;
    for (const Case& c : {
             Case{700, {32904, del, copy, colour, allFloors}, {32996, 33041, 32987, 32992}},
             Case{710, {32904, del}, {33043}},
             Case{720, {32987, 32988, 32989, 32996, 33041, 33043, colour}, {32904, 32992}},
             Case{730, {32904, 32997, 33042, del, copy, paste}, {32987, 32992}},
             Case{740, {32904, 32998, 33044, allFloors}, {32987, 32988, 32989}},
             Case{750, {32992, 32993, 32994, 32995, 32996, 33041}, {32904, 32987}},
             Case{760, {32996, 32997, 32998, del}, {33041, 32992}},
             Case{766, {32996, del}, {33041}},
             Case{770, {33029, del, colour}, {32904, 33002}},
             Case{780, {33029, allFloors}, {33041}},
             Case{790, {33002, del, colour}, {33029}},
             // Pictures take no colour.
             Case{800, {33002, 33006, 33007, 33048, del, allFloors}, {colour}},
             Case{810, {del, colour}, {copy, 32904}},
             Case{210, {32904, 32999, 33000, 33001, 62027, 62049, del, copy}, {33041, allFloors}},
             Case{256, {32904, 62029, colour}, {32996}},
             Case{206, {del, copy, paste, colour}, {32904, allFloors}},
             Case{890, {del, copy, colour, allFloors}, {32904, 33041}},
             Case{0, {paste, 62009}, {del, colour}},
         }) {
        const std::vector<int> commands = CommandsOfMode(c.mode);
        for (int command : c.offered) {
            EXPECT_TRUE(Holds(commands, command)) << c.mode << " lacks " << command;
        }
        for (int command : c.absent) {
            EXPECT_FALSE(Holds(commands, command)) << c.mode << " holds " << command;
        }
    }
    // No menu in the drawing tools, and the outline menu is not a selection
    // menu.
    for (int mode : {601, 651, 161, 171, 11, 21}) {
        // Each of these modes must yield no command at all from its menu.
        EXPECT_TRUE(CommandsOfMode(mode).empty()) << mode;
    }
}

// The entry is reached by the index kArcMenuThicknessItem, not by its text. The text is then
// checked to confirm the index points at the right item.
TEST(PlanContextMenuTable, ArcMenuThicknessIsTheItemSectorsGrey) {
    const std::vector<MenuItem> items = plan_menu::GetMenuItems(plan_menu::kArcMenu);
    // Guards the index before items[...] is read, so a short menu fails here rather than reading
    // past the end.
    ASSERT_GT(items.size(), static_cast<size_t>(plan_menu::kArcMenuThicknessItem));
    const MenuItem& item = items[plan_menu::kArcMenuThicknessItem];
    EXPECT_EQ(item.text, "增加厚度");
    std::vector<int> commands;
    CollectCommands(item.children, commands);
    // Order matters here: CollectCommands keeps menu order, so the expected list is the submenu's
    // order from top to bottom.
    EXPECT_EQ(commands, (std::vector<int>{33041, 33042, 33044}));
}

TEST(PlanContextMenuTable, DoubleClickSendsTheSelectionsCommand) {
    struct Case {
        int mode;
        int command;
    };
    for (const Case& c :
         {Case{200, 33027}, Case{266, 33027}, Case{720, 33027}, Case{750, 33027}, Case{766, 33027},
          Case{810, 33027}, Case{210, 32904}, Case{250, 32904}, Case{700, 32904}, Case{740, 32904},
          Case{770, 33029}, Case{780, 33029}, Case{790, 33002}, Case{806, 33002}, Case{0, 0},
          Case{216, 0},     Case{270, 0},     Case{776, 0},     Case{890, 0},     Case{601, 0}}) {
        // Modes with no double-click action, including 0 and 601, must give 0 rather than some
        // default command.
        EXPECT_EQ(plan_menu::GetDoubleClickCommand(c.mode), c.command) << c.mode;
    }
}
