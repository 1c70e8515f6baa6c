/*
 * Registers itself as a program-wide event filter for as long as it lives and decides, event by
 * event, whether the rest of the program sees it. A digit key-down may first be routed into the
 * plan's coordinate box. After that, mouse, key and context-menu events aimed at the 3D view are
 * swallowed while the plan's coordinate input is active. Any other event passes.
 */
#include "plan2d/CoordEntryInputGate.h"

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "plan2d/CoordInputBox.h"
#include "plan2d/H2DView.h"

CCoordEntryInputGate::CCoordEntryInputGate(CH2DView& plan, CHousDoc& doc)
    : m_plan(plan), m_doc(doc) {
    wxEvtHandler::AddFilter(this);
}

CCoordEntryInputGate::~CCoordEntryInputGate() {
    wxEvtHandler::RemoveFilter(this);
}

int CCoordEntryInputGate::FilterEvent(wxEvent& event) {
    const bool input = event.IsKindOf(wxCLASSINFO(wxMouseEvent)) ||
                       event.IsKindOf(wxCLASSINFO(wxKeyEvent)) ||
                       event.GetEventType() == wxEVT_CONTEXT_MENU;
    // Only mouse, key and context-menu events are looked at; everything else passes untouched.
    if (!input) {
        return Event_Skip;
    }
    // Key-downs are tried before the 3D view check, so a digit typed in any non-entry window of
    // the plan's frame can start a typed point.
    if (event.GetEventType() == wxEVT_KEY_DOWN && HandsDigitToBox(event)) {
        return Event_Processed;
    }
    const auto* view3D = dynamic_cast<wxWindow*>(m_doc.Get3DView());
    // Events for any window other than the 3D view pass, and so does everything while no
    // coordinate input is running.
    if (view3D == nullptr || event.GetEventObject() != view3D ||
        !m_plan.IsCoordinateInputActive()) {
        return Event_Skip;
    }
    if (event.GetEventType() == wxEVT_LEFT_DOWN || event.GetEventType() == wxEVT_RIGHT_DOWN ||
        event.GetEventType() == wxEVT_MIDDLE_DOWN) {
        // The toolkit hands the keyboard to the clicked window's frame all
        // the same; it goes back to the box once that has happened.
        CH2DView& plan = m_plan;
        // The call is queued and checks again when it runs, because the input may have ended in
        // the meantime.
        plan.CallAfter([&plan] {
            if (plan.IsCoordinateInputActive()) {
                plan.GetCoordInputBox().ResumeTyping();
            }
        });
    }
    return Event_Processed;
}

bool CCoordEntryInputGate::HandsDigitToBox(wxEvent& event) {
    if (!EditMode::AllowsCoordinateInput(m_doc.GetEditMode())) {
        return false;
    }
    CCoordInputBox& box = m_plan.GetCoordInputBox();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    const auto& key = static_cast<wxKeyEvent&>(event);
    // Entries keep their own digits, and so do other top-level windows.
    if (!box.Window().IsShown() || window == nullptr || key.ControlDown() || key.AltDown() ||
        dynamic_cast<wxTextEntry*>(window) != nullptr ||
        wxGetTopLevelParent(window) != wxGetTopLevelParent(&m_plan)) {
        return false;
    }
    // A key that is not a digit gives false, so it falls through to the 3D view check.
    return box.StartTyping(key.GetKeyCode());
}
