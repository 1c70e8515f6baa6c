#pragma once

#include <cstddef>
#include <vector>

#include "foundation/Vector2F.h"

// The boxes of the items cut from a face, in the order they are cut, found
// by the triangles that touch them. A face cut by many openings gains long
// thin triangles whose bounds cross most of the face while the triangles
// themselves pass clear of the openings; testing the triangle itself keeps
// each triangle a candidate of the few items it really reaches.
class CItemReachTree {
public:
    struct Box {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    explicit CItemReachTree(std::vector<Box> boxes);

    // The first box from `from` on that the closed triangle meets, or kNone.
    std::size_t FirstTouched(const CVector2F* triangle, std::size_t from) const;

    // Whether the closed triangle and the closed box share a point; exact
    // enough that a miss is a miss by the box's own margin.
    static bool TriangleTouchesBox(const CVector2F* triangle, const Box& box);

private:
    // A triangle's bounds and edge normals, worked out once per search
    // rather than once per box it is tested against.
    struct TriangleAxes {
        Box bounds;
        struct Axis {
            double px = 0.0;
            double py = 0.0;
            double nx = 0.0;
            double ny = 0.0;
            double low = 0.0;
            double high = 0.0;
        };
        Axis axes[3];
    };
    static TriangleAxes MakeAxes(const CVector2F* triangle, const Box& bounds);
    static bool AxesTouchBox(const TriangleAxes& triangle, const Box& box);

    // Items first up to (not including) end; an inner node's first child
    // follows it, the second is at `second`.
    struct Node {
        Box box;
        std::size_t first = 0;
        std::size_t end = 0;
        std::size_t second = 0;
    };

    std::size_t Build(std::size_t first, std::size_t end);
    std::size_t Search(std::size_t node, const TriangleAxes& triangle, std::size_t from) const;

    std::vector<Box> m_boxes;
    // The bounds of the boxes from each item on.
    std::vector<Box> m_boundsFrom;
    std::vector<Node> m_nodes;
};
