// A .x model read from memory into a mesh of 32-bit indices, so that large
// vertex counts go on to the whole of the reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gfx/XFileReader.h"

namespace {

// The importer lives in a module opened on first use. Without it every
// input fails at once and a run would report nothing found, so the harness
// stops instead with the reason.
void RequireImporter() {
    static const bool checked = [] {
        constexpr std::string_view kTriangle =
            "xof 0303txt 0032\n"
            "Mesh {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n 1;\n 3;0,1,2;;\n}\n";
        gfx::LoadedMesh loaded;
        std::string error;
        if (gfx::Failed(gfx::LoadMeshFromXInMemory(kTriangle.data(), kTriangle.size(),
                                                   gfx::kMeshManaged, nullptr, &loaded, &error))) {
            std::fprintf(stderr, "model importer unavailable: %s\n", error.c_str());
            std::abort();
        }
        return true;
    }();
    (void)checked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RequireImporter();
    gfx::LoadedMesh loaded;
    gfx::LoadMeshFromXInMemory(data, size, gfx::kMesh32Bit | gfx::kMeshManaged, nullptr, &loaded);
    return 0;
}
