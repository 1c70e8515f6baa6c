#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include "foundation/Segment2F.h"
#include "objects/DxfLineSegment.h"

// The cleaned-up network of plan lines that regions are traced in: lines
// drawn twice or in pieces become one segment, every segment is cut to the
// span between its outermost crossings, and lines with a free end vanish.
// Crossings point at other elements of the same list, so it must be a list
// that never moves its elements.

// Appends a segment for every pair of points that are not exactly equal.
void AppendLineSegments(std::list<DxfLineSegment>& network, const std::vector<CSegment2F>& lines);

// Sorts by direction key, then joins segments of nearly the same key that
// run on top of each other (within 0.01 at both ends) or lie exactly on one
// line and touch or overlap. Keys on both sides of the wrap at pi are never
// compared.
void MergeCollinearSegments(std::list<DxfLineSegment>& network);

// Records where each pair of segments meets, then prunes every segment and
// drops those left without crossings.
void CutAndPruneSegments(std::list<DxfLineSegment>& network);

// Trims the segment to the span of its crossings; a segment with a single
// crossing, or whose crossings all fall on one point, is a dead end: it
// leaves its partners, which are pruned in turn, and keeps no crossing.
// The cascade runs on a worklist, however deep it goes.
void PruneSegment(DxfLineSegment& segment);

// Crossing entries over all segments (each meeting counts on both sides).
std::size_t CountCrossings(const std::list<DxfLineSegment>& network);
