/*
 * Sums the area of every mesh triangle whose attribute equals the part number, reading three
 * indices per triangle; a part with no matching triangle gives 0.
 */
#pragma once

// The area a surface's mesh triangles of one part (face) cover, from the
// object's own arrays.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "objects/WallObject.h"

inline float PartArea(const CWallObject& wall, int part) {
    const auto& vertices = wall.GetMeshVertices();
    const auto& indices = wall.GetMeshIndices();
    const auto& attributes = wall.GetMeshAttributes();
    double area = 0.0;
    for (std::size_t t = 0; t < attributes.size(); ++t) {
        if (attributes[t] != static_cast<uint32_t>(part)) {
            continue;
        }
        const MeshVertex& a = vertices[indices[3 * t]];
        const MeshVertex& b = vertices[indices[3 * t + 1]];
        const MeshVertex& c = vertices[indices[3 * t + 2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        // The cross product of edges u and v has twice the triangle's area as its length: legs 3
        // and 4 at a right angle give a length of 12, so an area of 6.
        const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        area += 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
    }
    return static_cast<float>(area);
}
