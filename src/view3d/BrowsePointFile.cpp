/*
 * Reads and writes the path bar's .mmv point file and gives the names that go beside it.
 * WriteBrowsePointFile formats a version line, the count and four CR LF lines per point. It stops
 * at the first failed write and commits through Close only after the optional beforeReplacing
 * check passes. ReadBrowsePointFile reads the same layout back, bounds its loop by the bytes left
 * and polls the progress callback. It grades the result as whole, truncated, unreadable or
 * stopped. BrowseThumbnailFolder and BrowseThumbnailName give the folder and file name under which
 * each point's thumbnail lies.
 */
#include "view3d/BrowsePointFile.h"

#include <algorithm>
#include <cmath>

#include "document/BrowsePathFile.h"
#include "foundation/TextFormat.h"

namespace {

// The header's two lines end with this separately; the per-point lines below carry CR LF inside
// their own formats instead.
constexpr std::string_view kLineEnd = "\r\n";
constexpr double kFileVersion = 2.0;

// Only ASCII capitals change, so the bytes of non-ASCII characters in a name pass through
// untouched.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// A NaN or infinite coordinate, angle or seconds value is refused here, and that ends the reading
// at that point.
bool AllFinite(const BrowsePoint& point, double seconds) {
    const CameraPose& pose = point.pose;
    return std::isfinite(pose.x) && std::isfinite(pose.y) && std::isfinite(pose.z) &&
           std::isfinite(pose.heading) && std::isfinite(pose.pitch) && std::isfinite(seconds);
}

// One point's four lines; false when the file ends before them.
bool ReadPoint(CBrowsePathFile& file, BrowsePoint& point, double& seconds) {
    // The && chain stops at the first line that fails, so a point cut off partway is never
    // appended to the list.
    return file.ReadPoint3(point.pose.x, point.pose.y, point.pose.z) != 0 &&
           file.ReadDoubleLine(point.pose.heading) != 0 &&
           file.ReadDoubleLine(point.pose.pitch) != 0 && file.ReadDoubleLine(seconds) != 0;
}

}  // namespace

// Example: 0.04 clamps up to 0.1 and 5000 down to 3600. The clamp runs in double so that a huge
// value is bounded before it is narrowed to float.
float ClampBrowseSeconds(double seconds) {
    return static_cast<float>(std::clamp(seconds, static_cast<double>(kMinBrowseSeconds),
                                         static_cast<double>(kMaxBrowseSeconds)));
}

bool WriteBrowsePointFile(const std::filesystem::path& path, const BrowsePointList& points,
                          const std::function<bool()>& beforeReplacing) {
    CBrowsePathFile file;
    if (file.OpenWrite(path) == 0) {
        return false;
    }
    // Each write is checked in order, and written turns false at the first failure, which also
    // ends the point loop below.
    bool written = file.WriteString(FormatString("BROWSE_VER=%.1f", kFileVersion)) != 0 &&
                   file.WriteString(kLineEnd) != 0 &&
                   file.WriteString(FormatString("%d", points.GetCount())) != 0 &&
                   file.WriteString(kLineEnd) != 0;
    for (int i = 0; written && i < points.GetCount(); ++i) {
        // Positions are written with two decimals, angles with five and seconds with one, so a
        // point read back can differ from the one in memory by that rounding.
        const BrowsePoint point = points.GetPoint(i);
        const CameraPose& pose = point.pose;
        written =
            file.WriteString(FormatString("%.2f,%.2f,%.2f\r\n", static_cast<double>(pose.x),
                                          static_cast<double>(pose.y),
                                          static_cast<double>(pose.z))) != 0 &&
            file.WriteString(FormatString("%.5f\r\n", pose.heading)) != 0 &&
            file.WriteString(FormatString("%.5f\r\n", pose.pitch)) != 0 &&
            file.WriteString(FormatString("%.1f\r\n", static_cast<double>(point.seconds))) != 0;
    }
    // Close commits only what was written whole; a failed write leaves the
    // old file.
    if (!written || (beforeReplacing && !beforeReplacing())) {
        // Returning before Close leaves the new content uncommitted, so a false from
        // beforeReplacing keeps the old file.
        return false;
    }
    // Only a Close result of exactly 1 counts as success.
    return file.Close() == 1;
}

BrowsePointFileContent ReadBrowsePointFile(const std::filesystem::path& path,
                                           const BrowsePointReadProgress& progress) {
    BrowsePointFileContent content;
    CBrowsePathFile file;
    std::string version;
    // A count of zero or less is handled like an unreadable header: content keeps its default
    // kUnreadable status and no points.
    if (file.OpenRead(path) == 0 || file.ReadLine(version) == 0 ||
        file.ReadIntLine(content.declaredCount) == 0 || content.declaredCount <= 0) {
        return content;
    }
    // Example: a count of 1000000 with 120 bytes left caps the loop at 10 points, so a corrupt
    // count cannot drive a long loop, and the result then reports kTruncated.
    const auto fitting = static_cast<int>(
        std::min<std::uint64_t>(file.BytesLeft() / kMinBytesPerBrowsePoint,
                                static_cast<std::uint64_t>(content.declaredCount)));
    for (int i = 0; i < fitting; ++i) {
        // Progress is asked at i = 0, 1024, 2048 and so on. A false answer discards the points
        // read so far rather than returning a partial list.
        if (progress && i % kBrowsePointsPerProgress == 0 && !progress(i, fitting)) {
            content.status = BrowsePointFileContent::Status::kStopped;
            content.points.RemoveAll();
            return content;
        }
        BrowsePoint point;
        point.pose = CameraPose::Clear();
        double seconds = 0.0;
        if (!ReadPoint(file, point, seconds) || !AllFinite(point, seconds)) {
            // The loop breaks here instead of skipping ahead, because the lines after a bad point
            // can no longer be aligned. Only the points before it are kept.
            break;
        }
        point.seconds = ClampBrowseSeconds(seconds);
        content.points.Append(point);
    }
    // Example: a count of 5 with 3 good points gives kTruncated; with no good points the status is
    // kUnreadable even though the header was read.
    if (content.points.GetCount() == 0) {
        content.status = BrowsePointFileContent::Status::kUnreadable;
    } else if (content.points.GetCount() < content.declaredCount) {
        content.status = BrowsePointFileContent::Status::kTruncated;
    } else {
        content.status = BrowsePointFileContent::Status::kWhole;
    }
    return content;
}

std::filesystem::path BrowseThumbnailFolder(const std::filesystem::path& mmvPath) {
    std::string name = mmvPath.filename().string();
    // Example: "Walk.MMV" loses its last four characters to give "Walk", which becomes "walk"
    // below. A name without the suffix falls back to the path's stem.
    if (EndsWithIgnoringCase(name, ".mmv")) {
        name.resize(name.size() - 4);
    } else {
        name = mmvPath.stem().string();
    }
    std::transform(name.begin(), name.end(), name.begin(), LowerAscii);
    return mmvPath.parent_path() / name;
}

// Example: index 3 gives "3.bmp"; the index is used as given, with no padding.
std::string BrowseThumbnailName(int index) {
    return FormatString("%d.bmp", index);
}
