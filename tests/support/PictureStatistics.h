#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/image/Image.h"
#include "platform/image/ImageFormat.h"

// Colour figures of a decoded picture, for checking what a preview shows
// without pinning its pixels.

// The picture in file, in whatever stored format it has; false when it does
// not decode.
inline bool DecodePicture(const std::vector<std::uint8_t>& file, image::CImage& picture) {
    return !file.empty() && picture.Decode(file.data(), file.size(),
                                           image::SniffStoredImageFormat(file.data(), file.size()));
}

// The mean of each channel (red, green, blue), 0 to 255.
inline std::array<double, 3> MeanColour(const image::CImage& picture) {
    std::array<double, 3> sum{};
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const image::Color c = picture.GetPixelColor(x, y);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
        }
    }
    const double count = std::max(
        1.0, static_cast<double>(picture.GetWidth()) * static_cast<double>(picture.GetHeight()));
    for (double& channel : sum) {
        channel /= count;
    }
    return sum;
}

// The brightest pixel's r + g + b less the darkest's: 0 for a flat colour.
inline int ColourContrast(const image::CImage& picture) {
    int darkest = 3 * 255;
    int brightest = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const image::Color c = picture.GetPixelColor(x, y);
            const int sum = c.r + c.g + c.b;
            darkest = std::min(darkest, sum);
            brightest = std::max(brightest, sum);
        }
    }
    return std::max(0, brightest - darkest);
}
