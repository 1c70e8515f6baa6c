/*
 * Checks the camera status line in three ways. It covers the text FormatCameraStatus builds from a
 * CameraStatus and the memory figures ReadPhysicalMemory takes from meminfo-style text. It also
 * covers the line the document writes into its view's status when UpdateCameraStatusText is
 * called. The expected strings fix the whole layout, labels and spacing included, so any change to
 * the format shows here.
 */
#include "document/CameraStatusText.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <string>

#include "DocumentFixture.h"
#include "foundation/SystemServices.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(CameraStatusTextTest, ShowsThePlanPlaceAndTheAnglesInWholeDegrees) {
    struct Case {
        const char* what;
        CameraStatus status;
        const char* text;
    };
    // Worked numbers: pitch 0.3 rad is 17.19 degrees and shows as -17, so the elevation is minus
    // the pitch, and pitch -0.5 is 28.65 degrees and shows as 29, so angles are rounded rather
    // than cut. Plan y is minus z: z -100 gives 100 and z 250 gives -250. Heading -π/2 folds to
    // 270, 3π to 180, and 2π and -1e-6 both to 0.
    const Case cases[] = {
        {"plan y is -z; looking down shows a negative elevation",
         {{200.4f, 150.0f, -100.0f}, 0.0, 0.3, 60, 16000, 8000},
         "攝影機   位置(200, 100) 高度150公分 方向角0度 仰角-17度 "
         "(60畫面/秒 總實體記憶體 16000MB 可用實體記憶體 8000MB)"},
        {"a heading turned left comes into [0, 360)",
         {{0.0f, 90.0f, 250.0f}, -kPi / 2.0, -0.5, 1000, 0, 0},
         "攝影機   位置(0, -250) 高度90公分 方向角270度 仰角29度 "
         "(1000畫面/秒 總實體記憶體 0MB 可用實體記憶體 0MB)"},
        {"a hair left of straight ahead is straight ahead, not 360",
         {{0.0f, 0.0f, 0.0f}, -1e-6, 0.0, 25, 1, 1},
         "攝影機   位置(0, 0) 高度0公分 方向角0度 仰角0度 "
         "(25畫面/秒 總實體記憶體 1MB 可用實體記憶體 1MB)"},
        {"a whole turn is straight ahead; frames in the same millisecond count 1000",
         {{0.0f, 0.0f, 0.0f}, 2.0 * kPi, 0.0, 1000, 1, 1},
         "攝影機   位置(0, 0) 高度0公分 方向角0度 仰角0度 "
         "(1000畫面/秒 總實體記憶體 1MB 可用實體記憶體 1MB)"},
        {"more than a turn",
         {{0.0f, 0.0f, 0.0f}, 2.0 * kPi + kPi, 0.0, 25, 1, 1},
         "攝影機   位置(0, 0) 高度0公分 方向角180度 仰角0度 "
         "(25畫面/秒 總實體記憶體 1MB 可用實體記憶體 1MB)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCameraStatus(c.status), c.text) << c.what;
    }
}

TEST(CameraStatusTextTest, MemoryComesFromTheKernelsTotalAndAvailable) {
    std::istringstream meminfo(
        "MemTotal:       16318584 kB\n"
        "MemFree:          512000 kB\n"
        "MemAvailable:    8159292 kB\n"
        "Buffers:          204800 kB\n");
    // Total comes from MemTotal and available from MemAvailable, each divided by 1024: 16318584 /
    // 1024 = 15936.1 gives 15936 and 8159292 / 1024 = 7968.06 gives 7968; MemFree and Buffers play
    // no part.
    const PhysicalMemory memory = ReadPhysicalMemory(meminfo);
    EXPECT_EQ(memory.totalMegabytes, 15936);
    EXPECT_EQ(memory.availableMegabytes, 7968);
}

class CameraStatusDocumentTest : public PlanTest {};

TEST_F(CameraStatusDocumentTest, TheDocumentShowsTheCameraOfItsView) {
    view3D.eye = {120.0f, 160.0f, -340.0f};
    view3D.heading = kPi / 2.0;
    view3D.pitch = 0.0;
    // Eye z -340 becomes plan y 340 and heading π/2 becomes 90; only the text up to the frame rate
    // is fixed, since the memory figures come from the machine running the test, so the rest is
    // only checked to end in "MB)".
    doc->UpdateCameraStatusText();
    const std::string expected =
        "攝影機   位置(120, 340) 高度160公分 方向角90度 仰角0度 (1000畫面/秒";
    EXPECT_EQ(view3D.status.substr(0, expected.size()), expected);
    EXPECT_NE(view3D.status.find("MB)"), std::string::npos);
}

}  // namespace
