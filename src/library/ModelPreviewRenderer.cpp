/*
 * Drives an offscreen EGL context, adapter and device to draw one packaged model into a pixel
 * buffer for the single-model viewer. The constructor builds that chain and sets the viewer's draw
 * states. LoadModel builds the model object on the device, and Render places the camera with
 * ModelViewerRules, draws, presents and reads the back buffer. Calls that use the device end with
 * ReleaseContext, so no context stays current between calls. m_hasFrame records whether the back
 * buffer holds a frame that SmoothLastFrame may soften.
 */
#include "library/ModelPreviewRenderer.h"

#include <epoxy/egl.h>

#include <algorithm>

#include "library/ModelViewerRules.h"
#include "objects/ModelObject.h"
#include "objects/ModelPackage.h"
#include "objects/SmoothRenderTargetImage.h"
#include "platform/gfx/Adapter.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/DrawStates.h"
#include "platform/gfx/EglOffscreenContext.h"
#include "platform/gfx/MatrixMath.h"

namespace {

using gfx::RenderState;

// The 3D engine's clear colour and the preview device's lighting: a grey
// ambient and one weak point light above and behind the model.
constexpr gfx::Color kBackground = gfx::ColorArgb(255, 150, 150, 200);
constexpr gfx::Color kAmbient = gfx::ColorArgb(255, 80, 80, 80);
constexpr uint32_t kMaxAnisotropy = 4;

// A back buffer of the given size with a 24-bit depth and 8-bit stencil buffer, tied to the
// offscreen context as its window; the constructor and each Reset use it alike.
gfx::PresentParameters FrameParameters(int width, int height, gfx::RenderContext* window) {
    gfx::PresentParameters params;
    params.backBufferWidth = static_cast<uint32_t>(width);
    params.backBufferHeight = static_cast<uint32_t>(height);
    params.backBufferFormat = gfx::Format::X8R8G8B8;
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = gfx::Format::D24S8;
    params.deviceWindow = window;
    return params;
}

}  // namespace

// Sizes below 1 become 1, so the context and back buffer are never empty; a context that cannot be
// made leaves adapter and device null, and IsAvailable then reports false.
CModelPreviewRenderer::CModelPreviewRenderer(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    m_context = gfx::EglOffscreenContext::Create(m_width, m_height);
    if (!m_context) {
        return;
    }
    m_adapter = gfx::Adapter::Create(*m_context);
    if (m_adapter) {
        gfx::PresentParameters params = FrameParameters(m_width, m_height, m_context.get());
        if (m_adapter->CreateDevice(gfx::DeviceType::Hal, m_context.get(),
                                    gfx::kCreateHardwareVertexProcessing, &params,
                                    &m_device) == gfx::kOk) {
            ApplyViewerStates();
        } else {
            // A device that failed to be created is dropped, so IsAvailable reports false and the
            // drawing calls return early.
            m_device.reset();
        }
    }
    // Creating the chain may leave the offscreen context current; it is released so the views' own
    // contexts are not disturbed.
    ReleaseContext();
}

CModelPreviewRenderer::~CModelPreviewRenderer() {
    // The context is made current before model and device go, so their objects are released inside
    // it; users are dropped before the context they live in.
    if (m_context) {
        m_context->MakeCurrent();
    }
    m_model.reset();
    m_device.reset();
    m_adapter.reset();
    m_context.reset();
}

void CModelPreviewRenderer::ApplyViewerStates() {
    gfx::Device& device = *m_device;
    gfx::ApplySceneDrawStates(device, kMaxAnisotropy);
    device.SetRenderState(RenderState::Lighting, 1);
    device.SetRenderState(RenderState::Ambient, kAmbient);
    const gfx::Light light = gfx::PreviewModelLight();
    device.SetLight(0, light);
    device.LightEnable(0, true);
}

void CModelPreviewRenderer::ReleaseContext() {
    // Unbinds only when this renderer's context is the current one, leaving any other context
    // alone.
    if (m_context && m_context->IsCurrent()) {
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
}

bool CModelPreviewRenderer::Resize(int width, int height) {
    // Without a device, or for a size of zero or below, nothing changes; an equal size succeeds
    // without a Reset.
    if (width <= 0 || height <= 0 || !m_device) {
        return false;
    }
    if (width == m_width && height == m_height) {
        return true;
    }
    gfx::PresentParameters params = FrameParameters(width, height, m_context.get());
    const bool reset = m_device->Reset(&params) == gfx::kOk;
    if (reset) {
        m_width = width;
        m_height = height;
        // The new back buffer holds no frame for SmoothLastFrame yet.
        m_hasFrame = false;
    } else {
        // The device keeps its old buffer only after a good Reset.
        params = FrameParameters(m_width, m_height, m_context.get());
        m_device->Reset(&params);
    }
    // The states are set again after either Reset, so later frames keep the viewer's lighting
    // whichever size the device ended with.
    ApplyViewerStates();
    ReleaseContext();
    return reset;
}

bool CModelPreviewRenderer::LoadModel(const std::string& path) {
    // The earlier model goes first, so a failed load leaves no model at all.
    Clear();
    if (!m_device) {
        return false;
    }
    const CModelPackage package(path, kPackageReadMesh);
    auto model = std::make_unique<CModelObject>();
    model->SetDevice(m_device.get());
    const bool built = model->LoadFromPackage(package) != 0;
    if (built) {
        model->CentreMesh();
        model->ComputeExtents();
        model->SetUniformScale(1.0f);
        model->UpdateTranslucency();
        m_model = std::move(model);
    } else {
        // The rejected model may already hold device objects; they are freed with the context
        // current.
        m_context->MakeCurrent();
        model.reset();
    }
    ReleaseContext();
    return built;
}

void CModelPreviewRenderer::Clear() {
    m_hasFrame = false;
    if (m_model) {
        m_context->MakeCurrent();
        m_model.reset();
        ReleaseContext();
    }
}

void CModelPreviewRenderer::SetModelScale(float scale) {
    if (m_model) {
        m_model->SetUniformScale(scale);
    }
}

float CModelPreviewRenderer::GetModelScale() const {
    if (!m_model) {
        return 1.0f;
    }
    // Example: a real width of 200 over a mesh 100 wide gives a scale of 2.
    const float meshWidth = m_model->GetExtent()[0];
    // A mesh without width keeps its scale on that axis.
    return meshWidth != 0.0f ? m_model->GetRealSize()[0] / meshWidth : m_model->GetScale()[0];
}

void CModelPreviewRenderer::MoveModel(float dx, float dy) {
    if (m_model) {
        const gfx::Vector3 position = m_model->GetPosition();
        m_model->SetPosition(position.x + dx, position.y + dy, position.z);
    }
}

std::vector<uint8_t> CModelPreviewRenderer::Render(float yaw, float tilt) {
    std::vector<uint8_t> pixels;
    if (!m_model || !m_device) {
        return pixels;
    }
    // Recomputed for each frame from the model's extent and box and the current size, so a
    // reloaded model or a resized view stays framed.
    const ModelViewerCamera camera = ComputeModelViewerCamera(
        m_model->GetExtent(), m_model->GetBoxMin().y, m_model->GetBoxMax().y, m_width, m_height);
    gfx::Device& device = *m_device;
    device.Clear(gfx::kClearTarget | gfx::kClearZBuffer | gfx::kClearStencil, kBackground, 1.0f, 0);
    device.BeginScene();
    device.SetTransform(gfx::TransformType::View,
                        gfx::MatrixLookAtLH(camera.eye, camera.lookAt, camera.up));
    device.SetTransform(gfx::TransformType::Projection,
                        gfx::MatrixPerspectiveFovLH(camera.fieldOfView, camera.aspect,
                                                    camera.nearPlane, camera.farPlane));
    // The angles replace the model's rotation rather than adding to it, so the caller keeps the
    // running yaw and tilt; roll stays 0.
    m_model->SetRotation(yaw, tilt, 0.0f);
    m_model->RenderWithMatrix(m_device.get(), gfx::MatrixIdentity());
    device.EndScene();
    device.Present();
    device.GetBackBufferPixels(&pixels);
    // Only a frame that was actually read back counts as one SmoothLastFrame may soften.
    m_hasFrame = !pixels.empty();
    ReleaseContext();
    return pixels;
}

std::vector<uint8_t> CModelPreviewRenderer::SmoothLastFrame() {
    std::vector<uint8_t> pixels;
    if (!m_device || !m_hasFrame) {
        return pixels;
    }
    // Softens what the back buffer holds now, the last Render's frame; when that fails nothing is
    // read and the result is empty.
    if (gfx::Succeeded(SmoothRenderTargetImage(*m_device))) {
        m_device->GetBackBufferPixels(&pixels);
    }
    ReleaseContext();
    return pixels;
}
