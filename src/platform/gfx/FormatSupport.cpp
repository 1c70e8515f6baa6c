/*
 * Maps device colour and depth formats to GL internal formats and asks the current GL context what
 * it can render with. IsRenderableCombination first asks IsSampleCountSupported about each format,
 * then builds a throwaway 4x4 framebuffer and lets the driver judge it, restoring the caller's
 * framebuffer binding afterwards. QueryContextCaps fills a Caps from the context's limits, each
 * clamped to the device's own maximum, and ContextCanHostDevice gates on the GL version. Every
 * function that calls GL needs a current context.
 */
#include "platform/gfx/FormatSupport.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/gfx/GLErrors.h"

namespace gfx {

// Any format with no GL colour equivalent gives 0, which IsRenderableCombination treats as not
// renderable.
unsigned ColorFormatToGL(Format format) {
    switch (format) {
        // The X formats keep an unused alpha channel, as the back buffer does.
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
            return GL_RGBA8;
        case Format::A2R10G10B10:
            return GL_RGB10_A2;
        case Format::A1R5G5B5:
        case Format::X1R5G5B5:
            return GL_RGB5_A1;
        case Format::R5G6B5:
            return GL_RGB565;
        default:
            return 0;
    }
}

// Any other format gives 0, which IsRenderableCombination reads as no depth buffer, so it then
// attaches none.
unsigned DepthFormatToGL(Format format) {
    switch (format) {
        case Format::D24S8:
            return GL_DEPTH24_STENCIL8;
        case Format::D24X8:
            return GL_DEPTH_COMPONENT24;
        case Format::D16:
            return GL_DEPTH_COMPONENT16;
        default:
            return 0;
    }
}

bool IsSampleCountSupported(unsigned internalFormat, uint32_t samples) {
    // Zero samples means no multisampling, so the format is accepted without a query.
    if (samples == 0) {
        return true;
    }
    // epoxy reports versions as major times 10 plus minor, so 42 is GL 4.2.
    if (epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_internalformat_query")) {
        GLint count = 0;
        // The first query asks how many sample counts exist so the second fetches exactly that
        // many.
        glGetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_NUM_SAMPLE_COUNTS, 1, &count);
        if (count <= 0) {
            return false;
        }
        std::vector<GLint> counts(static_cast<size_t>(count));
        glGetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_SAMPLES, count, counts.data());
        for (GLint supported : counts) {
            if (static_cast<uint32_t>(supported) == samples) {
                return true;
            }
        }
        return false;
    }
    // Without the per-format query only the global bound is known, so with a maximum of 8 any
    // count up to 8, such as 6, passes.
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    return samples <= static_cast<uint32_t>(maxSamples);
}

bool IsRenderableCombination(unsigned colorFormat, unsigned depthFormat, uint32_t samples) {
    if (colorFormat == 0 || !IsSampleCountSupported(colorFormat, samples) ||
        (depthFormat != 0 && !IsSampleCountSupported(depthFormat, samples))) {
        return false;
    }
    // Clears errors left by earlier calls, so the drain after the check reports only this probe's
    // errors.
    DrainGLErrors();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    GLuint buffers[2] = {};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, buffers);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    // A 4x4 image keeps the probe small; only the format and sample count are being judged.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(samples), colorFormat, 4,
                                     4);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    if (depthFormat != 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(samples),
                                         depthFormat, 4, 4);
        const GLenum attachment =
            depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffers[1]);
    }
    // A complete status alone is not enough: an error raised by any storage call also makes the
    // combination fail.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                          DrainGLErrors() == GLErrorState::None;
    // The caller's binding goes back before the probe objects are deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &framebuffer);
    return complete;
}

namespace {

// True on Mesa's software rasterisers (llvmpipe, softpipe, swrast), where
// every pixel's filtering is paid on the processor.
bool IsSoftwareRasteriser() {
    // A null string, as with no current context, counts as hardware.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr) {
        return false;
    }
    const std::string_view name(renderer);
    return name.find("llvmpipe") != std::string_view::npos ||
           name.find("softpipe") != std::string_view::npos ||
           name.find("swrast") != std::string_view::npos;
}

}  // namespace

// Starts from the capabilities reported for every context, then reads the ones that vary.
Caps QueryContextCaps(DeviceType type) {
    Caps caps;
    caps.deviceType = type;
    caps.devCaps = kDevCapsHwTransformAndLight;
    caps.stencilCaps = kStencilCapsTwoSided;
    caps.maxAnisotropy = 1;
    // On a software rasteriser an anisotropic filter makes a wall seen
    // edge-on close to the eye cost many times the trilinear frame, and a
    // limit of 2 costs as much as 16: such a context offers none.
    if (!IsSoftwareRasteriser() && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                                    epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
        GLfloat anisotropy = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        // A fractional limit is truncated, so 16.0 gives 16; a value below 1 falls back to 1.
        caps.maxAnisotropy = anisotropy >= 1.0f ? static_cast<uint32_t>(anisotropy) : 1;
    }
    auto limit = [](GLenum name, uint32_t most) {
        // value starts at 0, so a query the context rejects leaves the cap at 0; a negative answer
        // also becomes 0 and anything above most is cut to most.
        GLint value = 0;
        glGetIntegerv(name, &value);
        return std::min(static_cast<uint32_t>(std::max(value, 0)), most);
    };
    caps.maxActiveLights = limit(GL_MAX_LIGHTS, kMaxLights);
    caps.maxUserClipPlanes = limit(GL_MAX_CLIP_PLANES, kMaxClipPlanes);
    caps.maxSimultaneousTextures = limit(GL_MAX_TEXTURE_UNITS, kMaxTextureStages);
    caps.maxTextureWidth = limit(GL_MAX_TEXTURE_SIZE, UINT32_MAX);
    // GL gives one size limit for both dimensions, so height copies width.
    caps.maxTextureHeight = caps.maxTextureWidth;
    return caps;
}

bool ContextCanHostDevice() {
    // 3.3 brings sampler objects, base-vertex draws and the provoking vertex.
    return epoxy_gl_version() >= 33 &&
           (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control"));
}

}  // namespace gfx
