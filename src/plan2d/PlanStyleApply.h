#pragma once

#include <cstdint>

class CDesignObject;
class CDesignScene;
class CHousDoc;

// The document's style of new shapes given to the selected shapes; each is
// true when a shape changed, so that the caller marks the design modified.

// Every selected line, rectangle, circle or arc and curve.
bool ApplyPenToSelectedShapes(CDesignScene& scene, int32_t style, int32_t width);
// Every selected line shape that has an arrowhead.
bool ApplyArrowHeadKindToSelectedLines(CDesignScene& scene, int32_t kind);
bool ApplyArrowDirectionToSelectedLines(CDesignScene& scene, int32_t direction);

// The other way round: a line, rectangle, circle or curve picked on the
// plan gives new shapes its pen style and width, and a line its arrow-head
// kind and, when it has heads, their direction. Values outside what the
// style dialogs offer, and any other object, change nothing.
void TakeDrawStyleFromShape(CHousDoc& doc, const CDesignObject& shape);
