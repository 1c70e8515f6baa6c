/*
 * Checks a location-point name typed into the naming dialog and proposes a free default name.
 * SetName records the proposal. Accept takes the typed text, passes the unchanged proposal without
 * checks, and otherwise rejects an empty, duplicate or CP950-unrepresentable name with a warning.
 */
#include "shell/ViewPointNameRules.h"

#include <algorithm>

#include "document/ViewPointTable.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "platform/text/Cp950.h"

namespace {

// Null entries in the list are skipped rather than compared.
bool IsTaken(const ViewPointList& points, std::string_view name) {
    return std::any_of(points.begin(), points.end(), [name](const auto& point) {
        return point != nullptr && point->name == name;
    });
}

}  // namespace

void CViewPointNameRules::SetName(std::string name) {
    m_proposedName = name;
    m_name = std::move(name);
}

bool CViewPointNameRules::Accept(std::string_view text) {
    m_name = std::string(text);
    // Keeping the proposed name skips the duplicate check below.
    if (m_name == m_proposedName) {
        return true;
    }
    if (m_name.empty()) {
        ShowMessage("定位點名稱不得為空白", PromptButtons::Ok, PromptIcon::Warning);
        // Only the empty case puts the proposal back; a duplicate or unstorable name stays as
        // typed so that the user can correct it.
        m_name = m_proposedName;
        return false;
    }
    if (IsTaken(m_points, m_name)) {
        ShowMessage("重複的定位點名稱", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    // The design file keeps names in the traditional Chinese code page; a
    // name without that form would be dropped at the next save.
    if (!text::Utf8ToCp950(m_name)) {
        ShowMessage("定位點名稱含有無法儲存的字元", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    return true;
}

std::string ProposeViewPointName(const ViewPointList& points) {
    // Counts up from 0: with 定位點_0 and 定位點_1 taken, the result is 定位點_2.
    for (int n = 0;; ++n) {
        std::string name = FormatString("定位點_%d", n);
        if (!IsTaken(points, name)) {
            return name;
        }
    }
}
