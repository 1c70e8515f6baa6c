#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes design packages as the packing tools do, for tests, fuzz seeds and
// benchmarks: entries laid out one after another and closed by "~~ALL", coded
// in a compressed container of the chosen method (-1: stored bytes).

struct PackageEntry {
    // UTF-8, '\' between levels; written in CP950.
    std::string path;
    // The file's bytes; none for a folder entry.
    std::optional<std::string> bytes;
};

inline PackageEntry PackageFolder(std::string path) {
    return {std::move(path), std::nullopt};
}

inline PackageEntry PackageFile(std::string path, std::string bytes) {
    return {std::move(path), std::move(bytes)};
}

// The content a package of these entries holds, with its end marker. A path
// with no CP950 form is written as its UTF-8 bytes.
std::string EncodePackageContent(const std::vector<PackageEntry>& entries);

// The content coded in a container of the method; false when it could not
// be written.
bool WritePackageBytes(const std::filesystem::path& path, int method, std::string_view content);

bool WritePackage(const std::filesystem::path& path, int method,
                  const std::vector<PackageEntry>& entries);
