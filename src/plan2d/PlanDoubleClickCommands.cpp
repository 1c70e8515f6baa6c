/*
 * Maps the plan's edit mode to the command a double click runs: the colour command, the modify
 * command for a shape, note or picture, or 0 when the mode has none. The mode groups are the same
 * as in the menu table's GetDoubleClickCommand.
 */
#include "plan2d/PlanDoubleClickCommands.h"

#include "plan2d/PlanModifyCommands.h"

namespace {

constexpr int kChangeColourCommand = 33027;

}  // namespace

// For example, 746 gives the colour command, 740 the shape modify command and 806 the picture
// modify command. Any mode not listed, such as 776, gives 0.
int GetDoubleClickCommand(int editMode) {
    switch (editMode) {
        case 200:
        case 206:
        case 230:
        case 236:
        case 260:
        case 266:
        case 706:
        case 707:
        case 708:
        case 716:
        case 720:
        case 726:
        case 736:
        case 746:
        case 750:
        case 756:
        case 760:
        case 766:
        case 810:
            return kChangeColourCommand;
        case 210:
        case 220:
        case 250:
        case 700:
        case 710:
        case 730:
        case 740:
            return kModifyShapeCommand;
        case 770:
        case 780:
            return kModifyNoteCommand;
        case 790:
        case 796:
        case 800:
        case 806:
            return kModifyPictureCommand;
        default:
            return 0;
    }
}
