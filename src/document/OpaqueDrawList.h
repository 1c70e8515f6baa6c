#pragma once

// Opaque subsets of ordinary objects drawn grouped by texture and material:
// the device then changes a texture or a material only between groups, and
// the stage and depth-write states each object's own draw would set and
// restore around it are set once for the whole list. Within a group the
// subsets keep the order in which they were added. Only the order of the
// draws changes, which depth testing makes invisible between opaque faces.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class C3DObject;

namespace gfx {
class Device;
class Texture;
struct Material;
}  // namespace gfx

class COpaqueDrawList {
public:
    // Whether the object's ordinary draw (C3DObject::Render) is exactly its
    // opaque subsets in the plain stage set-up, each with its material and
    // texture, followed by the states Draw leaves.
    [[nodiscard]] static bool CanGroup(const C3DObject& object, bool showTexture);

    // The object's opaque subsets, for an object CanGroup takes.
    void Add(C3DObject& object, bool showTexture);
    // Draws what was added and empties the list. Expects depth writes on,
    // as every object's own draw leaves them, and leaves the states those
    // draws leave: ordinary blending factors, stage 0 off and depth writes
    // on.
    void Draw(gfx::Device& device);

private:
    struct Item {
        C3DObject* object = nullptr;
        int subset = 0;
        gfx::Texture* texture = nullptr;
        // Rank of the texture, then of the material, by first use.
        uint32_t textureRank = 0;
        uint32_t lookRank = 0;
    };
    struct LookKey {
        const gfx::Material* material;
        gfx::Texture* texture;
    };
    struct LookHash {
        std::size_t operator()(const LookKey& key) const;
    };
    struct LookEqual {
        bool operator()(const LookKey& a, const LookKey& b) const;
    };

    std::vector<Item> m_items;
    std::unordered_map<gfx::Texture*, uint32_t> m_textureRanks;
    std::unordered_map<LookKey, uint32_t, LookHash, LookEqual> m_lookRanks;
};
