/*
 * Compresses and expands through the base class's bit stream with LZW. The writer finds strings by
 * hashing a prefix code and a byte into the dictionary. The reader indexes the same vector by code
 * and rebuilds strings on m_decodeStack, which keeps an unfinished string across Read calls. Both
 * sides widen codes and reset at the same codes, so their widths stay in step.
 */
#include "foundation/LzwFile.h"

bool CLzwFile::Open(const std::filesystem::path& path, int mode) {
    // A fresh table has every slot empty, whichever direction is opened.
    m_dictionary.assign(kTableSize, Entry{});
    m_decodeStack.clear();
    m_decodeStack.reserve(kMaxCode + 2);
    InitializeDictionary();
    m_needFirstCode = true;
    m_ended = false;
    m_stringCode = -1;
    SetMethod(2);
    return CCompressFile::Open(path, mode);
}

void CLzwFile::InitializeDictionary() {
    // Only the writer looks entries up by content; the reader's entries are
    // found by code, so a reset need not touch them (a stream of resets
    // stays cheap).
    if (CanWrite()) {
        for (Entry& entry : m_dictionary) {
            entry.codeValue = -1;
        }
    }
    m_nextCode = kFirstCode;
    m_codeBits = 9;
    m_nextBumpCode = 511;
}

// Probes backwards from the hashed slot by a fixed step until it meets the pair or an empty slot.
// For example, prefix 65 and byte 66 start at (66 << 7) ^ 65 = 8513 and step by 35023 - 8513 =
// 26510.
int CLzwFile::FindChildNode(int prefixCode, int character) const {
    int index = (character << (kMaxBits - 8)) ^ prefixCode;
    const int offset = index == 0 ? 1 : kTableSize - index;
    for (;;) {
        const Entry& entry = m_dictionary[static_cast<std::size_t>(index)];
        if (entry.codeValue == -1 ||
            (entry.prefixCode == prefixCode && entry.character == character)) {
            return index;
        }
        index -= offset;
        if (index < 0) {
            index += kTableSize;
        }
    }
}

void CLzwFile::DecodeString(int code) {
    // Prefixes are always older, smaller codes, so the walk ends at a byte.
    while (code > 255) {
        const Entry& entry = m_dictionary[static_cast<std::size_t>(code)];
        m_decodeStack.push_back(entry.character);
        code = entry.prefixCode;
    }
    m_decodeStack.push_back(static_cast<std::uint8_t>(code));
}

std::size_t CLzwFile::Read(void* buffer, std::size_t n) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t count = 0;
    const auto fail = [this] {
        MarkDamaged();
        m_ended = true;
    };
    while (count < n) {
        while (!m_decodeStack.empty() && count < n) {
            out[count++] = m_decodeStack.back();
            m_decodeStack.pop_back();
        }
        if (count == n || m_ended || !CanRead()) {
            break;
        }
        // After the start or a reset, the first code must be a byte or the end; it is delivered as
        // is and starts the next string.
        if (m_needFirstCode) {
            InitializeDictionary();
            const std::int32_t code = ReadBits(m_codeBits);
            if (code == kEndOfStream) {
                m_ended = true;
            } else if (code < 0 || code > 255) {
                fail();
            } else {
                m_needFirstCode = false;
                m_oldCode = code;
                m_character = static_cast<std::uint8_t>(code);
                out[count++] = m_character;
            }
            continue;
        }
        const std::int32_t code = ReadBits(m_codeBits);
        if (code == kEndOfStream) {
            m_ended = true;
            continue;
        }
        if (code == kFlushCode) {
            m_needFirstCode = true;
            continue;
        }
        if (code == kBumpCode) {
            if (m_codeBits == kMaxBits) {
                fail();
            } else {
                ++m_codeBits;
            }
            continue;
        }
        // A code beyond the next one names no string; an entry past the
        // largest code could never be named, so its writer would have reset.
        if (code < 0 || code > m_nextCode || m_nextCode > kMaxCode) {
            fail();
            continue;
        }
        // The writer defines each entry one code before the reader can, so a code may name the
        // entry being built.
        if (code == m_nextCode) {
            // The string being defined: the old one and its own first byte.
            m_decodeStack.push_back(m_character);
            DecodeString(m_oldCode);
        } else {
            DecodeString(code);
        }
        // The first byte of the current string completes the entry the previous code began.
        m_character = m_decodeStack.back();
        Entry& entry = m_dictionary[static_cast<std::size_t>(m_nextCode++)];
        entry.prefixCode = m_oldCode;
        entry.character = m_character;
        m_oldCode = code;
    }
    return count;
}

bool CLzwFile::WriteBlock(const void* buffer, std::size_t n) {
    if (!CanWrite()) {
        return false;
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    bool ok = true;
    for (std::size_t i = 0; i < n; ++i) {
        const int character = in[i];
        if (m_stringCode < 0) {
            m_stringCode = character;
            continue;
        }
        Entry& entry =
            m_dictionary[static_cast<std::size_t>(FindChildNode(m_stringCode, character))];
        // A known string grows by one byte. Otherwise the string so far is written, its extension
        // gets the next code, and the byte starts a new string.
        if (entry.codeValue != -1) {
            m_stringCode = entry.codeValue;
            continue;
        }
        entry.codeValue = m_nextCode++;
        entry.prefixCode = m_stringCode;
        entry.character = static_cast<std::uint8_t>(character);
        ok = WriteCode(m_stringCode) && ok;
        m_stringCode = character;
        // Both checks follow the write at the old width, the one the reader still uses for that
        // code. Once code 511 is given, the writer sends a bump, moving to 10 bits with the next
        // bump at 1023. Past 32767 it sends a reset instead, so codes stay within 15 bits.
        if (m_nextCode > kMaxCode) {
            ok = WriteCode(kFlushCode) && ok;
            InitializeDictionary();
        } else if (m_nextCode > m_nextBumpCode) {
            ok = WriteCode(kBumpCode) && ok;
            ++m_codeBits;
            m_nextBumpCode = m_nextBumpCode * 2 + 1;
        }
    }
    AddUncompressed(n);
    return ok;
}

bool CLzwFile::Close() {
    bool ok = true;
    if (CanWrite()) {
        // The string in progress, or an end code when no byte came, then the end code.
        ok = WriteCode(m_stringCode < 0 ? kEndOfStream : m_stringCode);
        ok = WriteCode(kEndOfStream) && ok;
    }
    const bool closed = CCompressFile::Close();
    m_dictionary.clear();
    m_dictionary.shrink_to_fit();
    return closed && ok;
}
