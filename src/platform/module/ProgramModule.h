#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pmod {

// The folders a module of the program is looked for in, in order: the
// running program's own folder (the build tree, or a program started from
// where it was unpacked), then the module folder of an installed program.
std::vector<std::filesystem::path> ModuleFolders();

// Opens the module file the first time it is asked for and keeps it for the
// rest of the run (the libraries behind it are never unloaded), and returns
// its entry. Null, with the reason in *error, when the file is in none of
// the folders, will not load, or lacks the entry.
void* FindModuleEntry(const std::string& fileName, const char* entryName, std::string* error);
// The same, looking in the given folders in order.
void* FindModuleEntryIn(const std::vector<std::filesystem::path>& folders,
                        const std::string& fileName, const char* entryName, std::string* error);

// The message a window shows when a module is missing: what cannot be done,
// and why.
std::string MissingModuleMessage(const std::string& what, const std::string& reason);

}  // namespace pmod
