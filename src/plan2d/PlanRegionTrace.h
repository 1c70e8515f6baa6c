#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <vector>

#include "foundation/Vector2F.h"
#include "objects/DxfLineSegment.h"
#include "plan2d/OutlineGeometry.h"

// Finding the region of the line network around a clicked point: a ray to
// +x meets the network, and from each point it meets a walk turns along the
// crossings until it comes back to where it started. The network and the
// point are in drawing coordinates (plan centimetres, y down).

// How a walk from `current` (coming from `previous`) along `segment` rates
// the crossing `point` with `other`: the first value is the distance to it,
// pushed back when the other segment lies wholly on the right of the way
// and again when the crossing lies behind a right turn; among equal first
// values the larger second value, the wider opening angle, wins.
struct TurnRating {
    float distance = 0.0f;
    float angle = 0.0f;
};
TurnRating TurnMeasure(const CVector2F& previous, const CVector2F& current,
                       const DxfLineSegment& segment, const CVector2F& point,
                       const DxfLineSegment& other);

// Walks from `start` on `startSegment`, appending each crossing taken to
// `points` (which already holds the point the walk comes from). True when
// the walk passes `start` again; false when it reaches a crossing-less end
// or takes more than `stepLimit` steps.
bool TraceRegion(std::vector<CVector2F>& points, const CVector2F& start,
                 const DxfLineSegment& startSegment, std::size_t stepLimit);

// The outline, as stored points (x, -y), of the first traced region that
// holds p, with points on straight runs removed; nothing when p lies on a line or no walk
// encloses it. Every walk stops after `stepLimit` steps.
std::optional<OutlinePoints> FindRegionAround(const std::list<DxfLineSegment>& network,
                                              const CVector2F& p, std::size_t stepLimit);

// p lies inside the polygon, tested on a grid of 0.01: the corners and p
// are scaled by 100 and rounded, with even-odd filling.
bool PointInPolygonList(const CVector2F& p, const std::vector<CVector2F>& polygon);
