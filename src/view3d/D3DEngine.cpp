/*
 * Wraps one window's graphics device. The adapter comes from a factory (the OpenGL one by
 * default). ChooseFormats probes capabilities and fills ordered format lists, and CreateDevice
 * walks a chain of present-parameter fallbacks, after which the grid and overlay vertex buffers
 * are made on the device. ReplaceDevice publishes a new device through g_pD3DDevice, and buffers
 * are released before their device whenever it is replaced or torn down. A frame runs CheckDevice,
 * BeginFrame, Clear and drawing, then EndFrame, which presents and stamps the frame for
 * GetFrameRate.
 */
#include "view3d/D3DEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/GeometryMath.h"
#include "foundation/MaterialEmissive.h"
#include "foundation/Prompt.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/DrawStates.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/VertexBuffer.h"
#include "view3d/FatalExit.h"
#include "view3d/GLGraphicsAdapter.h"
#include "view3d/OverlayPrism.h"

// A raw, non-owning view of an engine's device; the engine's unique_ptr keeps ownership.
gfx::Device* g_pD3DDevice = nullptr;

namespace {

using gfx::Format;
using gfx::RenderState;

// Shown once per run: the user is told to save and restart, and later
// failed frames are skipped quietly.
bool g_deviceLostWarning = true;

// A millisecond count that wraps like the system's tick count; only the
// difference of two stamps is read.
uint32_t MillisecondTicks() {
    // steady_clock never goes backwards; cut to 32 bits it wraps about every 49.7 days, which the
    // unsigned subtraction in GetFrameRate absorbs.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Order is preference: ChooseFormats keeps the ones the adapter accepts in this order, and
// CreateDevice tries entry 0 first, then entry 1.
constexpr Format kBackBufferCandidates[] = {Format::A8R8G8B8, Format::X8R8G8B8, Format::A2R10G10B10,
                                            Format::A1R5G5B5, Format::X1R5G5B5, Format::R5G6B5};
// Tried in this order against back-buffer entry 0; CreateDevice also uses D16 on its own when none
// matched.
constexpr Format kDepthCandidates[] = {Format::D24S8, Format::D24X4S4, Format::D24FS8,
                                       Format::D24X8, Format::D15S1,   Format::D16};

// Grid vertices carry a position only, matching kFvfXyz.
constexpr uint32_t kGridVertexStride = sizeof(gfx::Vector3);

}  // namespace

// An empty factory falls back to the OpenGL adapter; SetGridSettings runs so the grid material is
// built from the defaults before any BuildGrid.
CD3DEngine::CD3DEngine(AdapterFactory adapterFactory)
    : m_adapterFactory(std::move(adapterFactory)), m_gridWorld(gfx::MatrixIdentity()) {
    if (!m_adapterFactory) {
        m_adapterFactory = CGLGraphicsAdapter::Create;
    }
    const GridSettings defaults;
    SetGridSettings(&defaults);
}

CD3DEngine::~CD3DEngine() {
    ReleaseAll();
}

// Replaces any adapter held before; on failure m_adapter is left null, so CreateDevice and
// CreatePreviewDevice try again on their next call.
bool CD3DEngine::CreateDirect3D(gfx::RenderContext& window) {
    m_adapter = m_adapterFactory(window);
    if (!m_adapter) {
        ShowMessage("無法開啟 Direct3D 裝置!", PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    return true;
}

// Must follow CreateDirect3D because it dereferences m_adapter. Hardware transform and lighting
// selects hardware vertex processing; otherwise the document's hardware setting is forced to
// software as well, and CreateDevice then reads it as its behaviour flags.
void CD3DEngine::ChooseFormats(CHousDoc* doc) {
    m_deviceType = gfx::DeviceType::Hal;
    gfx::Caps caps;
    m_adapter->GetDeviceCaps(gfx::DeviceType::Hal, &caps);
    if ((caps.devCaps & gfx::kDevCapsHwTransformAndLight) != 0) {
        doc->SetDeviceCreationFlags(gfx::kCreateHardwareVertexProcessing);
    } else {
        doc->SetDeviceCreationFlags(gfx::kCreateSoftwareVertexProcessing);
        doc->Settings().hardware = gfx::kCreateSoftwareVertexProcessing;
    }
    m_maxAnisotropy = caps.maxAnisotropy;

    gfx::DisplayMode mode;
    m_adapter->GetAdapterDisplayMode(&mode);

    // Slots not filled stay Unknown, so a short list ends in Unknown entries; count cannot pass
    // six because each candidate list holds six.
    m_backBufferFormats.fill(Format::Unknown);
    std::size_t count = 0;
    for (Format candidate : kBackBufferCandidates) {
        if (gfx::Succeeded(
                m_adapter->CheckDeviceType(m_deviceType, mode.format, candidate, true))) {
            m_backBufferFormats[count++] = candidate;
        }
    }

    // Multisampling is probed against the display format here; the second attempt in CreateDevice
    // probes again with its own back-buffer format.
    m_multisampleType = GetMultisampleType(mode.format);

    m_depthFormats.fill(Format::Unknown);
    count = 0;
    for (Format candidate : kDepthCandidates) {
        // Depth formats are matched only against back-buffer entry 0.
        if (gfx::Succeeded(m_adapter->CheckDepthStencilMatch(m_deviceType, mode.format,
                                                             m_backBufferFormats[0], candidate))) {
            m_depthFormats[count++] = candidate;
        }
    }
}

int CD3DEngine::GetMultisampleType(gfx::Format surface) {
    int found = 0;
    m_multisampleAvailable = 0;
    // Counts down, so the first success is the largest count: an adapter that takes 4 and 8
    // samples reports 8 and stops.
    for (gfx::MultisampleType samples = 16; samples >= 2; --samples) {
        if (gfx::Succeeded(m_adapter->CheckDeviceMultiSampleType(m_deviceType, surface, true,
                                                                 samples, &m_qualityLevels))) {
            m_multisampleAvailable = 1;
            found = static_cast<int>(samples);
            break;
        }
    }
    // Quality is reset to 0 whatever the probe wrote, so the present parameters that copy
    // m_qualityLevels always ask for quality level 0.
    m_qualityLevels = 0;
    return found;
}

// Both a success code and a non-null device are required, so an adapter that reports success
// without a device counts as a failure.
bool CD3DEngine::TryCreateDevice(gfx::RenderContext* window, uint32_t behaviorFlags) {
    return gfx::Succeeded(m_adapter->CreateDevice(m_deviceType, window, behaviorFlags,
                                                  &m_presentParameters, &m_device)) &&
           m_device != nullptr;
}

// Each attempt edits only the fields that change in m_presentParameters, so the parameters of the
// attempt that succeeds stay stored there for Reset and ReplaceDevice.
int CD3DEngine::CreateDevice(CHousDoc* doc, gfx::RenderContext* window) {
    // The adapter is made once and reused by later calls.
    if (!m_adapter && !CreateDirect3D(*window)) {
        ExitAfterFatalError();
        return 0;
    }
    m_presentParameters = gfx::PresentParameters();
    ChooseFormats(doc);
    // Read after ChooseFormats, which may have just forced software processing.
    const auto behaviorFlags = static_cast<uint32_t>(doc->Settings().hardware);

    // The back buffer keeps one size whatever the window's; Present
    // stretches it over the window.
    gfx::PresentParameters& params = m_presentParameters;
    params.backBufferWidth = kBackBufferWidth;
    params.backBufferHeight = kBackBufferHeight;
    params.backBufferFormat = m_backBufferFormats[0];
    params.multiSampleType =
        m_multisampleAvailable != 0 ? static_cast<gfx::MultisampleType>(m_multisampleType) : 0;
    params.multiSampleQuality = m_qualityLevels;
    params.deviceWindow = window;
    params.enableAutoDepthStencil = true;
    // D16 is assumed when no depth format matched.
    params.autoDepthStencilFormat =
        m_depthFormats[0] != Format::Unknown ? m_depthFormats[0] : Format::D16;
    if (TryCreateDevice(window, behaviorFlags)) {
        return 1;
    }

    // With a single usable format the second entry is the empty one.
    params.backBufferFormat = m_backBufferFormats[1];
    const int samples = GetMultisampleType(params.backBufferFormat);
    params.multiSampleType =
        m_multisampleAvailable != 0 ? static_cast<gfx::MultisampleType>(samples) : 0;
    params.multiSampleQuality = m_qualityLevels;
    if (TryCreateDevice(window, behaviorFlags)) {
        return 1;
    }

    // Third attempt: no multisampling and a fixed 32-bit format with D24S8, whatever the probes
    // found.
    params.multiSampleType = 0;
    params.multiSampleQuality = 0;
    params.backBufferFormat = Format::X8R8G8B8;
    params.autoDepthStencilFormat = Format::D24S8;
    if (TryCreateDevice(window, behaviorFlags)) {
        return 1;
    }

    // Fourth attempt: the same back buffer with a 16-bit depth buffer.
    params.autoDepthStencilFormat = Format::D16;
    if (TryCreateDevice(window, behaviorFlags)) {
        return 1;
    }

    // Last attempt: the reference device type. m_deviceType stays Ref afterwards, so ReplaceDevice
    // creates the same type.
    m_deviceType = gfx::DeviceType::Ref;
    params.backBufferWidth = kBackBufferWidth;
    params.backBufferHeight = kBackBufferHeight;
    params.backBufferFormat = Format::X8R8G8B8;
    params.autoDepthStencilFormat = Format::D24S8;
    params.multiSampleType = 0;
    if (TryCreateDevice(window, behaviorFlags)) {
        return 1;
    }
    ShowMessage("3D視窗顯示錯誤!", PromptButtons::Ok, PromptIcon::Error);
    ExitAfterFatalError();
    return 0;
}

// The new device is created before anything is released, so a failure leaves the old device, its
// buffers and the published pointer untouched.
bool CD3DEngine::ReplaceDevice(gfx::RenderContext* window, uint32_t behaviorFlags) {
    if (!m_adapter || !m_device) {
        return false;
    }
    // Works on a copy, which is stored only once creation has succeeded.
    gfx::PresentParameters params = m_presentParameters;
    std::unique_ptr<gfx::Device> created;
    if (gfx::Failed(
            m_adapter->CreateDevice(m_deviceType, window, behaviorFlags, &params, &created)) ||
        !created) {
        return false;
    }
    // These buffers belong to the old device and are released first; only the overlay buffers are
    // made again below.
    ReleaseBuffer(m_overlayLineBuffer);
    ReleaseBuffer(m_overlayShapeBuffer);
    ReleaseBuffer(m_gridBuffer);
    // The old device is destroyed before the new one takes its place, after the buffers made on
    // it.
    m_device.reset();
    m_device = std::move(created);
    m_presentParameters = params;
    // Published here so that design objects create their resources on the new device.
    g_pD3DDevice = m_device.get();
    SetDefaultRenderStates();
    CreateOverlayBuffers();
    return true;
}

// Runs after each device is made or replaced; the antialiasing states are turned on only when the
// multisample probe found a sample count.
void CD3DEngine::SetDefaultRenderStates() {
    if (!m_device) {
        return;
    }
    gfx::Device& device = *m_device;
    gfx::ApplySceneDrawStates(device, m_maxAnisotropy);
    if (m_multisampleAvailable != 0) {
        device.SetRenderState(RenderState::AntialiasedLineEnable, 1);
        device.SetRenderState(RenderState::MultisampleAntialias, 1);
        device.SetRenderState(RenderState::MultisampleMask, 0xFFFFFFFFu);
    }
}

// Alpha is opaque; nothing is stored, so the call has no effect without a device.
void CD3DEngine::SetAmbientColor(uint8_t red, uint8_t green, uint8_t blue) {
    if (m_device) {
        m_device->SetRenderState(RenderState::Ambient, gfx::ColorArgb(255, red, green, blue));
    }
}

void CD3DEngine::SetFillMode(int mode) {
    if (m_device) {
        m_device->SetRenderState(RenderState::FillMode, static_cast<uint32_t>(mode));
    }
}

// Only stored; Clear reads it on every frame, so it can be set before a device exists.
void CD3DEngine::SetClearColor(uint8_t red, uint8_t green, uint8_t blue) {
    m_clearColor = {red, green, blue};
}

// Order of attempts: all requested buffers with stencil, then without stencil, then colour alone
// when colour was asked for. With withColour false, a failed depth-only clear is returned as it
// is.
gfx::Result CD3DEngine::Clear(bool withColour) {
    if (!m_device) {
        return gfx::kErrInvalidCall;
    }
    const gfx::Color color = gfx::ColorArgb(255, m_clearColor[0], m_clearColor[1], m_clearColor[2]);
    const uint32_t target = withColour ? gfx::kClearTarget : 0;
    gfx::Result result =
        m_device->Clear(target | gfx::kClearZBuffer | gfx::kClearStencil, color, 1.0f, 0);
    if (gfx::Failed(result)) {
        result = m_device->Clear(target | gfx::kClearZBuffer, color, 1.0f, 0);
    }
    if (gfx::Failed(result) && withColour) {
        result = m_device->Clear(gfx::kClearTarget, color, 1.0f, 0);
    }
    return result;
}

void CD3DEngine::BeginFrame() {
    if (m_device) {
        m_device->BeginScene();
    }
}

// The stamps are taken after Present, so the gap between A and B measures whole frames including
// presentation; they move even when Present failed.
gfx::Result CD3DEngine::EndFrame() {
    if (!m_device) {
        return gfx::kErrInvalidCall;
    }
    m_device->EndScene();
    const gfx::Result presented = m_device->Present();
    m_tickCountB = m_tickCountA;
    m_tickCountA = MillisecondTicks();
    return presented;
}

// The first parameter is not read. A Reset can drop device state, which is why the ambient colour
// given is set again right after it.
int CD3DEngine::CheckDevice(int /*ignored*/, gfx::Color ambient) {
    if (!m_device) {
        return 0;
    }
    if (m_device->TestCooperativeLevel() == gfx::kOk) {
        return 1;
    }
    m_device->Reset(&m_presentParameters);
    m_device->SetRenderState(RenderState::Ambient, ambient);
    if (m_device->TestCooperativeLevel() == gfx::kOk) {
        return 1;
    }
    if (g_deviceLostWarning) {
        ShowMessage("3D裝置遺失, 請儘速將您的設計案存檔並重新啟動Velmora!", PromptButtons::Ok,
                    PromptIcon::Warning);
        g_deviceLostWarning = false;
    }
    return 0;
}

// Takes the pointer by reference so the caller's member becomes null, which makes a repeated
// release do nothing.
void CD3DEngine::ReleaseBuffer(gfx::VertexBuffer*& buffer) {
    if (buffer != nullptr) {
        buffer->Release();
        buffer = nullptr;
    }
}

// Needs a device; the callers here check for one first. The managed buffer is filled once through
// a whole-buffer lock (offset 0, size 0). A failed lock releases the buffer, and nullptr reports
// either failure.
gfx::VertexBuffer* CD3DEngine::CreateFilledBuffer(const void* data, uint32_t length, uint32_t fvf) {
    gfx::VertexBuffer* buffer = nullptr;
    if (gfx::Failed(m_device->CreateVertexBuffer(length, 0, fvf, gfx::Pool::Managed, &buffer))) {
        return nullptr;
    }
    void* bytes = nullptr;
    if (gfx::Failed(buffer->Lock(0, 0, &bytes, 0))) {
        buffer->Release();
        return nullptr;
    }
    std::memcpy(bytes, data, length);
    buffer->Unlock();
    return buffer;
}

// Input is checked before the old buffer is released, so rejected input leaves the drawn grid
// intact. Valid input without a device stores the values and drops the buffer, leaving DrawGrid
// nothing to draw.
int CD3DEngine::BuildGrid(float length, float width, float step) {
    if (!std::isfinite(length) || !std::isfinite(width) || !std::isfinite(step) || step <= 0.0f) {
        return 0;
    }
    ReleaseBuffer(m_gridBuffer);
    if (length > 0.0f) {
        m_gridSettings.length = length;
    }
    if (width > 0.0f) {
        m_gridSettings.width = width;
    }
    m_gridSettings.step = step;
    if (!m_device) {
        return 0;
    }

    // Counts come from the stored values, which are all positive.
    const float gridLength = m_gridSettings.length;
    const float gridWidth = m_gridSettings.width;
    // Example: length 10 and step 3 give TruncateToInt(3.33) = 3, plus the line at 0, so 4 lines
    // at x 0, 3, 6 and 9. The cap keeps each direction at kMaxGridLinesPerDirection lines at most.
    const int linesAlongZ =
        std::min(TruncateToInt(gridLength / step), kMaxGridLinesPerDirection - 1) + 1;
    const int linesAlongX =
        std::min(TruncateToInt(gridWidth / step), kMaxGridLinesPerDirection - 1) + 1;
    const int total = linesAlongZ + linesAlongX;

    std::vector<gfx::Vector3> vertices;
    vertices.reserve(static_cast<std::size_t>(total) * 2);
    // Two vertices per line for the line list; these lines run from z = -width to 0 at each x.
    for (int k = 0; k < linesAlongZ; ++k) {
        const float x = static_cast<float>(k) * step;
        vertices.push_back({x, 0.0f, -gridWidth});
        vertices.push_back({x, 0.0f, 0.0f});
    }
    // These lines run from x 0 to length and step toward negative z, so the grid covers x in [0,
    // length] and z in [-width, 0].
    for (int k = 0; k < linesAlongX; ++k) {
        const float z = -static_cast<float>(k) * step;
        vertices.push_back({0.0f, 0.0f, z});
        vertices.push_back({gridLength, 0.0f, z});
    }
    m_gridBuffer = CreateFilledBuffer(
        vertices.data(), static_cast<uint32_t>(vertices.size()) * kGridVertexStride, gfx::kFvfXyz);
    if (m_gridBuffer == nullptr) {
        ShowMessage("Set Grid error!", PromptButtons::Ok, PromptIcon::Error);
        return 0;
    }
    // The count is set only once the buffer exists; it counts lines, which is the primitive count
    // DrawGrid passes for a line list.
    m_gridLineCount = total;
    return 1;
}

// Draws only when the grid is shown, a buffer is built and a device exists; texture stage 0 is
// cleared so no texture left by an earlier draw tints the lines.
void CD3DEngine::DrawGrid(draw::COLORREF gridColor) {
    if (m_gridShown == 0 || m_gridLineCount == 0 || m_gridBuffer == nullptr || !m_device) {
        return;
    }
    gfx::Device& device = *m_device;
    device.SetTransform(gfx::TransformType::World, m_gridWorld);
    device.SetTexture(0, nullptr);
    SetMaterialEmissive(m_gridMaterial, gridColor, 1.0f);
    device.SetMaterial(m_gridMaterial);
    device.SetStreamSource(0, m_gridBuffer, 0, kGridVertexStride);
    device.SetFVF(gfx::kFvfXyz);
    // Lines on the floor must not hide what stands on it.
    device.SetRenderState(RenderState::ZWriteEnable, 0);
    device.DrawPrimitive(gfx::PrimitiveType::LineList, 0, static_cast<uint32_t>(m_gridLineCount));
    // Depth writes are turned back on for whatever draws next.
    device.SetRenderState(RenderState::ZWriteEnable, 1);
}

// The pointer must not be null. The material is rebuilt from scratch with the settings' colour as
// emissive and alpha 1 in each component; the buffer is left for BuildGrid.
void CD3DEngine::SetGridSettings(const GridSettings* settings) {
    m_gridSettings = *settings;
    m_gridMaterial = gfx::Material();
    m_gridMaterial.emissive = {settings->red, settings->green, settings->blue, 1.0f};
    m_gridMaterial.diffuse.a = 1.0f;
    m_gridMaterial.ambient.a = 1.0f;
    m_gridMaterial.specular.a = 1.0f;
}

GridSettings* CD3DEngine::GetGridSettings(GridSettings* out) const {
    *out = m_gridSettings;
    return out;
}

// Releases before creating, so a second call, as ReplaceDevice makes, replaces the buffers. The
// prism's vertices carry a position, a normal and one texture coordinate, matching the flags
// given.
void CD3DEngine::CreateOverlayBuffers() {
    if (!m_device) {
        return;
    }
    ReleaseBuffer(m_overlayLineBuffer);
    ReleaseBuffer(m_overlayShapeBuffer);
    // A unit line along +x, as the prism: selection boxes stretch both along
    // x to the length of an edge.
    const gfx::Vector3 line[2] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    m_overlayLineBuffer = CreateFilledBuffer(line, sizeof(line), gfx::kFvfXyz);
    const auto prism = BuildOverlayPrism();
    m_overlayShapeBuffer = CreateFilledBuffer(prism.data(), sizeof(prism),
                                              gfx::kFvfXyz | gfx::kFvfNormal | gfx::kFvfTex1);
}

// A fixed set-up with X8R8G8B8 and D16, no multisampling and no format probing: the hardware type
// first, then the reference type, both with hardware vertex processing. Unlike CreateDevice, a
// failure returns 0 with no message and no exit.
int CD3DEngine::CreatePreviewDevice(gfx::RenderContext* window) {
    if (!m_adapter && !CreateDirect3D(*window)) {
        return 0;
    }
    m_presentParameters = gfx::PresentParameters();
    gfx::PresentParameters& params = m_presentParameters;
    params.backBufferWidth = kBackBufferWidth;
    params.backBufferHeight = kBackBufferHeight;
    params.backBufferFormat = Format::X8R8G8B8;
    params.deviceWindow = window;
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = Format::D16;
    m_deviceType = gfx::DeviceType::Hal;
    if (!TryCreateDevice(window, gfx::kCreateHardwareVertexProcessing)) {
        m_deviceType = gfx::DeviceType::Ref;
        if (!TryCreateDevice(window, gfx::kCreateHardwareVertexProcessing)) {
            return 0;
        }
    }
    SetDefaultRenderStates();
    return 1;
}

// Adds a mid-grey ambient of (80, 80, 80) and light 0, enabled, on top of the preview device's
// default states.
int CD3DEngine::CreateForWindow(gfx::RenderContext* window) {
    if (CreatePreviewDevice(window) == 0) {
        return 0;
    }
    SetAmbientColor(80, 80, 80);
    const gfx::Light light = gfx::PreviewModelLight();
    m_device->SetLight(0, light);
    m_device->LightEnable(0, true);
    return 1;
}

// Buffers go before the device that made them, then the adapter, so a later CreateDevice makes a
// new adapter.
void CD3DEngine::ReleaseAll() {
    ReleaseBuffer(m_overlayLineBuffer);
    ReleaseBuffer(m_overlayShapeBuffer);
    ReleaseBuffer(m_gridBuffer);
    m_device.reset();
    m_adapter.reset();
}

// Unsigned subtraction keeps a wrapped counter correct: A 5 and B 4294967291 give 10 ms, so 100
// frames a second. Gaps over a second give 0.
uint32_t CD3DEngine::GetFrameRate() const {
    const uint32_t elapsed = m_tickCountA - m_tickCountB;
    return elapsed == 0 ? 1000 : 1000 / elapsed;
}
