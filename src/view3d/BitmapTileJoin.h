#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/fs/AtomicFileWriter.h"
#include "view3d/BitmapTileHeader.h"

// A grid of BMP tiles joined into one BMP a row of tiles at a time, in any
// order: each row's place in the joined file is known before any is
// copied. Tile k is tilePath's stem + "_" + k + its extension, k = column +
// row * columns with row 0 at the top. The joined file is scratch, put in
// place whole by Finish but not forced to disk; without Finish it is not
// made at all.
class CBitmapTileJoin {
public:
    // The largest grid joined.
    static constexpr int kMaxTiles = 400;

    CBitmapTileJoin(const std::filesystem::path& tilePath, int columns, int rows);

    // Plans from every tile's header: false for a bad grid or any tile that
    // is missing, short, not an uncompressed 24- or 32-bit BMP, or does not
    // line up with its row and column.
    bool PlanFromTiles();
    // Plans for tiles that all have this header, checked tile by tile as
    // each row is joined: false for a bad grid.
    bool PlanForTilesLike(const BitmapTileHeader& tile);
    // Starts the joined file at outputPath with its header; false when it
    // cannot be written.
    bool Open(const std::filesystem::path& outputPath);
    // Copies the rows of the tiles of grid row `row` into their place;
    // false when a tile is missing, short or unlike its plan, or the copy
    // cannot be written.
    bool JoinRow(int row);
    // Puts the joined file in place; false when any step failed.
    bool Finish();

    [[nodiscard]] std::filesystem::path TileFile(int k) const;

private:
    // Columns and rows each at least 1, and no more tiles than kMaxTiles.
    [[nodiscard]] bool GridIsJoinable() const;
    [[nodiscard]] const BitmapTileHeader& Planned(int row, int column) const;

    std::filesystem::path m_tilePath;
    int m_columns;
    int m_rows;
    // Every tile's header, or one for all of them.
    std::vector<BitmapTileHeader> m_tiles;
    bool m_alike = false;
    std::int64_t m_outputStride = 0;
    // The joined file's offset of each grid row's bottom pixel row.
    std::vector<std::uint64_t> m_rowOffsets;
    std::int64_t m_width = 0;
    std::int64_t m_height = 0;
    std::optional<pfs::AtomicFileWriter> m_output;
    bool m_failed = false;
};
