/*
 * Maps the 3D view's pending drags and whether the pointer is over the tile editor to one release
 * action.
 */
#include "document/TilePatternLink.h"

ViewLeftUp DecideViewLeftUp(bool textureDragPending, bool placementPending, bool textureCopyPending,
                            bool overTileEditor) {
    if ((textureDragPending || placementPending || textureCopyPending) && overTileEditor) {
        return ViewLeftUp::RelayToTileEditor;
    }
    // A pending texture drag outranks a pending placement.
    if (textureDragPending) {
        return ViewLeftUp::DropTexture;
    }
    if (placementPending) {
        return ViewLeftUp::PlaceEntry;
    }
    return ViewLeftUp::OwnRelease;
}
