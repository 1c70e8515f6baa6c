#pragma once

// The space a view and projection show, as six planes taken from their
// product: a box wholly outside one of them cannot put a pixel on the
// screen, so its triangles need not be sent.

#include <array>

#include "platform/gfx/MathTypes.h"

namespace gfx {

// A box along the axes; min holds the smallest coordinates.
struct AxisBox {
    Vector3 min;
    Vector3 max;
};

class ViewFrustum {
public:
    // Row vectors: a point p is seen as p * viewProjection, with depth in
    // 0..w as the device sets up clipping.
    explicit ViewFrustum(const Matrix& viewProjection);

    // False only where the box lies beyond one plane by more than the
    // rounding of the transform, so that an edge the pipeline would still
    // draw is never left out.
    [[nodiscard]] bool Meets(const AxisBox& box) const;

private:
    std::array<Plane, 6> m_planes;
};

}  // namespace gfx
