/*
 * Passes the camera's bound queries to the scene. On each move it updates the scene's photos in a
 * fixed order: turn them toward the eye, sort them for blending, then place and scroll the
 * background photo.
 */
#include "view3d/DesignSceneCameraLink.h"

#include "document/DesignScene.h"
#include "view3d/3DCamera.h"

bool CDesignSceneCameraLink::GetSelectionBounds(gfx::Vector3* min, gfx::Vector3* max) const {
    return m_scene.GetSelectionBounds(min, max);
}

bool CDesignSceneCameraLink::GetSceneBounds(gfx::Vector3* min, gfx::Vector3* max) const {
    return m_scene.GetSceneBounds(min, max);
}

void CDesignSceneCameraLink::OnCameraMoved(float heading, float pitch, const gfx::Vector3& eye) {
    m_scene.TurnPhotosToCamera(eye);
    m_scene.SortPhotosBackToFront(eye);
    const CDesignScene::BackgroundCamera background{eye, m_camera.GetDirection(),
                                                    m_camera.GetFar()};
    m_scene.PlaceBackgroundPhoto(background, heading, pitch);
    m_scene.ScrollBackgroundPhoto(heading, pitch);
}
