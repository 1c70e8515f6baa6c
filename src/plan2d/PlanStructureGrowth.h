#pragma once

#include "foundation/Vector2D.h"

class CDesignScene;
class CHousDoc;
class CLineSegmentCache;
class COutlineCapture;

// Growing a wall, ceiling or floor (the document's GROW_STRUCT: 0, 1, 2)
// from the region of plan lines around a clicked point.

// The network of the lines, rectangles, circles and curves of the scene's
// current storey, merged, cut and pruned, with the progress window shown.
void BuildLineCache(CLineSegmentCache& cache, const CDesignScene& scene);

// The click at the plan point (drawing coordinates, y down): the cache is built first when it is
// empty or holds another storey's lines. True when a surface was made; a click on a line, outside
// every region or among two lines or fewer makes nothing and says nothing.
bool GrowStructureFromLines(CHousDoc& doc, CLineSegmentCache& cache, COutlineCapture& capture,
                            const CVector2D& point);
