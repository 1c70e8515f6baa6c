#include "view3d/PlainBitmapResample.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/RegularFile.h"
#include "platform/image/BmpWriter.h"
#include "platform/image/Raster.h"
#include "platform/image/Resampler.h"
#include "platform/image/RowBands.h"
#include "view3d/BitmapTileHeader.h"

namespace {

// Target rows one band makes at a time.
constexpr int kRowsABand = 64;

bool ReadAt(int fd, std::uint8_t* into, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t got = pread(fd, into, size, offset);
        if (got <= 0) {
            return false;
        }
        into += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// What one band keeps from block to block.
struct BandBuffers {
    std::vector<std::uint8_t> file;    // the source rows as stored
    std::vector<std::uint8_t> source;  // the same, B, G, R, A top-down
    std::vector<std::uint8_t> target;  // the band's target rows
};

// Source rows [first, last), top-down, read into buffers.source.
bool ReadSourceRows(int fd, const BitmapTileHeader& header, int first, int last,
                    BandBuffers& buffers) {
    const auto stride = static_cast<std::size_t>(header.stride);
    const auto count = static_cast<std::size_t>(last - first);
    const std::size_t bytesPerPixel = header.bitCount / 8;
    const std::size_t sourceStride = static_cast<std::size_t>(header.width) * 4;
    buffers.file.resize(stride * count);
    buffers.source.resize(sourceStride * count);
    // Top-down rows [first, last) are the stored bottom-up rows
    // [height - last, height - first), in that order.
    const auto stored = static_cast<std::size_t>(header.height - last);
    if (!ReadAt(fd, buffers.file.data(), buffers.file.size(),
                static_cast<off_t>(kBitmapHeaderSize + stored * stride))) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* from = buffers.file.data() + (count - 1 - i) * stride;
        std::uint8_t* to = buffers.source.data() + i * sourceStride;
        for (int x = 0; x < header.width; ++x, from += bytesPerPixel, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    return true;
}

}  // namespace

std::optional<bool> ResamplePlainBitmap(const std::string& source, int width, int height,
                                        const std::string& target) {
    pfs::Result<pfs::RegularFile> file = pfs::OpenRegularFile(source, pfs::kImageFileLimit);
    if (!file) {
        return std::nullopt;
    }
    const int fd = file.Value().Descriptor();
    std::array<std::uint8_t, kBitmapHeaderSize> bytes{};
    if (!ReadAt(fd, bytes.data(), bytes.size(), 0)) {
        return std::nullopt;
    }
    const std::optional<BitmapTileHeader> header =
        ParseBitmapTileHeader(bytes.data(), bytes.size(), file.Value().Size());
    if (!header || !image::IsAcceptableSize(header->width, header->height)) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> fileHeader = image::EncodeBmp24Header(width, height);
    if (fileHeader.empty() || !image::IsAcceptableSize(width, height)) {
        return false;
    }
    const image::RowResampler resampler(header->width, header->height, width, height,
                                        image::Interpolation::Bicubic);
    pfs::AtomicFileWriter output{std::filesystem::path(target)};
    if (!output.Write(fileHeader.data(), fileHeader.size())) {
        return false;
    }
    const std::size_t rowSize = image::Bmp24RowSize(width);
    const std::size_t targetStride = static_cast<std::size_t>(width) * 4;
    const int bands = std::max(1, image::RowBandCount(height, targetStride));
    const int blockRows = bands * kRowsABand;
    std::vector<BandBuffers> buffers(static_cast<std::size_t>(bands));
    // Row padding is never written over, so it stays zero.
    std::vector<std::uint8_t> block(rowSize * static_cast<std::size_t>(blockRows), 0);
    std::atomic<bool> ok{true};
    // The file's rows run bottom-up: blocks of rows from the bottom up.
    for (int blockEnd = height; blockEnd > 0; blockEnd -= blockRows) {
        const int blockBegin = std::max(0, blockEnd - blockRows);
        const int rows = blockEnd - blockBegin;
        image::RunBands(bands, [&](int band) {
            const int begin = blockBegin + rows * band / bands;
            const int end = blockBegin + rows * (band + 1) / bands;
            if (begin >= end) {
                return;
            }
            BandBuffers& own = buffers[static_cast<std::size_t>(band)];
            const auto [first, last] = resampler.SourceRows(begin, end);
            if (!ReadSourceRows(fd, *header, first, last, own)) {
                ok = false;
                return;
            }
            own.target.resize(targetStride * static_cast<std::size_t>(end - begin));
            resampler.Resample(begin, end, own.source.data(), own.target.data());
            for (int y = begin; y < end; ++y) {
                image::EncodeBmp24Row(
                    own.target.data() + static_cast<std::size_t>(y - begin) * targetStride, width,
                    block.data() + static_cast<std::size_t>(blockEnd - 1 - y) * rowSize);
            }
        });
        if (!ok || !output.Write(block.data(), rowSize * static_cast<std::size_t>(rows))) {
            return false;
        }
    }
    return output.Commit().Ok();
}
