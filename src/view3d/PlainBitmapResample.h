#pragma once

#include <optional>
#include <string>

// An uncompressed, bottom-up 24- or 32-bit BMP with the plain 54-byte
// headers, as the tile join writes it, resampled bicubically to width x
// height and written atomically as a 24-bit BMP at target. It is read and
// scaled a band of rows at a time, straight from the file: the general
// decoder takes several times as long over a joined picture, and the memory
// needed stays that of a few bands. Nothing when source is not such a file
// (the general decoder is for it); false when a read or the write failed,
// with the writer's reason in writeError when the write failed.
std::optional<bool> ResamplePlainBitmap(const std::string& source, int width, int height,
                                        const std::string& target,
                                        std::string* writeError = nullptr);
