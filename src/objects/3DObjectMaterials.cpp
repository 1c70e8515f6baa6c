/*
 * Converts each material subset to and from stored records, loads the textures those records name
 * through the scene's texture cache, and remaps a subset's vertex texture coordinates when its
 * mapping changes. It also builds relief maps from a grey copy of a texture and pushes undo
 * records for material edits. Copying between objects and moving to another device go through the
 * same helpers. Material edits follow one pattern: TakeMaterialSnapshot before the change, then
 * PushMaterialUndo after it, which reads the state after itself. ResetDevice sends every texture
 * through FindOrCloneTexture, so one moves list that the caller shares across all objects gets
 * each shared texture cloned only once.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>

#include "foundation/GeometryMath.h"
#include "foundation/MeshVertex.h"
#include "foundation/PathUtils.h"
#include "foundation/Prompt.h"
#include "objects/3DObject.h"
#include "objects/DocumentServices.h"
#include "objects/GreyBitmap.h"
#include "objects/HistoryRecord.h"
#include "objects/MaterialRecordName.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/SceneServices.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/NormalMap.h"
#include "platform/gfx/TextureBmp.h"
#include "platform/gfx/TextureClone.h"
#include "platform/gfx/TextureLoader.h"

namespace {

// A tile side of 0 would divide by zero: that side is laid untiled.
float TileSide(float side) {
    return side != 0.0f ? side : 1.0f;
}

// Turns (u, v) by degrees; for 90 degrees, (1, 0) becomes (0, -1), and a turn of -90 brings it
// back.
void Rotate(float& u, float& v, double degrees) {
    const double a = degrees * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double ru = u * c + v * s;
    const double rv = v * c - u * s;
    u = static_cast<float>(ru);
    v = static_cast<float>(rv);
}

// Takes (u, v) from the state of mapping `from` back to the untouched
// coordinates and on into the state of mapping `to`.
void Remap(float& u, float& v, const TextureMappingRecord& from, const TextureMappingRecord& to) {
    // The `from` half undoes the steps in the reverse of the order the `to` half applies them
    // (tile, offset, turn, flip), so remapping with from equal to to leaves (u, v) unchanged.
    // Example: from untouched, to with offsetU 0.1 and flipU set: u 0.3 becomes 0.4, then 0.6.
    if (from.flipU != 0) {
        u = 1.0f - u;
    }
    if (from.flipV != 0) {
        v = 1.0f - v;
    }
    Rotate(u, v, -from.rotation);
    u -= from.offsetU;
    v -= from.offsetV;
    if (from.tileFlag != 0) {
        u *= TileSide(from.tileWidth);
        v *= TileSide(from.tileHeight);
    }
    if (to.tileFlag != 0) {
        u /= TileSide(to.tileWidth);
        v /= TileSide(to.tileHeight);
    }
    u += to.offsetU;
    v += to.offsetV;
    Rotate(u, v, to.rotation);
    if (to.flipU != 0) {
        u = 1.0f - u;
    }
    if (to.flipV != 0) {
        v = 1.0f - v;
    }
}

// A stored texture name that names a file to load: a local absolute path
// or a path on another drive, which is looked for by its file name.
bool NamesTextureFile(const std::string& name) {
    // Relative names and names without a drive are kept as names and never loaded.
    return PathHasDrive(name) || (!name.empty() && name.front() == '/');
}

}  // namespace

// The record's refine fields are left at their defaults here; only the name, the four colours and
// the mapping come from the object.
MaterialRecord C3DObject::GetMaterialRecord(int index) const {
    MaterialRecord record;
    record.name = EncodeMaterialName(m_textureNames[index]);
    const gfx::Material& material = m_materials[index];
    record.ambient = material.ambient;
    record.diffuse = material.diffuse;
    record.specular = material.specular;
    record.emissive = material.emissive;
    record.mapping = m_mappingRecords[index];
    return record;
}

void C3DObject::ApplyMaterialRecord(int index, const MaterialRecord& record, bool loadTexture) {
    // The refine flag is passed on first, so a class that refines faces sees it before the colours
    // and texture change.
    SetFaceRefineFlag(index, record.refineFlag, record.refineValue);
    gfx::Material& material = m_materials[index];
    material.ambient = record.ambient;
    material.diffuse = record.diffuse;
    material.specular = record.specular;
    material.emissive = record.emissive;

    std::string name = DecodeMaterialName(record.name);
    if (!name.empty() && name != kNoTextureName) {
        // When loadTexture is false, or the name is not a file path, the texture slot stays as it
        // is and only the name is recorded.
        if (loadTexture && NamesTextureFile(name)) {
            const std::optional<std::string> found =
                GetDocumentServices().LocateFile(name, GetTextureFolder());
            if (found) {
                // A found file replaces the stored name, so the name list keeps the located path.
                // A missing file keeps the stored name and the old texture slot.
                name = *found;
                if (g_pCurrentScene != nullptr) {
                    m_textures[index] =
                        gfx::ResourceRef<gfx::Texture>::Share(g_pCurrentScene->GetTextureOrWarn(
                            name, GetTextureColorKey(), &record.mapping));
                }
            } else if (g_pCurrentScene != nullptr) {
                g_pCurrentScene->ReportMissingFile("找不到貼圖檔案 - %s", name);
            }
        }
        m_textureNames.push_back(name);
    } else {
        m_textureNames.emplace_back(kNoTextureName);
        if (loadTexture) {
            m_textures[index].Reset();
        }
    }
    // Remaps from the mapping the subset currently has, so the stored mapping replaces it without
    // adding to it.
    ApplyTextureMapping(index, record.mapping, false);

    if (record.mapping.bumpFlag != 0) {
        gfx::ResourceRef<gfx::Texture> grey;
        // Builds the relief map from the texture just set. With no texture, CreateBumpTexture
        // returns at once and the slot keeps its old relief map.
        CreateBumpTexture(m_textures[index].Get(), &m_bumpTextures[index], &grey);
        if (grey && m_bumpTextures[index]) {
            gfx::ComputeNormalMap(m_bumpTextures[index].Get(), grey.Get(),
                                  record.mapping.bumpAmplitude);
        }
    }
}

void C3DObject::GetTextureName(int index, std::string& out) const {
    if (index < 0 || index >= static_cast<int>(m_textureNames.size()) ||
        m_textureNames[index] == kNoTextureName) {
        return;
    }
    out = m_textureNames[index];
}

uint32_t C3DObject::GetFaceMaterial(uint32_t face) const {
    // Out of range or without a mesh, the result is 0, which callers cannot tell apart from
    // material 0.
    if (!m_mesh || face >= m_mesh->GetNumFaces()) {
        return 0;
    }
    return m_mesh->Attributes()[face];
}

TextureMappingRecord C3DObject::GetMappingRecord(int index) const {
    return m_mappingRecords[index];
}

bool C3DObject::IsBumpMapped(int index) const {
    return m_mappingRecords[index].bumpFlag != 0;
}

MaterialSnapshot C3DObject::TakeMaterialSnapshot(int index) const {
    // Taken before a change by SetMaterialTexture and ApplyTextureMapping, and compared with the
    // state PushMaterialUndo takes after it.
    return {m_textures[index], m_materials[index], m_textureNames[index], m_mappingRecords[index]};
}

void C3DObject::PushMaterialUndo(int type, int index, MaterialSnapshot before) {
    auto record = std::make_unique<HistoryRecord>();
    record->count = 1;
    record->objectType = type;
    record->operation = kHistoryMaterial;
    record->value = index;
    record->before = std::move(before);
    // The after state is read here, so this must run once the change is done.
    record->after = TakeMaterialSnapshot(index);
    record->object = this;
    GetDocumentServices().PushUndoRecord(std::move(record));
}

void C3DObject::SetMaterialTexture(int type, int index, const std::string& name,
                                   gfx::Texture* texture) {
    MaterialSnapshot before = TakeMaterialSnapshot(index);
    SetTexture(index, texture);
    gfx::Material& material = m_materials[index];
    // Diffuse, ambient and specular become white and emissive black; the alpha of each colour is
    // left as it was.
    for (gfx::ColorValue* colour : {&material.diffuse, &material.ambient, &material.specular}) {
        colour->r = colour->g = colour->b = 1.0f;
    }
    material.emissive.r = material.emissive.g = material.emissive.b = 0.0f;
    // Unlike ApplyMaterialRecord, the name replaces the existing entry at index, so the list keeps
    // its length.
    m_textureNames[index] = name;
    PushMaterialUndo(type, index, std::move(before));
}

void C3DObject::ApplyTextureFile(int type, int index, const std::string& path, const uint8_t* data,
                                 uint32_t length, const std::array<int32_t, 4>* parameters) {
    if (g_pCurrentScene == nullptr) {
        return;
    }
    std::optional<TextureSeamBlock> seam;
    if (parameters != nullptr) {
        static_assert(sizeof(TextureSeamBlock) == sizeof(*parameters));
        // The four seam words are copied byte for byte into the seam block, which the
        // static_assert holds to the same size.
        std::memcpy(static_cast<void*>(&seam.emplace()), parameters->data(),
                    sizeof(TextureSeamBlock));
    }
    const TextureSeamBlock* seamKey = seam ? &*seam : nullptr;
    CTextureCache& cache = g_pCurrentScene->GetTextureCache();
    // Cache lookups use the file name without its folder, the image length and the seam block, so
    // two files with equal names and lengths share one entry.
    const std::string key = GetPathFileName(path);
    gfx::Texture* texture = cache.Find(key, static_cast<int32_t>(length), 0, seamKey);
    if (texture == nullptr) {
        // A first seam word other than 0 loads from the path through the scene, with the current
        // mapping carrying the seam. Otherwise the in-memory image is used on this object's device
        // and added to the cache. With no image bytes and no such seam, nothing is set.
        if (parameters != nullptr && (*parameters)[0] != 0) {
            TextureMappingRecord block = GetDocumentServices().GetCurrentMapping();
            block.seam = *seam;
            if (FAILED(g_pCurrentScene->GetTexture(path, 0, &texture, &block))) {
                texture = nullptr;
            }
        } else if (data != nullptr && gfx::Succeeded(gfx::CreateTextureFromFileInMemory(
                                          m_device, data, length, {}, &texture))) {
            cache.Add(key, static_cast<int32_t>(length), 0, texture, seamKey);
        }
    }
    if (texture != nullptr) {
        SetMaterialTexture(type, index, path, texture);
    }
}

std::vector<uint32_t> C3DObject::GetMappedVertices(int index) const {
    std::vector<uint32_t> vertices;
    const uint32_t vertexCount = m_mesh->GetNumVertices();
    // 3D text maps every vertex, whatever the material.
    if (GetType() == kText3DObjectType) {
        vertices.resize(vertexCount);
        for (uint32_t i = 0; i < vertexCount; ++i) {
            vertices[i] = i;
        }
        return vertices;
    }
    // The vertices the material's own faces use, each once, so that a
    // vertex of another material's range is never moved with this one.
    if (!m_mesh->IndicesInRange()) {
        // When the mesh reports indices outside its vertex range, the list is empty, so
        // ApplyTextureMapping stores the new mapping and moves no vertex.
        return vertices;
    }
    std::vector<bool> used(vertexCount, false);
    const std::span<const uint32_t> attributes = m_mesh->Attributes();
    // Example: faces (0, 1, 2) and (2, 3, 0) of this material give vertices 0, 1, 2, 3 in the
    // order they are first seen, and vertex 2 is listed once.
    for (uint32_t face = 0; face < attributes.size(); ++face) {
        if (attributes[face] != static_cast<uint32_t>(index)) {
            continue;
        }
        for (uint32_t vertex : m_mesh->GetFace(face)) {
            if (!used[vertex]) {
                used[vertex] = true;
                vertices.push_back(vertex);
            }
        }
    }
    return vertices;
}

void C3DObject::ApplyTextureMapping(int index, const TextureMappingRecord& mapping,
                                    bool recordUndo) {
    // Meshes of any other vertex layout return here without storing the mapping either.
    if (!m_mesh || m_mesh->GetVertexSize() != sizeof(MeshVertex)) {
        return;
    }
    std::optional<MaterialSnapshot> before;
    if (recordUndo) {
        before = TakeMaterialSnapshot(index);
    }
    const std::vector<uint32_t> run = GetMappedVertices(index);
    const TextureMappingRecord& current = m_mappingRecords[index];
    const std::span<MeshVertex> vertices = m_mesh->EditVerticesAs<MeshVertex>();
    for (uint32_t i : run) {
        Remap(vertices[i].u, vertices[i].v, current, mapping);
    }
    // Stored only after the loop, because current refers to this slot and must still hold the old
    // mapping while vertices are remapped.
    m_mappingRecords[index] = mapping;
    if (before) {
        PushMaterialUndo(GetType(), index, std::move(*before));
    }
}

gfx::ResourceRef<gfx::Texture> C3DObject::MakeGreyTexture(
    const std::vector<uint8_t>& bitmap) const {
    const std::vector<uint8_t> grey = MakeGreyBitmap(bitmap);
    gfx::Texture* texture = nullptr;
    if (grey.empty() || gfx::Failed(gfx::CreateTextureFromFileInMemory(
                            m_device, grey.data(), grey.size(), {}, &texture))) {
        return {};
    }
    // Adopt takes over the reference the creation returned, so none is added.
    return gfx::ResourceRef<gfx::Texture>::Adopt(texture);
}

void C3DObject::CreateBumpTexture(gfx::Texture* source, gfx::ResourceRef<gfx::Texture>* normalMap,
                                  gfx::ResourceRef<gfx::Texture>* grey) const {
    std::vector<uint8_t> bitmap;
    // A null source, or one that cannot be saved as BMP, leaves both outputs untouched.
    if (source == nullptr || gfx::Failed(gfx::SaveTextureToBmp(source, &bitmap))) {
        return;
    }
    *grey = MakeGreyTexture(bitmap);
    if (!*grey) {
        return;
    }
    // The old relief map is released only once a grey copy exists. If the creation below then
    // fails, the slot stays empty.
    normalMap->Reset();
    gfx::Texture* created = nullptr;
    gfx::Device* device = grey->Get()->GetDevice();
    // The relief map has the size of the grey copy's top level and is made on that copy's device.
    if (device != nullptr && gfx::Succeeded(device->CreateTexture(
                                 grey->Get()->GetWidth(0), grey->Get()->GetHeight(0), 0, 0,
                                 gfx::Format::A8R8G8B8, gfx::Pool::Managed, &created))) {
        *normalMap = gfx::ResourceRef<gfx::Texture>::Adopt(created);
    }
}

bool C3DObject::CloneMeshToDevice(gfx::Device* device, std::unique_ptr<gfx::Mesh>* mesh) {
    std::unique_ptr<gfx::Mesh> clone;
    // Needs a mesh in *mesh. On failure the message is shown and *mesh keeps the old mesh.
    if (gfx::Failed((*mesh)->Clone((*mesh)->GetOptions(), (*mesh)->GetFvf(), device, &clone))) {
        ShowMessage("Create Mesh Error!", PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    *mesh = std::move(clone);
    return true;
}

std::array<gfx::ColorValue, 4> C3DObject::GetColourBlocks() const {
    return {m_objectMaterial.ambient, m_objectMaterial.diffuse, m_objectMaterial.specular,
            m_objectMaterial.emissive};
}

void C3DObject::SetColourBlocks(const std::array<gfx::ColorValue, 4>& blocks) {
    m_objectMaterial.ambient = blocks[0];
    m_objectMaterial.diffuse = blocks[1];
    m_objectMaterial.specular = blocks[2];
    m_objectMaterial.emissive = blocks[3];
}

void C3DObject::CopyMaterialsFrom(const C3DObject& source) {
    // A source without materials leaves this object's materials, textures and caches as they are.
    if (source.m_materialCount == 0) {
        return;
    }
    m_materials = source.m_materials;
    m_sourceMaterials = source.m_sourceMaterials;
    m_mappingRecords = source.m_mappingRecords;
    m_textures = source.m_textures;
    m_sourceTextures = source.m_sourceTextures;
    m_bumpTextures.clear();
    for (const gfx::ResourceRef<gfx::Texture>& bump : source.m_bumpTextures) {
        // Each relief map is cloned on its own device, so the copy never draws with or edits the
        // source's maps; empty slots stay empty.
        gfx::Texture* copy =
            bump ? gfx::CloneTexture(bump.Get()->GetDevice(), bump.Get()) : nullptr;
        m_bumpTextures.push_back(gfx::ResourceRef<gfx::Texture>::Adopt(copy));
    }
    // The source's own textures are duplicated; the scene's stay shared.
    for (const std::unique_ptr<TextureCacheEntry>& entry : source.m_textureCache.GetEntries()) {
        auto copy = std::make_unique<TextureCacheEntry>(*entry);
        const auto original = gfx::ResourceRef<gfx::Texture>::Share(entry->GetTexture());
        const auto duplicate = gfx::ResourceRef<gfx::Texture>::Share(copy->GetTexture());
        // Both current and library slots that pointed at the source's cached texture are pointed
        // at the entry copy's texture.
        for (auto* slots : {&m_textures, &m_sourceTextures}) {
            std::replace(slots->begin(), slots->end(), original, duplicate);
        }
        m_textureCache.AppendEntry(std::move(copy));
    }
}

void C3DObject::ResetDevice(gfx::Device* device, std::vector<TextureMove>& moves) {
    // A failed mesh clone keeps that mesh on the old device and carries on with the rest.
    for (std::unique_ptr<gfx::Mesh>* mesh : {&m_mesh, &m_secondMesh}) {
        if (*mesh) {
            CloneMeshToDevice(device, mesh);
        }
    }
    for (int i = 0; i < m_materialCount; ++i) {
        MoveTextureToDevice(device, m_textures[i], moves);
        MoveTextureToDevice(device, m_sourceTextures[i], moves);
        if (m_bumpTextures[i]) {
            m_bumpTextures[i] = gfx::ResourceRef<gfx::Texture>::Share(
                FindOrCloneTexture(device, m_bumpTextures[i].Get(), moves));
        }
    }
    // The device is switched only after every mesh and texture has been handled.
    m_device = device;
}

void C3DObject::MoveTextureToDevice(gfx::Device* device, gfx::ResourceRef<gfx::Texture>& slot,
                                    std::vector<TextureMove>& moves) {
    if (slot) {
        slot = gfx::ResourceRef<gfx::Texture>::Share(FindOrCloneTexture(device, slot.Get(), moves));
    }
}

gfx::Texture* C3DObject::FindOrCloneTexture(gfx::Device* device, gfx::Texture* old,
                                            std::vector<TextureMove>& moves) {
    // A texture already in moves, whether from this object or from an earlier one, is not cloned
    // again.
    const auto moved = std::find_if(moves.begin(), moves.end(), [old](const TextureMove& m) {
        return m.oldTexture.Get() == old;
    });
    if (moved != moves.end()) {
        return moved->newTexture.Get();
    }
    TextureMove move;
    move.oldTexture = gfx::ResourceRef<gfx::Texture>::Share(old);
    move.newTexture = gfx::ResourceRef<gfx::Texture>::Adopt(gfx::CloneTexture(device, old));
    // Done before the move is recorded, so a texture cache that names the old texture hands out
    // the clone from then on.
    ReplaceSceneTexture(old, move.newTexture.Get());
    gfx::Texture* replacement = move.newTexture.Get();
    moves.push_back(std::move(move));
    return replacement;
}

void C3DObject::ReplaceSceneTexture(gfx::Texture* old, gfx::Texture* replacement) {
    CTextureCache* caches[2] = {
        g_pCurrentScene != nullptr ? &g_pCurrentScene->GetTextureCache() : nullptr,
        &m_textureCache};
    // The scene's cache is searched first; only the first cache that holds old is changed.
    for (CTextureCache* cache : caches) {
        if (cache != nullptr && cache->FindEntry(old) != nullptr) {
            cache->ReplaceTexture(old, gfx::ResourceRef<gfx::Texture>::Share(replacement));
            return;
        }
    }
}

std::string C3DObject::GetTextureFolder() const {
    return GetDocumentServices().GetTextureFolder();
}

void C3DObject::RestoreLibraryMaterials() {
    const auto count = static_cast<std::size_t>(m_materialCount);
    for (std::size_t i = 0; i < count; ++i) {
        // Slots beyond the saved library lists keep their current material or texture.
        if (i < m_sourceMaterials.size()) {
            m_materials[i] = m_sourceMaterials[i];
        }
        if (i < m_sourceTextures.size()) {
            m_textures[i] = m_sourceTextures[i];
        }
    }
    m_textureNames = m_sourceTextureNames;
    // Pads with the no-texture name, or cuts, so that there is exactly one name per material.
    m_textureNames.resize(count, kNoTextureName);
    // Runs only after materials, textures and names are all restored.
    UpdateTranslucency();
}
