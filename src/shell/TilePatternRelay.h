#pragma once

#include "document/TilePatternLink.h"

// Finds the shown tile pattern editor under a screen point among the
// program's windows, so that the 3D view needs no editor of its own.
class CTilePatternRelay : public ITilePatternLink {
public:
    bool IsEditorAt(int screenX, int screenY) const override;
    void RelayLeftUp(int screenX, int screenY) override;
};
