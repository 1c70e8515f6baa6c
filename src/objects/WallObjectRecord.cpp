/*
 * Reads and writes a wall object's design-file record. The order is a fixed head block, real sizes
 * and plan settings, the body (outline, texts, shadow lights, materials, three empty legacy
 * arrays, base part count and face items), the mirror flag, and then one centre per non-base part.
 * Write and Read walk this order in step, and ReadCount bounds each stored count by the bytes it
 * needs. Read keeps the stored materials and part centres as read, and RestoreAfterRead then
 * rebuilds the mesh and hands the materials to the parts. Materials beyond the object's own
 * material count are carried through as they were read.
 */
#include "objects/WallObject.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/GeometryMath.h"
#include "foundation/LittleEndianCursor.h"
#include "objects/ObjectRecordFields.h"
#include "objects/SceneServices.h"
#include "objects/SurfaceMaterialName.h"

namespace {

// Design-file versions the surface records change at.
constexpr float kPartCentresFrom = 6.04f;

// Bytes each element of the record's arrays takes at least.
constexpr int64_t kPointSize = 8;
// The smallest face item: a 32-byte lead, a 4-byte point count and a 16-byte tail.
constexpr int64_t kFaceItemSize = 52;
// Three floats per part centre.
constexpr int64_t kPartCentreSize = 12;
constexpr std::array<int64_t, 3> kLegacyElementSizes = {12, 4, 4};

constexpr int kWallReservedBytes = 68;

void WritePoint(CBinaryWriter& writer, const CVector2F& point) {
    writer.WriteFloat(point.x);
    writer.WriteFloat(point.y);
}

// The field order must match ReadFaceItem: face, cut-out and kind, the two corners and four zero
// bytes make the 32-byte lead; then come the point count and points, and finally the 16-byte tail.
void WriteFaceItem(CBinaryWriter& writer, const WallFaceItem& item) {
    writer.WriteInt(item.face);
    writer.WriteInt(item.cutOut);
    writer.WriteInt(item.kind);
    WritePoint(writer, item.firstCorner);
    WritePoint(writer, item.secondCorner);
    // These zeros complete the lead; ReadFaceItem reads them with the lead but takes no field from
    // them.
    writer.WriteZeros(4);
    writer.WriteInt(static_cast<int32_t>(item.outline.size()));
    for (const CVector2F& point : item.outline) {
        WritePoint(writer, point);
    }
    writer.WriteInt(item.twinFace);
    WritePoint(writer, item.anchor);
    writer.WriteInt(item.twinCreated);
}

// x is taken in its own statement so it is read before y, since each read advances the cursor.
CVector2F TakePoint(LittleEndianCursor& fields) {
    const float x = fields.Float();
    return {x, fields.Float()};
}

// count points (already bounded by the bytes left), read in one piece.
bool ReadPoints(CBinaryReader& reader, int32_t count, std::vector<CVector2F>& points) {
    std::vector<uint8_t> bytes;
    // 8 bytes per point, x then y.
    if (FAILED(reader.ReadBlock(bytes, static_cast<int32_t>(count * kPointSize)))) {
        return false;
    }
    LittleEndianCursor fields(bytes.data());
    points.clear();
    points.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        points.push_back(TakePoint(fields));
    }
    return true;
}

std::unique_ptr<WallFaceItem> ReadFaceItem(CBinaryReader& reader) {
    constexpr int kLeadSize = 32;  // up to the point count
    constexpr int kTailSize = 16;  // after the points
    std::array<uint8_t, kLeadSize> lead{};
    if (FAILED(reader.ReadBytes(lead.data(), kLeadSize))) {
        return nullptr;
    }
    auto item = std::make_unique<WallFaceItem>();
    LittleEndianCursor fields(lead.data());
    item->face = fields.Int();
    item->cutOut = fields.Int();
    item->kind = fields.Int();
    item->firstCorner = TakePoint(fields);
    item->secondCorner = TakePoint(fields);
    int32_t points = 0;
    // Any failure drops the partly read item.
    if (!ReadCount(reader, kPointSize, &points) || !ReadPoints(reader, points, item->outline)) {
        return nullptr;
    }
    std::array<uint8_t, kTailSize> tail{};
    if (FAILED(reader.ReadBytes(tail.data(), kTailSize))) {
        return nullptr;
    }
    LittleEndianCursor after(tail.data());
    item->twinFace = after.Int();
    item->anchor = TakePoint(after);
    item->twinCreated = after.Int();
    return item;
}

}  // namespace

// The head is written field for field in the order ReadRecordHead reads it.
void CWallObject::WriteRecordHead(CBinaryWriter& writer) const {
    writer.WriteFloat(m_boxMin.y);
    writer.WriteFloat(m_boxMax.y);
    // Read skips these four bytes with Skip(4).
    writer.WriteZeros(4);
    writer.WriteDouble(m_number);
    for (const float value : m_position) {
        writer.WriteFloat(value);
    }
    writer.WriteFloat(m_heading);
    writer.WriteFloat(m_elevation);
    writer.WriteFloat(m_roll);
    writer.WriteInt(m_mirrorImages);
    writer.WriteInt(m_shadow);
    writer.WriteInt(m_shadowReceiver);
    writer.WriteInt(m_reflective);
    writer.WriteInt(m_blend);
    WriteColourBlocksAndShadow(writer, *this);
    writer.WriteInt(static_cast<int32_t>(m_color));
    writer.WriteInt(static_cast<int32_t>(m_fillColour));
    // Only material 0's power is stored, or 0 without materials; ApplyStoredMaterials later gives
    // it to every material.
    writer.WriteFloat(m_materialCount > 0 ? m_materials[0].power : 0.0f);
    writer.WriteFloat(m_price);
}

std::optional<LittleEndianCursor> CWallObject::ReadRecordHead(CBinaryReader& reader,
                                                              FixedFields& fixed, float* minY,
                                                              float* maxY) {
    // The head is read as one fixed block into the caller's buffer. The returned cursor points
    // into that buffer, so Read can go on taking its own fields from it while the buffer lives.
    if (FAILED(reader.ReadBytes(fixed.data(), kFixedFieldsSize))) {
        return std::nullopt;
    }
    LittleEndianCursor fields(fixed.data());
    *minY = fields.Float();
    *maxY = fields.Float();
    fields.Skip(4);
    m_number = fields.Double();
    for (float& value : m_position) {
        value = fields.Float();
    }
    m_heading = fields.Float();
    m_elevation = fields.Float();
    m_roll = fields.Float();
    m_mirrorImages = fields.Int();
    m_shadow = fields.Int();
    m_shadowReceiver = fields.Int();
    m_reflective = fields.Int();
    m_blend = fields.Int();
    TakeColourBlocksAndShadow(fields, *this);
    m_color = static_cast<draw::COLORREF>(fields.Int());
    m_fillColour = static_cast<draw::COLORREF>(fields.Int());
    m_storedSpecularPower = fields.Float();
    m_price = fields.Float();
    return fields;
}

// If wallNames is false, each of the object's own materials is stored under its texture name as
// encoded by EncodeCutMaterialName.
HRESULT CWallObject::WriteRecordBody(CBinaryWriter& writer, bool wallNames) const {
    writer.WriteInt(static_cast<int32_t>(m_outline.size()));
    for (const CVector2F& point : m_outline) {
        WritePoint(writer, point);
    }
    writer.WriteString(m_name);
    writer.WriteString(m_webLink);
    writer.WriteString(m_triggerSound);
    writer.WriteString(m_note);
    WriteShadowLights(writer, m_shadowLights);
    const std::span<const MaterialRecord> uncut = GetUncutPartMaterials();
    // The count includes the uncut materials after the object's own; Read takes them all back into
    // m_storedMaterials.
    writer.WriteInt(m_materialCount + static_cast<int32_t>(uncut.size()));
    for (int i = 0; i < m_materialCount; ++i) {
        MaterialRecord record = GetMaterialRecord(i);
        if (!wallNames) {
            record.name = EncodeCutMaterialName(m_textureNames[i]);
        }
        WriteMaterial(writer, record);
    }
    for (const MaterialRecord& record : uncut) {
        WriteMaterial(writer, record);
    }
    // Three arrays no reader uses any more, each an empty count.
    writer.WriteZeros(12);
    writer.WriteInt(m_basePartCount);
    writer.WriteInt(static_cast<int32_t>(m_faceItems.size()));
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        WriteFaceItem(writer, *item);
    }
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT CWallObject::ReadRecordBody(CBinaryReader& reader) {
    int32_t points = 0;
    if (!ReadCount(reader, kPointSize, &points)) {
        return E_FAIL;
    }
    if (!ReadPoints(reader, points, m_outline)) {
        return E_FAIL;
    }
    // An empty text leaves the field as constructed.
    reader.ReadString(m_name);
    reader.ReadString(m_webLink);
    reader.ReadString(m_triggerSound);
    reader.ReadString(m_note);

    if (!ReadShadowLights(reader, m_shadowLights)) {
        return E_FAIL;
    }

    if (!ReadMaterials(reader, m_storedMaterials)) {
        return E_FAIL;
    }

    // Each legacy array is a count followed by count × element size bytes, read and thrown away.
    for (const int64_t elementSize : kLegacyElementSizes) {
        int32_t count = 0;
        if (!ReadCount(reader, elementSize, &count)) {
            return E_FAIL;
        }
        std::vector<uint8_t> skipped;
        if (count > 0 &&
            FAILED(reader.ReadBlock(skipped, static_cast<int32_t>(count * elementSize)))) {
            return E_FAIL;
        }
    }

    // Taken as read; RestoreAfterRead decides whether to keep it.
    m_basePartCount = reader.ReadInt();
    int32_t items = 0;
    if (!ReadCount(reader, kFaceItemSize, &items)) {
        return E_FAIL;
    }
    // One bad item fails the whole body; the items already read stay in m_faceItems.
    for (int32_t i = 0; i < items; ++i) {
        std::unique_ptr<WallFaceItem> item = ReadFaceItem(reader);
        if (!item) {
            return E_FAIL;
        }
        m_faceItems.push_back(std::move(item));
    }
    return reader.HasError() ? E_FAIL : S_OK;
}

// One centre per part from the base part count up to all parts. For example, with base 6, 8 own
// materials and 2 uncut, parts 6 and 7 use GetPartCentre, and parts 8 and 9 use stored centres 2
// and 3.
void CWallObject::WritePartCentres(CBinaryWriter& writer) const {
    const int parts = m_materialCount + static_cast<int>(GetUncutPartMaterials().size());
    for (int part = m_basePartCount; part < parts; ++part) {
        // A part that is not cut here has only the centre the file gave it;
        // a file older than part centres gave none.
        std::array<float, 3> centre{};
        if (part < m_materialCount) {
            centre = GetPartCentre(part);
        } else if (const auto stored = static_cast<std::size_t>(part - m_basePartCount);
                   stored < m_storedPartCentres.size()) {
            centre = m_storedPartCentres[stored];
        }
        for (const float value : centre) {
            writer.WriteFloat(value);
        }
    }
}

// The stored materials past the object's material count. For example, 10 stored with a count of 8
// gives the last 2; a negative count counts as 0.
std::span<const MaterialRecord> CWallObject::GetUncutPartMaterials() const {
    const std::span<const MaterialRecord> stored(m_storedMaterials);
    const auto parts = static_cast<std::size_t>(std::max(m_materialCount, 0));
    return stored.size() > parts ? stored.subspan(parts) : std::span<const MaterialRecord>();
}

HRESULT CWallObject::ReadPartCentres(CBinaryReader& reader) {
    m_storedPartCentres.clear();
    // An older file holds no centres, so nothing is read.
    if (ReadingFileVersion() < kPartCentresFrom) {
        return S_OK;
    }
    // As many centres as WritePartCentres writes: the stored materials minus the base parts, at
    // least 0.
    const int64_t parts =
        std::max<int64_t>(0, static_cast<int64_t>(m_storedMaterials.size()) - m_basePartCount);
    const int64_t left = reader.BytesLeft();
    // A negative byte count means the size is unknown, and the check is skipped.
    if (left >= 0 && parts * kPartCentreSize > left) {
        reader.MarkDamaged();
        return E_FAIL;
    }
    for (int64_t i = 0; i < parts; ++i) {
        std::array<float, 3>& centre = m_storedPartCentres.emplace_back();
        for (float& value : centre) {
            value = reader.ReadFloat();
        }
    }
    return reader.HasError() ? E_FAIL : S_OK;
}

HRESULT CWallObject::RestoreAfterRead(bool flat, float height) {
    const int faceCount = m_basePartCount;
    // An object counts as placed if it is flat or has a non-zero number or position.
    const bool placed = flat || m_number != 0.0 || m_position != std::array<float, 3>{};
    // A cap of thousands of points takes long: the read shows its progress
    // meanwhile and may be aborted, which its caller then sees. Faces with
    // items are cut below, which makes the drawn mesh.
    BuildBaseMesh(
        flat ? 0 : 1, height,
        [] { return g_pCurrentScene == nullptr || g_pCurrentScene->ContinueLongRead(); },
        !placed || m_faceItems.empty());
    // The faces the file names are the faces the outline gives; a count
    // that does not fit the parts is not taken over.
    if (faceCount >= 0 && faceCount <= m_materialCount) {
        // Only a count between 0 and the material count replaces the one BuildBaseMesh set.
        m_basePartCount = faceCount;
    }
    if (!placed) {
        return S_OK;
    }
    // An all-zero real size is replaced by scale 1.
    if (m_realSize == std::array<float, 3>{}) {
        SetUniformScale(1.0f);
    }
    // The scales follow from the real sizes; an axis without extent keeps
    // scale 1, which is also the height of a flat surface's cap.
    UpdateWorldMatrix();

    // The faces are cut before the stored materials go to the parts, so
    // that the pieces take their own materials back.
    RebuildAfterRead();
    // A mirror is always made reflective and translucent, whatever the file said.
    if (m_mirror != 0) {
        m_reflective = 1;
        m_translucent = 1;
    }
    ApplyStoredMaterials();
    UpdateTranslucency();
    return S_OK;
}

// The texture names are rebuilt from scratch. Every material gets the stored specular power, and
// parts beyond the stored materials get the no-texture name.
void CWallObject::ApplyStoredMaterials() {
    m_textureNames.clear();
    for (int i = 0; i < m_materialCount; ++i) {
        m_materials[i].power = m_storedSpecularPower;
        if (i < static_cast<int>(m_storedMaterials.size())) {
            ApplyMaterialRecord(i, m_storedMaterials[i], true);
        } else {
            m_textureNames.emplace_back(kNoTextureName);
        }
    }
}

// Writes the same order that Read reads: head, real size, plan settings, reserved zeros, body,
// mirror flag and part centres.
HRESULT CWallObject::Write(CBinaryWriter& writer) const {
    WriteRecordHead(writer);
    for (const float size : m_realSize) {
        writer.WriteFloat(size);
    }
    writer.WriteInt(m_fillMode);
    writer.WriteInt(m_hatchStyle);
    writer.WriteInt(static_cast<int32_t>(m_hatchColour));
    writer.WriteInt(m_hidden);
    // Stored inverted, so 1 means the plan symbol is hidden; Read inverts it back.
    writer.WriteInt(m_planSymbolShown == 0 ? 1 : 0);
    writer.WriteZeros(kWallReservedBytes);
    WriteRecordBody(writer, true);
    writer.WriteInt(m_mirror);
    WritePartCentres(writer);
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT CWallObject::Read(CBinaryReader& reader) {
    FixedFields fixed{};
    float minY = 0.0f;
    float maxY = 0.0f;
    std::optional<LittleEndianCursor> fields = ReadRecordHead(reader, fixed, &minY, &maxY);
    if (!fields) {
        return E_FAIL;
    }
    for (float& size : m_realSize) {
        size = fields->Float();
    }
    m_fillMode = fields->Int();
    m_hatchStyle = fields->Int();
    m_hatchColour = static_cast<draw::COLORREF>(fields->Int());
    m_hidden = fields->Int();
    m_planSymbolShown = fields->Int() == 0 ? 1 : 0;
    if (FAILED(ReadRecordBody(reader))) {
        return E_FAIL;
    }
    m_mirror = reader.ReadInt();
    if (FAILED(ReadPartCentres(reader)) || reader.HasError()) {
        return E_FAIL;
    }
    // The height comes from the head's stored minimum and maximum y.
    return RestoreAfterRead(false, maxY - minY);
}
