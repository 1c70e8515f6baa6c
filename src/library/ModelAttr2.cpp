/*
 * Drives the material page of one 3D object. It keeps a row per material with its texture file
 * name, plus the selected material's mapping, seam, relief, colour and transparency as texts. A
 * second copy holds what was last loaded, so FollowObjectValues can take up changes made elsewhere
 * to fields the page has not touched. Apply runs ApplyToObject inside an undo group, and m_busy
 * blocks re-entry and following while it writes. Texture replacement, deletion and defaults also
 * push texture history records. When seam settings change, the current texture's cache entry is
 * parked in the document and handed back to the scene cache at the next selection change.
 */
#include "library/ModelAttr2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "document/DesignScene.h"
#include "document/DocumentFileSearch.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/ColorConversion.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "library/FollowObjectValue.h"
#include "library/ModelAttr1.h"
#include "objects/3DObject.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/TextureCacheEntry.h"
#include "platform/gfx/NormalMap.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureBmp.h"
#include "platform/gfx/TextureFill.h"
#include "platform/image/BmpWriter.h"
#include "platform/text/Cp950.h"

namespace {

// Row text and path stored for a material that has no texture.
constexpr const char* kNoTexture = C3DObject::kNoTextureName;
constexpr const char* kExternalFilter =
    "map File (*.qvp;*.bmp;*.jpg;*.tga)|*.qvp;*.bmp;*.jpg;*.tga||";
constexpr const char* kNameTooLong = "檔名過長,可使用中文27個字,或英文54個字.";
// A chosen file's title must fit in one byte fewer than this in CP950.
constexpr std::size_t kLongestTitle = 54;
// Seam sizes above this are refused, and the last accepted text comes back.
constexpr float kLargestSeam = 100.0f;

std::string Tenths(double value) {
    return FormatString("%.1f", value);
}

// Two decimals, used for transparency: 0.755 shows about "0.76".
std::string Hundredths(double value) {
    return FormatString("%.2f", value);
}

// A refused tile size shows the previous one: whole numbers without decimals.
std::string TileText(float value) {
    // 12.0 shows "12" and 12.5 shows "12.5".
    return value == std::floor(value) ? FormatString("%d", static_cast<int>(value)) : Tenths(value);
}

// Keeps what follows the last slash or backslash: "tex/oak.jpg" gives "oak.jpg". The no-texture
// marker passes through unchanged.
std::string RowText(const std::string& path) {
    if (path == kNoTexture) {
        return path;
    }
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Relative paths, missing files and directories give false. Filesystem errors go to the error code
// instead of throwing.
bool IsExistingAbsoluteFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file(path);
    return file.is_absolute() && std::filesystem::is_regular_file(file, error);
}

CDesignScene* SceneOf(const CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

bool IsSurface(int type) {
    return type == kWallObjectType || type == kFloorObjectType || type == kCeilingObjectType;
}

// With seams off, a seam counts as 0. Switching seams off therefore compares like setting zero
// seam sizes.
float EffectiveSeam(const TextureSeamBlock& seam, float value) {
    return seam.seamFlag != 0 ? value : 0.0f;
}

}  // namespace

CModelAttr2::CModelAttr2() = default;
CModelAttr2::~CModelAttr2() = default;

// The relief source belongs to the previous object's texture, so it is dropped.
void CModelAttr2::SetObject(CHousDoc* doc, C3DObject* object) {
    m_doc = doc;
    m_object = object;
    m_reliefSource = {};
}

int CModelAttr2::ObjectType() const {
    return m_object != nullptr ? m_object->GetType() : kNoObjectType;
}

// The selection must index both the object's materials and the page's rows. Every per-material
// action checks this first.
bool CModelAttr2::HasMaterial() const {
    return m_object != nullptr && m_current >= 0 && m_current < m_object->GetMaterialCount() &&
           m_current < static_cast<int>(m_paths.size());
}

bool CModelAttr2::HasTexture() const {
    return HasMaterial() && m_object->GetTexture(m_current) != nullptr;
}

// Returns one path per material. A missing or empty name becomes the no-texture marker, so the
// length equals the material count even when the object's names are fewer.
std::vector<std::string> CModelAttr2::PathsOfObject() const {
    std::vector<std::string> paths;
    if (m_object == nullptr) {
        return paths;
    }
    const std::vector<std::string>& names = m_object->GetTextureNames();
    for (int i = 0; i < m_object->GetMaterialCount(); ++i) {
        paths.push_back(i < static_cast<int>(names.size()) && !names[i].empty() ? names[i]
                                                                                : kNoTexture);
    }
    return paths;
}

// The loaded paths are set equal to the rows, so no row counts as edited.
void CModelAttr2::FillRows() {
    m_paths = PathsOfObject();
    m_loadedPaths = m_paths;
    m_rows.clear();
    for (const std::string& path : m_paths) {
        m_rows.push_back(RowText(path));
    }
}

// A picked index outside the rows selects material 0. Hollow is read from the object's blend
// before the first material's values load.
void CModelAttr2::Open(int pickedMaterial) {
    FillRows();
    if (m_object == nullptr) {
        return;
    }
    m_current = pickedMaterial >= 0 && pickedMaterial < static_cast<int>(m_rows.size())
                    ? pickedMaterial
                    : 0;
    m_hollow = m_object->GetBlend() != 0;
    m_loadedHollow = m_hollow;
    OnSelchangeMaterialList();
}

void CModelAttr2::RefreshMaterialList() {
    FillRows();
    OnSelchangeMaterialList();
}

void CModelAttr2::SelectMaterial(int row) {
    m_current = row;
    OnSelchangeMaterialList();
}

// Offsets are stored as fractions of a tile, and shown in units when both tile sizes are positive:
// offset 0.25 on a tile 40 wide shows "10.0". A relief amount of 0 shows as 10. Transparency is
// the diffuse alpha.
MaterialPageValues CModelAttr2::ValuesOfMaterial(int material) const {
    MaterialPageValues values;
    const TextureMappingRecord mapping = m_object->GetMappingRecord(material);
    const bool sized = mapping.tileWidth > 0.0f && mapping.tileHeight > 0.0f;
    values.offsetU = Tenths(sized ? mapping.offsetU * mapping.tileWidth : mapping.offsetU);
    values.offsetV = Tenths(sized ? mapping.offsetV * mapping.tileHeight : mapping.offsetV);
    values.rotation = Tenths(mapping.rotation);
    values.flipU = mapping.flipU != 0;
    values.flipV = mapping.flipV != 0;
    values.tileWidth = Tenths(mapping.tileWidth);
    values.tileHeight = Tenths(mapping.tileHeight);
    values.mode = mapping.tileFlag != 0 ? 1 : 0;
    values.relief = mapping.bumpFlag != 0;
    values.reliefAmount =
        mapping.bumpAmplitude == 0.0f ? 10 : static_cast<int>(mapping.bumpAmplitude);
    values.seams = mapping.seam.seamFlag != 0;
    values.seamWidth = Tenths(mapping.seam.seamWidth);
    values.seamHeight = Tenths(mapping.seam.seamHeight);
    values.seamColour = static_cast<draw::COLORREF>(mapping.seam.seamColor);
    const gfx::Material& colours = m_object->GetMaterial(material);
    values.swatches = {colours.ambient, colours.diffuse, colours.specular, colours.emissive};
    values.transparency = Hundredths(colours.diffuse.a);
    return values;
}

// Bad selections fall back to 0. Any parked texture is returned before the new material loads. The
// proportional box carries over between materials. The fallback tile sizes and seam texts reset to
// the new material's.
void CModelAttr2::OnSelchangeMaterialList() {
    if (m_current < 0 || m_current >= static_cast<int>(m_rows.size())) {
        m_current = 0;
    }
    RestoreParkedTexture();
    if (!HasMaterial()) {
        return;
    }
    const bool proportional = m_values.proportional;
    m_values = ValuesOfMaterial(m_current);
    m_values.proportional = proportional;
    m_loaded = m_values;
    const TextureMappingRecord mapping = m_object->GetMappingRecord(m_current);
    m_acceptedTileWidth = mapping.tileWidth;
    m_acceptedTileHeight = mapping.tileHeight;
    m_lastSeamWidth = m_values.seamWidth;
    m_lastSeamHeight = m_values.seamHeight;
}

// Skipped while the page itself is writing, so its own changes are not taken up as outside ones.
bool CModelAttr2::FollowObject() {
    return !m_busy && FollowObjectValues();
}

// Each field goes through FollowObjectValue with the page value, the value last loaded and the
// object's value now. A true result counts as a change, and the caller gets true if any field
// changed.
bool CModelAttr2::FollowObjectValues() {
    if (m_object == nullptr) {
        return false;
    }
    const std::vector<std::string> paths = PathsOfObject();
    // Materials came or went: the rows mean other materials now.
    if (paths.size() != m_paths.size() || !HasMaterial()) {
        FillRows();
        OnSelchangeMaterialList();
        return true;
    }
    bool changed = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (FollowObjectValue(m_paths[i], m_loadedPaths[i], paths[i])) {
            m_rows[i] = RowText(m_paths[i]);
            changed = true;
        }
    }
    changed |= FollowObjectValue(m_hollow, m_loadedHollow, m_object->GetBlend() != 0);

    const MaterialPageValues now = ValuesOfMaterial(m_current);
    const auto follow = [this, &now](auto field) {
        return FollowObjectValue(m_values.*field, m_loaded.*field, now.*field);
    };
    using V = MaterialPageValues;
    for (const auto field : {&V::offsetU, &V::offsetV, &V::rotation, &V::transparency}) {
        changed |= follow(field);
    }
    for (const auto field : {&V::flipU, &V::flipV, &V::relief, &V::seams}) {
        changed |= follow(field);
    }
    for (const auto field : {&V::mode, &V::reliefAmount}) {
        changed |= follow(field);
    }
    changed |= follow(&V::seamColour);
    // The four swatches are compared as a group by SameSwatches<4>.
    changed |=
        FollowObjectValue(m_values.swatches, m_loaded.swatches, now.swatches, SameSwatches<4>);
    // A size that follows the object is the one a refused entry falls back to.
    const TextureMappingRecord mapping = m_object->GetMappingRecord(m_current);
    if (follow(&V::tileWidth)) {
        m_acceptedTileWidth = mapping.tileWidth;
        changed = true;
    }
    if (follow(&V::tileHeight)) {
        m_acceptedTileHeight = mapping.tileHeight;
        changed = true;
    }
    if (follow(&V::seamWidth)) {
        m_lastSeamWidth = m_values.seamWidth;
        changed = true;
    }
    if (follow(&V::seamHeight)) {
        m_lastSeamHeight = m_values.seamHeight;
        changed = true;
    }
    return changed;
}

// After a write, the page values become the baseline for the next follow.
void CModelAttr2::KeepAsLoaded() {
    m_loaded = m_values;
    m_loadedPaths = m_paths;
    m_loadedHollow = m_hollow;
}

// Takes the parked entry out of the document slot. The slot is left empty even when there is no
// scene or texture to give it back to. The entry returns under its own name, keys and seam.
void CModelAttr2::RestoreParkedTexture() {
    if (m_doc == nullptr || !m_doc->TextureCache()) {
        return;
    }
    std::shared_ptr<TextureCacheEntry> parked = std::move(m_doc->TextureCache());
    m_doc->TextureCache().reset();
    CDesignScene* scene = SceneOf(*m_doc);
    gfx::Texture* texture = parked->GetTexture();
    if (scene == nullptr || texture == nullptr) {
        return;
    }
    const TextureSeamBlock seam = parked->GetSeam();
    // The cache takes a reference of its own; the parked entry lets its go.
    texture->AddRef();
    scene->GetTextureCache().Add(parked->GetName(), parked->GetKey1(), parked->GetKey2(), texture,
                                 &seam);
}

// Does nothing when the effective seam width, height and colour match the current mapping, or when
// the texture is not in the scene cache. Otherwise the texture's cache entry is copied into the
// document's single parked slot and removed from the scene cache.
void CModelAttr2::ParkChangedSeamTexture(float seamWidth, float seamHeight, draw::COLORREF colour) {
    const TextureMappingRecord current = m_object->GetMappingRecord(m_current);
    const bool same = EffectiveSeam(current.seam, current.seam.seamWidth) == seamWidth &&
                      EffectiveSeam(current.seam, current.seam.seamHeight) == seamHeight &&
                      static_cast<draw::COLORREF>(current.seam.seamColor) == colour;
    CDesignScene* scene = SceneOf(*m_doc);
    gfx::Texture* texture = m_object->GetTexture(m_current);
    if (same || scene == nullptr || texture == nullptr) {
        return;
    }
    CTextureCache& cache = scene->GetTextureCache();
    const TextureCacheEntry* entry = cache.FindEntry(texture);
    if (entry == nullptr) {
        return;
    }
    // The parked entry takes a reference of its own, so that the texture it
    // hands back at the next selection change is still there; the faces
    // and objects drawing with it hold theirs meanwhile.
    texture->AddRef();
    m_doc->TextureCache() = std::make_shared<TextureCacheEntry>(
        entry->GetName(), entry->GetKey1(), entry->GetKey2(), texture, &entry->GetSeam());
    cache.Remove(texture);
}

// The relief texture is filled with each texel's u and v, then turned into a normal map from the
// grey source scaled by the relief amount. Without a grey source, set only by SetRelief(true),
// nothing is built.
void CModelAttr2::BuildRelief() {
    gfx::Texture* relief = m_object->GetBumpTexture(m_current);
    if (relief == nullptr || !m_reliefSource) {
        return;
    }
    gfx::FillTexture(relief, [](const gfx::TexelCoord& texel) {
        return gfx::ColorValue{texel.u, texel.v, 0.0f, 0.0f};
    });
    gfx::ComputeNormalMap(relief, m_reliefSource.Get(), static_cast<float>(m_values.reliefAmount));
}

// The undo group gathers everything ApplyToObject writes. m_busy stays set throughout, so a
// re-entrant Apply or FollowObject does nothing.
bool CModelAttr2::Apply() {
    if (m_doc == nullptr || !HasMaterial() || m_busy) {
        return false;
    }
    m_busy = true;
    m_doc->BeginUndoGroup();
    ApplyToObject();
    m_doc->EndUndoGroup();
    m_busy = false;
    return true;
}

// Expects a document and a valid material; callers check both.
void CModelAttr2::ApplyToObject() {
    // Whatever the person left alone is written as the object holds it now.
    FollowObjectValues();
    C3DObject& object = *m_object;
    m_doc->SnapshotObjectProperties(object, 2);

    // A refused seam size reverts to its last text before anything is written.
    if (ReadPageNumber(m_values.seamWidth) > kLargestSeam) {
        m_values.seamWidth = m_lastSeamWidth;
    }
    if (ReadPageNumber(m_values.seamHeight) > kLargestSeam) {
        m_values.seamHeight = m_lastSeamHeight;
    }
    const float tileWidth = ReadPageNumber(m_values.tileWidth);
    const float tileHeight = ReadPageNumber(m_values.tileHeight);
    // Tiled mode needs both tile sizes. A tile width of "0" turns the mode back to 0.
    if (m_values.mode == 1 && (tileWidth == 0.0f || tileHeight == 0.0f)) {
        m_values.mode = 0;
    }

    gfx::Material material = object.GetMaterial(m_current);
    material.ambient = m_values.swatches[0];
    material.diffuse = m_values.swatches[1];
    material.specular = m_values.swatches[2];
    material.emissive = m_values.swatches[3];
    // Writes all row paths to the object, not only the selected one.
    object.TextureNames() = m_paths;

    TextureMappingRecord mapping;
    const float left = ReadPageNumber(m_values.offsetU);
    const float up = ReadPageNumber(m_values.offsetV);
    // The reverse of ValuesOfMaterial: 10 on a tile 40 wide stores 0.25.
    mapping.offsetU = tileWidth > 0.0f ? left / tileWidth : left;
    mapping.offsetV = tileHeight > 0.0f ? up / tileHeight : up;
    mapping.rotation = ReadPageNumber(m_values.rotation);
    mapping.flipU = m_values.flipU ? 1 : 0;
    mapping.flipV = m_values.flipV ? 1 : 0;
    mapping.tileWidth = tileWidth;
    mapping.tileHeight = tileHeight;
    mapping.tileFlag = m_values.mode;
    mapping.bumpFlag = m_values.relief ? 1 : 0;
    mapping.bumpAmplitude = static_cast<float>(m_values.reliefAmount);
    mapping.seam.seamFlag = m_values.seams ? 1 : 0;
    // Negative seams clamp to 0 and the texts are rewritten, so "-3" shows "0.0".
    mapping.seam.seamWidth = std::max(0.0f, ReadPageNumber(m_values.seamWidth));
    mapping.seam.seamHeight = std::max(0.0f, ReadPageNumber(m_values.seamHeight));
    mapping.seam.seamColor = static_cast<int32_t>(m_values.seamColour);
    m_values.seamWidth = Tenths(mapping.seam.seamWidth);
    m_values.seamHeight = Tenths(mapping.seam.seamHeight);

    // Called before the mapping is applied, so the comparison still sees the object's old seam.
    ParkChangedSeamTexture(EffectiveSeam(mapping.seam, mapping.seam.seamWidth),
                           EffectiveSeam(mapping.seam, mapping.seam.seamHeight),
                           m_values.seamColour);
    object.ApplyTextureMapping(m_current, mapping, false);
    if (m_values.relief) {
        BuildRelief();
    }
    object.SetBlend(m_hollow ? 1 : 0);
    // Transparency is clamped to 0..1 and written to all four alphas: "1.5" gives 1.
    const float alpha = std::clamp(ReadPageNumber(m_values.transparency), 0.0f, 1.0f);
    material.ambient.a = material.diffuse.a = material.specular.a = material.emissive.a = alpha;
    object.SetMaterial(m_current, material);
    object.SetMappingRecord(m_current, mapping);
    object.UpdateTranslucency();
    // After the writes, so the next follow finds page and object in agreement.
    KeepAsLoaded();

    m_doc->CommitObjectProperties(object);
    m_doc->SetDesignModified(1);
    m_doc->UpdateAllViews(kFullRefreshHint);
}

void CModelAttr2::ApplyIfAtOnce() {
    if (m_applyAtOnce) {
        Apply();
    }
}

void CModelAttr2::ValueCommitted() {
    ApplyIfAtOnce();
}

// As on the object page: only the change from off to on applies.
void CModelAttr2::SetApplyAtOnce(bool on) {
    const bool turnedOn = on && !m_applyAtOnce;
    m_applyAtOnce = on;
    if (turnedOn) {
        Apply();
    }
}

// The before and after references move into the record, which names the bound object and the
// material index.
void CModelAttr2::PushTextureRecord(int count, int index, gfx::ResourceRef<gfx::Texture> before,
                                    gfx::ResourceRef<gfx::Texture> after) {
    auto record = std::make_unique<HistoryRecord>();
    record->count = count;
    record->objectType = kModelObjectType;
    record->operation = kHistoryMaterialTexture;
    record->value = index;
    record->before = std::move(before);
    record->after = std::move(after);
    record->object = m_object;
    m_doc->PushUndoRecord(std::move(record));
}

// Refuses while busy, when unbound, or unless the path is an existing absolute file. The old
// texture is shared before ApplyToObject so the undo record can hand it back. The new texture
// loads with the hollow flag and the material's mapping. A record is pushed only when the load
// succeeds, and the result reports that.
bool CModelAttr2::SetTextureFile(const std::string& path) {
    if (m_doc == nullptr || !HasMaterial() || m_busy || !IsExistingAbsoluteFile(path)) {
        return false;
    }
    CDesignScene* scene = SceneOf(*m_doc);
    if (scene == nullptr) {
        return false;
    }
    // The other rows are written with the new one as the object holds them.
    FollowObjectValues();
    m_paths[m_current] = path;
    m_rows[m_current] = RowText(path);
    m_busy = true;
    m_doc->BeginUndoGroup();
    auto old = gfx::ResourceRef<gfx::Texture>::Share(m_object->GetTexture(m_current));
    ApplyToObject();
    TextureMappingRecord tile = m_object->GetMappingRecord(m_current);
    gfx::Texture* texture = scene->GetTextureOrWarn(path, m_hollow ? 1 : 0, &tile);
    if (texture != nullptr) {
        m_object->SetTexture(m_current, texture);
        PushTextureRecord(1, m_current, std::move(old),
                          gfx::ResourceRef<gfx::Texture>::Share(texture));
        m_doc->SetDesignModified(1);
        m_doc->UpdateAllViews(kFullRefreshHint);
    }
    m_doc->EndUndoGroup();
    m_busy = false;
    return texture != nullptr;
}

void CModelAttr2::ChooseExternalTexture() {
    if (!HasMaterial()) {
        return;
    }
    FileNameRequest request;
    request.filter = kExternalFilter;
    request.defaultName = m_lastExternalFile;
    const C3DObject* bound = m_object;
    const std::optional<std::string> chosen = AskFileName(request);
    // The result is used only when StillBound accepts the object bound before the dialog opened.
    if (!chosen || !StillBound(bound) || !IsExistingAbsoluteFile(*chosen)) {
        return;
    }
    // Remembered as the next default even when the title is then refused.
    m_lastExternalFile = *chosen;
    const std::string title = std::filesystem::path(*chosen).stem().string();
    // Only the stem is measured. With the limit of 54, the title may take at most 53 CP950 bytes.
    if (!text::FitsInCp950Bytes(title, kLongestTitle - 1)) {
        ShowMessage(kNameTooLong);
        return;
    }
    SetTextureFile(*chosen);
}

// Needs a textured row. The dialog starts on the file found by searching the texture folder for
// that row's file name.
void CModelAttr2::ChooseLibraryTexture() {
    if (m_doc == nullptr || !IsChangeEnabled()) {
        return;
    }
    if (ObjectType() == kPhotoObjectType) {
        ChooseLibraryPhoto();
        return;
    }
    TexturePickRequest request;
    const std::string name = RowText(m_paths[m_current]);
    request.presetPath = FindFileInTree(m_doc->GetTextureFolder(), name);
    const C3DObject* bound = m_object;
    if (!RunDialog(request) || !StillBound(bound) || request.chosen.empty()) {
        return;
    }
    SetTextureFile(request.chosen);
}

void CModelAttr2::ChooseLibraryPhoto() {
    CDesignScene* scene = SceneOf(*m_doc);
    if (scene == nullptr) {
        return;
    }
    // The browser replaces the selected photos and starts on the picked one.
    if (m_doc->GetCurrentPhoto() == nullptr) {
        // With no current photo, the bound one becomes current and selected, so the browser has
        // one to start on.
        m_doc->SetCurrentPhoto(m_object);
        scene->SelectObject(kPhotoObjectType, m_object);
    }
    PhotoReplaceRequest request;
    const C3DObject* bound = m_object;
    if (!RunDialog(request) || !StillBound(bound)) {
        return;
    }
    // A photo replaced by a new one has left the scene: nothing is picked.
    if (const C3DObject* picked = m_doc->GetCurrentPhoto()) {
        SetTextureFile(picked->GetFilePath());
    }
}

// Runs a follow first, so other fields keep any outside changes.
void CModelAttr2::DeleteTexture() {
    if (m_doc == nullptr || !HasMaterial() || m_busy) {
        return;
    }
    FollowObjectValues();
    C3DObject& object = *m_object;
    m_busy = true;
    m_doc->BeginUndoGroup();
    m_doc->SnapshotObjectProperties(object, 2);
    auto old = gfx::ResourceRef<gfx::Texture>::Share(object.GetTexture(m_current));
    object.SetTexture(m_current, nullptr);
    // The relief texture goes with the texture it was raised from.
    object.SetBumpTexture(m_current, {});
    m_paths[m_current] = kNoTexture;
    m_rows[m_current] = kNoTexture;
    object.TextureNames() = m_paths;
    // The deletion becomes the baseline, so the next follow does not count it as an edit.
    m_loadedPaths = m_paths;
    // The material gets a default-built mapping record.
    object.ApplyTextureMapping(m_current, TextureMappingRecord{}, false);
    m_doc->CommitObjectProperties(object);
    // After the property record, so that undo gives the texture back before
    // the names it had.
    if (old) {
        PushTextureRecord(1, m_current, std::move(old), {});
    }
    m_doc->EndUndoGroup();
    m_busy = false;
    m_doc->SetDesignModified(1);
    m_doc->UpdateAllViews(kFullRefreshHint);
    // Reloads the page from the now textureless material.
    OnSelchangeMaterialList();
}

// Not offered for walls, floors or ceilings. Textures are shared before the library restore, and
// one record is pushed for each material whose texture pointer changed.
void CModelAttr2::RestoreDefaults() {
    if (m_doc == nullptr || !HasMaterial() || m_busy || !IsDefaultEnabled()) {
        return;
    }
    C3DObject& object = *m_object;
    m_busy = true;
    m_doc->BeginUndoGroup();
    m_doc->SnapshotObjectProperties(object, 2);
    std::vector<gfx::ResourceRef<gfx::Texture>> before;
    for (int i = 0; i < object.GetMaterialCount(); ++i) {
        before.push_back(gfx::ResourceRef<gfx::Texture>::Share(object.GetTexture(i)));
    }
    object.RestoreLibraryMaterials();
    m_doc->CommitObjectProperties(object);
    for (int i = 0; i < object.GetMaterialCount(); ++i) {
        gfx::ResourceRef<gfx::Texture>& old = before[static_cast<std::size_t>(i)];
        if (object.GetTexture(i) != old.Get()) {
            PushTextureRecord(1, i, std::move(old),
                              gfx::ResourceRef<gfx::Texture>::Share(object.GetTexture(i)));
        }
    }
    m_doc->EndUndoGroup();
    m_busy = false;
    m_doc->SetDesignModified(1);
    m_doc->UpdateAllViews(kFullRefreshHint);
    RefreshMaterialList();
}

// The flag is kept even when nothing is applied, so the next Apply uses it. Every row whose path
// is an existing absolute file reloads its texture with the new flag. Each record carries the row
// count.
void CModelAttr2::SetHollow(bool hollow) {
    m_hollow = hollow;
    if (m_doc == nullptr || !HasMaterial() || m_busy) {
        return;
    }
    CDesignScene* scene = SceneOf(*m_doc);
    m_busy = true;
    m_doc->BeginUndoGroup();
    ApplyToObject();
    for (int i = 0; scene != nullptr && i < static_cast<int>(m_paths.size()); ++i) {
        if (!IsExistingAbsoluteFile(m_paths[static_cast<std::size_t>(i)])) {
            continue;
        }
        TextureMappingRecord tile = m_object->GetMappingRecord(i);
        auto old = gfx::ResourceRef<gfx::Texture>::Share(m_object->GetTexture(i));
        if (gfx::Texture* texture = scene->GetTextureOrWarn(m_paths[static_cast<std::size_t>(i)],
                                                            m_hollow ? 1 : 0, &tile)) {
            m_object->SetTexture(i, texture);
            PushTextureRecord(static_cast<int>(m_paths.size()), i, std::move(old),
                              gfx::ResourceRef<gfx::Texture>::Share(texture));
            m_doc->SetDesignModified(1);
        }
    }
    m_doc->EndUndoGroup();
    m_busy = false;
    m_doc->UpdateAllViews(kFullRefreshHint);
}

void CModelAttr2::SetRelief(bool on) {
    if (!HasMaterial()) {
        return;
    }
    if (!on) {
        m_object->SetBumpTexture(m_current, {});
        m_values.relief = false;
    } else {
        // A new relief replaces the previous grey source.
        m_reliefSource = {};
        gfx::ResourceRef<gfx::Texture> relief;
        gfx::ResourceRef<gfx::Texture> grey;
        if (gfx::Texture* texture = m_object->GetTexture(m_current)) {
            m_object->CreateBumpTexture(texture, &relief, &grey);
        }
        // Without a texture to raise the box stays off.
        m_values.relief = relief && grey;
        if (m_values.relief) {
            m_object->SetBumpTexture(m_current, std::move(relief));
            m_reliefSource = std::move(grey);
        }
    }
    ApplyIfAtOnce();
}

// Clamped to -30..30: 45 becomes 30.
void CModelAttr2::SetReliefAmount(int amount) {
    m_values.reliefAmount = std::clamp(amount, -30, 30);
    ApplyIfAtOnce();
}

// Any value other than 1 means 0. Tiled mode applies only once both tile sizes read positive;
// otherwise the choice waits for them.
void CModelAttr2::SetMode(int mode) {
    m_values.mode = mode == 1 ? 1 : 0;
    if (m_values.mode == 0) {
        ApplyIfAtOnce();
    } else if (ReadPageNumber(m_values.tileWidth) > 0.0f &&
               ReadPageNumber(m_values.tileHeight) > 0.0f) {
        ApplyIfAtOnce();
    }
}

// 0 spins the u offset, 1 the v offset, and anything else the rotation. Rotation is not wrapped.
void CModelAttr2::SpinPlacement(int which, int direction) {
    std::string& text = which == 0   ? m_values.offsetU
                        : which == 1 ? m_values.offsetV
                                     : m_values.rotation;
    text = Tenths(ReadPageNumber(text) + (direction > 0 ? 1.0 : -1.0));
    ApplyIfAtOnce();
}

// m_spinning ignores a spin that starts while one is running. Sizes of 1 or less are not lowered:
// 1.5 goes to 0.5, but 1.0 stays. With proportion on, width 20 and height 10 spun up give 21 and
// 10.5.
void CModelAttr2::SpinTileSize(Size size, int direction) {
    if (m_spinning) {
        return;
    }
    m_spinning = true;
    std::string& text = size == Size::Width ? m_values.tileWidth : m_values.tileHeight;
    std::string& other = size == Size::Width ? m_values.tileHeight : m_values.tileWidth;
    const float old = ReadPageNumber(text);
    float now = old;
    if (direction > 0) {
        now = old + 1.0f;
    } else if (old > 1.0f) {
        now = old - 1.0f;
    }
    if (now != old) {
        text = Tenths(now);
        if (m_values.proportional) {
            const float ratio = old != 0.0f ? ReadPageNumber(other) / old : 1.0f;
            other = Tenths(RoundToTenth(now * ratio));
        }
        // Both fallback sizes follow the spin.
        m_acceptedTileWidth = ReadPageNumber(m_values.tileWidth);
        m_acceptedTileHeight = ReadPageNumber(m_values.tileHeight);
        ApplyIfAtOnce();
    }
    m_spinning = false;
}

// The value is rounded to a tenth. Zero or below restores the fallback, so accepted 12 shows "12".
// With proportion on, the other size scales from the fallback: accepted 20, other 10, new 30 gives
// 15.0. A zero fallback counts as 1.
void CModelAttr2::CommitTileSize(Size size) {
    std::string& text = size == Size::Width ? m_values.tileWidth : m_values.tileHeight;
    std::string& other = size == Size::Width ? m_values.tileHeight : m_values.tileWidth;
    float& accepted = size == Size::Width ? m_acceptedTileWidth : m_acceptedTileHeight;
    const auto value = static_cast<float>(RoundToTenth(ReadPageNumber(text)));
    if (value <= 0.0f) {
        text = TileText(accepted);
        return;
    }
    if (m_values.proportional) {
        const float previous = accepted != 0.0f ? accepted : 1.0f;
        other = Tenths(RoundToTenth(ReadPageNumber(other) * value / previous));
    }
    text = Tenths(value);
    m_acceptedTileWidth = ReadPageNumber(m_values.tileWidth);
    m_acceptedTileHeight = ReadPageNumber(m_values.tileHeight);
    ApplyIfAtOnce();
}

// The range check uses the value rounded to a tenth: 1.04 passes and 1.06 is refused. A refused
// entry shows the material's diffuse alpha again. An accepted text is left as typed.
void CModelAttr2::CommitTransparency() {
    if (!HasMaterial()) {
        return;
    }
    const double value = RoundToTenth(ReadPageNumber(m_values.transparency));
    if (value < 0.0 || value > 1.0) {
        m_values.transparency = Hundredths(m_object->GetMaterial(m_current).diffuse.a);
        return;
    }
    ApplyIfAtOnce();
}

// Steps of 0.01, kept within 0..1.
void CModelAttr2::SpinTransparency(int direction) {
    const double old = ReadPageNumber(m_values.transparency);
    const double value = std::clamp(old + (direction > 0 ? 0.01 : -0.01), 0.0, 1.0);
    m_values.transparency = Hundredths(value);
    // At a limit the click changes nothing, and leaves no undo step.
    if (value != old) {
        ApplyIfAtOnce();
    }
}

void CModelAttr2::SetSeams(bool on) {
    m_values.seams = on;
    ApplyIfAtOnce();
}

// Only the upper bound is checked here; negatives are clamped to 0 when applied.
void CModelAttr2::CommitSeamSize(Size size) {
    std::string& text = size == Size::Width ? m_values.seamWidth : m_values.seamHeight;
    std::string& last = size == Size::Width ? m_lastSeamWidth : m_lastSeamHeight;
    if (ReadPageNumber(text) > kLargestSeam) {
        text = last;
        return;
    }
    last = text;
    ApplyIfAtOnce();
}

// Steps of 0.1, kept within 0..100. The last accepted text follows even when a limit stops the
// change.
void CModelAttr2::SpinSeamSize(Size size, int direction) {
    std::string& text = size == Size::Width ? m_values.seamWidth : m_values.seamHeight;
    const double old = ReadPageNumber(text);
    const double value = std::clamp(RoundToTenth(old + (direction > 0 ? 0.1 : -0.1)), 0.0, 100.0);
    text = Tenths(value);
    (size == Size::Width ? m_lastSeamWidth : m_lastSeamHeight) = text;
    if (value != old) {
        ApplyIfAtOnce();
    }
}

// The chosen colour's alpha is set to 1. ApplyToObject writes every alpha from the transparency
// text anyway.
void CModelAttr2::ChooseSwatchColour(Swatch swatch) {
    if (!HasMaterial()) {
        return;
    }
    gfx::ColorValue& colour = m_values.swatches[static_cast<std::size_t>(swatch)];
    ColourChoice choice{ColorValueToColorRef(colour)};
    const C3DObject* bound = m_object;
    if (!RunDialog(choice) || !StillBound(bound)) {
        return;
    }
    colour = ColorRefToColorValue(choice.colour);
    colour.a = 1.0f;
    ApplyIfAtOnce();
}

void CModelAttr2::ChooseSeamColour() {
    if (!HasMaterial()) {
        return;
    }
    ColourChoice choice{m_values.seamColour};
    const C3DObject* bound = m_object;
    if (!RunDialog(choice) || !StillBound(bound)) {
        return;
    }
    m_values.seamColour = choice.colour;
    ApplyIfAtOnce();
}

// A texture is saved as BMP bytes. A plain material gives a 16 x 16 image of its diffuse colour,
// and without a material the result is empty.
std::vector<uint8_t> CModelAttr2::GetPreviewBitmap() const {
    std::vector<uint8_t> file;
    if (HasTexture()) {
        gfx::SaveTextureToBmp(m_object->GetTexture(m_current), &file);
        return file;
    }
    if (!HasMaterial()) {
        return file;
    }
    // A plain material shows its colour, the colour it is drawn in.
    constexpr int kSide = 16;
    const gfx::ColorValue colour = m_object->GetMaterial(m_current).diffuse;
    const auto channel = [](float value) {
        // 0.5 gives 127.5, which rounds away from zero to 128.
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    const std::array<uint8_t, 4> bgra = {channel(colour.b), channel(colour.g), channel(colour.r),
                                         255};
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide * kSide) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        std::copy(bgra.begin(), bgra.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return image::EncodeBmp24(kSide, kSide, pixels.data(), kSide * 4);
}

// Always writes tmpbmp.bmp in the folder, creating the folder as needed. A failure to create it is
// not reported by itself; only the save result decides.
std::optional<std::string> CModelAttr2::WritePreviewFile(
    const std::filesystem::path& folder) const {
    if (!HasTexture()) {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / "tmpbmp.bmp").string();
    if (gfx::Failed(gfx::SaveTextureToBmpFile(m_object->GetTexture(m_current), path))) {
        return std::nullopt;
    }
    return path;
}

// Only a material that has a texture path can have it changed.
bool CModelAttr2::IsChangeEnabled() const {
    return HasMaterial() && m_paths[m_current] != kNoTexture;
}

bool CModelAttr2::IsDefaultEnabled() const {
    return !IsSurface(ObjectType());
}

// Models and photos cannot be tiled.
bool CModelAttr2::IsTiledEnabled() const {
    const int type = ObjectType();
    return type != kModelObjectType && type != kPhotoObjectType;
}

bool CModelAttr2::AreTileControlsEnabled() const {
    return m_values.mode == 1 && HasTexture();
}

// Seams apply only to a textured wall, floor or ceiling in tiled mode.
bool CModelAttr2::IsSeamBoxEnabled() const {
    return HasMaterial() && IsSurface(ObjectType()) && m_paths[m_current] != kNoTexture &&
           m_values.mode == 1;
}

bool CModelAttr2::AreSeamEditsEnabled() const {
    return m_values.seams && IsSeamBoxEnabled();
}
