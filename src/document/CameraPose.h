#pragma once

#include <cstdint>

#include "platform/gfx/MathTypes.h"

// A camera position with its heading and pitch (radians), as the
// walk-through recordings keep it. unset = 1 marks a pose never set; every
// pose the operations make has unset = 0.
struct CameraPose {
    int32_t unset = 0;
    double heading = 0.0;
    double pitch = 0.0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static CameraPose Clear();
    static CameraPose Set(float x, float y, float z, double heading, double pitch,
                          int32_t flag = 0);
    static CameraPose Add(const CameraPose& a, const CameraPose& b);
    // a - b, field by field.
    static CameraPose Subtract(const CameraPose& a, const CameraPose& b);
    static CameraPose Scale(const CameraPose& a, double s);
    static CameraPose Divide(const CameraPose& a, double s);
    // Every difference of position, heading and pitch at most 0.1.
    static bool IsNear(const CameraPose& a, const CameraPose& b);
    static gfx::Vector3 ScaleVector3D(const gfx::Vector3& v, double s);
    static gfx::Vector3 DivideVector3D(const gfx::Vector3& v, double s);
};
