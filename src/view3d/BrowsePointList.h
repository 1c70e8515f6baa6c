#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "document/CameraPose.h"

// One stop of a walk-through path: where the camera stands and how long
// the walk to the next stop takes (for the last stop: how long it dwells).
struct BrowsePoint {
    static constexpr float kNewSeconds = 2.0f;

    CameraPose pose{};
    float seconds = kNewSeconds;
};

// The ordered stops of the path bar. Reads out of range give harmless
// values, writes out of range change nothing, so the bar's index state can
// lag behind a delete without harm.
class BrowsePointList {
public:
    // What a read past the end gives for the seconds.
    static constexpr float kMissingSeconds = 50.0f;

    [[nodiscard]] int GetCount() const { return static_cast<int>(m_points.size()); }
    // A cleared pose with the new point's seconds when out of range.
    [[nodiscard]] BrowsePoint GetPoint(int index) const;
    [[nodiscard]] float GetSeconds(int index) const;

    void Append(const BrowsePoint& point);
    // Past the end appends.
    void InsertBefore(int index, const BrowsePoint& point);
    void Remove(int index);
    void RemoveAll() { m_points.clear(); }
    void SetSeconds(int index, float seconds);
    // The seconds stay.
    void SetPose(int index, const CameraPose& pose);

private:
    [[nodiscard]] bool InRange(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<BrowsePoint> m_points;
};

// The camera's walk from one point to the next, played at 20 frames a
// second: the pose of frame k is the start pose + step * k.
struct BrowseSegment {
    static constexpr int kFramesPerSecond = 20;

    CameraPose step{};
    int frames = 0;
};

// From point index to the next; from the last point to itself (its dwell).
// The heading takes the short way round; the pitch is not wrapped. A point
// too short for one frame still gets one, so playback always moves on.
BrowseSegment PrepareSegment(const BrowsePointList& points, int index);
// The start pose of point index + step * frame.
CameraPose SegmentPose(const BrowsePointList& points, int index, const BrowseSegment& segment,
                       int frame);
// The frames a video of the whole path holds: every point's seconds * 20,
// each truncated. Summed wide: thousands of points of an hour each pass
// what an int holds.
std::int64_t CountExportFrames(const BrowsePointList& points);

// The most frames a video export counts; its frame index is an int.
inline constexpr std::int64_t kMaxExportFrames = INT_MAX;
