#include "platform/gfx/MeshNormals.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

#include "platform/gfx/Mesh.h"
#include "platform/gfx/VectorMath.h"

namespace gfx {

namespace {

// The sums of a mesh of up to this many vertices (as many as 16-bit
// indices number) are worked in a list kept per thread for the next mesh,
// so that a rebuild maps no fresh memory for them; larger meshes take
// their own.
constexpr std::size_t kLargestKeptSums = 65536;

}  // namespace

Result ComputeNormals(Mesh& mesh) {
    const int normalOffset = mesh.GetLayout().normalOffset;
    if (normalOffset < 0 || !mesh.IndicesInRange()) {
        return kErrInvalidCall;
    }
    // Positions are read straight from the vertex bytes (each vertex starts
    // with its position): a call per corner costs more than the sums.
    const std::span<const uint8_t> bytes = mesh.Vertices();
    const std::size_t stride = mesh.GetVertexSize();
    const auto position = [&](uint32_t vertex) {
        // Float by float, so that each is loaded straight into a register.
        const uint8_t* at = &bytes[vertex * stride];
        Vector3 p;
        std::memcpy(&p.x, at, sizeof p.x);
        std::memcpy(&p.y, at + sizeof p.x, sizeof p.y);
        std::memcpy(&p.z, at + sizeof p.x + sizeof p.y, sizeof p.z);
        return p;
    };
    static thread_local std::vector<Vector3> kept;
    std::vector<Vector3> own;
    std::vector<Vector3>& sums = mesh.GetNumVertices() <= kLargestKeptSums ? kept : own;
    sums.assign(mesh.GetNumVertices(), Vector3{});
    // Walked through the indices of their own width, the width asked once.
    const auto addFaces = [&](const auto indices) {
        const std::size_t faces = mesh.GetNumFaces();
        for (std::size_t face = 0; face < faces; ++face) {
            const uint32_t i0 = indices[3 * face];
            const uint32_t i1 = indices[3 * face + 1];
            const uint32_t i2 = indices[3 * face + 2];
            const Vector3 p0 = position(i0);
            const Vector3 normal = Vec3Cross(position(i1) - p0, position(i2) - p0);
            sums[i0] += normal;
            sums[i1] += normal;
            sums[i2] += normal;
        }
    };
    if (mesh.Has32BitIndices()) {
        addFaces(mesh.Indices32());
    } else {
        addFaces(mesh.Indices16());
    }
    const std::span<uint8_t> vertices = mesh.EditVertices();
    for (size_t v = 0; v < sums.size(); ++v) {
        const Vector3 normal = Vec3Normalize(sums[v]);
        std::memcpy(&vertices[v * stride + normalOffset], &normal, sizeof normal);
    }
    return kOk;
}

}  // namespace gfx
