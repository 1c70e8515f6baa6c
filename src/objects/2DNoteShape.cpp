#include "objects/2DNoteShape.h"

#include <algorithm>
#include <array>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/GeometryMath.h"
#include "objects/2DShapeRecordFields.h"
#include "objects/LogFontFields.h"
#include "platform/draw/DrawContext.h"
#include "platform/text/Cp950.h"

namespace {

// A stored text with bytes that are no CP950 character reads back with
// U+FFFD, which no design file can hold, and a zero byte ends it as it ends
// a C string: both are made what the file can keep, so the design can be
// saved again and reads back alike.
std::string SavableText(std::string text) {
    text.resize(std::min(text.size(), text.find('\0')));
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    for (std::size_t at = text.find(kReplacement); at != std::string::npos;
         at = text.find(kReplacement, at + 1)) {
        text.replace(at, kReplacement.size(), "?");
    }
    return text;
}

// The run of zeros that ends the fields both records share.
constexpr int kReservedZeros = 20;

}  // namespace

C2DNoteShape::C2DNoteShape(int type) {
    m_type = type;
}

C2DNoteShape::C2DNoteShape(const C2DNoteShape& other)
    : C2DShape(other),
      m_anchorA(other.m_anchorA),
      m_anchorB(other.m_anchorB),
      m_textWidth(other.m_textWidth),
      m_textHeight(other.m_textHeight),
      m_textOrigin(other.m_textOrigin),
      m_text(other.m_text),
      m_font(other.m_font) {}

std::unique_ptr<ShapeGeometryRecord> C2DNoteShape::CopyGeometry() const {
    auto record = std::make_unique<ShapeGeometryRecord>();
    record->values[0] = RoundToInt(m_anchorA.x);
    record->values[1] = RoundToInt(m_anchorA.y);
    record->values[2] = RoundToInt(m_anchorB.x);
    record->values[3] = RoundToInt(m_anchorB.y);
    return record;
}

void C2DNoteShape::RestoreGeometry(const ShapeGeometryRecord& record) {
    m_anchorA = CVector2D(record.values[0], record.values[1]);
    m_anchorB = CVector2D(record.values[2], record.values[3]);
}

void C2DNoteShape::MoveBy(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    const CVector2D d(dx, -static_cast<double>(dy));
    m_anchorA += d;
    m_anchorB += d;
}

void C2DNoteShape::MoveFromSavedPosition(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    const CVector2D d(dx, -static_cast<double>(dy));
    m_anchorA = CVector2D(m_savedPosition[0], m_savedPosition[1]) + d;
    m_anchorB = CVector2D(m_savedPosition[2], m_savedPosition[3]) + d;
}

void C2DNoteShape::SavePosition() {
    m_savedPosition = {RoundToInt(m_anchorA.x), RoundToInt(m_anchorA.y), RoundToInt(m_anchorB.x),
                       RoundToInt(m_anchorB.y)};
}

CIntBoundingBox2D C2DNoteShape::GetBoundingBox() const {
    const POINT a = DrawingA().ToPoint();
    const POINT b = DrawingB().ToPoint();
    return CIntBoundingBox2D{0, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                             std::max(a.y, b.y)};
}

void C2DNoteShape::SetAnchors(const CVector2D& a, const CVector2D& b) {
    m_anchorA = a;
    m_anchorB = b;
}

bool C2DNoteShape::SetText(std::string_view utf8) {
    if (utf8.find('\0') != std::string_view::npos || !text::Utf8ToCp950(utf8)) {
        return false;
    }
    m_text = utf8;
    return true;
}

draw::Font C2DNoteShape::MakeDrawFont(int32_t escapement) const {
    draw::Font font;
    font.height = m_font.height;
    font.escapement = escapement;
    font.weight = m_font.weight;
    font.italic = m_font.italic != 0;
    font.underline = m_font.underline != 0;
    font.faceName = LogFontFaceName(m_font);
    return font;
}

void C2DNoteShape::PlaceText(draw::DrawContext& dc, const CVector2D& a, const CVector2D& b,
                             const PlanDrawOrigin& origin) const {
    const draw::Size extent = dc.GetTextExtent(m_text);
    const CVector2D q = b - a;
    const double length = q.GetLength();
    // Without a baseline there is no direction to centre along: the text
    // stands unturned on a'.
    const CVector2D along =
        length != 0.0 ? q * ((length - extent.cx) / (2.0 * length)) : CVector2D();
    const CVector2D normal = length != 0.0 ? q.GetNormal() : CVector2D(0.0, 1.0);
    const CVector2D corner = a + along - normal * extent.cy;
    m_textOrigin = corner.ToPoint();
    m_textWidth = extent.cx;
    m_textHeight = extent.cy;
    // In doubles: a corner far out must not overflow on the way to the DC.
    dc.TextOut(RoundToInt(static_cast<double>(m_textOrigin.x) - origin.x),
               RoundToInt(static_cast<double>(m_textOrigin.y) - origin.y), m_text);
}

std::array<CVector2D, 4> C2DNoteShape::TextBoxPolygon(double angle) const {
    const CVector2D origin(m_textOrigin);
    const double cx = m_textWidth;
    const double cy = m_textHeight;
    return {origin, origin + CVector2D(cx, 0.0).RotateDegrees(angle),
            origin + CVector2D(cx, cy).RotateDegrees(angle),
            origin + CVector2D(0.0, cy).RotateDegrees(angle)};
}

void C2DNoteShape::WriteNoteFields(CBinaryWriter& writer) const {
    writer.WriteDouble(m_anchorA.x);
    writer.WriteDouble(m_anchorA.y);
    writer.WriteDouble(m_anchorB.x);
    writer.WriteDouble(m_anchorB.y);
    writer.WriteDouble(m_levelHeight);
    writer.WriteString(m_text);
    WriteLogFont(writer, m_font);
    writer.WriteInt(static_cast<int32_t>(m_color));
    writer.WriteZeros(kReservedZeros);
}

bool C2DNoteShape::ReadNoteFields(CBinaryReader& reader, bool membershipFlag) {
    std::array<double, 5> values{};  // A, B, the level height
    for (double& value : values) {
        value = reader.ReadDouble();
    }
    // An empty stored text keeps the text as it was; one longer than the
    // file raises the error flag.
    std::string text = m_text;
    reader.ReadString(text);
    std::array<uint8_t, sizeof(LogFontRecord)> font{};
    reader.ReadBytes(font.data(), static_cast<int>(font.size()));
    const int32_t color = reader.ReadInt();
    std::array<uint8_t, kReservedZeros> reserved{};
    reader.ReadBytes(reserved.data(), kReservedZeros);
    const int32_t inShapeSet = membershipFlag ? reader.ReadInt() : m_inShapeSet;
    if (reader.HasError()) {
        return false;
    }
    if (!AllFinite(values)) {
        reader.MarkDamaged();
        return false;
    }
    m_anchorA = CVector2D(values[0], values[1]);
    m_anchorB = CVector2D(values[2], values[3]);
    m_levelHeight = values[4];
    m_text = SavableText(std::move(text));
    m_font = TakeLogFont(font.data());
    m_color = static_cast<draw::COLORREF>(color);
    m_inShapeSet = inShapeSet;
    return true;
}
