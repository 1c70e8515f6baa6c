// The frame a 3D device last drew, read back as a picture, and the test's
// comparison of two pictures pixel for pixel.
#pragma once

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gfx/Device.h"

// What the device's back buffer holds, without drawing it again: what the
// screen shows after the program's own refresh.
inline wxImage BackBufferImage(gfx::Device* device) {
    std::vector<uint8_t> pixels;
    if (device == nullptr || gfx::Failed(device->GetBackBufferPixels(&pixels))) {
        ADD_FAILURE() << "no frame to read";
        return {};
    }
    const gfx::PresentParameters& buffer = device->GetPresentParameters();
    const auto width = static_cast<int>(buffer.backBufferWidth);
    const auto height = static_cast<int>(buffer.backBufferHeight);
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* bgra = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            image.SetRGB(x, y, bgra[2], bgra[1], bgra[0]);
        }
    }
    return image;
}

inline bool SamePixels(const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}
