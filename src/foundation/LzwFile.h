#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CompressFile.h"

// LZW with codes of 9 to 15 bits: 256 ends the stream, 257 widens the code by
// one bit, 258 resets the dictionary, strings take codes from 259.
class CLzwFile : public CCompressFile {
public:
    static constexpr int kMaxBits = 15;
    static constexpr int kMaxCode = (1 << kMaxBits) - 1;
    static constexpr int kTableSize = 35023;
    static constexpr int kEndOfStream = 256;
    static constexpr int kBumpCode = 257;
    static constexpr int kFlushCode = 258;
    static constexpr int kFirstCode = 259;

    bool Open(const std::filesystem::path& path, int mode) override;
    std::size_t Read(void* buffer, std::size_t n) override;
    bool WriteBlock(const void* buffer, std::size_t n) override;
    bool Close() override;

private:
    struct Entry {
        int codeValue = -1;
        int prefixCode = 0;
        std::uint8_t character = 0;
    };

    void InitializeDictionary();
    int FindChildNode(int prefixCode, int character) const;
    // Pushes the string of code onto the decode stack, last byte first.
    void DecodeString(int code);
    bool WriteCode(int code) { return WriteBits(static_cast<std::uint32_t>(code), m_codeBits); }

    std::vector<Entry> m_dictionary;
    std::vector<std::uint8_t> m_decodeStack;
    int m_nextCode = kFirstCode;
    int m_codeBits = 9;
    int m_nextBumpCode = 511;
    // Decoder: a reset waits for its first code; the string being delivered
    // stays on the stack across reads.
    bool m_needFirstCode = true;
    bool m_ended = false;
    int m_oldCode = 0;
    std::uint8_t m_character = 0;
    // Encoder: the code of the string read so far, -1 before the first byte.
    int m_stringCode = -1;
};
