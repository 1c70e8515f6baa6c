#pragma once

#include <string>

#include "document/CameraPose.h"
#include "view3d/BrowsePointList.h"

// The filters of the video save dialog, counted from 1 as the dialog
// reports the one chosen.
inline constexpr int kWmvVideoFilter = 1;
inline constexpr int kAviVideoFilter = 2;

// Where the video save dialog opens: beside the path's .mmv with its name,
// or, for a path never saved, empty in the project folder. The name offered
// has the extension of the filter the dialog opens with: a bare "walk v1.2"
// would name the path's thumbnail folder beside it, which the dialog enters
// instead of saving.
struct VideoExportDialogStart {
    std::string folder;
    std::string fileName;
};

VideoExportDialogStart GetVideoExportDialogStart(const std::string& mmvPath,
                                                 const std::string& projectFolder, int filterIndex);

// The chosen filter decides the file type, whatever extension was typed: a
// name ending in the other type's extension takes the filter's, a name with
// neither gets it added. Other filter numbers leave the name.
std::string ApplyChosenVideoFilter(const std::string& name, int filterIndex);

// The camera poses of a path's video, one a frame. Unlike playback, each
// point's walk starts with the point itself: frame j of point i stands at
// the point's pose + step * j, the last point dwelling where it is.
class CBrowseExportFrames {
public:
    explicit CBrowseExportFrames(const BrowsePointList& points) : m_points(points) {}

    // The next frame's pose; false after the last frame.
    bool Next(CameraPose& pose);

private:
    const BrowsePointList& m_points;
    int m_point = 0;
    int m_frame = 0;
    BrowseSegment m_segment;
    bool m_segmentReady = false;
};
