#include <cmath>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "objects/2DCircleShape.h"
#include "objects/ObjectRecordFields.h"

namespace {

// Files from this version on end the record with the shape-set flag.
constexpr float kShapeSetFlagFrom = 6.03f;

}  // namespace

HRESULT C2DCircleShape::Write(CBinaryWriter& writer) const {
    writer.WriteZeros(4);
    writer.WriteInt(static_cast<int32_t>(m_color));
    writer.WriteInt(m_joinedEnds);
    writer.WriteInt(m_endX);
    writer.WriteInt(m_endY);
    writer.WriteInt(m_right);
    writer.WriteInt(m_bottom);
    writer.WriteZeros(8);
    writer.WriteInt(m_penStyle);
    writer.WriteInt(m_penWidth);
    writer.WriteInt(m_onAllFloors);
    writer.WriteInt(m_thicknessMode);
    writer.WriteDouble(m_thickness);
    writer.WriteDouble(m_levelHeight);
    writer.WriteInt(m_startX);
    writer.WriteInt(m_startY);
    writer.WriteInt(m_left);
    writer.WriteInt(m_top);
    writer.WriteInt(m_kind);
    writer.WriteInt(m_inShapeSet);
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DCircleShape::Read(CBinaryReader& reader) {
    reader.ReadInt();
    const int32_t color = reader.ReadInt();
    const int32_t joinedEnds = reader.ReadInt();
    const int32_t endX = reader.ReadInt();
    const int32_t endY = reader.ReadInt();
    const int32_t right = reader.ReadInt();
    const int32_t bottom = reader.ReadInt();
    reader.ReadInt();
    reader.ReadInt();
    const int32_t penStyle = reader.ReadInt();
    const int32_t penWidth = reader.ReadInt();
    const int32_t onAllFloors = reader.ReadInt();
    const int32_t thicknessMode = reader.ReadInt();
    const double thickness = reader.ReadDouble();
    const double levelHeight = reader.ReadDouble();
    const int32_t startX = reader.ReadInt();
    const int32_t startY = reader.ReadInt();
    const int32_t left = reader.ReadInt();
    const int32_t top = reader.ReadInt();
    const int32_t kind = reader.ReadInt();
    const int32_t inShapeSet = ReadingFileVersion() >= kShapeSetFlagFrom ? reader.ReadInt() : 0;
    // A record cut short is refused whole; one whose measures are not numbers
    // is dropped, the records after it still in step.
    if (reader.HasError() || !std::isfinite(thickness) || !std::isfinite(levelHeight)) {
        return E_FAIL;
    }
    m_color = static_cast<draw::COLORREF>(color);
    m_joinedEnds = joinedEnds;
    m_endX = endX;
    m_endY = endY;
    m_right = right;
    m_bottom = bottom;
    m_penStyle = penStyle;
    m_penWidth = penWidth;
    m_onAllFloors = onAllFloors;
    m_thicknessMode = thicknessMode;
    m_thickness = thickness;
    m_levelHeight = levelHeight;
    m_startX = startX;
    m_startY = startY;
    m_left = left;
    m_top = top;
    m_kind = kind;
    m_inShapeSet = inShapeSet;
    return S_OK;
}
