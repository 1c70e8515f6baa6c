#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "objects/OutlineRecord.h"
#include "platform/gfx/MathTypes.h"

// A triangle of a material group and the normal of its face.
struct OutlineTriangle {
    std::array<gfx::Vector3, 3> corners;
    gfx::Vector3 normal;
};

// The outline edges of one material group, gathered triangle by triangle:
// an edge another triangle already brought, its ends equal in either order
// and its normal within 0.1 on every axis, is inner and leaves the set
// instead of being added. The result is what a walk of the edges in the
// order they were added would give, looked up by their ends instead.
class COutlineEdgeSet {
public:
    // With earlyStop a triangle takes away at most one edge, the earliest
    // added that it shares, which keeps the walk short on large models at
    // the price of an inner edge kept now and then.
    explicit COutlineEdgeSet(bool earlyStop) : m_earlyStop(earlyStop) {}

    void Reserve(std::size_t triangles);
    // Adds the edges (P, Q), (Q, R), (R, P) of the triangle, each facing
    // normal, and takes away the earlier ones they meet.
    void AddTriangle(const std::array<gfx::Vector3, 3>& corners, const gfx::Vector3& normal);
    // The edges left, in the order they were added.
    void AppendTo(std::vector<OutlineRecord>& records) const;

private:
    // The two ends' bits, ordered so that either direction gives the same key.
    struct EdgeKey {
        std::array<uint32_t, 6> bits;
        bool operator==(const EdgeKey&) const = default;
    };
    static EdgeKey KeyOf(const OutlineRecord& edge);
    static std::size_t HashOf(const EdgeKey& key);

    static constexpr uint32_t kNone = UINT32_MAX;

    void Unlink(uint32_t& head, uint32_t edge);
    // The chain head of the key's slot, the slot taken when new. The table
    // must have room for it.
    uint32_t& HeadOf(const EdgeKey& key);
    void Grow();

    bool m_earlyStop;
    // Every edge added, by the order it came in; removed ones are flagged.
    std::vector<OutlineRecord> m_edges;
    std::vector<uint8_t> m_removed;
    // The edges still in the set with the same ends are chained: the latest
    // under their key, each one's next in m_next. The keys sit in an open
    // table (linear probing, at most half full) that never lets a key go,
    // so that a large model costs no allocation per edge.
    // A slot names its key by its place in m_keys.
    struct Slot {
        uint32_t key = kNone;
        uint32_t head = kNone;
    };
    std::vector<Slot> m_slots;
    std::vector<EdgeKey> m_keys;
    std::vector<uint32_t> m_next;
    // Kept between triangles, so that adding one allocates nothing.
    std::vector<uint32_t> m_candidates;
};
