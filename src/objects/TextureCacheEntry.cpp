/*
 * Builds texture cache entries. The main constructor adopts the caller's texture reference and
 * copies the seam block when one is given. The copy constructor clones the source texture on its
 * device instead of sharing it.
 */
#include "objects/TextureCacheEntry.h"

#include <utility>

#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureClone.h"

TextureCacheEntry::TextureCacheEntry(std::string name, std::int32_t key1, std::int32_t key2,
                                     gfx::Texture* texture, const TextureSeamBlock* seam)
    : m_name(std::move(name)),
      m_key1(key1),
      m_key2(key2),
      m_texture(gfx::ResourceRef<gfx::Texture>::Adopt(texture)) {
    // Without a block, the seam keeps its default value.
    if (seam != nullptr) {
        m_seam = *seam;
    }
}

TextureCacheEntry::TextureCacheEntry(const TextureCacheEntry& other)
    : m_name(other.m_name),
      m_key1(other.m_key1),
      m_key2(other.m_key2),
      m_texture(gfx::ResourceRef<gfx::Texture>::Adopt(
          other.m_texture ? gfx::CloneTexture(other.GetTexture()->GetDevice(), other.GetTexture())
                          : nullptr)),
      m_seam(other.m_seam) {}
