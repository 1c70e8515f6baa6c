/*
 * Loads the program's own fontconfig configuration once per process and builds fontconfig requests
 * for logical fonts on top of it. FaceRequest calls UseProgramFontConfiguration first, so every
 * request built through it sees the program's mapping whenever the file loaded, whichever caller
 * reaches fonts first.
 */
#include "platform/draw/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/draw/Font.h"
#include "platform/fs/DefaultContent.h"

namespace draw {

namespace {

bool LoadProgramFontConfiguration() {
    const std::filesystem::path file = pfs::FindResourceFolder() / "fonts" / "velmora-fonts.conf";
    FcConfig* config = FcConfigCreate();
    // Each step runs only if the one before succeeded, so a failed parse never replaces the
    // configuration already current.
    const bool loaded =
        config &&
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
        FcConfigSetCurrent(config);
    // The current configuration holds a reference of its own.
    if (config) {
        // When loading failed nothing else holds the configuration, so this call frees it
        // outright.
        FcConfigDestroy(config);
    }
    if (!loaded) {
        std::fprintf(stderr, "velmora: 無法載入字型設定檔 %s，文字改用本機的字型設定。\n",
                     file.c_str());
    }
    return loaded;
}

}  // namespace

bool UseProgramFontConfiguration() {
    // The function-local static runs the load once even under concurrent first calls; a failed
    // load is not retried, and later calls return the same false.
    static const bool loaded = LoadProgramFontConfiguration();
    return loaded;
}

FcPattern* FaceRequest(const Font& font) {
    UseProgramFontConfiguration();
    // A weight of 0 means regular; any other value is clamped to 1..1000 (1200 becomes 1000)
    // before conversion from the OpenType scale to fontconfig's.
    const int32_t weight = std::clamp(font.weight == 0 ? FW_NORMAL : font.weight, 1, 1000);
    FcPattern* request = FcPatternCreate();
    // Without a face name the request names no family and leaves the choice to the configuration.
    if (!font.faceName.empty()) {
        FcPatternAddString(request, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(font.faceName.c_str()));
    }
    FcPatternAddDouble(request, FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
    FcPatternAddInteger(request, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return request;
}

}  // namespace draw
