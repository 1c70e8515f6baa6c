/*
 * Holds the loaded textures in a list of owned entries, each keyed by a name, two integers and a
 * seam block. Lookups scan the list in order and the first match wins. Add never checks for an
 * existing match, so a repeated key leaves Find returning the earlier entry. Entries can also be
 * found by their texture, renamed through that texture, have their texture replaced or be removed,
 * and the destructor clears them all.
 */
#include "objects/TextureCache.h"

#include <algorithm>
#include <utility>

namespace {

// A null seam matches only entries without the seam flag. Otherwise the width and height count
// only when flagged, each side reading 0 when not, and the colour is always compared. Example: an
// unflagged entry of width 5 and an unflagged wanted block of width 7 match if their colours are
// equal.
bool SeamMatches(const TextureSeamBlock& entry, const TextureSeamBlock* wanted) {
    if (wanted == nullptr) {
        return entry.seamFlag == 0;
    }
    const bool entrySeamed = entry.seamFlag != 0;
    const bool wantedSeamed = wanted->seamFlag != 0;
    return (entrySeamed ? entry.seamWidth : 0.0f) == (wantedSeamed ? wanted->seamWidth : 0.0f) &&
           (entrySeamed ? entry.seamHeight : 0.0f) == (wantedSeamed ? wanted->seamHeight : 0.0f) &&
           entry.seamColor == wanted->seamColor;
}

}  // namespace

CTextureCache::~CTextureCache() {
    Clear();
}

gfx::Texture* CTextureCache::Find(const std::string& name, std::int32_t key1, std::int32_t key2,
                                  const TextureSeamBlock* seam) const {
    for (const std::unique_ptr<TextureCacheEntry>& entry : m_entries) {
        if (entry->GetName() == name && entry->GetKey1() == key1 && entry->GetKey2() == key2 &&
            SeamMatches(entry->GetSeam(), seam)) {
            return entry->GetTexture();
        }
    }
    return nullptr;
}

void CTextureCache::Add(const std::string& name, std::int32_t key1, std::int32_t key2,
                        gfx::Texture* texture, const TextureSeamBlock* seam) {
    // No duplicate check is made, so the same key can be added twice.
    m_entries.push_back(std::make_unique<TextureCacheEntry>(name, key1, key2, texture, seam));
}

void CTextureCache::AppendEntry(std::unique_ptr<TextureCacheEntry> entry) {
    m_entries.push_back(std::move(entry));
}

// Finds the first entry holding the texture, or the end of the list.
std::vector<std::unique_ptr<TextureCacheEntry>>::const_iterator CTextureCache::Locate(
    const gfx::Texture* texture) const {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [texture](const auto& entry) { return entry->GetTexture() == texture; });
}

TextureCacheEntry* CTextureCache::FindEntry(const gfx::Texture* texture) const {
    const auto found = Locate(texture);
    return found != m_entries.end() ? found->get() : nullptr;
}

std::string CTextureCache::GetName(const gfx::Texture* texture) const {
    const TextureCacheEntry* entry = FindEntry(texture);
    // A texture not in the cache gets a fixed fallback name.
    return entry != nullptr ? entry->GetName() : "材質";
}

void CTextureCache::ReplaceTexture(const gfx::Texture* oldTexture,
                                   gfx::ResourceRef<gfx::Texture> newTexture) {
    // When the old texture is not cached, nothing happens and the new one is not added.
    if (TextureCacheEntry* entry = FindEntry(oldTexture)) {
        entry->SetTexture(std::move(newTexture));
    }
}

void CTextureCache::Remove(const gfx::Texture* texture) {
    const auto found = Locate(texture);
    if (found != m_entries.end()) {
        // Only the first entry holding the texture is erased.
        m_entries.erase(found);
    }
}

void CTextureCache::Clear() {
    m_entries.clear();
}
