#pragma once

#include <functional>
#include <string>

namespace desktop {

// Opens a local file with the program the desktop associates with its kind
// (xdg-open). The path is handed over as one argument, never through a
// shell.

// What opens the file; true when it started.
using LocalFileLauncher = std::function<bool(const std::string& path)>;

// Tests put their own launcher in; an empty one brings back xdg-open.
void SetLocalFileLauncher(LocalFileLauncher launcher);

// False when the launcher did not start; the caller decides what to say.
bool OpenLocalFile(const std::string& path);

}  // namespace desktop
