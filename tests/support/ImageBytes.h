#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw/ImageDrawContext.h"

// Every byte of a drawn picture, rows with their padding, so two drawings
// compare byte for byte.
inline std::vector<std::uint8_t> ImageBytes(const draw::ImageDrawContext& image) {
    const std::uint8_t* data = image.Data();
    return {data, data + std::size_t(image.Stride()) * std::size_t(image.Height())};
}
