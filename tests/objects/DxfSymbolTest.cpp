/*
 * Tests CDxfSymbol, which reads the POINT and LINE entities and the header extents of DXF symbol
 * text from a file or from memory, and then moves, mirrors, draws and hit-tests them. Most tests
 * join kSymbolLines with a chosen line end and check the result with ExpectSampleSymbol. The
 * DxfSymbolFileTest fixture writes inputs into its own temporary folder so that the file path and
 * the memory path can be checked against each other. The geometry tests start from the loaded
 * sample, and the last test checks DxfLineSegment's direction.
 */
#include "objects/DxfSymbol.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "objects/DxfLineSegment.h"
#include "platform/draw/RecordingDrawContext.h"
#include "support/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The group lines of a symbol file: a header with extents, sections to skip,
// and every entity kind the symbols hold, of which only POINT and LINE count.
const std::vector<std::string> kSymbolLines = {
    "  0", "SECTION",
    "  2", "HEADER",
    "  9", "$ACADVER",
    "  1", "AC1009",
    "  9", "$EXTMIN",
    " 10", "-10.5",
    " 20", "-20.0",
    " 30", "0.0",
    "  9", "$EXTMAX",
    " 10", "10.5",
    " 20", "20.0",
    " 30", "0.0",
    "  0", "ENDSEC",
    "  0", "SECTION",
    "  2", "TABLES",
    "  0", "TABLE",
    "  2", "LAYER",
    " 70", "1",
    "  0", "ENDTAB",
    "  0", "ENDSEC",
    "  0", "SECTION",
    "  2", "BLOCKS",
    "  0", "BLOCK",
    "  8", "0",
    "  2", "B1",
    "  0", "LINE",
    "  8", "0",
    " 10", "1",
    " 20", "1",
    " 11", "2",
    " 21", "2",
    "  0", "ENDBLK",
    "  0", "ENDSEC",
    "  0", "SECTION",
    "  2", "entities",
    "  0", "LINE",
    "  8", "0",
    " 10", "-10.5",
    " 20", "-20",
    " 11", "10.5",
    " 21", "20",
    "  0", "ARC",
    "  8", "0",
    " 10", "0",
    " 20", "0",
    " 40", "5",
    " 50", "0",
    " 51", "90",
    "  0", "CIRCLE",
    "  8", "0",
    " 10", "1",
    " 20", "1",
    " 40", "3",
    "  0", "POLYLINE",
    "  8", "0",
    " 66", "1",
    "  0", "VERTEX",
    "  8", "0",
    " 10", "0",
    " 20", "0",
    "  0", "VERTEX",
    "  8", "0",
    " 10", "5",
    " 20", "5",
    "  0", "SEQEND",
    "  0", "TEXT",
    "  8", "0",
    " 10", "0",
    " 20", "0",
    " 40", "2",
    "  1", "\xB4\xFA\xB8\xD5 A",
    "  0", "INSERT",
    "  8", "0",
    "  2", "B1",
    " 10", "3",
    " 20", "3",
    "  0", "point",
    "  8", "0",
    " 20", "7.25",
    " 10", "-3.5",
    "  0", "Line",
    "  8", "0",
    " 10", "0",
    " 20", "-20",
    " 11", "0",
    " 21", "20",
    " 62", "1",
    "  0", "ENDSEC",
    "  0", "EOF",
};

// Each line, the last one included, is followed by `end`, so an empty list gives no bytes.
Bytes Join(const std::vector<std::string>& lines, const std::string& end) {
    Bytes bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.insert(bytes.end(), end.begin(), end.end());
    }
    return bytes;
}

// Width 21 is 10.5 - (-10.5) and height 40 is 20 - (-20). Only the entities section counts: the
// LINE inside the BLOCKS section is not read. The lower-case "entities", "point" and "Line" are
// read, the point's 20 group comes before its 10, and a colour group on the last line does not
// drop it.
void ExpectSampleSymbol(const CDxfSymbol& symbol) {
    EXPECT_EQ(symbol.GetExtentsMin(), CVector2D(-10.5, -20.0));
    EXPECT_EQ(symbol.GetExtentsMax(), CVector2D(10.5, 20.0));
    EXPECT_EQ(symbol.GetWidth(), 21.0);
    EXPECT_EQ(symbol.GetHeight(), 40.0);
    // ASSERT rather than EXPECT, so the indexing below never runs past a short vector.
    ASSERT_EQ(symbol.GetPoints().size(), 1u);
    EXPECT_EQ(symbol.GetPoints()[0], CVector2D(-3.5, 7.25));
    ASSERT_EQ(symbol.GetLines().size(), 2u);
    EXPECT_EQ(symbol.GetLines()[0].start, CVector2D(-10.5, -20.0));
    EXPECT_EQ(symbol.GetLines()[0].end, CVector2D(10.5, 20.0));
    EXPECT_EQ(symbol.GetLines()[1].start, CVector2D(0.0, -20.0));
    EXPECT_EQ(symbol.GetLines()[1].end, CVector2D(0.0, 20.0));
}

class DxfSymbolFileTest : public ::testing::Test {
protected:
    // The temporary stream is closed, and so flushed, at the end of this statement, before the
    // path is returned and read. A repeated name overwrites the earlier file, because the stream
    // truncates by default.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::filesystem::path path = m_folder.Path() / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    TempFolder m_folder;
};

// The same bytes go through both loaders for each line end, and SCOPED_TRACE names the line end in
// any failure.
TEST_F(DxfSymbolFileTest, ReadsTheSameSymbolWhateverTheLineEnds) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const Bytes bytes = Join(kSymbolLines, end);
        CDxfSymbol fromFile;
        EXPECT_EQ(fromFile.LoadFile(Write("symbol.dxf", bytes)), S_OK);
        ExpectSampleSymbol(fromFile);
        CDxfSymbol fromMemory;
        EXPECT_EQ(fromMemory.LoadFromMemory(bytes), S_OK);
        ExpectSampleSymbol(fromMemory);
    }
}

// A symbol of more than two 32 KB reader buffers, padded so that a group
// code straddles the first refill and a coordinate the second: a byte lost
// or repeated at a refill changes an entity.
struct LargeSymbol {
    // The whole file text, with CRLF line ends.
    Bytes bytes;
    // The expected entities, in the order they appear in `bytes`.
    std::vector<CDxfSymbol::Line> lines;
};

LargeSymbol MakeLargeSymbol() {
    // The first and second 32 KB reader buffers end at these offsets.
    constexpr std::size_t kCodeAcross = 32768;
    constexpr std::size_t kValueAcross = 65536;
    LargeSymbol symbol;
    const auto add = [&symbol](const std::string& line) {
        symbol.bytes.insert(symbol.bytes.end(), line.begin(), line.end());
        symbol.bytes.insert(symbol.bytes.end(), {'\r', '\n'});
    };
    // Pads with a comment group so that the next line starts at `at`.
    const auto padTo = [&](std::size_t at) {
        // A comment line takes 5 bytes with its CRLF, and the pad line's own CRLF takes 2 more, so
        // the pad ends exactly at `at`. `at` must be at least the current size plus 7, or the
        // unsigned pad length wraps around.
        add("999");
        add(std::string(at - symbol.bytes.size() - 2, 'p'));
    };
    for (const char* line : {"  0", "SECTION", "  2", "ENTITIES"}) {
        add(line);
    }
    bool codePadded = false;
    bool valuePadded = false;
    // Runs past 70000 bytes, which is more than two buffers. Example, i = 1: start (1.25, -7.75),
    // end (3.5, 11.125).
    for (int i = 0; symbol.bytes.size() < 70000; ++i) {
        // Binary fractions, so the text reads back exactly.
        const CDxfSymbol::Line line = {{i + 0.25, -(7 * i + 0.75)}, {3 * i + 0.5, 11 * i + 0.125}};
        add("  0");
        add("LINE");
        // The padding is inserted after "LINE" and before this entity's 10 group, so the reader
        // must also skip a comment inside an entity. The 300-byte lookahead starts the padding
        // while the boundary is still ahead.
        if (!codePadded && symbol.bytes.size() + 300 > kCodeAcross) {
            padTo(kCodeAcross - 2);
            codePadded = true;
        } else if (!valuePadded && symbol.bytes.size() + 300 > kValueAcross) {
            // The " 10" code sits at 65528..65532, so its value starts at 65533 and runs over
            // 65536.
            padTo(kValueAcross - 3 - 5);
            valuePadded = true;
        }
        const std::pair<const char*, double> groups[] = {
            {" 10", line.start.x}, {" 20", line.start.y}, {" 11", line.end.x}, {" 21", line.end.y}};
        for (const auto& [code, value] : groups) {
            add(code);
            char text[32];
            // Without a format, to_chars writes the shortest text that reads back as the same
            // double, and 32 chars is more than enough for these values.
            const auto written = std::to_chars(std::begin(text), std::end(text), value);
            add(std::string(text, written.ptr));
        }
        symbol.lines.push_back(line);
    }
    for (const char* line : {"  0", "ENDSEC", "  0", "EOF"}) {
        add(line);
    }
    return symbol;
}

TEST_F(DxfSymbolFileTest, EntitiesAcrossTheReadBufferBoundariesComeThroughExactly) {
    const LargeSymbol large = MakeLargeSymbol();
    const auto textAt = [&large](std::size_t at, std::size_t length) {
        return std::string(large.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           large.bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    };
    // " 10" starts at 32766, so the first refill falls between its '1' and '0'. These layout
    // checks fail first if a change to MakeLargeSymbol moves the padding.
    ASSERT_EQ(textAt(32766, 5), " 10\r\n");
    ASSERT_EQ(textAt(65528, 5), " 10\r\n");
    // The value at 65533 is more than 5 bytes long, so it straddles the second refill.
    ASSERT_EQ(textAt(65533, 5).find_first_of("\r\n"), std::string::npos);

    CDxfSymbol fromFile;
    ASSERT_EQ(fromFile.LoadFile(Write("large.dxf", large.bytes)), S_OK);
    CDxfSymbol fromMemory;
    ASSERT_EQ(fromMemory.LoadFromMemory(large.bytes), S_OK);
    // Both loaders must match the expected entities exactly, and `<< i` names the first differing
    // entity.
    for (const CDxfSymbol* symbol : {&fromFile, &fromMemory}) {
        ASSERT_EQ(symbol->GetLines().size(), large.lines.size());
        for (std::size_t i = 0; i < large.lines.size(); ++i) {
            EXPECT_EQ(symbol->GetLines()[i].start, large.lines[i].start) << i;
            EXPECT_EQ(symbol->GetLines()[i].end, large.lines[i].end) << i;
        }
    }
}

// The working folder is set to the temporary folder, and a user file is placed there under the
// name "tmpIcon".
TEST_F(DxfSymbolFileTest, MemoryLoadLeavesTheWorkingFolderAlone) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder.Path());
    const std::string userFile = Write("tmpIcon", {'m', 'i', 'n', 'e'});
    CDxfSymbol symbol;
    const HRESULT result = symbol.LoadFromMemory(Join(kSymbolLines, "\r\n"));
    // Restored before any check runs, so a failing check never leaves the process in the temporary
    // folder.
    std::filesystem::current_path(previous);

    EXPECT_EQ(result, S_OK);
    ExpectSampleSymbol(symbol);
    std::ifstream in(userFile, std::ios::binary);
    // The extra parentheses keep this a variable definition rather than a function declaration.
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "mine");
    // Exactly one entry, the user file, so the memory load left no file of its own behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The sample is loaded first, so the empty results below show that the failed LoadFile cleared the
// earlier entities.
TEST_F(DxfSymbolFileTest, UnreadableFileFailsWithNoEntities) {
    CDxfSymbol symbol;
    ASSERT_EQ(symbol.LoadFromMemory(Join(kSymbolLines, "\r\n")), S_OK);
    EXPECT_EQ(symbol.LoadFile((m_folder.Path() / "missing.dxf").string()), E_FAIL);
    EXPECT_TRUE(symbol.GetPoints().empty());
    EXPECT_TRUE(symbol.GetLines().empty());
}

TEST(DxfSymbolTest, CoordinatesIgnoreACommaDecimalLocale) {
    // This locale uses a comma as the decimal mark, so "-3.5" would misread under locale-dependent
    // parsing. The test is skipped where the locale is not installed.
    locale_t german = newlocale(LC_ALL_MASK, "de_DE.utf8", nullptr);
    if (german == nullptr) {
        GTEST_SKIP() << "no de_DE.utf8 locale";
    }
    // uselocale switches only this thread, and the previous locale is put back before the checks
    // run.
    locale_t previous = uselocale(german);
    CDxfSymbol symbol;
    symbol.LoadFromMemory(Join(kSymbolLines, "\r\n"));
    uselocale(previous);
    freelocale(german);
    ExpectSampleSymbol(symbol);
}

// Each header must stop the read before the entities, while LoadFromMemory still returns S_OK and
// the POINT after it is not kept.
TEST(DxfSymbolTest, BadHeadersStopBeforeTheEntities) {
    struct Case {
        const char* name;
        std::vector<std::string> header;
    };
    // In order: min x above max x; equal y (zero height); equal x (zero width); a 20 group before
    // its 10; a header with no extents; and a header cut short by a new SECTION. These group codes
    // have no padding spaces.
    const Case cases[] = {
        {"inverted extents",
         {"9", "$EXTMIN", "10", "5", "20", "5", "9", "$EXTMAX", "10", "1", "20", "9"}},
        {"flat extents",
         {"9", "$EXTMIN", "10", "0", "20", "5", "9", "$EXTMAX", "10", "9", "20", "5"}},
        {"zero-width extents",
         {"9", "$EXTMIN", "10", "4", "20", "0", "9", "$EXTMAX", "10", "4", "20", "9"}},
        {"y before x",
         {"9", "$EXTMIN", "20", "0", "10", "0", "9", "$EXTMAX", "10", "9", "20", "9"}},
        {"no extents", {"9", "$ACADVER", "1", "AC1009"}},
        {"header ends in a section", {"9", "$EXTMAX", "10", "9", "20", "9", "0", "SECTION"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"0", "SECTION", "2", "HEADER"};
        lines.insert(lines.end(), c.header.begin(), c.header.end());
        for (const char* line : {"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "POINT", "10",
                                 "1", "20", "1", "0", "ENDSEC", "0", "EOF"}) {
            lines.push_back(line);
        }
        CDxfSymbol symbol;
        EXPECT_EQ(symbol.LoadFromMemory(Join(lines, "\r\n")), S_OK) << c.name;
        EXPECT_TRUE(symbol.GetPoints().empty()) << c.name;
    }
}

// With no HEADER section at all the entities are still read, unlike the "no extents" header above,
// and the earlier extents stay.
TEST(DxfSymbolTest, ExtentsSurviveALoadWithoutHeader) {
    CDxfSymbol symbol;
    symbol.LoadFromMemory(Join(kSymbolLines, "\r\n"));
    const std::vector<std::string> bare = {"0",     "SECTION", "2", "ENTITIES", "0",
                                           "POINT", "10",      "1", "20",       "2",
                                           "0",     "ENDSEC",  "0", "EOF"};
    EXPECT_EQ(symbol.LoadFromMemory(Join(bare, "\n")), S_OK);
    EXPECT_EQ(symbol.GetExtentsMin(), CVector2D(-10.5, -20.0));
    EXPECT_EQ(symbol.GetExtentsMax(), CVector2D(10.5, 20.0));
    ASSERT_EQ(symbol.GetPoints().size(), 1u);
    EXPECT_EQ(symbol.GetPoints()[0], CVector2D(1.0, 2.0));
    // The new load replaces the entities, so the two sample lines are gone.
    EXPECT_TRUE(symbol.GetLines().empty());
}

// The program's own DXF writer opens its files with a comment.
TEST(DxfSymbolTest, CommentGroupsAreSkippedWhereverTheyStand) {
    // The comments stand at the file start, between an extent's 10 and 20, before a section, and
    // inside a LINE. Their text "SECTION" and "LINE" must not be taken as a section or entity
    // name.
    const std::vector<std::string> lines = {"999", "dxflib 3.26.4.0",
                                            "  0", "SECTION",
                                            "  2", "HEADER",
                                            "  9", "$EXTMIN",
                                            " 10", "0.0",
                                            "999", "between",
                                            " 20", "-40.0",
                                            "  9", "$EXTMAX",
                                            " 10", "100.0",
                                            " 20", "0.0",
                                            "  0", "ENDSEC",
                                            "999", "SECTION",
                                            "  0", "SECTION",
                                            "  2", "ENTITIES",
                                            "  0", "LINE",
                                            " 10", "0",
                                            " 20", "0",
                                            "999", "LINE",
                                            " 11", "100",
                                            " 21", "-40",
                                            "  0", "ENDSEC",
                                            "  0", "EOF"};
    CDxfSymbol symbol;
    EXPECT_EQ(symbol.LoadFromMemory(Join(lines, "\n")), S_OK);
    EXPECT_EQ(symbol.GetExtentsMin(), CVector2D(0.0, -40.0));
    EXPECT_EQ(symbol.GetExtentsMax(), CVector2D(100.0, 0.0));
    ASSERT_EQ(symbol.GetLines().size(), 1u);
    EXPECT_EQ(symbol.GetLines()[0].end, CVector2D(100.0, -40.0));
}

// The input ends after the POINT's 10 group, with no 20 and no closing 0 group, so that point is
// dropped and the finished LINE before it is kept.
TEST(DxfSymbolTest, EntitiesReadBeforeAnUnfinishedOneAreKept) {
    std::vector<std::string> lines = {"0",  "SECTION", "2",  "ENTITIES", "0",  "LINE",
                                      "10", "1",       "20", "2",        "11", "3",
                                      "21", "4",       "0",  "POINT",    "10", "5"};
    CDxfSymbol symbol;
    EXPECT_EQ(symbol.LoadFromMemory(Join(lines, "\r\n")), S_OK);
    EXPECT_EQ(symbol.GetLines().size(), 1u);
    EXPECT_TRUE(symbol.GetPoints().empty());
}

// Every prefix, then random damage: the reader must stay inside its input,
// whatever it makes of it.
TEST(DxfSymbolTest, TruncatedAndDamagedFilesNeverCrash) {
    // Prefixes run from empty to the whole sample. Each is read as a span of the first n bytes and
    // can never yield more than the sample's one point and two lines.
    const Bytes valid = Join(kSymbolLines, "\r\n");
    for (std::size_t n = 0; n <= valid.size(); ++n) {
        CDxfSymbol symbol;
        ASSERT_EQ(symbol.LoadFromMemory(std::span(valid.data(), n)), S_OK);
        EXPECT_LE(symbol.GetPoints().size(), 1u);
        EXPECT_LE(symbol.GetLines().size(), 2u);
    }

    // The fixed seed makes the damage repeat from run to run. Rounds stop at 20000 or after 3
    // seconds, whichever comes first.
    std::mt19937 random(20240611);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (int round = 0; round < 20000 && std::chrono::steady_clock::now() < deadline; ++round) {
        Bytes bytes = valid;
        const int edits = 1 + static_cast<int>(random() % 8);
        // The non-empty guard keeps `random() % bytes.size()` from dividing by zero after a
        // truncation.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = random() % bytes.size();
            // The damage is one of four kinds: overwrite a byte, insert a random byte, erase a
            // byte, or cut the input at `at`.
            switch (random() % 4) {
                case 0:
                    bytes[at] = static_cast<uint8_t>(random());
                    break;
                case 1:
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 static_cast<uint8_t>(random()));
                    break;
                case 2:
                    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    bytes.resize(at);
                    break;
            }
        }
        CDxfSymbol symbol;
        ASSERT_EQ(symbol.LoadFromMemory(bytes), S_OK);
        for (const CVector2D& p : symbol.GetPoints()) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
}

TEST(DxfSymbolTest, OverlongLinesAndHugeNumbersAreHarmless) {
    std::vector<std::string> lines = {"0",  "SECTION", "2",  "ENTITIES", "0", "POINT",
                                      "10", "1e999",   "20", "nan",      "0", "ENDSEC"};
    // The 100000-character comment, longer than a 32 KB buffer, goes between "POINT" and its 10
    // group.
    lines.insert(lines.begin() + 6, {"999", std::string(100000, '7')});
    CDxfSymbol symbol;
    EXPECT_EQ(symbol.LoadFromMemory(Join(lines, "\n")), S_OK);
    ASSERT_EQ(symbol.GetPoints().size(), 1u);
    // Both the overflowing "1e999" and the "nan" must come back as 0, even with no EOF group after
    // ENDSEC.
    EXPECT_EQ(symbol.GetPoints()[0], CVector2D(0.0, 0.0));
}

// The load result is not checked here; the tests that use this helper check the entities they rely
// on.
CDxfSymbol SampleSymbol() {
    CDxfSymbol symbol;
    symbol.LoadFromMemory(Join(kSymbolLines, "\r\n"));
    return symbol;
}

TEST(DxfSymbolTest, TransformScalesTurnsAndPlacesAroundTheCentre) {
    CDxfSymbol symbol = SampleSymbol();
    // Fitted to 42 x 80, flipped to drawing coordinates and turned by 90.
    symbol.Transform({2.0, -2.0}, 90.0, {100.0, 200.0});
    EXPECT_EQ(symbol.GetPoints()[0], CVector2D(114.5, 193.0));
    EXPECT_EQ(symbol.GetLines()[1].start, CVector2D(60.0, 200.0));
    EXPECT_EQ(symbol.GetLines()[1].end, CVector2D(140.0, 200.0));
    // The extents keep the file's values.
    EXPECT_EQ(symbol.GetCenter(), CVector2D(0.0, 0.0));

    // Translate moves only the entities, taking the point back to its turned position (14.5, -7).
    symbol.Translate({-100.0, -200.0});
    EXPECT_EQ(symbol.GetPoints()[0], CVector2D(14.5, -7.0));
}

// Mirror(1) negates x and Mirror(2) negates y. On this sample, Mirror(3) must undo the Mirror(2)
// before it.
TEST(DxfSymbolTest, MirrorTwiceRestoresTheSymbol) {
    CDxfSymbol symbol = SampleSymbol();
    symbol.Mirror(1);
    EXPECT_EQ(symbol.GetPoints()[0], CVector2D(3.5, 7.25));
    symbol.Mirror(1);
    ExpectSampleSymbol(symbol);
    symbol.Mirror(2);
    EXPECT_EQ(symbol.GetPoints()[0], CVector2D(-3.5, -7.25));
    symbol.Mirror(2);
    symbol.Mirror(3);
    ExpectSampleSymbol(symbol);
}

TEST(DxfSymbolTest, DrawsPixelsAndLinesMinusTheOrigin) {
    CDxfSymbol symbol = SampleSymbol();
    symbol.Transform({2.0, -2.0}, 90.0, {100.0, 200.0});
    draw::RecordingDrawContext dc;
    dc.SetROP2(draw::R2_XORPEN);
    const draw::Pen pen = dc.GetCurrentPen();
    const draw::COLORREF blue = draw::Rgb(0, 0, 255);
    // The Draw arguments after the colour are the origin subtracted from each entity; the call
    // returns 0.
    EXPECT_EQ(symbol.Draw(dc, blue, 100, 200), 0);

    const auto& records = dc.Records();
    // Exactly three records, in order: one pixel for the point, then one per line.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].op, draw::DrawOp::SetPixel);
    // (114.5, 193) minus (100, 200) is (14.5, -7), and 14.5 comes out as 15.
    EXPECT_EQ(records[0].points[0], (draw::Point{15, -7}));
    EXPECT_EQ(records[0].color, blue);
    for (int i : {1, 2}) {
        EXPECT_EQ(records[i].op, draw::DrawOp::Line);
        // The lines use a zero-width pen in the given colour and keep the context's XOR raster op.
        EXPECT_EQ(records[i].state.pen.color, blue);
        EXPECT_EQ(records[i].state.pen.width, 0);
        EXPECT_EQ(records[i].state.rop2, draw::R2_XORPEN);
    }
    EXPECT_EQ(records[2].points, (std::vector<draw::Point>{{-40, 0}, {40, 0}}));
    // Draw leaves the context's pen as it found it.
    EXPECT_EQ(dc.GetCurrentPen(), pen);
}

TEST(DxfSymbolTest, HitTestsFindPointsAndLines) {
    CDxfSymbol symbol = SampleSymbol();
    symbol.Transform({2.0, -2.0}, 90.0, {100.0, 200.0});
    struct Case {
        CVector2D point;
        int tolerance;
        int hit;
    };
    // The point at (114.5, 193) is hit up to 3 away even at tolerance 0: (117.5, 196) is a hit and
    // (118, 193), 3.5 away in x, is not. (100, 198) lies 2 below the horizontal line, so it is hit
    // at tolerance 2 and missed at tolerance 1.
    const Case points[] = {
        {{117.5, 196.0}, 0, 1},                          // the point entity's box grown by 3
        {{118.0, 193.0}, 0, 0}, {{100.0, 198.0}, 2, 1},  // near the horizontal line
        {{100.0, 198.0}, 1, 0}, {{0.0, 0.0}, 5, 0},
    };
    for (const Case& c : points) {
        EXPECT_EQ(symbol.HitTestPoint(c.point, c.tolerance), c.hit)
            << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(symbol.HitTestRect(CRect2D(110, 190, 116, 194)), 1);  // the point
    // This rectangle holds no endpoint but lies across the horizontal line at y 200, which runs
    // from x 60 to 140.
    EXPECT_EQ(symbol.HitTestRect(CRect2D(90, 195, 95, 205)), 1);    // crosses a line
    EXPECT_EQ(symbol.HitTestRect(CRect2D(0, 0, 10, 10)), 0);

    // A symbol with nothing loaded never hits, however large the tolerance or rectangle.
    CDxfSymbol empty;
    EXPECT_EQ(empty.HitTestPoint({0.0, 0.0}, 100), 0);
    EXPECT_EQ(empty.HitTestRect(CRect2D(-100, -100, 100, 100)), 0);
}

// A segment's direction is the same whichever end comes first, it is never negative, and a new
// segment has no pieces.
TEST(DxfLineSegmentTest, ALineAndItsReverseShareADirection) {
    const float halfPi = 1.5707964f;
    struct Case {
        CVector2F start, end;
        double direction;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 0.0},
        {{1, 0}, {0, 0}, 0.0},
        {{0, 0}, {0, 1}, halfPi},
        {{0, 1}, {0, 0}, halfPi},
    };
    for (const Case& c : cases) {
        DxfLineSegment segment(c.start, c.end);
        // Compared as floats, since halfPi is the float nearest pi/2.
        EXPECT_FLOAT_EQ(static_cast<float>(segment.direction), static_cast<float>(c.direction));
        EXPECT_GE(segment.direction, 0.0);
        EXPECT_TRUE(segment.pieces.empty());
    }
    // The reversed horizontal line must give exactly 0, not pi or a value just beside 0.
    EXPECT_EQ(DxfLineSegment({1, 0}, {0, 0}).direction, 0.0);
}

}  // namespace
