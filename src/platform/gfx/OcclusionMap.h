#pragma once

// What the opaque surfaces of a frame hide from its view: a coarse grid
// over the viewport, 8 x 8 parts to a cell, holds for each cell a depth
// that every sample of the cell lies nearer than, once the occluding
// triangles together cover all its parts. A box whose every cell holds a
// nearer depth than the box's nearest point would lose the depth test on
// every sample, so its triangles need not be sent. Every rounding is taken
// on the side of showing: a part counts as covered only with a margin of
// a pixel, and a box is hidden only behind a clear gap in depth.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/MathTypes.h"
#include "platform/gfx/ViewFrustum.h"

namespace gfx {

class OcclusionMap {
public:
    // Starts an empty map for one view: view x projection as the device
    // takes them (row vectors, depth 0..w), its viewport, and the device's
    // cull mode, since a face the pipeline drops hides nothing.
    void Reset(const Matrix& viewProjection, const Viewport& viewport, uint32_t cullMode);

    // A list of triangles in the world (three corners each) drawn opaque,
    // with depth written and tested, in the frame the map is for. Two
    // triangles in a row that share an edge are taken as one four-sided
    // figure, so that the seam between the halves of a rectangle is
    // covered. Nearer surfaces given first hide more: once the map has
    // done a few screens' worth of work, it takes no more, so that a view
    // over many surfaces that hide little pays little for them.
    void AddTriangles(std::span<const Vector3> corners);

    // Whether the map takes no more occluders this frame.
    [[nodiscard]] bool IsFull() const { return m_work >= kWorkCellsPerCell * m_cells.size(); }

    // Whether some cell is covered whole.
    [[nodiscard]] bool IsEmpty() const { return !m_covered; }

    // True only where every sample the box could reach lies behind an
    // occluder by more than the pipeline's rounding.
    [[nodiscard]] bool Hides(const AxisBox& box) const;

private:
    // The work a map may do, in cells taken whole, per cell of its grid.
    static constexpr size_t kWorkCellsPerCell = 4;

    struct ClipPoint {
        double x, y, z, w;
    };
    struct ScreenPoint {
        double x, y, depth;
    };
    // Depth over the screen across one flat piece:
    // depth + dx (x - x0) + dy (y - y0).
    struct DepthPlane {
        double x0, y0, depth, dx, dy;
    };
    // An outline on the screen, turning clockwise, and the depths across
    // it. What lies to the inner side of every edge is inside it.
    struct Outline {
        // A four-sided figure cut at the near plane keeps five.
        static constexpr int kMostCorners = 5;
        ScreenPoint corners[kMostCorners];
        int count = 0;
        DepthPlane planes[2];
        int planeCount = 0;
        // Whether the corners were turned around to run clockwise.
        bool turned = false;
    };
    struct Cell {
        // Every sample of the cell lies nearer than this; above 1 while
        // the cell is not yet covered whole.
        float hidden;
        // The farthest depth of what covers the parts in partMask.
        float partDepth;
        uint64_t partMask;
    };

    [[nodiscard]] ClipPoint ToClip(const Vector3& p) const;
    [[nodiscard]] ScreenPoint ToScreen(const ClipPoint& p) const;
    // The outline of a flat figure given by its corners in the world, cut
    // at the near plane and set clockwise; false where nothing of it lies
    // between the near and far planes whole.
    [[nodiscard]] bool CutOutline(const Vector3* corners, int count, Outline* out) const;
    // The drawn part of a triangle, cut at the near plane, if it faces the
    // way the pipeline keeps and lies nearer than the far plane.
    [[nodiscard]] bool DrawnTriangle(const Vector3* corners, Outline* out) const;
    // Joins the second triangle into the first's outline across their shared
    // edge, where the two turn alike on the screen.
    [[nodiscard]] bool JoinAcrossEdge(const Vector3* first, const Vector3* second, const Outline& b,
                                      Outline* a) const;
    void Cover(const Outline& outline);
    void CoverCell(Cell& cell, uint64_t parts, double depth);

    Matrix m_viewProjection{};
    Viewport m_viewport{};
    uint32_t m_cullMode = 0;
    double m_cellWidth = 1.0;
    double m_cellHeight = 1.0;
    int m_columns = 0;
    int m_rows = 0;
    bool m_covered = false;
    // The work done so far: one for a cell taken whole, a row's worth for
    // each row of a cell taken part by part.
    size_t m_work = 0;
    std::vector<Cell> m_cells;
};

}  // namespace gfx
