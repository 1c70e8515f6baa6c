/*
 * Moves the scene onto a new graphics device and builds its grid-line buffers.
 * RecreateDeviceObjects resets the light glyphs, then lets each object of the listed 3D types
 * reset itself on the device, collecting texture moves while a progress window steps once per
 * object. It then clones cached textures still tied to another device and rebuilds the grid lines
 * and screen overlay only where they already exist. MakeGridLineBuffers fills both grid buffers
 * from the stored length and width, creating a buffer only when it is missing or belongs to
 * another device.
 */
#include <array>
#include <cstring>
#include <memory>

#include "document/DesignScene.h"
#include "foundation/OperationProgress.h"
#include "foundation/Prompt.h"
#include "objects/3DObject.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureClone.h"

namespace {

// The lists a device move walks, in this order.
constexpr std::array<int, 7> kMovedTypes = {kModelObjectType,   kWallObjectType,  kFloorObjectType,
                                            kCeilingObjectType, kPhotoObjectType, kText3DObjectType,
                                            kLightObjectType};

// Each grid buffer holds one segment: two xyz endpoints.
constexpr uint32_t kGridLineBytes = 2 * sizeof(gfx::Vector3);

}  // namespace

void CDesignScene::RecreateDeviceObjects(gfx::Device* device) {
    // The glyphs go first: a light points at the glyph of its type.
    CLightObject::ResetDeviceResources(device);
    std::vector<TextureMove> moves;
    {
        // The progress window lives only inside these braces, so the unique_ptr closes it before
        // the texture cache is moved.
        const std::unique_ptr<IOperationProgress> progress =
            OpenProgressWindow({"執行硬體加速切換...", CountAllObjects(), 1, false});
        for (const int type : kMovedTypes) {
            ResetDeviceOfType(type, device, moves, *progress);
        }
    }
    MoveCachedTextures(device);
    moves.clear();
    RecreateSceneBuffers(device);
}

void CDesignScene::ResetDeviceOfType(int type, gfx::Device* device, std::vector<TextureMove>& moves,
                                     IOperationProgress& progress) {
    for (CDesignObject* object : m_objects[type]) {
        static_cast<C3DObject*>(object)->ResetDevice(device, moves);
        progress.StepItNoPump();
    }
}

int CDesignScene::CountAllObjects() const {
    int count = 0;
    // Sums every list whose type code falls numerically from the model type up to the ceiling
    // type; this total is the window's step count.
    for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
        count += static_cast<int>(m_objects[type].size());
    }
    return count;
}

void CDesignScene::MoveCachedTextures(gfx::Device* device) {
    // Textures no object wears were left behind by the objects' moves; a
    // later look-up must not hand out one of the old device.
    std::vector<gfx::ResourceRef<gfx::Texture>> stale;
    // Shared references are collected first, so that replacing or removing cache entries does not
    // disturb the walk over them, and each old texture stays alive while it is cloned.
    for (const std::unique_ptr<TextureCacheEntry>& entry : m_textureCache.GetEntries()) {
        gfx::Texture* texture = entry->GetTexture();
        if (texture != nullptr && texture->GetDevice() != device) {
            stale.push_back(gfx::ResourceRef<gfx::Texture>::Share(texture));
        }
    }
    for (const gfx::ResourceRef<gfx::Texture>& old : stale) {
        auto copy = gfx::ResourceRef<gfx::Texture>::Adopt(gfx::CloneTexture(device, old.Get()));
        // A texture that cannot be cloned leaves the cache, so no look-up returns one bound to the
        // old device.
        if (!copy) {
            m_textureCache.Remove(old.Get());
        } else {
            m_textureCache.ReplaceTexture(old.Get(), std::move(copy));
        }
    }
}

void CDesignScene::SetDeviceLight(const CLightObject& light) {
    gfx::Device* device = TargetDevice();
    // A negative light number has no device slot and sets nothing; with no target device nothing
    // is set either.
    if (device != nullptr && light.GetNumber() >= 0) {
        device->SetLight(static_cast<uint32_t>(light.GetNumber()), light.GetLight());
    }
}

bool CDesignScene::CreateGridLineBuffers(float length, float width) {
    m_gridLineLength = length;
    m_gridLineWidth = width;
    // The new length and width are kept even when building fails, so a later device change
    // rebuilds with them.
    if (!MakeGridLineBuffers(TargetDevice())) {
        ShowMessage("Set Grid error!", PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    return true;
}

bool CDesignScene::MakeGridLineBuffers(gfx::Device* device) {
    if (device == nullptr) {
        return false;
    }
    // Both segments start at the origin: with length 10 and width 4 they run to (10,0,0) along x
    // and to (0,0,-4) along negative z.
    const std::array<std::array<gfx::Vector3, 2>, 2> lines = {{
        {gfx::Vector3{0, 0, 0}, gfx::Vector3{m_gridLineLength, 0, 0}},
        {gfx::Vector3{0, 0, 0}, gfx::Vector3{0, 0, -m_gridLineWidth}},
    }};
    for (std::size_t axis = 0; axis < lines.size(); ++axis) {
        gfx::ResourceRef<gfx::VertexBuffer>& buffer = m_gridLineBuffers[axis];
        // A buffer already on this device is reused, but its contents are still rewritten below.
        if (!buffer || buffer.Get()->GetDevice() != device) {
            gfx::VertexBuffer* created = nullptr;
            // The old buffer is released first, so a failed create leaves this slot empty.
            buffer.Reset();
            if (gfx::Failed(device->CreateVertexBuffer(kGridLineBytes, 0, gfx::kFvfXyz,
                                                       gfx::Pool::Managed, &created))) {
                return false;
            }
            buffer = gfx::ResourceRef<gfx::VertexBuffer>::Adopt(created);
        }
        void* data = nullptr;
        if (gfx::Failed(buffer.Get()->Lock(0, kGridLineBytes, &data, 0))) {
            return false;
        }
        std::memcpy(data, lines[axis].data(), kGridLineBytes);
        buffer.Get()->Unlock();
    }
    return true;
}

gfx::VertexBuffer* CDesignScene::GetGridLineBuffer(int axis) const {
    // Any axis other than 0 or 1 yields nullptr.
    return axis == 0 || axis == 1 ? m_gridLineBuffers[axis].Get() : nullptr;
}

void CDesignScene::RecreateSceneBuffers(gfx::Device* device) {
    // Grid lines are rebuilt only if at least one buffer was made before.
    if (m_gridLineBuffers[0] || m_gridLineBuffers[1]) {
        if (!MakeGridLineBuffers(device)) {
            ShowMessage("Set Grid error!", PromptButtons::Ok, PromptIcon::Error);
        }
    }
    if (m_screenOverlay) {
        MakeScreenOverlay(device);
    }
}
