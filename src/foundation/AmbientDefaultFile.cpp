/*
 * Rewrites the ambient-light block of the settings file. A first pass reads the quoted lines
 * looking for the heading, and only when it is there is the file reopened for writing and refilled
 * with the heading and five numbers.
 */
#include "foundation/AmbientDefaultFile.h"

#include "foundation/LineTextFile.h"
#include "foundation/TextFormat.h"

namespace {

bool HasAmbientHeading(CLineTextFile& settings) {
    settings.Rewind();
    std::string text;
    // The search ends at the first call that returns 0.
    while (settings.ReadQuotedLine(text) != 0) {
        if (text == kAmbientHeading) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> AmbientDefaultTexts(const AmbientDefault& values) {
    std::vector<std::string> texts = {std::string(kAmbientHeading)};
    // The two boxes are written as 1 or 0, so the defaults give 160, 160, 160, 1, 1.
    for (const int value :
         {values.red, values.green, values.blue, values.sync ? 1 : 0, values.showAtOnce ? 1 : 0}) {
        texts.push_back(FormatString("%d", value));
    }
    return texts;
}

std::string FormatAmbientDefault(const AmbientDefault& values) {
    std::string lines;
    for (const std::string& text : AmbientDefaultTexts(values)) {
        lines += "    \"" + text + "\"\r\n";
    }
    return lines;
}

AmbientDefaultWrite WriteAmbientDefault(const std::filesystem::path& file,
                                        const AmbientDefault& values) {
    CLineTextFile settings;
    if (settings.OpenRead(file) == 0) {
        return AmbientDefaultWrite::NoHeading;
    }
    const bool found = HasAmbientHeading(settings);
    // The read handle is closed before the same file is opened again for writing.
    settings.Close();
    if (!found) {
        return AmbientDefaultWrite::NoHeading;
    }
    // The writer replaces the file whole on a successful close, or leaves it.
    if (settings.OpenWrite(file) == 0) {
        return AmbientDefaultWrite::Failed;
    }
    for (const std::string& text : AmbientDefaultTexts(values)) {
        settings.WriteQuotedLine(text);
    }
    return settings.Close() != 0 ? AmbientDefaultWrite::Written : AmbientDefaultWrite::Failed;
}
