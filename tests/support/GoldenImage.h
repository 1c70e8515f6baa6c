/*
 * Compares a drawing with a stored PNG through cairo. When VELMORA_UPDATE_GOLDEN is set, the
 * golden file is first rewritten from the drawing, then loaded and compared as usual. Each pixel
 * whose red, green or blue differs by more than 64 adds one to the count, and that count must not
 * exceed tolerance.
 */
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/draw/ImageDrawContext.h"

// The drawing compared with its golden PNG in tests/data/<folder> (rewritten
// instead when VELMORA_UPDATE_GOLDEN is set): at most `tolerance` pixels may
// differ by more than a quarter of a channel. A differing drawing is left in
// the temporary folder for whoever looks into it.
inline void ExpectMatchesGolden(const draw::ImageDrawContext& image, const std::string& folder,
                                const std::string& name, int tolerance) {
    const std::filesystem::path golden =
        std::filesystem::path(VELMORA_TEST_DATA_DIR) / folder / (name + ".png");
    if (std::getenv("VELMORA_UPDATE_GOLDEN") != nullptr) {
        // Writing first means the load below reads what was just written, so an update run also
        // shows that the file loads back.
        ASSERT_EQ(cairo_surface_write_to_png(image.Surface(), golden.c_str()),
                  CAIRO_STATUS_SUCCESS);
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << golden;
    ASSERT_EQ(cairo_image_surface_get_width(expected), image.Width());
    ASSERT_EQ(cairo_image_surface_get_height(expected), image.Height());
    const uint8_t* pixels = cairo_image_surface_get_data(expected);
    const int stride = cairo_image_surface_get_stride(expected);
    int differing = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            uint32_t want = 0;
            // Rows are addressed by the stride, which may exceed width times 4. A native 32-bit
            // word holds red in bits 16 to 23 and blue in the low byte.
            std::memcpy(&want, pixels + std::size_t(y) * std::size_t(stride) + std::size_t(x) * 4,
                        4);
            const draw::COLORREF got = image.GetPixel(x, y);
            const int dr = int((want >> 16) & 0xFF) - int(draw::RedOf(got));
            const int dg = int((want >> 8) & 0xFF) - int(draw::GreenOf(got));
            const int db = int(want & 0xFF) - int(draw::BlueOf(got));
            // Example: wanted red 200 against drawn 130 differs by 70, which exceeds 64 and counts
            // one pixel.
            differing += std::max({std::abs(dr), std::abs(dg), std::abs(db)}) > 64 ? 1 : 0;
        }
    }
    cairo_surface_destroy(expected);
    EXPECT_LE(differing, tolerance) << name;
    // The drawing is saved even when the count stays within tolerance.
    if (differing > 0) {
        const auto actual = std::filesystem::temp_directory_path() / (name + "-actual.png");
        cairo_surface_write_to_png(image.Surface(), actual.c_str());
        std::cerr << differing << " pixels differ; the drawing is in " << actual << "\n";
    }
}
