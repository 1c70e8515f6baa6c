#pragma once

#include <wx/panel.h>

class wxChoice;
class wxCommandEvent;
class wxTextCtrl;

// The walk-step bar: the walk speed, the step length and turn angle of the
// keyboard walk, and the 3D display toggles.
class CWalkStepBar : public wxPanel {
public:
    static constexpr int kSpeedCombo = 1199;
    static constexpr int kStepEdit = 1320;
    static constexpr int kTurnEdit = 1281;
    static constexpr int kApplyButton = 1441;

    // The step edit shows the normal step, the turn edit half of it.
    CWalkStepBar(wxWindow* parent, double normalStep);

    wxChoice* GetSpeedCombo() const { return m_pSpeedCombo; }
    // The 3D switch's button (its command's number) shows the bitmap of its
    // state: 240 / 243 reflection, 246 / 248 shadows, 595 / 596 textures,
    // 570 / 571 hardware acceleration, on / off.
    void SetSwitchBitmap(int command, int bitmapId);

private:
    // A switch's button runs its command on the frame, as the menu does.
    void OnSwitchButton(wxCommandEvent& event);

    wxChoice* m_pSpeedCombo = nullptr;
};
