#include "platform/gfx/XTextMeshCounts.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace gfx {
namespace {

bool IsSeparator(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0 || c == ';' || c == ',';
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

private:
    void SkipSeparators() {
        while (m_at < m_text.size()) {
            if (IsSeparator(m_text[m_at])) {
                ++m_at;
            } else if (m_text[m_at] == '#' || m_text.substr(m_at, 2) == "//") {
                while (m_at < m_text.size() && m_text[m_at] != '\n') {
                    ++m_at;
                }
            } else {
                return;
            }
        }
    }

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

}  // namespace

bool HasEmptyTextMesh(std::string_view text) {
    constexpr std::string_view kMesh = "Mesh";
    for (std::size_t at = text.find(kMesh); at != std::string_view::npos;
         at = text.find(kMesh, at + kMesh.size())) {
        const std::size_t after = at + kMesh.size();
        // Only the template itself, not MeshNormals, MeshMaterialList and
        // the like.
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
        if (HasEmptyCounts(text, brace)) {
            return true;
        }
    }
    return false;
}

}  // namespace gfx
