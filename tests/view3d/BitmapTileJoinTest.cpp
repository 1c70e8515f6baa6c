/*
 * Tests the image output's helpers: the sub-pixel jitter offsets for antialiasing passes, the
 * running-mean accumulation of frames, joining a grid of BMP tiles into one bitmap, and resampling
 * a BMP file to a new size. Tiles are written to a temporary folder beside a pattern path. They
 * are joined either in one call or row by row through CBitmapTileJoin, in the order plan from a
 * tile header, open, join rows top first, finish. Results are compared byte for byte or pixel by
 * pixel, and failing inputs must leave no output file and no partial file behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "view3d/BitmapTileHeader.h"
#include "view3d/BitmapTileJoin.h"
#include "view3d/HousViewImageOutput.h"

namespace {

// Writes the string's bytes unchanged as a binary file, replacing any file already at the path.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the little-endian 32-bit value starting at byte at. The top byte is widened to uint32_t
// before the shift by 24, so a byte of 128 or more does not overflow int.
std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

// Only pass counts 2, 3, 4, 5, 6, 8 and 9 have offsets, one per pass; 0, 1, 7 and 10 give none.
// Every offset must lie in [0, 1) on both axes.
TEST(AntialiasJitter, PassCountsHaveTheirOffsetsAndOthersNone) {
    const struct {
        int passes;
        std::size_t count;
        JitterOffset first;
        JitterOffset last;
    } cases[] = {
        {2, 2, {0.25f, 0.75f}, {0.75f, 0.25f}},
        {3, 3, {0.5033923f, 0.8317967f}, {0.2261829f, 0.4131553f}},
        {4, 4, {0.375f, 0.25f}, {0.625f, 0.75f}},
        {5, 5, {0.5f, 0.5f}, {0.1f, 0.7f}},
        {6, 6, {0.4646465f, 0.4646465f}, {0.2020202f, 0.2020202f}},
        {8, 8, {0.5625f, 0.4375f}, {0.1875f, 0.3125f}},
        {9, 9, {0.5f, 0.5f}, {0.8333333f, 0.05555556f}},
        {0, 0, {}, {}},
        {1, 0, {}, {}},
        {7, 0, {}, {}},
        {10, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passes);
        const auto offsets = CHousViewImageOutput::GetJitterOffsets(c.passes);
        ASSERT_EQ(offsets.size(), c.count);
        if (c.count == 0) {
            continue;
        }
        EXPECT_FLOAT_EQ(offsets.front().x, c.first.x);
        EXPECT_FLOAT_EQ(offsets.front().y, c.first.y);
        EXPECT_FLOAT_EQ(offsets.back().x, c.last.x);
        EXPECT_FLOAT_EQ(offsets.back().y, c.last.y);
        for (const JitterOffset& offset : offsets) {
            EXPECT_TRUE(offset.x >= 0.0f && offset.x < 1.0f && offset.y >= 0.0f && offset.y < 1.0f);
        }
    }
}

// The accumulation holds the running mean truncated at each pass, not an exact mean of all frames,
// so rounding losses carry forward.
TEST(AccumulateFrame, KeepsTheTruncatedRunningMean) {
    // Two pixels of four bytes: after each frame the running mean.
    const std::vector<std::vector<std::uint8_t>> frames = {
        {255, 0, 7, 1, 100, 200, 3, 0},
        {0, 255, 8, 2, 101, 200, 4, 255},
        {255, 255, 9, 0, 100, 50, 5, 255},
    };
    // First byte: pass 2 gives (255 + 0) / 2 = 127, and pass 3 gives (255 + 2 * 127) / 3 = 509 / 3
    // = 169. The fourth byte goes 1, then (2 + 1) / 2 = 1, then (0 + 2) / 3 = 0.
    const std::vector<std::vector<std::uint8_t>> means = {
        {255, 0, 7, 1, 100, 200, 3, 0},
        {127, 127, 7, 1, 100, 200, 3, 127},
        // (s + 2a) / 3, truncated: the mean of the truncated mean.
        {169, 169, 7, 0, 100, 150, 3, 169},
    };
    // Filled with 42, so any write made by pass 0 would show.
    std::vector<std::uint8_t> accumulation(8, 42);
    // Two pixels wide and one high, at four bytes a pixel, cover the eight bytes.
    CHousViewImageOutput::AccumulateFrame(0, 2, 1, frames[0].data(), accumulation.data());
    EXPECT_EQ(accumulation, std::vector<std::uint8_t>(8, 42)) << "pass 0 changes nothing";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frame i is pass i + 1, so pass 1 copies the frame, as the first row of means shows.
        CHousViewImageOutput::AccumulateFrame(static_cast<int>(i) + 1, 2, 1, frames[i].data(),
                                              accumulation.data());
        EXPECT_EQ(accumulation, means[i]) << "after frame " << i + 1;
    }
}

TEST(AccumulateFrame, EveryByteOfEveryPassIsTheIntegerQuotient) {
    // Across the 65536 bytes, which are 256 x 64 pixels of four bytes, every pairing of a source
    // byte with an accumulated byte from 0 to 255 occurs once.
    std::vector<std::uint8_t> source(256 * 256);
    std::vector<std::uint8_t> before(256 * 256);
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<std::uint8_t>(i % 256);
        before[i] = static_cast<std::uint8_t>(i / 256);
    }
    for (int pass = 2; pass <= 20; ++pass) {
        std::vector<std::uint8_t> accumulation = before;
        CHousViewImageOutput::AccumulateFrame(pass, 256, 64, source.data(), accumulation.data());
        int wrong = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
            // The exact integer quotient of the weighted sum; for example, pass 3 with source 10
            // and before 4 gives (10 + 8) / 3 = 6.
            const int expected = (source[i] + (pass - 1) * before[i]) / pass;
            wrong += accumulation[i] != expected ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << "pass " << pass;
    }
}

// 2 x 2 tiles of 8 x 6 pixels, each one colour, as the output writes them.
class BitmapTileJoinTest : public ::testing::Test {
protected:
    // Four single-colour tiles of 8 x 6 pixels, numbered 0 to 3. With two columns, tile k lands at
    // column k % 2 and row k / 2, counting from the top, as the first test's quarters check.
    void SetUp() override {
        for (int k = 0; k < 4; ++k) {
            WriteTile(k, kColours[k], 8, 6);
        }
    }

    // Saves a tile of the given size and colour as a BMP at TilePath(k), replacing any tile
    // already there; tests call it again to give one tile another size.
    void WriteTile(int k, image::Color colour, int width, int height) {
        image::CImage tile;
        ASSERT_TRUE(tile.Create(width, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                tile.SetPixelColor(x, y, colour);
            }
        }
        // A mark in the top-left corner shows which way up the tile lands.
        tile.SetPixelColor(0, 0, image::Color{255, 255, 255, 255});
        ASSERT_TRUE(tile.Save(TilePath(k).string(), image::ImageFormat::Bmp));
    }

    std::filesystem::path TilePath(int k) const {
        return folder.Path() / ("test_" + std::to_string(k) + ".bmp");
    }
    // The pattern path passed to the join; the tiles beside it are test_0.bmp to test_3.bmp.
    std::string Pattern() const { return (folder.Path() / "test.bmp").string(); }
    std::filesystem::path Output() const { return folder.Path() / "joined.bmp"; }

    static constexpr image::Color kColours[4] = {
        {200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}};
    TempFolder folder;
};

TEST_F(BitmapTileJoinTest, TilesLandInTheirQuartersUnderAHeaderOfTheJoinedSize) {
    ASSERT_TRUE(CHousViewImageOutput::JoinBitmapTiles(Pattern(), Output().string(), 2, 2));
    const std::string bytes = ReadFileBytes(Output());
    // 54 header bytes plus 12 rows of 16 pixels at 3 bytes each; a 48-byte row is already a
    // multiple of four, so it needs no padding.
    ASSERT_EQ(bytes.size(), 54u + 16u * 3u * 12u);
    EXPECT_EQ(Le32(bytes, 2), bytes.size()) << "bfSize is the file's size";
    EXPECT_EQ(Le32(bytes, 34), bytes.size() - 54) << "biSizeImage";

    image::CImage joined;
    ASSERT_TRUE(joined.Load(Output().string(), image::ImageFormat::Bmp)) << joined.GetLastError();
    ASSERT_EQ(joined.GetWidth(), 16);
    ASSERT_EQ(joined.GetHeight(), 12);
    // A point in the middle of each quarter, with the tile expected there.
    const struct { int x, y, tile; } quarters[] = {{4, 3, 0}, {12, 3, 1}, {4, 9, 2}, {12, 9, 3}};
    for (const auto& q : quarters) {
        SCOPED_TRACE(q.tile);
        EXPECT_EQ(joined.GetPixelColor(q.x, q.y), kColours[q.tile]);
        // Rounding down to the quarter's origin finds the tile's white top-left mark, so a tile
        // turned upside down would fail; for example, (12, 9) goes to (8, 6).
        EXPECT_EQ(joined.GetPixelColor(q.x - q.x % 8, q.y - q.y % 6),
                  (image::Color{255, 255, 255, 255}));
    }
}

TEST_F(BitmapTileJoinTest, OneTileComesOutAsItWent) {
    ASSERT_TRUE(CHousViewImageOutput::JoinBitmapTiles(Pattern(), Output().string(), 1, 1));
    // A 1 x 1 grid must give a file equal byte for byte to its only tile.
    EXPECT_EQ(ReadFileBytes(Output()), ReadFileBytes(TilePath(0)));
}

TEST_F(BitmapTileJoinTest, AnyBadTileOrGridJoinsNothing) {
    // The bytes of a good tile, taken before any damage, from which the broken variants of tile 3
    // are built.
    const std::string good = ReadFileBytes(TilePath(3));
    const struct {
        const char* what;
        std::function<void()> damage;
        int columns;
        int rows;
    } cases[] = {
        {"no columns", [] {}, 0, 2},
        {"more than 400 tiles", [] {}, 21, 20},
        {"a missing tile", [&] { std::filesystem::remove(TilePath(3)); }, 2, 2},
        {"a tile cut short", [&] { WriteBytes(TilePath(3), good.substr(0, good.size() - 1)); }, 2,
         2},
        {"a header cut short", [&] { WriteBytes(TilePath(3), good.substr(0, 30)); }, 2, 2},
        {"not a bitmap", [&] { WriteBytes(TilePath(3), "GIF89a" + good.substr(6)); }, 2, 2},
        {"another width in the column", [&] { WriteTile(3, kColours[3], 9, 6); }, 2, 2},
        {"another height in the row", [&] { WriteTile(3, kColours[3], 8, 5); }, 2, 2},
        {"another bit count",
         [&] {
             // The same tile as 32 bits a pixel.
             std::string wide = good.substr(0, 54);
             // Byte 28 of a BMP header is the bit count, changed here from 24 to 32.
             wide[28] = 32;
             // 8 x 6 pixels of four bytes each make 192 bytes, and rows of four-byte pixels need
             // no padding.
             const std::uint32_t pixels = 8 * 6 * 4;
             for (int i = 0; i < 4; ++i) {
                 // The file size at offset 2 and the image size at offset 34 are rewritten
                 // little-endian for the wider pixels.
                 wide[2 + i] = static_cast<char>((54 + pixels) >> (8 * i));
                 wide[34 + i] = static_cast<char>(pixels >> (8 * i));
             }
             WriteBytes(TilePath(3), wide + std::string(pixels, '\x10'));
         },
         2, 2},
        {"a zero height",
         [&] {
             std::string flat = good;
             // Offset 22 holds the height as a 32-bit value; zeroing all four of its bytes makes
             // the height 0.
             flat[22] = flat[23] = flat[24] = flat[25] = 0;
             WriteBytes(TilePath(3), flat);
         },
         2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewrites all four tiles, so each case starts from good tiles and the previous case's
        // damage is undone.
        SetUp();
        c.damage();
        EXPECT_FALSE(
            CHousViewImageOutput::JoinBitmapTiles(Pattern(), Output().string(), c.columns, c.rows));
        EXPECT_FALSE(std::filesystem::exists(Output()));
        // Nothing of a partial write stays beside it either.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            // rfind from position 0 is a prefix test: every file left in the folder must be one of
            // the tiles.
            EXPECT_EQ(entry.path().filename().string().rfind("test_", 0), 0u)
                << entry.path().filename();
        }
    }
}

// The image output joins each row of tiles as it is saved, top row first,
// into a file planned from the one header all its tiles have.
TEST_F(BitmapTileJoinTest, RowsJoinedTopFirstToAPlanGiveTheSameFileAndAnUnplannedTileNone) {
    // The one-call join is the reference that the row-by-row join must match.
    ASSERT_TRUE(CHousViewImageOutput::JoinBitmapTiles(Pattern(), Output().string(), 2, 2));
    const std::string tile = ReadFileBytes(TilePath(0));
    // Tile 0's header stands for all four tiles, which share it.
    const std::optional<BitmapTileHeader> header = ParseBitmapTileHeader(
        reinterpret_cast<const std::uint8_t*>(tile.data()), tile.size(), tile.size());
    ASSERT_TRUE(header);
    const std::filesystem::path byRows = folder.Path() / "by_rows.bmp";
    {
        // The block ends the join object's lifetime before byRows is read back and compared.
        CBitmapTileJoin join(Pattern(), 2, 2);
        ASSERT_TRUE(join.PlanForTilesLike(*header));
        ASSERT_TRUE(join.Open(byRows));
        EXPECT_FALSE(std::filesystem::exists(byRows)) << "not before it is whole";
        ASSERT_TRUE(join.JoinRow(0));
        ASSERT_TRUE(join.JoinRow(1));
        ASSERT_TRUE(join.Finish());
    }
    EXPECT_TRUE(ReadFileBytes(byRows) == ReadFileBytes(Output()));

    std::filesystem::remove(byRows);
    // Tile 3, in row 1, is now 9 pixels wide, unlike the planned header. Row 0 still joins, but
    // row 1 fails, and Finish then leaves no file.
    WriteTile(3, kColours[3], 9, 6);
    CBitmapTileJoin join(Pattern(), 2, 2);
    ASSERT_TRUE(join.PlanForTilesLike(*header));
    ASSERT_TRUE(join.Open(byRows));
    ASSERT_TRUE(join.JoinRow(0));
    EXPECT_FALSE(join.JoinRow(1));
    EXPECT_FALSE(join.Finish());
    EXPECT_FALSE(std::filesystem::exists(byRows));
}

TEST_F(BitmapTileJoinTest, ResampleWritesTheAskedSizeOrNothing) {
    ASSERT_TRUE(CHousViewImageOutput::JoinBitmapTiles(Pattern(), Output().string(), 2, 2));
    const std::filesystem::path target = folder.Path() / "out.bmp";
    // Scales the 16 x 12 joined picture to 10 x 7.
    ASSERT_TRUE(CHousViewImageOutput::ResampleImageFile(Output().string(), 10, 7, target.string()));
    image::CImage picture;
    ASSERT_TRUE(picture.Load(target.string(), image::ImageFormat::Bmp));
    EXPECT_EQ(picture.GetWidth(), 10);
    EXPECT_EQ(picture.GetHeight(), 7);

    const std::filesystem::path none = folder.Path() / "none.bmp";
    // A missing source must fail and create no target file.
    EXPECT_FALSE(CHousViewImageOutput::ResampleImageFile((folder.Path() / "missing.bmp").string(),
                                                         10, 7, none.string()));
    EXPECT_FALSE(std::filesystem::exists(none));
}

// A picture of deterministic noise, so that a row or a pixel out of place
// shows.
image::CImage NoisePicture(int width, int height) {
    // Four bytes a pixel, matching Bgra32, with no padding between rows.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : rows) {
        // A linear congruential step. Only its top byte is kept, because the low bits of such a
        // generator repeat after short periods.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    image::CImage picture;
    picture.CreateFromRows(rows.data(), width, height, static_cast<std::size_t>(width) * 4,
                           image::PixelLayout::Bgra32);
    return picture;
}

// The joined picture is read and scaled a band at a time straight from its
// file; any other BMP goes through the decoder. Both give what the decoder,
// Resample2 and Save give.
TEST(ResampleImageFile, GivesTheDecodersResultForEveryKindOfBitmap) {
    TempFolder folder;
    const struct {
        const char* what;
        int width, height;  // of the source
        int newWidth, newHeight;
        int bits;
        bool topDown;
    } cases[] = {
        {"shrunk", 64, 48, 50, 30, 24, false},
        {"enlarged", 30, 20, 70, 45, 24, false},
        {"the same size", 33, 17, 33, 17, 24, false},
        {"32 bits a pixel", 40, 30, 31, 47, 32, false},
        {"rows top-down", 40, 30, 31, 47, 24, true},
        {"large, in several chunks", 1500, 1300, 1600, 1400, 24, false},
        // Over 8 MB: its chunks are scaled on threads of their own.
        {"larger, scaled on several threads", 2200, 1500, 2100, 1450, 24, false},
        // Its blocks may take the memory the large one left: padding from
        // that must not show.
        {"padded rows after a large one", 301, 203, 299, 211, 24, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path source = folder.Path() / "source.bmp";
        ASSERT_TRUE(NoisePicture(c.width, c.height).Save(source.string(), image::ImageFormat::Bmp));
        std::string bytes = ReadFileBytes(source);
        // A 24-bit BMP row is padded to a multiple of four bytes; for example, width 33 gives 99
        // bytes, rounded up to 100.
        const std::size_t stride = (static_cast<std::size_t>(c.width) * 3 + 3) & ~std::size_t{3};
        // Rebuilds the file at 32 bits a pixel. The header keeps its other fields, with the bit
        // count and sizes changed, and each pixel's three bytes are followed by 255.
        if (c.bits == 32) {
            std::string wide = bytes.substr(0, 54);
            wide[28] = 32;
            const auto pixels = static_cast<std::uint32_t>(c.width * c.height * 4);
            for (int i = 0; i < 4; ++i) {
                wide[2 + i] = static_cast<char>((54 + pixels) >> (8 * i));
                wide[34 + i] = static_cast<char>(pixels >> (8 * i));
            }
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    wide += bytes.substr(54 + y * stride + x * 3, 3);
                    wide += '\xff';
                }
            }
            bytes = wide;
        }
        // Reverses the row order and stores a negative height, which a BMP reader takes as rows
        // stored top-down.
        if (c.topDown) {
            std::string flipped = bytes.substr(0, 54);
            for (int y = c.height - 1; y >= 0; --y) {
                flipped += bytes.substr(54 + y * stride, stride);
            }
            // The height is written as the little-endian two's complement of -c.height at offset
            // 22.
            const auto height = static_cast<std::uint32_t>(-c.height);
            for (int i = 0; i < 4; ++i) {
                flipped[22 + i] = static_cast<char>(height >> (8 * i));
            }
            bytes = flipped;
        }
        WriteBytes(source, bytes);

        image::CImage expected;
        ASSERT_TRUE(expected.Load(source.string(), image::ImageFormat::Bmp))
            << expected.GetLastError();
        // A negative height must still load as c.height rows.
        ASSERT_EQ(expected.GetHeight(), c.height);
        // Resample2 runs only when the size changes, so the same-size case compares against a
        // plain re-save.
        if (c.width != c.newWidth || c.height != c.newHeight) {
            ASSERT_TRUE(expected.Resample2(c.newWidth, c.newHeight));
        }
        const std::filesystem::path wanted = folder.Path() / "wanted.bmp";
        ASSERT_TRUE(expected.Save(wanted.string(), image::ImageFormat::Bmp));

        const std::filesystem::path target = folder.Path() / "out.bmp";
        ASSERT_TRUE(CHousViewImageOutput::ResampleImageFile(source.string(), c.newWidth,
                                                            c.newHeight, target.string()));
        // Whole files are compared, so the header and the row padding must match as well as the
        // pixels.
        EXPECT_TRUE(ReadFileBytes(target) == ReadFileBytes(wanted));
    }
}

}  // namespace
