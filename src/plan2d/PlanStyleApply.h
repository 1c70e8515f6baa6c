#pragma once

#include <cstdint>

class CDesignScene;

// The document's style of new shapes given to the selected shapes; each is
// true when a shape changed, so that the caller marks the design modified.

// Every selected line, rectangle, circle or arc and curve.
bool ApplyPenToSelectedShapes(CDesignScene& scene, int32_t style, int32_t width);
// Every selected line shape that has an arrowhead.
bool ApplyArrowHeadKindToSelectedLines(CDesignScene& scene, int32_t kind);
bool ApplyArrowDirectionToSelectedLines(CDesignScene& scene, int32_t direction);
