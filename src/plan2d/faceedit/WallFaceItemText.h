#pragma once

#include <string>

#include "foundation/WallFaceItem.h"

// The item's line in the editor's list: "洞 - " for a cut-out, "分割 - " for
// a split, then its shape ("矩形(10.0,20.0)-(130.0,230.0)").
std::string FormatWallFaceItemLine(const WallFaceItem& item);
