/*
 * Holds the ordered browse points and turns them into playback steps. The accessors check the
 * index and ignore or substitute for one out of range, so a caller may pass -1 or a stale index.
 * PrepareSegment derives the per-frame camera step from a point to the next one, SegmentPose
 * applies that step a number of frames on, and CountExportFrames totals the frames of the whole
 * path for export.
 */
#include "view3d/BrowsePointList.h"

#include <algorithm>
#include <numbers>

BrowsePoint BrowsePointList::GetPoint(int index) const {
    // An index out of range yields a cleared pose with the new-point seconds rather than failing,
    // so index -1 reads as a fresh point.
    if (!InRange(index)) {
        return BrowsePoint{CameraPose::Clear(), BrowsePoint::kNewSeconds};
    }
    return m_points[static_cast<size_t>(index)];
}

float BrowsePointList::GetSeconds(int index) const {
    return InRange(index) ? m_points[static_cast<size_t>(index)].seconds : kMissingSeconds;
}

void BrowsePointList::Append(const BrowsePoint& point) {
    m_points.push_back(point);
}

void BrowsePointList::InsertBefore(int index, const BrowsePoint& point) {
    // Example: with 4 points, index -2 inserts at the front and index 9 appends at the end.
    const int at = std::clamp(index, 0, GetCount());
    m_points.insert(m_points.begin() + at, point);
}

void BrowsePointList::Remove(int index) {
    if (InRange(index)) {
        m_points.erase(m_points.begin() + index);
    }
}

void BrowsePointList::SetSeconds(int index, float seconds) {
    if (InRange(index)) {
        m_points[static_cast<size_t>(index)].seconds = seconds;
    }
}

void BrowsePointList::SetPose(int index, const CameraPose& pose) {
    if (InRange(index)) {
        m_points[static_cast<size_t>(index)].pose = pose;
    }
}

namespace {

// Computed in single precision as the seconds are kept, so that 0.9 s
// gives 18 frames, not 17.
int FramesFor(float seconds) {
    return static_cast<int>(seconds * static_cast<float>(BrowseSegment::kFramesPerSecond));
}

}  // namespace

BrowseSegment PrepareSegment(const BrowsePointList& points, int index) {
    const BrowsePoint from = points.GetPoint(index);
    const int last = points.GetCount() - 1;
    // The last point pairs with itself, which gives a zero step, so the camera holds still for
    // that point's seconds.
    const BrowsePoint to = points.GetPoint(index < last ? index + 1 : index);
    CameraPose step = CameraPose::Subtract(to.pose, from.pose);
    // The heading difference is wrapped into [-π, π] so that the camera turns the short way: a
    // difference of 1.5π becomes -0.5π.
    if (step.heading > std::numbers::pi) {
        step.heading -= 2.0 * std::numbers::pi;
    } else if (step.heading < -std::numbers::pi) {
        step.heading += 2.0 * std::numbers::pi;
    }
    BrowseSegment segment;
    // There is at least one frame, so a seconds value that gives zero frames still divides the
    // step and advances.
    segment.frames = std::max(1, FramesFor(from.seconds));
    segment.step = CameraPose::Divide(step, segment.frames);
    return segment;
}

CameraPose SegmentPose(const BrowsePointList& points, int index, const BrowseSegment& segment,
                       int frame) {
    // Frame 0 is the point's own pose, and frame segment.frames reaches the next point's pose, up
    // to rounding.
    return CameraPose::Add(points.GetPoint(index).pose, CameraPose::Scale(segment.step, frame));
}

std::int64_t CountExportFrames(const BrowsePointList& points) {
    std::int64_t frames = 0;
    for (int i = 0; i < points.GetCount(); ++i) {
        // Every point's seconds count here, the last point's included. Unlike PrepareSegment there
        // is no one-frame floor, and the 64-bit total cannot overflow with many long points.
        frames += FramesFor(points.GetSeconds(i));
    }
    return frames;
}
