#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "view3d/BrowsePointList.h"

// The path bar's .mmv file: a version line, the count, then per point its eye
// position, heading, pitch and seconds, each on a CR LF line, numbers in the
// C locale. Each point's thumbnail lies as "<index>.bmp" in a folder beside
// the file named after it.

// The fewest bytes the lines of one point take ("0,0,0", "0", "0", "0"
// with their CRs); a count is never trusted beyond what is left for it.
inline constexpr int kMinBytesPerBrowsePoint = 12;
// The seconds a point may hold: the edit's floor, and an upper bound that
// keeps its frame count an int.
inline constexpr float kMinBrowseSeconds = 0.1f;
inline constexpr float kMaxBrowseSeconds = 3600.0f;

float ClampBrowseSeconds(double seconds);

// True when every line reached the disk; the file is replaced whole or not
// at all. Once every line is written, and before the file takes the place of
// the old one, beforeReplacing runs when given: false from it leaves the old
// file, so what goes beside the file is written only when the file itself
// can be.
bool WriteBrowsePointFile(const std::filesystem::path& path, const BrowsePointList& points,
                          const std::function<bool()>& beforeReplacing = {});

struct BrowsePointFileContent {
    enum class Status {
        kWhole,
        // Fewer complete points than the count named: those before the
        // first incomplete one are kept.
        kTruncated,
        // Unreadable, or no point could be read.
        kUnreadable,
        // The caller stopped the reading.
        kStopped,
    };
    Status status = Status::kUnreadable;
    int declaredCount = 0;
    BrowsePointList points;
};

// Asked every so many points with the points read and the most the file
// can hold; false stops the reading.
using BrowsePointReadProgress = std::function<bool(int read, int most)>;
inline constexpr int kBrowsePointsPerProgress = 1024;

// The version line is not checked. Seconds are clamped to the bounds above;
// a point with a number that is not finite ends the reading.
BrowsePointFileContent ReadBrowsePointFile(const std::filesystem::path& path,
                                           const BrowsePointReadProgress& progress = {});

// The folder of the thumbnails beside the file: its folder and its name
// without ".mmv", ASCII letters in lower case ("/p/Walk.mmv" gives "/p/walk").
std::filesystem::path BrowseThumbnailFolder(const std::filesystem::path& mmvPath);
// The name of point index's thumbnail, in any of these folders.
std::string BrowseThumbnailName(int index);
