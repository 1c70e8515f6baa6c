#include "foundation/ProportionalSizeTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/EditValidation.h"
#include "foundation/TextFormat.h"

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
    if (widthEdited) {
        m_heightText =
            FormatString("%d", FollowingSide(ParseIntText(widthText), oldWidth, oldHeight));
    } else {
        m_widthText =
            FormatString("%d", FollowingSide(ParseIntText(heightText), oldHeight, oldWidth));
    }
}
