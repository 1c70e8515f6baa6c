/*
 * Holds the geometry and record handling shared by shapes that are stored as two integer points.
 * Geometry snapshots copy the four coordinates into values 0 to 3 and back. MoveBy shifts the
 * current points, while MoveFromSavedPosition shifts the copy taken by SavePosition, so a drag
 * calls SavePosition first and then passes the total offset from the start each time. WriteRecord
 * and ReadRecord use one field order. ReadRecord decodes every field into locals and assigns them
 * only after its checks pass.
 */
#include "objects/2DTwoPointShape.h"

#include <algorithm>
#include <array>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/GeometryMath.h"
#include "foundation/LittleEndianCursor.h"
#include "objects/ObjectRecordFields.h"

namespace {

// Full record length with the set flag; records from before that flag end four bytes earlier.
constexpr int kRecordSize = 76;

int32_t Truncated(int32_t coordinate, float offset) {
    // The sum is formed in double before truncation toward zero: 10 plus -2.7 gives 7.3, stored as
    // 7, and -5 plus 2.7 gives -2.3, stored as -2.
    return TruncateToInt(static_cast<double>(coordinate) + static_cast<double>(offset));
}

int32_t Offset(int32_t saved, double roundedOffset) {
    // Here the offset is already whole, so truncation only guards the conversion back to 32 bits.
    return TruncateToInt(static_cast<double>(saved) + roundedOffset);
}

}  // namespace

std::unique_ptr<ShapeGeometryRecord> C2DTwoPointShape::CopyGeometry() const {
    auto record = std::make_unique<ShapeGeometryRecord>();
    record->values[0] = m_x1;
    record->values[1] = m_y1;
    record->values[2] = m_x2;
    record->values[3] = m_y2;
    return record;
}

void C2DTwoPointShape::RestoreGeometry(const ShapeGeometryRecord& record) {
    m_x1 = record.values[0];
    m_y1 = record.values[1];
    m_x2 = record.values[2];
    m_y2 = record.values[3];
}

void C2DTwoPointShape::MoveBy(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    m_x1 = Truncated(m_x1, dx);
    m_y1 = Truncated(m_y1, dy);
    m_x2 = Truncated(m_x2, dx);
    m_y2 = Truncated(m_y2, dy);
}

void C2DTwoPointShape::MoveFromSavedPosition(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    // The offset is turned into one integer POINT first, so both points receive the same
    // whole-number shift from the saved copy.
    const POINT d = CVector2D(dx, dy).ToPoint();
    m_x1 = Offset(m_savedPosition[0], d.x);
    m_y1 = Offset(m_savedPosition[1], d.y);
    m_x2 = Offset(m_savedPosition[2], d.x);
    m_y2 = Offset(m_savedPosition[3], d.y);
}

void C2DTwoPointShape::SavePosition() {
    m_savedPosition = {m_x1, m_y1, m_x2, m_y2};
}

CIntBoundingBox2D C2DTwoPointShape::GetBoundingBox() const {
    // Taking min and max per axis keeps the box ordered whichever point lies further left or
    // lower.
    return CIntBoundingBox2D{0, std::min(m_x1, m_x2), std::min(m_y1, m_y2), std::max(m_x1, m_x2),
                             std::max(m_y1, m_y2)};
}

HRESULT C2DTwoPointShape::WriteRecord(CBinaryWriter& writer, const RecordHeads& heads) const {
    writer.WriteInt(heads.mode);
    writer.WriteInt(heads.kind);
    writer.WriteInt(static_cast<int32_t>(m_color));
    writer.WriteInt(m_joinedEnds);
    writer.WriteInt(m_x2);
    writer.WriteInt(m_y2);
    // These eight zero bytes fill the gap that ReadRecord skips over.
    writer.WriteZeros(8);
    WriteStrokeFields(writer, GetStrokeFields());
    writer.WriteInt(m_x1);
    writer.WriteInt(m_y1);
    writer.WriteInt(m_inShapeSet);
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DTwoPointShape::ReadRecord(CBinaryReader& reader, RecordHeads& heads) {
    const bool withSetFlag = ReadingFileVersion() >= kShapeSetFlagFrom;
    // The buffer is sized for the newest layout; an older record fills all but its last four
    // bytes.
    std::array<uint8_t, kRecordSize> bytes{};
    if (FAILED(reader.ReadBytes(bytes.data(), withSetFlag ? kRecordSize : kRecordSize - 4))) {
        return E_FAIL;
    }
    LittleEndianCursor fields(bytes.data());
    const int32_t headMode = fields.Int();
    const int32_t headKind = fields.Int();
    const int32_t color = fields.Int();
    const int32_t joinedEnds = fields.Int();
    const int32_t x2 = fields.Int();
    const int32_t y2 = fields.Int();
    fields.Skip(8);
    const ShapeStrokeFields stroke = TakeStrokeFields(fields);
    const int32_t x1 = fields.Int();
    const int32_t y1 = fields.Int();
    const int32_t inShapeSet = fields.Int();  // 0 from the zeroed tail of older records
    // Only the stroke's measures are checked; the coordinates and the colour are accepted as read.
    if (!HasFiniteMeasures(stroke)) {
        return E_FAIL;
    }
    // Members are written only after the read and the check have both succeeded.
    heads = {headMode, headKind};
    m_color = static_cast<draw::COLORREF>(color);
    m_joinedEnds = joinedEnds;
    m_x2 = x2;
    m_y2 = y2;
    SetStrokeFields(stroke);
    m_x1 = x1;
    m_y1 = y1;
    m_inShapeSet = inShapeSet;
    return S_OK;
}
