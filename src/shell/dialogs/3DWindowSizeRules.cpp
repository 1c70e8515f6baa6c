/*
 * Checks the typed width and height and asks the frame to resize the 3D view to them.
 */
#include "shell/dialogs/3DWindowSizeRules.h"

#include <optional>

#include "foundation/Prompt.h"
#include "shell/mainframe/MainFrameCommands.h"

namespace {

constexpr char kBadSizeMessage[] = "寬與高必須是1到4096之間的整數, 請重新輸入.";

CProportionalSizeTexts ViewSizeTexts(const CMainFrameCommands& frame) {
    int width = 0;
    int height = 0;
    // The frame writes the 3D view's client size through the two references.
    frame.Get3DViewSize(width, height);
    return CProportionalSizeTexts(width, height);
}

bool IsUsableSide(const std::optional<int>& side) {
    // A text that does not read as a whole number gives an empty optional and fails. 0 and 4097
    // fail too, while 1 and 4096 pass.
    return side && *side >= 1 && *side <= C3DWindowSizeRules::kMaxSide;
}

}  // namespace

C3DWindowSizeRules::C3DWindowSizeRules(CMainFrameCommands& frame)
    : m_frame(frame), m_texts(ViewSizeTexts(frame)) {}

bool C3DWindowSizeRules::Apply(std::string_view widthText, std::string_view heightText,
                               bool keepRatio) {
    // The texts are taken before the check, so the edits show a refused entry as typed rather than
    // the old size.
    m_texts.TakeData(widthText, heightText, keepRatio);
    const std::optional<int> width = CProportionalSizeTexts::ReadWholeNumber(widthText);
    const std::optional<int> height = CProportionalSizeTexts::ReadWholeNumber(heightText);
    // A text read as 0 or a negative would fold the 3D view away.
    if (!IsUsableSide(width) || !IsUsableSide(height)) {
        ShowMessage(kBadSizeMessage, PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    m_frame.Resize3DViewFrameAsAsked(*width, *height);
    return true;
}
