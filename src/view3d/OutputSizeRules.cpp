#include "view3d/OutputSizeRules.h"

#include <optional>

#include "foundation/Prompt.h"

namespace {

constexpr char kBadSizeMessage[] = "寬與高必須是16到4096之間的偶數, 請重新輸入.";

bool IsUsableSide(const std::optional<int>& side) {
    return side && *side >= COutputSizeRules::kMinSide && *side <= COutputSizeRules::kMaxSide &&
           *side % 2 == 0;
}

}  // namespace

COutputSizeRules::COutputSizeRules(int width, int height, int viewWidth, int viewHeight)
    : m_texts(width, height),
      m_viewWidth(viewWidth),
      m_viewHeight(viewHeight),
      m_width(width),
      m_height(height) {
    // A kept ratio would otherwise mostly give an odd side that OK refuses.
    m_texts.KeepSidesEvenWithin({kMinSide, kMaxSide});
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
