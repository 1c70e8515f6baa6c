/*
 * Builds the status pane's camera line from the 3D view's camera and the machine's physical
 * memory, and hands it to the document's status text. Angles arrive in radians and are shown as
 * whole degrees. The plan's second coordinate is the world's z negated, and the height is the
 * world's y.
 */
#include "document/CameraStatusText.h"

#include <numbers>

#include "document/HousDoc.h"
#include "foundation/GeometryMath.h"
#include "foundation/SystemServices.h"
#include "foundation/TextFormat.h"

namespace {

// A camera on an axis or level shows 0, never -0.
double WithoutNegativeZero(double value) {
    // -0.0 == 0.0 is true, so the check catches -0 and hands back +0, which %.0f prints as 0.
    return value == 0.0 ? 0.0 : value;
}

}  // namespace

std::string FormatCameraStatus(const CameraStatus& status) {
    const double heading = NormalizeDegrees(status.heading * 180.0 / std::numbers::pi);
    // Elevation is the pitch negated: a pitch of -pi/6 shows 30.
    const double elevation = WithoutNegativeZero(status.pitch * -180.0 / std::numbers::pi);
    return std::string("攝影機  ") + " " +
           FormatString("位置(%.0f, %.0f) 高度%.0f公分", double(status.eye.x),
                        WithoutNegativeZero(-status.eye.z), double(status.eye.y)) +
           " " + FormatString("方向角%.0f度 仰角%.0f度", heading, elevation) + " " +
           FormatString("(%d畫面/秒 總實體記憶體 %dMB 可用實體記憶體 %dMB)", status.framesPerSecond,
                        status.totalMegabytes, status.availableMegabytes);
}

void CHousDoc::UpdateCameraStatusText() {
    // Without a 3D view nothing is written, and the pane keeps its last text.
    if (m_p3DView == nullptr) {
        return;
    }
    const PhysicalMemory memory = GetPhysicalMemory();
    SetStatusText(FormatCameraStatus({m_p3DView->GetCameraPosition(), m_p3DView->GetCameraHeading(),
                                      m_p3DView->GetCameraPitch(), m_p3DView->GetFrameRate(),
                                      memory.totalMegabytes, memory.availableMegabytes}));
}
