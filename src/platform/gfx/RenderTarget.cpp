/*
 * Builds and runs an offscreen GL framebuffer that serves as a back buffer. Create makes the
 * framebuffer and its colour attachment, which is a multisample texture where the driver allows
 * one and a renderbuffer otherwise. It checks the depth-stencil format only on a 1x1 probe.
 * MakeDepthStencil makes the full depth-stencil renderbuffer later and fills it with the values
 * RecordDepthStencilClear kept. Resolve makes a single-sampled copy on first need and blits into
 * it, and ShowIn chooses between the stretch pass, a direct blit and a resolve followed by a blit.
 * The blitting methods leave m_framebuffer bound as GL_FRAMEBUFFER when they return.
 */
#include "platform/gfx/RenderTarget.h"

#include <epoxy/gl.h>

#include "platform/gfx/FramebufferPixels.h"

namespace gfx {

namespace {

// Attaches to whatever GL_FRAMEBUFFER is bound and reports completeness with the new buffer in
// place. On failure the renderbuffer stays attached and named, so the caller must detach it.
// samples 0 gives a single-sampled buffer.
bool AttachRenderbuffer(GLuint* name, GLenum attachment, GLenum format, GLsizei samples, int width,
                        int height) {
    glGenRenderbuffers(1, name);
    glBindRenderbuffer(GL_RENDERBUFFER, *name);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, *name);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Zeroing the name matters because callers test it: IsDepthStencilDeferred treats m_depth == 0 as
// storage not yet made.
void DetachRenderbuffer(GLuint* name, GLenum attachment) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, name);
    *name = 0;
}

// A multisampled colour buffer is a texture where the driver allows one, so
// that showing it can sample it.
bool AttachMultisampleTexture(GLuint* name, GLenum format, GLsizei samples, int width, int height) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &most);
    // Returning before anything is made lets Create fall back to a renderbuffer with the same
    // sample count.
    if (samples > most) {
        return false;
    }
    glGenTextures(1, name);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, *name);
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, format, width, height, GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, *name,
                           0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        return true;
    }
    // Undoing the attachment and zeroing the name leaves m_color free for the renderbuffer that
    // Create tries next.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, 0, 0);
    glDeleteTextures(1, name);
    *name = 0;
    return false;
}

GLenum DepthAttachment(unsigned depthFormat) {
    // GL_DEPTH24_STENCIL8 is the one format sent to the combined attachment point; every other
    // nonzero format binds to depth alone.
    return depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

// The blits below ignore the device's masks and scissor: they copy whole
// images.
void PrepareBlit() {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, unsigned colorFormat,
                                                   unsigned depthFormat, uint32_t samples) {
    std::unique_ptr<RenderTarget> target(
        new RenderTarget(width, height, colorFormat, depthFormat, samples));
    glGenFramebuffers(1, &target->m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->m_framebuffer);
    // samples 0 skips the texture attempt entirely. m_colorIsTexture later decides whether the
    // destructor deletes m_color as a texture or as a renderbuffer.
    target->m_colorIsTexture =
        samples > 0 && AttachMultisampleTexture(&target->m_color, colorFormat,
                                                static_cast<GLsizei>(samples), width, height);
    bool complete = target->m_colorIsTexture ||
                    AttachRenderbuffer(&target->m_color, GL_COLOR_ATTACHMENT0, colorFormat,
                                       static_cast<GLsizei>(samples), width, height);
    // Only the probe runs here; the full-size depth-stencil storage stays deferred.
    if (complete && depthFormat != 0) {
        complete = target->ProbeDepthStencil();
    }
    if (complete) {
        GLint value = 0;
        // GL_SAMPLES reports what the driver really gave for the bound framebuffer, which may
        // differ from the request. Resolve and ShowIn branch on this value, not on
        // m_requestedSamples.
        glGetIntegerv(GL_SAMPLES, &value);
        target->m_samples = value;
        target->m_scaledResolve =
            epoxy_has_gl_extension("GL_EXT_framebuffer_multisample_blit_scaled");
    }
    // On failure the target's destructor runs and deletes whatever names were made.
    return complete ? std::move(target) : nullptr;
}

int RenderTarget::DepthBits() const {
    switch (m_depthFormat) {
        case 0:
            return 0;
        case GL_DEPTH_COMPONENT16:
            return 16;
        default:
            // Any nonzero format other than GL_DEPTH_COMPONENT16 is reported as 24 bits.
            return 24;
    }
}

bool RenderTarget::ProbeDepthStencil() {
    GLuint probe = 0;
    const GLenum attachment = DepthAttachment(m_depthFormat);
    // Attachments may differ in size; a buffer of the same format and
    // samples tells whether the full one will do.
    const bool complete = AttachRenderbuffer(&probe, attachment, m_depthFormat,
                                             static_cast<GLsizei>(m_requestedSamples), 1, 1);
    // The stencil size is asked only of the combined format; otherwise m_stencilBits stays 0 and
    // MakeDepthStencil clears depth alone.
    if (complete && m_depthFormat == GL_DEPTH24_STENCIL8) {
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
        m_stencilBits = bits;
    }
    // The probe is removed whether or not it passed, so m_depth stays 0 and the storage stays
    // deferred.
    DetachRenderbuffer(&probe, attachment);
    return complete;
}

RenderTarget::~RenderTarget() {
    // glDelete* skips zero names, so a resolve copy or depth buffer never made needs no check.
    // m_color is left out of the renderbuffer list when it is a texture.
    const GLuint framebuffers[2] = {m_framebuffer, m_resolveFramebuffer};
    const GLuint renderbuffers[3] = {m_colorIsTexture ? 0 : m_color, m_depth, m_resolveColor};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    if (m_colorIsTexture) {
        glDeleteTextures(1, &m_color);
    }
}

// Only the flagged part is overwritten: a depth-only clear with z = 1 keeps the earlier stencil
// value.
void RenderTarget::RecordDepthStencilClear(bool depth, float z, bool stencil,
                                           uint32_t stencilValue) {
    if (depth) {
        m_deferredDepth = z;
    }
    if (stencil) {
        m_deferredStencil = stencilValue;
    }
}

bool RenderTarget::MakeDepthStencil() {
    if (!IsDepthStencilDeferred()) {
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    const GLenum attachment = DepthAttachment(m_depthFormat);
    // The storage uses the same format and samples as the probe. On failure m_depth returns to 0,
    // so a later call tries again.
    if (!AttachRenderbuffer(&m_depth, attachment, m_depthFormat,
                            static_cast<GLsizei>(m_requestedSamples), m_width, m_height)) {
        DetachRenderbuffer(&m_depth, attachment);
        return false;
    }
    // glClear obeys the scissor and the write masks, so they are opened to fill the whole buffer
    // with the recorded values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFFFFFFFF);
    glClearDepth(m_deferredDepth);
    glClearStencil(static_cast<GLint>(m_deferredStencil));
    glClear(GL_DEPTH_BUFFER_BIT | (m_stencilBits > 0 ? GL_STENCIL_BUFFER_BIT : 0));
    return true;
}

unsigned RenderTarget::Resolve() {
    if (m_samples == 0) {
        return m_framebuffer;
    }
    // The copy is made on the first call and kept for later ones. It is single-sampled because it
    // has 0 samples.
    if (m_resolveFramebuffer == 0) {
        glGenFramebuffers(1, &m_resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
        AttachRenderbuffer(&m_resolveColor, GL_COLOR_ATTACHMENT0, m_colorFormat, 0, m_width,
                           m_height);
    }
    PrepareBlit();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
    // Sizes match, so the blit only resolves the samples and GL_NEAREST is enough.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return m_resolveFramebuffer;
}

bool RenderTarget::StretchResolveIn(unsigned windowFramebuffer, int windowWidth, int windowHeight) {
    // m_stretchFailed latches, so a pass that could not be built is not retried on every frame.
    if (!m_colorIsTexture || m_stretchFailed) {
        return false;
    }
    if (!m_stretch) {
        m_stretch = StretchResolve::Create(m_samples);
        m_stretchFailed = !m_stretch;
        if (m_stretchFailed) {
            return false;
        }
    }
    PrepareBlit();
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
    m_stretch->Draw(m_color, m_width, m_height, windowWidth, windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return true;
}

void RenderTarget::ShowIn(unsigned windowFramebuffer, int windowWidth, int windowHeight) {
    const bool sameSize = windowWidth == m_width && windowHeight == m_height;
    // The stretch pass is tried only for a multisampled buffer that changes size; when it returns
    // false, the code below handles the case.
    if (m_samples != 0 && !sameSize &&
        StretchResolveIn(windowFramebuffer, windowWidth, windowHeight)) {
        return;
    }
    // A multisampled picture is resolved on its way to the window when it
    // keeps its size or the driver can scale while resolving: one blit
    // instead of two, and no single-sampled copy.
    const bool direct = m_samples == 0 || sameSize || m_scaledResolve;
    // Same size uses nearest. Multisampled with the scaled-resolve extension uses
    // GL_SCALED_RESOLVE_NICEST_EXT straight from m_framebuffer. Single-sampled, or resolved first
    // for want of the extension, uses linear.
    GLenum filter = GL_LINEAR;
    if (sameSize) {
        filter = GL_NEAREST;
    } else if (m_samples != 0 && direct) {
        filter = GL_SCALED_RESOLVE_NICEST_EXT;
    }
    const GLuint source = direct ? m_framebuffer : Resolve();
    PrepareBlit();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      filter);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void RenderTarget::ReadPixels(std::vector<uint8_t>& pixels) {
    // Resolve returns m_framebuffer itself when it is single-sampled, so no copy is made then.
    ReadFramebufferPixels(Resolve(), m_width, m_height, pixels);
}

void RenderTarget::WritePixels(const uint8_t* pixels) {
    // The write covers the whole image whatever scissor or colour mask the caller left set.
    PrepareBlit();
    WriteFramebufferPixels(m_framebuffer, m_width, m_height, pixels);
}

}  // namespace gfx
