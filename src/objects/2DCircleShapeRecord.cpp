/*
 * Writes the circle shape's fixed-size record and reads it back in the same field order, so a
 * change to one side must be made to the other. Read takes the whole record in one call, decodes
 * it into locals and stores them only after its checks pass.
 */
#include <array>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/LittleEndianCursor.h"
#include "objects/2DCircleShape.h"
#include "objects/ObjectRecordFields.h"

namespace {

// Read in one piece; files before the shape-set flag lack its last 4 bytes.
constexpr int kRecordSize = 92;

}  // namespace

HRESULT C2DCircleShape::Write(CBinaryWriter& writer) const {
    // These zero runs fill the places that Read skips.
    writer.WriteZeros(4);
    writer.WriteInt(static_cast<int32_t>(m_color));
    writer.WriteInt(m_joinedEnds);
    writer.WriteInt(m_endX);
    writer.WriteInt(m_endY);
    writer.WriteInt(m_right);
    writer.WriteInt(m_bottom);
    writer.WriteZeros(8);
    WriteStrokeFields(writer, GetStrokeFields());
    writer.WriteInt(m_startX);
    writer.WriteInt(m_startY);
    writer.WriteInt(m_left);
    writer.WriteInt(m_top);
    writer.WriteInt(m_kind);
    writer.WriteInt(m_inShapeSet);
    // The error state is checked once at the end, so a write that fails part way still returns
    // E_FAIL.
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DCircleShape::Read(CBinaryReader& reader) {
    const bool withSetFlag = ReadingFileVersion() >= kShapeSetFlagFrom;
    // Zeroed, so the 88 bytes of an older record leave the last field at 0.
    std::array<uint8_t, kRecordSize> bytes{};
    // A record cut short is refused whole.
    if (FAILED(reader.ReadBytes(bytes.data(), withSetFlag ? kRecordSize : kRecordSize - 4))) {
        return E_FAIL;
    }
    LittleEndianCursor fields(bytes.data());
    fields.Skip(4);
    const int32_t color = fields.Int();
    const int32_t joinedEnds = fields.Int();
    const int32_t endX = fields.Int();
    const int32_t endY = fields.Int();
    const int32_t right = fields.Int();
    const int32_t bottom = fields.Int();
    fields.Skip(8);
    const ShapeStrokeFields stroke = TakeStrokeFields(fields);
    const int32_t startX = fields.Int();
    const int32_t startY = fields.Int();
    const int32_t left = fields.Int();
    const int32_t top = fields.Int();
    const int32_t kind = fields.Int();
    const int32_t inShapeSet = fields.Int();  // 0 from the zeroed tail of older records
    // One whose measures are not numbers is dropped, the records after it
    // still in step.
    if (!HasFiniteMeasures(stroke)) {
        return E_FAIL;
    }
    // Members change only from here on, after both checks, so a refused record leaves the shape as
    // it was.
    m_color = static_cast<draw::COLORREF>(color);
    m_joinedEnds = joinedEnds;
    m_endX = endX;
    m_endY = endY;
    m_right = right;
    m_bottom = bottom;
    SetStrokeFields(stroke);
    m_startX = startX;
    m_startY = startY;
    m_left = left;
    m_top = top;
    m_kind = kind;
    m_inShapeSet = inShapeSet;
    return S_OK;
}
