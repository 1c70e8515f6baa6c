/*
 * Spreads 2D points over a uniform grid fitted to their bounding box and sorts them by cell with a
 * counting sort. Per slot it keeps the point's index, position and group, and per point its slot.
 * Points with a coordinate beyond 1e15 in magnitude, or NaN, sort after every cell. Slices orders
 * a triangle's corners by height and keeps its three edge slopes.
 */
#include "foundation/PointGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this, differences of coordinates lose the precision a cell needs.
constexpr double kPlaceable = 1e15;

bool IsPlaceable(const CVector2F& p) {
    return std::abs(static_cast<double>(p.x)) <= kPlaceable &&
           std::abs(static_cast<double>(p.y)) <= kPlaceable;
}

// How many cells of `size` cover `extent`, at least one and at most `limit`.
std::size_t CellCount(double extent, double size, std::size_t limit) {
    // Written negated so that a NaN extent or size also gives a single cell.
    if (!(extent > 0.0 && size > 0.0)) {
        return 1;
    }
    return static_cast<std::size_t>(
        std::clamp(std::ceil(extent / size), 1.0, static_cast<double>(limit)));
}

}  // namespace

CPointGrid::CPointGrid(std::span<const CVector2F> points) {
    Reset(points);
}

void CPointGrid::Reset(std::span<const CVector2F> points) {
    m_minX = 0.0;
    m_minY = 0.0;
    // A maximum below the minimum marks a box that holds no point yet.
    m_maxX = -1.0;
    m_maxY = -1.0;
    m_cellWidth = 1.0;
    m_cellHeight = 1.0;
    m_columnsPerUnit = 1.0;
    m_rowsPerUnit = 1.0;
    m_rounding = 0.0;
    m_columns = 1;
    m_rows = 1;
    m_cells = 1;
    std::size_t placed = 0;
    for (const CVector2F& p : points) {
        if (!IsPlaceable(p)) {
            continue;
        }
        // The first placed point sets the bounds; later ones only widen them.
        m_minX = placed == 0 ? p.x : std::min<double>(m_minX, p.x);
        m_minY = placed == 0 ? p.y : std::min<double>(m_minY, p.y);
        m_maxX = placed == 0 ? p.x : std::max<double>(m_maxX, p.x);
        m_maxY = placed == 0 ? p.y : std::max<double>(m_maxY, p.y);
        ++placed;
    }
    const double width = m_maxX - m_minX;
    const double height = m_maxY - m_minY;
    if (placed > 0) {
        // Square cells of about one point each; a flat outline gets a row
        // or a column of them.
        const double size = width > 0.0 && height > 0.0
                                ? std::sqrt(width * height / static_cast<double>(placed))
                                : std::max(width, height) / static_cast<double>(placed);
        // For 100 points in a 10 by 40 box the size is sqrt(400 / 100) = 2, giving 5 columns; rows
        // are capped at 100 / 5 = 20, and ceil(40 / 2) = 20, so 100 cells in all.
        m_columns = CellCount(width, size, placed);
        m_rows = CellCount(height, size, std::max<std::size_t>(1, placed / m_columns));
        m_cells = m_columns * m_rows;
        // A zero extent has one cell of width 1, keeping the per-unit factors finite.
        m_cellWidth = width > 0.0 ? width / static_cast<double>(m_columns) : 1.0;
        m_cellHeight = height > 0.0 ? height / static_cast<double>(m_rows) : 1.0;
        m_columnsPerUnit = 1.0 / m_cellWidth;
        m_rowsPerUnit = 1.0 / m_cellHeight;
        const double widest = std::max({std::abs(m_minX), std::abs(m_minY), std::abs(m_maxX),
                                        std::abs(m_maxY), width, height});
        m_rounding = 1e-12 * widest;
    }

    // Counting sort of the points by cell; the points not placed last.
    std::vector<std::size_t>& cellOf = m_cellOf;
    cellOf.resize(points.size());
    // One count per cell plus one for the unplaced points (index m_cells), shifted up one so that
    // the prefix sum leaves each cell's first slot at its own index.
    m_cellStart.assign(m_cells + 2, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CVector2F& p = points[i];
        cellOf[i] = IsPlaceable(p) ? Row(p.y) * m_columns + Column(p.x) : m_cells;
        ++m_cellStart[cellOf[i] + 1];
    }
    for (std::size_t c = 0; c <= m_cells; ++c) {
        m_cellStart[c + 1] += m_cellStart[c];
    }
    m_slotPoint.resize(points.size());
    m_slotPosition.resize(points.size());
    m_group.assign(points.size(), 0);
    m_slotOf.resize(points.size());
    std::vector<std::uint32_t>& fill = m_fill;
    // Each cell's next free slot; points of one cell keep their input order.
    fill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::uint32_t slot = fill[cellOf[i]]++;
        m_slotPoint[slot] = static_cast<std::uint32_t>(i);
        m_slotPosition[slot] = points[i];
        m_slotOf[i] = slot;
    }
}

// The group is stored by slot, so the point's input index is turned into its slot first.
void CPointGrid::SetGroup(std::size_t point, std::uint8_t group) {
    m_group[m_slotOf[point]] = group;
}

CPointGrid::Slices::Slices(const Triangle& triangle) {
    auto [a, b, c] = triangle;
    // Three compare-and-swaps sort the corners by y: heights 3, 1, 2 become 1, 3, 2, then 1, 2, 3.
    if (b.y < a.y) {
        std::swap(a, b);
    }
    if (c.y < b.y) {
        std::swap(b, c);
        if (b.y < a.y) {
            std::swap(a, b);
        }
    }
    m_low = a;
    m_middle = b;
    m_high = c;
    // Each slope is x change per unit of y, along the long edge, the low-to-middle edge and the
    // middle-to-high edge.
    m_longSlope = (c.x - a.x) / (c.y - a.y);
    m_lowerSlope = (b.x - a.x) / (b.y - a.y);
    m_upperSlope = (c.x - b.x) / (c.y - b.y);
}
