/*
 * Tests the camera marker shape. It has no type, record, box, clone or point hit. DrawMarker XORs
 * a heading line and a filled circle in the inverse of the document's camera colour, reports both
 * rectangles to the document, restores the drawing state and returns whether everything lies on
 * the device. A recording context checks the calls, while an image context checks that two draws
 * cancel out and that the drawing matches a stored golden image. Each test makes its document
 * fixture, holding the origin and camera colour, before the marker.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ContainerShapeFixtures.h"
#include "foundation/GeometryMath.h"
#include "objects/2DCameraMarker.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanGoldenImage.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"

// Found by the comparisons of the test framework, which look in RECT's own
// namespace.
static bool operator==(const RECT& a, const RECT& b) {
    // Compares field by field.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

std::vector<uint8_t> Pixels(const draw::ImageDrawContext& dc) {
    // Copies the whole buffer, stride times height bytes, row padding included.
    return {dc.Data(), dc.Data() + std::size_t(dc.Stride()) * std::size_t(dc.Height())};
}

void PaintStripes(draw::ImageDrawContext& dc) {
    for (int32_t y = 0; y < dc.Height(); ++y) {
        // One-pixel rows whose colour depends on y, so an XOR draw changes each row it crosses
        // differently; row 10, for example, is (40, 96, 235).
        dc.FillRect({0, y, dc.Width(), y + 1},
                    draw::Brush::Solid(draw::Rgb(uint8_t(y * 4), 96, uint8_t(255 - y * 2))));
    }
}

TEST(CameraMarkerTest, IsAnUnstoredShapeWithoutTypeOrRecord) {
    const auto marker = std::make_shared<C2DCameraMarker>();
    EXPECT_EQ(marker->GetType(), kNoObjectType);
    EXPECT_EQ(marker->GetHeading(), 0.0);
    EXPECT_EQ(marker->GetX(), 0.0);
    EXPECT_EQ(marker->GetBoundingBox(), CIntBoundingBox2D{});
    // No clone, and no point hit even at the origin with a tolerance of 100.
    EXPECT_EQ(marker->Clone(), nullptr);
    EXPECT_EQ(marker->HitTestPoint(POINT{0, 0}, 100), 0);
}

TEST(CameraMarkerTest, DrawsLineAndFilledCircleInTheInverseCameraColour) {
    CContainerTestDocument document;
    document.origin = {5, 7, 100};
    document.cameraColor = draw::Rgb(0x12, 0x34, 0x56);
    C2DCameraMarker marker;
    marker.SetPosition(40.0, -60.0);

    draw::RecordingDrawContext dc;
    EXPECT_EQ(marker.DrawMarker(dc), 1);
    // Each channel is 0xFF minus the camera colour's: 0xFF - 0x12 = 0xED, 0xFF - 0x34 = 0xCB, 0xFF
    // - 0x56 = 0xA9.
    const draw::COLORREF inverse = draw::Rgb(0xED, 0xCB, 0xA9);
    ASSERT_EQ(dc.Records().size(), 2u);
    const draw::DrawRecord& line = dc.Records()[0];
    EXPECT_EQ(line.op, draw::DrawOp::Line);
    // Plan (40, -60) with origin (5, 7) gives device centre (40 - 5, 60 - 7) = (35, 53). At
    // heading 0 the line runs 25 up to (35, 28), and the circle of radius 10 spans (25, 43) to
    // (45, 63).
    EXPECT_EQ(line.points, (std::vector<draw::Point>{{35, 53}, {35, 28}}));
    EXPECT_EQ(line.state.rop2, draw::R2_XORPEN);
    EXPECT_EQ(line.state.pen.color, inverse);
    EXPECT_EQ(line.state.pen.style, draw::PS_SOLID);
    const draw::DrawRecord& circle = dc.Records()[1];
    EXPECT_EQ(circle.op, draw::DrawOp::Ellipse);
    EXPECT_EQ(circle.points, (std::vector<draw::Point>{{25, 43}, {45, 63}}));
    EXPECT_EQ(circle.state.brush, draw::Brush::Solid(inverse));

    EXPECT_EQ(marker.GetMarkerBox(), (RECT{25, 43, 45, 63}));
    // The document is told once: first the circle's box, then the line's two ends as a rectangle.
    EXPECT_EQ(document.markerRectCalls, 1);
    EXPECT_EQ(document.markerRects.first, (RECT{25, 43, 45, 63}));
    EXPECT_EQ(document.markerRects.second, (RECT{35, 53, 35, 28}));
    // After drawing, the raster mode is back to copy pen and the brush to the default.
    EXPECT_EQ(dc.GetROP2(), draw::R2_COPYPEN);
    EXPECT_EQ(dc.GetCurrentBrush(), draw::Brush{});
}

TEST(CameraMarkerTest, HeadingTurnsTheLineAndTheResultTellsWhetherAllLiesOnTheDevice) {
    struct Case {
        const char* what;
        double x, y, heading;
        int32_t originX;
        draw::Point end;
        int onDevice;
    };
    // Heading 0 points the line up the device, a quarter turn points it left and a half turn
    // points it down. Position 5 puts the circle's left edge at -5, y = -20 ends the upward line
    // at -5, and origin 200 moves x to -100; each of these gives 0.
    const Case cases[] = {
        {"looking up the plan", 100, -100, 0.0, 0, {100, 75}, 1},
        {"a quarter turn left", 100, -100, kPi / 2, 0, {75, 100}, 1},
        {"looking down the plan", 100, -100, kPi, 0, {100, 125}, 1},
        {"circle across the left edge", 5, -100, kPi, 0, {5, 125}, 0},
        {"line end above the top", 100, -20, 0.0, 0, {100, -5}, 0},
        {"turned away from the top", 100, -20, kPi, 0, {100, 45}, 1},
        {"line end left of the edge", 20, -100, kPi / 2, 0, {-5, 100}, 0},
        {"origin shifts it off", 100, -100, 0.0, 200, {-100, 75}, 0},
    };
    for (const Case& c : cases) {
        CContainerTestDocument document;
        document.origin = {c.originX, 0, 100};
        C2DCameraMarker marker;
        marker.SetPosition(c.x, c.y);
        marker.SetHeading(c.heading);
        draw::RecordingDrawContext dc;
        EXPECT_EQ(marker.DrawMarker(dc), c.onDevice) << c.what;
        ASSERT_FALSE(dc.Records().empty()) << c.what;
        // The first record is the line, and its last point is the line's far end.
        EXPECT_EQ(dc.Records()[0].points.back(), c.end) << c.what;
    }
}

TEST(CameraMarkerTest, DrawnTwiceLeavesThePlanByteForByte) {
    CContainerTestDocument document;
    document.cameraColor = draw::Rgb(200, 40, 90);
    C2DCameraMarker marker;
    marker.SetPosition(30.0, -34.0);
    marker.SetHeading(kPi / 3);

    draw::ImageDrawContext image(64, 64);
    PaintStripes(image);
    const std::vector<uint8_t> before = Pixels(image);
    // The first XOR draw changes pixels, and the second undoes it byte for byte.
    marker.DrawMarker(image);
    EXPECT_NE(Pixels(image), before);
    marker.DrawMarker(image);
    EXPECT_EQ(Pixels(image), before);
}

TEST(CameraMarkerTest, MatchesItsGoldenDrawing) {
    CContainerTestDocument document;
    document.cameraColor = draw::Rgb(0, 0, 255);
    C2DCameraMarker marker;
    marker.SetPosition(32.0, -36.0);
    marker.SetHeading(kPi / 4);

    draw::ImageDrawContext image(64, 64);
    image.FillRect({0, 0, 64, 64}, draw::Brush::Solid(draw::Rgb(255, 255, 255)));
    marker.DrawMarker(image);
    ExpectMatchesPlanGolden(image, "camera-marker", 12);
}

}  // namespace
