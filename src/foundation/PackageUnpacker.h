#pragma once

#include <cstddef>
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

// The entries a package may hold, and the files and folders it may make,
// each folder counted once whether an entry names it or a path passes
// through it. A package carries one design and the library files it uses, a
// few thousand at the most; more is no package but a way to make the
// unpacker churn through folders.
inline constexpr std::uint64_t kPackageEntryLimit = 65536;

// The folder levels one entry's path may have: the library's folders lie a
// few levels deep, and every level costs the unpacking and the emptying a
// folder of its own.
inline constexpr std::size_t kPackageFolderDepthLimit = 32;

// The progress is stepped kPackageUnpackSteps times at most, first while the
// package is decoded, then while its files are written; cancelled is polled
// meanwhile.
inline constexpr int kPackageUnpackSteps = 100;

struct PackageUnpackMonitor {
    IOperationProgress* progress = nullptr;
    std::function<bool()> cancelled;
};

enum class PackageUnpackResult {
    // The end marker was reached.
    Unpacked,
    // A missing or damaged package, or a file that could not be written;
    // nothing was said.
    Failed,
    // Too large, or past the limits above: the user was told why.
    Refused,
    Cancelled,
};

// Unpacks the package into the destination folder (made with every missing
// level), overwriting files of the same names. Failed for a missing or
// damaged package, a run without its end marker or with a header missing
// its markers or a file cut short, or an entry whose path would leave the
// destination (empty, rooted, with a drive, a "." or ".." level, or the name
// "~tmpfile.tmp"): nothing is written for these, nor for a refused package.
// Failed too for a file that cannot be written. What was written before a
// failure or a cancel stays: the caller unpacks into a scratch folder it
// empties.
PackageUnpackResult UnpackPackage(const std::string& destination, const std::string& package,
                                  const PackageUnpackMonitor& monitor = {});

// 1 when UnpackPackage unpacked the package whole, else 0.
int UnpackPackageFile(const std::string& destination, const std::string& package,
                      const PackageUnpackMonitor& monitor = {});
