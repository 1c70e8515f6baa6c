/*
 * Turns each arrow press of a vertical spin button into a +1 or -1 callback and recentres the
 * button at zero.
 */
#include "shell/widgets/StepSpin.h"

namespace {

// Either side of zero, so a single press never reaches an end of the range.
constexpr int kHalfRange = 1000;

}  // namespace

CStepSpin::CStepSpin(wxWindow* parent, int id, std::function<void(int)> onStep)
    : wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL),
      m_onStep(std::move(onStep)) {
    SetRange(-kHalfRange, kHalfRange);
    SetValue(0);
    Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) { OnStep(event, 1); });
    Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) { OnStep(event, -1); });
}

void CStepSpin::OnStep(wxSpinEvent& event, int steps) {
    // The value is set back after the toolkit has moved it.
    event.Veto();
    CallAfter([this] { SetValue(0); });
    if (m_onStep) {
        m_onStep(steps);
    }
}
