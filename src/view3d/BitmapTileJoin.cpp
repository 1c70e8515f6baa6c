#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/RegularFile.h"
#include "view3d/BitmapTileHeader.h"
#include "view3d/HousViewImageOutput.h"

namespace {

// Lines of each tile read at once.
constexpr std::int32_t kLinesARead = 32;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The tile open for reading, positioned at its first pixel row.
FilePtr OpenTileRows(const std::filesystem::path& path) {
    pfs::Result<pfs::RegularFile> file = pfs::OpenRegularFile(path, pfs::kImageFileLimit);
    if (!file) {
        return nullptr;
    }
    FilePtr stream(file.Value().ReleaseToStream());
    if (!stream || std::fseek(stream.get(), kBitmapHeaderSize, SEEK_SET) != 0) {
        return nullptr;
    }
    return stream;
}

std::optional<BitmapTileHeader> ReadTileHeader(const std::filesystem::path& path) {
    pfs::Result<pfs::RegularFile> file = pfs::OpenRegularFile(path, pfs::kImageFileLimit);
    if (!file) {
        return std::nullopt;
    }
    const std::uint64_t size = file.Value().Size();
    FilePtr stream(file.Value().ReleaseToStream());
    std::array<std::uint8_t, kBitmapHeaderSize> bytes{};
    if (!stream || std::fread(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) {
        return std::nullopt;
    }
    return ParseBitmapTileHeader(bytes.data(), bytes.size(), size);
}

}  // namespace

bool CHousViewImageOutput::JoinBitmapTiles(const std::string& tilePath,
                                           const std::string& outputPath, int columns, int rows) {
    if (columns <= 0 || rows <= 0 || columns > kMaxTiles || rows > kMaxTiles ||
        columns * rows > kMaxTiles) {
        return false;
    }
    const std::filesystem::path pattern(tilePath);
    const std::string stem = pattern.stem().string();
    const std::string extension = pattern.extension().string();
    auto tileFile = [&](int k) {
        return pattern.parent_path() / (stem + "_" + std::to_string(k) + extension);
    };

    const int count = columns * rows;
    std::vector<BitmapTileHeader> tiles;
    tiles.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        std::optional<BitmapTileHeader> header = ReadTileHeader(tileFile(k));
        if (!header) {
            return false;
        }
        tiles.push_back(*header);
    }
    // Every tile lines up with the first of its column and of its row, so
    // that the rows of the picture are whole.
    std::int64_t width = 0;
    std::int64_t height = 0;
    for (int k = 0; k < count; ++k) {
        const BitmapTileHeader& tile = tiles[static_cast<std::size_t>(k)];
        if (tile.bitCount != tiles[0].bitCount ||
            tile.width != tiles[static_cast<std::size_t>(k % columns)].width ||
            tile.height != tiles[static_cast<std::size_t>(k - k % columns)].height) {
            return false;
        }
        if (k < columns) {
            width += tile.width;
        }
        if (k % columns == 0) {
            height += tile.height;
        }
    }
    const std::int64_t bytesPerPixel = tiles[0].bitCount / 8;
    const std::int64_t outputStride = (width * bytesPerPixel + 3) & ~std::int64_t{3};
    const std::int64_t pixelBytes = outputStride * height;
    if (width > std::numeric_limits<std::int32_t>::max() ||
        height > std::numeric_limits<std::int32_t>::max() ||
        kBitmapHeaderSize + pixelBytes > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    const std::array<std::uint8_t, kBitmapHeaderSize> header = MakeJoinedBitmapHeader(
        tiles[0], static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
        static_cast<std::uint32_t>(pixelBytes));

    pfs::AtomicFileWriter output{std::filesystem::path(outputPath),
                                 pfs::AtomicFileWriter::Durability::Scratch};
    if (!output.Write(header.data(), header.size())) {
        return false;
    }
    // Lines are read a run of them from each tile at a time: one read call
    // a line would cost more than the copying.
    std::vector<std::uint8_t> lines(static_cast<std::size_t>(outputStride) * kLinesARead, 0);
    std::vector<std::vector<std::uint8_t>> tileLines(static_cast<std::size_t>(columns));
    // The picture's rows run bottom-up, as each tile's do: the bottom tiles
    // come first.
    for (int row = rows - 1; row >= 0; --row) {
        std::vector<FilePtr> files;
        for (int column = 0; column < columns; ++column) {
            files.push_back(OpenTileRows(tileFile(row * columns + column)));
            if (!files.back()) {
                return false;
            }
        }
        const BitmapTileHeader& first = tiles[static_cast<std::size_t>(row * columns)];
        for (std::int32_t y = 0; y < first.height; y += kLinesARead) {
            const auto count = static_cast<std::size_t>(std::min(kLinesARead, first.height - y));
            std::size_t at = 0;
            for (int column = 0; column < columns; ++column) {
                const BitmapTileHeader& tile =
                    tiles[static_cast<std::size_t>(row * columns + column)];
                const auto stride = static_cast<std::size_t>(tile.stride);
                std::vector<std::uint8_t>& read = tileLines[static_cast<std::size_t>(column)];
                read.resize(stride * count);
                if (std::fread(read.data(), 1, read.size(),
                               files[static_cast<std::size_t>(column)].get()) != read.size()) {
                    return false;
                }
                const auto used = static_cast<std::size_t>(tile.width * bytesPerPixel);
                for (std::size_t i = 0; i < count; ++i) {
                    std::copy_n(
                        read.begin() + static_cast<std::ptrdiff_t>(i * stride), used,
                        lines.begin() + static_cast<std::ptrdiff_t>(
                                            i * static_cast<std::size_t>(outputStride) + at));
                }
                at += used;
            }
            if (!output.Write(lines.data(), static_cast<std::size_t>(outputStride) * count)) {
                return false;
            }
        }
    }
    return output.Commit().Ok();
}
