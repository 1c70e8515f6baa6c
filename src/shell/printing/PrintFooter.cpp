/*
 * Builds the footer line from its non-empty parts, adding " / " after each named part and then
 * trimming one trailing separator, so empty fields leave no gaps.
 */
#include "shell/printing/PrintFooter.h"

#include <string_view>

#include "document/HousSettings.h"

namespace {

constexpr std::string_view kSeparator = " / ";

// An empty value adds nothing, not even its prefix, so an empty telephone leaves no "TEL:".
void AppendPart(std::string& footer, const std::string& prefix, const std::string& value) {
    if (!value.empty()) {
        footer += prefix;
        footer += value;
        footer += kSeparator;
    }
}

}  // namespace

std::string BuildPrintFooter(const HousSettings& settings, const std::string& year,
                             const std::string& month, const std::string& day) {
    std::string footer;
    AppendPart(footer, {}, settings.company);
    AppendPart(footer, "TEL:", settings.telephone);
    AppendPart(footer, "FAX:", settings.fax);
    AppendPart(footer, {}, settings.address);
    if (!year.empty()) {
        footer += year + "." + month + "." + day;
    }
    // The date is added without a separator, so only a footer without a date ends in " / ". For
    // example, company "A", fax "2" and no year give "A / FAX:2 / ", which is cut back to "A /
    // FAX:2"; with no parts and no year the footer stays empty.
    if (footer.ends_with(kSeparator)) {
        footer.resize(footer.size() - kSeparator.size());
    }
    return footer;
}
