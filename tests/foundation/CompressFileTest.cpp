/*
 * Tests the compressed file streams made by CreateCompressFile: three coded methods, numbered 0 to
 * 2 and marked by an eight-byte magic, and a stored form, -1, with no header. A coded file starts
 * with a sixteen-byte header, which Header builds: the magic, then the uncompressed and coded
 * lengths as four bytes each, low byte first. WriteStream and ReadStream run a whole write or read
 * through the stream interface, while BitPacker builds bit streams by hand for inputs no writer
 * makes. The tests cover fixed output, method detection, round trips in several chunk sizes, each
 * decoder's edge cases, damage handling and the fuzz corpus.
 */
#include "foundation/CompressFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

// Indexed by method number; each is eight characters, the last of the LZW one a blank.
const char* const kMagics[] = {"**++HUFF", "**++LZSS", "**++LZW "};

std::string WriteStream(const std::filesystem::path& path, int method, const std::string& data) {
    // An empty path lets the method argument choose the writer.
    std::unique_ptr<CCompressFile> stream = CreateCompressFile("", method);
    EXPECT_TRUE(stream->Open(path, CCompressFile::modeCreate));
    EXPECT_TRUE(stream->WriteBlock(data.data(), data.size()));
    EXPECT_TRUE(stream->Close());
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ReadResult {
    std::string bytes;
    bool damaged = false;
};

// Reads the whole stream in calls of chunk bytes, up to limit bytes.
ReadResult ReadStream(const std::filesystem::path& path, std::size_t chunk,
                      std::size_t limit = 1u << 22) {
    // With a path, the file's own bytes decide how it is read, whatever method is passed.
    std::unique_ptr<CCompressFile> stream = CreateCompressFile(path, -1);
    EXPECT_TRUE(stream->Open(path, CCompressFile::modeRead));
    ReadResult result;
    std::vector<char> buffer(chunk);
    // The limit bounds a damaged stream that keeps delivering; a read shorter than the chunk
    // counts as the end.
    while (result.bytes.size() < limit) {
        const std::size_t got = stream->Read(buffer.data(), chunk);
        result.bytes.append(buffer.data(), got);
        if (got < chunk) {
            break;
        }
    }
    result.damaged = stream->IsDamaged();
    return result;
}

std::string Header(int method, std::uint32_t length, std::uint32_t coded) {
    std::string header = kMagics[method];
    for (std::uint32_t value : {length, coded}) {
        for (int i = 0; i < 4; ++i) {
            // Low byte first: a length of 1 becomes the bytes 01 00 00 00.
            header += static_cast<char>(value >> (8 * i));
        }
    }
    return header;
}

// Packs values most significant bit first, as the streams do, for inputs no
// writer makes.
class BitPacker {
public:
    // Writes the low count bits of value, highest first; a zero byte is added whenever the bit
    // count reaches a byte boundary, so the last byte is padded with zero bits.
    void Put(std::uint32_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            if (m_bits % 8 == 0) {
                m_bytes += '\0';
            }
            if ((value >> bit) & 1u) {
                m_bytes.back() = static_cast<char>(m_bytes.back() | (0x80 >> (m_bits % 8)));
            }
            ++m_bits;
        }
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::size_t m_bits = 0;
};

// Text with repeats (long copies, a growing dictionary) and noise (new
// strings and many symbols), long enough for the weight rebuild and the
// dictionary's widening to 15 bits and reset.
std::string MixedData(std::size_t size) {
    std::string data;
    std::uint32_t seed = 12345;
    while (data.size() < size) {
        // A fixed linear congruential step, so the data, and with it the fuzz seeds, is the same
        // on every run.
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % 3 == 0) {
            data += "the quick brown fox jumps over the lazy dog ";
        } else if ((seed >> 16) % 3 == 1) {
            data.append((seed >> 8) % 40, static_cast<char>(seed >> 24));
        } else {
            for (int i = 0; i < 64; ++i) {
                seed = seed * 1103515245u + 12345u;
                data += static_cast<char>(seed >> 16);
            }
        }
    }
    // The last piece may overshoot, so the result is cut to the exact size.
    data.resize(size);
    return data;
}

TEST(CompressFile, SingleByteStreamsHaveTheirKnownBytes) {
    TempFolder folder;
    const struct {
        int method;
        std::string coded;
    } cases[] = {
        {0, "\xA0\xC0"},
        {1, std::string("\xA0\x80\x00", 3)},
        {2, std::string("\x20\xC0\x00", 3)},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder.Path() / ("a" + std::to_string(c.method));
        // The known bytes pin each writer's output for a single byte; the header's lengths are 1
        // and the coded size.
        EXPECT_EQ(WriteStream(path, c.method, "A"),
                  Header(c.method, 1, static_cast<std::uint32_t>(c.coded.size())) + c.coded)
            << c.method;
        EXPECT_EQ(GetCompressMethod(path), c.method);
        const ReadResult read = ReadStream(path, 100);
        EXPECT_EQ(read.bytes, "A");
        EXPECT_FALSE(read.damaged);
    }
}

TEST(CompressFile, MethodComesFromTheMagicElseTheFileIsStored) {
    TempFolder folder;
    const struct {
        std::string bytes;
        int method;
    } cases[] = {
        {Header(0, 0, 0), 0}, {Header(1, 0, 0), 1},
        {Header(2, 0, 0), 2}, {"**++LZW!12345678", -1},  // the eighth character must be a blank
        {"**++HUF", -1},      {"hello", -1},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder.Write("f", c.bytes);
        EXPECT_EQ(GetCompressMethod(path), c.method) << c.bytes;
        // A stream created from an existing path and not yet opened reports -1 here, even when the
        // magic names a method.
        EXPECT_EQ(CreateCompressFile(path, 1)->GetMethod(), -1);
    }
    EXPECT_EQ(GetCompressMethod(folder.Path() / "missing"), -1);
    // Without a path the given method picks the class; an unknown one stores.
    for (int method : {0, 1, 2, 7}) {
        std::unique_ptr<CCompressFile> stream = CreateCompressFile("", method);
        ASSERT_TRUE(stream->Open(folder.Path() / "new", CCompressFile::modeCreate));
        EXPECT_EQ(stream->GetMethod(), method == 7 ? -1 : method);
        EXPECT_TRUE(stream->Close());
    }
    // Open with a mode value of 2 fails.
    EXPECT_FALSE(CreateCompressFile("", 0)->Open(folder.Path() / "x", 2));
}

TEST(CompressFile, ShortOrUnknownFileReadsAsStoredBytes) {
    TempFolder folder;
    for (const std::string bytes : {"12345", "**++HUF", "plain text, no magic"}) {
        const std::filesystem::path path = folder.Write("stored", bytes);
        std::unique_ptr<CCompressFile> stream = CreateCompressFile(path, 0);
        ASSERT_TRUE(stream->Open(path, CCompressFile::modeRead));
        // A stored stream's uncompressed and coded lengths are both the file size; the seven-byte
        // file is too short to hold a magic.
        EXPECT_EQ(stream->GetUncompressedLength(), bytes.size());
        EXPECT_EQ(stream->GetCodedLength(), bytes.size());
        std::string out(64, '\0');
        out.resize(stream->Read(out.data(), out.size()));
        EXPECT_EQ(out, bytes);
    }
    // A stored writer adds no header.
    EXPECT_EQ(WriteStream(folder.Path() / "w", -1, "abc"), "abc");
}

TEST(CompressFile, EveryMethodRoundTripsInAnyChunkSize) {
    TempFolder folder;
    const std::string mixed = MixedData(300000);
    const std::string inputs[] = {"", "A", std::string(5000, 'a'), "abababababababab", mixed};
    for (int method : {0, 1, 2, -1}) {
        for (const std::string& input : inputs) {
            const std::filesystem::path path = folder.Path() / "round";
            WriteStream(path, method, input);
            // A 1 MiB chunk takes each stream in one read, 4096 splits the large ones, and 7 gives
            // many small reads, skipped above 10000 bytes.
            for (std::size_t chunk : {std::size_t{1} << 20, std::size_t{4096}, std::size_t{7}}) {
                if (chunk == 7 && input.size() > 10000) {
                    continue;
                }
                const ReadResult read = ReadStream(path, chunk);
                EXPECT_EQ(read.bytes.size(), input.size()) << method << " " << chunk;
                // Compared as a boolean so that a failure prints only the method and chunk, not
                // both long strings.
                EXPECT_TRUE(read.bytes == input) << method << " chunk " << chunk;
                EXPECT_FALSE(read.damaged);
            }
            std::unique_ptr<CCompressFile> stream = CreateCompressFile(path, -1);
            ASSERT_TRUE(stream->Open(path, CCompressFile::modeRead));
            EXPECT_EQ(stream->GetUncompressedLength(), input.size());
        }
    }
}

TEST(CompressFile, LzssReadInTwoCallsOfAnySizeEqualsOneRead) {
    TempFolder folder;
    const std::string input = "abcabcabcabcXYZXYZXYZ--abcabcabcabcabcabcabcabc!";
    const std::filesystem::path path = folder.Path() / "two";
    WriteStream(path, 1, input);
    // Every split point from 0 to the full size, so a copy cut across the two calls must resume
    // where it stopped.
    for (std::size_t first = 0; first <= input.size(); ++first) {
        std::unique_ptr<CCompressFile> stream = CreateCompressFile(path, -1);
        ASSERT_TRUE(stream->Open(path, CCompressFile::modeRead));
        // Ten spare bytes let the second call ask for more than is left.
        std::string out(input.size() + 10, '\0');
        const std::size_t a = stream->Read(out.data(), first);
        const std::size_t b = stream->Read(out.data() + a, out.size() - a);
        out.resize(a + b);
        EXPECT_EQ(out, input) << "first call " << first;
    }
}

TEST(CompressFile, AppendedStreamFollowsTheBytesBefore) {
    TempFolder folder;
    const std::filesystem::path path = folder.Write("append", "**++LZSS");
    std::unique_ptr<CCompressFile> stream = CreateCompressFile("", 1);
    ASSERT_TRUE(stream->Open(path, CCompressFile::modeAppend));
    ASSERT_TRUE(stream->WriteBlock("A", 1));
    ASSERT_TRUE(stream->Close());
    // The expected file is one header and three coded bytes, nineteen in all, so the eight bytes
    // already there stand as the header's first eight.
    EXPECT_EQ(folder.Read("append"), Header(1, 1, 3) + std::string("\xA0\x80\x00", 3));
}

TEST(CompressFile, LzssPositionZeroEndsAndTheWindowStartsAtOne) {
    TempFolder folder;
    BitPacker empty;
    // A 0 flag bit and a 12-bit position of 0 end the stream, here before the nine bytes the
    // header claims, and this does not count as damage.
    empty.Put(0, 1);
    empty.Put(0, 12);
    const std::filesystem::path emptyPath = folder.Write("empty", Header(1, 9, 2) + empty.Bytes());
    EXPECT_EQ(ReadStream(emptyPath, 16).bytes, "");
    EXPECT_FALSE(ReadStream(emptyPath, 16).damaged);

    // A literal lands at position 1; a copy from 1 of 5 bytes overlaps the
    // current position and repeats it.
    BitPacker copy;
    copy.Put(1, 1);
    copy.Put('x', 8);
    copy.Put(0, 1);
    copy.Put(1, 12);
    // A length field of 3 gives the five copied bytes, so the field holds the count less two.
    copy.Put(3, 4);
    // Thirteen zero bits, a 0 flag and position 0, end the stream after one literal and five
    // copied bytes.
    copy.Put(0, 13);
    const std::filesystem::path copyPath = folder.Write("copy", Header(1, 6, 4) + copy.Bytes());
    EXPECT_EQ(ReadStream(copyPath, 16).bytes, "xxxxxx");
}

TEST(CompressFile, LzwKwKwKCodeEqualToTheNextDecodes) {
    TempFolder folder;
    BitPacker bits;
    bits.Put('A', 9);
    bits.Put(259, 9);  // "AA", the entry being defined
    bits.Put(260, 9);  // "AAA"
    bits.Put(256, 9);
    // The three data codes yield 1, 2 and 3 bytes, six in all, read two at a time.
    const std::filesystem::path path = folder.Write("kwk", Header(2, 6, 5) + bits.Bytes());
    const ReadResult read = ReadStream(path, 2);
    EXPECT_EQ(read.bytes, "AAAAAA");
    EXPECT_FALSE(read.damaged);
}

BitPacker LzwOverfullDictionary() {
    BitPacker bits;
    bits.Put('A', 9);
    for (int width = 9; width < 15; ++width) {
        // Each 257 widens the code by one bit, from 9 up to 15.
        bits.Put(257, width);
    }
    // Each code adds an entry; the writer would reset before the entry at 32768.
    for (int i = 0; i < 32600; ++i) {
        bits.Put('A', 15);
    }
    return bits;
}

// Inputs no writer makes end the read with what was delivered, in bounded
// time, and mark the stream damaged.
TEST(CompressFile, DamagedStreamsStopWithWhatWasDelivered) {
    TempFolder folder;
    struct Case {
        const char* name;
        int method;
        BitPacker bits;
        std::size_t delivered;
    };
    std::vector<Case> cases;
    {
        BitPacker b;
        b.Put('A', 9);
        b.Put(260, 9);  // above the next code 259
        cases.push_back({"lzw code above next", 2, b, 1});
    }
    {
        BitPacker b;
        b.Put('A', 9);
        for (int width = 9; width <= 15; ++width) {
            b.Put(257, width);  // the last widens to 16 bits
        }
        b.Put('B', 16);
        cases.push_back({"lzw width 16", 2, b, 1});
    }
    {
        BitPacker b;
        b.Put(300, 9);
        // A first code has no earlier string to extend, so one above the byte range delivers
        // nothing.
        cases.push_back({"lzw first code not a byte", 2, b, 0});
    }
    // Entries 259 through 32767 number 32509, each delivering one 'A', on top of the first 'A'.
    cases.push_back(
        {"lzw dictionary past 32768", 2, LzwOverfullDictionary(), 1 + (32767 - 259 + 1)});
    {
        // Escape and 'A', then the escape (now two left turns) and 'A' again:
        // a second leaf for 'A', and enough of them overrun the node table.
        BitPacker b;
        b.Put(1, 1);
        b.Put('A', 8);
        b.Put(0, 2);
        b.Put('A', 8);
        cases.push_back({"huffman escape for a known byte", 0, b, 1});
    }
    {
        BitPacker b;
        b.Put(1, 1);
        b.Put('A', 4);  // the escaped byte is cut
        cases.push_back({"huffman truncated", 0, b, 0});
    }
    {
        BitPacker b;
        b.Put(1, 1);
        b.Put('q', 8);
        b.Put(0, 1);
        b.Put(1, 12);  // the copy's length is missing
        cases.push_back({"lzss truncated", 1, b, 1});
    }
    for (const Case& c : cases) {
        // The header's lengths are not trusted either.
        const std::filesystem::path path =
            folder.Write("bad", Header(c.method, 0xFFFFFFFFu, 0xFFFFFFFFu) + c.bits.Bytes());
        // A 1 MiB chunk and the default limit bound the read, however large the header's lengths.
        const ReadResult read = ReadStream(path, 1u << 20);
        EXPECT_EQ(read.bytes.size(), c.delivered) << c.name;
        EXPECT_TRUE(read.damaged) << c.name;
    }
}

TEST(CompressFile, TruncatedStreamsDeliverOnlyWhatTheirBytesHold) {
    TempFolder folder;
    const std::string input = MixedData(20000);
    for (int method : {0, 1, 2}) {
        const std::string whole = WriteStream(folder.Path() / "whole", method, input);
        const std::filesystem::path path =
            folder.Write("cut", whole.substr(0, 16 + (whole.size() - 16) / 2));
        const ReadResult read = ReadStream(path, input.size());
        EXPECT_TRUE(read.damaged) << method;
        EXPECT_GT(read.bytes.size(), 0u) << method;
        EXPECT_LT(read.bytes.size(), input.size()) << method;
        // What is delivered must be an exact prefix of the input, with nothing made up past the
        // cut.
        EXPECT_TRUE(read.bytes == input.substr(0, read.bytes.size())) << method;
    }
}

// The fuzz seeds of the compressed streams are what the writers write now.
// VELMORA_WRITE_FUZZ_SEEDS=1 writes them afresh.
TEST(CompressFile, FuzzSeedsAreWhatTheWritersWrite) {
    TempFolder folder;
    const std::filesystem::path corpus =
        std::filesystem::path(VELMORA_FUZZ_CORPUS_DIR) / "CompressedStream";
    const char* const names[] = {"huffman", "lzss", "lzw"};
    const std::string text = MixedData(600);
    const bool rewrite = std::getenv("VELMORA_WRITE_FUZZ_SEEDS") != nullptr;
    for (int method : {0, 1, 2}) {
        for (const auto& [suffix, input] :
             {std::pair<std::string, std::string>{"-a", "A"}, {"-text", text}}) {
            const std::string bytes = WriteStream(folder.Path() / "seed", method, input);
            const std::filesystem::path path = corpus / (names[method] + suffix);
            if (rewrite) {
                std::filesystem::create_directories(corpus);
                // The rewrite happens before the check, so with the variable set the comparison
                // below passes by construction.
                std::ofstream(path, std::ios::binary) << bytes;
            }
            std::ifstream in(path, std::ios::binary);
            // Any change to a writer's output fails here until the seeds are written afresh.
            EXPECT_EQ(
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                bytes)
                << path;
        }
    }
}

}  // namespace
