/*
 * Checks the font setup that UseProgramFontConfiguration installs. After it, Windows face names
 * resolve to Liberation and Noto CJK families, Han text in Latin faces falls back to Noto Sans CJK
 * TC, and the generic families still match the way the machine's own fontconfig setup matches
 * them. FacesDrawing goes through FontCache layout and reads the FreeType face behind each glyph
 * run, the way drawing does, while MatchedFamily asks fontconfig directly. Each test calls
 * UseProgramFontConfiguration first, since every comparison depends on that setup being in force.
 */
#include "platform/draw/FontConfiguration.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/FontCache.h"

namespace draw {
namespace {

struct DrawnFace {
    std::string family;
    bool bold = false;
};

// The faces that draw the text, one per run, as the drawing contexts use them.
std::vector<DrawnFace> FacesDrawing(const char* faceName, std::string_view text) {
    Font font;
    font.faceName = faceName;
    font.height = -20;
    std::vector<DrawnFace> faces;
    const auto layout = FontCache::Instance().Layout(font, 1.0, text, false);
    for (const GlyphRun& run : layout->runs) {
        // The FreeType face is valid only while it is locked, so its family name is copied into a
        // std::string before the matching unlock.
        FT_Face face = cairo_ft_scaled_font_lock_face(run.font.Get());
        if (!face) {
            ADD_FAILURE() << "no face behind a run of " << faceName;
            continue;
        }
        faces.push_back({face->family_name, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0});
        cairo_ft_scaled_font_unlock_face(run.font.Get());
    }
    return faces;
}

// Returns the family that fontconfig picks for a name, or an empty string when nothing matches. A
// null config means fontconfig's current configuration.
std::string MatchedFamily(FcConfig* config, const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // Both substitution steps must run before FcFontMatch, as fontconfig requires; without them,
    // aliases and defaults such as style would be missing from the match.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string name;
    FcChar8* matched = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
        name = reinterpret_cast<const char*>(matched);
    }
    if (match) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return name;
}

TEST(FontConfigurationTest, WindowsFacesDrawWithTheFontsTheyAreBoundTo) {
    ASSERT_TRUE(UseProgramFontConfiguration());
    struct Case {
        const char* face;
        const char* text;
        const char* family;
        bool bold;
    };
    const Case cases[] = {
        {"Arial", "Plan", "Liberation Sans", false},
        {"Times New Roman", "Plan", "Liberation Serif", false},
        {"Courier New", "Plan", "Liberation Mono", false},
        {"Courier New Bold", "Plan", "Liberation Mono", true},
        // Faces no machine has, and no face at all, take Arial's stand-in.
        {"Comic San Ms", "1.25m", "Liberation Sans", false},
        {"", "Plan", "Liberation Sans", false},
        {"新細明體", "室內設計", "Noto Serif CJK TC", false},
        {"PMingLiU", "室內設計", "Noto Serif CJK TC", false},
        {"細明體", "室內設計", "Noto Serif CJK TC", false},
        {"MingLiU", "室內設計", "Noto Serif CJK TC", false},
        {"標楷體", "室內設計", "Noto Serif CJK TC", false},
        {"DFKai-SB", "室內設計", "Noto Serif CJK TC", false},
        {"微軟正黑體", "室內設計", "Noto Sans CJK TC", false},
        {"Microsoft JhengHei", "室內設計", "Noto Sans CJK TC", false},
        // An installed face the user chose stays itself.
        {"Noto Sans Mono CJK TC", "Plan", "Noto Sans Mono CJK TC", false},
    };
    for (const Case& c : cases) {
        const std::vector<DrawnFace> faces = FacesDrawing(c.face, c.text);
        // Each sample text is in a single script, so exactly one run and one face must draw it.
        ASSERT_EQ(faces.size(), 1u) << c.face;
        EXPECT_EQ(faces[0].family, c.family) << c.face;
        EXPECT_EQ(faces[0].bold, c.bold) << c.face;
    }
}

TEST(FontConfigurationTest, HanCharactersOfLatinFacesComeFromNotoSansCjkTc) {
    ASSERT_TRUE(UseProgramFontConfiguration());
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Comic San Ms"}) {
        const std::vector<DrawnFace> faces = FacesDrawing(face, "Plan 公尺");
        // The Latin part and the Han part form two runs, and the second run is the Han one.
        ASSERT_EQ(faces.size(), 2u) << face;
        EXPECT_EQ(faces[1].family, "Noto Sans CJK TC") << face;
    }
}

// The desktop's own font, which dialogs ask for by a generic name, is the
// machine's choice and not one of ours.
TEST(FontConfigurationTest, GenericFamiliesResolveAsOnTheMachine) {
    ASSERT_TRUE(UseProgramFontConfiguration());
    // This fresh configuration is built from the machine's own files, untouched by the program's
    // setup. The current configuration, passed as null below, is compared against it.
    FcConfig* machine = FcInitLoadConfigAndFonts();
    ASSERT_NE(machine, nullptr);
    for (const char* generic : {"Sans", "Serif", "Monospace"}) {
        EXPECT_EQ(MatchedFamily(nullptr, generic), MatchedFamily(machine, generic)) << generic;
    }
    FcConfigDestroy(machine);
}

}  // namespace
}  // namespace draw
