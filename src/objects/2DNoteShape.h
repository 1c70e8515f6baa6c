#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/LogFontRecord.h"
#include "foundation/PlanDrawOrigin.h"
#include "foundation/Vector2D.h"
#include "objects/2DShape.h"
#include "platform/draw/Font.h"

// What the text and dimension notes share: a text in a font, placed along
// the baseline between two anchors, and the same record up to its run of
// zeros. The anchors are plan points (y up).
//
// Drawing measures the text and keeps where it put it; the hit tests use
// what the last drawing kept, so a note that has never been drawn is hit
// only at its origin.
class C2DNoteShape : public C2DShape {
public:
    std::unique_ptr<ShapeGeometryRecord> CopyGeometry() const override;
    void RestoreGeometry(const ShapeGeometryRecord& record) override;
    void MoveBy(float dx, float dy) override;
    void MoveFromSavedPosition(float dx, float dy) override;
    void SavePosition() override;
    // The two anchors only; the text cell is not included.
    CIntBoundingBox2D GetBoundingBox() const override;

    const CVector2D& GetAnchorA() const { return m_anchorA; }
    const CVector2D& GetAnchorB() const { return m_anchorB; }
    void SetAnchors(const CVector2D& a, const CVector2D& b);

    const std::string& GetText() const { return m_text; }
    // False, the text unchanged, for a text the design file could not keep:
    // one without a CP950 form, or holding a zero byte, which would end it
    // on reading. The caller tells the user.
    bool SetText(std::string_view utf8);

    const LogFontRecord& GetFont() const { return m_font; }
    void SetFont(const LogFontRecord& font) { m_font = font; }

    // What the last drawing measured and where it put the text cell's
    // top-left corner (drawing coordinates).
    int32_t GetTextWidth() const { return m_textWidth; }
    int32_t GetTextHeight() const { return m_textHeight; }
    POINT GetTextOrigin() const { return m_textOrigin; }

protected:
    explicit C2DNoteShape(int type);
    C2DNoteShape(const C2DNoteShape& other);

    // The anchors in drawing coordinates.
    CVector2D DrawingA() const { return {m_anchorA.x, -m_anchorA.y}; }
    CVector2D DrawingB() const { return {m_anchorB.x, -m_anchorB.y}; }

    // The stored font as the drawing layer takes it, turned to the
    // escapement given (tenths of a degree).
    draw::Font MakeDrawFont(int32_t escapement) const;

    // Centres the text along a' -> b' (drawing coordinates) standing on its
    // left as seen on the screen, keeps its extent and corner, and draws it
    // with the DC's selected font. Coinciding anchors put the corner right
    // above a'.
    void PlaceText(draw::DrawContext& dc, const CVector2D& a, const CVector2D& b,
                   const PlanDrawOrigin& origin) const;

    // The text cell of the last drawing turned by the angle (degrees, as
    // CVector2D::RotateDegrees turns), in drawing coordinates.
    std::array<CVector2D, 4> TextBoxPolygon(double angle) const;

    // The fields both records share, through the run of zeros.
    void WriteNoteFields(CBinaryWriter& writer) const;
    // Those fields, then the shape-set membership flag when the record has
    // one. False when the record is cut short or holds what no note can be;
    // the reader's error flag is up then. Nothing changes on failure.
    bool ReadNoteFields(CBinaryReader& reader, bool membershipFlag);

    CVector2D m_anchorA;
    CVector2D m_anchorB;
    // Set by every drawing.
    mutable int32_t m_textWidth = 0;
    mutable int32_t m_textHeight = 0;
    mutable POINT m_textOrigin{};
    std::string m_text;
    // The text note turns its own font at every drawing, and stores it so.
    mutable LogFontRecord m_font;
};
