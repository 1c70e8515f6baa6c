/*
 * Keeps a triangle mesh in client memory, as vertex bytes in a flexible vertex format layout, 16-
 * or 32-bit indices and one attribute id per face, and mirrors it into device buffers only when it
 * is drawn. Each Edit accessor and Optimize takes a new revision and marks what it touched stale,
 * so UpdateGpuCopy uploads only those parts, IndicesInRange checks again and cached bounds are
 * recomputed. Optimize can sort faces by attribute and drop unused vertices, building the
 * attribute table that lets DrawSubset draw each run directly; without the table DrawSubset scans
 * faces for runs. Create and CreateFilled validate counts first and leave the output null on
 * failure.
 */
#include "platform/gfx/Mesh.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "platform/gfx/Device.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/VectorMath.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/gfx/VertexConversion.h"

namespace gfx {
namespace {

// The only bits a mesh format may hold: untransformed position, normal, two colours and the
// texture coordinate count.
constexpr uint32_t kMeshFvfBits =
    kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfSpecular | kFvfTexCountMask;
// Marks a vertex not yet renumbered during compaction; new numbers stay below the vertex count, so
// they never equal it.
constexpr uint32_t kUnnumbered = 0xFFFFFFFF;

// The vertex layout of a mesh format, or an invalid one: meshes take
// untransformed positions and the plain components only.
VertexLayout MeshLayout(uint32_t fvf) {
    // Position is required, and any bit outside kMeshFvfBits makes the layout invalid.
    if ((fvf & kFvfXyz) == 0 || (fvf & ~kMeshFvfBits) != 0) {
        return {};
    }
    return VertexLayout::FromFvf(fvf);
}

// Revisions never repeat, not even across meshes.
uint64_t NextRevision() {
    // One counter shared by every mesh; the first call returns 1.
    static uint64_t last = 0;
    return ++last;
}

// Stores the message when a slot is given and always returns kErrInvalidCall, so callers can
// return its result directly.
Result Refuse(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return kErrInvalidCall;
}

Result Upload(GpuBuffer& buffer, const void* data, size_t size) {
    void* target = nullptr;
    // A failed lock returns its error before any copy; otherwise Unlock's result becomes the
    // upload's result.
    const Result result = buffer.Lock(0, 0, &target, 0);
    if (Failed(result)) {
        return result;
    }
    std::memcpy(target, data, size);
    return buffer.Unlock();
}

}  // namespace

void Mesh::ReleaseResource::operator()(Resource* resource) const {
    // The device buffers are released through their own Release rather than deleted.
    resource->Release();
}

// Both creators run these checks in the order layout, non-empty, 16-bit vertex limit, index count,
// and the first failure's message is the one kept.
Result Mesh::CheckCounts(uint32_t faceCount, uint32_t vertexCount, uint32_t options, uint32_t fvf,
                         const VertexLayout& layout, std::string* error) {
    if (!layout.valid) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%X", fvf);
        return Refuse(error, std::string("網格不支援此頂點格式（") + hex + "）。");
    }
    if (faceCount == 0 || vertexCount == 0) {
        return Refuse(error, "網格至少要有一個面和一個頂點。");
    }
    // Without kMesh32Bit the indices are 16-bit, so 70000 vertices are refused.
    if ((options & kMesh32Bit) == 0 && vertexCount > kMax16BitVertices) {
        return Refuse(error, "網格有 " + std::to_string(vertexCount) +
                                 " 個頂點，超過 16 位元索引的上限 65535 個。");
    }
    // Index storage holds three entries per face; the product is formed in 64 bits so more than
    // 1431655765 faces is caught instead of wrapping.
    if (uint64_t{faceCount} * 3 > UINT32_MAX) {
        return Refuse(error, "網格的面太多。");
    }
    return kOk;
}

Result Mesh::Create(uint32_t faceCount, uint32_t vertexCount, uint32_t options, uint32_t fvf,
                    Device* device, std::unique_ptr<Mesh>* mesh, std::string* error) {
    if (mesh == nullptr) {
        return kErrInvalidCall;
    }
    // Cleared first so a failure always leaves the output null.
    mesh->reset();
    const VertexLayout layout = MeshLayout(fvf);
    const Result result = CheckCounts(faceCount, vertexCount, options, fvf, layout, error);
    if (Failed(result)) {
        return result;
    }
    // Storage starts zero-filled, for the caller to fill through the Edit accessors.
    mesh->reset(new Mesh(faceCount, vertexCount, options, fvf, layout, device));
    return kOk;
}

Result Mesh::CreateFilled(std::span<const uint8_t> vertices, std::span<const uint16_t> indices,
                          std::span<const uint32_t> attributes, uint32_t options, uint32_t fvf,
                          Device* device, std::unique_ptr<Mesh>* mesh, std::string* error) {
    if (mesh == nullptr) {
        return kErrInvalidCall;
    }
    mesh->reset();
    const VertexLayout layout = MeshLayout(fvf);
    // These checks apply only to a valid layout; an invalid one reaches CheckCounts with vertex
    // count 0 and gets the format message. Filled indices are 16-bit, so kMesh32Bit is refused,
    // and 36 indices need exactly 12 attributes.
    if (layout.valid &&
        (vertices.size() % layout.size != 0 || vertices.size() / layout.size > UINT32_MAX ||
         attributes.size() > UINT32_MAX / 3 || indices.size() != attributes.size() * 3 ||
         (options & kMesh32Bit) != 0)) {
        return Refuse(error, "網格的資料與面數或頂點數不符。");
    }
    const auto faceCount = static_cast<uint32_t>(attributes.size());
    const auto vertexCount =
        layout.valid ? static_cast<uint32_t>(vertices.size() / layout.size) : 0U;
    const Result result = CheckCounts(faceCount, vertexCount, options, fvf, layout, error);
    if (Failed(result)) {
        return result;
    }
    mesh->reset(new Mesh(vertices, indices, attributes, options, fvf, layout, device));
    return kOk;
}

Mesh::Mesh(uint32_t faceCount, uint32_t vertexCount, uint32_t options, uint32_t fvf,
           const VertexLayout& layout, Device* device)
    : m_options(options),
      m_fvf(fvf),
      m_layout(layout),
      m_device(device),
      m_vertexCount(vertexCount),
      m_vertices(size_t{vertexCount} * layout.size),
      m_attributes(faceCount),
      m_revision(NextRevision()) {
    // Only the index array of the mesh's width is allocated; the other stays empty.
    if (Has32BitIndices()) {
        m_indices32.resize(size_t{faceCount} * 3);
    } else {
        m_indices16.resize(size_t{faceCount} * 3);
    }
}

Mesh::Mesh(std::span<const uint8_t> vertices, std::span<const uint16_t> indices,
           std::span<const uint32_t> attributes, uint32_t options, uint32_t fvf,
           const VertexLayout& layout, Device* device)
    : m_options(options),
      m_fvf(fvf),
      m_layout(layout),
      m_device(device),
      m_vertexCount(static_cast<uint32_t>(vertices.size() / layout.size)),
      m_vertices(vertices.begin(), vertices.end()),
      m_indices16(indices.begin(), indices.end()),
      m_attributes(attributes.begin(), attributes.end()),
      m_revision(NextRevision()) {}

Mesh::~Mesh() = default;

// Refuses out-of-range indices before building anything, then creates an empty mesh with the new
// options and format, converts each vertex between the two layouts and copies indices one by one
// so 16- and 32-bit widths convert.
Result Mesh::Clone(uint32_t options, uint32_t fvf, Device* device, std::unique_ptr<Mesh>* clone,
                   std::string* error) const {
    if (!IndicesInRange()) {
        return Refuse(error, "網格的索引超出頂點範圍。");
    }
    std::unique_ptr<Mesh> copy;
    const Result result = Create(GetNumFaces(), m_vertexCount, options, fvf, device, &copy, error);
    if (Failed(result)) {
        return result;
    }
    for (uint32_t v = 0; v < m_vertexCount; ++v) {
        ConvertVertex(&m_vertices[size_t{v} * m_layout.size], m_layout,
                      &copy->m_vertices[size_t{v} * copy->m_layout.size], copy->m_layout);
    }
    for (size_t i = 0; i < size_t{GetNumFaces()} * 3; ++i) {
        // A 16-bit copy loses no index value: Create refused more than 65535 vertices and every
        // index was checked to be below the vertex count.
        copy->SetIndex(i, GetIndex(i));
    }
    copy->m_attributes = m_attributes;
    // Face order and vertex numbering are unchanged, so the attribute table stays valid for the
    // copy; its device buffers are built on its first draw.
    copy->m_attributeTable = m_attributeTable;
    *clone = std::move(copy);
    return kOk;
}

Vector3 Mesh::GetPosition(uint32_t vertex) const {
    Vector3 position;
    // Reads from the start of the vertex's bytes; there is no check that vertex is below the
    // vertex count.
    std::memcpy(&position, &m_vertices[size_t{vertex} * m_layout.size], sizeof position);
    return position;
}

bool Mesh::IndicesInRange() const {
    // The result is cached until an index edit clears m_indicesChecked.
    if (!m_indicesChecked) {
        m_indicesInRange =
            Has32BitIndices()
                ? std::ranges::all_of(m_indices32, [this](uint32_t i) { return i < m_vertexCount; })
                : std::ranges::all_of(m_indices16,
                                      [this](uint16_t i) { return i < m_vertexCount; });
        m_indicesChecked = true;
    }
    return m_indicesInRange;
}

std::span<uint8_t> Mesh::EditVertices() {
    m_revision = NextRevision();
    // Whoever holds the span may change any vertex, so upload and bounds are invalidated before it
    // is handed out.
    m_verticesStale = true;
    m_boundsKnown = false;
    return m_vertices;
}

std::span<uint16_t> Mesh::EditIndices16() {
    m_revision = NextRevision();
    m_indicesStale = true;
    // Index edits force a fresh range check and a new upload.
    m_indicesChecked = false;
    return m_indices16;
}

std::span<uint32_t> Mesh::EditIndices32() {
    m_revision = NextRevision();
    m_indicesStale = true;
    m_indicesChecked = false;
    return m_indices32;
}

std::span<uint32_t> Mesh::EditAttributes() {
    m_revision = NextRevision();
    // Edited attributes can break runs, so the table is dropped and DrawSubset falls back to
    // scanning.
    m_attributeTable.clear();
    return m_attributes;
}

void Mesh::SetIndex(size_t i, uint32_t value) {
    if (Has32BitIndices()) {
        m_indices32[i] = value;
    } else {
        // The narrowing cast keeps the low 16 bits.
        m_indices16[i] = static_cast<uint16_t>(value);
    }
}

Result Mesh::Optimize(uint32_t flags) {
    // Compaction indexes the renumbering table by vertex, so any out-of-range index refuses the
    // call before anything changes.
    if (!IndicesInRange()) {
        return kErrInvalidCall;
    }
    m_revision = NextRevision();
    const uint32_t faceCount = GetNumFaces();
    std::vector<uint32_t> order(faceCount);
    std::iota(order.begin(), order.end(), 0u);
    const bool sort = (flags & kMeshOptAttrSort) != 0;
    if (sort) {
        // A stable sort keeps faces of equal attribute in their old order: attributes 2, 1, 2, 1
        // give face order 1, 3, 0, 2.
        std::ranges::stable_sort(order, {}, [this](uint32_t face) { return m_attributes[face]; });
    }
    std::vector<uint32_t> indices(size_t{faceCount} * 3);
    std::vector<uint32_t> attributes(faceCount);
    for (uint32_t f = 0; f < faceCount; ++f) {
        attributes[f] = m_attributes[order[f]];
        for (size_t k = 0; k < 3; ++k) {
            indices[size_t{f} * 3 + k] = GetIndex(size_t{order[f]} * 3 + k);
        }
    }
    if ((flags & kMeshOptCompact) != 0) {
        std::vector<uint32_t> renumbered(m_vertexCount, kUnnumbered);
        uint32_t next = 0;
        // Numbers vertices in order of first use across the reordered indices: 5, 2, 5, 9 become
        // 0, 1, 0, 2.
        for (uint32_t& index : indices) {
            if (renumbered[index] == kUnnumbered) {
                renumbered[index] = next++;
            }
            index = renumbered[index];
        }
        // Vertices no face uses get no number and are dropped here.
        std::vector<uint8_t> vertices(size_t{next} * m_layout.size);
        for (uint32_t v = 0; v < m_vertexCount; ++v) {
            if (renumbered[v] != kUnnumbered) {
                std::memcpy(&vertices[size_t{renumbered[v]} * m_layout.size],
                            &m_vertices[size_t{v} * m_layout.size], m_layout.size);
            }
        }
        m_vertices = std::move(vertices);
        m_vertexCount = next;
        // A changed vertex count changes the byte size, which makes UpdateGpuCopy create a new
        // vertex buffer.
        m_verticesStale = true;
        m_boundsKnown = false;
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        SetIndex(i, indices[i]);
    }
    m_attributes = std::move(attributes);
    m_indicesStale = true;
    // Only sorted faces put each attribute in a single run, so the table is built only then;
    // otherwise any old table no longer matches the face order and is cleared.
    if (sort) {
        RebuildAttributeTable();
    } else {
        m_attributeTable.clear();
    }
    return kOk;
}

// Walks runs of equal attribute and records each run's id, first face, face count, lowest index
// and index span: faces 0 and 1 with attribute 3 using vertices 4 to 9 give {3, 0, 2, 4, 6}.
void Mesh::RebuildAttributeTable() {
    m_attributeTable.clear();
    const uint32_t faceCount = GetNumFaces();
    for (uint32_t start = 0; start < faceCount;) {
        uint32_t end = start;
        uint32_t low = UINT32_MAX;
        uint32_t high = 0;
        // Each run holds at least its first face, so low and high are always set before the push.
        while (end < faceCount && m_attributes[end] == m_attributes[start]) {
            for (uint32_t index : GetFace(end)) {
                low = std::min(low, index);
                high = std::max(high, index);
            }
            ++end;
        }
        m_attributeTable.push_back({m_attributes[start], start, end - start, low, high - low + 1});
        start = end;
    }
}

Result Mesh::UpdateGpuCopy() {
    // A buffer is made on first use or when the byte size changes, as after compaction, and a new
    // buffer always gets a full upload.
    if (!m_vertexBuffer || m_vertexBuffer->GetSize() != m_vertices.size()) {
        VertexBuffer* buffer = nullptr;
        const Result result =
            m_device->CreateVertexBuffer(static_cast<uint32_t>(m_vertices.size()), kUsageWriteOnly,
                                         m_fvf, Pool::Managed, &buffer);
        if (Failed(result)) {
            return result;
        }
        m_vertexBuffer.reset(buffer);
        m_verticesStale = true;
    }
    // Created only once: no method shown changes the index count after construction.
    if (!m_indexBuffer) {
        IndexBuffer* buffer = nullptr;
        const uint32_t bytes = Has32BitIndices() ? static_cast<uint32_t>(m_indices32.size() * 4)
                                                 : static_cast<uint32_t>(m_indices16.size() * 2);
        const Result result = m_device->CreateIndexBuffer(
            bytes, kUsageWriteOnly, Has32BitIndices() ? Format::Index32 : Format::Index16,
            Pool::Managed, &buffer);
        if (Failed(result)) {
            return result;
        }
        m_indexBuffer.reset(buffer);
        m_indicesStale = true;
    }
    // Stale flags clear only after a successful upload, so a failed one is tried again on the next
    // draw.
    if (m_verticesStale) {
        const Result result = Upload(*m_vertexBuffer, m_vertices.data(), m_vertices.size());
        if (Failed(result)) {
            return result;
        }
        m_verticesStale = false;
    }
    if (m_indicesStale) {
        const Result result =
            Has32BitIndices() ? Upload(*m_indexBuffer, m_indices32.data(), m_indices32.size() * 4)
                              : Upload(*m_indexBuffer, m_indices16.data(), m_indices16.size() * 2);
        if (Failed(result)) {
            return result;
        }
        m_indicesStale = false;
    }
    return kOk;
}

Result Mesh::DrawSubset(uint32_t attribId) {
    // Drawing needs a device and indices that stay inside the vertex range.
    if (m_device == nullptr || !IndicesInRange()) {
        return kErrInvalidCall;
    }
    Result result = UpdateGpuCopy();
    if (Failed(result)) {
        return result;
    }
    m_device->SetFVF(m_fvf);
    m_device->SetStreamSource(0, m_vertexBuffer.get(), 0, m_layout.size);
    m_device->SetIndices(m_indexBuffer.get());
    // With a table, each range of the id is drawn over its own window of vertices.
    if (!m_attributeTable.empty()) {
        for (const AttributeRange& range : m_attributeTable) {
            if (range.attribId == attribId) {
                result = DrawFaces(range.faceStart, range.faceCount, range.vertexStart,
                                   range.vertexCount);
                if (Failed(result)) {
                    return result;
                }
            }
        }
        return kOk;
    }
    const uint32_t faceCount = GetNumFaces();
    // Without a table, each run of consecutive faces with the id is drawn over the whole vertex
    // range; after start = end the loop's increment skips the face that ended the run, which has
    // another id.
    for (uint32_t start = 0; start < faceCount; ++start) {
        if (m_attributes[start] != attribId) {
            continue;
        }
        uint32_t end = start;
        while (end < faceCount && m_attributes[end] == attribId) {
            ++end;
        }
        result = DrawFaces(start, end - start, 0, m_vertexCount);
        if (Failed(result)) {
            return result;
        }
        start = end;
    }
    return kOk;
}

Result Mesh::DrawFaces(uint32_t faceStart, uint32_t faceCount, uint32_t vertexStart,
                       uint32_t vertexCount) {
    // Base vertex is 0 and the first index is faceStart x 3, as each triangle takes three indices.
    return m_device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, vertexStart, vertexCount,
                                          faceStart * 3, faceCount);
}

void Mesh::ComputeBoundingBox(Vector3& min, Vector3& max) const {
    gfx::ComputeBoundingBox(m_vertices.data(), m_vertexCount, m_layout.size, min, max);
}

void Mesh::GetCachedBounds(Vector3& min, Vector3& max) const {
    // Cached until a vertex edit or compaction clears m_boundsKnown.
    if (!m_boundsKnown) {
        ComputeBoundingBox(m_boundsMin, m_boundsMax);
        m_boundsKnown = true;
    }
    min = m_boundsMin;
    max = m_boundsMax;
}

}  // namespace gfx
