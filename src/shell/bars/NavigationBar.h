#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>

#include "shell/bars/NavigationHold.h"

class CHousDoc;
class wxCommandEvent;
class wxMouseEvent;
class wxTimerEvent;

// The navigation bar: twelve buttons that walk the camera with the keys of
// the keyboard walk, one key a click and one more every 150 ms while a
// button is held, and two that act at once: back to the start pose and the
// top view. The keys go to the plan view when it has the keyboard, else to
// the 3D view.
class CNavigationBar : public wxPanel, private INavigationHoldHost {
public:
    // The bar works on the document the accessor gives; nothing while it
    // gives none.
    CNavigationBar(wxWindow* parent, std::function<CHousDoc*()> document);
    ~CNavigationBar() override;

    // The repeat's timer, which ticks to the bar alone.
    wxTimer& GetRepeatTimer() { return m_repeatTimer; }
    const CNavigationHold& GetHold() const { return m_hold; }

    // The camera back at the start pose, looking ahead level.
    void BackToStart();
    void ToggleTopView();

private:
    // INavigationHoldHost
    void StartRepeatTimer(int milliseconds) override;
    void StopRepeatTimer() override;
    Point GetCursorPosition() const override;
    void SendKey(int virtualKey) override;

    void OnButtonDown(wxMouseEvent& event);
    void OnButtonUp(wxMouseEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnRepeatTick(wxTimerEvent& event);
    void Focus3DView();

    std::function<CHousDoc*()> m_document;
    wxTimer m_repeatTimer;
    CNavigationHold m_hold;
};
