#include "foundation/ProportionalSizeTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/EditValidation.h"
#include "foundation/TextFormat.h"

namespace {

double NearestEven(double side) {
    return 2.0 * std::round(side / 2.0);
}

}  // namespace

CProportionalSizeTexts::CProportionalSizeTexts(int width, int height) {
    SetSize(width, height);
}

int CProportionalSizeTexts::FollowingSide(int newSide, int oldSide, int oldOther) {
    const double factor = oldSide > 0 ? static_cast<double>(newSide) / oldSide : 1.0;
    // Typed sides can be anything: the result is kept within int.
    const double side = std::trunc(factor * oldOther);
    return static_cast<int>(std::clamp(side, double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

std::pair<int, int> CProportionalSizeTexts::EvenSidesInRatio(int newSide, int oldSide, int oldOther,
                                                             SideLimits limits) {
    const double ratio = static_cast<double>(oldOther) / oldSide;
    const double minSide = limits.minSide;
    const double maxSide = limits.maxSide;
    // The even typed sides whose other side stays within the limits too.
    double low = 2.0 * std::ceil(std::max(minSide, minSide / ratio) / 2.0);
    double high = 2.0 * std::floor(std::min(maxSide, maxSide / ratio) / 2.0);
    if (low > high) {
        low = minSide;
        high = maxSide;
    }
    const double side = std::clamp(NearestEven(newSide), low, high);
    const double other = std::clamp(NearestEven(side * ratio), minSide, maxSide);
    return {static_cast<int>(side), static_cast<int>(other)};
}

std::optional<int> CProportionalSizeTexts::ReadWholeNumber(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return ParseIntText(text);
}

void CProportionalSizeTexts::TakeData(std::string_view widthText, std::string_view heightText,
                                      bool keepRatio) {
    m_widthText = widthText;
    m_heightText = heightText;
    m_keepRatio = keepRatio;
}

void CProportionalSizeTexts::SetSize(int width, int height) {
    m_widthText = FormatString("%d", width);
    m_heightText = FormatString("%d", height);
}

void CProportionalSizeTexts::OnWidthEdited(std::string_view widthText,
                                           std::string_view heightText) {
    OnSideEdited(widthText, heightText, true);
}

void CProportionalSizeTexts::OnHeightEdited(std::string_view widthText,
                                            std::string_view heightText) {
    OnSideEdited(widthText, heightText, false);
}

void CProportionalSizeTexts::OnSideEdited(std::string_view widthText, std::string_view heightText,
                                          bool widthEdited) {
    const int oldWidth = ParseIntText(m_widthText);
    const int oldHeight = ParseIntText(m_heightText);
    m_widthText = widthText;
    m_heightText = heightText;
    if (!m_keepRatio) {
        return;
    }
    const int oldSide = widthEdited ? oldWidth : oldHeight;
    const int oldOther = widthEdited ? oldHeight : oldWidth;
    const std::optional<int> typed = ReadWholeNumber(widthEdited ? widthText : heightText);
    if (m_evenSides && typed && oldSide > 0 && oldOther > 0) {
        const auto [side, other] = EvenSidesInRatio(*typed, oldSide, oldOther, *m_evenSides);
        m_widthText = FormatString("%d", widthEdited ? side : other);
        m_heightText = FormatString("%d", widthEdited ? other : side);
        return;
    }
    if (widthEdited) {
        m_heightText =
            FormatString("%d", FollowingSide(ParseIntText(widthText), oldWidth, oldHeight));
    } else {
        m_widthText =
            FormatString("%d", FollowingSide(ParseIntText(heightText), oldHeight, oldWidth));
    }
}
