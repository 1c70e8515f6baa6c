/*
 * Joins a grid of BMP tiles into one file. A plan fixes each tile's header, read either from every
 * tile or shared by all of them. Open then sums the widths along row 0 and the heights down column
 * 0, and works out the joined stride, the header and the file offset of each grid row. JoinRow
 * reads the tiles of one grid row together in runs of lines, packs each tile's pixel bytes side by
 * side and writes them at that row's offset. m_failed is shared state: once set, every later
 * JoinRow and Finish fails.
 */
#include "view3d/BitmapTileJoin.h"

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

namespace {

// Lines of each tile read at once.
constexpr std::int32_t kLinesARead = 32;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// A tile open for reading just past its header, with the header.
struct OpenTile {
    FilePtr stream;
    std::optional<BitmapTileHeader> header;
};

// If the file cannot be opened, the result has no stream and no header. A short read or a rejected
// header leaves only the header empty. A stream that parses is left at byte 54, where the rows
// begin.
OpenTile OpenTileFile(const std::filesystem::path& path) {
    pfs::Result<pfs::RegularFile> file = pfs::OpenRegularFile(path, pfs::kImageFileLimit);
    if (!file) {
        return {};
    }
    const std::uint64_t size = file.Value().Size();
    OpenTile tile{FilePtr(file.Value().ReleaseToStream()), std::nullopt};
    std::array<std::uint8_t, kBitmapHeaderSize> bytes{};
    if (tile.stream &&
        std::fread(bytes.data(), 1, bytes.size(), tile.stream.get()) == bytes.size()) {
        tile.header = ParseBitmapTileHeader(bytes.data(), bytes.size(), size);
    }
    return tile;
}

}  // namespace

CBitmapTileJoin::CBitmapTileJoin(const std::filesystem::path& tilePath, int columns, int rows)
    : m_tilePath(tilePath), m_columns(columns), m_rows(rows) {}

std::filesystem::path CBitmapTileJoin::TileFile(int k) const {
    return m_tilePath.parent_path() /
           (m_tilePath.stem().string() + "_" + std::to_string(k) + m_tilePath.extension().string());
}

// Under an alike plan, every grid position maps to the one stored header. Otherwise the index row
// * columns + column matches the tile numbering.
const BitmapTileHeader& CBitmapTileJoin::Planned(int row, int column) const {
    return m_alike ? m_tiles.front()
                   : m_tiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                             static_cast<std::size_t>(column)];
}

// Each side is checked against 400 before the product is taken, so the product is at most 160000
// and cannot overflow.
bool CBitmapTileJoin::GridIsJoinable() const {
    return m_columns > 0 && m_rows > 0 && m_columns <= kMaxTiles && m_rows <= kMaxTiles &&
           m_columns * m_rows <= kMaxTiles;
}

bool CBitmapTileJoin::PlanFromTiles() {
    if (!GridIsJoinable()) {
        return false;
    }
    const int count = m_columns * m_rows;
    m_tiles.clear();
    m_tiles.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const OpenTile tile = OpenTileFile(TileFile(k));
        if (!tile.header) {
            return false;
        }
        m_tiles.push_back(*tile.header);
    }
    // Every tile lines up with the first of its column and of its row, so
    // that the rows of the picture are whole.
    for (int k = 0; k < count; ++k) {
        const BitmapTileHeader& tile = m_tiles[static_cast<std::size_t>(k)];
        // k % m_columns is the tile's column, which is also the index of that column's top tile. k
        // - k % m_columns is the first tile of its row. With 3 columns and k = 5, the width is
        // compared with tile 2 and the height with tile 3.
        if (tile.bitCount != m_tiles[0].bitCount ||
            tile.width != m_tiles[static_cast<std::size_t>(k % m_columns)].width ||
            tile.height != m_tiles[static_cast<std::size_t>(k - k % m_columns)].height) {
            return false;
        }
    }
    m_alike = false;
    return true;
}

bool CBitmapTileJoin::PlanForTilesLike(const BitmapTileHeader& tile) {
    if (!GridIsJoinable()) {
        return false;
    }
    m_tiles.assign(1, tile);
    m_alike = true;
    return true;
}

bool CBitmapTileJoin::Open(const std::filesystem::path& outputPath) {
    if (m_tiles.empty()) {
        return false;
    }
    m_width = 0;
    // Taking the widths from row 0 and the heights from column 0 is enough, because planning made
    // every row and column agree with these.
    for (int column = 0; column < m_columns; ++column) {
        m_width += Planned(0, column).width;
    }
    m_height = 0;
    for (int row = 0; row < m_rows; ++row) {
        m_height += Planned(row, 0).height;
    }
    const std::int64_t bytesPerPixel = m_tiles[0].bitCount / 8;
    // For example, two 24-bit tiles of width 5 give a width of 10 and 30 bytes, padded to 32.
    m_outputStride = (m_width * bytesPerPixel + 3) & ~std::int64_t{3};
    const std::int64_t pixelBytes = m_outputStride * m_height;
    // The header stores width and height as signed 32-bit values and the file size as unsigned
    // 32-bit.
    if (m_width > std::numeric_limits<std::int32_t>::max() ||
        m_height > std::numeric_limits<std::int32_t>::max() ||
        static_cast<std::int64_t>(kBitmapHeaderSize) + pixelBytes >
            std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    // The picture's rows run bottom-up, as each tile's do: the bottom
    // tiles come first.
    m_rowOffsets.assign(static_cast<std::size_t>(m_rows), kBitmapHeaderSize);
    // The bottom grid row sits right after the header, and each row above starts past the rows
    // below it. For example, with 2 rows, a bottom height of 100 and a stride of 32, the offsets
    // are 3254 and 54.
    for (int row = m_rows - 2; row >= 0; --row) {
        m_rowOffsets[static_cast<std::size_t>(row)] =
            m_rowOffsets[static_cast<std::size_t>(row) + 1] +
            static_cast<std::uint64_t>(Planned(row + 1, 0).height) *
                static_cast<std::uint64_t>(m_outputStride);
    }
    const std::array<std::uint8_t, kBitmapHeaderSize> header = MakeJoinedBitmapHeader(
        m_tiles[0], static_cast<std::int32_t>(m_width), static_cast<std::int32_t>(m_height),
        static_cast<std::uint32_t>(pixelBytes));
    m_output.emplace(outputPath, pfs::AtomicFileWriter::Durability::Scratch);
    m_failed = !m_output->WriteAt(0, header.data(), header.size());
    return !m_failed;
}

bool CBitmapTileJoin::JoinRow(int row) {
    if (m_failed || !m_output || row < 0 || row >= m_rows) {
        m_failed = true;
        return false;
    }
    // m_failed is set before any work, so every early return leaves the join failed; only a
    // complete row clears it.
    m_failed = true;
    std::vector<FilePtr> files;
    for (int column = 0; column < m_columns; ++column) {
        OpenTile tile = OpenTileFile(TileFile(row * m_columns + column));
        // A tile planned from its own header is as it was; one of a grid
        // planned alike must be exactly the plan.
        if (!tile.header || (m_alike && tile.header->bytes != m_tiles[0].bytes)) {
            return false;
        }
        // The streams stay open for the whole grid row, and each one advances through its tile's
        // lines in step with the others.
        files.push_back(std::move(tile.stream));
    }
    const std::size_t outputStride = static_cast<std::size_t>(m_outputStride);
    const std::int32_t height = Planned(row, 0).height;
    const std::int64_t bytesPerPixel = m_tiles[0].bitCount / 8;
    // Lines are read a run of them from each tile at a time: one read call
    // a line would cost more than the copying.
    std::vector<std::uint8_t> lines(outputStride * kLinesARead, 0);
    std::vector<std::uint8_t> read;
    for (std::int32_t y = 0; y < height; y += kLinesARead) {
        // The last run may be short: a height of 70 is read as 32, 32 and 6 lines.
        const auto count = static_cast<std::size_t>(std::min(kLinesARead, height - y));
        std::size_t at = 0;
        for (int column = 0; column < m_columns; ++column) {
            const BitmapTileHeader& tile = Planned(row, column);
            const auto stride = static_cast<std::size_t>(tile.stride);
            read.resize(stride * count);
            if (std::fread(read.data(), 1, read.size(),
                           files[static_cast<std::size_t>(column)].get()) != read.size()) {
                return false;
            }
            // Only the pixel bytes are copied, without the tile's own padding, so neighbouring
            // tiles abut; at moves on by that amount.
            const auto used = static_cast<std::size_t>(tile.width * bytesPerPixel);
            for (std::size_t i = 0; i < count; ++i) {
                std::copy_n(read.begin() + static_cast<std::ptrdiff_t>(i * stride), used,
                            lines.begin() + static_cast<std::ptrdiff_t>(i * outputStride + at));
            }
            at += used;
        }
        // Both the tile and the joined file run bottom-up, so line y of the tile lands y joined
        // rows above this grid row's offset.
        const std::uint64_t offset = m_rowOffsets[static_cast<std::size_t>(row)] +
                                     static_cast<std::uint64_t>(y) * outputStride;
        if (!m_output->WriteAt(offset, lines.data(), outputStride * count)) {
            return false;
        }
    }
    m_failed = false;
    return true;
}

bool CBitmapTileJoin::Finish() {
    // The writer is committed only if Open and every JoinRow since have succeeded.
    return !m_failed && m_output && m_output->Commit().Ok();
}
