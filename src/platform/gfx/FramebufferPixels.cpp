/*
 * Copies whole colour images between GL framebuffers and client memory as top-row-first B, G, R, A
 * bytes. Reading binds the framebuffer for reading, reads, restores the binding and then flips the
 * rows in place. Writing flips into a scratch copy, uploads it to a temporary texture, and blits
 * that texture into the target, restoring every binding it touched before deleting its
 * temporaries.
 */
#include "platform/gfx/FramebufferPixels.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace gfx {

std::vector<uint8_t> ReadFramebufferPixels(unsigned framebuffer, int width, int height) {
    std::vector<uint8_t> pixels;
    // Forwards to the reusing overload with a fresh vector.
    ReadFramebufferPixels(framebuffer, width, height, pixels);
    return pixels;
}

void ReadFramebufferPixels(unsigned framebuffer, int width, int height,
                           std::vector<uint8_t>& pixels) {
    // A width or height of zero or below gives an empty buffer and skips every GL call.
    const size_t rowBytes = width > 0 ? static_cast<size_t>(width) * 4 : 0;
    pixels.resize(rowBytes * static_cast<size_t>(std::max(height, 0)));
    if (pixels.empty()) {
        return;
    }
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows of width x 4 bytes are always multiples of 4, so alignment 4 adds no padding and row
    // length 0 means rows are packed back to back.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Swaps rows pairwise from both ends inward; with height 5, rows 0 and 4 swap, then 1 and 3,
    // and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(top * rowBytes),
                         pixels.begin() + static_cast<ptrdiff_t>((top + 1) * rowBytes),
                         pixels.begin() + static_cast<ptrdiff_t>(bottom * rowBytes));
    }
}

void WriteFramebufferPixels(unsigned framebuffer, int width, int height, const uint8_t* pixels) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // A scratch copy lets the caller's top-first rows reach GL bottom row first without altering
    // the caller's buffer.
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels + static_cast<size_t>(row) * rowBytes, rowBytes,
                    bottomUp.begin() + static_cast<ptrdiff_t>((height - 1 - row) * rowBytes));
    }
    GLint previousTexture = 0;
    GLint previousRead = 0;
    GLint previousDraw = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);

    // A multisampled renderbuffer takes no upload: the pixels go into a
    // texture, and a blit from it fills every sample.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Level 0 is the only level uploaded, so it is declared the last one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    // The texture binding is restored at once; the texture is reached from here on through the
    // framebuffer attachment.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    GLuint source = 0;
    glGenFramebuffers(1, &source);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Equal rectangles on both sides with nearest filtering copy pixels one to one; a multisampled
    // target gets each pixel in all of its samples.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
    // The temporaries are deleted only after the caller's bindings are back.
    glDeleteFramebuffers(1, &source);
    glDeleteTextures(1, &texture);
}

}  // namespace gfx
