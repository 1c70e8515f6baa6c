#include "view3d/BrowsePathExportRules.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kExportDegree = std::numbers::pi / 180.0;

TEST(BrowsePathExportRulesTest, DialogOffersTheMmvsNameAsAVideoBesideItElseTheProject) {
    struct Case {
        const char* mmvPath;
        int filter;
        const char* folder;
        const char* fileName;
    };
    const Case cases[] = {
        {"/home/p/walk.mmv", kWmvVideoFilter, "/home/p", "walk.wmv"},
        {"/home/p/walk.mmv", kAviVideoFilter, "/home/p", "walk.avi"},
        {"/home/p/Walk.MMV", kWmvVideoFilter, "/home/p", "Walk.wmv"},
        // A dot in the name is no extension: the bare name is the path's
        // thumbnail folder.
        {"/home/p/x v1.2.mmv", kWmvVideoFilter, "/home/p", "x v1.2.wmv"},
        {"/home/p/x v1.2.mmv", kAviVideoFilter, "/home/p", "x v1.2.avi"},
        // Only a trailing ".mmv" goes.
        {"/home/p/walk.mmv.mmv", kWmvVideoFilter, "/home/p", "walk.mmv.wmv"},
        {"/home/p/walk.mmvx", kWmvVideoFilter, "/home/p", "walk.mmvx.wmv"},
        {"/home/p/走廊.mmv", kAviVideoFilter, "/home/p", "走廊.avi"},
        // Unsaved: the project folder, no name.
        {"", kWmvVideoFilter, "/proj", ""},
        {"/home/p/.mmv", kWmvVideoFilter, "/proj", ""},
        {"walk.mmv", kWmvVideoFilter, "/proj", "walk.wmv"},
    };
    for (const Case& c : cases) {
        const VideoExportDialogStart start =
            GetVideoExportDialogStart(c.mmvPath, "/proj", c.filter);
        EXPECT_EQ(start.folder, c.folder) << c.mmvPath << " with filter " << c.filter;
        EXPECT_EQ(start.fileName, c.fileName) << c.mmvPath << " with filter " << c.filter;
    }
}

TEST(BrowsePathExportRulesTest, ChosenFilterBeatsTheTypedExtension) {
    struct Case {
        const char* typed;
        int filter;
        const char* written;
    };
    const Case cases[] = {
        {"/v/walk.avi", kWmvVideoFilter, "/v/walk.wmv"},
        {"/v/WALK.AVI", kWmvVideoFilter, "/v/WALK.wmv"},
        {"/v/walk.wmv", kAviVideoFilter, "/v/walk.avi"},
        {"/v/walk.WMV", kWmvVideoFilter, "/v/walk.WMV"},
        {"/v/walk.avi", kAviVideoFilter, "/v/walk.avi"},
        // A name that would make no video gets the filter's type.
        {"/v/walk.v2", kAviVideoFilter, "/v/walk.v2.avi"},
        {"/v/walk", kWmvVideoFilter, "/v/walk.wmv"},
        // Counted from 1: 0 is no filter of the dialog's.
        {"/v/walk.avi", 0, "/v/walk.avi"},
        {"/v/walk.wmv", 3, "/v/walk.wmv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyChosenVideoFilter(c.typed, c.filter), c.written)
            << c.typed << " with filter " << c.filter;
    }
}

TEST(BrowsePathExportRulesTest, EachWalkStartsAtItsPointAndTheLastDwells) {
    BrowsePointList points;
    points.Append({CameraPose::Set(0.0f, 150.0f, -800.0f, 350.0 * kExportDegree, 0.0), 2.0f});
    points.Append({CameraPose::Set(100.0f, 150.0f, -800.0f, 10.0 * kExportDegree, 0.2), 1.0f});
    points.Append({CameraPose::Set(100.0f, 150.0f, -400.0f, 10.0 * kExportDegree, 0.2), 0.5f});

    std::vector<CameraPose> poses;
    CBrowseExportFrames frames(points);
    CameraPose pose;
    while (frames.Next(pose)) {
        poses.push_back(pose);
    }
    ASSERT_EQ(static_cast<int>(poses.size()), CountExportFrames(points));
    ASSERT_EQ(poses.size(), 40u + 20u + 10u);
    EXPECT_FALSE(frames.Next(pose));

    // Frame 0 is the first point itself; the heading turns the short way.
    EXPECT_EQ(poses[0].x, 0.0f);
    EXPECT_NEAR(poses[0].heading, 350.0 * kExportDegree, 1e-12);
    EXPECT_NEAR(poses[39].x, 97.5f, 1e-3);
    EXPECT_NEAR(poses[39].heading, (350.0 + 19.5) * kExportDegree, 1e-9);
    // The next walk starts exactly at its point, not a step beyond it.
    EXPECT_EQ(poses[40].x, 100.0f);
    EXPECT_EQ(poses[40].z, -800.0f);
    EXPECT_NEAR(poses[40].heading, 10.0 * kExportDegree, 1e-12);
    EXPECT_NEAR(poses[59].z, -420.0f, 1e-3);
    // The last point's dwell stands still.
    for (std::size_t i = 60; i < poses.size(); ++i) {
        EXPECT_EQ(poses[i].z, -400.0f);
        EXPECT_NEAR(poses[i].pitch, 0.2, 1e-12);
    }
}

TEST(BrowsePathExportRulesTest, AnEmptyPathHasNoFrame) {
    const BrowsePointList points;
    CBrowseExportFrames frames(points);
    CameraPose pose;
    EXPECT_FALSE(frames.Next(pose));
}

}  // namespace
