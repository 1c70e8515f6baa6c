/*
 * Tests the static preview drawing of C2DCurveShape. DrawRubberBand draws the segment being
 * clicked from the clicks so far plus the cursor, and DrawControlPreview draws the finished anchor
 * and handle pairs. A RecordingDrawContext captures each call, and Recorded reduces it to op,
 * points and pen colour while checking that XOR was used. The image test draws each preview a
 * second time and expects the buffer back byte for byte, since that is how a preview is erased.
 * The erase test shows that erasing redraws the preview at the cursor from the previous call, not
 * at the cursor passed in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PlanShapeTestDocument.h"
#include "objects/2DCurveShape.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"

namespace {

// The pen colours the expected records carry: one for curve strokes, one for handle lines.
constexpr draw::COLORREF kCurvePen = draw::Rgb(32, 64, 128);
constexpr draw::COLORREF kHandlePen = draw::Rgb(255, 0, 0);

// The defaulted equality lets EXPECT_EQ compare whole lists of draw calls, and the operator<<
// below makes a failure print them readably.
struct Drawn {
    draw::DrawOp op;
    std::vector<draw::Point> points;
    draw::COLORREF color;
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
    out << (d.op == draw::DrawOp::PolyBezier ? "bezier" : "line") << " " << d.color << ":";
    for (const draw::Point& p : d.points) {
        out << " (" << p.x << ", " << p.y << ")";
    }
    return out;
}

// A call drawn with any raster op other than XOR fails the test but is still listed, so the
// comparison shows what was drawn.
std::vector<Drawn> Recorded(const draw::RecordingDrawContext& dc) {
    std::vector<Drawn> drawn;
    for (const draw::DrawRecord& record : dc.Records()) {
        EXPECT_EQ(record.state.rop2, draw::R2_XORPEN);
        drawn.push_back({record.op, record.points, record.state.pen.color});
    }
    return drawn;
}

Drawn Curve(std::vector<draw::Point> points) {
    return {draw::DrawOp::PolyBezier, std::move(points), kCurvePen};
}

Drawn Handle(draw::Point from, draw::Point to) {
    return {draw::DrawOp::Line, {from, to}, kHandlePen};
}

// Pairs mode mirrors the cursor about the newest anchor. With anchor (80, 20) and cursor (50, 60),
// the incoming control is (160 - 50, 40 - 60) = (110, -20), and the handle line runs from the
// cursor to that mirror.
TEST(CurveShapePreviewTest, RubberBandPreviewsTheSegmentBeingClicked) {
    PlanShapeTestDocument document;
    const int fourClicks = C2DCurveShape::kFourClickMethod;
    const int pairs = C2DCurveShape::kAnchorHandleMethod;
    struct Case {
        const char* what;
        int method;
        std::vector<CVector2D> clicked;
        std::vector<Drawn> expected;
    };
    // The cursor is at (50, 60) in every case.
    const Case cases[] = {
        {"start and end clicked: the cursor pulls the start",
         fourClicks,
         {{10, 10}, {100, 10}},
         {Curve({{10, 10}, {50, 60}, {50, 60}, {100, 10}}), Handle({10, 10}, {50, 60})}},
        {"start pull clicked: the cursor pulls the end",
         fourClicks,
         {{10, 10}, {100, 10}, {30, 80}},
         {Curve({{10, 10}, {30, 80}, {50, 60}, {100, 10}}), Handle({10, 10}, {30, 80}),
          Handle({100, 10}, {50, 60})}},
        {"one click of four", fourClicks, {{10, 10}}, {}},
        {"four clicks of four", fourClicks, {{10, 10}, {1, 1}, {2, 2}, {3, 3}}, {}},
        {"first anchor: its handle", pairs, {{10, 10}}, {Handle({10, 10}, {50, 60})}},
        {"anchor and handle: towards the cursor",
         pairs,
         {{10, 10}, {20, 40}},
         {Curve({{10, 10}, {20, 40}, {50, 60}, {50, 60}})}},
        {"new anchor: the cursor drags its handle",
         pairs,
         {{10, 10}, {20, 40}, {80, 20}},
         {Curve({{10, 10}, {20, 40}, {110, -20}, {80, 20}}), Handle({50, 60}, {110, -20})}},
        {"second pair done",
         pairs,
         {{10, 10}, {20, 40}, {80, 20}, {90, 0}},
         {Curve({{80, 20}, {90, 0}, {50, 60}, {50, 60}})}},
        {"nothing clicked", pairs, {}, {}},
    };
    // Each case draws into a fresh recording context with only kDrawNewPreview, so no erase
    // drawing shows up in its records.
    for (const Case& c : cases) {
        draw::RecordingDrawContext dc;
        C2DCurveShape::DrawRubberBand(dc, c.clicked, {50, 60}, c.method,
                                      C2DCurveShape::kDrawNewPreview);
        EXPECT_EQ(Recorded(dc), c.expected) << c.what;
    }
}

// The first call draws the handle to (50, 60). The second erases by drawing it again and then
// draws to (70, 20). The third erases at (70, 20) and ignores the (0, 0) it is passed, giving four
// records in all.
TEST(CurveShapePreviewTest, EraseDrawsTheRememberedCursorsPreviewAgain) {
    PlanShapeTestDocument document;
    const std::vector<CVector2D> clicked{{10, 10}};
    const int method = C2DCurveShape::kAnchorHandleMethod;
    draw::RecordingDrawContext dc;
    C2DCurveShape::DrawRubberBand(dc, clicked, {50, 60}, method, C2DCurveShape::kDrawNewPreview);
    C2DCurveShape::DrawRubberBand(
        dc, clicked, {70, 20}, method,
        C2DCurveShape::kEraseLastPreview | C2DCurveShape::kDrawNewPreview);
    C2DCurveShape::DrawRubberBand(dc, clicked, {0, 0}, method, C2DCurveShape::kEraseLastPreview);
    EXPECT_EQ(Recorded(dc),
              (std::vector<Drawn>{Handle({10, 10}, {50, 60}), Handle({10, 10}, {50, 60}),
                                  Handle({10, 10}, {70, 20}), Handle({10, 10}, {70, 20})}));
}

// Five clicks make two complete pairs, and the fifth click is not drawn. The curve's third control
// (70, 40) mirrors the second handle (90, 0) about its anchor (80, 20), and in four-click mode
// nothing is drawn.
TEST(CurveShapePreviewTest, ControlPreviewDrawsTheFinishedPairs) {
    PlanShapeTestDocument document;
    const std::vector<CVector2D> clicked{{10, 10}, {20, 40}, {80, 20}, {90, 0}, {150, 30}};
    draw::RecordingDrawContext dc;
    C2DCurveShape::DrawControlPreview(dc, clicked, C2DCurveShape::kAnchorHandleMethod);
    EXPECT_EQ(Recorded(dc),
              (std::vector<Drawn>{Curve({{10, 10}, {20, 40}, {70, 40}, {80, 20}}),
                                  Handle({10, 10}, {20, 40}), Handle({80, 20}, {90, 0})}));
    draw::RecordingDrawContext fourClicks;
    C2DCurveShape::DrawControlPreview(fourClicks, clicked, C2DCurveShape::kFourClickMethod);
    EXPECT_TRUE(fourClicks.Records().empty());
}

// Copies the whole buffer, padding included: Stride bytes per row for Height rows.
std::vector<uint8_t> Pixels(const draw::ImageDrawContext& dc) {
    const uint8_t* data = dc.Data();
    return {data, data + static_cast<std::size_t>(dc.Stride()) * dc.Height()};
}

// Each case moves the rubber band, erases it, and then draws the control preview twice. Because
// every draw is XOR, the buffer must end up exactly equal to the snapshot taken before.
TEST(CurveShapePreviewTest, PreviewsDrawnTwiceLeaveTheBackBufferByteForByte) {
    PlanShapeTestDocument document;
    struct Case {
        int penStyle;
        int penWidth;
        int method;
        std::vector<CVector2D> clicked;
    };
    const Case cases[] = {
        {0, 1, C2DCurveShape::kFourClickMethod, {{10, 10}, {150, 20}}},
        {1, 3, C2DCurveShape::kFourClickMethod, {{10, 10}, {150, 20}, {40, 150}}},
        {0, 1, C2DCurveShape::kAnchorHandleMethod, {{10, 10}, {60, 120}, {120, 40}}},
        {2,
         4,
         C2DCurveShape::kAnchorHandleMethod,
         {{10, 10}, {60, 120}, {120, 40}, {100, 10}, {30, 90}}},
    };
    for (const Case& c : cases) {
        // Pen style and width come from the document's style, so each case redraws with a
        // different dash and thickness.
        document.style.penStyle = c.penStyle;
        document.style.penWidth = c.penWidth;
        draw::ImageDrawContext dc(160, 160);
        // Each row gets its own red value, so a preview that fails to cancel leaves a difference
        // wherever it lands.
        for (int32_t y = 0; y < 160; ++y) {
            dc.FillRect({0, y, 160, y + 1}, draw::Brush::Solid(draw::Rgb(uint8_t(y), 90, 200)));
        }
        const std::vector<uint8_t> before = Pixels(dc);
        C2DCurveShape::DrawRubberBand(dc, c.clicked, {80, 70}, c.method,
                                      C2DCurveShape::kDrawNewPreview);
        // Checks that the preview really changed pixels; otherwise the final equality would prove
        // nothing.
        EXPECT_NE(Pixels(dc), before) << "the preview shows";
        C2DCurveShape::DrawRubberBand(
            dc, c.clicked, {140, 130}, c.method,
            C2DCurveShape::kEraseLastPreview | C2DCurveShape::kDrawNewPreview);
        C2DCurveShape::DrawRubberBand(dc, c.clicked, {0, 0}, c.method,
                                      C2DCurveShape::kEraseLastPreview);
        // The second identical call cancels the first under XOR.
        C2DCurveShape::DrawControlPreview(dc, c.clicked, c.method);
        C2DCurveShape::DrawControlPreview(dc, c.clicked, c.method);
        EXPECT_EQ(Pixels(dc), before) << "pen style " << c.penStyle << ", method " << c.method;
    }
}

}  // namespace
