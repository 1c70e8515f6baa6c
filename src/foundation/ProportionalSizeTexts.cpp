/*
 * Keeps the width and height edit texts of a size dialog and, with keep ratio on, rewrites the
 * other side when one side's edit is taken. OnWidthEdited and OnHeightEdited both go through
 * OnSideEdited, which stores the new texts and uses the texts they displaced as the old
 * proportion. Without side limits the other side follows through FollowingSide, truncated. After
 * KeepSidesEvenWithin, SetEvenSides rounds both sides to even values within the limits through
 * EvenSidesInRatio or EvenSideWithin. Numbers are read only through ReadWholeNumber, so signs and
 * letters stop the update.
 */
#include "foundation/ProportionalSizeTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "foundation/EditValidation.h"
#include "foundation/TextFormat.h"

namespace {

// Halves round away from zero before doubling, so 3 gives 4, 5 gives 6 and -3 gives -4.
double NearestEven(double side) {
    return 2.0 * std::round(side / 2.0);
}

}  // namespace

CProportionalSizeTexts::CProportionalSizeTexts(int width, int height) {
    SetSize(width, height);
}

int CProportionalSizeTexts::FollowingSide(int newSide, int oldSide, int oldOther) {
    // An old side of 0 or less gives factor 1, so the other side comes back unchanged; 300 typed
    // over an old 200 with other 150 gives factor 1.5 and 225.
    const double factor = oldSide > 0 ? static_cast<double>(newSide) / oldSide : 1.0;
    // Typed sides can be anything: the result is kept within int.
    const double side = std::trunc(factor * oldOther);
    // The clamp is done in double before the cast so the conversion stays defined, and trunc
    // rounds toward zero: 1.5 * 151 = 226.5 gives 226.
    return static_cast<int>(std::clamp(side, double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

std::pair<int, int> CProportionalSizeTexts::EvenSidesInRatio(int newSide, int oldSide, int oldOther,
                                                             SideLimits limits) {
    // SetEvenSides calls this only with both old sides above 0, so the ratio it gets is finite and
    // positive.
    const double ratio = static_cast<double>(oldOther) / oldSide;
    const double minSide = limits.minSide;
    const double maxSide = limits.maxSide;
    // The even typed sides whose other side stays within the limits too.
    double low = 2.0 * std::ceil(std::max(minSide, minSide / ratio) / 2.0);
    double high = 2.0 * std::floor(std::min(maxSide, maxSide / ratio) / 2.0);
    // No even typed side keeps the other within the limits here, so the plain limits bound the
    // typed side and the other side is clamped on its own.
    if (low > high) {
        low = minSide;
        high = maxSide;
    }
    // Example: limits 2..100 and old 200 by 100 give ratio 0.5, low 4 and high 100; typing 151
    // gives NearestEven 152, clamped to 100, and the other side 50.
    const double side = std::clamp(NearestEven(newSide), low, high);
    // The other side is rounded to even again, so it can stray from the exact proportion by up to
    // 1.
    const double other = std::clamp(NearestEven(side * ratio), minSide, maxSide);
    return {static_cast<int>(side), static_cast<int>(other)};
}

int CProportionalSizeTexts::EvenSideWithin(int side, SideLimits limits) {
    return static_cast<int>(std::clamp(NearestEven(side), static_cast<double>(limits.minSide),
                                       static_cast<double>(limits.maxSide)));
}

// Only spaces and tabs are trimmed, and the digit check refuses signs, so ParseIntText sees plain
// digits alone.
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
    // No ratio step runs: the texts are stored as they are and become the old proportion for the
    // next edit.
    m_widthText = widthText;
    m_heightText = heightText;
    m_keepRatio = keepRatio;
}

void CProportionalSizeTexts::SetSize(int width, int height) {
    // Both texts are rewritten in decimal; the keep-ratio flag and the limits stay as they were.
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
    // The new texts are stored first, even with keep ratio off, so each call measures against the
    // texts of the previous call.
    const std::string oldWidthText = std::exchange(m_widthText, std::string(widthText));
    const std::string oldHeightText = std::exchange(m_heightText, std::string(heightText));
    if (!m_keepRatio) {
        return;
    }
    // Once limits are set, the even-sides handling replaces FollowingSide entirely.
    if (m_evenSides) {
        SetEvenSides(oldWidthText, oldHeightText, widthEdited, *m_evenSides);
        return;
    }
    // Text that is no number gives the other side nothing to follow.
    const std::optional<int> typed = ReadWholeNumber(widthEdited ? widthText : heightText);
    if (!typed) {
        return;
    }
    // A side before that was no number gives no proportion to keep.
    const int oldWidth = ReadWholeNumber(oldWidthText).value_or(0);
    const int oldHeight = ReadWholeNumber(oldHeightText).value_or(0);
    // Only the other side's text is rewritten; the typed text keeps its blanks as typed.
    if (widthEdited) {
        m_heightText = FormatString("%d", FollowingSide(*typed, oldWidth, oldHeight));
    } else {
        m_widthText = FormatString("%d", FollowingSide(*typed, oldHeight, oldWidth));
    }
}

void CProportionalSizeTexts::SetEvenSides(std::string_view oldWidthText,
                                          std::string_view oldHeightText, bool widthEdited,
                                          SideLimits limits) {
    // References to the members let one path serve both sides; sideText already holds the text
    // just taken.
    std::string& sideText = widthEdited ? m_widthText : m_heightText;
    std::string& otherText = widthEdited ? m_heightText : m_widthText;
    // Text that is no number gives the other side nothing to follow.
    const std::optional<int> typed = ReadWholeNumber(sideText);
    if (!typed) {
        return;
    }
    const std::optional<int> oldSide = ReadWholeNumber(widthEdited ? oldWidthText : oldHeightText);
    const std::optional<int> oldOther = ReadWholeNumber(widthEdited ? oldHeightText : oldWidthText);
    // value_or(0) makes a missing old number fail the test, so both old sides must be whole
    // numbers above 0.
    if (oldSide.value_or(0) > 0 && oldOther.value_or(0) > 0) {
        const auto [side, other] = EvenSidesInRatio(*typed, *oldSide, *oldOther, limits);
        // Here the typed text is replaced too, by its even value within the limits.
        sideText = FormatString("%d", side);
        otherText = FormatString("%d", other);
    } else {
        // No proportion to keep: the other side stays as it was left.
        sideText = FormatString("%d", EvenSideWithin(*typed, limits));
    }
}
