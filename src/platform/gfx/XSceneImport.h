#pragma once

#include <cstddef>

#include "platform/gfx/XSceneModule.h"

namespace gfx {

// The model import module's work: .x data through the importer into plain
// geometry, coordinates, winding and texture coordinates as the file has
// them.
bool ImportXScene(const void* data, size_t length, XSceneGeometry& geometry);

}  // namespace gfx
