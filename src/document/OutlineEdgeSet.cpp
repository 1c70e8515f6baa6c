/*
 * Keeps the outline edges of a material group as triangles arrive, cancelling each new edge
 * against an earlier one with the same ends and a close normal. Edges sit in m_edges by arrival
 * and are flagged when removed; those still present are chained newest first under a slot of an
 * open table keyed on their ends' bits. AddTriangle grows the table, takes the three heads,
 * matches and unlinks, then stores the unmatched new edges; AppendTo copies the unflagged ones in
 * arrival order.
 */
#include "document/OutlineEdgeSet.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace {

constexpr float kSameNormalTolerance = 0.1f;

bool NearNormal(const gfx::Vector3& a, const gfx::Vector3& b) {
    // Each axis is tested alone: (0, 0, 1) and (0.05, 0, 0.95) are near, (0, 0, 1) and (0.2, 0, 1)
    // are not.
    return std::abs(a.x - b.x) <= kSameNormalTolerance &&
           std::abs(a.y - b.y) <= kSameNormalTolerance &&
           std::abs(a.z - b.z) <= kSameNormalTolerance;
}

bool SamePoint(const gfx::Vector3& a, const gfx::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameEnds(const OutlineRecord& a, const OutlineRecord& b) {
    return (SamePoint(a.pointA, b.pointA) && SamePoint(a.pointB, b.pointB)) ||
           (SamePoint(a.pointA, b.pointB) && SamePoint(a.pointB, b.pointA));
}

// Equal floats give equal bits: -0 is taken as 0. A NaN matches nothing,
// whatever bucket it lands in.
uint32_t BitsOf(float value) {
    return value == 0.0f ? 0u : std::bit_cast<uint32_t>(value);
}

std::array<uint32_t, 3> BitsOf(const gfx::Vector3& point) {
    return {BitsOf(point.x), BitsOf(point.y), BitsOf(point.z)};
}

}  // namespace

std::size_t COutlineEdgeSet::HashOf(const EdgeKey& key) {
    uint64_t hash = 0;
    for (const uint32_t word : key.bits) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 32;
    }
    // The table takes the low bits: every input bit must reach them.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return static_cast<std::size_t>(hash);
}

COutlineEdgeSet::EdgeKey COutlineEdgeSet::KeyOf(const OutlineRecord& edge) {
    std::array<uint32_t, 3> a = BitsOf(edge.pointA);
    std::array<uint32_t, 3> b = BitsOf(edge.pointB);
    // Arrays compare lexicographically, so the smaller end comes first and (P, Q) and (Q, P) give
    // one key; with -0 taken as 0, ends SamePoint finds equal give equal keys.
    if (b < a) {
        std::swap(a, b);
    }
    return EdgeKey{{a[0], a[1], a[2], b[0], b[1], b[2]}};
}

void COutlineEdgeSet::Reserve(std::size_t triangles) {
    m_edges.reserve(triangles * 3);
    m_removed.reserve(triangles * 3);
    m_next.reserve(triangles * 3);
    // Most edges of a closed surface come twice: about 1.5 keys a triangle.
    std::size_t slots = 16;
    // Example: 100 triangles give 300 edges and so 512 slots.
    while (slots < triangles * 3) {
        slots *= 2;
    }
    // Slots are replaced only while no key is stored, as replacing them would lose every key's
    // slot; Grow meets any later need.
    if (m_keys.empty() && slots > m_slots.size()) {
        m_slots.assign(slots, Slot{});
        m_keys.reserve(slots / 2);
    }
}

uint32_t& COutlineEdgeSet::HeadOf(const EdgeKey& key) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = HashOf(key) & mask;; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.key == kNone) {
            slot.key = static_cast<uint32_t>(m_keys.size());
            m_keys.push_back(key);
            return slot.head;
        }
        if (m_keys[slot.key] == key) {
            return slot.head;
        }
    }
}

void COutlineEdgeSet::Grow() {
    // Slots carry their heads and m_keys is untouched, so key indices and chains survive; each key
    // is present once, so reinsertion compares nothing.
    std::vector<Slot> old(std::max<std::size_t>(16, m_slots.size() * 2));
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.key != kNone) {
            std::size_t at = HashOf(m_keys[slot.key]) & mask;
            while (m_slots[at].key != kNone) {
                at = (at + 1) & mask;
            }
            m_slots[at] = slot;
        }
    }
}

void COutlineEdgeSet::Unlink(uint32_t& head, uint32_t edge) {
    uint32_t* link = &head;
    while (*link != edge) {
        link = &m_next[*link];
    }
    *link = m_next[edge];
}

void COutlineEdgeSet::AddTriangle(const std::array<gfx::Vector3, 3>& corners,
                                  const gfx::Vector3& normal) {
    const std::array<OutlineRecord, 3> added = {OutlineRecord{corners[0], corners[1], normal},
                                                OutlineRecord{corners[1], corners[2], normal},
                                                OutlineRecord{corners[2], corners[0], normal}};
    std::array<uint32_t*, 3> heads{};
    // The earlier edges any of the three may meet, in the order they came.
    m_candidates.clear();
    // Room for three new keys first: the heads are held while the table is
    // used.
    while ((m_keys.size() + added.size()) * 2 > m_slots.size()) {
        // After the three new keys the table is at most half full: 10 keys in 16 slots need a
        // grow, as (10 + 3) × 2 = 26 > 16.
        Grow();
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        heads[i] = &HeadOf(KeyOf(added[i]));
        for (uint32_t edge = *heads[i]; edge != kNone; edge = m_next[edge]) {
            m_candidates.push_back(edge);
        }
    }
    // A triangle with two equal corners gives two edges of one key, listing that chain twice;
    // sorting also puts the candidates in arrival order.
    if (m_candidates.size() > 1) {
        std::sort(m_candidates.begin(), m_candidates.end());
        m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()),
                           m_candidates.end());
    }

    // Each earlier edge in turn meets the first of the new ones it matches
    // that has not met one yet.
    std::array<bool, 3> matched{};
    for (const uint32_t listed : m_candidates) {
        const OutlineRecord& edge = m_edges[listed];
        std::size_t i = 0;
        while (i < added.size() && (matched[i] || !SameEnds(edge, added[i]) ||
                                    !NearNormal(edge.facing, added[i].facing))) {
            ++i;
        }
        if (i == added.size()) {
            continue;
        }
        matched[i] = true;
        m_removed[listed] = 1;
        // Equal ends give an equal key, so the matched edge lies on the chain of heads[i]. A match
        // removes both: the earlier edge is flagged and the new one never stored, so two triangles
        // sharing an edge with close normals leave four of their six edges.
        Unlink(*heads[i], listed);
        if (m_earlyStop) {
            break;
        }
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (!matched[i]) {
            const auto edge = static_cast<uint32_t>(m_edges.size());
            m_edges.push_back(added[i]);
            m_removed.push_back(0);
            m_next.push_back(*heads[i]);
            *heads[i] = edge;
        }
    }
}

void COutlineEdgeSet::AppendTo(std::vector<OutlineRecord>& records) const {
    records.reserve(records.size() + m_edges.size());
    for (std::size_t i = 0; i < m_edges.size(); ++i) {
        if (!m_removed[i]) {
            records.push_back(m_edges[i]);
        }
    }
}
