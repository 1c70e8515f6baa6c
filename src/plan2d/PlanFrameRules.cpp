/*
 * Widget-free rules for the plan frame: where it opens, the state of the tool buttons and the wall
 * bar, checks on thickness and fixed-angle text, and zoom stepping. A mode ending in 1 counts as a
 * drawing in progress, and modes 901 to 999 count as printing or the show. The number edits are
 * read through LeadingInteger.
 */
#include "plan2d/PlanFrameRules.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "document/PlanZoom.h"

namespace {

// The leading whole number of the text, as the edits read it; nothing when
// it starts with none or does not fit an int.
std::optional<int> LeadingInteger(std::string_view text) {
    // Only spaces and tabs are skipped. from_chars takes a leading '-' but not '+', so " -12cm"
    // reads as -12, while "+5", "abc" or an out-of-range number gives nothing.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    return value;
}

constexpr bool IsDrawingInProgress(int editMode) {
    // For example, 211 and 751 count as in progress. A negative mode never does, because in C++ -9
    // % 10 is -9.
    return editMode % 10 == 1;
}

constexpr bool IsPrintOrShowMode(int editMode) {
    return editMode >= 901 && editMode <= 999;
}

}  // namespace

PlanFrameRect GetPlanFrameRect(int desktopWidth) {
    PlanFrameRect rect;
    // For example, a desktop 1366 wide gives height 623, x = 8196 / 11 = 745 and width 1366 - 745
    // - 5 = 616; y stays 0.
    if (desktopWidth < 800) {
        rect.height = 320;
    } else if (desktopWidth < 1024) {
        rect.height = 440;
    } else if (desktopWidth < 1280) {
        rect.height = 598;
    } else {
        rect.height = 623;
    }
    rect.x = desktopWidth * 6 / 11;
    rect.width = desktopWidth - rect.x - 5;
    return rect;
}

ToolButtonState GetToolButtonState(int editMode, int modeA, int modeB) {
    if (IsPrintOrShowMode(editMode)) {
        // While printing or the show runs, every tool button is unchecked and disabled.
        return {};
    }
    ToolButtonState state;
    state.checked = editMode == modeA || editMode == modeB;
    // During a drawing, only the button of the tool in use stays enabled.
    state.enabled = !IsDrawingInProgress(editMode) || state.checked;
    return state;
}

bool IsDrawingBarCommandEnabled(int editMode) {
    return !IsPrintOrShowMode(editMode) && !IsDrawingInProgress(editMode);
}

std::optional<WallBarEditState> GetWallBarEditState(int editMode) {
    if (IsDrawingInProgress(editMode)) {
        return std::nullopt;
    }
    WallBarEditState state;
    // Mode 10 clears thickness and bottom, mode 30 clears thickness and top, and any other
    // finished mode keeps all three.
    state.thickness = editMode != 10 && editMode != 30;
    state.top = editMode != 30;
    state.bottom = editMode != 10;
    return state;
}

std::optional<std::string> CorrectThicknessText(std::string_view text) {
    const std::optional<int> value = LeadingInteger(text);
    // Zero, a positive number or no number leaves the text alone. Trailing text is dropped, so
    // "-5cm" becomes "5". The absolute value is taken as long long so that INT_MIN's magnitude
    // fits.
    if (!value || *value >= 0) {
        return std::nullopt;
    }
    return std::to_string(std::llabs(static_cast<long long>(*value)));
}

FixedAngleInput CheckFixedAngleText(std::string_view text) {
    const std::optional<int> value = LeadingInteger(text);
    if (!value) {
        return {};
    }
    // Zero, negatives and anything above 180 are refused, and the angle field is 0.
    if (*value <= 0 || *value > 180) {
        return {FixedAngleInput::Action::Refuse, 0};
    }
    return {FixedAngleInput::Action::Accept, *value};
}

int FindNearestZoomLevel(double planScale) {
    int nearest = 0;
    // Strict less-than keeps the lower index when two levels are equally near.
    for (int index = 1; index < PlanZoom::kLevelCount; ++index) {
        if (std::abs(PlanZoom::GetLevelScale(index) - planScale) <
            std::abs(PlanZoom::GetLevelScale(nearest) - planScale)) {
            nearest = index;
        }
    }
    return nearest;
}

std::optional<int> GetZoomStepTarget(int selection, double planScale, int step) {
    // A negative selection means the combo shows no level, so the step starts from the level
    // nearest the current scale. StepLevel's result is returned unchanged.
    const int from = selection >= 0 ? selection : FindNearestZoomLevel(planScale);
    return PlanZoom::StepLevel(from, step);
}
