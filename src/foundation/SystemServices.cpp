/*
 * Answers system questions from Linux's /proc: the executable's path from the /proc/self/exe link,
 * and memory sizes parsed from /proc/meminfo.
 */
#include "foundation/SystemServices.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>
#include <system_error>

bool IsWindowsNT() {
    return true;
}

std::string GetModuleFileNameWide() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed read_symlink sets ec, and the empty result then stops MakeModuleFilePath from
    // building a path.
    return ec ? std::string() : executable.string();
}

std::string MakeModuleFilePath(std::string_view fileName) {
    const std::string executable = GetModuleFileNameWide();
    if (executable.empty()) {
        return {};
    }
    return (std::filesystem::path(executable).parent_path() / fileName).string();
}

PhysicalMemory ReadPhysicalMemory(std::istream& meminfo) {
    PhysicalMemory memory;
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string key;
        long long kilobytes = 0;
        // Lines without a key and a number, or with a negative number, are skipped. The shift by
        // 10 turns kilobytes into megabytes: 16384000 gives 16000.
        if (!(fields >> key >> kilobytes) || kilobytes < 0) {
            continue;
        }
        // A key seen twice keeps its last value, and a missing key leaves 0.
        if (key == "MemTotal:") {
            memory.totalMegabytes = static_cast<int>(kilobytes >> 10);
        } else if (key == "MemAvailable:") {
            memory.availableMegabytes = static_cast<int>(kilobytes >> 10);
        }
    }
    return memory;
}

PhysicalMemory GetPhysicalMemory() {
    // If the file cannot be opened, getline fails at once and both sizes stay 0.
    std::ifstream meminfo("/proc/meminfo");
    return ReadPhysicalMemory(meminfo);
}
