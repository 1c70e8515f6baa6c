/*
 * Keeps one process-wide set of light resources: icon paths, a gizmo material, six ring vertex
 * tables copied into vertex buffers, and one glyph mesh per light type that is read on first use.
 * InitSharedResources must run before any glyph can load, because SharedLightGlyph reads nothing
 * until the initialised flag is set. ResetDeviceResources moves the glyphs that were read onto a
 * new device and rebuilds the ring buffers. ReleaseSharedResources swaps in a default-built set,
 * so a later InitSharedResources builds everything again.
 */
#include "objects/LightObjectShared.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/LightObject.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/MeshTypes.h"
#include "platform/gfx/XFileReader.h"

namespace {

constexpr const char* kIconFiles[3] = {"2dicon\\L1.dxf", "2dicon\\L2.dxf", "2dicon\\L3.dxf"};
constexpr const char* kGlyphFiles[3] = {"point.x", "sptlight.x", "DIRLIGHT.x"};
// Each table is 37 vertices of 12 bytes, so the assert pins 444 and the memcpy into each buffer
// copies exactly one table.
constexpr uint32_t kGizmoBufferBytes = kLightGizmoVertexCount * sizeof(gfx::Vector3);
static_assert(kGizmoBufferBytes == 444);

float Radians(int degrees) {
    return static_cast<float>(degrees) * GetPi() / 180.0f;
}

gfx::Material MakeGizmoMaterial() {
    gfx::Material material;
    // Only emissive colour is set, to yellow; the other channels keep the Material defaults, with
    // their alpha raised to one.
    material.emissive = {1.0f, 1.0f, 0.0f, 1.0f};
    material.diffuse.a = 1.0f;
    material.ambient.a = 1.0f;
    material.specular.a = 1.0f;
    return material;
}

void LoadGlyph(LightGlyph& glyph, const std::string& path, gfx::Device* device) {
    gfx::LoadedMesh loaded;
    // A negative result and a null mesh both count as failure; the glyph then stays empty, and the
    // caller's read flag keeps the warning from showing again.
    if (gfx::LoadMeshFromX(path, gfx::kMeshManaged, device, &loaded) < 0 || !loaded.mesh) {
        ShowMessage(FormatString("找不到模型檔：%s", path.c_str()), PromptButtons::Ok,
                    PromptIcon::Warning);
        return;
    }
    glyph.mesh = std::move(loaded.mesh);
    glyph.materials.clear();
    for (const gfx::MeshMaterial& source : loaded.materials) {
        gfx::Material material = source.material;
        material.ambient = material.diffuse;
        glyph.materials.push_back(material);
    }
}

}  // namespace

LightSharedResources& GetLightSharedResources() {
    static LightSharedResources resources;
    return resources;
}

std::array<LightGizmoTable, kLightGizmoTableCount> BuildLightGizmoTables() {
    std::array<LightGizmoTable, kLightGizmoTableCount> tables{};
    // Vertex i sits at i*10 degrees, so the 37 vertices run from 0 to 360 and the last repeats the
    // first, closing the loop. For example, i = 9 gives 90 degrees and table 0 vertex (0, 0, 1).
    for (int i = 0; i < kLightGizmoVertexCount; ++i) {
        const float a = Radians(i * 10);
        const float c = std::cos(a);
        const float s = std::sin(a);
        tables[0][i] = {c, 0.0f, s};
        tables[1][i] = {0.0f, c, s};
        tables[2][i] = {c, s, 0.0f};
        tables[3][i] = {c, s, 5.0f};
    }
    // The twelve spokes, 30 degrees apart, fill only the first 24 of the 37 slots in tables 4 and
    // 5; the remaining slots stay zero from the value-initialised array.
    for (int line = 0; line < 12; ++line) {
        const float a = Radians(line * 30);
        const float c = std::cos(a);
        const float s = std::sin(a);
        tables[4][line * 2] = {c, s, 0.0f};
        tables[4][line * 2 + 1] = {c, s, 5.0f};
        tables[5][line * 2] = {0.0f, 0.0f, 0.0f};
        tables[5][line * 2 + 1] = {c, s, 5.0f};
    }
    return tables;
}

const LightGlyph& SharedLightGlyph(int type) {
    LightSharedResources& shared = GetLightSharedResources();
    // Types 1 to 3 map to slots 0 to 2. Only GetGlyph checks this range, so other callers must
    // pass a valid type.
    const std::size_t index = static_cast<std::size_t>(type - 1);
    // Read on first use: a start without lights never opens the model reader.
    if (shared.initialised && !shared.glyphRead[index]) {
        // The flag is set before loading, so a missing file is neither read again nor reported
        // again.
        shared.glyphRead[index] = true;
        LoadGlyph(shared.glyphs[index], GetProgramFilePath(kGlyphFiles[index]), shared.glyphDevice);
    }
    return shared.glyphs[index];
}

void CLightObject::InitSharedResources(gfx::Device* device) {
    LightSharedResources& shared = GetLightSharedResources();
    if (shared.initialised) {
        return;
    }
    // This is set first so that a second call returns at once; nothing is rebuilt until
    // ReleaseSharedResources clears it.
    shared.initialised = true;
    shared.glyphDevice = device;
    for (int i = 0; i < 3; ++i) {
        shared.iconPaths[i] = GetProgramFilePath(kIconFiles[i]);
    }
    shared.gizmoMaterial = MakeGizmoMaterial();
    shared.gizmoTables = BuildLightGizmoTables();
    RebuildRingBuffers(device);
}

void CLightObject::RebuildRingBuffers(gfx::Device* device) {
    LightSharedResources& shared = GetLightSharedResources();
    for (int i = 0; i < kLightGizmoTableCount; ++i) {
        // The old buffer is released first; with a null device or a failed creation, the slot
        // stays empty.
        shared.gizmoBuffers[i].Reset();
        if (device == nullptr) {
            continue;
        }
        gfx::VertexBuffer* buffer = nullptr;
        if (device->CreateVertexBuffer(kGizmoBufferBytes, 0, gfx::kFvfXyz, gfx::Pool::Managed,
                                       &buffer) < 0) {
            continue;
        }
        // The buffer is adopted as soon as it is created, so it is owned even when Lock fails and
        // its contents are left unwritten.
        shared.gizmoBuffers[i] = gfx::ResourceRef<gfx::VertexBuffer>::Adopt(buffer);
        void* data = nullptr;
        if (buffer->Lock(0, kGizmoBufferBytes, &data, 0) >= 0) {
            std::memcpy(data, shared.gizmoTables[i].data(), kGizmoBufferBytes);
            buffer->Unlock();
        }
    }
}

void CLightObject::ResetDeviceResources(gfx::Device* device) {
    LightSharedResources& shared = GetLightSharedResources();
    shared.glyphDevice = device;
    for (LightGlyph& glyph : shared.glyphs) {
        // Glyphs that were never read, or whose file was missing, have no mesh and are skipped.
        if (!glyph.mesh) {
            continue;
        }
        std::unique_ptr<gfx::Mesh> clone;
        // The clone keeps the mesh options and FVF but targets the new device; on failure, the old
        // mesh stays and an error is shown for that glyph.
        if (glyph.mesh->Clone(glyph.mesh->GetOptions(), glyph.mesh->GetFvf(), device, &clone) < 0) {
            ShowMessage("切換 3D 顯示裝置時發生錯誤！", PromptButtons::Ok, PromptIcon::Error);
            continue;
        }
        glyph.mesh = std::move(clone);
    }
    RebuildRingBuffers(device);
}

void CLightObject::ReleaseSharedResources() {
    // Assigning a default-built set also clears initialised and the read flags, so glyphs are read
    // again after the next init.
    GetLightSharedResources() = LightSharedResources{};
}

gfx::Mesh* CLightObject::GetGlyph(int type) {
    // Out-of-range types get null instead of indexing past the three-slot arrays.
    if (type < 1 || type > 3) {
        return nullptr;
    }
    return SharedLightGlyph(type).mesh.get();
}
