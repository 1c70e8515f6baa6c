/*
 * Checks the text typed for the custom scale. After blanks and tabs are trimmed, the whole text
 * must parse with std::from_chars and lie from 10 to 1000, both ends included; only then is the
 * denominator replaced.
 */
#include "output/CustomScaleRules.h"

#include <charconv>
#include <cmath>
#include <string>

#include "foundation/Prompt.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool CCustomScaleRules::Accept(std::string_view text) {
    const std::string_view number = Trimmed(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Trailing characters such as "50x" leave end short of the text's end and are refused.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        ShowMessage("請輸入數值。", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    if (!std::isfinite(value) || value < kMinDenominator || value > kMaxDenominator) {
        ShowMessage("請輸入 10 到 1000 之間的數值。", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    m_denominator = value;
    return true;
}
