#pragma once

#include <string>

#include "document/DocumentViews.h"

// The status pane's camera line: where the camera stands on the plan
// (x, -z) and how high, its heading and pitch in degrees, the 3D view's
// frame rate and the machine's physical memory in megabytes.
struct CameraStatus {
    CameraPosition eye;
    // Radians, as the camera keeps them.
    double heading = 0.0;
    double pitch = 0.0;
    int framesPerSecond = 0;
    int totalMegabytes = 0;
    int availableMegabytes = 0;
};

std::string FormatCameraStatus(const CameraStatus& status);
