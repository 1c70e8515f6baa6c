/*
 * Holds the two move steps as page values, while the selection frame's style, thickness and colour
 * go straight into the settings with a full refresh. Because the frame settings change at once,
 * KeepOpeningValues saves them beside the steps, and RestoreOpeningValues writes all five back.
 * StoreToDocument writes only the steps. KeepOpeningValues copies m_values, so it keeps whatever
 * the last LoadFromDocument or edit left there.
 */
#include "shell/options/3DEditDlg.h"

#include <algorithm>

#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "shell/options/OptionEditText.h"

void C3DEditDlg::LoadFromDocument() {
    const HousSettings& settings = m_doc.Settings();
    m_values = {settings.lengthOffsetObj, settings.heightOffsetObj};
}

void C3DEditDlg::KeepOpeningValues() {
    const HousSettings& settings = m_doc.Settings();
    m_opening = m_values;
    m_openingStyle = settings.rodBoxStyle;
    m_openingThickness = settings.rodBoxThickness;
    m_openingColour = settings.rodBoxColor;
}

void C3DEditDlg::StoreToDocument() {
    HousSettings& settings = m_doc.Settings();
    settings.lengthOffsetObj = m_values.lengthOffset;
    settings.heightOffsetObj = m_values.heightOffset;
}

void C3DEditDlg::RestoreOpeningValues() {
    HousSettings& settings = m_doc.Settings();
    settings.lengthOffsetObj = m_opening.lengthOffset;
    settings.heightOffsetObj = m_opening.heightOffset;
    settings.rodBoxStyle = m_openingStyle;
    settings.rodBoxThickness = m_openingThickness;
    settings.rodBoxColor = m_openingColour;
}

bool C3DEditDlg::ChangeLengthOffset(std::string_view text) {
    return ChangeOffset(text, m_values.lengthOffset);
}

bool C3DEditDlg::ChangeHeightOffset(std::string_view text) {
    return ChangeOffset(text, m_values.heightOffset);
}

bool C3DEditDlg::ChangeOffset(std::string_view text, int32_t& member) {
    const int value = ReadWholeNumber(text);
    // Both steps share this check: 0 or 151 is refused and the member keeps its value.
    if (value < kMinStep || value > kMaxStep) {
        ShowMessage("請輸入介於 1 與 150 之間之位移值", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    member = value;
    return true;
}

void C3DEditDlg::SetFrameStyle(int style) {
    // Any style other than 2 is stored as 1.
    m_doc.Settings().rodBoxStyle = style == 2 ? 2 : 1;
    m_doc.UpdateAllViews(kFullRefreshHint);
}

void C3DEditDlg::StepFrameThickness(int steps) {
    int32_t& thickness = m_doc.Settings().rodBoxThickness;
    // The thickness is clamped to 1..5: 4 stepped by +3 becomes 5, and 1 stepped by -2 stays 1.
    thickness = std::clamp(thickness + steps, kMinThickness, kMaxThickness);
    m_doc.UpdateAllViews(kFullRefreshHint);
}

bool C3DEditDlg::ChooseFrameColour() {
    ColourChoice choice{m_doc.Settings().rodBoxColor};
    if (!RunDialog(choice)) {
        return false;
    }
    m_doc.Settings().rodBoxColor = choice.colour;
    m_doc.UpdateAllViews(kFullRefreshHint);
    return true;
}
