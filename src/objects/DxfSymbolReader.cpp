/*
 * Reads a DXF file's HEADER extents and the POINT and LINE entities of its ENTITIES section into a
 * CDxfSymbol. Bytes come through a fixed buffer that fread refills, lines through ReadLine, and
 * code/value pairs through ReadGroup, which drops comments and upper-cases values. ParseFile works
 * section by section and stops at the first malformed or truncated part, keeping whatever it has
 * already stored in the symbol.
 */
#include "objects/DxfSymbolReader.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "objects/DxfSymbol.h"

namespace {

constexpr int kCommentCode = 999;

enum SectionKind { kOtherSection = 0, kHeaderSection = 1, kEntitiesSection = 4 };

SectionKind GetSectionKind(const std::string& name) {
    if (name == "HEADER") {
        return kHeaderSection;
    }
    if (name == "ENTITIES") {
        return kEntitiesSection;
    }
    return kOtherSection;
}

// The number text of atoi and atof: leading blanks and a '+' skipped.
const char* SkipToNumber(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ') {
        ++p;
    }
    if (*p == '+') {
        ++p;
    }
    return p;
}

// atoi: the leading number, 0 when there is none or it does not fit.
int ParseGroupCode(const std::string& text) {
    const char* first = SkipToNumber(text);
    int value = 0;
    // Parsing stops at the first non-digit, so "  +10x" gives 10; text with no leading digits, or
    // a number beyond int's range, gives 0.
    if (std::from_chars(first, first + std::strlen(first), value).ec != std::errc()) {
        return 0;
    }
    return value;
}

// atof in the C locale, whatever the process locale is. A value with no
// finite form reads as 0, so no coordinate can poison the geometry.
double ParseCoordinate(const std::string& text) {
    const char* first = SkipToNumber(text);
    double value = 0.0;
    const auto result = std::from_chars(first, first + std::strlen(first), value);
    // Out-of-range text sets ec, and spelled-out infinity or NaN fails the finite test, so both
    // read as 0.
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

void ToUpper(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

}  // namespace

CDxfSymbolReader::CDxfSymbolReader(FILE* file, CDxfSymbol& symbol)
    : m_file(file), m_symbol(symbol), m_buffer(kBufferSize, 0) {}

bool CDxfSymbolReader::ReadByte(unsigned char& byte) {
    if (m_bufferPosition >= m_bufferLength) {
        m_bufferLength = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
        m_bufferPosition = 0;
        // A zero-byte read, at end of file or on error, reports no byte; the next call tries fread
        // again.
        if (m_bufferLength == 0) {
            return false;
        }
    }
    byte = m_buffer[m_bufferPosition++];
    return true;
}

bool CDxfSymbolReader::ReadLine(std::string& text) {
    text.clear();
    unsigned char byte = 0;
    while (ReadByte(byte)) {
        // The line feed of a CR LF pair ends nothing more.
        const bool skip = m_skipLineFeed && byte == '\n';
        // The flag follows every byte read, so only a line feed directly after a carriage return
        // is skipped: "a\r\n\r\n" gives the lines "a" and "".
        m_skipLineFeed = byte == '\r';
        if (skip) {
            continue;
        }
        if (byte == '\r' || byte == '\n') {
            return true;
        }
        // Control and non-ASCII bytes are dropped, and characters past kMaxLineLength are consumed
        // but not kept.
        if (byte >= 32 && byte <= 126 && text.size() < kMaxLineLength) {
            text.push_back(static_cast<char>(byte));
        }
    }
    // Input that ends before a line end fails, so a last line with no line end is lost.
    text.clear();
    return false;
}

bool CDxfSymbolReader::ReadGroup(int& code, std::string& value) {
    // Comments may stand anywhere, as the one writers put before the first
    // section; they carry nothing of the drawing.
    do {
        std::string codeText;
        if (!ReadLine(codeText) || !ReadLine(value)) {
            return false;
        }
        // A code line with no number parses as 0, the code that starts sections and entities.
        code = ParseGroupCode(codeText);
    } while (code == kCommentCode);
    ToUpper(value);
    return true;
}

bool CDxfSymbolReader::ReadSectionStart(std::string& name) {
    int code = 0;
    std::string value;
    // A section must open with the pair 0/SECTION followed directly by 2/name; anything else ends
    // the parse.
    if (!ReadGroup(code, value) || code != 0 || value != "SECTION") {
        return false;
    }
    return ReadGroup(code, name) && code == 2;
}

bool CDxfSymbolReader::ReadXY(CVector2D& point) {
    int code = 0;
    std::string value;
    // The y group (20) must directly follow the x group (10), or the read fails and point keeps
    // its old value.
    if (!ReadGroup(code, value) || code != 10) {
        return false;
    }
    const double x = ParseCoordinate(value);
    if (!ReadGroup(code, value) || code != 20) {
        return false;
    }
    point = CVector2D(x, ParseCoordinate(value));
    return true;
}

bool CDxfSymbolReader::ReadHeader() {
    int code = 0;
    std::string value;
    while (ReadGroup(code, value)) {
        if (code == 0) {
            // The first code-0 group ends the header, and the read succeeds only when that group
            // is ENDSEC.
            return value == "ENDSEC";
        }
        if (code == 9 && value == "$EXTMIN") {
            if (!ReadXY(m_symbol.m_extentsMin)) {
                return false;
            }
        } else if (code == 9 && value == "$EXTMAX") {
            if (!ReadXY(m_symbol.m_extentsMax)) {
                return false;
            }
        }
    }
    return false;
}

bool CDxfSymbolReader::ReadPointEntity() {
    CVector2D point;
    bool haveX = false;
    bool haveY = false;
    int code = 0;
    std::string value;
    // Groups other than 10 and 20 are skipped, and a repeated 10 overwrites the earlier x.
    while (!(haveX && haveY)) {
        if (!ReadGroup(code, value)) {
            return false;
        }
        if (code == 10) {
            point.x = ParseCoordinate(value);
            haveX = true;
        } else if (code == 20) {
            point.y = ParseCoordinate(value);
            haveY = true;
        }
    }
    m_symbol.m_points.push_back(point);
    return true;
}

bool CDxfSymbolReader::ReadLineEntity() {
    CDxfSymbol::Line line;
    unsigned seen = 0;
    int code = 0;
    std::string value;
    // Each bit of seen stands for one coordinate: start x/y (10, 20) and end x/y (11, 21); 0xF
    // means all four have been read.
    while (seen != 0xF) {
        if (!ReadGroup(code, value)) {
            return false;
        }
        switch (code) {
            case 10:
                line.start.x = ParseCoordinate(value);
                seen |= 1;
                break;
            case 20:
                line.start.y = ParseCoordinate(value);
                seen |= 2;
                break;
            case 11:
                line.end.x = ParseCoordinate(value);
                seen |= 4;
                break;
            case 21:
                line.end.y = ParseCoordinate(value);
                seen |= 8;
                break;
            default:
                break;
        }
    }
    m_symbol.m_lines.push_back(line);
    return true;
}

bool CDxfSymbolReader::ReadEntities() {
    int code = 0;
    std::string value;
    while (ReadGroup(code, value)) {
        // Only code 0 starts an entity, so the groups of unread entities, and any groups left
        // after a point's or line's coordinates, are passed over.
        if (code != 0) {
            continue;
        }
        if (value == "ENDSEC") {
            return true;
        }
        if (value == "POINT") {
            if (!ReadPointEntity()) {
                return false;
            }
        } else if (value == "LINE") {
            if (!ReadLineEntity()) {
                return false;
            }
        }
    }
    return false;
}

bool CDxfSymbolReader::SkipToGroup(int code, const char* value) {
    int groupCode = 0;
    std::string groupValue;
    while (ReadGroup(groupCode, groupValue)) {
        // The value read is upper-cased, so value must be given in upper case to match.
        if (groupCode == code && groupValue == value) {
            return true;
        }
    }
    return false;
}

void CDxfSymbolReader::ParseFile() {
    std::string name;
    while (ReadSectionStart(name)) {
        switch (GetSectionKind(name)) {
            case kHeaderSection: {
                const CVector2D& min = m_symbol.m_extentsMin;
                const CVector2D& max = m_symbol.m_extentsMax;
                // The extents are checked only once the header has been read: unless the minimum
                // is strictly below the maximum on both axes, the parse ends and later sections
                // are not read.
                if (!ReadHeader() || min.x >= max.x || min.y >= max.y) {
                    return;
                }
                break;
            }
            case kEntitiesSection:
                if (!ReadEntities()) {
                    return;
                }
                break;
            case kOtherSection:
                if (!SkipToGroup(0, "ENDSEC")) {
                    return;
                }
                break;
        }
    }
}
