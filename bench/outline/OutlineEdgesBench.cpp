// The outline records of a packaged model export, material by material, for
// a 50,000-triangle mesh (a gently rolling 125 x 200 quad sheet in two
// materials), against one pass over the same triangles' edges through a
// hash set that keeps each edge seen an odd number of times. The ratio is
// what the export's edge matching costs over the plainest border-edge
// finder; it should stay at most 3.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>

#include "Interleaved.h"
#include "KeptHeap.h"
#include "document/DesignScene.h"
#include "platform/gfx/Mesh.h"

namespace {

constexpr int kColumns = 125;
constexpr int kRows = 200;

struct SheetVertex {
    gfx::Vector3 position;
    gfx::Vector3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

std::unique_ptr<gfx::Mesh> MakeSheet() {
    const uint32_t faces = kColumns * kRows * 2;
    const uint32_t vertices = (kColumns + 1) * (kRows + 1);
    std::unique_ptr<gfx::Mesh> mesh;
    if (gfx::Failed(gfx::Mesh::Create(faces, vertices, gfx::kMeshManaged,
                                      gfx::kFvfXyz | gfx::kFvfNormal | gfx::kFvfTex1, nullptr,
                                      &mesh))) {
        return nullptr;
    }
    std::span<SheetVertex> v = mesh->EditVerticesAs<SheetVertex>();
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const float x = static_cast<float>(column) * 4.0f;
            const float z = static_cast<float>(row) * 4.0f;
            v[row * (kColumns + 1) + column] = {
                {x, 3.0f * std::sin(x / 40.0f) * std::cos(z / 50.0f), z}, {0, 1, 0}, 0, 0};
        }
    }
    std::span<uint16_t> indices = mesh->EditIndices16();
    std::span<uint32_t> attributes = mesh->EditAttributes();
    std::size_t at = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const auto corner = static_cast<uint16_t>(row * (kColumns + 1) + column);
            const auto next = static_cast<uint16_t>(corner + kColumns + 1);
            for (const uint16_t index : {corner, next, uint16_t(next + 1), corner,
                                         uint16_t(next + 1), uint16_t(corner + 1)}) {
                indices[at++] = index;
            }
            const uint32_t material = row < kRows / 2 ? 0 : 1;
            attributes[(row * kColumns + column) * 2] = material;
            attributes[(row * kColumns + column) * 2 + 1] = material;
        }
    }
    return mesh;
}

using EdgeKey = std::array<uint32_t, 6>;

struct EdgeKeyHash {
    std::size_t operator()(const EdgeKey& key) const {
        uint64_t hash = 0xcbf29ce484222325ull;
        for (const uint32_t word : key) {
            hash = (hash ^ word) * 0x100000001b3ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

std::array<uint32_t, 3> Bits(const gfx::Vector3& p) {
    return {std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y),
            std::bit_cast<uint32_t>(p.z)};
}

// Each edge of every face once through the set: in when unseen, out when
// seen before. What stays are the border edges.
std::size_t BorderEdges(const gfx::Mesh& mesh) {
    std::unordered_set<EdgeKey, EdgeKeyHash> open;
    open.reserve(mesh.GetNumFaces() * 2);
    for (uint32_t face = 0; face < mesh.GetNumFaces(); ++face) {
        const std::array<uint32_t, 3> corners = mesh.GetFace(face);
        for (int k = 0; k < 3; ++k) {
            std::array<uint32_t, 3> a = Bits(mesh.GetPosition(corners[k]));
            std::array<uint32_t, 3> b = Bits(mesh.GetPosition(corners[(k + 1) % 3]));
            if (b < a) {
                std::swap(a, b);
            }
            const auto [found, added] = open.insert({a[0], a[1], a[2], b[0], b[1], b[2]});
            if (!added) {
                open.erase(found);
            }
        }
    }
    return open.size();
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

void BM_MaterialEdgesOverHashSetPass(benchmark::State& state) {
    // The edge list's few large arrays would otherwise come back as fresh
    // pages on every call, some 2,200 page faults each, while the hash set's
    // small nodes stay in the heap: a third of the list's time at rest, and
    // many times its work on a machine short of free pages.
    bench::KeepFreedMemoryInTheHeap();
    const std::unique_ptr<gfx::Mesh> mesh = MakeSheet();
    if (!mesh) {
        state.SkipWithError("the sheet could not be made");
        return;
    }
    std::size_t records = 0;
    std::size_t borders = 0;
    const long faultsBefore = MinorFaults();
    const bench::InterleavedTimes times = bench::RunInterleaved(
        state, [&] { records = CDesignScene::BuildMaterialEdgeList(*mesh, true).size(); },
        [&] { borders = BorderEdges(*mesh); });
    const long faults = MinorFaults() - faultsBefore;
    bench::ReportRatio("outline edges (BuildMaterialEdgeList)",
                       times.Report(state, "edges", "hashset"), bench::AtMost(3.0));
    // Near zero while the heap keeps its memory.
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = static_cast<double>(mesh->GetNumFaces());
    state.counters["records"] = static_cast<double>(records);
    state.counters["borders"] = static_cast<double>(borders);
}

BENCHMARK(BM_MaterialEdgesOverHashSetPass)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
