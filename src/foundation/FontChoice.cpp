/*
 * Converts font sizes between points and LOGFONT heights at 96 pixels per inch, and stores a face
 * name in the record's fixed CP950 field.
 */
#include "foundation/FontChoice.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "foundation/GeometryMath.h"
#include "platform/text/Cp950Field.h"

namespace {

constexpr double kPixelsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

}  // namespace

int32_t LogFontHeightOfPoints(double points) {
    // 12 points gives -RoundToInt(16.0) = -16; PointsOfLogFontHeight(-16) gives 12 back, and its
    // fabs gives 12 for +16 too.
    return -RoundToInt(points * kPixelsPerInch / kPointsPerInch);
}

double PointsOfLogFontHeight(int32_t height) {
    return std::fabs(static_cast<double>(height)) * kPointsPerInch / kPixelsPerInch;
}

bool SetLogFontFaceName(LogFontRecord& font, std::string_view utf8) {
    const std::optional<std::string> field =
        text::EncodeFixedField(utf8, sizeof(font.faceName), text::FieldEnd::kNulTerminated);
    if (!field) {
        return false;
    }
    std::memcpy(font.faceName, field->data(), sizeof(font.faceName));
    return true;
}
