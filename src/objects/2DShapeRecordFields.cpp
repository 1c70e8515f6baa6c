/*
 * Writes and reads back the stroke run of the plan shape records, and checks stored measures for
 * values that are not finite before a record is accepted.
 */
#include "objects/2DShapeRecordFields.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/BinaryWriter.h"
#include "foundation/LittleEndianCursor.h"

void WriteStrokeFields(CBinaryWriter& writer, const ShapeStrokeFields& stroke) {
    // This order must match TakeStrokeFields: four 4-byte ints, then two 8-byte doubles, 32 bytes
    // in all, which is the run's kSize.
    writer.WriteInt(stroke.penStyle);
    writer.WriteInt(stroke.penWidth);
    writer.WriteInt(stroke.onAllFloors);
    writer.WriteInt(stroke.thicknessMode);
    writer.WriteDouble(stroke.thickness);
    writer.WriteDouble(stroke.levelHeight);
}

ShapeStrokeFields TakeStrokeFields(LittleEndianCursor& fields) {
    ShapeStrokeFields stroke;
    stroke.penStyle = fields.Int();
    stroke.penWidth = fields.Int();
    stroke.onAllFloors = fields.Int();
    stroke.thicknessMode = fields.Int();
    stroke.thickness = fields.Double();
    stroke.levelHeight = fields.Double();
    return stroke;
}

bool AllFinite(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool HasFiniteMeasures(const ShapeStrokeFields& stroke) {
    // Only the two doubles are checked, since the ints are always numbers; an empty span would
    // pass AllFinite.
    const std::array<double, 2> measures{stroke.thickness, stroke.levelHeight};
    return AllFinite(measures);
}
