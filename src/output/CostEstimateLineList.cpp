/*
 * Shared helpers of the estimate forms. Each padding or escaping helper measures its text through
 * Cp950Width, which records the first text lacking a CP950 form for GetTextWithoutCp950.
 */
#include "output/CostEstimateLineList.h"

#include "foundation/TextFormat.h"
#include "platform/text/Cp950.h"

std::string CCostEstimateLineList::DateText() const {
    return FormatString("%4d-%2d-%2d", m_date.year, m_date.month, m_date.day);
}

std::size_t CCostEstimateLineList::Cp950Width(const std::string& text) {
    const std::optional<std::size_t> length = text::Cp950Length(text);
    if (!length && !m_textWithoutCp950) {
        m_textWithoutCp950 = text;
    }
    // A text with no CP950 form is measured by its byte count, so the output can still be built.
    return length.value_or(text.size());
}

std::string CCostEstimateLineList::PadLeft(const std::string& text, int width) {
    const std::size_t length = Cp950Width(text);
    // Longer texts are never cut: a 4-byte text at width 20 gets 16 blanks, and a 25-byte one gets
    // none.
    const std::size_t blanks = length < static_cast<std::size_t>(width) ? width - length : 0;
    return std::string(blanks, ' ') + text;
}

std::string CCostEstimateLineList::PadLeftEscaped(const std::string& text, int width) {
    const std::size_t length = Cp950Width(text);
    const std::size_t blanks = length < static_cast<std::size_t>(width) ? width - length : 0;
    return std::string(blanks, ' ') + Escaped(text);
}

std::string CCostEstimateLineList::Escaped(const std::string& text) {
    Cp950Width(text);
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string CCostEstimateLineList::Checked(const std::string& text) {
    Cp950Width(text);
    return text;
}

double CostItemSquareMetres(const CostItemRecord& item) {
    // For example, an area of 25000 prints as 2.5.
    return item.area * 0.0001;
}
