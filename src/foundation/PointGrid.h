#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/Vector2F.h"

// The points of an outline sorted into cells of a grid over them, about one
// point a cell, each point in one of a few groups or in none; finds a point
// of a group near a triangle looking only at the cells along it. Points too
// far out to place (not finite, or beyond 1e15) are looked at by every
// search.
class CPointGrid {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Corner {
        double x = 0.0;
        double y = 0.0;
    };
    using Triangle = std::array<Corner, 3>;

    // All points start in no group (group 0). Fewer than 2^32 points.
    explicit CPointGrid(std::span<const CVector2F> points);
    CPointGrid() = default;

    // Sorts `points` in afresh, as the constructor does, keeping the storage.
    void Reset(std::span<const CVector2F> points);

    // 0 takes the point out of every group.
    void SetGroup(std::size_t point, std::uint8_t group);

    // The first point of the group (not 0) for which `holds` is true among
    // those within `margin` of the triangle (or a little further) and those
    // not placed; kNone when none. The corners and the margin must be finite.
    template <typename Holds>
    std::uint32_t FindNear(const Triangle& triangle, double margin, std::uint8_t group,
                           const Holds& holds) const {
        // The rounding of the cells' edges must not leave out a point on them.
        const double reach = margin + m_rounding;
        const Slices slices(triangle);
        const double low = slices.Bottom() - reach;
        const double high = slices.Top() + reach;
        if (high >= m_minY && low <= m_maxY) {
            const std::size_t lastRow = Row(high);
            for (std::size_t row = Row(low); row <= lastRow; ++row) {
                // The triangle's extent across the row, widened on every side.
                const double rowLow = m_minY + static_cast<double>(row) * m_cellHeight - reach;
                const double rowHigh = rowLow + m_cellHeight + 2 * reach;
                double left = 0.0;
                double right = 0.0;
                if (!slices.ExtentAcross(rowLow, rowHigh, left, right) || right + reach < m_minX ||
                    left - reach > m_maxX) {
                    continue;
                }
                const std::size_t rowStart = row * m_columns;
                const std::uint32_t found =
                    FindInSlots(m_cellStart[rowStart + Column(left - reach)],
                                m_cellStart[rowStart + Column(right + reach) + 1], group, holds);
                if (found != kNone) {
                    return found;
                }
            }
        }
        return FindInSlots(m_cellStart[m_cells], m_slotPoint.size(), group, holds);
    }

private:
    template <typename Holds>
    std::uint32_t FindInSlots(std::size_t begin, std::size_t end, std::uint8_t group,
                              const Holds& holds) const {
        for (std::size_t slot = begin; slot < end; ++slot) {
            if (m_group[slot] == group && holds(m_slotPosition[slot])) {
                return m_slotPoint[slot];
            }
        }
        return kNone;
    }

    // A triangle cut into bands across y: its corners sorted by height and
    // the slopes of its sides, worked out once for all the rows it crosses.
    class Slices {
    public:
        explicit Slices(const Triangle& triangle);
        double Bottom() const { return m_low.y; }
        double Top() const { return m_high.y; }
        // The least and greatest x of the triangle between two heights; false
        // when it does not reach between them.
        bool ExtentAcross(double low, double high, double& left, double& right) const;

    private:
        Corner m_low;
        Corner m_middle;
        Corner m_high;
        // x per unit of y along low-high, low-middle and middle-high; used
        // only at heights strictly inside a side's span, where it is finite.
        double m_longSlope = 0.0;
        double m_lowerSlope = 0.0;
        double m_upperSlope = 0.0;
    };

    // Clamped to the grid, so that a rectangle reaching past it is searched
    // up to its edge. Both keep the order of the coordinates.
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;

    double m_minX = 0.0;
    double m_minY = 0.0;
    double m_maxX = -1.0;
    double m_maxY = -1.0;
    double m_cellWidth = 1.0;
    double m_cellHeight = 1.0;
    // Multiplied rather than divided by: a cell is found per row searched.
    double m_columnsPerUnit = 1.0;
    double m_rowsPerUnit = 1.0;
    // Far beyond the rounding of the cells' edges, far below their size.
    double m_rounding = 0.0;
    std::size_t m_columns = 1;
    std::size_t m_rows = 1;
    std::size_t m_cells = 1;
    // Slots by cell, row after row, then the points not placed; cell c holds
    // the slots m_cellStart[c] .. m_cellStart[c + 1] - 1.
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_slotPoint;
    std::vector<CVector2F> m_slotPosition;
    std::vector<std::uint8_t> m_group;
    std::vector<std::uint32_t> m_slotOf;
    // Working lists of the sort, kept for the next one.
    std::vector<std::size_t> m_cellOf;
    std::vector<std::uint32_t> m_fill;
};

// The slice of a triangle between two heights is the polygon of its corners
// between them and the points where its sides cross them.
inline bool CPointGrid::Slices::ExtentAcross(double low, double high, double& left,
                                             double& right) const {
    bool reached = false;
    const auto take = [&](double x) {
        left = reached ? std::min(left, x) : x;
        right = reached ? std::max(right, x) : x;
        reached = true;
    };
    for (const Corner& corner : {m_low, m_middle, m_high}) {
        if (corner.y >= low && corner.y <= high) {
            take(corner.x);
        }
    }
    for (const double y : {low, high}) {
        if (y > m_low.y && y < m_high.y) {
            take(m_low.x + (y - m_low.y) * m_longSlope);
            // At the middle corner's own height the corner was taken above.
            if (y < m_middle.y) {
                take(m_low.x + (y - m_low.y) * m_lowerSlope);
            } else if (y > m_middle.y) {
                take(m_middle.x + (y - m_middle.y) * m_upperSlope);
            }
        }
    }
    return reached;
}

inline std::size_t CPointGrid::Column(double x) const {
    const double column = std::floor((x - m_minX) * m_columnsPerUnit);
    return static_cast<std::size_t>(std::clamp(column, 0.0, static_cast<double>(m_columns - 1)));
}

inline std::size_t CPointGrid::Row(double y) const {
    const double row = std::floor((y - m_minY) * m_rowsPerUnit);
    return static_cast<std::size_t>(std::clamp(row, 0.0, static_cast<double>(m_rows - 1)));
}
