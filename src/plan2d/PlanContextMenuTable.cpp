/*
 * Builds each right-click menu of the plan as a vector of MenuItem, using helpers that append the
 * shared blocks: the editing commands, and the colour, all-floors and thickness items.
 * GetMenuItems chooses a builder by menu number. Each shape menu runs its own items, a separator,
 * the editing block, a separator, then the property items. GetDoubleClickCommand maps an edit mode
 * to the command a double click sends.
 */
#include "plan2d/PlanContextMenuTable.h"

#include <algorithm>
#include <initializer_list>

#include "plan2d/PlanShapeProperties.h"

namespace plan_menu {

namespace pp = plan_properties;

namespace {

// An item with no children is a plain command.
MenuItem Item(const char* text, int command) {
    return {text, command, {}};
}

// Every field is empty or zero, which MenuItem::IsSeparator reads as a separator.
MenuItem Separator() {
    return {};
}

void Append(std::vector<MenuItem>& items, std::initializer_list<MenuItem> more) {
    items.insert(items.end(), more.begin(), more.end());
}

// Command 0 with children makes this a submenu rather than a command.
MenuItem Generate() {
    return {"屬性",
            0,
            {Item("產生牆、樑、柱", kGenerateWall), Item("產生天花板", kGenerateCeiling),
             Item("產生地板", kGenerateFloor)}};
}

// Delete and the copy buffer's commands, which every selection offers.
void AppendEditing(std::vector<MenuItem>& items) {
    Append(items, {Item("刪除", kDelete), Item("複製", kCopy), Item("貼上", kPaste),
                   Item("到此處貼上", kPasteHere), Item("陣列複製", kArrayCopy)});
}

// The colour and floors of plan shapes, and the thickness of closed ones.
void AppendShapeProperties(std::vector<MenuItem>& items, bool thickness) {
    Append(items,
           {Item("更改顏色", pp::kChangeColour), Item("所有樓層顯示", pp::kShowOnAllFloors)});
    if (thickness) {
        // The thickness block is a submenu of three placements followed by a remove item. The
        // rectangle, arc, circle and curve menus pass true; the others pass false.
        Append(items, {{"增加厚度",
                        0,
                        {Item("往內", pp::kThicknessInward), Item("往外", pp::kThicknessOutward),
                         Item("均分", pp::kThicknessCentred)}},
                       Item("取消厚度", pp::kRemoveThickness)});
    }
}

// A plan shape's menu: its own items first, then editing and properties.
std::vector<MenuItem> ShapeMenu(std::initializer_list<MenuItem> own, bool thickness) {
    // The separator goes in only when there are own items, so the mixed menu starts straight with
    // Delete and has no leading separator.
    std::vector<MenuItem> items(own);
    if (!items.empty()) {
        items.push_back(Separator());
    }
    AppendEditing(items);
    items.push_back(Separator());
    AppendShapeProperties(items, thickness);
    return items;
}

// The surface menu has a modify item and a nested option submenu, whose inner-edge entry is itself
// a submenu. Then come the editing block and colour, with no thickness and no all-floors item.
std::vector<MenuItem> SurfaceMenu() {
    std::vector<MenuItem> items = {
        Item("修改", kModify),
        Separator(),
        {"option",
         0,
         {Item("另新增牆、樑、柱", kAddAnotherWall),
          Item("另新增天花板", kAddAnotherCeiling),
          Item("另新增地板", kAddAnotherFloor),
          {"新增內緣",
           0,
           {Item("地板", kInnerEdgeFloor), Item("天花板", kInnerEdgeCeiling),
            Item("地板,天花板", kInnerEdgeBoth), Item("層板", kInnerEdgeShelf)}}}},
        Separator()};
    AppendEditing(items);
    Append(items, {Separator(), Item("更改顏色", pp::kChangeColour)});
    return items;
}

std::vector<MenuItem> ObjectMenu() {
    std::vector<MenuItem> items;
    AppendEditing(items);
    Append(items, {Separator(), Item("更改顏色", pp::kChangeColour)});
    return items;
}

// The picture menu ends with the all-floors item and has no colour item.
std::vector<MenuItem> PictureMenu() {
    std::vector<MenuItem> items = {Item("修改", kModifySize),
                                   Item("移至所有圖片最上層", pp::kPictureToTop),
                                   Item("移至所有圖片最底層", pp::kPictureToBottom),
                                   Item("移動鎖定", pp::kPictureMoveLock), Separator()};
    AppendEditing(items);
    Append(items, {Separator(), Item("所有樓層顯示", pp::kShowOnAllFloors)});
    return items;
}

}  // namespace

// Any number not handled here, kOutlineMenu among them, falls to the default and gets an empty
// menu.
std::vector<MenuItem> GetMenuItems(int menu) {
    switch (menu) {
        case kLineMenu:
            return ShapeMenu({Item("修改", kModify)}, false);
        case kRectangleMenu:
            return ShapeMenu({Item("修改", kModify), Separator(), Generate()}, true);
        case kArcMenu:
            // Indices of the arc menu: the own items take 0 to 4, the separator 5, the editing
            // block 6 to 10, the separator 11, colour 12 and all floors 13. The thickness submenu
            // therefore lands at 14, the index that kArcMenuThicknessItem names.
            return ShapeMenu({Item("弧形", pp::kArcKind), Item("扇形", pp::kPieKind),
                              Item("弓形", pp::kChordKind), Separator(), Generate()},
                             true);
        case kCircleMenu:
            return ShapeMenu({Item("修改", kModify), Separator(), Generate()}, true);
        case kCurveMenu:
            return ShapeMenu(
                {{"屬性",
                  0,
                  {Item("直接封閉", pp::kCloseStraight), Item("半曲線封閉", pp::kCloseHalfCurve),
                   Item("全曲線封閉", pp::kCloseFullCurve),
                   Item("刪除封閉線段", pp::kRemoveClosing), Separator(),
                   Item("產生牆、樑、柱", kGenerateWall), Item("產生天花板", kGenerateCeiling),
                   Item("產生地板", kGenerateFloor)}}},
                true);
        case kChainMenu:
            return ShapeMenu({Generate()}, false);
        case kNoteMenu:
            return ShapeMenu({Item("修改", kModifyNote)}, false);
        case kDxfIconMenu:
            return ShapeMenu({Item("修改", kModifySize)}, false);
        case kMixedMenu:
            return ShapeMenu({}, false);
        case kPictureMenu:
            return PictureMenu();
        case kBaseDrawingMenu:
            // The base drawing offers Delete but none of the copy buffer's commands.
            return {Item("刪除", kDelete), Separator(), Item("更改顏色", pp::kChangeColour)};
        case kSurfaceMenu:
            return SurfaceMenu();
        case kObjectMenu:
            return ObjectMenu();
        case kNothingMenu:
            // The menu for an empty selection offers only paste and the camera move.
            return {Item("貼上", kPaste), Item("到此處貼上", kPasteHere), Separator(),
                    Item("到此處", kMoveCameraHere)};
        default:
            return {};
    }
}

// The four mode lists share no mode, so the order of the checks does not change the result. For
// example, 720 gives the colour command, 730 gives kModify, and a mode in no list, such as 776,
// gives 0.
int GetDoubleClickCommand(int mode) {
    const auto isOneOf = [mode](std::initializer_list<int> modes) {
        return std::find(modes.begin(), modes.end(), mode) != modes.end();
    };
    if (isOneOf({200, 206, 230, 236, 260, 266, 706, 707, 708, 716, 720, 726, 736, 746, 750, 756,
                 760, 766, 810})) {
        return pp::kChangeColour;
    }
    if (isOneOf({210, 220, 250, 700, 710, 730, 740})) {
        return kModify;
    }
    if (mode == 770 || mode == 780) {
        return kModifyNote;
    }
    if (isOneOf({790, 796, 800, 806})) {
        return kModifySize;
    }
    return 0;
}

}  // namespace plan_menu
