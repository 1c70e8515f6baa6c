/*
 * Finds shared-library modules beside the running program and in its install folder, opens them
 * with dlopen and looks up their entry symbol. The folder list comes from /proc/self/exe.
 * OpenModule keeps each opened handle in a map guarded by a mutex, so every later lookup of the
 * same path returns the same handle, and no handle is ever closed.
 */
#include "platform/module/ProgramModule.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <system_error>

namespace pmod {

namespace {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Any failure to read the link gives an empty path, and ModuleFolders then gives no folders to
    // search.
    return error ? std::filesystem::path() : program.parent_path();
}

// Handles stay open for the run: unloading WebKit or FFmpeg with threads of
// theirs still about would crash at exit.
void* OpenModule(const std::vector<std::filesystem::path>& folders, const std::string& fileName,
                 std::string* error) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, void*> opened;
    const std::lock_guard lock(mutex);
    std::string reason;
    // Folders are tried in order and the first regular file that opens is used. A file that fails
    // to open is not fatal: its dlerror text is kept while the remaining folders are tried.
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path path = folder / fileName;
        if (const auto found = opened.find(path); found != opened.end()) {
            return found->second;
        }
        std::error_code statError;
        if (!std::filesystem::is_regular_file(path, statError)) {
            continue;
        }
        // dlerror is cleared first, so the message read after a failed dlopen belongs to this
        // call.
        dlerror();
        // RTLD_NOW resolves every symbol at open time, so a module with an unresolved symbol fails
        // here rather than partway through a call. RTLD_LOCAL keeps its symbols out of symbol
        // resolution for later-loaded libraries.
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            opened.emplace(path, handle);
            return handle;
        }
        const char* why = dlerror();
        reason = why != nullptr ? why : path.string();
    }
    // When no file was found in any folder, the error says the file is missing; otherwise it
    // carries the last dlopen failure.
    if (error != nullptr) {
        *error = reason.empty() ? "找不到 " + fileName : reason;
    }
    return nullptr;
}

}  // namespace

std::vector<std::filesystem::path> ModuleFolders() {
    const std::filesystem::path program = ProgramFolder();
    if (program.empty()) {
        return {};
    }
    // The install folder is taken relative to the program's folder and normalised; with a value of
    // ../lib, /opt/x/bin would give /opt/x/lib.
    return {program, (program / VELMORA_INSTALLED_MODULE_DIR).lexically_normal()};
}

void* FindModuleEntry(const std::string& fileName, const char* entryName, std::string* error) {
    return FindModuleEntryIn(ModuleFolders(), fileName, entryName, error);
}

void* FindModuleEntryIn(const std::vector<std::filesystem::path>& folders,
                        const std::string& fileName, const char* entryName, std::string* error) {
    void* handle = OpenModule(folders, fileName, error);
    if (handle == nullptr) {
        return nullptr;
    }
    dlerror();
    // A missing symbol only sets the message; the null entry is returned to the caller as is.
    void* entry = dlsym(handle, entryName);
    if (entry == nullptr && error != nullptr) {
        *error = fileName + " 缺少 " + entryName;
    }
    return entry;
}

std::string MissingModuleMessage(const std::string& what, const std::string& reason) {
    return "程式模組無法載入，" + what + "。\n" + reason;
}

}  // namespace pmod
