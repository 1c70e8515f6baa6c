#pragma once

#include <wx/panel.h>

#include <functional>

#include "shell/bars/WalkStepRules.h"

class CHousDoc;
class wxChoice;
class wxCommandEvent;
class wxFocusEvent;
class wxTextCtrl;

// The walk-step bar: the walk speed, the step length and turn angle of the
// keyboard walk, and the 3D display toggles. Its speed presets last as long
// as the bar, which is the run.
class CWalkStepBar : public wxPanel {
public:
    static constexpr int kBarId = 140;
    static constexpr int kSpeedCombo = 1199;
    static constexpr int kStepEdit = 1320;
    static constexpr int kTurnEdit = 1281;
    static constexpr int kApplyButton = 1441;

    // The bar works on the document the accessor gives; nothing while it
    // gives none.
    CWalkStepBar(wxWindow* parent, std::function<CHousDoc*()> document);

    wxChoice* GetSpeedCombo() const { return m_pSpeedCombo; }
    const CWalkStepRules& GetRules() const { return m_rules; }

    // F7: the next speed in the order normal, fast, slow.
    void CycleSpeed();

    // The 3D switch's button (its command's number) shows the bitmap of its
    // state: 240 / 243 reflection, 246 / 248 shadows, 595 / 596 textures,
    // 570 / 571 hardware acceleration, on / off.
    void SetSwitchBitmap(int command, int bitmapId);

private:
    // A switch's button runs its command on the frame, as the menu does.
    void OnSwitchButton(wxCommandEvent& event);
    void OnSpeedChosen(wxCommandEvent& event);
    void OnStepTyped(wxCommandEvent& event);
    void OnStepLeft(wxFocusEvent& event);
    void ShowTexts(const CWalkStepRules::Texts& texts);
    // The keyboard goes back to the walk.
    void Focus3DView();

    std::function<CHousDoc*()> m_document;
    CWalkStepRules m_rules;
    wxChoice* m_pSpeedCombo = nullptr;
    wxTextCtrl* m_pStep = nullptr;
    wxTextCtrl* m_pTurn = nullptr;
};
