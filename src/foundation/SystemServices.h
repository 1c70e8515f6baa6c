#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// Always true: the program's behaviour for the NT family is the one kept.
bool IsWindowsNT();

// The running program's executable path (UTF-8); empty when it cannot be read.
std::string GetModuleFileNameWide();

// fileName in the executable's folder; empty when the executable's path
// cannot be read.
std::string MakeModuleFilePath(std::string_view fileName);

// The machine's physical memory in megabytes: all of it, and what programs
// can still have without the system swapping (the kernel's MemTotal and
// MemAvailable). Zero when unknown.
struct PhysicalMemory {
    int totalMegabytes = 0;
    int availableMegabytes = 0;
};
PhysicalMemory GetPhysicalMemory();
// The same from the text of /proc/meminfo.
PhysicalMemory ReadPhysicalMemory(std::istream& meminfo);
