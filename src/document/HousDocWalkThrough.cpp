/*
 * Places the 3D camera for the document and steps a recorded walk-through one pose at a time. Both
 * camera moves go through PlaceCamera, which sets the view's camera, stores the plan pose and
 * tells the 2D view the camera moved. StepWalkThrough reads m_pBrowseRecorder: a key script
 * replays keys through the 3D view, and any other recording moves playPosition to the neighbouring
 * pose and applies it with MoveCamera.
 */
#include "document/BrowsePathFile.h"
#include "document/BrowseRecorder.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"

namespace {

// The camera takes the pose, then the plan's marker follows it.
void PlaceCamera(CHousDoc& doc, I3DView& view, float x, float y, float z, double heading,
                 double pitch) {
    view.SetCameraPosition(x, y, z);
    view.SetCameraAngles(heading, pitch);
    view.UpdateCamera();
    doc.StoreCameraPlanPose();
    if (IPlanView* plan = doc.Get2DView()) {
        plan->OnDocumentUpdate(kCameraMovedHint);
    }
}

}  // namespace

// Does nothing without a 3D view; this path invalidates the view for a later repaint, while
// MoveCameraAndRender repaints at once.
void CHousDoc::MoveCamera(float x, float y, float z, double heading, double pitch,
                          int /*markerFlag*/) {
    if (m_p3DView == nullptr) {
        return;
    }
    PlaceCamera(*this, *m_p3DView, x, y, z, heading, pitch);
    if (m_p2DView != nullptr) {
        m_p2DView->InvalidatePhotoMarkers();
    }
    m_p3DView->InvalidateView();
    UpdateCameraStatusText();
}

void CHousDoc::MoveCameraAndRender(float x, float y, float z, double heading, double pitch,
                                   int /*markerFlag*/) {
    if (m_p3DView == nullptr) {
        return;
    }
    PlaceCamera(*this, *m_p3DView, x, y, z, heading, pitch);
    m_p3DView->RepaintNow();
    UpdateCameraStatusText();
}

// Returns 1 while there is more to play and 0 once playback has stopped; forward chooses the
// direction.
int CHousDoc::StepWalkThrough(int forward) {
    CBrowseRecorder& recorder = *m_pBrowseRecorder;
    // With no play position nothing moves, yet the call still reports 1 while the edit mode is the
    // playback mode.
    if (!recorder.playPosition) {
        return m_editMode == EditMode::kShowPlayback ? 1 : 0;
    }
    // Key scripts have no end test here; every step returns 1, and forward or backward only
    // chooses which key is replayed.
    if (m_pRecorderFileReader->GetVersion() == CBrowsePathFile::kKeyScriptVersion) {
        const int key = forward != 0 ? recorder.NextKey() : recorder.PrevKeyReversed();
        if (m_p3DView != nullptr) {
            m_p3DView->NavigateByKey(key, false);
        }
        return 1;
    }
    const std::size_t at = *recorder.playPosition;
    const bool hasNext = forward != 0 ? at + 1 < recorder.poses.size() : at > 0;
    // The second test also ends playback when a backward step starts from a position beyond the
    // recorded poses, for example at 5 with 3 poses.
    if (!hasNext || at >= recorder.poses.size()) {
        recorder.playPosition.reset();
        return 0;
    }
    // At the first or last pose the step above resets the position instead, so playback stops
    // rather than wrapping around.
    recorder.playPosition = forward != 0 ? at + 1 : at - 1;
    const CameraPose& pose = recorder.poses[*recorder.playPosition];
    MoveCamera(pose.x, pose.y, pose.z, pose.heading, pose.pitch, 0);
    return 1;
}
