/*
 * Tests the rubber-band previews drawn while a shape tool is active. Each check paints the plan
 * into an offscreen image, takes a snapshot of its bytes and draws previews over it. Drawing the
 * same preview a second time undoes the first, so erase after draw must give back the snapshot
 * byte for byte. The second test checks that the overlay remembers where it last drew, so a full
 * repaint shows the moved preview.
 */
#include "plan2d/PlanShapePreview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "../document/DocumentFixture.h"
#include "ActivePlanFixture.h"
#include "document/EditMode.h"
#include "foundation/RubberBand.h"
#include "plan2d/PlanOverlay.h"
#include "plan2d/PlanPainter.h"
#include "platform/draw/ImageDrawContext.h"
#include "support/ImageBytes.h"

namespace {

// A painted plan of 600 x 400 cm, the shape tools' previews drawn over it.
class PlanShapePreviewTest : public ActivePlanSceneTest {
protected:
    // A 600 by 400 plan. The global rubber-band state is reset, so each test starts with no
    // remembered preview.
    void SetUp() override {
        ActivePlanSceneTest::SetUp();
        doc->Settings().length = 600;
        doc->Settings().width = 400;
        GetRubberBandState() = RubberBandState();
        painter = std::make_unique<CPlanPainter>(*doc);
    }
    // The painter was built on the fixture's document, so it is released before the base fixture
    // tears down.
    void TearDown() override {
        painter.reset();
        ActivePlanSceneTest::TearDown();
    }

    std::unique_ptr<CPlanPainter> painter;
};

TEST_F(PlanShapePreviewTest, EveryPreviewDrawnTwiceLeavesThePlanAsItWas) {
    struct Case {
        const char* name;
        int mode;
        int arcStyle;
        int circleStyle;
        int curveStyle;
        bool control;
        std::vector<CVector2D> points;  // stored
    };
    // Each case sets the tool styles and gives the points already clicked, in stored coordinates
    // with y negated. control is set only for the ellipse case.
    const std::vector<Case> cases = {
        {"rectangle", EditMode::kRectangleDrawing, 0, 0, 0, false, {{100, -100}}},
        {"circle by centre", EditMode::kCircleDrawing, 0, 0, 0, false, {{250, -200}}},
        {"circle by diameter", EditMode::kCircleDrawing, 0, 1, 0, false, {{250, -200}}},
        {"ellipse by centre", EditMode::kCircleDrawing, 0, 0, 0, true, {{250, -200}}},
        {"three-point circle",
         EditMode::kCircleDrawing,
         0,
         2,
         0,
         false,
         {{250, -200}, {150, -250}}},
        {"arc through a point", EditMode::kArcDrawing, 0, 0, 0, false, {{100, -200}, {400, -200}}},
        {"arc by centre", EditMode::kArcDrawing, 1, 0, 0, false, {{100, -200}, {400, -200}}},
        {"four-click curve",
         EditMode::kCurveDrawing,
         0,
         0,
         0,
         false,
         {{100, -300}, {500, -300}, {200, -100}}},
        {"point-order curve",
         EditMode::kCurveDrawing,
         0,
         0,
         1,
         false,
         {{100, -300}, {200, -100}, {300, -300}}},
    };
    const CVector2D cursor(330, -90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->Settings().arcStyle = c.arcStyle;
        doc->Settings().circleStyle = c.circleStyle;
        doc->Settings().curveStyle = c.curveStyle;
        doc->SetEditMode(c.mode);
        draw::ImageDrawContext image(340, 240);
        PlanSketch sketch;
        // The snapshot is taken after OnPrepareDC, the same device state the previews draw in.
        painter->DrawPlan(image, sketch);
        painter->OnPrepareDC(image);
        const std::vector<uint8_t> plan = ImageBytes(image);

        // Drawing must change the image, and erasing at the same cursor must restore it exactly.
        DrawShapeToolPreview(image, *doc, c.points, cursor, kRubberBandDraw, c.control);
        EXPECT_NE(ImageBytes(image), plan);
        DrawShapeToolPreview(image, *doc, c.points, cursor, kRubberBandErase, false);
        EXPECT_EQ(ImageBytes(image), plan);

        // Moving on: erase at the old cursor and draw at the new, then erase.
        DrawShapeToolPreview(image, *doc, c.points, cursor, kRubberBandDraw, c.control);
        // Erase and draw in one call moves the preview to (200, -300). The erase that follows
        // passes the old cursor, yet the image comes back, so erasing follows where the preview
        // was last drawn rather than the cursor argument.
        DrawShapeToolPreview(image, *doc, c.points, CVector2D(200, -300),
                             kRubberBandErase | kRubberBandDraw, c.control);
        DrawShapeToolPreview(image, *doc, c.points, cursor, kRubberBandErase, c.control);
        EXPECT_EQ(ImageBytes(image), plan);

        // The curve-control preview and the handle segment also cancel out when drawn twice.
        DrawCurveControlPreview(image, *doc, c.points);
        DrawCurveControlPreview(image, *doc, c.points);
        DrawXorHandleSegment(image, c.points.front(), cursor);
        DrawXorHandleSegment(image, c.points.front(), cursor);
        EXPECT_EQ(ImageBytes(image), plan);
    }
}

// Erases the remembered preview and draws at the new cursor. It then compares the result with a
// fresh paint of the same sketch, which must include the preview at (400, -300).
TEST_F(PlanShapePreviewTest, ARepaintPutsTheShapePreviewBackWhereItWasLastDrawn) {
    doc->SetEditMode(EditMode::kRectangleDrawing);
    const std::vector<CVector2D> points = {{100, -100}};
    PlanSketch sketch;
    sketch.outline = points;
    sketch.cursor = CVector2D(300, -250);
    draw::ImageDrawContext image(340, 240);
    painter->DrawPlan(image, sketch);
    painter->OnPrepareDC(image);
    // The mouse moves on: the preview goes to the new cursor.
    painter->Overlay().DrawRubberBand(image, sketch, CPlanOverlay::kDrawRemembered);
    sketch.cursor = CVector2D(400, -300);
    painter->Overlay().DrawRubberBand(image, sketch, CPlanOverlay::kDrawNew);

    draw::ImageDrawContext fresh(340, 240);
    painter->DrawPlan(fresh, sketch);
    EXPECT_EQ(ImageBytes(image), ImageBytes(fresh));
}

}  // namespace
