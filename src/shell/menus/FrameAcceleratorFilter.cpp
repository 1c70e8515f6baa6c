/*
 * A global wx event filter that runs the main menu's accelerator commands from key hooks. It sees
 * every event in the application from its construction until its destruction. A key runs a command
 * only when the frame is enabled, the focused window does not take the key as text, and the
 * frame's update-UI handling does not explicitly disable the command.
 */
#include "shell/menus/FrameAcceleratorFilter.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include "foundation/wx/KeyPassingEntry.h"
#include "shell/menus/MainMenuBar.h"

CFrameAcceleratorFilter::CFrameAcceleratorFilter(wxFrame& frame) : m_frame(frame) {
    // The filter is registered for as long as this object exists and removed in the destructor.
    wxEvtHandler::AddFilter(this);
}

CFrameAcceleratorFilter::~CFrameAcceleratorFilter() {
    wxEvtHandler::RemoveFilter(this);
}

int CFrameAcceleratorFilter::FilterEvent(wxEvent& event) {
    // The key hook comes before the focused window's own key handling, as
    // accelerators do.
    if (event.GetEventType() != wxEVT_CHAR_HOOK) {
        return Event_Skip;
    }
    // Event_Processed stops the key from going further. Event_Skip lets the focused window handle
    // it as usual.
    return RunCommandOfKey(static_cast<wxKeyEvent&>(event)) ? Event_Processed : Event_Skip;
}

bool CFrameAcceleratorFilter::RunCommandOfKey(const wxKeyEvent& key) {
    const int command = FindMainAcceleratorCommand(key);
    // A modal dialog or a long operation disables the frame: its keys wait.
    if (command < 0 || !m_frame.IsEnabled()) {
        return false;
    }
    wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr) {
        return false;
    }
    // A key-passing entry decides key by key. Any other text entry keeps every key.
    if (const auto* passing = dynamic_cast<const IKeyPassingEntry*>(focus)) {
        if (passing->UsesKey(key)) {
            return false;
        }
    } else if (dynamic_cast<wxTextEntry*>(focus) != nullptr) {
        return false;
    }
    wxUpdateUIEvent update(command);
    update.SetEventObject(&m_frame);
    // Only an update handler that explicitly disables the command blocks it. An unhandled update
    // lets the command run.
    if (m_frame.GetEventHandler()->ProcessEvent(update) && update.GetSetEnabled() &&
        !update.GetEnabled()) {
        return false;
    }
    wxCommandEvent run(wxEVT_MENU, command);
    run.SetEventObject(&m_frame);
    // Returns whether some handler in the frame took the menu event.
    return m_frame.GetEventHandler()->ProcessEvent(run);
}
