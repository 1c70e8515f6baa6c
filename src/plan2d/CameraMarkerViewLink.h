#pragma once

#include "plan2d/CameraMarkerInput.h"

class CH2DView;

// The camera marker's mouse rules acting on the plan view's window.
class CCameraMarkerViewLink : public ICameraMarkerView {
public:
    CCameraMarkerViewLink(CH2DView& view, CHousDoc& doc, PlanViewFlags& flags)
        : m_view(view), m_input(doc, flags, *this) {}

    CCameraMarkerInput& Input() { return m_input; }

    void ShowToolCursor(int resourceId) override;
    void RestoreToolCursor() override;
    void FollowCameraMarker() override;
    void RedrawPlanNow() override;

private:
    CH2DView& m_view;
    CCameraMarkerInput m_input;
};
