#pragma once

#include <wx/spinbutt.h>

#include <functional>

// A spin button that reports steps: +1 for the up arrow, -1 for the down
// one. The toolkit sends nothing at the end of a button's range, so the
// button sits in the middle of a wide range and returns there after each
// step.
class CStepSpin : public wxSpinButton {
public:
    CStepSpin(wxWindow* parent, int id, std::function<void(int steps)> onStep);

private:
    void OnStep(wxSpinEvent& event, int steps);

    std::function<void(int)> m_onStep;
};
