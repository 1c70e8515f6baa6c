/*
 * Implements a fixed-function rendering device on an OpenGL compatibility context. Render states,
 * transforms, lights, material, texture stages and samplers are recorded in members. Render
 * states, sampler settings and the viewport go to GL at once; the rest are marked dirty, and
 * PrepareDraw sends them before the next draw. Draws go into an offscreen RenderTarget, which
 * Present copies into the window's framebuffer before swapping. GL work first calls Activate to
 * make the window's context current; if that fails, setters still record their values and draws
 * return kOk without drawing. The depth-stencil buffer can be deferred, which means whole clears
 * only record values and the buffer is made when a draw or a partial clear needs it.
 */
#include "platform/gfx/Device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <new>
#include <type_traits>

#include "platform/gfx/DepthStencilReach.h"
#include "platform/gfx/FormatSupport.h"
#include "platform/gfx/GLErrors.h"
#include "platform/gfx/GLStateMap.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/RenderContext.h"
#include "platform/gfx/RenderTarget.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/gfx/VertexLayout.h"
#include "platform/image/BmpWriter.h"

namespace gfx {

namespace {

// Every render state the device acts on, in the order a full state is sent.
constexpr RenderState kAppliedStates[] = {
    RenderState::ZEnable,
    RenderState::FillMode,
    RenderState::ShadeMode,
    RenderState::ZWriteEnable,
    RenderState::AlphaTestEnable,
    RenderState::AlphaFunc,
    RenderState::SrcBlend,
    RenderState::CullMode,
    RenderState::ZFunc,
    RenderState::AlphaBlendEnable,
    RenderState::StencilEnable,
    RenderState::StencilWriteMask,
    RenderState::Lighting,
    RenderState::Ambient,
    RenderState::LocalViewer,
    RenderState::NormalizeNormals,
    RenderState::ClipPlaneEnable,
    RenderState::MultisampleAntialias,
    RenderState::MultisampleMask,
    RenderState::ColorWriteEnable,
    RenderState::AntialiasedLineEnable,
    RenderState::DepthBias,
    RenderState::DepthClipEnable,
};

// Lets each state case below switch a GL capability with one call instead of an if/else.
void Enable(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Hands GL the colour as a float array starting at r, so the code relies on r, g, b and a lying
// next to each other in that order.
const GLfloat* Floats(const ColorValue& color) {
    return &color.r;
}

// GL reads these 16 floats column by column, so a matrix stored by rows arrives transposed; the
// model-view setup in PrepareDraw depends on this.
const GLfloat* Floats(const Matrix& matrix) {
    return &matrix.m[0][0];
}

// While a buffer is bound to GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER, GL reads the pointer
// argument as a byte offset into that buffer. This builds that pointer form, so offset 24 becomes
// the pointer value 24.
const void* BufferOffset(uint64_t offset) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
}

// Takes the new reference before dropping the old one, so that binding the
// bound object again cannot free it.
template <typename T>
void Rebind(T*& slot, std::type_identity_t<T>* object) {
    // Passing null only releases what the slot held, which is how ReleaseBindings empties the
    // slots.
    if (object != nullptr) {
        object->AddRef();
    }
    if (slot != nullptr) {
        slot->Release();
    }
    slot = object;
}

// What a getter copies out; no place to copy to is an invalid call.
template <typename T>
Result CopyOut(const T& value, T* out) {
    if (out == nullptr) {
        return kErrInvalidCall;
    }
    *out = value;
    return kOk;
}

}  // namespace

// The out pointer is cleared before anything else, so a caller sees null after any failure. The
// device is passed as the first constructor argument, followed by the given arguments. Only
// std::bad_alloc is caught; other exceptions from the constructor pass through.
template <typename T, typename... Args>
Result Device::CreateResource(T** resource, Args... args) {
    *resource = nullptr;
    if (!Activate()) {
        return kErrDeviceLost;
    }
    try {
        *resource = new T(this, args...);
    } catch (const std::bad_alloc&) {
        return kErrOutOfMemory;
    }
    return kOk;
}

// Validates the arguments, then builds the device in a fixed order. The back buffer is made first,
// because InitGL binds its framebuffer. SetDefaultState runs last, because it reads m_params (the
// viewport size) and m_caps (anisotropy and clip plane limits). If any step fails, the half-built
// device is freed with its unique_ptr and *device stays empty.
Result Device::Create(DeviceType type, RenderContext* focusWindow, uint32_t behaviorFlags,
                      PresentParameters* params, std::unique_ptr<Device>* device) {
    if (device == nullptr || params == nullptr) {
        return kErrInvalidCall;
    }
    // Cleared before any check, so every failure below leaves the caller with no device.
    device->reset();
    // A window given in the parameters takes precedence over the focus window.
    RenderContext* window = params->deviceWindow != nullptr ? params->deviceWindow : focusWindow;
    // Exactly one processing flag must be set. For example, software together with hardware gives
    // a masked value that equals none of the three, so the call is invalid.
    const uint32_t processing =
        behaviorFlags & (kCreateSoftwareVertexProcessing | kCreateHardwareVertexProcessing |
                         kCreateMixedVertexProcessing);
    const bool oneProcessingMode = processing == kCreateSoftwareVertexProcessing ||
                                   processing == kCreateHardwareVertexProcessing ||
                                   processing == kCreateMixedVertexProcessing;
    if (window == nullptr || !oneProcessingMode ||
        (type != DeviceType::Hal && type != DeviceType::Ref)) {
        return kErrInvalidCall;
    }
    // The context must be current before any GL work below, including the capability query and
    // InitGL.
    if (!window->MakeCurrent() || !ContextCanHostDevice()) {
        return kErrNotAvailable;
    }
    std::unique_ptr<Device> created(new Device(window));
    const Result result = created->CreateBackBuffer(params);
    if (Failed(result)) {
        return result;
    }
    // Caps are queried only once the back buffer exists; InitGL and SetDefaultState then use them.
    created->m_caps = QueryContextCaps(type);
    created->InitGL();
    created->SetDefaultState();
    *device = std::move(created);
    return kOk;
}

Device::Device(RenderContext* window) : m_context(window) {}

// Teardown has to make the context current first, because GL names can only be deleted with it.
// Activate runs once and its answer decides every GL deletion below.
Device::~Device() {
    const bool current = Activate();
    // Drops the references held by the texture, stream and index slots before the registered
    // resources are detached.
    ReleaseBindings();
    // Whatever is still referenced outlives the device with its CPU copy.
    for (Resource* resource : m_resources) {
        if (current) {
            resource->DestroyGL();
        }
        // Clears the resource's back-pointer, so nothing in the resource can reach the deleted
        // device through it.
        resource->m_device = nullptr;
    }
    m_resources.clear();
    if (current) {
        // The samplers and the white texture are plain GL names that the device owns outright.
        glDeleteSamplers(static_cast<GLsizei>(m_samplers.size()), m_samplers.data());
        glDeleteTextures(1, &m_whiteTexture);
        // The back buffer is destroyed while the context is still current, and framebuffer 0 then
        // rebinds the window's own framebuffer.
        m_target.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        // Without its context the GL names cannot be deleted.
        static_cast<void>(m_target.release());
    }
}

bool Device::Activate() {
    // Within a scene nothing else draws, so the context found current once
    // stays current; asking again on every call costs a system call each.
    if (m_inScene && m_sceneContextCurrent) {
        return true;
    }
    // IsCurrent is asked first, so MakeCurrent runs only when another context is current.
    const bool current = m_context->IsCurrent() || m_context->MakeCurrent();
    // The cache is set only inside a scene. BeginScene and EndScene reset it, so the first call in
    // each scene checks the context for real.
    m_sceneContextCurrent = m_inScene && current;
    return current;
}

void Device::RegisterResource(Resource* resource) {
    m_resources.insert(resource);
}

void Device::UnregisterResource(Resource* resource) {
    m_resources.erase(resource);
    // A texture's GL name may come back for a new texture, which the units
    // must then bind afresh.
    m_appliedUnits = AppliedTextureUnits{};
}

// Fills in the back buffer size, validates the formats and the sample count, and replaces m_target
// only on success. A failed Reset therefore keeps the old buffer. Errors are split in two: a
// malformed request gives kErrInvalidCall, and something the GL context cannot provide gives
// kErrNotAvailable.
Result Device::CreateBackBuffer(PresentParameters* params) {
    // A zero size takes the window's size, at least 1, and is written back into params so the
    // caller sees the size that was chosen. For example, a window of 0 by 0 gives 1 by 1.
    if (params->backBufferWidth == 0) {
        params->backBufferWidth = static_cast<uint32_t>(std::max(m_context->WindowWidth(), 1));
    }
    if (params->backBufferHeight == 0) {
        params->backBufferHeight = static_cast<uint32_t>(std::max(m_context->WindowHeight(), 1));
    }
    // A zero from the format mapping is treated as an unusable format. The depth format is mapped
    // only when an auto depth-stencil is requested, and 0 means there is no depth buffer.
    const unsigned color = ColorFormatToGL(params->backBufferFormat);
    const unsigned depth =
        params->enableAutoDepthStencil ? DepthFormatToGL(params->autoDepthStencilFormat) : 0;
    const uint32_t samples = params->multiSampleType;
    // A sample count of exactly 1, or above 16, is invalid; 0 passes. Each side is capped at
    // 16384.
    if (color == 0 || samples == 1 || samples > 16 || params->backBufferWidth > 16384 ||
        params->backBufferHeight > 16384) {
        return kErrInvalidCall;
    }
    if ((params->enableAutoDepthStencil && depth == 0) || !IsSampleCountSupported(color, samples) ||
        (depth != 0 && !IsSampleCountSupported(depth, samples))) {
        return kErrNotAvailable;
    }
    auto target =
        RenderTarget::Create(static_cast<int>(params->backBufferWidth),
                             static_cast<int>(params->backBufferHeight), color, depth, samples);
    if (!target) {
        // Clears the errors left by the failed creation, so a later DrainGLErrors call, such as
        // the one in Present, does not report them.
        DrainGLErrors();
        return kErrNotAvailable;
    }
    m_target = std::move(target);
    // Stored only after success, with the filled-in sizes, for the viewport, clear and pixel code
    // to use.
    m_params = *params;
    return kOk;
}

// One-time GL setup for the new context. Clip-space z from 0 to 1 maps straight to depth, which
// matches the viewport's minZ and maxZ range. Clockwise triangles face front.
void Device::InitGL() {
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glFrontFace(GL_CW);
    // Flat shading takes the first vertex's colour.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    // Keeps specular light out of the texture stages, so it is added after texturing.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    // Colour material starts off; PrepareDraw switches it and tracks its state in
    // m_colorMaterialOn.
    glDisable(GL_COLOR_MATERIAL);
    // glGetGraphicsResetStatus, used in TestCooperativeLevel, exists only with GL 4.5 or this
    // extension. libepoxy reports version 4.5 as 45.
    m_canQueryReset = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_KHR_robustness");
    GLint units = 1;
    // The count of fixed-function units is clamped to 1..kMaxTextureStages. A driver that reports
    // 0 still gets one unit.
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    m_unitCount = std::clamp(units, 1, static_cast<GLint>(kMaxTextureStages));
    // A sampler object is made for every slot, but only the first m_unitCount are bound, with unit
    // i getting sampler i.
    glGenSamplers(static_cast<GLsizei>(m_samplers.size()), m_samplers.data());
    for (int unit = 0; unit < m_unitCount; ++unit) {
        glBindSampler(static_cast<GLuint>(unit), m_samplers[static_cast<size_t>(unit)]);
    }
    // A 1x1 opaque white texture with a single level, so it is complete without mipmaps. It is
    // handed to ApplyTextureStages.
    const uint32_t white = 0xFFFFFFFF;
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    BindBackBuffer();
}

void Device::BindBackBuffer() {
    // Someone else drawing with the context may have left another
    // framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, m_target->Framebuffer());
}

// Empties every binding slot and releases each reference it held.
void Device::ReleaseBindings() {
    for (Texture*& texture : m_textures) {
        Rebind(texture, nullptr);
    }
    Rebind(m_streamSource, nullptr);
    Rebind(m_indices, nullptr);
}

// Returns all recorded state to its defaults and sends it to GL. States not set here stay 0.
void Device::SetDefaultState() {
    m_renderStates.fill(0);
    auto set = [this](RenderState state, uint32_t value) {
        m_renderStates[static_cast<uint32_t>(state)] = value;
    };
    set(RenderState::ZEnable, m_params.enableAutoDepthStencil ? 1 : 0);
    set(RenderState::FillMode, kFillSolid);
    set(RenderState::ShadeMode, kShadeGouraud);
    set(RenderState::ZWriteEnable, 1);
    set(RenderState::SrcBlend, kBlendOne);
    set(RenderState::DestBlend, kBlendZero);
    set(RenderState::CullMode, kCullCcw);
    set(RenderState::ZFunc, kCmpLessEqual);
    set(RenderState::AlphaFunc, kCmpAlways);
    set(RenderState::StencilFail, kStencilOpKeep);
    set(RenderState::StencilZFail, kStencilOpKeep);
    set(RenderState::StencilPass, kStencilOpKeep);
    set(RenderState::StencilFunc, kCmpAlways);
    set(RenderState::StencilMask, 0xFFFFFFFF);
    set(RenderState::StencilWriteMask, 0xFFFFFFFF);
    set(RenderState::TextureFactor, 0xFFFFFFFF);
    set(RenderState::Lighting, 1);
    set(RenderState::ColorVertex, 1);
    set(RenderState::LocalViewer, 1);
    set(RenderState::MultisampleAntialias, 1);
    set(RenderState::MultisampleMask, 0xFFFFFFFF);
    set(RenderState::ColorWriteEnable, 0xF);
    set(RenderState::CcwStencilFail, kStencilOpKeep);
    set(RenderState::CcwStencilZFail, kStencilOpKeep);
    set(RenderState::CcwStencilPass, kStencilOpKeep);
    set(RenderState::CcwStencilFunc, kCmpAlways);
    set(RenderState::DepthClipEnable, 1);

    // Stage 0 modulates its colour and selects its alpha from the first argument, and the other
    // stages start disabled. Stage i reads texture coordinate set i.
    for (uint32_t i = 0; i < kMaxTextureStages; ++i) {
        TextureStageSettings stage;
        stage.colorOp = i == 0 ? kTopModulate : kTopDisable;
        stage.alphaOp = i == 0 ? kTopSelectArg1 : kTopDisable;
        stage.texCoordIndex = i;
        m_stages[i] = stage;
        m_samplerSettings[i] = SamplerSettings();
    }
    m_world = MatrixIdentity();
    m_view = MatrixIdentity();
    m_projection = MatrixIdentity();
    m_lights.Clear();
    m_material = Material();
    m_clipPlanes.fill(Plane());
    // The viewport covers the whole back buffer, with depths from 0 to 1.
    m_viewport = {0, 0, m_params.backBufferWidth, m_params.backBufferHeight, 0.0f, 1.0f};
    m_fvf = 0;

    // Only these states are sent. The others reach GL through grouped cases in ApplyRenderState:
    // AlphaFunc also sends AlphaRef, SrcBlend sends DestBlend, and StencilEnable sends the whole
    // stencil set. SpecularEnable and TextureFactor only mark state dirty, and the flags below do
    // the same work.
    for (RenderState state : kAppliedStates) {
        ApplyRenderState(state);
    }
    for (uint32_t i = 0; i < kMaxTextureStages; ++i) {
        // Every sampler object is set, bound or not, so a unit that is bound later holds the
        // defaults.
        m_samplerSettings[i].ApplyTo(m_samplers[i], m_caps.maxAnisotropy);
    }
    ApplyViewport();
    // Forces the next PrepareDraw to send the matrices, lights, clip planes, material and texture
    // stages again.
    m_projectionDirty = m_modelViewDirty = m_eyeSpaceDirty = true;
    m_materialDirty = m_stagesDirty = true;
    // Forgets what the units hold, so ApplyTextureStages binds everything afresh.
    m_appliedUnits = AppliedTextureUnits{};
}

// Sends one recorded state to GL. Where GL takes two states in one call, the case reads both from
// the array, so setting either one sends the pair. States with no case here, such as ColorVertex,
// are read only at draw time.
void Device::ApplyRenderState(RenderState state) {
    const uint32_t value = State(state);
    switch (state) {
        case RenderState::ZEnable:
            Enable(GL_DEPTH_TEST, value != 0);
            break;
        case RenderState::FillMode:
            glPolygonMode(GL_FRONT_AND_BACK, FillModeToGL(value));
            break;
        case RenderState::ShadeMode:
            glShadeModel(value == kShadeFlat ? GL_FLAT : GL_SMOOTH);
            break;
        case RenderState::ZWriteEnable:
            glDepthMask(value != 0 ? GL_TRUE : GL_FALSE);
            break;
        case RenderState::AlphaTestEnable:
            Enable(GL_ALPHA_TEST, value != 0);
            break;
        case RenderState::AlphaRef:
        case RenderState::AlphaFunc:
            // Only the low 8 bits of the reference count, scaled to 0..1. For example, 0x80
            // becomes 128/255, about 0.502.
            glAlphaFunc(CmpToGL(State(RenderState::AlphaFunc)),
                        static_cast<GLfloat>(State(RenderState::AlphaRef) & 0xFF) / 255.0f);
            break;
        case RenderState::SrcBlend:
        case RenderState::DestBlend:
            glBlendFunc(BlendToGL(State(RenderState::SrcBlend)),
                        BlendToGL(State(RenderState::DestBlend)));
            break;
        case RenderState::CullMode:
            // Front faces are clockwise, so culling clockwise faces culls
            // the front.
            Enable(GL_CULL_FACE, value != kCullNone);
            // With the default kCullCcw, the back faces are culled.
            glCullFace(value == kCullCw ? GL_FRONT : GL_BACK);
            break;
        case RenderState::ZFunc:
            glDepthFunc(CmpToGL(value));
            break;
        case RenderState::AlphaBlendEnable:
            Enable(GL_BLEND, value != 0);
            break;
        case RenderState::SpecularEnable:
            m_materialDirty = true;
            break;
        case RenderState::StencilEnable:
        case RenderState::StencilFail:
        case RenderState::StencilZFail:
        case RenderState::StencilPass:
        case RenderState::StencilFunc:
        case RenderState::StencilRef:
        case RenderState::StencilMask:
        case RenderState::TwoSidedStencilMode:
        case RenderState::CcwStencilFail:
        case RenderState::CcwStencilZFail:
        case RenderState::CcwStencilPass:
        case RenderState::CcwStencilFunc:
            ApplyStencil();
            break;
        case RenderState::StencilWriteMask:
            glStencilMask(value);
            break;
        case RenderState::TextureFactor:
            m_stagesDirty = true;
            break;
        case RenderState::Lighting:
            Enable(GL_LIGHTING, value != 0);
            break;
        case RenderState::Ambient: {
            GLfloat ambient[4];
            ColorToFloats(value, ambient);
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
            break;
        }
        case RenderState::LocalViewer:
            glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, value != 0 ? GL_TRUE : GL_FALSE);
            break;
        case RenderState::NormalizeNormals:
            Enable(GL_NORMALIZE, value != 0);
            break;
        case RenderState::ClipPlaneEnable:
            for (uint32_t i = 0; i < kMaxClipPlanes; ++i) {
                // Bit i enables plane i, but only below the supported count. A value of 0b101 with
                // two planes supported enables plane 0 alone.
                Enable(GL_CLIP_PLANE0 + i, i < m_caps.maxUserClipPlanes && ((value >> i) & 1) != 0);
            }
            break;
        case RenderState::MultisampleAntialias:
            Enable(GL_MULTISAMPLE, value != 0);
            break;
        case RenderState::MultisampleMask:
            // An all-ones mask passes every sample, so the mask test is switched off for it. The
            // mask is sent either way.
            Enable(GL_SAMPLE_MASK, value != 0xFFFFFFFF);
            glSampleMaski(0, value);
            break;
        case RenderState::ColorWriteEnable:
            glColorMask((value & kColorWriteRed) != 0, (value & kColorWriteGreen) != 0,
                        (value & kColorWriteBlue) != 0, (value & kColorWriteAlpha) != 0);
            break;
        case RenderState::AntialiasedLineEnable:
            Enable(GL_LINE_SMOOTH, value != 0);
            break;
        case RenderState::DepthBias: {
            // The 32 state bits hold a float.
            const float bias = std::bit_cast<float>(value);
            for (const GLenum mode :
                 {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT}) {
                Enable(mode, bias != 0.0f);
            }
            // GL counts the offset in steps of the depth buffer.
            const int bits = m_target ? m_target->DepthBits() : 0;
            // Scales the bias by 2^bits. A bias of 0.0001 with a 24-bit depth buffer becomes about
            // 1677.7 units. With no target the factor is 1.
            glPolygonOffset(0.0f, bias * std::ldexp(1.0f, bits));
            break;
        }
        case RenderState::DepthClipEnable:
            // Turning depth clipping off is done with depth clamping, so a value of 0 enables
            // GL_DEPTH_CLAMP.
            Enable(GL_DEPTH_CLAMP, value == 0);
            break;
        default:
            break;
    }
}

// Sends the whole stencil test for both faces from the recorded states. The reference and mask are
// shared by both faces.
void Device::ApplyStencil() {
    Enable(GL_STENCIL_TEST, State(RenderState::StencilEnable) != 0);
    const auto ref = static_cast<GLint>(State(RenderState::StencilRef));
    const GLuint mask = State(RenderState::StencilMask);
    glStencilFuncSeparate(GL_FRONT, CmpToGL(State(RenderState::StencilFunc)), ref, mask);
    glStencilOpSeparate(GL_FRONT, StencilOpToGL(State(RenderState::StencilFail)),
                        StencilOpToGL(State(RenderState::StencilZFail)),
                        StencilOpToGL(State(RenderState::StencilPass)));
    // Counter-clockwise faces are the back faces; they have their own test
    // only in two-sided mode.
    const bool twoSided = State(RenderState::TwoSidedStencilMode) != 0;
    // When two-sided mode is off, the back faces read the same states as the front. The two faces
    // then run the same test.
    auto back = [this, twoSided](RenderState ccw, RenderState normal) {
        return State(twoSided ? ccw : normal);
    };
    glStencilFuncSeparate(
        GL_BACK, CmpToGL(back(RenderState::CcwStencilFunc, RenderState::StencilFunc)), ref, mask);
    glStencilOpSeparate(
        GL_BACK, StencilOpToGL(back(RenderState::CcwStencilFail, RenderState::StencilFail)),
        StencilOpToGL(back(RenderState::CcwStencilZFail, RenderState::StencilZFail)),
        StencilOpToGL(back(RenderState::CcwStencilPass, RenderState::StencilPass)));
}

// GL measures the viewport from the bottom edge, so y is flipped. On a 600-high back buffer, a
// viewport with y 100 and height 200 gets a bottom of 600 - 300 = 300.
void Device::ApplyViewport() {
    const auto bottom = static_cast<GLint>(m_params.backBufferHeight) -
                        static_cast<GLint>(m_viewport.y + m_viewport.height);
    glViewport(static_cast<GLint>(m_viewport.x), bottom, static_cast<GLsizei>(m_viewport.width),
               static_cast<GLsizei>(m_viewport.height));
    glDepthRange(m_viewport.minZ, m_viewport.maxZ);
}

void Device::ApplyEyeSpace() {
    // Called with the view matrix loaded: GL keeps light positions and clip
    // planes in eye space, and both are given in world space.
    m_lights.Apply(m_caps.maxActiveLights);
    // Only planes the device supports are sent; the others are left as they are.
    for (uint32_t i = 0; i < m_caps.maxUserClipPlanes; ++i) {
        const Plane& p = m_clipPlanes[i];
        const GLdouble equation[4] = {p.a, p.b, p.c, p.d};
        glClipPlane(GL_CLIP_PLANE0 + i, equation);
    }
}

// Sends the recorded material for both faces.
void Device::ApplyMaterial() {
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, Floats(m_material.diffuse));
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, Floats(m_material.ambient));
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, Floats(m_material.emissive));
    const ColorValue none;
    const bool specular = State(RenderState::SpecularEnable) != 0;
    // Specular is sent only while SpecularEnable is on; otherwise a default-constructed ColorValue
    // is sent.
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, Floats(specular ? m_material.specular : none));
    // GL accepts shininess only in 0..128, so the power is clamped to that range.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m_material.power, 0.0f, 128.0f));
}

// Polls GL for a context reset only when it can and when no loss is known yet. Once m_contextLost
// is set it stays set, so every later call reports Lost.
Result Device::TestCooperativeLevel() {
    if (!m_contextLost && m_canQueryReset && Activate() &&
        glGetGraphicsResetStatus() != GL_NO_ERROR) {
        m_contextLost = true;
    }
    if (m_contextLost) {
        m_lossState = LossState::Lost;
    }
    switch (m_lossState) {
        case LossState::Ok:
            return kOk;
        case LossState::Lost:
            return kErrDeviceLost;
        case LossState::NotReset:
            return kErrDeviceNotReset;
    }
    // Reached only for a value outside the three states.
    return kErrDeviceLost;
}

// A resettable loss can be cleared by Reset. A plain loss cannot, because Reset refuses it.
void Device::MarkLost(bool resettable) {
    m_lossState = resettable ? LossState::NotReset : LossState::Lost;
}

// Rebuilds the back buffer from new parameters, remakes the GL object of every registered
// resource, and returns all state to its defaults as at creation. Any open scene is ended.
Result Device::Reset(PresentParameters* params) {
    if (params == nullptr) {
        return kErrInvalidCall;
    }
    // A lost GL context cannot come back: the device stays lost.
    if (m_contextLost || m_lossState == LossState::Lost) {
        return kErrDeviceLost;
    }
    if (!Activate()) {
        return kErrDeviceLost;
    }
    ReleaseBindings();
    PresentParameters wanted = *params;
    // A null window means the device's own window. Any other window is an invalid call, because
    // the device cannot move to another context.
    if (wanted.deviceWindow == nullptr) {
        wanted.deviceWindow = m_context;
    }
    Result result = kErrInvalidCall;
    if (wanted.deviceWindow == m_context) {
        result = CreateBackBuffer(&wanted);
    }
    if (Failed(result)) {
        // The old back buffer stays; the device waits for a good Reset.
        m_lossState = LossState::NotReset;
        return result;
    }
    *params = wanted;
    // Each resource's GL object is dropped and rebuilt in turn.
    for (Resource* resource : m_resources) {
        resource->DestroyGL();
        resource->RestoreGL();
    }
    // Binds the new target's framebuffer before SetDefaultState sends state.
    BindBackBuffer();
    SetDefaultState();
    m_inScene = false;
    m_lossState = LossState::Ok;
    return kOk;
}

Result Device::GetDeviceCaps(Caps* caps) const {
    return CopyOut(m_caps, caps);
}

int Device::GetBackBufferSamples() const {
    return m_target ? m_target->Samples() : 0;
}

int Device::GetStencilBits() const {
    return m_target ? m_target->StencilBits() : 0;
}

// A nested BeginScene is an invalid call. The cache flag is cleared, so the first Activate in the
// scene really checks the context.
Result Device::BeginScene() {
    if (m_inScene) {
        return kErrInvalidCall;
    }
    m_inScene = true;
    m_sceneContextCurrent = false;
    if (Activate()) {
        BindBackBuffer();
    }
    return kOk;
}

Result Device::EndScene() {
    if (!m_inScene) {
        return kErrInvalidCall;
    }
    m_inScene = false;
    m_sceneContextCurrent = false;
    // The flush pushes the scene's commands to the driver.
    if (Drawing() && Activate()) {
        glFlush();
    }
    return kOk;
}

// Copies the back buffer into the window and swaps. A window of zero size, such as a minimized
// one, skips the copy and the swap, but GL errors are still checked.
Result Device::Present() {
    if (!Drawing() || !Activate()) {
        return kErrDeviceLost;
    }
    const int width = m_context->WindowWidth();
    const int height = m_context->WindowHeight();
    if (width > 0 && height > 0) {
        m_target->ShowIn(m_context->WindowFramebuffer(), width, height);
        // After ShowIn, the recorded states are sent again, so GL matches them for the next scene.
        ApplyStatesAfterShow();
        m_context->SwapBuffers();
    }
    // A context loss found here is permanent: TestCooperativeLevel and Reset report Lost from now
    // on.
    if (DrainGLErrors() == GLErrorState::ContextLost) {
        m_contextLost = true;
        m_lossState = LossState::Lost;
        return kErrDeviceLost;
    }
    return kOk;
}

// Sends these states and the viewport again from the recorded values.
void Device::ApplyStatesAfterShow() {
    for (RenderState state :
         {RenderState::ZEnable, RenderState::StencilEnable, RenderState::AlphaBlendEnable,
          RenderState::CullMode, RenderState::FillMode, RenderState::AlphaTestEnable,
          RenderState::ClipPlaneEnable, RenderState::ColorWriteEnable}) {
        ApplyRenderState(state);
    }
    ApplyViewport();
}

// Flags must be non-zero and use only the three known bits. A depth clear needs a depth buffer,
// and a stencil clear needs stencil bits. These checks run before the Drawing check, so a bad call
// is reported even when nothing is drawn.
Result Device::Clear(uint32_t flags, Color color, float z, uint32_t stencil) {
    if (flags == 0 || (flags & ~(kClearTarget | kClearZBuffer | kClearStencil)) != 0 ||
        ((flags & kClearZBuffer) != 0 && !m_target->HasDepth()) ||
        ((flags & kClearStencil) != 0 && m_target->StencilBits() == 0)) {
        return kErrInvalidCall;
    }
    if (!Drawing() || !Activate()) {
        return kOk;
    }
    BindBackBuffer();
    // Clearing reaches the viewport only, and ignores the write masks.
    const bool partial = m_viewport.x != 0 || m_viewport.y != 0 ||
                         m_viewport.width != m_params.backBufferWidth ||
                         m_viewport.height != m_params.backBufferHeight;
    // A deferred depth-stencil buffer cleared whole only keeps the values;
    // one cleared in part must exist first.
    if ((flags & (kClearZBuffer | kClearStencil)) != 0 && m_target->IsDepthStencilDeferred()) {
        if (partial) {
            MakeDepthStencil();
        } else {
            m_target->RecordDepthStencilClear((flags & kClearZBuffer) != 0,
                                              std::clamp(z, 0.0f, 1.0f),
                                              (flags & kClearStencil) != 0, stencil);
            // The deferred buffer has recorded the values, so GL clears only the colour, if it was
            // asked for.
            flags &= kClearTarget;
        }
    }
    GLbitfield mask = 0;
    if ((flags & kClearTarget) != 0) {
        GLfloat rgba[4];
        ColorToFloats(color, rgba);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        // The write masks are opened so the clear reaches every channel. The three
        // ApplyRenderState calls after glClear restore them from the recorded states.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & kClearZBuffer) != 0) {
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & kClearStencil) != 0) {
        glClearStencil(static_cast<GLint>(stencil));
        glStencilMask(0xFFFFFFFF);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        // The same bottom-edge flip as ApplyViewport.
        glScissor(static_cast<GLint>(m_viewport.x),
                  static_cast<GLint>(m_params.backBufferHeight) -
                      static_cast<GLint>(m_viewport.y + m_viewport.height),
                  static_cast<GLsizei>(m_viewport.width), static_cast<GLsizei>(m_viewport.height));
    }
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
    ApplyRenderState(RenderState::ColorWriteEnable);
    ApplyRenderState(RenderState::ZWriteEnable);
    ApplyRenderState(RenderState::StencilWriteMask);
    return kOk;
}

// The sums are taken in 64 bits, so x + width cannot wrap. For example, x 0xFFFFFFFF with width 2
// gives 4294967297 and is rejected. The depth range check is negated, so a NaN in minZ or maxZ
// fails too.
Result Device::SetViewport(const Viewport& viewport) {
    if (viewport.width == 0 || viewport.height == 0 ||
        static_cast<uint64_t>(viewport.x) + viewport.width > m_params.backBufferWidth ||
        static_cast<uint64_t>(viewport.y) + viewport.height > m_params.backBufferHeight ||
        !(viewport.minZ >= 0.0f && viewport.minZ <= 1.0f && viewport.maxZ >= 0.0f &&
          viewport.maxZ <= 1.0f)) {
        return kErrInvalidCall;
    }
    m_viewport = viewport;
    // The viewport is recorded even without the context; it reaches GL the next time it is
    // applied.
    if (Activate()) {
        ApplyViewport();
    }
    return kOk;
}

Result Device::GetViewport(Viewport* viewport) const {
    return CopyOut(m_viewport, viewport);
}

// Every call is logged, including one that turns out invalid.
Result Device::SetRenderState(RenderState state, uint32_t value) {
    LogCall(DeviceCall::State(state, value));
    const auto index = static_cast<uint32_t>(state);
    if (index >= kRenderStateCount) {
        return kErrInvalidCall;
    }
    // Inside a scene the context stays current, so GL already holds the
    // value: sending it again before every draw costs the driver's time.
    if (m_renderStates[index] == value && m_inScene && m_sceneContextCurrent) {
        return kOk;
    }
    // The value is recorded even when the context cannot be made current; it reaches GL the next
    // time this state is applied.
    m_renderStates[index] = value;
    if (Activate()) {
        ApplyRenderState(state);
    }
    return kOk;
}

Result Device::GetRenderState(RenderState state, uint32_t* value) const {
    const auto index = static_cast<uint32_t>(state);
    if (index >= kRenderStateCount) {
        return kErrInvalidCall;
    }
    return CopyOut(m_renderStates[index], value);
}

// A type the stage does not know makes Get fail, and the call is invalid. A changed value only
// marks the stages dirty, and PrepareDraw sends them.
Result Device::SetTextureStageState(uint32_t stage, TextureStageState type, uint32_t value) {
    LogCall(DeviceCall::StageState(stage, type, value));
    uint32_t old = 0;
    if (stage >= kMaxTextureStages || !m_stages[stage].Get(type, &old)) {
        return kErrInvalidCall;
    }
    if (old != value) {
        m_stages[stage].Set(type, value);
        m_stagesDirty = true;
    }
    return kOk;
}

Result Device::GetTextureStageState(uint32_t stage, TextureStageState type, uint32_t* value) const {
    if (stage >= kMaxTextureStages || !m_stages[stage].Get(type, value)) {
        return kErrInvalidCall;
    }
    return kOk;
}

// Sampler objects keep their state whether or not they are bound, so the change is sent at once
// instead of being deferred.
Result Device::SetSamplerState(uint32_t sampler, SamplerState type, uint32_t value) {
    if (sampler >= kMaxTextureStages || !m_samplerSettings[sampler].Set(type, value)) {
        return kErrInvalidCall;
    }
    if (Activate()) {
        m_samplerSettings[sampler].ApplyTo(m_samplers[sampler], m_caps.maxAnisotropy);
    }
    return kOk;
}

Result Device::GetSamplerState(uint32_t sampler, SamplerState type, uint32_t* value) const {
    if (sampler >= kMaxTextureStages || !m_samplerSettings[sampler].Get(type, value)) {
        return kErrInvalidCall;
    }
    return kOk;
}

Result Device::SetTransform(TransformType type, const Matrix& matrix) {
    LogCall(DeviceCall::Transform(type));
    switch (type) {
        case TransformType::World:
            m_world = matrix;
            m_modelViewDirty = true;
            return kOk;
        case TransformType::View:
            m_view = matrix;
            // The view matrix also moves lights and clip planes into eye space, so they must be
            // sent again.
            m_modelViewDirty = m_eyeSpaceDirty = true;
            return kOk;
        case TransformType::Projection:
            m_projection = matrix;
            m_projectionDirty = true;
            return kOk;
    }
    return kErrInvalidCall;
}

Result Device::GetTransform(TransformType type, Matrix* matrix) const {
    switch (type) {
        case TransformType::World:
            return CopyOut(m_world, matrix);
        case TransformType::View:
            return CopyOut(m_view, matrix);
        case TransformType::Projection:
            return CopyOut(m_projection, matrix);
    }
    return kErrInvalidCall;
}

Result Device::SetLight(uint32_t index, const Light& light) {
    const Result result = m_lights.Set(index, light);
    // Only a successful Set marks eye space dirty, and a dirty mark already set stays.
    m_eyeSpaceDirty = m_eyeSpaceDirty || Succeeded(result);
    return result;
}

Result Device::GetLight(uint32_t index, Light* light) const {
    return m_lights.Get(index, light);
}

Result Device::LightEnable(uint32_t index, bool enable) {
    m_lights.Enable(index, enable);
    m_eyeSpaceDirty = true;
    return kOk;
}

Result Device::GetLightEnable(uint32_t index, bool* enable) const {
    return m_lights.IsEnabled(index, enable);
}

Result Device::SetMaterial(const Material& material) {
    // The comparison is byte by byte, so an identical material does not resend anything, while 0.0
    // and -0.0 count as different.
    if (std::memcmp(&m_material, &material, sizeof(Material)) != 0) {
        m_material = material;
        m_materialDirty = true;
    }
    return kOk;
}

Result Device::GetMaterial(Material* material) const {
    return CopyOut(m_material, material);
}

Result Device::SetClipPlane(uint32_t index, const Plane& plane) {
    if (index >= m_caps.maxUserClipPlanes) {
        return kErrInvalidCall;
    }
    // Planes are kept in world space and sent by ApplyEyeSpace at the next draw.
    m_clipPlanes[index] = plane;
    m_eyeSpaceDirty = true;
    return kOk;
}

Result Device::GetClipPlane(uint32_t index, Plane* plane) const {
    if (index >= m_caps.maxUserClipPlanes) {
        return kErrInvalidCall;
    }
    return CopyOut(m_clipPlanes[index], plane);
}

Result Device::CreateVertexBuffer(uint32_t length, uint32_t /*usage*/, uint32_t fvf, Pool /*pool*/,
                                  VertexBuffer** buffer) {
    if (buffer == nullptr || length == 0) {
        return kErrInvalidCall;
    }
    // The usage and pool arguments play no part in the buffer.
    return CreateResource(buffer, length, fvf);
}

Result Device::CreateIndexBuffer(uint32_t length, uint32_t /*usage*/, Format format, Pool /*pool*/,
                                 IndexBuffer** buffer) {
    if (buffer == nullptr || length == 0 ||
        (format != Format::Index16 && format != Format::Index32)) {
        return kErrInvalidCall;
    }
    return CreateResource(buffer, length, format);
}

Result Device::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t /*usage*/,
                             Format format, Pool /*pool*/, Texture** texture) {
    if (texture == nullptr) {
        return kErrInvalidCall;
    }
    *texture = nullptr;
    // A level count of 0 asks for the whole chain. A count above the whole chain is invalid.
    const uint32_t fullChain = Texture::FullChainLength(width, height);
    if (width == 0 || height == 0 || width > m_caps.maxTextureWidth ||
        height > m_caps.maxTextureHeight || levels > fullChain ||
        (format != Format::A8R8G8B8 && format != Format::X8R8G8B8)) {
        return kErrInvalidCall;
    }
    return CreateResource(texture, width, height, levels == 0 ? fullChain : levels, format);
}

// Makes a managed texture, copies width × height × 4 bytes from pixels into level 0 in one block,
// and builds the lower levels from it. pixels must hold at least that many bytes.
Result Device::CreateTextureFromPixels(uint32_t width, uint32_t height, const uint32_t* pixels,
                                       uint32_t levels, Format format, Texture** texture) {
    if (pixels == nullptr) {
        return kErrInvalidCall;
    }
    const Result result = CreateTexture(width, height, levels, 0, format, Pool::Managed, texture);
    if (Failed(result)) {
        return result;
    }
    LockedRect locked;
    (*texture)->LockRect(0, &locked, 0);
    std::memcpy(locked.bits, pixels, size_t{width} * height * 4);
    (*texture)->UnlockRect(0);
    (*texture)->GenerateMipSubLevels();
    return kOk;
}

Result Device::SetTexture(uint32_t stage, Texture* texture) {
    LogCall(DeviceCall::Texture(stage, texture != nullptr));
    if (stage >= kMaxTextureStages) {
        return kErrInvalidCall;
    }
    // Setting the texture a stage already holds changes nothing and leaves the stages clean.
    if (m_textures[stage] != texture) {
        Rebind(m_textures[stage], texture);
        m_stagesDirty = true;
    }
    return kOk;
}

Result Device::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset,
                               uint32_t stride) {
    LogCall(DeviceCall::StreamSource(stride));
    // Only stream 0 exists. The offset and stride are checked against the vertex layout at draw
    // time, not here.
    if (stream != 0) {
        return kErrInvalidCall;
    }
    Rebind(m_streamSource, buffer);
    m_streamOffset = offset;
    m_streamStride = stride;
    return kOk;
}

Result Device::SetIndices(IndexBuffer* buffer) {
    Rebind(m_indices, buffer);
    return kOk;
}

Result Device::SetFVF(uint32_t fvf) {
    LogCall(DeviceCall::Fvf(fvf));
    // Decoded at each draw with VertexLayout::FromFvf.
    m_fvf = fvf;
    return kOk;
}

Result Device::GetFVF(uint32_t* fvf) const {
    return CopyOut(m_fvf, fvf);
}

// Makes the real depth-stencil buffer, then sends the depth and stencil write masks again from the
// recorded states.
void Device::MakeDepthStencil() {
    m_target->MakeDepthStencil();
    ApplyRenderState(RenderState::ZWriteEnable);
    ApplyRenderState(RenderState::StencilWriteMask);
}

// While the buffer is still deferred, it holds one known stencil value everywhere. If that value
// fails the stencil test for every fragment and the failing fragments keep it, the draw is skipped
// entirely. In two-sided mode both faces must turn fragments away. Otherwise the front test covers
// both faces, because the back faces use the same states.
bool Device::StencilHidesDraw() const {
    if (!m_target->IsDepthStencilDeferred() || State(RenderState::StencilEnable) == 0) {
        return false;
    }
    auto turnsAway = [this](RenderState func, RenderState fail) {
        return StencilTurnsAwayEveryFragment(State(func), State(RenderState::StencilRef),
                                             State(RenderState::StencilMask), State(fail),
                                             m_target->DeferredStencil(), m_target->StencilBits());
    };
    const bool twoSided = State(RenderState::TwoSidedStencilMode) != 0;
    return turnsAway(RenderState::StencilFunc, RenderState::StencilFail) &&
           (!twoSided || turnsAway(RenderState::CcwStencilFunc, RenderState::CcwStencilFail));
}

// Brings GL up to date for one draw and points the vertex arrays at base with the given stride. A
// deferred depth-stencil buffer is made first if this draw reads or writes it.
void Device::PrepareDraw(const VertexLayout& layout, const uint8_t* base, uint32_t stride) {
    if (m_target->IsDepthStencilDeferred() &&
        DrawReachesDepthStencil(State(RenderState::ZEnable), State(RenderState::ZWriteEnable),
                                State(RenderState::ZFunc), State(RenderState::StencilEnable),
                                m_target->DeferredDepth())) {
        MakeDepthStencil();
    }
    if (layout.transformed) {
        // Positions are render-target pixels: map the viewport onto clip
        // space directly, with no lighting and no user clip planes.
        const float vx = static_cast<float>(m_viewport.x);
        const float vy = static_cast<float>(m_viewport.y);
        const float vw = static_cast<float>(m_viewport.width);
        const float vh = static_cast<float>(m_viewport.height);
        // In column order: x' = 2(x - vx)/vw - 1 and y' = 1 - 2(y - vy)/vh. With viewport 0, 0,
        // 800, 600, pixel (0, 0) goes to (-1, 1), the top left, and (800, 600) goes to (1, -1). z
        // passes through unchanged and w is 1.
        const GLfloat pixels[16] = {2.0f / vw,
                                    0,
                                    0,
                                    0,
                                    0,
                                    -2.0f / vh,
                                    0,
                                    0,
                                    0,
                                    0,
                                    1,
                                    0,
                                    -2.0f * vx / vw - 1.0f,
                                    2.0f * vy / vh + 1.0f,
                                    0,
                                    1};
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(pixels);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Lighting and clip planes are switched off only in GL. FinishDraw sends them again from
        // the recorded states.
        glDisable(GL_LIGHTING);
        for (uint32_t i = 0; i < kMaxClipPlanes; ++i) {
            glDisable(GL_CLIP_PLANE0 + i);
        }
    } else {
        if (m_projectionDirty) {
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(Floats(m_projection));
            glMatrixMode(GL_MODELVIEW);
            m_projectionDirty = false;
        }
        if (m_modelViewDirty || m_eyeSpaceDirty) {
            glMatrixMode(GL_MODELVIEW);
            // Row vectors: v * World * View, which GL reads as View^T * World^T.
            glLoadMatrixf(Floats(m_view));
            // Must run between the view load and the world multiply, so that lights and planes are
            // transformed by the view alone.
            if (m_eyeSpaceDirty) {
                ApplyEyeSpace();
                m_eyeSpaceDirty = false;
            }
            glMultMatrixf(Floats(m_world));
            m_modelViewDirty = false;
        }
    }
    if (m_materialDirty) {
        ApplyMaterial();
        m_materialDirty = false;
    }
    const bool lighting = !layout.transformed && State(RenderState::Lighting) != 0;
    // Vertex colours drive the material only for lit draws whose vertices carry a diffuse colour
    // while ColorVertex is on. The tracked flag avoids sending the same enable again.
    const bool colorMaterial =
        lighting && layout.diffuseOffset >= 0 && State(RenderState::ColorVertex) != 0;
    if (colorMaterial != m_colorMaterialOn) {
        Enable(GL_COLOR_MATERIAL, colorMaterial);
        m_colorMaterialOn = colorMaterial;
    }
    if (m_stagesDirty) {
        std::array<unsigned, kMaxTextureStages> names{};
        for (size_t i = 0; i < names.size(); ++i) {
            // An empty stage passes name 0. ApplyTextureStages returns, for each unit, the
            // coordinate set that unit reads.
            names[i] = m_textures[i] != nullptr ? m_textures[i]->GLName() : 0;
        }
        m_texCoordSets = ApplyTextureStages(m_stages, names, State(RenderState::TextureFactor),
                                            m_whiteTexture, m_unitCount, m_appliedUnits);
        m_stagesDirty = false;
    }

    const auto s = static_cast<GLsizei>(stride);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Positions are three floats at the start of each vertex.
    glVertexPointer(3, GL_FLOAT, s, base);
    if (layout.normalOffset >= 0) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, s, base + layout.normalOffset);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
        // With no normal array, a zero normal is used.
        glNormal3f(0.0f, 0.0f, 0.0f);
    }
    if (layout.diffuseOffset >= 0) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, s, base + layout.diffuseOffset);
    } else {
        // A vertex without colour is white.
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    for (int unit = 0; unit < m_unitCount; ++unit) {
        glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        const int set = m_texCoordSets[static_cast<size_t>(unit)];
        // A unit whose set is negative, or beyond the sets this layout has, reads no coordinates.
        // For example, set 1 with a one-set layout is switched off.
        if (set >= 0 && set < layout.texCoordSets) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, s,
                              base + layout.texCoordOffsets[static_cast<size_t>(set)]);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    // Leaves unit 0 as the active client unit for the next caller.
    glClientActiveTexture(GL_TEXTURE0);
}

// Marks as dirty whatever the draw changed in GL behind the recorded state.
void Device::FinishDraw(const VertexLayout& layout) {
    if (m_colorMaterialOn) {
        // Colour material overwrote the material's diffuse colour.
        m_materialDirty = true;
    }
    if (layout.transformed) {
        // A transformed draw loaded its own matrices and switched off lighting and clip planes, so
        // the matrices are marked dirty and those two states are sent again.
        m_projectionDirty = m_modelViewDirty = true;
        ApplyRenderState(RenderState::Lighting);
        ApplyRenderState(RenderState::ClipPlaneEnable);
    }
}

Result Device::CheckDraw(PrimitiveType type, uint32_t primitiveCount) const {
    // A zero from PrimitiveToGL means the primitive type is unknown.
    if (PrimitiveToGL(type) == 0 || primitiveCount == 0) {
        return kErrInvalidCall;
    }
    return kOk;
}

Result Device::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
    LogCall(DeviceCall::Draw(type, primitiveCount));
    const VertexLayout layout = VertexLayout::FromFvf(m_fvf);
    // Requires a bound stream whose stride holds a whole vertex of the current layout.
    if (Failed(CheckDraw(type, primitiveCount)) || m_streamSource == nullptr || !layout.valid ||
        m_streamStride < layout.size) {
        return kErrInvalidCall;
    }
    const uint64_t count = VerticesForPrimitives(type, primitiveCount);
    // The byte just past the last vertex, computed in 64 bits. For example, offset 0, start 0, 6
    // vertices, stride 32 and size 28 give 5 × 32 + 28 = 188, so the buffer must hold at least 188
    // bytes.
    const uint64_t end = m_streamOffset + (startVertex + count - 1) * m_streamStride + layout.size;
    if (end > m_streamSource->GetSize()) {
        return kErrInvalidCall;
    }
    // Errors are checked first. A draw that cannot happen, or that the stencil hides, still
    // returns kOk.
    if (!Drawing() || !Activate() || StencilHidesDraw()) {
        return kOk;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_streamSource->GLName());
    PrepareDraw(layout, static_cast<const uint8_t*>(BufferOffset(m_streamOffset)), m_streamStride);
    glDrawArrays(PrimitiveToGL(type), static_cast<GLint>(startVertex), static_cast<GLsizei>(count));
    FinishDraw(layout);
    return kOk;
}

Result Device::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minIndex,
                                    uint32_t numVertices, uint32_t startIndex,
                                    uint32_t primitiveCount) {
    LogCall(DeviceCall::DrawIndexed(type, primitiveCount));
    const VertexLayout layout = VertexLayout::FromFvf(m_fvf);
    if (Failed(CheckDraw(type, primitiveCount)) || m_streamSource == nullptr ||
        m_indices == nullptr || !layout.valid || m_streamStride < layout.size) {
        return kErrInvalidCall;
    }
    const uint64_t count = VerticesForPrimitives(type, primitiveCount);
    const uint32_t indexSize = m_indices->IndexSize();
    // The lowest vertex the indices may reach. It must not fall below 0, and it must leave
    // numVertices whole vertices in the buffer.
    const int64_t firstVertex = int64_t{baseVertexIndex} + minIndex;
    // The number of whole vertices after the offset. For example, 1000 bytes, offset 40 and stride
    // 32 give 960 / 32 = 30.
    const uint64_t available = m_streamSource->GetSize() > m_streamOffset
                                   ? (m_streamSource->GetSize() - m_streamOffset) / m_streamStride
                                   : 0;
    // The indices read must lie inside the index buffer.
    if ((startIndex + count) * indexSize > m_indices->GetSize() || firstVertex < 0 ||
        static_cast<uint64_t>(firstVertex) + numVertices > available) {
        return kErrInvalidCall;
    }
    if (!Drawing() || !Activate() || StencilHidesDraw()) {
        return kOk;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_streamSource->GLName());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices->GLName());
    PrepareDraw(layout, static_cast<const uint8_t*>(BufferOffset(m_streamOffset)), m_streamStride);
    // Any index size other than 4 is read as 16-bit.
    const GLenum indexType = indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const void* first = BufferOffset(uint64_t{startIndex} * indexSize);
    // The plain call is used when there is no base vertex to add.
    if (baseVertexIndex == 0) {
        glDrawElements(PrimitiveToGL(type), static_cast<GLsizei>(count), indexType, first);
    } else {
        glDrawElementsBaseVertex(PrimitiveToGL(type), static_cast<GLsizei>(count), indexType, first,
                                 baseVertexIndex);
    }
    FinishDraw(layout);
    return kOk;
}

Result Device::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                               uint32_t stride) {
    LogCall(DeviceCall::DrawUP(type, primitiveCount));
    const VertexLayout layout = VertexLayout::FromFvf(m_fvf);
    if (Failed(CheckDraw(type, primitiveCount)) || vertices == nullptr || !layout.valid ||
        stride < layout.size) {
        return kErrInvalidCall;
    }
    // Drawing from memory unbinds the stream, so SetStreamSource must be called again before the
    // next DrawPrimitive or DrawIndexedPrimitive.
    Rebind(m_streamSource, nullptr);
    m_streamOffset = 0;
    m_streamStride = 0;
    if (!Drawing() || !Activate() || StencilHidesDraw()) {
        return kOk;
    }
    // With no buffer bound, GL reads the pointers as addresses in memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    PrepareDraw(layout, static_cast<const uint8_t*>(vertices), stride);
    glDrawArrays(PrimitiveToGL(type), 0,
                 static_cast<GLsizei>(VerticesForPrimitives(type, primitiveCount)));
    FinishDraw(layout);
    return kOk;
}

// Reads the back buffer into pixels. The colour write mask is sent again afterwards from the
// recorded state.
Result Device::GetBackBufferPixels(std::vector<uint8_t>* pixels) {
    if (pixels == nullptr) {
        return kErrInvalidCall;
    }
    if (!Activate()) {
        return kErrDeviceLost;
    }
    m_target->ReadPixels(*pixels);
    ApplyRenderState(RenderState::ColorWriteEnable);
    return kOk;
}

Result Device::SetBackBufferPixels(const std::vector<uint8_t>& pixels) {
    // The buffer must be exactly 4 bytes per pixel; an 800x600 back buffer needs 1,920,000 bytes.
    if (pixels.size() !=
        static_cast<size_t>(m_target->Width()) * static_cast<size_t>(m_target->Height()) * 4) {
        return kErrInvalidCall;
    }
    if (!Activate()) {
        return kErrDeviceLost;
    }
    m_target->WritePixels(pixels.data());
    ApplyRenderState(RenderState::ColorWriteEnable);
    return kOk;
}

Result Device::SaveBackBufferToBmp(std::vector<uint8_t>* file) {
    if (file == nullptr) {
        return kErrInvalidCall;
    }
    std::vector<uint8_t> pixels;
    const Result result = GetBackBufferPixels(&pixels);
    if (Failed(result)) {
        return result;
    }
    *file = image::EncodeBmp24(m_target->Width(), m_target->Height(), pixels.data(),
                               static_cast<size_t>(m_target->Width()) * 4);
    return file->empty() ? kErrFail : kOk;
}

Result Device::SaveBackBufferToBmpFile(const std::string& path) {
    std::vector<uint8_t> file;
    const Result result = SaveBackBufferToBmp(&file);
    if (Failed(result)) {
        return result;
    }
    // Any existing file is truncated.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    out.close();
    // Checking the stream after close catches a failed open, a failed write or a failed close.
    return out ? kOk : kErrFail;
}

}  // namespace gfx
