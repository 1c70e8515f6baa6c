#pragma once

#include <string_view>

// The names the program's scratch begins with, so that a start can find
// what killed runs left (SweepAbandonedScratch).
namespace pfs::scratch_names {
// In the cache folder: an image output's tiles, the path bar's thumbnails.
inline constexpr std::string_view kImageTiles = "outtemp-";
inline constexpr std::string_view kWalkThumbnails = "walkthumbs-";
// In the cache folder: one run's files for other programs (RunOutputFolder).
inline constexpr std::string_view kRunOutput = "output-";
// In the design packages' folder: one run's unpacked package.
inline constexpr std::string_view kPackageRun = "run-";
// Files in the system's temporary folder.
inline constexpr std::string_view kDxf = "velmora-dxf-";
inline constexpr std::string_view kSheet = "velmora-sheet-";
}  // namespace pfs::scratch_names
