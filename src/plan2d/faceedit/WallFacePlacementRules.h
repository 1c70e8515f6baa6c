#pragma once

#include <span>
#include <vector>

#include "foundation/Vector2F.h"
#include "foundation/WallFaceItem.h"
#include "foundation/WinTypes.h"

// Whether a new or changed item may stand on a face: not on top of another
// item, split lines not doubled, polygons without crossing edges. Face units
// are centimetres from the face's bottom-left corner.

// The item (not a split line) meets an item of items that is neither removed,
// nor a split line, nor the one at index skip.
bool MeetsOtherItem(const WallFaceItem& item, const std::vector<WallFaceItem>& items,
                    int skip = -1);

// A split line of kind (horizontal at y = value, vertical at x = value) is
// refused on the face border or on the value of any line of the same kind,
// removed ones included. Exact float comparison: the cutter matches lines by
// their stored value.
bool IsSplitLineRefused(int kind, float value, float width, float height,
                        const std::vector<WallFaceItem>& items);

// A corner on the face border moves 0.1 inside, so the cut keeps a rim.
CVector2F ClampCornerToFace(CVector2F p, float width, float height);

// The rectangle of a fixed-size opening placed around point at: it stays inside
// the face with a margin of 1.
struct FixedSizeRectangle {
    POINT anchor{};
    POINT end{};
};
FixedSizeRectangle PlaceFixedSize(POINT at, int width, int height, float faceWidth,
                                  float faceHeight);

enum class PolygonRefusal { None, Crossing, Division };

// Polygon capture: v may follow the vertices captured so far. Division
// positions are tested only when testDivisions (holes).
bool IsPolygonVertexAllowed(std::span<const POINT> vertices, POINT v, bool testDivisions,
                            const std::vector<float>& divisions,
                            const std::vector<WallFaceItem>& items);

// The closing edge from the last vertex back to the first gets the tests
// every other edge got, so no self-crossing outline or hole across a junction
// reaches the cutter.
PolygonRefusal CheckPolygonClosing(std::span<const POINT> vertices, bool testDivisions,
                                   const std::vector<float>& divisions,
                                   const std::vector<WallFaceItem>& items);
