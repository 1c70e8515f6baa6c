/*
 * Turns UTF-8 text into flattened polygon outlines in em units through FreeType, with the faces
 * chosen by fontconfig. FaceChoice lists the candidate faces once per font, the mapped face first
 * and then the zh-tw fallbacks, and opens each only when a character needs it. CharacterOutliner
 * owns a FreeType library together with that list; its Outline loads a glyph unscaled, applies any
 * slant matrix and hands the outline to OutlineFlattener. OutlineText decodes the text with
 * DecodeUtf8, outlines each code point and shifts it right by the advances summed so far.
 */
#include "platform/draw/GlyphOutlines.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/draw/FontConfiguration.h"

namespace draw {

namespace {

// A font file's face, opened when a character first needs it.
struct Candidate {
    // Copied out of the prepared pattern, which is destroyed once the candidate is built.
    std::string file;
    int index = 0;
    // An owned copy, released by FaceChoice's destructor; null when the font reports no coverage,
    // and such a candidate is then used only as the last resort.
    FcCharSet* charset = nullptr;
    // Identity unless fontconfig prepared a transform for the face.
    FcMatrix matrix{1, 0, 0, 1};
    FT_Face face = nullptr;
    // Set on the first attempt, so a face whose file fails to open is tried only once.
    bool opened = false;
};

// The request for the outline faces of a font.
FcPattern* OutlineRequest(const Font& font) {
    FcPattern* request = FaceRequest(font);
    FcPatternAddBool(request, FC_OUTLINE, FcTrue);
    return request;
}

// The faces that may draw a font, in order of preference: the face the
// mapping gives for the name, then the Traditional Chinese fallbacks.
class FaceChoice {
public:
    // The first Add keeps only the best match for the face name; the second adds zh-tw to the same
    // request and keeps the whole sorted list, so the first candidate may appear again among the
    // fallbacks.
    FaceChoice(const Font& font, FT_Library library) : m_library(library) {
        FcPattern* request = OutlineRequest(font);
        Add(request, true);
        FcPatternAddString(request, FC_LANG, reinterpret_cast<const FcChar8*>("zh-tw"));
        Add(request, false);
        FcPatternDestroy(request);
    }

    // Candidates never opened, or whose opening failed, hold null faces and are skipped.
    ~FaceChoice() {
        for (Candidate& candidate : m_candidates) {
            if (candidate.face != nullptr) {
                FT_Done_Face(candidate.face);
            }
            if (candidate.charset != nullptr) {
                FcCharSetDestroy(candidate.charset);
            }
        }
    }

    FaceChoice(const FaceChoice&) = delete;
    FaceChoice& operator=(const FaceChoice&) = delete;

    // The first face that has the character, else the first face at all
    // (whose missing-glyph box stands in); null without any face.
    Candidate* FaceFor(char32_t character) {
        // A candidate that covers the character but whose file cannot be opened is passed over and
        // the search goes on.
        for (Candidate& candidate : m_candidates) {
            if (candidate.charset != nullptr && FcCharSetHasChar(candidate.charset, character) &&
                Open(candidate)) {
                return &candidate;
            }
        }
        // This pass ignores coverage, so a character no face has is drawn as the missing glyph of
        // the first face that opens.
        for (Candidate& candidate : m_candidates) {
            if (Open(candidate)) {
                return &candidate;
            }
        }
        return nullptr;
    }

private:
    void Add(FcPattern* request, bool firstOnly) {
        FcPattern* pattern = FcPatternDuplicate(request);
        // Substitution and defaults must be applied before sorting, as fontconfig's matching
        // expects.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // With trim set, fonts that add no coverage beyond those before them are left out of the
        // list.
        FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        if (sorted != nullptr) {
            // min keeps an empty result empty instead of reading a font that is not there.
            const int count = firstOnly ? std::min(sorted->nfont, 1) : sorted->nfont;
            for (int i = 0; i < count; ++i) {
                // Merges the request with the matched font, giving the file, index and any matrix
                // the face is drawn with.
                FcPattern* prepared = FcFontRenderPrepare(nullptr, pattern, sorted->fonts[i]);
                if (prepared == nullptr) {
                    continue;
                }
                Candidate candidate;
                FcChar8* file = nullptr;
                // A match without a file cannot be opened by FreeType and adds no candidate.
                if (FcPatternGetString(prepared, FC_FILE, 0, &file) == FcResultMatch) {
                    candidate.file = reinterpret_cast<const char*>(file);
                    FcPatternGetInteger(prepared, FC_INDEX, 0, &candidate.index);
                    FcMatrix* matrix = nullptr;
                    if (FcPatternGetMatrix(prepared, FC_MATRIX, 0, &matrix) == FcResultMatch) {
                        candidate.matrix = *matrix;
                    }
                    FcCharSet* charset = nullptr;
                    // The charset is read from the sorted font, not from the prepared pattern.
                    if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) ==
                        FcResultMatch) {
                        candidate.charset = FcCharSetCopy(charset);
                    }
                    m_candidates.push_back(std::move(candidate));
                }
                FcPatternDestroy(prepared);
            }
            FcFontSetDestroy(sorted);
        }
        FcPatternDestroy(pattern);
    }

    // Only scalable faces with a nonzero units per em are accepted, since the flattener and the
    // advance both divide by units_per_EM.
    bool Open(Candidate& candidate) {
        if (!candidate.opened) {
            candidate.opened = true;
            if (FT_New_Face(m_library, candidate.file.c_str(), candidate.index, &candidate.face) !=
                    0 ||
                candidate.face->units_per_EM == 0 || !FT_IS_SCALABLE(candidate.face)) {
                // The face may have loaded and still been rejected by the checks, so it is closed
                // here.
                if (candidate.face != nullptr) {
                    FT_Done_Face(candidate.face);
                }
                candidate.face = nullptr;
            }
        }
        return candidate.face != nullptr;
    }

    FT_Library m_library;
    std::vector<Candidate> m_candidates;
};

// Turns one outline in font units into polygons in em units, cutting the
// curves into as many equal parameter steps as keep them within the
// tolerance.
class OutlineFlattener {
public:
    // Font units are scaled to em by 1/unitsPerEm, and the tolerance is turned from em into font
    // units: a deviation of 0.001 at 2048 units per em allows 2.048 units. The 1e-6 floor keeps
    // Steps from dividing by zero when the deviation is 0.
    OutlineFlattener(double unitsPerEm, double deviation)
        : m_scale(1.0 / unitsPerEm), m_tolerance(std::max(deviation * unitsPerEm, 1e-6)) {}

    std::vector<std::vector<OutlinePoint>> Flatten(FT_Outline& outline) {
        // The lambdas capture nothing, so they convert to the plain function pointers FreeType
        // expects, and this arrives as the user pointer.
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user) {
            static_cast<OutlineFlattener*>(user)->MoveTo(*to);
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user) {
            static_cast<OutlineFlattener*>(user)->LineTo(Point(*to));
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
            static_cast<OutlineFlattener*>(user)->ConicTo(Point(*control), Point(*to));
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to,
                            void* user) {
            static_cast<OutlineFlattener*>(user)->CubicTo(Point(*c1), Point(*c2), Point(*to));
            return 0;
        };
        FT_Outline_Decompose(&outline, &funcs, this);
        // Only MoveTo ends a contour during decomposition, so the last contour has to be closed
        // here.
        EndContour();
        // The contours are moved out, so each flattener serves one outline.
        return std::move(m_contours);
    }

private:
    static OutlinePoint Point(const FT_Vector& v) {
        return {static_cast<double>(v.x), static_cast<double>(v.y)};
    }

    static double Length(double x, double y) { return std::sqrt(x * x + y * y); }

    // Enough steps that the chord strays at most the tolerance; a curve's
    // second derivative bounds the distance.
    int Steps(double secondDerivative) const {
        // For a chord over a parameter step h the error is at most M h² / 8, so n = sqrt(M / (8
        // tolerance)) steps suffice: M = 200 with tolerance 2 gives sqrt(12.5) = 3.54, rounded up
        // to 4. The clamp still gives a straight curve, with M = 0, one step.
        const double steps = std::ceil(std::sqrt(secondDerivative / (8.0 * m_tolerance)));
        return std::clamp(static_cast<int>(steps), 1, 1000);
    }

    void MoveTo(const FT_Vector& to) {
        // A new move ends the contour before it, so each move starts a separate polygon.
        EndContour();
        m_current = Point(to);
        m_contour.push_back(Scaled(m_current));
    }

    void LineTo(const OutlinePoint& to) {
        m_current = to;
        const OutlinePoint scaled = Scaled(to);
        // Points equal to the last one after scaling are dropped, so zero-length segments add
        // nothing.
        if (m_contour.empty() || m_contour.back().x != scaled.x || m_contour.back().y != scaled.y) {
            m_contour.push_back(scaled);
        }
    }

    void ConicTo(const OutlinePoint& c, const OutlinePoint& to) {
        const OutlinePoint p0 = m_current;
        // A quadratic's second derivative is the constant 2(p0 - 2c + to).
        const int steps = Steps(2.0 * Length(p0.x - 2 * c.x + to.x, p0.y - 2 * c.y + to.y));
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double a = (1 - t) * (1 - t);
            const double b = 2 * (1 - t) * t;
            const double d = t * t;
            // The last step takes the end point exactly, so the curve meets the next segment with
            // no rounding gap.
            LineTo(i == steps ? to
                              : OutlinePoint{a * p0.x + b * c.x + d * to.x,
                                             a * p0.y + b * c.y + d * to.y});
        }
    }

    void CubicTo(const OutlinePoint& c1, const OutlinePoint& c2, const OutlinePoint& to) {
        const OutlinePoint p0 = m_current;
        // A cubic's second derivative is at most six times the larger of the two second
        // differences of its control points.
        const double bend = std::max(Length(p0.x - 2 * c1.x + c2.x, p0.y - 2 * c1.y + c2.y),
                                     Length(c1.x - 2 * c2.x + to.x, c1.y - 2 * c2.y + to.y));
        const int steps = Steps(6.0 * bend);
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double s = 1 - t;
            const double a = s * s * s;
            const double b = 3 * s * s * t;
            const double e = 3 * s * t * t;
            const double d = t * t * t;
            LineTo(i == steps ? to
                              : OutlinePoint{a * p0.x + b * c1.x + e * c2.x + d * to.x,
                                             a * p0.y + b * c1.y + e * c2.y + d * to.y});
        }
    }

    void EndContour() {
        // Polygons close themselves, so a last point equal to the first is dropped.
        if (m_contour.size() > 1 && m_contour.back().x == m_contour.front().x &&
            m_contour.back().y == m_contour.front().y) {
            m_contour.pop_back();
        }
        // Fewer than three points enclose no area and are discarded.
        if (m_contour.size() >= 3) {
            m_contours.push_back(std::move(m_contour));
        }
        // Clearing after the move leaves the contour empty and ready for the next one.
        m_contour.clear();
    }

    OutlinePoint Scaled(const OutlinePoint& p) const { return {p.x * m_scale, p.y * m_scale}; }

    double m_scale;
    double m_tolerance;
    OutlinePoint m_current;
    std::vector<OutlinePoint> m_contour;
    std::vector<std::vector<OutlinePoint>> m_contours;
};

// Lets a unique_ptr shut the FreeType library down.
struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        // Lead bytes 0xC0, 0xC1 and 0xF5 and above are left with length 0, since they can only
        // start overlong or out-of-range sequences.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        }
        // A sequence cut off by the end of the text is invalid.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length, this rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kShortest[length] && code <= 0x10FFFF &&
                (code < 0xD800 || code > 0xDFFF);
        decoded.push_back(valid ? code : U'\uFFFD');
        // An invalid sequence consumes one byte, so the next byte is read again as a lead: C3 41
        // gives U+FFFD then 'A'.
        i += valid ? length : 1;
    }
    return decoded;
}

std::string OutlineFamily(const Font& font) {
    FcPattern* pattern = OutlineRequest(font);
    // Prepared as FaceChoice prepares its request, so the family named is that of the face the
    // outlines come from.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string family;
    FcChar8* name = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
        family = reinterpret_cast<const char*>(name);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

// library is declared before choice, so it is destroyed after it and FaceChoice closes its faces
// while FreeType is still open.
struct CharacterOutliner::Faces {
    Faces(const Font& font, FT_Library raw) : library(raw), choice(font, raw) {}
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library;
    FaceChoice choice;
};

CharacterOutliner::CharacterOutliner(const Font& font, double deviation) : m_deviation(deviation) {
    FT_Library raw = nullptr;
    // If FreeType cannot start, m_faces stays null and every Outline returns nothing.
    if (FT_Init_FreeType(&raw) == 0) {
        m_faces = std::make_unique<Faces>(font, raw);
    }
}

CharacterOutliner::~CharacterOutliner() = default;

std::optional<CharacterOutline> CharacterOutliner::Outline(char32_t character) {
    Candidate* candidate = m_faces != nullptr ? m_faces->choice.FaceFor(character) : nullptr;
    if (candidate == nullptr) {
        return std::nullopt;
    }
    CharacterOutline result;
    FT_Face face = candidate->face;
    // A character the face lacks gives glyph index 0, the face's missing glyph.
    const FT_UInt glyphIndex = FT_Get_Char_Index(face, character);
    // Unscaled loading gives coordinates in font units; when loading fails, the result has no
    // contours and a zero advance.
    if (FT_Load_Glyph(face, glyphIndex,
                      FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) {
        return result;
    }
    const double unitsPerEm = face->units_per_EM;
    FT_GlyphSlot slot = face->glyph;
    // Glyph formats other than outlines keep no contours but still advance.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A slanted stand-in for a missing italic face.
        const FcMatrix& m = candidate->matrix;
        if (m.xx != 1 || m.xy != 0 || m.yx != 0 || m.yy != 1) {
            // FcMatrix holds doubles and FT_Matrix 16.16 fixed point: 1.0 becomes 65536 and a
            // slant of 0.2 becomes 13107.
            FT_Matrix matrix{
                static_cast<FT_Fixed>(m.xx * 65536), static_cast<FT_Fixed>(m.xy * 65536),
                static_cast<FT_Fixed>(m.yx * 65536), static_cast<FT_Fixed>(m.yy * 65536)};
            FT_Outline_Transform(&slot->outline, &matrix);
        }
        OutlineFlattener flattener(unitsPerEm, m_deviation);
        result.outline.contours = flattener.Flatten(slot->outline);
    }
    // The advance is taken in em: 1024 units of a 2048-unit face give 0.5.
    result.advance = static_cast<double>(slot->metrics.horiAdvance) / unitsPerEm;
    return result;
}

std::vector<GlyphOutline> OutlineText(const Font& font, std::string_view utf8, double deviation) {
    std::vector<GlyphOutline> glyphs;
    CharacterOutliner outliner(font, deviation);
    double penX = 0.0;
    for (const char32_t character : DecodeUtf8(utf8)) {
        std::optional<CharacterOutline> outline = outliner.Outline(character);
        // Ends the line at the first character for which no face can be had and returns the glyphs
        // outlined so far.
        if (!outline) {
            break;
        }
        if (!outline->outline.contours.empty()) {
            for (std::vector<OutlinePoint>& contour : outline->outline.contours) {
                for (OutlinePoint& point : contour) {
                    point.x += penX;
                }
            }
            glyphs.push_back(std::move(outline->outline));
        }
        // Glyphs without contours, such as a space, still move the pen.
        penX += outline->advance;
    }
    return glyphs;
}

}  // namespace draw
