/*
 * Builds a 24-bit bottom-up .bmp in memory, headers first and then pixel rows, and writes it to
 * the path after making its folders. Every pixel byte is 0x60, so the picture is one grey.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A 24-bit .bmp of the size, one colour throughout.
inline void WriteSolidBmp(const std::filesystem::path& path, int32_t width, int32_t height) {
    // Each row is padded up to a multiple of four bytes: a width of 5 needs 15 bytes, which rounds
    // up to 16.
    const int32_t row = (width * 3 + 3) / 4 * 4;
    const int32_t imageSize = row * height;
    std::string bytes = "BM";
    const auto put32 = [&bytes](int32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const auto put16 = [&bytes](int32_t value) {
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
    };
    // The 14-byte file header and the 40-byte info header come before the pixels, hence 54.
    put32(54 + imageSize);
    put32(0);
    put32(54);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(24);
    put32(0);
    put32(imageSize);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    bytes.append(static_cast<std::size_t>(imageSize), '\x60');
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
