/*
 * Keeps the walk speed and its three step presets, and writes the chosen step into the document.
 * Each call returns the texts the bar's two edits should show.
 */
#include "shell/bars/WalkStepRules.h"

#include <cmath>

#include "document/HousDoc.h"
#include "foundation/DecimalText.h"
#include "foundation/EditValidation.h"
#include "foundation/TextFormat.h"

namespace {

// "%d" of a step, as the edit shows a chosen speed; a step is never beyond int.
std::string WholeText(double step) {
    return FormatString("%d", static_cast<int>(step));
}

std::string HalfText(double value) {
    // Half the value with one decimal: a step of 30 gives "15.0" and 45 gives "22.5".
    return FormatString("%.1f", value / 2.0);
}

}  // namespace

CWalkStepRules::Texts CWalkStepRules::SelectSpeed(int speed, CHousDoc& doc) {
    // A speed outside 0..2 keeps the current one, so that speed's preset is simply reapplied.
    if (speed >= kNormal && speed <= kSlow) {
        m_speed = speed;
    }
    const double step = m_presets.at(m_speed);
    doc.SetWalkStep(step);
    return {WholeText(step), HalfText(step)};
}

std::string CWalkStepRules::TurnTextWhileTyping(std::string_view stepText) {
    return HalfText(ParseIntText(stepText));
}

CWalkStepRules::Commit CWalkStepRules::CommitStepText(std::string_view stepText, CHousDoc& doc) {
    const double step = ParseDecimalText(stepText);
    // Written as the accepted range, so that nothing unordered slips through.
    if (!(step >= kMinStep && step < kStepLimit)) {
        return {false,
                {WholeText(doc.GetWalkStep()), HalfText(doc.GetWalkStep())},
                "瀏覽步伐範圍 (0.1~9999)！"};
    }
    doc.SetWalkStep(step);
    // The accepted step replaces the current speed's preset, so choosing that speed again later
    // brings it back.
    m_presets.at(m_speed) = step;
    return {true, {std::string(stepText), HalfText(step)}, {}};
}

CWalkStepRules::Texts CWalkStepRules::CycleSpeed(CHousDoc& doc) {
    // From the default presets, normal 30 goes to fast 60, then slow 10, then normal 30 again.
    m_speed = (m_speed + 1) % 3;
    const double step = m_presets.at(m_speed);
    doc.SetWalkStep(step);
    return {FormatNumberText(step), FormatNumberText(step / 2.0)};
}
