#include "objects/ItemReachTree.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr std::size_t kLeafItems = 4;

using Box = CItemReachTree::Box;

bool BoxesMiss(const Box& a, const Box& b) {
    return b.right < a.left || b.left > a.right || b.top < a.bottom || b.bottom > a.top;
}

// Pairwise, which picks the same value as over a list and lets the
// comparisons inline.
Box BoundsOfTriangle(const CVector2F* t) {
    return {std::min(std::min(t[0].x, t[1].x), t[2].x), std::min(std::min(t[0].y, t[1].y), t[2].y),
            std::max(std::max(t[0].x, t[1].x), t[2].x), std::max(std::max(t[0].y, t[1].y), t[2].y)};
}

}  // namespace

CItemReachTree::CItemReachTree(std::vector<Box> boxes) : m_boxes(std::move(boxes)) {
    if (!m_boxes.empty()) {
        m_nodes.reserve(2 * (m_boxes.size() / kLeafItems + 1));
        Build(0, m_boxes.size());
    }
    m_boundsFrom.resize(m_boxes.size());
    for (std::size_t k = m_boxes.size(); k-- > 0;) {
        const Box& b = m_boxes[k];
        m_boundsFrom[k] = k + 1 == m_boxes.size()
                              ? b
                              : Box{std::min(b.left, m_boundsFrom[k + 1].left),
                                    std::min(b.bottom, m_boundsFrom[k + 1].bottom),
                                    std::max(b.right, m_boundsFrom[k + 1].right),
                                    std::max(b.top, m_boundsFrom[k + 1].top)};
    }
}

// Nodes split the items by their order, not by place: a search for the
// first item touched goes down the earlier half first and stops at the
// first hit. Openings are mostly added side by side, so the halves are
// compact in place as well.
std::size_t CItemReachTree::Build(std::size_t first, std::size_t end) {
    const std::size_t at = m_nodes.size();
    m_nodes.emplace_back();
    Box box = m_boxes[first];
    for (std::size_t k = first + 1; k < end; ++k) {
        const Box& b = m_boxes[k];
        box = {std::min(box.left, b.left), std::min(box.bottom, b.bottom),
               std::max(box.right, b.right), std::max(box.top, b.top)};
    }
    std::size_t second = 0;
    if (end - first > kLeafItems) {
        const std::size_t middle = first + (end - first) / 2;
        Build(first, middle);
        second = Build(middle, end);
    }
    m_nodes[at] = {box, first, end, second};
    return at;
}

std::size_t CItemReachTree::FirstTouched(const CVector2F* triangle, std::size_t from) const {
    // A triangle clear of every later box, as most small pieces left around
    // an opening are, needs no search; one that reaches the next item
    // needs no descent to find it.
    if (from >= m_boxes.size()) {
        return kNone;
    }
    const Box bounds = BoundsOfTriangle(triangle);
    if (BoxesMiss(m_boundsFrom[from], bounds)) {
        return kNone;
    }
    const TriangleAxes axes = MakeAxes(triangle, bounds);
    if (AxesTouchBox(axes, m_boxes[from])) {
        return from;
    }
    return Search(0, axes, from + 1);
}

// A node is tested by the part of its box that the items from `from` on
// can fill: one holding earlier items as well reaches no further than the
// later items' bounds, so that a triangle by the openings already cut is
// not led down to them.
std::size_t CItemReachTree::Search(std::size_t index, const TriangleAxes& triangle,
                                   std::size_t from) const {
    const Node& node = m_nodes[index];
    if (node.end <= from) {
        return kNone;
    }
    const Box& later = m_boundsFrom[from];
    const Box reach =
        node.first >= from
            ? node.box
            : Box{std::max(node.box.left, later.left), std::max(node.box.bottom, later.bottom),
                  std::min(node.box.right, later.right), std::min(node.box.top, later.top)};
    if (!AxesTouchBox(triangle, reach)) {
        return kNone;
    }
    if (node.second == 0) {
        for (std::size_t k = std::max(node.first, from); k < node.end; ++k) {
            if (AxesTouchBox(triangle, m_boxes[k])) {
                return k;
            }
        }
        return kNone;
    }
    const std::size_t found = Search(index + 1, triangle, from);
    return found != kNone ? found : Search(node.second, triangle, from);
}

bool CItemReachTree::TriangleTouchesBox(const CVector2F* t, const Box& box) {
    return AxesTouchBox(MakeAxes(t, BoundsOfTriangle(t)), box);
}

CItemReachTree::TriangleAxes CItemReachTree::MakeAxes(const CVector2F* t, const Box& bounds) {
    TriangleAxes triangle;
    triangle.bounds = bounds;
    // Separating axes beyond the bounds: the triangle's edge normals, on
    // which a box spans its centre's projection plus or minus its half
    // sides'. Doubles hold the products of float differences closely
    // enough that only a box within a hair of the edge could be misjudged.
    for (int e = 0; e < 3; ++e) {
        const CVector2F& p = t[e];
        const CVector2F& q = t[(e + 1) % 3];
        const CVector2F& r = t[(e + 2) % 3];
        TriangleAxes::Axis& axis = triangle.axes[e];
        axis.px = p.x;
        axis.py = p.y;
        axis.nx = static_cast<double>(p.y) - q.y;
        axis.ny = static_cast<double>(q.x) - p.x;
        const double third =
            axis.nx * (static_cast<double>(r.x) - p.x) + axis.ny * (static_cast<double>(r.y) - p.y);
        axis.low = std::min(0.0, third);
        axis.high = std::max(0.0, third);
    }
    return triangle;
}

bool CItemReachTree::AxesTouchBox(const TriangleAxes& triangle, const Box& box) {
    if (BoxesMiss(box, triangle.bounds)) {
        return false;
    }
    const double centreX = (static_cast<double>(box.left) + box.right) / 2.0;
    const double centreY = (static_cast<double>(box.bottom) + box.top) / 2.0;
    const double halfX = (static_cast<double>(box.right) - box.left) / 2.0;
    const double halfY = (static_cast<double>(box.top) - box.bottom) / 2.0;
    for (const TriangleAxes::Axis& axis : triangle.axes) {
        const double centre = axis.nx * (centreX - axis.px) + axis.ny * (centreY - axis.py);
        const double reach = std::fabs(axis.nx) * halfX + std::fabs(axis.ny) * halfY;
        if (centre + reach < axis.low || centre - reach > axis.high) {
            return false;
        }
    }
    return true;
}
