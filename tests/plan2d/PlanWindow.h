#pragma once

#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "document/HousDoc.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"

// The plan frame filling a real 640 x 480 top-level window, shown and laid
// out. The window owns the frame; Close destroys it.
struct PlanWindow {
    wxFrame* window = nullptr;
    CH2DChild* child = nullptr;
    CH2DView* view = nullptr;

    void Open(CHousDoc& doc, bool statusBar = false) {
        window = new wxFrame(nullptr, wxID_ANY, "plan", wxDefaultPosition, wxSize(640, 480));
        if (statusBar) {
            window->CreateStatusBar();
        }
        child = new CH2DChild(window, doc);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(child, 1, wxEXPAND);
        window->SetSizer(sizer);
        window->Show();
        window->Layout();
        wxTheApp->Yield();
        view = child->GetPlanView();
    }

    // A mouse event of the plan view at the client point. The left button
    // counts as held on a press or a double click, or when asked.
    bool Mouse(wxEventType type, int x, int y, bool leftHeld = false) const {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(view);
        event.m_leftDown = leftHeld || type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
        return view->GetEventHandler()->ProcessEvent(event);
    }
    // The mouse moves to the client point, and the left button is pressed
    // and let go there.
    void Click(int x, int y) const {
        Mouse(wxEVT_MOTION, x, y);
        Mouse(wxEVT_LEFT_DOWN, x, y);
        Mouse(wxEVT_LEFT_UP, x, y);
    }

    void Close() {
        window->Destroy();
        wxTheApp->Yield();
    }
};
