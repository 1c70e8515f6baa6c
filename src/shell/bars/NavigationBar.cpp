/*
 * Builds the navigation button bar and turns its clicks and holds into camera actions on the
 * current document. Buttons with a hold code pass their presses and releases to m_hold, which is
 * given the bar itself and ticks on the bar's timer. Back-to-start and top view are handled here,
 * and every other click goes to m_hold.Click. Keys go to the plan view when it has focus,
 * otherwise to the 3D view. The document is fetched from the callback on each use.
 */
#include "shell/bars/NavigationBar.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "plan2d/H2DView.h"
#include "platform/desktop/ToolIcon.h"
#include "view3d/HousView.h"

namespace {

// The bar's one timer.
constexpr int kRepeatTimerId = 2;

// Where "回到起點" puts the camera.
constexpr float kStartX = 400.0f;
constexpr float kStartY = 150.0f;
constexpr float kStartZ = -800.0f;

}  // namespace

CNavigationBar::CNavigationBar(wxWindow* parent, std::function<CHousDoc*()> document)
    : wxPanel(parent, navigation::kBarId),
      m_document(std::move(document)),
      m_repeatTimer(this, kRepeatTimerId),
      m_hold(*this) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (const NavigationButton& entry : GetNavigationButtons()) {
        auto* button = new wxBitmapButton(this, entry.id, LoadToolIcon(entry.icon));
        button->SetToolTip(wxString::FromUTF8(entry.tip));
        sizer->Add(button, 0, wxALL, 1);
        // Only buttons with a hold code get press and release handlers; all buttons get the click
        // handler below.
        if (entry.holdCode != 0) {
            button->Bind(wxEVT_LEFT_DOWN, &CNavigationBar::OnButtonDown, this);
            button->Bind(wxEVT_LEFT_UP, &CNavigationBar::OnButtonUp, this);
        }
        Bind(wxEVT_BUTTON, &CNavigationBar::OnButton, this, entry.id);
    }
    SetSizerAndFit(sizer);
    Bind(wxEVT_TIMER, &CNavigationBar::OnRepeatTick, this, kRepeatTimerId);
}

CNavigationBar::~CNavigationBar() {
    // Stopping the timer here keeps a tick from arriving after the bar is gone.
    m_repeatTimer.Stop();
}

// ---- The hold

// The button holds the pointer itself from the press to the release, and
// clicks when let go over it; a capture of our own would take that release
// from it.
void CNavigationBar::OnButtonDown(wxMouseEvent& event) {
    // Skipped so that the button still gets the press and its capture.
    event.Skip();
    if (auto* button = dynamic_cast<wxWindow*>(event.GetEventObject())) {
        m_hold.Press(button->GetId());
    }
}

// A release away from the button clicks nothing: the repeat ends there.
void CNavigationBar::OnButtonUp(wxMouseEvent& event) {
    event.Skip();
    // The stop is deferred so that the button's own release handling, and any click it raises,
    // comes first.
    CallAfter([this] { m_hold.StopRepeat(); });
}

void CNavigationBar::OnRepeatTick(wxTimerEvent&) {
    m_hold.Tick();
}

void CNavigationBar::StartRepeatTimer(int milliseconds) {
    m_repeatTimer.Start(milliseconds);
}

void CNavigationBar::StopRepeatTimer() {
    m_repeatTimer.Stop();
}

INavigationHoldHost::Point CNavigationBar::GetCursorPosition() const {
    const wxPoint cursor = wxGetMousePosition();
    return {cursor.x, cursor.y};
}

// ---- Keys and the two direct buttons

void CNavigationBar::SendKey(int virtualKey) {
    // The callback may be empty or may return no document; either way, nothing is sent.
    CHousDoc* doc = m_document ? m_document() : nullptr;
    if (doc == nullptr) {
        return;
    }
    auto* plan = dynamic_cast<CH2DView*>(doc->Get2DView());
    // The plan gets the key only while it holds focus.
    if (plan != nullptr && wxWindow::FindFocus() == plan) {
        plan->OnKeyDown(virtualKey, 0, 0);
    } else if (auto* view = dynamic_cast<CHousView*>(doc->Get3DView())) {
        view->OnKeyDown(virtualKey, 0, 0);
    }
}

void CNavigationBar::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case navigation::kBackToStart:
            BackToStart();
            break;
        case navigation::kTopView:
            ToggleTopView();
            break;
        default:
            // Every other button id is passed to the hold as a single click.
            m_hold.Click(event.GetId());
            break;
    }
}

void CNavigationBar::BackToStart() {
    CHousDoc* doc = m_document ? m_document() : nullptr;
    I3DView* view = doc != nullptr ? doc->Get3DView() : nullptr;
    if (view == nullptr) {
        return;
    }
    // The camera pose is set and applied to the view before the plan pose is stored and the views
    // are told, so that both views show the new pose.
    doc->SetCameraPosition(kStartX, kStartY, kStartZ);
    doc->SetCameraAngles(0.0, 0.0);
    view->UpdateCamera();
    // The plan's camera marker follows the pose it is given.
    doc->StoreCameraPlanPose();
    // Two hints go out in turn: first the camera move, then a full refresh.
    doc->UpdateAllViews(kCameraMovedHint);
    doc->UpdateAllViews(kFullRefreshHint);
    doc->UpdateCameraStatusText();
    // Focus returns to the 3D view so that following keys go to it.
    Focus3DView();
}

void CNavigationBar::ToggleTopView() {
    if (CHousDoc* doc = m_document ? m_document() : nullptr) {
        doc->ToggleTopView();
        Focus3DView();
    }
}

void CNavigationBar::Focus3DView() {
    CHousDoc* doc = m_document ? m_document() : nullptr;
    // When the 3D view is not a window, the cast gives null and focus stays where it is.
    if (auto* view = doc != nullptr ? dynamic_cast<wxWindow*>(doc->Get3DView()) : nullptr) {
        view->SetFocus();
    }
}
