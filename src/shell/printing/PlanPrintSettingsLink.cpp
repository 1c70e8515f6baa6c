/*
 * Reaches the document's plan window through its 2D frame, then acts on the view's state or fires
 * the window's button. Each member does nothing, or answers false, when no plan frame is open.
 */
#include "shell/printing/PlanPrintSettingsLink.h"

#include <wx/event.h>
#include <wx/window.h>

#include "document/HousDoc.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "plan2d/PaperFrameDrag.h"

namespace {

// The plan bar's button that shows or hides the title frame and the paper.
constexpr int kFramePaperButton = 1242;

}  // namespace

CH2DChild* CPlanPrintSettingsLink::GetPlanFrame() const {
    return dynamic_cast<CH2DChild*>(m_doc.Get2DFrame());
}

void CPlanPrintSettingsLink::ToggleFramePaper() {
    CH2DChild* plan = GetPlanFrame();
    wxWindow* button = plan != nullptr ? plan->FindWindow(kFramePaperButton) : nullptr;
    if (button == nullptr) {
        return;
    }
    // Sends a click event from the button itself, so the toggle runs the same handler as a user's
    // click.
    wxCommandEvent event(wxEVT_BUTTON, kFramePaperButton);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void CPlanPrintSettingsLink::UpdatePaperTipRects() {
    if (CH2DChild* plan = GetPlanFrame()) {
        // A short-lived drag helper on the view recomputes the tip rectangles.
        CPaperFrameDrag(*plan->GetPlanView(), m_doc).UpdatePaperTipRects();
    }
}

bool CPlanPrintSettingsLink::GetPrintSelectionOnly() const {
    const CH2DChild* plan = GetPlanFrame();
    return plan != nullptr && plan->GetPlanView()->State().GetPrintSelectionOnly() != 0;
}

void CPlanPrintSettingsLink::SetPrintSelectionOnly(bool on) {
    if (CH2DChild* plan = GetPlanFrame()) {
        plan->GetPlanView()->State().SetPrintSelectionOnly(on ? 1 : 0);
    }
}
