#pragma once

#include <string>
#include <vector>

// The plan's right-click menus as plain data: the items of each menu that
// an edit mode chooses (GetPlanContextMenu). The plan view builds its popup from these
// and offers only the items whose commands something answers.
namespace plan_menu {

// Menu numbers.
inline constexpr int kOutlineMenu = 197;
inline constexpr int kMixedMenu = 250;
inline constexpr int kBaseDrawingMenu = 464;
inline constexpr int kDxfIconMenu = 465;
inline constexpr int kLineMenu = 486;
inline constexpr int kRectangleMenu = 487;
inline constexpr int kArcMenu = 488;
inline constexpr int kCircleMenu = 489;
inline constexpr int kCurveMenu = 490;
inline constexpr int kNothingMenu = 491;
inline constexpr int kNoteMenu = 492;
inline constexpr int kPictureMenu = 493;
inline constexpr int kSurfaceMenu = 494;
inline constexpr int kObjectMenu = 496;
inline constexpr int kChainMenu = 497;

// The item of the arc menu that a sector or a segment greys: they take no
// thickness.
inline constexpr int kArcMenuThicknessItem = 14;

// Commands of the menus besides the property commands.
inline constexpr int kDelete = 31778;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kPasteHere = 62009;
inline constexpr int kMoveCameraHere = 32888;
inline constexpr int kArrayCopy = 32785;
inline constexpr int kModify = 32904;
inline constexpr int kModifyNote = 33029;
inline constexpr int kModifySize = 33002;
inline constexpr int kGenerateWall = 32996;
inline constexpr int kGenerateFloor = 32997;
inline constexpr int kGenerateCeiling = 32998;
inline constexpr int kAddAnotherWall = 32999;
inline constexpr int kAddAnotherCeiling = 33000;
inline constexpr int kAddAnotherFloor = 33001;
inline constexpr int kInnerEdgeFloor = 62027;
inline constexpr int kInnerEdgeCeiling = 62028;
inline constexpr int kInnerEdgeBoth = 62029;
inline constexpr int kInnerEdgeShelf = 62049;

// A command; a submenu when it has children (its command is then 0); a
// separator when it has neither text nor command.
struct MenuItem {
    std::string text;
    int command = 0;
    std::vector<MenuItem> children;

    bool IsSeparator() const { return text.empty() && command == 0 && children.empty(); }
};

// The items of a selection menu in their order; empty for the outline menu
// and for an unknown number.
std::vector<MenuItem> GetMenuItems(int menu);

// The command a double click sends in the edit mode; 0 for none.
int GetDoubleClickCommand(int editMode);

}  // namespace plan_menu
