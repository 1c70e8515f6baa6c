/*
 * Value operations on camera poses. Each builds a new pose field by field, with positions in float
 * and angles in double. Every operation except Set, which takes its flag from the caller, returns
 * unset = 0 whatever the inputs' flags. Scale and Divide work out each position in double and
 * narrow it back to float.
 */
#include "document/CameraPose.h"

#include <cmath>

namespace {

// One tolerance serves positions, in world units, and angles, in radians.
constexpr double kNearLimit = 0.1;

// The product is taken in double, then narrowed to float.
float Scaled(float value, double s) {
    return static_cast<float>(value * s);
}

float Divided(float value, double s) {
    return static_cast<float>(value / s);
}

}  // namespace

CameraPose CameraPose::Clear() {
    return CameraPose{};
}

CameraPose CameraPose::Set(float x, float y, float z, double heading, double pitch, int32_t flag) {
    return CameraPose{flag, heading, pitch, x, y, z};
}

CameraPose CameraPose::Add(const CameraPose& a, const CameraPose& b) {
    // The inputs' unset flags are ignored, so adding an unset pose still gives a set one.
    return CameraPose{0, a.heading + b.heading, a.pitch + b.pitch, a.x + b.x, a.y + b.y, a.z + b.z};
}

CameraPose CameraPose::Subtract(const CameraPose& a, const CameraPose& b) {
    return CameraPose{0, a.heading - b.heading, a.pitch - b.pitch, a.x - b.x, a.y - b.y, a.z - b.z};
}

CameraPose CameraPose::Scale(const CameraPose& a, double s) {
    return CameraPose{
        0, a.heading * s, a.pitch * s, Scaled(a.x, s), Scaled(a.y, s), Scaled(a.z, s)};
}

CameraPose CameraPose::Divide(const CameraPose& a, double s) {
    return CameraPose{
        0, a.heading / s, a.pitch / s, Divided(a.x, s), Divided(a.y, s), Divided(a.z, s)};
}

bool CameraPose::IsNear(const CameraPose& a, const CameraPose& b) {
    // Positions compare in their own float precision: 0.1f lies above the
    // double 0.1, so a float step of 0.1 would never count as near.
    const auto nearFloat = [](float p, float q) {
        return std::fabs(p - q) <= static_cast<float>(kNearLimit);
    };
    // Angles compare in double: headings of 0.5 and 0.55 are near, but 0.5 and 0.7 are not.
    const auto near = [](double p, double q) { return std::fabs(p - q) <= kNearLimit; };
    return nearFloat(a.x, b.x) && nearFloat(a.y, b.y) && nearFloat(a.z, b.z) &&
           near(a.heading, b.heading) && near(a.pitch, b.pitch);
}

// The vector forms use the same double product narrowed to float.
gfx::Vector3 CameraPose::ScaleVector3D(const gfx::Vector3& v, double s) {
    return {Scaled(v.x, s), Scaled(v.y, s), Scaled(v.z, s)};
}

gfx::Vector3 CameraPose::DivideVector3D(const gfx::Vector3& v, double s) {
    return {Divided(v.x, s), Divided(v.y, s), Divided(v.z, s)};
}
