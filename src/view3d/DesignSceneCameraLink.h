#pragma once

#include "view3d/SceneCameraLink.h"

class C3DCamera;
class CDesignScene;

// The design's scene store as the 3D view's camera reaches it: its boxes
// frame the orthographic presets, and each camera move turns the photos
// that face the viewer, orders the photos for blending and keeps the
// background picture in front of the eye.
class CDesignSceneCameraLink final : public ISceneCameraLink {
public:
    // The camera is the device's, already set to the new view when a move
    // is reported; its far plane places the background picture.
    CDesignSceneCameraLink(CDesignScene& scene, const C3DCamera& camera)
        : m_scene(scene), m_camera(camera) {}

    bool GetSelectionBounds(gfx::Vector3* min, gfx::Vector3* max) const override;
    bool GetSceneBounds(gfx::Vector3* min, gfx::Vector3* max) const override;
    void OnCameraMoved(float heading, float pitch, const gfx::Vector3& eye) override;

private:
    CDesignScene& m_scene;
    const C3DCamera& m_camera;
};
