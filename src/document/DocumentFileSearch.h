#pragma once

#include <string>
#include <string_view>

// Finding a design's files again under the library folders when the stored
// path no longer leads to them. The searches go depth first through the
// folders in the order ListFolderSorted gives, skip folders whose name
// begins with '.', and never enter a symlinked folder, so that a link back
// up the tree cannot keep them going.

// folder/name when it exists, else the first file of that name in the
// folder's sub-folders; empty when none.
std::string FindFileInTree(std::string_view folder, std::string_view name);

// True when path names an existing file (path unchanged) or a file of its
// name was found under folder (path replaced); false keeps path.
bool LocateFileInTree(std::string& path, std::string_view folder);

// Only a path that does not exist is looked for: the first file under
// folder whose name equals the path's file name byte for byte replaces it.
// found is true only then; an existing path or a name found nowhere leaves
// path as it is.
[[nodiscard]] bool SearchFileInTree(std::string_view folder, std::string& path);
