/*
 * Adapts the main frame to the path bar's scene interface. Each call looks up the active document,
 * the 3D view or the plan frame through the frame. When that piece is absent, the call does
 * nothing or returns a cleared, empty or false result. Poses are read from the 3D view's camera
 * but moved through the document.
 */
#include "shell/mainframe/BrowsePathScene.h"

#include "document/HousDoc.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "shell/mainframe/MainFrame.h"
#include "view3d/HousView.h"
#include "view3d/HousViewCamera.h"

CameraPose CBrowsePathScene::GetCameraPose() {
    // A cleared pose is returned when no 3D view exists, so callers always get a defined value.
    CameraPose pose = CameraPose::Clear();
    if (CHousView* view = m_frame.Get3DView()) {
        view->GetCamera().GetCameraPose(&pose);
    }
    return pose;
}

void CBrowsePathScene::MoveCameraAndRender(const CameraPose& pose) {
    if (CHousDoc* document = m_frame.GetActiveChildDocument()) {
        document->MoveCameraAndRender(pose.x, pose.y, pose.z, pose.heading, pose.pitch, 0);
    }
}

bool CBrowsePathScene::SaveThumbnail(const std::string& path) {
    CHousView* view = m_frame.Get3DView();
    return view != nullptr && view->SaveThumbnail(path, true);
}

void CBrowsePathScene::ReturnFocusToPlan() {
    if (CH2DChild* plan = m_frame.GetPlanFrame(); plan != nullptr && plan->GetPlanView()) {
        plan->GetPlanView()->SetFocus();
    }
}

// Edit mode brings back what show mode put away; asked again it would put
// back stale switches.
void CBrowsePathScene::SwitchToEditMode() {
    const CHousDoc* document = m_frame.GetActiveChildDocument();
    if (document != nullptr && document->GetShowMode() != 0) {
        m_frame.OnEditMode();
    }
}

std::string CBrowsePathScene::GetProjectFolder() const {
    const CHousDoc* document = m_frame.GetActiveChildDocument();
    return document != nullptr ? document->GetProjectDirectory() : std::string();
}

// Reads and clears the document's abort flag in one step, so each request is reported once; a
// second call returns false until the flag is set again.
bool CBrowsePathScene::TakeAbortRequest() {
    CHousDoc* document = m_frame.GetActiveChildDocument();
    if (document == nullptr || document->GetAbort() == 0) {
        return false;
    }
    document->SetAbort(0);
    return true;
}
