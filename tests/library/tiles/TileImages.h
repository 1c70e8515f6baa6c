#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

// BMP bytes of a texture of one colour, as a browser drag carries them.
inline std::vector<std::uint8_t> SolidBmp(int width, int height, image::Color colour) {
    image::CImage img;
    img.Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.SetPixelColor(x, y, colour);
    return *img.Encode(image::ImageFormat::Bmp);
}
