#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gfx {
class Adapter;
class Device;
class EglOffscreenContext;
}  // namespace gfx
class CModelObject;

// The single-model viewer's own device: one packaged model drawn offscreen
// into pixels a window can show, seen by the viewer's camera. It needs no
// window and leaves no context current between calls, so the views' own
// contexts are untouched. Without an offscreen context it draws nothing.
class CModelPreviewRenderer {
public:
    CModelPreviewRenderer(int width, int height);
    ~CModelPreviewRenderer();
    CModelPreviewRenderer(const CModelPreviewRenderer&) = delete;
    CModelPreviewRenderer& operator=(const CModelPreviewRenderer&) = delete;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    [[nodiscard]] bool IsAvailable() const { return m_device != nullptr; }
    // Frames of the new size from now on; false, with the old size, when
    // the device cannot take it.
    bool Resize(int width, int height);

    // Reads the package's mesh and textures and builds its model, centred
    // on its box at scale 1; false, with no model, when the file holds none.
    bool LoadModel(const std::string& path);
    void Clear();
    [[nodiscard]] bool HasModel() const { return m_model != nullptr; }
    [[nodiscard]] CModelObject* GetModel() const { return m_model.get(); }

    void SetModelScale(float scale);
    // Real width over mesh width; 1 without a model.
    [[nodiscard]] float GetModelScale() const;
    void MoveModel(float dx, float dy);

    // The model turned by yaw and tilt (radians), as B, G, R, A bytes, top
    // row first; empty without a model or a device.
    std::vector<uint8_t> Render(float yaw, float tilt);
    // The last frame softened, presented and read back; empty when there is
    // none or the softening failed.
    std::vector<uint8_t> SmoothLastFrame();

private:
    void ApplyViewerStates();
    void ReleaseContext();

    int m_width;
    int m_height;
    bool m_hasFrame = false;
    std::unique_ptr<gfx::EglOffscreenContext> m_context;
    std::unique_ptr<gfx::Adapter> m_adapter;
    std::unique_ptr<gfx::Device> m_device;
    std::unique_ptr<CModelObject> m_model;
};
