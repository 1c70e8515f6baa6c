#include "shell/dialogs/ViewPointNameRules.h"

#include <algorithm>
#include <optional>

#include "document/ViewPointTable.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "platform/text/Cp950.h"

namespace {

// The name as the design file keeps it; nothing when it has no such form.
std::optional<std::string> StoredName(std::string_view name) {
    return text::TruncateToCp950Bytes(name, kViewPointNameBytes);
}

// Compared as stored, since two names that differ only past the kept bytes
// read back as one.
bool IsTaken(const ViewPointList& points, std::string_view name) {
    const std::optional<std::string> stored = StoredName(name);
    return std::any_of(points.begin(), points.end(), [&stored](const auto& point) {
        return point != nullptr && StoredName(point->name) == stored;
    });
}

}  // namespace

void CViewPointNameRules::SetName(std::string name) {
    m_proposedName = name;
    m_name = std::move(name);
}

bool CViewPointNameRules::Accept(std::string_view text) {
    m_name = std::string(text);
    if (m_name == m_proposedName) {
        return true;
    }
    if (m_name.empty()) {
        ShowMessage("定位點名稱不得為空白", PromptButtons::Ok, PromptIcon::Warning);
        m_name = m_proposedName;
        return false;
    }
    // The design file keeps names in the traditional Chinese code page; a
    // name without that form would be dropped at the next save.
    std::optional<std::string> stored = StoredName(m_name);
    if (!stored) {
        ShowMessage("定位點名稱含有無法儲存的字元", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    m_name = std::move(*stored);
    if (m_name == m_proposedName) {
        return true;
    }
    if (IsTaken(m_points, m_name)) {
        ShowMessage("重複的定位點名稱", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    return true;
}

std::string CapViewPointName(std::string_view text) {
    std::optional<std::string> stored = StoredName(text);
    return stored ? std::move(*stored) : std::string(text);
}

std::string ProposeViewPointName(const ViewPointList& points) {
    for (int n = 0;; ++n) {
        std::string name = FormatString("定位點_%d", n);
        if (!IsTaken(points, name)) {
            return name;
        }
    }
}
