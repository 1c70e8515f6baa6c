#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The "Settings" text file of the program folder keeps the default ambient
// light as six quoted lines, each indented four blanks and ending in CR LF:
// the heading "SetAmbientLight:", red, green, blue, the sync box and the
// show-at-once box. Nothing reads the values back; the file is only ever
// rewritten, and only when it already holds the heading.
struct AmbientDefault {
    int red = 160;
    int green = 160;
    int blue = 160;
    bool sync = true;
    bool showAtOnce = true;
};

inline constexpr std::string_view kAmbientHeading = "SetAmbientLight:";
inline constexpr std::string_view kSettingsFileName = "Settings";

// The texts of the six lines, heading first.
std::vector<std::string> AmbientDefaultTexts(const AmbientDefault& values);

// The six lines, byte for byte, as the file holds them after a rewrite.
std::string FormatAmbientDefault(const AmbientDefault& values);

enum class AmbientDefaultWrite {
    Written,
    NoHeading,  // missing file, unreadable, or without the heading: untouched
    Failed,     // the new content could not replace the old; the old stays
};

// Replaces the file's whole content with the six lines, atomically, when
// its quoted lines read the heading before they end or a line that is not
// quoted ends the search (empty lines are passed over).
AmbientDefaultWrite WriteAmbientDefault(const std::filesystem::path& file,
                                        const AmbientDefault& values);
