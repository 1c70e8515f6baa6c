#include "foundation/SystemServices.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

bool IsWindowsNT() {
    return true;
}

std::string GetModuleFileNameWide() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : executable.string();
}

std::string MakeModuleFilePath(std::string_view fileName) {
    const std::string executable = GetModuleFileNameWide();
    if (executable.empty()) {
        return {};
    }
    return (std::filesystem::path(executable).parent_path() / fileName).string();
}

PhysicalMemory GetPhysicalMemory() {
    PhysicalMemory memory;
    const long pageSize = sysconf(_SC_PAGESIZE);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long freePages = sysconf(_SC_AVPHYS_PAGES);
    if (pageSize > 0 && pages > 0) {
        memory.totalMegabytes = static_cast<int>((static_cast<long long>(pages) * pageSize) >> 20);
    }
    if (pageSize > 0 && freePages > 0) {
        memory.availableMegabytes =
            static_cast<int>((static_cast<long long>(freePages) * pageSize) >> 20);
    }
    // Free pages leave out the caches the kernel gives back on demand, which
    // the kernel's own estimate counts.
    std::ifstream info("/proc/meminfo");
    std::string line;
    while (std::getline(info, line)) {
        std::istringstream fields(line);
        std::string key;
        long long kilobytes = 0;
        if (fields >> key >> kilobytes && key == "MemAvailable:") {
            memory.availableMegabytes = static_cast<int>(kilobytes >> 10);
            break;
        }
    }
    return memory;
}
