/*
 * Builds where the video save dialog opens and what name it offers, makes a typed name carry the
 * chosen filter's extension, and steps through a path's export poses one frame at a time.
 * GetVideoExportDialogStart strips a trailing .mmv and then passes the bare name through
 * ApplyChosenVideoFilter. CBrowseExportFrames keeps its place between calls to Next in a point
 * index, a frame index and a segment that is prepared lazily.
 */
#include "view3d/BrowsePathExportRules.h"

#include <filesystem>
#include <string_view>

#include "platform/text/AsciiCase.h"

namespace {

constexpr std::string_view kMmvExtension = ".mmv";
constexpr std::string_view kWmvExtension = ".wmv";
constexpr std::string_view kAviExtension = ".avi";

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text::EqualsIgnoreAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

VideoExportDialogStart GetVideoExportDialogStart(const std::string& mmvPath,
                                                 const std::string& projectFolder,
                                                 int filterIndex) {
    std::string name = mmvPath;
    // The .mmv is matched in any case, so "Walk.MMV" becomes "Walk".
    if (EndsWithIgnoringCase(name, kMmvExtension)) {
        name.resize(name.size() - kMmvExtension.size());
    }
    const std::filesystem::path path(name);
    // An empty name, or one ending in a separator such as "dir/", opens in the project folder with
    // no name offered.
    if (name.empty() || !path.has_filename()) {
        return {projectFolder, {}};
    }
    // A bare name such as "walk" has no parent, so the project folder is used.
    const std::string folder = path.parent_path().string();
    return {folder.empty() ? projectFolder : folder,
            ApplyChosenVideoFilter(path.filename().string(), filterIndex)};
}

std::string ApplyChosenVideoFilter(const std::string& name, int filterIndex) {
    std::string_view wanted;
    if (filterIndex == kWmvVideoFilter) {
        wanted = kWmvExtension;
    } else if (filterIndex == kAviVideoFilter) {
        wanted = kAviExtension;
    } else {
        return name;
    }
    if (EndsWithIgnoringCase(name, wanted)) {
        return name;
    }
    if (EndsWithIgnoringCase(name, kWmvExtension) || EndsWithIgnoringCase(name, kAviExtension)) {
        // Only the last three characters change, so "WALK.AVI" gives "WALK.wmv".
        return name.substr(0, name.size() - 3) + std::string(wanted.substr(1));
    }
    return name + std::string(wanted);
}

bool CBrowseExportFrames::Next(CameraPose& pose) {
    while (m_point < m_points.GetCount()) {
        // Each point's segment is prepared once, on the first Next that reaches it. Its frames
        // then run from 0 to frames - 1, so frame 0 is the point's own pose.
        if (!m_segmentReady) {
            m_segment = PrepareSegment(m_points, m_point);
            m_frame = 0;
            m_segmentReady = true;
        }
        if (m_frame < m_segment.frames) {
            pose = SegmentPose(m_points, m_point, m_segment, m_frame);
            ++m_frame;
            return true;
        }
        // A segment with zero frames yields no pose and is passed over.
        ++m_point;
        m_segmentReady = false;
    }
    return false;
}
