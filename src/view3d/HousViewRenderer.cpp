/*
 * Keeps the device, camera, scene and print state of the 3D view, whose window owns it. The
 * constructor links the scene to its render target and the camera to the scene link, and starts
 * with the background colour; the device is made only at the first size with an area. Each frame
 * clears the target, sets the view and projection, renders the scene and then draws the axis
 * overlay. MoveToNewDevice holds painting while the scene's objects move to a replacement device.
 */
#include "view3d/HousViewRenderer.h"

#include <utility>

#include "document/BackgroundChoice.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "objects/LightObject.h"
#include "platform/fs/DefaultContent.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/MatrixMath.h"
#include "view3d/AxisOverlay.h"

CHousViewRenderer::CHousViewRenderer(CHousDoc& doc, gfx::RenderContext& window,
                                     CD3DEngine::AdapterFactory adapterFactory)
    : m_doc(doc),
      m_window(window),
      m_engine(std::move(adapterFactory)),
      m_camera(m_engine.GetCamera(), doc),
      m_renderTarget(m_engine, doc) {
    m_scene.SetRenderTarget(&m_renderTarget);
    m_camera.SetSceneLink(&m_sceneLink);
    const BackgroundColor background = GetBackgroundColor(doc.GetBackgroundChoice());
    m_engine.SetClearColor(background.red, background.green, background.blue);
}

// This engine's device is cleared from the global, leaving any other engine's device in place.
CHousViewRenderer::~CHousViewRenderer() {
    // The device goes with the engine; the history may outlive the view.
    m_doc.ReleaseHistoryDevice();
    if (g_pD3DDevice != nullptr && g_pD3DDevice == m_engine.GetDevice()) {
        g_pD3DDevice = nullptr;
    }
}

void CHousViewRenderer::OnSize(int width, int height) {
    // Layout passes send sizes that change nothing; a frame for each would
    // only repeat the one on screen.
    const bool sizeKept = !m_firstSizePending && width == m_camera.GetWindowWidth() &&
                          height == m_camera.GetWindowHeight();
    // A first size of zero keeps the setup pending; the device check in BeginSceneFrame then
    // blocks every frame.
    if (m_firstSizePending && width > 0 && height > 0) {
        m_camera.SetWindowSize(width, height);
        InitRenderer();
        m_firstSizePending = false;
        m_scene.SetDocument(&m_doc);
        m_overlayImagesDue = true;
    }
    m_camera.SetWindowSize(width, height);
    m_rendererReady = 1;
    if (!m_firstSizePending && !sizeKept) {
        RenderFrame();
    }
}

const OverlayImages& CHousViewRenderer::GetOverlayImages() const {
    // Loads on the first call once the images are due; the mutable flag makes the load happen only
    // once per setup.
    if (m_overlayImagesDue) {
        m_overlayImagesDue = false;
        LoadOverlayImages(m_overlayImages, pfs::FindResourceFolder());
    }
    return m_overlayImages;
}

void CHousViewRenderer::InitRenderer() {
    m_rendererReady = 1;
    // Device, shared light resources, render states and overlay buffers are made only when no
    // device exists yet.
    if (m_engine.GetDevice() == nullptr) {
        m_engine.CreateDevice(&m_doc, &m_window);
        // Once per run: later devices take the glyphs over on a device switch.
        CLightObject::InitSharedResources(m_engine.GetDevice());
        m_engine.SetDefaultRenderStates();
        m_engine.CreateOverlayBuffers();
    }
    // Set on every call, including calls that reuse an existing device.
    g_pD3DDevice = m_engine.GetDevice();
    m_doc.UpdateHardwareAccelButton();
    ResetCamera();
    // Runs after ResetCamera, which may have just reloaded m_ambient from the settings.
    m_engine.SetAmbientColor(m_ambient[0], m_ambient[1], m_ambient[2]);
    RebuildGrid();
    m_engine.Clear(true);
    m_camera.UpdateCamera();
}

void CHousViewRenderer::RebuildGrid() {
    const HousSettings& settings = m_doc.Settings();
    // The engine grid and the scene's grid lines share one length and width, so they line up.
    m_engine.BuildGrid(static_cast<float>(settings.length), static_cast<float>(settings.width),
                       static_cast<float>(settings.gridGap));
    m_scene.CreateGridLineBuffers(static_cast<float>(settings.length),
                                  static_cast<float>(settings.width));
}

void CHousViewRenderer::SetAmbientLight(uint8_t red, uint8_t green, uint8_t blue) {
    m_ambient = {red, green, blue};
    m_engine.SetAmbientColor(red, green, blue);
}

void CHousViewRenderer::SetBackgroundPicture(const std::string& file) {
    // "Default" keeps the current picture; an empty name removes it.
    if (file == "Default") {
        return;
    }
    if (file.empty()) {
        m_scene.RemoveBackgroundPhoto();
        return;
    }
    const C3DCamera& camera = m_engine.GetCamera();
    m_scene.CreateBackgroundPhoto({camera.GetEye(), camera.GetDirection(), camera.GetFar()}, file,
                                  m_camera.GetWindowWidth(), m_camera.GetWindowHeight());
    m_camera.UpdateCamera();
}

void CHousViewRenderer::OnUpdate(int hint) {
    switch (hint) {
        case kFullRefreshHint:
            RenderFrame();
            break;
        case kPrintPreviewHint:
        case kPrintHint:
            // Clearing the flag makes the next printed page capture a fresh frame.
            m_printImageCaptured = 0;
            break;
        default:
            break;
    }
}

bool CHousViewRenderer::BeginSceneFrame(const gfx::Matrix& postProjection) {
    gfx::Device* device = m_engine.GetDevice();
    // A window without an area has no shape for the projection.
    if (m_rendererReady == 0 || device == nullptr || m_camera.GetWindowWidth() <= 0 ||
        m_camera.GetWindowHeight() <= 0) {
        return false;
    }
    // A zero result means the device is lost; the ambient colour passes as the check's colour.
    if (m_engine.CheckDevice(0, gfx::ColorArgb(255, m_ambient[0], m_ambient[1], m_ambient[2])) ==
        0) {
        return false;
    }
    m_engine.Clear(true);
    m_engine.BeginFrame();
    const C3DCamera& camera = m_engine.GetCamera();
    device->SetTransform(gfx::TransformType::View, camera.GetView());
    // The projection is refreshed from the settings before it is multiplied by postProjection,
    // which is the identity for window frames.
    m_camera.UpdateProjection(m_doc.Settings());
    device->SetTransform(gfx::TransformType::Projection, camera.GetProjection() * postProjection);
    m_scene.RenderScene();
    return true;
}

bool CHousViewRenderer::RenderFrame() {
    if (m_paintingSuspended != 0 || !BeginSceneFrame(gfx::MatrixIdentity())) {
        return false;
    }
    if (IsAxisOverlayShown(m_doc)) {
        const gfx::PresentParameters& buffer = m_engine.GetDevice()->GetPresentParameters();
        // The overlay is laid out from the back buffer's size, not from the window's.
        const AxisOverlayLayout layout = LayOutAxisOverlay(
            m_engine.GetCamera(), m_camera, CHousViewCamera::GetViewAngle(m_doc.Settings()),
            static_cast<int>(buffer.backBufferWidth), static_cast<int>(buffer.backBufferHeight));
        DrawAxisOverlayWithLabels(*m_engine.GetDevice(), m_axisLabels, layout.points, layout.spots);
    }
    m_engine.EndFrame();
    return true;
}

bool CHousViewRenderer::MoveToNewDevice() {
    if (m_engine.GetDevice() == nullptr) {
        return false;
    }
    // The previous value is restored on both the failure and the success path, so a suspension set
    // by a capture survives.
    const uint8_t wasSuspended = m_paintingSuspended;
    m_paintingSuspended = 1;
    const HousSettings& settings = m_doc.Settings();
    if (!m_engine.ReplaceDevice(&m_window, static_cast<uint32_t>(settings.hardware))) {
        m_paintingSuspended = wasSuspended;
        return false;
    }
    m_doc.ReleaseHistoryDevice();
    m_scene.RecreateDeviceObjects(m_engine.GetDevice());
    m_doc.UpdateHardwareAccelButton();
    m_engine.SetFillMode(m_wireframe != 0 ? gfx::kFillWireframe : gfx::kFillSolid);
    // The ambient light is taken from the settings, not from m_ambient.
    m_engine.SetAmbientColor(static_cast<uint8_t>(settings.red),
                             static_cast<uint8_t>(settings.green),
                             static_cast<uint8_t>(settings.blue));
    m_engine.BuildGrid(static_cast<float>(settings.length), static_cast<float>(settings.width),
                       static_cast<float>(settings.gridGap));
    m_paintingSuspended = wasSuspended;
    // Runs after painting is restored, so it draws only when painting was not suspended before.
    RenderFrame();
    return true;
}

void CHousViewRenderer::ResetCamera() {
    m_camera.ResetCamera();
    SetWireframe(false);
    // The ambient light and the scroll reset follow the settings only once the plan view exists.
    if (IPlanView* plan = m_doc.Get2DView()) {
        const HousSettings& settings = m_doc.Settings();
        m_ambient = {static_cast<uint8_t>(settings.red), static_cast<uint8_t>(settings.green),
                     static_cast<uint8_t>(settings.blue)};
        plan->ResetScrollPosition();
    }
}

void CHousViewRenderer::SetWireframe(bool wireframe) {
    m_wireframe = wireframe ? 1 : 0;
    m_engine.SetFillMode(wireframe ? gfx::kFillWireframe : gfx::kFillSolid);
}
