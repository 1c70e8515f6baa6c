#pragma once

#include <memory>
#include <string>

#include "document/CameraPose.h"
#include "platform/media/VideoWriter.h"

// One video recording as the caller holds it from frame to frame: the
// recorder opens the writer at the first frame; the caller finishes it (and
// with it the file) after the last one.
struct VideoRecording {
    // Ends in ".avi" or ".wmv", in any case.
    std::string path;
    std::unique_ptr<media::CVideoWriter> writer;
    // Where the camera stands for the next frame.
    CameraPose pose;
    // 0 for the first frame, one more after each; kAborted ends the
    // recording and every later frame is ignored.
    int frameIndex = 0;
    // Chosen at the first frame.
    int frameWidth = 0;
    int frameHeight = 0;

    static constexpr int kAborted = -1;
};
