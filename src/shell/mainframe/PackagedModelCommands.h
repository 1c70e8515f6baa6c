#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

class CMainFrameCommands;

// The main frame's export of the 3D selection as a packaged model and its
// start of the packer program, added to its command map.
void AddPackagedModelCommandHandlers(std::map<int, std::function<void()>>& handlers,
                                     CMainFrameCommands& commands);

// Where the export writes the package the packer is started on: "tmp.qvx"
// in this run's own output folder under the user's cache folder; nothing,
// after a message, when that folder cannot be had.
std::optional<std::filesystem::path> PackagedModelExportPath();

// The packer, beside this program's own executable.
std::filesystem::path PackerProgramPath();

// Starts the packer on the package, or on none for an empty path, with the
// program folder in its environment. False, after a message, when it
// cannot be started.
bool StartPacker(const std::string& package);
