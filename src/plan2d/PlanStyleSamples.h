#pragma once

namespace draw {
class DrawContext;
}
class CPlanStyleChoice;

// The samples of a style dialog on a white ground, in dialog pixels: the
// five line styles at the current width, the six arrowheads, or the three
// arrow directions.
void DrawPlanStyleSamples(draw::DrawContext& dc, const CPlanStyleChoice& choice);
