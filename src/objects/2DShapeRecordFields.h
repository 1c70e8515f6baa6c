#pragma once

#include <cstdint>
#include <span>

class CBinaryWriter;
class LittleEndianCursor;

// The fields that the records of plan shapes store alike.

// Files from this version on store whether a plan shape belongs to a shape
// set.
inline constexpr float kShapeSetFlagFrom = 6.03f;

// The run that circles, curves, lines and rectangles store in one layout:
// pen style and width, the all-floors flag, the thickness mode, the
// thickness and the level height.
struct ShapeStrokeFields {
    static constexpr int kSize = 32;

    int32_t penStyle = 0;
    int32_t penWidth = 0;
    int32_t onAllFloors = 0;
    int32_t thicknessMode = 0;
    double thickness = 0.0;
    double levelHeight = 0.0;
};

void WriteStrokeFields(CBinaryWriter& writer, const ShapeStrokeFields& stroke);
ShapeStrokeFields TakeStrokeFields(LittleEndianCursor& fields);

// Whether every stored measure is a number: a shape read with one that is
// not would draw and hit nowhere, so its record is dropped instead.
bool AllFinite(std::span<const double> values);
bool HasFiniteMeasures(const ShapeStrokeFields& stroke);
