/*
 * Checks and reads the numbers typed into the option pages' edits. The Read functions never fail
 * and give 0 for text they refuse. The Exchange functions show one warning and return nothing for
 * text that is not a number or lies out of range. The character scanners in the anonymous
 * namespace decide what counts as a number before the text is parsed.
 */
#include "shell/options/OptionEditText.h"

#include <cctype>
#include <cmath>

#include "foundation/EditValidation.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"

namespace {

bool IsBlank(char c) {
    // Space plus the characters from '\t' to '\r', the same blanks isspace recognises in the C
    // locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text after leading blanks and one sign.
std::string_view AfterSign(std::string_view text) {
    // Only one sign is skipped, so "+-5" leaves "-5", which the digit checks then refuse.
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    return text.substr(i);
}

bool StartsWithDigitOrPoint(std::string_view text) {
    const std::string_view rest = AfterSign(text);
    if (rest.empty()) {
        return false;
    }
    if (std::isdigit(static_cast<unsigned char>(rest[0])) != 0) {
        return true;
    }
    // ".5" is accepted, but "." alone or ".x" is not.
    return rest[0] == '.' && rest.size() > 1 &&
           std::isdigit(static_cast<unsigned char>(rest[1])) != 0;
}

bool IsHexText(std::string_view text) {
    const std::string_view rest = AfterSign(text);
    // Only the "0x" prefix after the sign is checked, so "0x" with no digits still counts as
    // hexadecimal.
    return rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X');
}

// A whole edit text that is a number and nothing else but blanks around it.
bool IsWholeNumberText(std::string_view text) {
    const std::string_view rest = AfterSign(text);
    std::size_t i = 0;
    while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])) != 0) {
        ++i;
    }
    // At least one digit is required. Trailing blanks may follow, but nothing else may: " 12 "
    // passes and "12a" fails.
    if (i == 0) {
        return false;
    }
    while (i < rest.size() && IsBlank(rest[i])) {
        ++i;
    }
    return i == rest.size();
}

bool IsDecimalNumberText(std::string_view text) {
    // The text is refused early when it does not start with a digit or point, or starts with "0x",
    // as "inf", "nan" and "0x1A" do.
    if (!StartsWithDigitOrPoint(text) || IsHexText(text)) {
        return false;
    }
    const std::string_view rest = AfterSign(text);
    std::size_t i = 0;
    bool point = false;
    bool exponent = false;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            continue;
        }
        if (c == '.' && !point && !exponent) {
            point = true;
            continue;
        }
        // 'e' is taken only when another character follows it, and a sign right after it is
        // consumed. "3.5e2" passes, "1e" ends at the 'e' and fails, and "1.2.3" stops at the
        // second point.
        if ((c == 'e' || c == 'E') && !exponent && i + 1 < rest.size()) {
            exponent = true;
            if (rest[i + 1] == '+' || rest[i + 1] == '-') {
                ++i;
            }
            continue;
        }
        break;
    }
    while (i < rest.size() && IsBlank(rest[i])) {
        ++i;
    }
    return i == rest.size();
}

// The typed number as it stands: an exponent past what a double holds gives
// an infinity, which the range check refuses, instead of 0, which it takes.
std::optional<double> ExchangeTypedNumber(std::string_view text) {
    if (!IsDecimalNumberText(text)) {
        ShowMessage("請輸入數字。", PromptButtons::Ok, PromptIcon::Warning);
        return std::nullopt;
    }
    return ParseFloatText(text);
}

}  // namespace

int ReadWholeNumber(std::string_view text) {
    return ParseIntText(text);
}

double ReadDecimalNumber(std::string_view text) {
    // Text that would not scan as a decimal number reads as 0 rather than as whatever the parser
    // makes of it.
    if (!StartsWithDigitOrPoint(text) || IsHexText(text)) {
        return 0.0;
    }
    const double value = ParseFloatText(text);
    // A result that is not finite, such as the infinity from "1e999", also reads as 0.
    return std::isfinite(value) ? value : 0.0;
}

std::optional<int> ExchangeWholeNumber(std::string_view text) {
    if (!IsWholeNumberText(text)) {
        ShowMessage("請輸入整數。", PromptButtons::Ok, PromptIcon::Warning);
        return std::nullopt;
    }
    return ReadWholeNumber(text);
}

std::optional<int> ExchangeWholeNumberInRange(std::string_view text, int minimum, int maximum) {
    const std::optional<int> value = ExchangeWholeNumber(text);
    // The range test runs only when a value was read, so bad text gives one message, not two.
    if (value && (*value < minimum || *value > maximum)) {
        ShowMessage(FormatString("請輸入介於 %d 和 %d 之間的整數。", minimum, maximum),
                    PromptButtons::Ok, PromptIcon::Warning);
        return std::nullopt;
    }
    return value;
}

std::optional<double> ExchangeDecimalNumberInRange(std::string_view text, double minimum,
                                                   double maximum) {
    const std::optional<double> value = ExchangeTypedNumber(text);
    // The test is written as a negation so that a NaN, which fails every comparison, is refused.
    // An infinity is refused because it lies outside any finite range.
    if (value && !(*value >= minimum && *value <= maximum)) {
        ShowMessage(FormatString("請輸入介於 %g 和 %g 之間的數字。", minimum, maximum),
                    PromptButtons::Ok, PromptIcon::Warning);
        return std::nullopt;
    }
    return value;
}

std::string WholeNumberText(int value) {
    return FormatString("%d", value);
}

std::string DecimalNumberText(double value) {
    return FormatString("%g", value);
}
