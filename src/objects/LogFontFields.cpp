/*
 * Converts LOGFONT records to and from their stored bytes: five 32-bit fields, then eight flag
 * bytes at offset 20, then the 32-byte face name at offset 28. WriteLogFont and TakeLogFont use
 * the same field order, and the face name is decoded to UTF-8 only on request.
 */
#include "objects/LogFontFields.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "foundation/BinaryWriter.h"
#include "foundation/LittleEndianCursor.h"
#include "platform/text/Cp950.h"

namespace {

// Five four-byte fields end at 20, and eight flag bytes end at 28.
constexpr std::size_t kFlagsOffset = 20;
constexpr std::size_t kFaceNameOffset = 28;

}  // namespace

void WriteLogFont(CBinaryWriter& writer, const LogFontRecord& font) {
    for (const int32_t value :
         {font.height, font.width, font.escapement, font.orientation, font.weight}) {
        writer.WriteInt(value);
    }
    const std::array<uint8_t, 8> flags = {font.italic,  font.underline,     font.strikeOut,
                                          font.charSet, font.outPrecision,  font.clipPrecision,
                                          font.quality, font.pitchAndFamily};
    writer.WriteBytes(flags.data(), flags.size());
    writer.WriteBytes(font.faceName, sizeof(font.faceName));
}

LogFontRecord TakeLogFont(const uint8_t* bytes) {
    LogFontRecord font;
    // The cursor reads only the five integers; the flags and the name are indexed by fixed offsets
    // from the same start.
    LittleEndianCursor fields(bytes);
    font.height = fields.Int();
    font.width = fields.Int();
    font.escapement = fields.Int();
    font.orientation = fields.Int();
    font.weight = fields.Int();
    const uint8_t* flags = bytes + kFlagsOffset;
    font.italic = flags[0];
    font.underline = flags[1];
    font.strikeOut = flags[2];
    font.charSet = flags[3];
    font.outPrecision = flags[4];
    font.clipPrecision = flags[5];
    font.quality = flags[6];
    font.pitchAndFamily = flags[7];
    // The name bytes are copied raw with no check for a terminator; LogFontFaceName handles a name
    // that fills the field.
    std::copy_n(bytes + kFaceNameOffset, sizeof(font.faceName), font.faceName);
    return font;
}

std::string LogFontFaceName(const LogFontRecord& font) {
    const std::size_t length = strnlen(font.faceName, sizeof(font.faceName));
    return text::Cp950ToUtf8Lenient(std::string_view(font.faceName, length));
}
