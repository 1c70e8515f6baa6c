/*
 * Checks COutlineEdgeSet against WalkedEdges, a plain replay of a list walk. In that walk, each
 * new triangle's edges cancel matching edges already listed, and the unmatched ones are appended.
 * Random triangles on a small lattice are fed to both in the same order, for both earlyStop
 * settings. The kept edges must agree in count, order, end points and facing.
 */
#include "document/OutlineEdgeSet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <list>
#include <random>
#include <vector>

namespace {

using Triangle = std::array<gfx::Vector3, 3>;

// Exact comparison, so -0 and 0 count as the same coordinate.
bool Same(const gfx::Vector3& a, const gfx::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The outline walk as it reads: every triangle's edges against the list
// from its start, matched ones leaving it, the rest appended.
std::vector<OutlineRecord> WalkedEdges(const std::vector<std::pair<Triangle, gfx::Vector3>>& faces,
                                       bool earlyStop) {
    // A list, so erasing an edge mid-walk leaves the iterators to the other edges valid.
    std::list<OutlineRecord> edges;
    for (const auto& [t, normal] : faces) {
        const std::array<OutlineRecord, 3> added = {OutlineRecord{t[0], t[1], normal},
                                                    OutlineRecord{t[1], t[2], normal},
                                                    OutlineRecord{t[2], t[0], normal}};
        // Each new edge can cancel at most one listed edge.
        std::array<bool, 3> matched{};
        for (auto listed = edges.begin(); listed != edges.end();) {
            bool removed = false;
            // A listed edge is tried against the new edges in order and is taken by the first one
            // that fits.
            for (std::size_t i = 0; i < 3 && !removed; ++i) {
                const OutlineRecord& n = added[i];
                const bool ends =
                    (Same(listed->pointA, n.pointA) && Same(listed->pointB, n.pointB)) ||
                    (Same(listed->pointA, n.pointB) && Same(listed->pointB, n.pointA));
                // Facings match within 0.1 per axis. {0, 1, 0} and {0.05, 0.99, 0} differ by 0.05
                // and 0.01 and match; {0, 1, 0} and {0, 0.85, 0.5} differ by 0.15 and 0.5 and do
                // not.
                const bool facing = std::abs(listed->facing.x - n.facing.x) <= 0.1f &&
                                    std::abs(listed->facing.y - n.facing.y) <= 0.1f &&
                                    std::abs(listed->facing.z - n.facing.z) <= 0.1f;
                if (!matched[i] && ends && facing) {
                    matched[i] = removed = true;
                }
            }
            if (!removed) {
                ++listed;
                continue;
            }
            listed = edges.erase(listed);
            // With earlyStop the walk ends at the first cancellation. A triangle's other edges
            // that would match later entries are appended instead.
            if (earlyStop) {
                break;
            }
        }
        // Unmatched edges go on in winding order: 0-1, 1-2, 2-0.
        for (std::size_t i = 0; i < 3; ++i) {
            if (!matched[i]) {
                edges.push_back(added[i]);
            }
        }
    }
    return {edges.begin(), edges.end()};
}

}  // namespace

// Triangles drawn from a small lattice, so that edges come back again and
// again, in either direction, facing alike, nearly alike or opposite, with
// -0 beside 0 and degenerate triangles among them: the looked-up set keeps
// exactly the edges, in exactly the order, that the walk keeps.
TEST(OutlineEdgeSetTest, KeepsWhatTheWalkOfTheListKeeps) {
    const std::array<gfx::Vector3, 5> normals = {
        {{0, 1, 0}, {0.05f, 0.99f, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0.85f, 0.5f}}};
    // A fixed seed makes every run repeat the same triangles.
    std::mt19937 random(27);
    // Four values on x and z, with y fixed at 0, give sixteen lattice points, so edges recur
    // often.
    std::uniform_int_distribution<int> coordinate(0, 3);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(normals.size()) - 1);
    auto point = [&] {
        const auto x = static_cast<float>(coordinate(random));
        // The lattice's 0 is sometimes -0, which equals it.
        return gfx::Vector3{x == 0.0f && coordinate(random) == 0 ? -0.0f : x, 0.0f,
                            static_cast<float>(coordinate(random))};
    };
    for (const bool earlyStop : {true, false}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(testing::Message() << "early stop " << earlyStop << ", round " << round);
            std::vector<std::pair<Triangle, gfx::Vector3>> faces;
            for (int i = 0; i < 300; ++i) {
                faces.push_back({Triangle{point(), point(), point()}, normals[pick(random)]});
            }
            COutlineEdgeSet set(earlyStop);
            for (const auto& [triangle, normal] : faces) {
                set.AddTriangle(triangle, normal);
            }
            std::vector<OutlineRecord> kept;
            set.AppendTo(kept);
            const std::vector<OutlineRecord> walked = WalkedEdges(faces, earlyStop);
            ASSERT_EQ(kept.size(), walked.size());
            for (std::size_t i = 0; i < kept.size(); ++i) {
                ASSERT_TRUE(Same(kept[i].pointA, walked[i].pointA) &&
                            Same(kept[i].pointB, walked[i].pointB) &&
                            Same(kept[i].facing, walked[i].facing))
                    << "edge " << i;
            }
        }
    }
}
