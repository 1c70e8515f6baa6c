#include <algorithm>
#include <cmath>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "objects/2DCurveShape.h"
#include "objects/ObjectRecordFields.h"

namespace {

// Files before this version have no shape-set membership flag.
constexpr float kMembershipFlagSince = 6.03f;
constexpr int64_t kStoredPointSize = 16;

}  // namespace

HRESULT C2DCurveShape::Write(CBinaryWriter& writer) const {
    writer.WriteZeros(4);
    writer.WriteInt(static_cast<int32_t>(m_color));
    writer.WriteInt(m_joinedEnds);
    writer.WriteZeros(12);
    writer.WriteInt(m_penStyle);
    writer.WriteInt(m_penWidth);
    writer.WriteInt(m_onAllFloors);
    writer.WriteInt(m_thicknessMode);
    writer.WriteDouble(m_thickness);
    writer.WriteDouble(m_levelHeight);
    writer.WriteInt(m_inShapeSet);
    writer.WriteInt(static_cast<int32_t>(m_controlPoints.size()));
    for (const CVector2D& p : m_controlPoints) {
        writer.WriteDouble(p.x);
        writer.WriteDouble(p.y);
    }
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DCurveShape::Read(CBinaryReader& reader) {
    reader.ReadInt();
    m_color = static_cast<draw::COLORREF>(reader.ReadInt());
    m_joinedEnds = reader.ReadInt();
    reader.ReadInt();
    reader.ReadInt();
    reader.ReadInt();
    m_penStyle = reader.ReadInt();
    m_penWidth = reader.ReadInt();
    m_onAllFloors = reader.ReadInt();
    m_thicknessMode = reader.ReadInt();
    m_thickness = reader.ReadDouble();
    m_levelHeight = reader.ReadDouble();
    if (ReadingFileVersion() >= kMembershipFlagSince) {
        m_inShapeSet = reader.ReadInt();
    }
    // A negative count, or more points than the file holds, is damage that
    // leaves the rest of the file out of step.
    int32_t count = 0;
    if (reader.HasError() || !ReadCount(reader, kStoredPointSize, &count)) {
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
    const bool finite = std::isfinite(m_thickness) && std::isfinite(m_levelHeight) &&
                        std::all_of(points.begin(), points.end(), [](const CVector2D& p) {
                            return std::isfinite(p.x) && std::isfinite(p.y);
                        });
    if (!finite) {
        return E_FAIL;
    }
    m_controlPoints = std::move(points);
    return S_OK;
}
