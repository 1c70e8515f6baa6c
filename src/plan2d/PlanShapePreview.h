#pragma once

#include <span>

#include "foundation/Vector2D.h"

namespace draw {
class DrawContext;
}

class CHousDoc;

// The XOR previews of the rectangle (631), arc (621), circle (641) and curve
// (651) tools from the clicked points to the cursor (stored points), drawn
// by the shape classes themselves on the plan's prepared context. Flag 2
// draws the remembered preview again, flag 1 the one to the cursor; with
// Ctrl held a circle takes its other construction. Other modes draw nothing.
void DrawShapeToolPreview(draw::DrawContext& dc, const CHousDoc& doc,
                          std::span<const CVector2D> points, const CVector2D& cursor, int flags,
                          bool controlHeld);

// The fixed segments and handle lines of the point-order curve, which a
// fresh plan shows under the curve's preview; XOR.
void DrawCurveControlPreview(draw::DrawContext& dc, const CHousDoc& doc,
                             std::span<const CVector2D> points);

// The mirrored handle of the point-order curve: a red XOR segment between
// stored points.
void DrawXorHandleSegment(draw::DrawContext& dc, const CVector2D& from, const CVector2D& to);
