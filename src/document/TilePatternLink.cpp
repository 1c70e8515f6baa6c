#include "document/TilePatternLink.h"

ViewLeftUp DecideViewLeftUp(bool textureDragPending, bool placementPending, bool overTileEditor) {
    if ((textureDragPending || placementPending) && overTileEditor) {
        return ViewLeftUp::RelayToTileEditor;
    }
    if (textureDragPending) {
        return ViewLeftUp::DropTexture;
    }
    if (placementPending) {
        return ViewLeftUp::PlaceEntry;
    }
    return ViewLeftUp::OwnRelease;
}
