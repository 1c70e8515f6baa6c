#pragma once

#include <string>

class BrowsePointList;
class CHousDoc;
class CHousView;

enum class VideoExportResult {
    Written,
    // The user stopped it: no file chosen, no overwrite, no size, or an abort.
    Cancelled,
    // The user was told why.
    Failed,
};

// Records the walk through the points as a video the user names (WMV or
// AVI, asked beside the path's .mmv or in the project folder), one frame of
// the view per 1/20 s of the path, with progress that can be aborted. The
// view takes no input and draws no frame of its own meanwhile (a part of it
// uncovered shows the frame last recorded), and its camera returns to where
// it stood. A cancelled or failed export leaves no video behind,
// and an existing file it was to replace as it was.
VideoExportResult ExportBrowsePathVideo(CHousDoc& doc, CHousView& view,
                                        const BrowsePointList& points, const std::string& mmvPath,
                                        const std::string& projectFolder);
