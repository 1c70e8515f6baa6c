#include "platform/gfx/ViewFrustum.h"

#include <cmath>

namespace gfx {

namespace {

// Far above the few units in the last place the pipeline's own matrix
// products are off by.
constexpr float kRounding = 1e-4f;

Plane Column(const Matrix& m, int c) {
    return {m.m[0][c], m.m[1][c], m.m[2][c], m.m[3][c]};
}

Plane Sum(const Plane& p, const Plane& q, float sign) {
    return {p.a + sign * q.a, p.b + sign * q.b, p.c + sign * q.c, p.d + sign * q.d};
}

}  // namespace

ViewFrustum::ViewFrustum(const Matrix& viewProjection) {
    const Plane x = Column(viewProjection, 0);
    const Plane y = Column(viewProjection, 1);
    const Plane z = Column(viewProjection, 2);
    const Plane w = Column(viewProjection, 3);
    // -w <= x <= w, -w <= y <= w, 0 <= z <= w: each kept side is >= 0.
    m_planes = {Sum(w, x, 1.0f), Sum(w, x, -1.0f), Sum(w, y, 1.0f), Sum(w, y, -1.0f), z,
                Sum(w, z, -1.0f)};
}

bool ViewFrustum::Meets(const AxisBox& box) const {
    for (const Plane& p : m_planes) {
        // The corner furthest to the kept side.
        const float x = p.a >= 0.0f ? box.max.x : box.min.x;
        const float y = p.b >= 0.0f ? box.max.y : box.min.y;
        const float z = p.c >= 0.0f ? box.max.z : box.min.z;
        const float ax = p.a * x;
        const float by = p.b * y;
        const float cz = p.c * z;
        const float slack =
            kRounding * (std::fabs(ax) + std::fabs(by) + std::fabs(cz) + std::fabs(p.d));
        if (ax + by + cz + p.d < -slack) {
            return false;
        }
    }
    return true;
}

}  // namespace gfx
