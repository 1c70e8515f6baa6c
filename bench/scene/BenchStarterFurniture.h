#pragma once

// The starter library's furniture placed through the rooms of the scene
// benchmarks' grid: each piece a model of its own, as a design holds them.

#include <cstdint>

class CDesignScene;

namespace gfx {
class Device;
}

// count pieces, the library's kinds in turn, two or three to each room of
// the 20 x 20 grid of 400 cm rooms, turned a quarter more each time. The
// triangles added.
uint64_t AddStarterFurniture(CDesignScene& scene, gfx::Device* device, int count);
