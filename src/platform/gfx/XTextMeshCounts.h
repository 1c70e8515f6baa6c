#pragma once

#include <string_view>

namespace gfx {

// True when a text .x file holds a Mesh whose vertex or face count is 0, or
// whose counts cannot be read. Such a mesh has nothing to show, and the .x
// importer crashes on one that carries a material list.
[[nodiscard]] bool HasEmptyTextMesh(std::string_view text);

// True when a text .x file holds a MeshMaterialList that names fewer
// materials than it declares, or a face material beyond the declared count,
// or whose counts cannot be read. The importer crashes on such a list.
[[nodiscard]] bool HasShortTextMaterialList(std::string_view text);

}  // namespace gfx
