#pragma once

#include <cstdint>
#include <functional>
#include <string>

class IOperationProgress;

// A design package is a compressed container (any method, or stored bytes)
// whose content is a run of entries: a relative path in CP950 with '\'
// between levels, "~~FN", the size in decimal, "~~FS", then that many bytes
// of the file; a size below 0 names a folder ("-1", no bytes). "~~ALL" ends
// the run.

// The bytes a package may unpack to: a package claiming more is refused
// rather than held.
inline constexpr std::uint64_t kPackageContentLimit = std::uint64_t{1} << 30;

// The entries (files and folders) a package may hold. A package carries one
// design and the library files it uses, a few thousand at the most; a run of
// more is no package but a way to make the unpacker churn through folders.
inline constexpr std::uint64_t kPackageEntryLimit = 65536;

// The progress is stepped kPackageUnpackSteps times at most, first while the
// package is decoded, then while its files are written; cancelled is polled
// meanwhile.
inline constexpr int kPackageUnpackSteps = 100;

struct PackageUnpackMonitor {
    IOperationProgress* progress = nullptr;
    std::function<bool()> cancelled;
};

// Unpacks the package into the destination folder (made with every missing
// level), overwriting files of the same names. 1 when the end marker was
// reached; 0 for a missing, damaged, cancelled or oversized package, one
// of more than kPackageEntryLimit entries (with a message), a run without
// its end marker or with a header missing its markers or a file cut short
// (nothing is written for these), an entry whose path would leave the
// destination (empty, rooted, with a drive, a "." or ".." level, or the
// name "~tmpfile.tmp"), or a file that cannot be written. What was written
// before a failure stays: the caller unpacks into a scratch folder it
// empties.
int UnpackPackageFile(const std::string& destination, const std::string& package,
                      const PackageUnpackMonitor& monitor = {});
