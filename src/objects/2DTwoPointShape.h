#pragma once

#include <cstdint>

#include "objects/2DShape.h"

// What lines and rectangles do alike with their two stored integer points
// (drawing coordinates): the undo snapshot, moving and dragging, the extent,
// and the record both store in one layout.
class C2DTwoPointShape : public C2DShape {
public:
    std::unique_ptr<ShapeGeometryRecord> CopyGeometry() const override;
    void RestoreGeometry(const ShapeGeometryRecord& record) override;
    // Each coordinate plus the offset, truncated toward zero.
    void MoveBy(float dx, float dy) override;
    void MoveFromSavedPosition(float dx, float dy) override;
    void SavePosition() override;
    CIntBoundingBox2D GetBoundingBox() const override;

protected:
    C2DTwoPointShape() = default;
    C2DTwoPointShape(const C2DTwoPointShape& other) = default;

    // The arrow heads the record holds first; a rectangle has none.
    struct RecordHeads {
        int32_t mode = 0;
        int32_t kind = 0;
    };
    // The record: the heads, colour, joined ends and second point, eight zero
    // bytes, the pen, floors and thickness, the level, the first point and,
    // from version 6.03, the shape-set flag.
    HRESULT WriteRecord(CBinaryWriter& writer, const RecordHeads& heads) const;
    // A record cut short raises the reader's error flag and fails, as does a
    // thickness or level that is not a number; either way nothing changes.
    HRESULT ReadRecord(CBinaryReader& reader, RecordHeads& heads);

    int32_t m_x1 = 0;
    int32_t m_y1 = 0;
    int32_t m_x2 = 0;
    int32_t m_y2 = 0;
};
