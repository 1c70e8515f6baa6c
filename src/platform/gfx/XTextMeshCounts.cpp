#include "platform/gfx/XTextMeshCounts.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace gfx {
namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsSeparator(char c) {
    return IsSpace(c) || c == ';' || c == ',';
}

// Past the filler characters and the comments ('#' or "//" to the line's
// end) from `at`.
std::size_t SkipFiller(std::string_view text, std::size_t at, bool (*isFiller)(char)) {
    while (at < text.size()) {
        if (isFiller(text[at])) {
            ++at;
        } else if (text[at] == '#' || text.substr(at, 2) == "//") {
            while (at < text.size() && text[at] != '\n') {
                ++at;
            }
        } else {
            break;
        }
    }
    return at;
}

// Walks the mesh body's numbers; comments start with '#' or "//".
class NumberCursor {
public:
    NumberCursor(std::string_view text, std::size_t at) : m_text(text), m_at(at) {}

    // The next number as an integer (fractions dropped); nothing when the
    // next token is not a number.
    std::optional<int64_t> Next() {
        SkipSeparators();
        const std::size_t start = m_at;
        while (m_at < m_text.size() && !IsSeparator(m_text[m_at]) && m_text[m_at] != '{' &&
               m_text[m_at] != '}') {
            ++m_at;
        }
        const std::string_view token = m_text.substr(start, m_at - start);
        if (token.empty()) {
            return std::nullopt;
        }
        int64_t value = 0;
        bool digits = false;
        std::size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
        for (; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])) != 0; ++i) {
            value = value * 10 + (token[i] - '0');
            digits = true;
            if (value > (int64_t{1} << 40)) {
                return std::nullopt;
            }
        }
        const bool rest =
            i == token.size() || token[i] == '.' || token[i] == 'e' || token[i] == 'E';
        if (!digits || !rest) {
            return std::nullopt;
        }
        return token[0] == '-' ? -value : value;
    }

    std::size_t Offset() const { return m_at; }

private:
    void SkipSeparators() { m_at = SkipFiller(m_text, m_at, IsSeparator); }

    std::string_view m_text;
    std::size_t m_at;
};

bool IsWordStart(std::string_view text, std::size_t at) {
    return at == 0 ||
           !(std::isalnum(static_cast<unsigned char>(text[at - 1])) != 0 || text[at - 1] == '_');
}

// Counts of the mesh whose body opens at `brace`: vertices, then faces
// after the vertex list.
bool HasEmptyCounts(std::string_view text, std::size_t brace) {
    NumberCursor numbers(text, brace + 1);
    const std::optional<int64_t> vertices = numbers.Next();
    if (!vertices || *vertices <= 0) {
        return true;
    }
    for (int64_t i = 0; i < *vertices * 3; ++i) {
        if (!numbers.Next()) {
            return true;
        }
    }
    const std::optional<int64_t> faces = numbers.Next();
    return !faces || *faces <= 0;
}

// The importer's tokens: braces, ';' and ',' stand alone, a quoted string is
// one token, other runs end at white space or one of those.
class TokenCursor {
public:
    TokenCursor(std::string_view text, std::size_t at) : m_text(text), m_at(at) {}

    // Empty at the end of the text.
    std::string_view Next() {
        SkipSpaceAndComments();
        if (m_at >= m_text.size()) {
            return {};
        }
        const std::size_t start = m_at;
        const char c = m_text[m_at];
        if (c == '{' || c == '}' || c == ';' || c == ',') {
            ++m_at;
        } else if (c == '"') {
            const std::size_t close = m_text.find('"', m_at + 1);
            m_at = close == std::string_view::npos ? m_text.size() : close + 1;
        } else {
            while (m_at < m_text.size() && !IsSpace(m_text[m_at]) &&
                   std::string_view("{};,").find(m_text[m_at]) == std::string_view::npos) {
                ++m_at;
            }
        }
        return m_text.substr(start, m_at - start);
    }

    // Past the block whose opening brace comes next; false when it never
    // closes.
    bool SkipBlock() {
        for (std::string_view token = Next(); token != "{"; token = Next()) {
            if (token.empty() || token == "}") {
                return false;
            }
        }
        for (int depth = 1; depth > 0;) {
            const std::string_view token = Next();
            if (token.empty()) {
                return false;
            }
            depth += token == "{" ? 1 : token == "}" ? -1 : 0;
        }
        return true;
    }

private:
    void SkipSpaceAndComments() { m_at = SkipFiller(m_text, m_at, IsSpace); }

    std::string_view m_text;
    std::size_t m_at;
};

// The material list whose body opens at `brace`: its declared count, the
// face materials within it, and as many Material objects or references as
// it declares.
bool IsShortMaterialList(std::string_view text, std::size_t brace) {
    NumberCursor numbers(text, brace + 1);
    const std::optional<int64_t> materials = numbers.Next();
    const std::optional<int64_t> faces = materials ? numbers.Next() : std::nullopt;
    if (!materials || !faces || *materials < 0 || *faces < 0) {
        return true;
    }
    for (int64_t i = 0; i < *faces; ++i) {
        const std::optional<int64_t> material = numbers.Next();
        if (!material || *material < 0 || *material >= *materials) {
            return true;
        }
    }
    TokenCursor tokens(text, numbers.Offset());
    int64_t named = 0;
    for (std::string_view token = tokens.Next(); token != "}"; token = tokens.Next()) {
        if (token.empty()) {
            return true;
        }
        if (token == ";" || token == ",") {
            continue;
        }
        if (token == "{") {
            // A reference: a name and its closing brace.
            const std::string_view name = tokens.Next();
            if (name.empty() || name == "}" || tokens.Next() != "}") {
                return true;
            }
            ++named;
        } else {
            // A Material counts; anything else the importer skips.
            named += token == "Material" ? 1 : 0;
            if (!tokens.SkipBlock()) {
                return true;
            }
        }
    }
    return named < *materials;
}

// Each place where the word stands as a template name before its block:
// the offset of the block's opening brace.
template <typename Visit>
bool AnyTemplateBlock(std::string_view text, std::string_view word, Visit visit) {
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + word.size())) {
        const std::size_t after = at + word.size();
        if (!IsWordStart(text, at) ||
            (after < text.size() && !IsSeparator(text[after]) && text[after] != '{')) {
            continue;
        }
        const std::size_t brace = text.find('{', after);
        if (brace == std::string_view::npos) {
            return false;
        }
        // A name may stand between the word and the brace, nothing else.
        const std::string_view name = text.substr(after, brace - after);
        if (name.find_first_of(";,}") != std::string_view::npos) {
            continue;
        }
        if (visit(brace)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool HasShortTextMaterialList(std::string_view text) {
    return AnyTemplateBlock(text, "MeshMaterialList",
                            [text](std::size_t brace) { return IsShortMaterialList(text, brace); });
}

bool HasEmptyTextMesh(std::string_view text) {
    // Only the template itself, not MeshNormals, MeshMaterialList and the
    // like: the word must end where a name or the brace begins.
    return AnyTemplateBlock(text, "Mesh",
                            [text](std::size_t brace) { return HasEmptyCounts(text, brace); });
}

}  // namespace gfx
