/*
 * Keeps a CPU copy of every mip level's 32-bit pixels and mirrors it into a GL texture. The
 * constructor builds the level list and creates the GL object only when the device can be
 * activated. RestoreGL rebuilds the GL texture from the CPU copies, and DestroyGL releases it.
 * LockRect hands out a pointer into one level's pixels, and only one level can be locked at a
 * time. UnlockRect re-uploads that level unless the lock was read-only, and drops the cached
 * opacity that IsOpaque computes lazily.
 */
#include "platform/gfx/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace gfx {

// Counts halvings of the larger side down to 1. For 8 x 3 the sizes are 8, 4, 2 and 1, giving 4
// levels; 5 x 1 gives 5, 2 and 1, which is 3 levels. A 0 x 0 texture gets 1 level.
uint32_t Texture::FullChainLength(uint32_t width, uint32_t height) {
    uint32_t levels = 1;
    for (uint32_t size = std::max(width, height); size > 1; size /= 2) {
        ++levels;
    }
    return levels;
}

Texture::Texture(Device* device, uint32_t width, uint32_t height, uint32_t levels, Format format)
    : Resource(device), m_format(format) {
    for (uint32_t i = 0; i < levels; ++i) {
        // Each level starts as width * height zeroed pixels; widening to size_t keeps the product
        // from wrapping in 32 bits.
        m_levels.push_back({width, height, std::vector<uint32_t>(size_t{width} * height)});
        // Each side clamps at 1 separately, so 8 x 2 goes 4 x 1, 2 x 1, 1 x 1.
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    // If the device cannot be activated, m_texture stays 0 while the pixels are still kept on the
    // CPU side.
    if (ActivateDevice()) {
        RestoreGL();
    }
}

Texture::~Texture() {
    if (ActivateDevice()) {
        DestroyGL();
    }
}

uint32_t Texture::GetWidth(uint32_t level) const {
    // An out-of-range level gives 0 instead of failing.
    return level < m_levels.size() ? m_levels[level].width : 0;
}

uint32_t Texture::GetHeight(uint32_t level) const {
    return level < m_levels.size() ? m_levels[level].height : 0;
}

void Texture::DestroyGL() {
    glDeleteTextures(1, &m_texture);
    // Zeroing the name makes GLName report no texture after release.
    m_texture = 0;
}

void Texture::RestoreGL() {
    GLint previous = 0;
    // The caller's 2D binding is saved here and put back at the end, so creating the texture
    // leaves it as it was.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Without the limit a texture with fewer levels than a full chain would
    // be incomplete under a mip filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_levels.size()) - 1);
    // X8R8G8B8 stores RGB8, so GL drops the alpha byte while the source data stays 4 bytes per
    // pixel.
    const GLint internalFormat = m_format == Format::X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    // Rows are width * 4 bytes, always a multiple of 4, and a row length of 0 means rows packed at
    // the level width. Setting both here makes the pixel vector match whatever unpack state other
    // code left.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (size_t i = 0; i < m_levels.size(); ++i) {
        const Level& level = m_levels[i];
        // GL_BGRA with unsigned bytes reads the memory order B, G, R, A, which is a 0xAARRGGBB
        // uint32 on little-endian storage.
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), internalFormat,
                     static_cast<GLsizei>(level.width), static_cast<GLsizei>(level.height), 0,
                     GL_BGRA, GL_UNSIGNED_BYTE, level.pixels.data());
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

// Uses the same binding save and unpack state as RestoreGL; callers pass an index below the level
// count.
void Texture::UploadLevel(uint32_t index) const {
    const Level& level = m_levels[index];
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), 0, 0,
                    static_cast<GLsizei>(level.width), static_cast<GLsizei>(level.height), GL_BGRA,
                    GL_UNSIGNED_BYTE, level.pixels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

Result Texture::LockRect(uint32_t level, LockedRect* locked, uint32_t flags) {
    // A second lock fails while any level is locked, not only the same level.
    if (locked == nullptr || level >= m_levels.size() || m_lockedLevel >= 0) {
        return kErrInvalidCall;
    }
    m_lockedLevel = static_cast<int>(level);
    // Remembered so that UnlockRect can skip both the upload and dropping the cached opacity.
    m_lockReadOnly = (flags & kLockReadOnly) != 0;
    // Rows have no padding, so a level 100 pixels wide gets a pitch of 400.
    locked->pitch = static_cast<int32_t>(m_levels[level].width * 4);
    locked->bits = m_levels[level].pixels.data();
    return kOk;
}

Result Texture::UnlockRect(uint32_t level) {
    // Only the level that was locked can be unlocked; any other call fails and changes nothing.
    if (m_lockedLevel < 0 || static_cast<uint32_t>(m_lockedLevel) != level) {
        return kErrInvalidCall;
    }
    m_lockedLevel = -1;
    if (!m_lockReadOnly) {
        m_opaque.reset();
    }
    // If the device cannot be activated, the edits stay only in the CPU copy.
    if (!m_lockReadOnly && ActivateDevice()) {
        UploadLevel(level);
    }
    return kOk;
}

bool Texture::IsOpaque() const {
    // While a writable lock is open the pixels can still change, so the answer is false and
    // nothing is cached.
    if (m_lockedLevel >= 0 && !m_lockReadOnly) {
        return false;
    }
    if (!m_opaque) {
        // A pixel is opaque when its top byte is 0xFF, which is the same as the value being at
        // least 0xFF000000.
        m_opaque = m_format == Format::X8R8G8B8 ||
                   std::all_of(m_levels.begin(), m_levels.end(), [](const Level& level) {
                       return std::all_of(level.pixels.begin(), level.pixels.end(),
                                          [](uint32_t pixel) { return pixel >= 0xFF000000u; });
                   });
    }
    return *m_opaque;
}

void Texture::GenerateMipSubLevels() {
    // The sub-levels are about to be rewritten, so any cached opacity would be stale.
    m_opaque.reset();
    for (size_t i = 1; i < m_levels.size(); ++i) {
        const Level& above = m_levels[i - 1];
        Level& level = m_levels[i];
        for (uint32_t y = 0; y < level.height; ++y) {
            // Clamping covers levels whose upper neighbour is 1 pixel thick on an axis. With an
            // upper height of 1, y0 and y1 are both 0, so the same row is sampled twice.
            const uint32_t y0 = std::min(2 * y, above.height - 1);
            const uint32_t y1 = std::min(2 * y + 1, above.height - 1);
            for (uint32_t x = 0; x < level.width; ++x) {
                const uint32_t x0 = std::min(2 * x, above.width - 1);
                const uint32_t x1 = std::min(2 * x + 1, above.width - 1);
                const uint32_t samples[4] = {above.pixels[size_t{y0} * above.width + x0],
                                             above.pixels[size_t{y0} * above.width + x1],
                                             above.pixels[size_t{y1} * above.width + x0],
                                             above.pixels[size_t{y1} * above.width + x1]};
                uint32_t pixel = 0;
                // Averages each 8-bit channel on its own, at shifts 0, 8, 16 and 24.
                for (int shift = 0; shift < 32; shift += 8) {
                    // For example, samples 0, 0, 1, 1 sum to 2 + 2 = 4, which gives 1, while 0, 0,
                    // 0, 1 sum to 3, which gives 0. The largest sum is 1022, and 1022 / 4 = 255,
                    // so the result never spills into the next channel.
                    uint32_t sum = 2;  // rounds to nearest
                    for (uint32_t sample : samples) {
                        sum += (sample >> shift) & 0xFF;
                    }
                    pixel |= (sum / 4) << shift;
                }
                level.pixels[size_t{y} * level.width + x] = pixel;
            }
        }
    }
    // Level 0 is unchanged, so only levels 1 and below are uploaded.
    if (ActivateDevice()) {
        for (uint32_t i = 1; i < m_levels.size(); ++i) {
            UploadLevel(i);
        }
    }
}

}  // namespace gfx
