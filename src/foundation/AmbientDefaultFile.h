#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

// Takes the next line off rest (LF or CR LF ends it) and returns the text
// between its first and last double quote, after an indent of blanks or
// tabs. False when no line is left or the line is not quoted; rest has
// then still moved past that line.
bool ReadQuotedLine(std::string_view& rest, std::string& text);

// Whether a quoted line reads "SetAmbientLight:" before the lines end or a
// line that is not quoted stops the search.
bool HasAmbientHeading(std::string_view content);

// The six lines, byte for byte.
std::string FormatAmbientDefault(const AmbientDefault& values);

enum class AmbientDefaultWrite {
    Written,
    NoHeading,  // missing file, unreadable, or without the heading: untouched
    Failed,     // the new content could not replace the old; the old stays
};

// Replaces the file's whole content with the six lines, atomically, when
// it holds the heading.
AmbientDefaultWrite WriteAmbientDefault(const std::filesystem::path& file,
                                        const AmbientDefault& values);
