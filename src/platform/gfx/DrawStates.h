#pragma once

#include <cstdint>

#include "platform/gfx/LightMaterial.h"

namespace gfx {

class Device;

// The states every scene is drawn with: depth test, alpha blending,
// Gouraud shading with specular light, the first texture's colour and
// alpha as they are, wrapped and anisotropically filtered.
void ApplySceneDrawStates(Device& device, uint32_t maxAnisotropy);

// The one dim point light above and before a single previewed model.
Light PreviewModelLight();

}  // namespace gfx
