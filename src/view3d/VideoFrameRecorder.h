#pragma once

#include <string>

class CHousViewRenderer;
struct VideoRecording;
struct VideoSettings;

// One frame of a video recording: the camera takes the recording's pose,
// the scene is drawn into the back buffer and the buffer goes to the video
// file. The first frame asks the frame size (the output-size dialog through
// the dialog seam) and opens the writer; a cancelled dialog or a file that
// cannot be opened or written aborts the recording, with a message for the
// latter. Frames after an abort, or after the encoder turned out to be
// missing, do nothing. True when the camera moved to the pose.
bool RecordVideoFrame(CHousViewRenderer& renderer, const VideoSettings& settings,
                      VideoRecording& recording);

// What the user is told when the video file at path took no more bytes;
// error is the system's error number, 0 when unknown.
std::string VideoWriteFailedMessage(const std::string& path, int error);
