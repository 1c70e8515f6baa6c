#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/LittleEndianCursor.h"
#include "objects/2DCurveShape.h"
#include "objects/ObjectRecordFields.h"

namespace {

// The fields before the points, read in one piece; files before the
// shape-set flag lack its last 4 bytes.
constexpr int kHeadSize = 60;
constexpr int64_t kStoredPointSize = 16;

}  // namespace

HRESULT C2DCurveShape::Write(CBinaryWriter& writer) const {
    writer.WriteZeros(4);
    writer.WriteInt(static_cast<int32_t>(m_color));
    writer.WriteInt(m_joinedEnds);
    writer.WriteZeros(12);
    WriteStrokeFields(writer, GetStrokeFields());
    writer.WriteInt(m_inShapeSet);
    writer.WriteInt(static_cast<int32_t>(m_controlPoints.size()));
    for (const CVector2D& p : m_controlPoints) {
        writer.WriteDouble(p.x);
        writer.WriteDouble(p.y);
    }
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DCurveShape::Read(CBinaryReader& reader) {
    const bool withSetFlag = ReadingFileVersion() >= kShapeSetFlagFrom;
    std::array<uint8_t, kHeadSize> head{};
    if (FAILED(reader.ReadBytes(head.data(), withSetFlag ? kHeadSize : kHeadSize - 4))) {
        return E_FAIL;
    }
    LittleEndianCursor fields(head.data());
    fields.Skip(4);
    m_color = static_cast<draw::COLORREF>(fields.Int());
    m_joinedEnds = fields.Int();
    fields.Skip(12);
    const ShapeStrokeFields stroke = TakeStrokeFields(fields);
    SetStrokeFields(stroke);
    if (withSetFlag) {
        m_inShapeSet = fields.Int();
    }
    // A negative count, or more points than the file holds, is damage that
    // leaves the rest of the file out of step.
    int32_t count = 0;
    if (!ReadCount(reader, kStoredPointSize, &count)) {
        return E_FAIL;
    }
    // Grown as read: a stream that cannot tell its length bounds no count.
    std::vector<CVector2D> points;
    for (int32_t i = 0; i < count && !reader.HasError(); ++i) {
        const double x = reader.ReadDouble();
        const double y = reader.ReadDouble();
        points.emplace_back(x, y);
    }
    if (reader.HasError()) {
        return E_FAIL;
    }
    m_selected = 0;
    // Too few points for a segment: the curve is dropped, the file read on.
    if (count < 2) {
        return E_UNEXPECTED;
    }
    const bool finite = HasFiniteMeasures(stroke) &&
                        std::all_of(points.begin(), points.end(), [](const CVector2D& p) {
                            return std::isfinite(p.x) && std::isfinite(p.y);
                        });
    if (!finite) {
        return E_FAIL;
    }
    m_controlPoints = std::move(points);
    return S_OK;
}
