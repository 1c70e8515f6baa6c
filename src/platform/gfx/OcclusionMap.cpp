#include "platform/gfx/OcclusionMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gfx {

namespace {

// A cell is 8 x 8 parts, each a pixel or more: a grid this fine over the
// largest views.
constexpr int kPartsAcross = 8;
constexpr int kMostCells = 256;
constexpr uint64_t kAllParts = ~uint64_t{0};
// Covered parts keep this far from an outline's edges, beyond the half
// pixel the pipeline's sample positions and vertex snapping can move them.
constexpr double kEdgeMargin = 1.0;
// A box is hidden only this much behind: a share of its distance from the
// eye (in depth, the distance share scales with one less the depth), and
// a few steps of a 24-bit depth buffer.
constexpr double kDistanceShare = 1e-3;
constexpr double kDepthSteps = 4e-6;
constexpr float kNothing = 2.0f;

int CellsFor(uint32_t pixels) {
    return std::clamp(static_cast<int>((pixels + kPartsAcross - 1) / kPartsAcross), 1, kMostCells);
}

float RoundedUp(double value) {
    const auto narrowed = static_cast<float>(value);
    return narrowed < value ? std::nextafter(narrowed, std::numeric_limits<float>::infinity())
                            : narrowed;
}

// Twice the signed area; positive where the outline turns clockwise on a
// screen whose y runs down.
template <typename Point>
double Turn(const Point& p, const Point& q, const Point& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// An edge of an outline, running from one corner to the next: a x + b y + c
// is at least zero on its inner side.
struct Edge {
    double a, b, c;
};

// The parts of the cell at (left, top) wholly inside every edge, the
// margin taken: row by row, each edge keeps one stretch of the row.
uint64_t PartsInside(const Edge* edges, int count, double left, double top, double partWidth,
                     double partHeight) {
    uint64_t inside = kAllParts;
    for (int k = 0; k < count && inside != 0; ++k) {
        const Edge& e = edges[k];
        // Each part at its corner nearest the edge's outside.
        const double x = left + (e.a >= 0.0 ? -kEdgeMargin : partWidth + kEdgeMargin);
        const double y = top + (e.b >= 0.0 ? -kEdgeMargin : partHeight + kEdgeMargin);
        const double stepX = e.a * partWidth;
        const double stepY = e.b * partHeight;
        const double start = e.a * x + e.b * y + e.c;
        uint64_t edgeParts = 0;
        for (int j = 0; j < kPartsAcross; ++j) {
            const double rowValue = start + stepY * j;
            auto holds = [&](int i) { return rowValue + stepX * i >= 0.0; };
            // Along a row the edge keeps the parts from one end up to where
            // it crosses; rounding is settled by the parts' own values.
            int first = 0;
            int last = kPartsAcross - 1;
            if (stepX > 0.0) {
                first = static_cast<int>(std::clamp(std::ceil(-rowValue / stepX), 0.0, 8.0));
                while (first < kPartsAcross && !holds(first)) {
                    ++first;
                }
            } else if (stepX < 0.0) {
                last = static_cast<int>(std::clamp(std::floor(rowValue / -stepX), -1.0, 7.0));
                while (last >= 0 && !holds(last)) {
                    --last;
                }
            } else if (!holds(0)) {
                continue;
            }
            if (first <= last) {
                const uint64_t row =
                    (0xFFu >> (kPartsAcross - 1 - last)) & (0xFFu << first) & 0xFFu;
                edgeParts |= row << (j * kPartsAcross);
            }
        }
        inside &= edgeParts;
    }
    return inside;
}

}  // namespace

void OcclusionMap::Reset(const Matrix& viewProjection, const Viewport& viewport,
                         uint32_t cullMode) {
    m_viewProjection = viewProjection;
    m_viewport = viewport;
    m_cullMode = cullMode;
    m_columns = CellsFor(viewport.width);
    m_rows = CellsFor(viewport.height);
    m_cellWidth = viewport.width / static_cast<double>(m_columns);
    m_cellHeight = viewport.height / static_cast<double>(m_rows);
    m_covered = false;
    m_work = 0;
    m_cells.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows),
                   Cell{kNothing, 0.0f, 0});
}

OcclusionMap::ClipPoint OcclusionMap::ToClip(const Vector3& p) const {
    const Matrix& m = m_viewProjection;
    auto column = [&m, &p](int c) {
        return double{p.x} * m.m[0][c] + double{p.y} * m.m[1][c] + double{p.z} * m.m[2][c] +
               double{m.m[3][c]};
    };
    return {column(0), column(1), column(2), column(3)};
}

OcclusionMap::ScreenPoint OcclusionMap::ToScreen(const ClipPoint& p) const {
    return {m_viewport.x + (p.x / p.w + 1.0) * 0.5 * m_viewport.width,
            m_viewport.y + (1.0 - p.y / p.w) * 0.5 * m_viewport.height, p.z / p.w};
}

bool OcclusionMap::CutOutline(const Vector3* corners, int count, Outline* out) const {
    ClipPoint clip[4];
    for (int k = 0; k < count; ++k) {
        clip[k] = ToClip(corners[k]);
        const ClipPoint& c = clip[k];
        // What lies beyond the far plane is cut away: left out whole.
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) ||
            !std::isfinite(c.w) || c.z > c.w) {
            return false;
        }
    }
    // Cut at the near plane, where depth is 0.
    ClipPoint kept[Outline::kMostCorners];
    int keptCount = 0;
    for (int k = 0; k < count; ++k) {
        const ClipPoint& p = clip[k];
        const ClipPoint& q = clip[(k + 1) % count];
        if (p.z >= 0.0) {
            kept[keptCount++] = p;
        }
        if ((p.z >= 0.0) != (q.z >= 0.0)) {
            const double t = p.z / (p.z - q.z);
            kept[keptCount++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), 0.0,
                                 p.w + t * (q.w - p.w)};
        }
    }
    if (keptCount < 3) {
        return false;
    }
    double turn = 0.0;
    for (int k = 0; k < keptCount; ++k) {
        if (!(kept[k].w > 0.0)) {
            return false;
        }
        out->corners[k] = ToScreen(kept[k]);
        if (k >= 2) {
            turn += Turn(out->corners[0], out->corners[k - 1], out->corners[k]);
        }
    }
    if (turn == 0.0 || !std::isfinite(turn)) {
        return false;
    }
    out->count = keptCount;
    out->turned = turn < 0.0;
    if (out->turned) {
        std::reverse(out->corners, out->corners + keptCount);
    }
    return true;
}

bool OcclusionMap::DrawnTriangle(const Vector3* corners, Outline* out) const {
    if (!CutOutline(corners, 3, out) || (m_cullMode == kCullCcw && out->turned) ||
        (m_cullMode == kCullCw && !out->turned)) {
        return false;
    }
    // The depth plane from the widest triangle of the outline's fan.
    const ScreenPoint* p = out->corners;
    int widest = 1;
    double widestTurn = 0.0;
    for (int k = 1; k + 1 < out->count; ++k) {
        const double piece = Turn(p[0], p[k], p[k + 1]);
        if (piece > widestTurn) {
            widestTurn = piece;
            widest = k;
        }
    }
    if (!(widestTurn > 0.0)) {
        return false;
    }
    const ScreenPoint& a = p[0];
    const ScreenPoint& b = p[widest];
    const ScreenPoint& c = p[widest + 1];
    const double d1 = b.depth - a.depth;
    const double d2 = c.depth - a.depth;
    out->planes[0] = {a.x, a.y, a.depth, (d1 * (c.y - a.y) - d2 * (b.y - a.y)) / widestTurn,
                      (d2 * (b.x - a.x) - d1 * (c.x - a.x)) / widestTurn};
    out->planeCount = 1;
    return true;
}

bool OcclusionMap::JoinAcrossEdge(const Vector3* first, const Vector3* second, const Outline& b,
                                  Outline* a) const {
    if (a->turned != b.turned) {
        return false;
    }
    auto same = [](const Vector3& p, const Vector3& q) {
        return p.x == q.x && p.y == q.y && p.z == q.z;
    };
    for (int i = 0; i < 3; ++i) {
        const Vector3& from = first[i];
        const Vector3& to = first[(i + 1) % 3];
        // Both wind the same way, so the second runs along the shared edge
        // backwards.
        for (int k = 0; k < 3; ++k) {
            if (!same(second[k], to) || !same(second[(k + 1) % 3], from)) {
                continue;
            }
            const Vector3 ring[4] = {to, first[(i + 2) % 3], from, second[(k + 2) % 3]};
            // Turning alike, the two lie either side of the shared edge, so
            // the ring bounds their union; where it bends inwards, what lies
            // inside every edge is still within it.
            Outline joined;
            if (!CutOutline(ring, 4, &joined) || joined.turned != a->turned) {
                return false;
            }
            std::copy(joined.corners, joined.corners + joined.count, a->corners);
            a->count = joined.count;
            a->planes[1] = b.planes[0];
            a->planeCount = 2;
            return true;
        }
    }
    return false;
}

void OcclusionMap::AddTriangles(std::span<const Vector3> corners) {
    if (m_cells.empty()) {
        return;
    }
    const size_t triangles = corners.size() / 3;
    Outline outline;
    Outline next;
    for (size_t t = 0; t < triangles && !IsFull(); ++t) {
        const Vector3* first = &corners[3 * t];
        if (!DrawnTriangle(first, &outline)) {
            continue;
        }
        if (t + 1 < triangles && DrawnTriangle(first + 3, &next) &&
            JoinAcrossEdge(first, first + 3, next, &outline)) {
            ++t;
        }
        Cover(outline);
    }
}

void OcclusionMap::Cover(const Outline& outline) {
    const ScreenPoint* p = outline.corners;
    double farthest = p[0].depth;
    double minX = p[0].x;
    double maxX = p[0].x;
    double minY = p[0].y;
    double maxY = p[0].y;
    for (int k = 1; k < outline.count; ++k) {
        farthest = std::max(farthest, p[k].depth);
        minX = std::min(minX, p[k].x);
        maxX = std::max(maxX, p[k].x);
        minY = std::min(minY, p[k].y);
        maxY = std::max(maxY, p[k].y);
    }
    const double partWidth = m_cellWidth / kPartsAcross;
    const double partHeight = m_cellHeight / kPartsAcross;
    // Too thin to hold one part with its margins.
    if (maxX - minX < partWidth + 2 * kEdgeMargin || maxY - minY < partHeight + 2 * kEdgeMargin) {
        return;
    }
    const int firstColumn =
        std::max(0, static_cast<int>(std::floor((minX - m_viewport.x) / m_cellWidth)));
    const int lastColumn =
        std::min(m_columns - 1, static_cast<int>(std::floor((maxX - m_viewport.x) / m_cellWidth)));
    const int firstRow =
        std::max(0, static_cast<int>(std::floor((minY - m_viewport.y) / m_cellHeight)));
    const int lastRow =
        std::min(m_rows - 1, static_cast<int>(std::floor((maxY - m_viewport.y) / m_cellHeight)));
    if (firstColumn > lastColumn || firstRow > lastRow) {
        return;
    }
    Edge edges[Outline::kMostCorners];
    for (int k = 0; k < outline.count; ++k) {
        const ScreenPoint& from = p[k];
        const ScreenPoint& to = p[(k + 1) % outline.count];
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        edges[k] = {-dy, dx, dy * from.x - dx * from.y};
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        const double top = m_viewport.y + row * m_cellHeight;
        const double bottom = top + m_cellHeight;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const double left = m_viewport.x + column * m_cellWidth;
            const double right = left + m_cellWidth;
            // Each edge at the cell's corner farthest inside and farthest
            // outside, the margin taken against the outline.
            bool outside = false;
            bool whole = true;
            for (int k = 0; k < outline.count; ++k) {
                const Edge& e = edges[k];
                const double most =
                    e.a * (e.a >= 0.0 ? right : left) + e.b * (e.b >= 0.0 ? bottom : top) + e.c;
                const double least = e.a * (e.a >= 0.0 ? left - kEdgeMargin : right + kEdgeMargin) +
                                     e.b * (e.b >= 0.0 ? top - kEdgeMargin : bottom + kEdgeMargin) +
                                     e.c;
                outside = outside || most < 0.0;
                whole = whole && least >= 0.0;
            }
            if (outside) {
                continue;
            }
            // A cell taken part by part costs a row's work for each row.
            m_work += whole ? 1 : kPartsAcross;
            const uint64_t parts =
                whole ? kAllParts
                      : PartsInside(edges, outline.count, left, top, partWidth, partHeight);
            if (parts == 0) {
                continue;
            }
            double deepest = 0.0;
            for (int k = 0; k < outline.planeCount; ++k) {
                const DepthPlane& d = outline.planes[k];
                const double x = d.dx >= 0.0 ? right + kEdgeMargin : left - kEdgeMargin;
                const double y = d.dy >= 0.0 ? bottom + kEdgeMargin : top - kEdgeMargin;
                deepest = std::max(deepest, d.depth + d.dx * (x - d.x0) + d.dy * (y - d.y0));
            }
            CoverCell(m_cells[static_cast<size_t>(row) * m_columns + column], parts,
                      std::min(farthest, deepest));
        }
    }
}

void OcclusionMap::CoverCell(Cell& cell, uint64_t parts, double depth) {
    const float d = RoundedUp(depth);
    if (!(d < cell.hidden)) {
        return;
    }
    if (parts == kAllParts) {
        cell.hidden = d;
        m_covered = true;
    } else {
        cell.partMask |= parts;
        cell.partDepth = std::max(cell.partDepth, d);
        if (cell.partMask == kAllParts) {
            cell.hidden = std::min(cell.hidden, cell.partDepth);
            cell.partMask = 0;
            cell.partDepth = 0.0f;
            m_covered = true;
        }
    }
    // Parts as deep as what already hides the cell can add nothing.
    if (cell.partDepth >= cell.hidden) {
        cell.partMask = 0;
        cell.partDepth = 0.0f;
    }
}

bool OcclusionMap::Hides(const AxisBox& box) const {
    if (!m_covered) {
        return false;
    }
    double nearest = std::numeric_limits<double>::infinity();
    double minX = nearest;
    double minY = nearest;
    double maxX = -nearest;
    double maxY = -nearest;
    for (int corner = 0; corner < 8; ++corner) {
        const ClipPoint c = ToClip({(corner & 1) != 0 ? box.max.x : box.min.x,
                                    (corner & 2) != 0 ? box.max.y : box.min.y,
                                    (corner & 4) != 0 ? box.max.z : box.min.z});
        if (!(c.w > 0.0) || !(c.z >= 0.0)) {
            return false;
        }
        const ScreenPoint s = ToScreen(c);
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.depth)) {
            return false;
        }
        nearest = std::min(nearest, s.depth);
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    const double left = (minX - kEdgeMargin - m_viewport.x) / m_cellWidth;
    const double right = (maxX + kEdgeMargin - m_viewport.x) / m_cellWidth;
    const double top = (minY - kEdgeMargin - m_viewport.y) / m_cellHeight;
    const double bottom = (maxY + kEdgeMargin - m_viewport.y) / m_cellHeight;
    if (right < 0.0 || bottom < 0.0 || left >= m_columns || top >= m_rows) {
        return false;
    }
    const int firstColumn = std::max(0, static_cast<int>(left));
    const int lastColumn = std::min(m_columns - 1, static_cast<int>(right));
    const int firstRow = std::max(0, static_cast<int>(top));
    const int lastRow = std::min(m_rows - 1, static_cast<int>(bottom));
    const double threshold =
        nearest - (kDistanceShare * std::max(0.0, 1.0 - nearest) + kDepthSteps);
    for (int row = firstRow; row <= lastRow; ++row) {
        const Cell* cells = &m_cells[static_cast<size_t>(row) * m_columns];
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (!(cells[column].hidden < threshold)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace gfx
