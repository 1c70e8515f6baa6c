/*
 * Records one video frame and, when the camera moved to the recording's pose, has the document
 * store its camera plan pose.
 */
#include "document/HousDoc.h"
#include "view3d/HousView.h"
#include "view3d/VideoFrameRecorder.h"

void CHousView::RecordVideoFrame(VideoRecording* recording) {
    if (::RecordVideoFrame(m_renderer, m_pDoc->GetVideoSettings(), *recording)) {
        m_pDoc->StoreCameraPlanPose();
    }
}
