#include "view3d/PlainBitmapResample.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <system_error>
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

}  // namespace

std::optional<bool> ResamplePlainBitmap(const std::string& source, int width, int height,
                                        const std::string& target, std::string* writeError) {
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
    const auto writeFailed = [&](const std::string& reason) {
        if (writeError != nullptr) {
            *writeError = reason;
        }
        return false;
    };
    if (!output.Write(fileHeader.data(), fileHeader.size())) {
        return writeFailed(output.Error());
    }
    const std::size_t rowSize = image::Bmp24RowSize(width);
    const auto stride = static_cast<std::size_t>(header->stride);
    const int bands = std::max(1, image::RowBandCount(height, rowSize));
    const int blockRows = bands * kRowsABand;
    // The source rows of each band, as stored.
    std::vector<std::vector<std::uint8_t>> sourceRows(static_cast<std::size_t>(bands));
    // Each block is written while the next one is scaled into the other
    // buffer. They are left uncleared: their pages are first touched by the
    // bands, on all their threads at once, and each band clears the padding
    // of its own rows.
    const std::size_t blockBytes = rowSize * static_cast<std::size_t>(blockRows);
    const std::size_t paddingBytes = rowSize - static_cast<std::size_t>(width) * 3;
    std::array<std::unique_ptr<std::uint8_t[]>, 2> blocks;
    for (std::unique_ptr<std::uint8_t[]>& block : blocks) {
        block.reset(new std::uint8_t[blockBytes]);
    }
    std::future<bool> writing;
    const auto written = [&] { return !writing.valid() || writing.get(); };
    std::atomic<bool> ok{true};
    // The rows of both files run bottom-up: blocks of rows from the bottom
    // up, each band scaling the stored colour bytes straight into the stored
    // rows of the target.
    for (int blockEnd = height, next = 0; blockEnd > 0; blockEnd -= blockRows, next ^= 1) {
        std::uint8_t* const block = blocks[static_cast<std::size_t>(next)].get();
        const int blockBegin = std::max(0, blockEnd - blockRows);
        const int rows = blockEnd - blockBegin;
        image::RunBands(bands, [&](int band) {
            const int begin = blockBegin + rows * band / bands;
            const int end = blockBegin + rows * (band + 1) / bands;
            if (begin >= end) {
                return;
            }
            std::vector<std::uint8_t>& own = sourceRows[static_cast<std::size_t>(band)];
            // Top-down rows [first, last) are the stored bottom-up rows
            // [height - last, height - first).
            const auto [first, last] = resampler.SourceRows(begin, end);
            own.resize(stride * static_cast<std::size_t>(last - first));
            if (!ReadAt(
                    fd, own.data(), own.size(),
                    static_cast<off_t>(kBitmapHeaderSize +
                                       static_cast<std::size_t>(header->height - last) * stride))) {
                ok = false;
                return;
            }
            const image::SourceRowLayout layout{
                own.data() + static_cast<std::size_t>(last - first - 1) * stride,
                -static_cast<std::ptrdiff_t>(stride), header->bitCount / 8};
            std::uint8_t* const lastRow =
                block + static_cast<std::size_t>(blockEnd - 1 - begin) * rowSize;
            resampler.Resample(begin, end, layout, lastRow, -static_cast<std::ptrdiff_t>(rowSize),
                               3);
            for (int row = begin; row < end; ++row) {
                std::uint8_t* const padding = lastRow -
                                              static_cast<std::size_t>(row - begin) * rowSize +
                                              (rowSize - paddingBytes);
                std::fill_n(padding, paddingBytes, std::uint8_t{0});
            }
        });
        if (!written()) {
            return writeFailed(output.Error());
        }
        if (!ok) {
            return false;
        }
        const std::size_t size = rowSize * static_cast<std::size_t>(rows);
        try {
            writing = std::async(std::launch::async,
                                 [&output, block, size] { return output.Write(block, size); });
        } catch (const std::system_error&) {
            // No thread to be had: the block is written here.
            if (!output.Write(block, size)) {
                return writeFailed(output.Error());
            }
        }
    }
    if (!written()) {
        return writeFailed(output.Error());
    }
    const pfs::Result<void> committed = output.Commit();
    return committed.Ok() || writeFailed(committed.Error());
}
