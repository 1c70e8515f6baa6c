#pragma once

#include <gtest/gtest.h>
#include <wx/slider.h>
#include <wx/window.h>

// The events a user's click or slider move sends, sent by a test to the
// control with the id among parent's children.

inline void Send(wxWindow& parent, int controlId, wxEventType type) {
    wxWindow* control = parent.FindWindow(controlId);
    ASSERT_NE(control, nullptr) << controlId;
    wxCommandEvent event(type, controlId);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

inline void Click(wxWindow& parent, int buttonId) {
    Send(parent, buttonId, wxEVT_BUTTON);
}

// The event carries the slider's new position, as the toolkit's does.
inline void MoveSlider(wxWindow& parent, int sliderId, int value) {
    auto* slider = dynamic_cast<wxSlider*>(parent.FindWindow(sliderId));
    ASSERT_NE(slider, nullptr) << sliderId;
    slider->SetValue(value);
    wxCommandEvent event(wxEVT_SLIDER, sliderId);
    event.SetEventObject(slider);
    event.SetInt(slider->GetValue());
    slider->GetEventHandler()->ProcessEvent(event);
}
