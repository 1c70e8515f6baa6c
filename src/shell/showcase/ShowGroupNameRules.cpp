/*
 * Decides whether a showcase group name may be taken, comparing names byte by byte with ASCII case
 * ignored, and proposes a free default name. Accept refuses empty text and duplicates with a
 * warning message, and otherwise stores the text as the name GetName returns. A new group (own
 * index -1) clashes with any equal listed name; a renamed group clashes only when the first listed
 * name beginning with the text belongs to another group.
 */
#include "shell/showcase/ShowGroupNameRules.h"

#include <algorithm>
#include <cctype>

#include "foundation/Prompt.h"

namespace {

// The cast keeps bytes above 127, as in multibyte characters, from reaching tolower as negative
// values.
bool SameIgnoringCase(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

bool BeginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), SameIgnoringCase);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && BeginsWithIgnoringCase(a, b);
}

}  // namespace

int FindNameWithPrefix(const std::vector<std::string>& names, std::string_view prefix) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (BeginsWithIgnoringCase(names[i], prefix)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string ProposeShowGroupName(const std::vector<std::string>& names) {
    for (int n = 0;; ++n) {
        std::string name = "設計案群組_" + std::to_string(n);
        // A prefix match also counts longer names: with "設計案群組_0" and "設計案群組_12" listed, 0 and 1
        // are taken and "設計案群組_2" is returned.
        if (FindNameWithPrefix(names, name) < 0) {
            return name;
        }
    }
}

bool CShowGroupNameRules::Accept(std::string_view text) {
    if (text.empty()) {
        ShowMessage("群組名稱不得為空白", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    bool duplicate = false;
    if (m_ownIndex < 0) {
        duplicate = std::any_of(m_names.begin(), m_names.end(), [text](const std::string& name) {
            return EqualsIgnoringCase(name, text);
        });
    } else {
        // With names {"A", "AB"}, renaming group 1 to "A" finds group 0 first and is refused,
        // while renaming group 0 to "A" finds itself and passes.
        const int first = FindNameWithPrefix(m_names, text);
        duplicate = first >= 0 && first != m_ownIndex;
    }
    if (duplicate) {
        ShowMessage("重複的群組名稱", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    m_name = std::string(text);
    return true;
}
