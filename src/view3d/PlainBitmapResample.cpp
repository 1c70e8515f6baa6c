#include "view3d/PlainBitmapResample.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/RegularFile.h"
#include "platform/image/BmpWriter.h"
#include "platform/image/ChunkPipeline.h"
#include "platform/image/Raster.h"
#include "platform/image/Resampler.h"
#include "platform/image/RowBands.h"
#include "view3d/BitmapTileHeader.h"

namespace {

// Target rows made and written as one: the source rows a chunk shares with
// the next are read and widened by both.
constexpr int kRowsAChunk = 64;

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
    const int chunks = (height + kRowsAChunk - 1) / kRowsAChunk;
    // Chunks are scaled on as many threads as bands would take, but one:
    // this thread writes them. Small pictures are scaled here alone.
    const int bands = image::RowBandCount(height, rowSize);
    const int workers = bands > 1 ? bands - 1 : 0;
    // The source rows each worker read last, as stored.
    std::vector<std::vector<std::uint8_t>> sourceRows(
        static_cast<std::size_t>(std::max(workers, 1)));
    const std::size_t paddingBytes = rowSize - static_cast<std::size_t>(width) * 3;
    // The rows of both files run bottom-up: chunk k holds the stored rows
    // from k * kRowsAChunk up, scaled from the stored colour bytes straight
    // into the stored rows of the target. Chunks are left uncleared: each
    // clears the padding of its own rows.
    // Chunk k's target rows [begin, end), top-down.
    const auto chunkRows = [height](int chunk) {
        const int end = height - chunk * kRowsAChunk;
        return std::pair{std::max(0, end - kRowsAChunk), end};
    };
    const auto make = [&](int chunk, std::uint8_t* rows, int worker) {
        const auto [begin, end] = chunkRows(chunk);
        std::vector<std::uint8_t>& own = sourceRows[static_cast<std::size_t>(worker)];
        // Top-down rows [first, last) are the stored bottom-up rows
        // [height - last, height - first).
        const auto [first, last] = resampler.SourceRows(begin, end);
        own.resize(stride * static_cast<std::size_t>(last - first));
        if (!ReadAt(fd, own.data(), own.size(),
                    static_cast<off_t>(kBitmapHeaderSize +
                                       static_cast<std::size_t>(header->height - last) * stride))) {
            return false;
        }
        const image::SourceRowLayout layout{
            own.data() + static_cast<std::size_t>(last - first - 1) * stride,
            -static_cast<std::ptrdiff_t>(stride), header->bitCount / 8};
        std::uint8_t* const topRow = rows + static_cast<std::size_t>(end - 1 - begin) * rowSize;
        resampler.Resample(begin, end, layout, topRow, -static_cast<std::ptrdiff_t>(rowSize), 3);
        for (int row = begin; row < end; ++row) {
            std::uint8_t* const padding =
                topRow - static_cast<std::size_t>(row - begin) * rowSize + (rowSize - paddingBytes);
            std::fill_n(padding, paddingBytes, std::uint8_t{0});
        }
        return true;
    };
    const auto write = [&](int chunk, const std::uint8_t* rows) {
        const auto [begin, end] = chunkRows(chunk);
        return output.Write(rows, rowSize * static_cast<std::size_t>(end - begin));
    };
    image::ChunkPipeline pipeline(chunks, rowSize * kRowsAChunk, workers);
    switch (pipeline.Run(make, write)) {
        case image::ChunkPipeline::End::MakeFailed:
            return false;
        case image::ChunkPipeline::End::HandOnFailed:
            return writeFailed(output.Error());
        case image::ChunkPipeline::End::Done:
            break;
    }
    const pfs::Result<void> committed = output.Commit();
    return committed.Ok() || writeFailed(committed.Error());
}
