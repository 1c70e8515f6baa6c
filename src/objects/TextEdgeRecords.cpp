/*
 * Keeps one process-wide cache of outline records per glyph mesh, keyed by the glyph's address and
 * guarded by one mutex. BuildTextEdgeRecords finds or builds the records of each placed glyph at
 * the origin, then copies them with each point moved by the glyph's pen position and less the
 * shift. The cache is emptied when full, but only before any piece of the current call has been
 * taken. A counter records how many glyphs have had their records built.
 */
#include "objects/TextEdgeRecords.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "objects/MeshEdgeRecords.h"

namespace {

// Glyphs whose records are kept at most, as many as the glyph meshes kept.
constexpr std::size_t kCachedGlyphLimit = 2048;

struct CachedRecords {
    // Held so that no other glyph can take the address meanwhile.
    std::shared_ptr<const gfx::TextGlyph> glyph;
    std::vector<OutlineRecord> records;
};

class RecordCache {
public:
    std::mutex mutex;
    std::map<const gfx::TextGlyph*, CachedRecords> glyphs;
    // Incremented on each build of a glyph's records, never on a cache hit.
    std::size_t findings = 0;
};

RecordCache& TheRecordCache() {
    static RecordCache cache;
    return cache;
}

}  // namespace

std::vector<OutlineRecord> BuildTextEdgeRecords(std::span<const gfx::PlacedTextGlyph> glyphs,
                                                const gfx::Vector3& shift) {
    RecordCache& cache = TheRecordCache();
    // The lock is held through the copy as well, since the pieces point into the map.
    const std::lock_guard lock(cache.mutex);
    std::vector<const std::vector<OutlineRecord>*> pieces;
    pieces.reserve(glyphs.size());
    std::size_t count = 0;
    for (const gfx::PlacedTextGlyph& placed : glyphs) {
        auto found = cache.glyphs.find(placed.glyph.get());
        if (found == cache.glyphs.end()) {
            // Dropping the cache would leave the pieces taken so far dangling.
            if (cache.glyphs.size() >= kCachedGlyphLimit && pieces.empty()) {
                cache.glyphs.clear();
            }
            CachedRecords made{placed.glyph,
                               BuildMeshEdgeRecords(*placed.glyph->mesh, {0.0f, 0.0f, 0.0f})};
            found = cache.glyphs.emplace(placed.glyph.get(), std::move(made)).first;
            ++cache.findings;
        }
        pieces.push_back(&found->second.records);
        count += found->second.records.size();
    }
    std::vector<OutlineRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const double penX = glyphs[i].penX;
        const auto move = [&](const gfx::Vector3& p) {
            // Only x moves per glyph: the pen position is added in double and rounded to float
            // before the shift is taken off.
            return gfx::Vector3{static_cast<float>(p.x + penX) - shift.x, p.y - shift.y,
                                p.z - shift.z};
        };
        for (const OutlineRecord& record : *pieces[i]) {
            records.push_back({move(record.pointA), move(record.pointB), record.facing});
        }
    }
    return records;
}

std::size_t CountGlyphRecordFindings() {
    RecordCache& cache = TheRecordCache();
    const std::lock_guard lock(cache.mutex);
    return cache.findings;
}
