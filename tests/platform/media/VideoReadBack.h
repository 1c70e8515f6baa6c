#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a video file holds, read back through the same libraries that wrote
// it.
struct VideoReadBack {
    bool opened = false;
    std::string codecName;
    uint32_t codecTag = 0;
    std::string pixelFormat;  // of the decoded frames
    int width = 0;
    int height = 0;
    int packets = 0;
    int keyPackets = 0;
    int64_t packetBytes = 0;
    double framesPerSecond = 0.0;
    double firstPacketSeconds = -1.0;
    double lastPacketSeconds = -1.0;
    std::vector<uint8_t> firstFrameRgb;  // top-down, width * 3 bytes a row

    // The first frame's pixel at (x, y) as 0xRRGGBB.
    uint32_t Rgb(int x, int y) const;
};

VideoReadBack ReadVideoBack(const std::string& path);
