#pragma once

#include <string>

#include "platform/draw/ImageDrawContext.h"
#include "support/GoldenImage.h"

// The drawing compared with its golden PNG in tests/data/plan2d.
inline void ExpectMatchesPlanGolden(const draw::ImageDrawContext& image, const std::string& name,
                                    int tolerance) {
    ExpectMatchesGolden(image, "plan2d", name, tolerance);
}
