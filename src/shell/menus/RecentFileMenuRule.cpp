/*
 * Any nonzero showMode decides by editMode alone; otherwise drawingInProgress decides.
 */
#include "shell/menus/RecentFileMenuRule.h"

bool RecentFilesGreyed(int showMode, int editMode, bool drawingInProgress) {
    if (showMode != 0) {
        return editMode == 912 || editMode == 914;
    }
    return drawingInProgress;
}
