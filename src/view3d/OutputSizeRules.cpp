#include "view3d/OutputSizeRules.h"

#include <optional>
#include <tuple>
#include <utility>

#include "foundation/Prompt.h"

namespace {

constexpr char kBadSizeMessage[] = "寬與高必須是16到4096之間的偶數, 請重新輸入.";
constexpr CProportionalSizeTexts::SideLimits kSideLimits{COutputSizeRules::kMinSide,
                                                         COutputSizeRules::kMaxSide};

bool IsUsableSide(const std::optional<int>& side) {
    return side && *side >= COutputSizeRules::kMinSide && *side <= COutputSizeRules::kMaxSide &&
           *side % 2 == 0;
}

// The size OK takes nearest to width x height, in its proportion as nearly
// as the limits allow: a view's client size can be odd, or smaller or
// larger than any output.
std::pair<int, int> SizeOkTakes(int width, int height) {
    if (width > 0 && height > 0) {
        return CProportionalSizeTexts::EvenSidesInRatio(width, width, height, kSideLimits);
    }
    return {CProportionalSizeTexts::EvenSideWithin(width, kSideLimits),
            CProportionalSizeTexts::EvenSideWithin(height, kSideLimits)};
}

}  // namespace

COutputSizeRules::COutputSizeRules(int width, int height, int viewWidth, int viewHeight)
    : m_texts(width, height), m_viewWidth(viewWidth), m_viewHeight(viewHeight) {
    // A kept ratio would otherwise mostly give an odd side that OK refuses.
    m_texts.KeepSidesEvenWithin(kSideLimits);
    std::tie(m_width, m_height) = SizeOkTakes(width, height);
    m_texts.SetSize(m_width, m_height);
}

void COutputSizeRules::UseViewSize() {
    const auto [width, height] = SizeOkTakes(m_viewWidth, m_viewHeight);
    m_texts.SetSize(width, height);
}

bool COutputSizeRules::Accept(std::string_view widthText, std::string_view heightText) {
    const std::optional<int> width = CProportionalSizeTexts::ReadWholeNumber(widthText);
    const std::optional<int> height = CProportionalSizeTexts::ReadWholeNumber(heightText);
    // The encoders and the image layer take only such sizes; a refusal in
    // the middle of a recording would lose the frames made so far.
    if (!IsUsableSide(width) || !IsUsableSide(height)) {
        ShowMessage(kBadSizeMessage, PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    m_texts.TakeData(widthText, heightText, m_texts.GetKeepRatio());
    m_width = *width;
    m_height = *height;
    return true;
}
