#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/image/ImageCodecs.h"

// The codecs live in a module opened on first use. Without it every input
// fails at once and a run would report nothing found, so the harness stops
// instead with the reason.
inline void RequireImageCodecs() {
    static const bool checked = [] {
        // A 1 x 1 GIF.
        static constexpr std::uint8_t kPixel[] = {
            0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
            0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04,
            0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
            0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
        int width = 0;
        int height = 0;
        std::string error;
        if (!image::PingWithCodecModule(kPixel, sizeof kPixel, image::ImageFormat::Gif, width,
                                        height, error) ||
            width != 1 || height != 1) {
            std::fprintf(stderr, "image codecs unavailable: %s\n", error.c_str());
            std::abort();
        }
        return true;
    }();
    (void)checked;
}
