/*
 * Tests ViewFrustum::Meets, which decides whether an axis-aligned box can hold any point the
 * view-projection keeps. Fixed boxes around a perspective eye probe each plane of the frustum. A
 * seeded random sweep over a perspective and an orthographic view checks Meets against a grid of
 * points tested directly in clip space: a visible box must always be met, and most of the others
 * must be left out.
 */
#include "platform/gfx/ViewFrustum.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/VectorMath.h"

namespace gfx {
namespace {

// An eye at (0, 100, 0) looking along +z, as the 3D view sets it up.
Matrix PerspectiveView() {
    // Vertical field of view 0.9 radians, aspect 4/3, near plane at 10 and far plane at 1000.
    return MatrixLookAtLH({0, 100, 0}, {0, 100, 1}, {0, 1, 0}) *
           MatrixPerspectiveFovLH(0.9f, 4.0f / 3.0f, 10.0f, 1000.0f);
}

Matrix OrthographicView() {
    // This looks straight down from y = 500 with +z as up, over a 400 by 300 window from depth 10
    // to 1000.
    return MatrixLookAtLH({0, 500, 0}, {0, 0, 0}, {0, 0, 1}) *
           MatrixOrthoLH(400.0f, 300.0f, 10.0f, 1000.0f);
}

bool InClipSpace(const Vector3& p, const Matrix& viewProjection) {
    const Vector4 c = Vec3Transform(p, viewProjection);
    // Depth is kept for 0 <= z <= w, not -w <= z <= w.
    return c.x >= -c.w && c.x <= c.w && c.y >= -c.w && c.y <= c.w && c.z >= 0 && c.z <= c.w;
}

TEST(ViewFrustum, KeepsWhatIsAheadAndLeavesOutWhatIsBeyondEachPlane) {
    // Half the width seen at depth z is z * tan(0.45) * 4/3 = 0.644 z.
    const struct {
        const char* where;
        AxisBox box;
        bool meets;
    } cases[] = {
        {"ahead", {{-10, 90, 200}, {10, 110, 220}}, true},
        {"around the eye", {{-50, 0, -50}, {50, 200, 50}}, true},
        {"across the left edge", {{-140, 90, 200}, {-125, 110, 210}}, true},
        {"touching the right edge", {{128.8f, 90, 200}, {140, 110, 210}}, true},
        {"across the far plane", {{-10, 90, 990}, {10, 110, 1100}}, true},
        {"behind the eye", {{-50, 0, -300}, {50, 200, -20}}, false},
        {"nearer than the near plane", {{-1, 99, 1}, {1, 101, 5}}, false},
        {"beyond the far plane", {{-10, 90, 1010}, {10, 110, 1100}}, false},
        {"left of the view", {{-200, 90, 200}, {-140, 110, 210}}, false},
        {"right of the view", {{140, 90, 200}, {200, 110, 210}}, false},
        {"above the view", {{-10, 250, 200}, {10, 300, 210}}, false},
        {"below the view", {{-10, -100, 200}, {10, -50, 210}}, false},
    };
    // "Touching the right edge" puts min.x at 0.644 * 200 = 128.8, exactly on the plane, and it
    // must be met. "Nearer than the near plane" ends at z = 5, short of 10.
    const ViewFrustum frustum(PerspectiveView());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(frustum.Meets(c.box), c.meets);
    }
}

// Boxes scattered around the eye: every one holding a point the pipeline
// would keep must be met, and most of the others are left out.
TEST(ViewFrustum, NeverLeavesOutABoxWithAPointInView) {
    for (const Matrix& viewProjection : {PerspectiveView(), OrthographicView()}) {
        const ViewFrustum frustum(viewProjection);
        // The seed is reset for each view, so both views are tried on the same 4000 boxes.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-1200.0f, 1200.0f);
        std::uniform_real_distribution<float> size(0.5f, 150.0f);
        int seen = 0;
        int leftOut = 0;
        for (int n = 0; n < 4000; ++n) {
            const Vector3 min = {place(random), place(random), place(random)};
            const AxisBox box = {
                min, {min.x + size(random), min.y + size(random), min.z + size(random)}};
            bool inView = false;
            constexpr int kSteps = 6;
            // This is a 7 x 7 x 7 grid including the corners, and it stops at the first point in
            // view. A box seen only between grid points counts as unseen, which can only add to
            // the slack below.
            for (int i = 0; i <= kSteps && !inView; ++i) {
                for (int j = 0; j <= kSteps && !inView; ++j) {
                    for (int k = 0; k <= kSteps && !inView; ++k) {
                        const float s = static_cast<float>(i) / kSteps;
                        const float t = static_cast<float>(j) / kSteps;
                        const float u = static_cast<float>(k) / kSteps;
                        inView = InClipSpace(
                            {min.x + s * (box.max.x - min.x), min.y + t * (box.max.y - min.y),
                             min.z + u * (box.max.z - min.z)},
                            viewProjection);
                    }
                }
            }
            const bool meets = frustum.Meets(box);
            if (inView) {
                ++seen;
                EXPECT_TRUE(meets) << min.x << ", " << min.y << ", " << min.z;
            } else if (!meets) {
                ++leftOut;
            }
        }
        // At least 21 boxes must be visible for the never-left-out check to mean something.
        EXPECT_GT(seen, 20);
        // Up to 400 unseen boxes may still be met, since a conservative test keeps some boxes that
        // hold no visible grid point.
        EXPECT_GT(leftOut, 4000 - seen - 400);
    }
}

}  // namespace
}  // namespace gfx
