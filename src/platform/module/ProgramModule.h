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

// The module's table of calls, asked of its entry and checked against the
// version the program was built with: a stale module beside a newer program
// is refused rather than called. Null, with the reason in *error, otherwise.
template <typename Table>
const Table* OpenModuleTable(const std::string& fileName, const char* entryName, int version,
                             std::string* error) {
    using Entry = const Table* (*)();
    auto entry = reinterpret_cast<Entry>(FindModuleEntry(fileName, entryName, error));
    if (entry == nullptr) {
        return nullptr;
    }
    const Table* table = entry();
    if (table == nullptr || table->version != version) {
        *error = fileName + " 的版本與程式不符";
        return nullptr;
    }
    return table;
}

// The message a window shows when a module is missing: what cannot be done,
// and why.
std::string MissingModuleMessage(const std::string& what, const std::string& reason);

// A module's table as one open left it: the table, or, when it is null, the
// message a window shows.
template <typename Table>
struct LoadedModule {
    const Table* table = nullptr;
    std::string error;
};

// Opens the module's table (OpenModuleTable); what: what cannot be done
// without it, for the message. Callers keep the result for the whole run.
template <typename Table>
LoadedModule<Table> LoadModule(const std::string& fileName, const char* entryName, int version,
                               const std::string& what) {
    LoadedModule<Table> loaded;
    loaded.table = OpenModuleTable<Table>(fileName, entryName, version, &loaded.error);
    if (loaded.table == nullptr) {
        loaded.error = MissingModuleMessage(what, loaded.error);
    }
    return loaded;
}

}  // namespace pmod
