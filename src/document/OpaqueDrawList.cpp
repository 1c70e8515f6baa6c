/*
 * Collects the opaque subsets of objects CanGroup accepts and draws them ordered by texture, then
 * by material, each numbered by the order Add first meets it. Draw sorts on those numbers, sets
 * the shared stage states once, draws, sets the closing states and empties the list and both rank
 * maps, so the next list numbers from zero. Until Draw runs, the list holds pointers to the
 * objects and to their materials, which must stay in place.
 */
#include "document/OpaqueDrawList.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "objects/3DObject.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/LightMaterial.h"
#include "platform/gfx/Mesh.h"

namespace {

using gfx::RenderState;
using gfx::TextureStageState;

bool IsOpaque(const gfx::Material& material) {
    // Only full diffuse alpha counts; Add skips every other subset.
    return material.diffuse.a >= 1.0f;
}

}  // namespace

std::size_t COpaqueDrawList::LookHash::operator()(const LookKey& key) const {
    // Hashes the material's raw bytes together with the texture pointer, matching the byte-wise
    // test of LookEqual.
    const std::string_view bytes(reinterpret_cast<const char*>(key.material),
                                 sizeof(gfx::Material));
    return std::hash<std::string_view>{}(bytes) ^ std::hash<gfx::Texture*>{}(key.texture);
}

bool COpaqueDrawList::LookEqual::operator()(const LookKey& a, const LookKey& b) const {
    return a.texture == b.texture &&
           std::memcmp(a.material, b.material, sizeof(gfx::Material)) == 0;
}

bool COpaqueDrawList::CanGroup(const C3DObject& object, bool showTexture) {
    if (object.GetMesh() == nullptr || object.IsSelected() != 0 || object.GetDepthPass() != 0 ||
        object.GetBlend() != 0 || object.GetMapKind() != 0 || object.IsCameraAttached() != 0) {
        return false;
    }
    // Relief shading needs stages of its own.
    for (int i = 0; i < object.GetMaterialCount(); ++i) {
        // Relief matters only with textures shown, an opaque material and a bump texture set;
        // translucent subsets are never added anyway.
        if (showTexture && IsOpaque(object.GetMaterial(i)) && object.IsBumpMapped(i) &&
            object.GetBumpTexture(i) != nullptr) {
            return false;
        }
    }
    return true;
}

void COpaqueDrawList::Add(C3DObject& object, bool showTexture) {
    for (int i = 0; i < object.GetMaterialCount(); ++i) {
        const gfx::Material& material = object.GetMaterial(i);
        if (!IsOpaque(material)) {
            continue;
        }
        // With textures hidden all subsets share the null texture, so only materials split the
        // list.
        gfx::Texture* texture = showTexture ? object.GetTexture(i) : nullptr;
        // try_emplace keeps an existing rank, so each texture's rank is the count of distinct
        // textures met before it: textures A, B, A give ranks 0, 1, 0.
        const auto textureRank =
            m_textureRanks.try_emplace(texture, static_cast<uint32_t>(m_textureRanks.size()))
                .first->second;
        const auto lookRank =
            m_lookRanks
                .try_emplace(LookKey{&material, texture}, static_cast<uint32_t>(m_lookRanks.size()))
                .first->second;
        m_items.push_back({&object, i, texture, textureRank, lookRank});
    }
}

void COpaqueDrawList::Draw(gfx::Device& device) {
    if (!m_items.empty()) {
        // The sort is stable, so equal ranks keep add order: X (texture A), Y (texture B), Z
        // (texture A, other material) draw as X, Z, Y.
        std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
            return a.textureRank != b.textureRank ? a.textureRank < b.textureRank
                                                  : a.lookRank < b.lookRank;
        });
        // The plain set-up: the texture modulated by the lit colour, alpha
        // too, and no second stage.
        device.SetTextureStageState(0, TextureStageState::TexCoordIndex, 0);
        device.SetTextureStageState(0, TextureStageState::ColorArg1, gfx::kTaTexture);
        device.SetTextureStageState(0, TextureStageState::ColorOp, gfx::kTopModulate);
        device.SetTextureStageState(0, TextureStageState::AlphaArg1, gfx::kTaTexture);
        device.SetTextureStageState(0, TextureStageState::AlphaOp, gfx::kTopModulate);
        device.SetTextureStageState(1, TextureStageState::ColorOp, gfx::kTopDisable);
        device.SetTextureStageState(1, TextureStageState::AlphaOp, gfx::kTopDisable);
        const C3DObject* placed = nullptr;
        for (const Item& item : m_items) {
            // Sorting can split an object's subsets apart, so its world matrix is set again
            // whenever the object changes from the previous item.
            if (item.object != placed) {
                device.SetTransform(gfx::TransformType::World, item.object->GetWorldMatrix());
                placed = item.object;
            }
            device.SetMaterial(item.object->GetMaterial(item.subset));
            device.SetTexture(0, item.texture);
            item.object->GetMesh()->DrawSubset(static_cast<uint32_t>(item.subset));
        }
        device.SetRenderState(RenderState::SrcBlend, gfx::kBlendSrcAlpha);
        device.SetRenderState(RenderState::DestBlend, gfx::kBlendInvSrcAlpha);
        device.SetTextureStageState(0, TextureStageState::ColorOp, gfx::kTopDisable);
        device.SetTextureStageState(0, TextureStageState::AlphaOp, gfx::kTopDisable);
        device.SetRenderState(RenderState::ZWriteEnable, 1);
    }
    m_items.clear();
    m_textureRanks.clear();
    m_lookRanks.clear();
}
