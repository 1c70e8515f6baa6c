#pragma once

#include <cstdint>
#include <string>

#include "foundation/LogFontRecord.h"

class CBinaryWriter;

// A LOGFONT as design records store it: 60 bytes, little-endian, the face
// name's 32 bytes kept exactly as they were read.
void WriteLogFont(CBinaryWriter& writer, const LogFontRecord& font);
// Takes the 60 bytes at `bytes`.
LogFontRecord TakeLogFont(const uint8_t* bytes);

// The face name as UTF-8. A stored name need not end in a zero byte within
// its field, so it is read no further than the field; bytes that are not
// CP950 become U+FFFD.
std::string LogFontFaceName(const LogFontRecord& font);
