#include "plan2d/CoordEntryInputGate.h"

#include <wx/event.h>
#include <wx/window.h>

#include "document/DocumentViews.h"
#include "document/HousDoc.h"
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
    if (!input) {
        return Event_Skip;
    }
    const auto* view3D = dynamic_cast<wxWindow*>(m_doc.Get3DView());
    if (view3D == nullptr || event.GetEventObject() != view3D ||
        !m_plan.IsCoordinateInputActive()) {
        return Event_Skip;
    }
    return Event_Processed;
}
