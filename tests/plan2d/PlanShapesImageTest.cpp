/*
 * Checks how the plan painter draws 2D shapes, both as whole images compared with golden files and
 * as the order in which it uses pen colours. The fixture sizes the plan to the 480 x 360 image and
 * adds shapes to the scene with a chosen colour. It keeps the raw pointer, so tests can keep
 * setting up a shape after adding it. Paint renders to an image for the golden comparisons. Drawn
 * renders to a recording context and reduces the records to the first use of each of the three
 * test colours, so layer order, visibility masks, storeys and print selection can each be asserted
 * as a short colour list.
 */
#include <gtest/gtest.h>

#include "PlanGoldenImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "ActivePlanFixture.h"
#include "document/ActiveDocumentValues.h"
#include "document/EditMode.h"
#include "foundation/GeometryMath.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DShapeSet.h"
#include "objects/2DTextShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/CameraMarkerDrawing.h"
#include "plan2d/PlanLayerBits.h"
#include "plan2d/PlanPainter.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"

namespace {

// The three colours are distinct, so ColourOrder can tell from a pen colour alone which group of
// shapes a record came from; any other colour, such as a wall's or the camera marker's, is
// ignored.
constexpr draw::COLORREF kShapeColour = draw::Rgb(20, 40, 160);
constexpr draw::COLORREF kBaseColour = draw::Rgb(120, 120, 120);
constexpr draw::COLORREF kSelectedColour = draw::Rgb(0, 140, 0);

// One font for every text and dimension note, so the golden pixels of the notes depend on a single
// face and size.
LogFontRecord NoteFont() {
    LogFontRecord font;
    font.height = -16;
    font.weight = 400;
    std::memcpy(font.faceName, "Arial", 5);
    return font;
}

// A vector of the length whose screen direction is the angle (degrees,
// counter-clockwise), in stored plan terms (y up).
CVector2D ScreenDirection(double angle, double length) {
    // Degrees are turned into radians before cos and sin; for example, an angle of 30 and a length
    // of 80 give about (69.28, 40.0).
    return {length * std::cos(angle * kRadiansPerDegree),
            length * std::sin(angle * kRadiansPerDegree)};
}

// A plan of 480 x 360 cm at 200 %, without rulers or grid, so that a pixel
// is a centimetre; shapes are added to the scene as the tools add them.
class PlanShapesImageTest : public ActivePlanSceneTest {
protected:
    // The plan's length and width are set to the 480 x 360 image size that Paint and Drawn use.
    // The camera pose is stored and then the marker is synced to it; the base-drawing test repeats
    // that pair after moving the eye.
    void SetUp() override {
        ActivePlanSceneTest::SetUp();
        HousSettings& settings = doc->Settings();
        settings.length = 480;
        settings.width = 360;
        settings.rulerShow = 0;
        settings.gridShow = 0;
        doc->SetPlanZoomFactor(1.0);
        // Far off the ground: only the tests that want it see the marker.
        view3D.eye = {-500.0f, 150.0f, 500.0f};
        doc->StoreCameraPlanPose();
        SyncCameraMarker(*doc);
    }

    // The colour is set before the shape is handed over. The unique_ptr is released and the raw
    // pointer is passed to the scene under the shape's own type code, so later setters on the
    // returned pointer still change what is painted.
    template <typename Shape>
    Shape* Add(std::unique_ptr<Shape> shape, draw::COLORREF colour = kShapeColour) {
        shape->SetColor(colour);
        Shape* raw = shape.release();
        scene->AddObjectIfAbsent(raw->GetType(), raw);
        return raw;
    }

    C2DLineShape* AddLine(POINT a, POINT b, draw::COLORREF colour = kShapeColour) {
        auto line = std::make_unique<C2DLineShape>();
        line->SetPoints(a, b);
        return Add(std::move(line), colour);
    }

    C2DRectShape* AddRect(RECT box, draw::COLORREF colour = kShapeColour) {
        auto rect = std::make_unique<C2DRectShape>();
        rect->SetRect(box);
        return Add(std::move(rect), colour);
    }

    // SetText is checked, so a rejected text fails the test instead of painting an empty note into
    // the golden image.
    template <typename Note>
    Note* AddNote(const CVector2D& a, const CVector2D& b, const std::string& text) {
        auto note = std::make_unique<Note>();
        note->SetAnchors(a, b);
        EXPECT_TRUE(note->SetText(text));
        note->SetFont(NoteFont());
        return Add(std::move(note));
    }

    // The shapes of a base drawing as a design file brings them: in their
    // lists, and members of the scene's set.
    void AddBaseDrawing() {
        // Each shape is first added to the scene by AddRect or AddLine and then to the
        // base-drawing list, so it is in both, in the lower-right corner (300..460 by 250..340)
        // and in kBaseColour.
        scene->BaseDrawing().Add(AddRect({300, 250, 460, 340}, kBaseColour));
        scene->BaseDrawing().Add(AddLine({300, 250}, {460, 340}, kBaseColour));
    }

    // A default PlanSketch paints the plan as the screen would; the image is the same size as the
    // plan.
    std::unique_ptr<draw::ImageDrawContext> Paint() {
        auto image = std::make_unique<draw::ImageDrawContext>(480, 360);
        CPlanPainter painter(*doc);
        painter.DrawPlan(*image, PlanSketch{});
        return image;
    }

    // Which of the colours the drawing used, in the order of first use.
    static std::vector<draw::COLORREF> ColourOrder(const draw::RecordingDrawContext& dc,
                                                   const std::vector<draw::COLORREF>& colours) {
        // For example, records with pens base, shape, base and an unlisted colour give {base,
        // shape}: each listed colour is kept once, at its first use.
        std::vector<draw::COLORREF> order;
        for (const draw::DrawRecord& record : dc.Records()) {
            const draw::COLORREF colour = record.state.pen.color;
            if (std::find(colours.begin(), colours.end(), colour) != colours.end() &&
                std::find(order.begin(), order.end(), colour) == order.end()) {
                order.push_back(colour);
            }
        }
        return order;
    }

    std::vector<draw::COLORREF> Drawn(bool printing = false, bool selectedOnly = false) {
        // The printer case records at 600 dpi against 96 for the screen. selectedOnly sets
        // printSelectionOnly, so only what the painter passes on for a printed selection reaches
        // the records.
        draw::RecordingDrawContext dc({480, 360}, printing ? 600 : 96, printing);
        CPlanPainter painter(*doc);
        PlanSketch sketch;
        sketch.printSelectionOnly = selectedOnly;
        painter.DrawPlan(dc, sketch);
        return ColourOrder(dc, {kBaseColour, kSelectedColour, kShapeColour});
    }
};

// Lines with every arrow head and pen, rectangles and every circle kind in
// every thickness mode, open and closed curves, turned text and dimensions
// either side of where their text turns, as the plan paints them.
TEST_F(PlanShapesImageTest, EveryShapeKindMatchesTheGoldenImage) {
    struct Line {
        int32_t headMode;
        int32_t headKind;
        int32_t penStyle;
        int32_t penWidth;
    };
    const Line lines[] = {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 2, 1, 1}, {3, 3, 0, 2},
                          {3, 4, 2, 1}, {1, 5, 0, 1}, {3, 6, 3, 1}};
    // Seven lines start at y 15 and are 22 apart, so they end at y 147. Lines with head mode 3 end
    // 8 higher than they start, so they are not horizontal.
    int32_t y = 15;
    for (const Line& l : lines) {
        C2DLineShape* line = AddLine({15, y}, {190, y + (l.headMode == 3 ? 8 : 0)});
        line->SetHeadMode(l.headMode);
        line->SetHeadKind(l.headKind);
        line->SetPenStyle(l.penStyle);
        line->SetPenWidth(l.penWidth);
        y += 22;
    }

    const int32_t modes[] = {C2DShape::kSingleOutline, C2DShape::kInwardOutline,
                             C2DShape::kOutwardOutline, C2DShape::kCentredOutlines};
    // Each column is one thickness mode. It holds a 40 x 40 rectangle of thickness 8 at x 225 + 64
    // * column and, below it, circle kinds 1 to 4 of radius 22, centred 60 apart from y 115 to
    // 295.
    for (int32_t column = 0; column < 4; ++column) {
        C2DRectShape* rect = AddRect({225 + column * 64, 20, 265 + column * 64, 60});
        rect->SetThicknessMode(modes[column]);
        rect->SetThickness(8.0);
        for (int32_t kind = 1; kind <= 4; ++kind) {
            const CVector2D centre(245.0 + column * 64, 55.0 + kind * 60);
            auto circle = std::make_unique<C2DCircleShape>();
            circle->SetKind(kind);
            circle->SetArc(centre, 22.0, centre + CVector2D(-15.0, 15.0),
                           centre + CVector2D(22.0, 0.0));
            circle->SetThicknessMode(modes[column]);
            circle->SetThickness(6.0);
            Add(std::move(circle));
        }
    }

    // The curves, notes and dimensions lie at negative y in the stored plan terms that
    // ScreenDirection also uses.
    auto open = std::make_unique<C2DCurveShape>();
    const std::vector<CVector2D> wave = {{15, -190},  {45, -160},  {75, -220}, {105, -190},
                                         {135, -160}, {165, -220}, {195, -190}};
    open->SetControlPoints(wave);
    Add(std::move(open));
    auto closed = std::make_unique<C2DCurveShape>();
    const std::vector<CVector2D> drop = {{120, -225}, {150, -205}, {190, -240}, {150, -260}};
    closed->SetControlPoints(drop);
    closed->SetCloseMode(C2DCurveShape::kClosedFullCurve);
    Add(std::move(closed));

    AddNote<C2DTextShape>({110.0, -300.0}, CVector2D(110.0, -300.0) + ScreenDirection(30.0, 80.0),
                          "Turned 30");
    AddNote<C2DDimensionShape>({20.0, -350.0},
                               CVector2D(20.0, -350.0) + ScreenDirection(95.0, 110.0), "95");
    // This dimension differs from the previous one only in its start, angle and text, so the image
    // holds the pair as a direct comparison.
    AddNote<C2DDimensionShape>({80.0, -350.0},
                               CVector2D(80.0, -350.0) + ScreenDirection(100.0, 110.0), "100");

    // The third argument is 480 * 360 / 200 = 864; the base-drawing test passes 480 * 360 / 400 =
    // 432.
    ExpectMatchesPlanGolden(*Paint(), "plan-shapes", 480 * 360 / 200);
}

// The base drawing under the other shapes, and the camera marker in XOR
// over everything.
TEST_F(PlanShapesImageTest, BaseDrawingAndCameraMarkerMatchTheGoldenImage) {
    AddBaseDrawing();
    AddRect({330, 270, 380, 320});
    // The eye is moved from its far-off SetUp position and given a heading of a quarter turn of
    // pi; the pose is stored and the marker synced again, so the marker appears in this image.
    view3D.eye = {380.0f, 150.0f, -300.0f};
    view3D.heading = kPi / 4.0;
    doc->StoreCameraPlanPose();
    SyncCameraMarker(*doc);

    ExpectMatchesPlanGolden(*Paint(), "plan-base-drawing", 480 * 360 / 400);
}

TEST_F(PlanShapesImageTest, BaseDrawingIsTheBottomLayerUnderItsOwnMaskBit) {
    AddLine({10, 10}, {100, 10});
    // The order of first use is base first, although the base shapes were added to the scene after
    // the line.
    AddBaseDrawing();  // added last, drawn first
    EXPECT_EQ(Drawn(), (std::vector<draw::COLORREF>{kBaseColour, kShapeColour}));

    struct Case {
        const char* what;
        uint32_t mask;
        std::vector<draw::COLORREF> shown;
    };
    // show2DState at setup is taken as the mask of every layer; each case clears or keeps one bit
    // from it.
    const uint32_t all = static_cast<uint32_t>(doc->Settings().show2DState);
    const Case cases[] = {
        {"base drawing off", all & ~PlanLayer::kDxfDrawing, {kShapeColour}},
        {"only the base drawing", PlanLayer::kDxfDrawing, {kBaseColour}},
        {"shapes off", all & ~PlanLayer::kShapes, {kBaseColour}},
    };
    for (const Case& c : cases) {
        doc->Settings().show2DState = static_cast<int32_t>(c.mask);
        EXPECT_EQ(Drawn(), c.shown) << c.what;
    }
}

TEST_F(PlanShapesImageTest, BaseDrawingOfAnotherStoreyIsNotDrawn) {
    // A room 260 high and a floor above it make a second storey.
    const std::vector<CVector2D> slab = {{0, 0}, {0, -50}, {50, -50}, {50, 0}};
    // With the wall-bar fields set to thickness 0, top 260 and bottom 0, the floor, ceiling and
    // wall from the slab form the first storey. The floor with top 560 and bottom 300 forms the
    // second, so the storey index becomes 1.
    planView.frame.SetWallBarText(IPlanFrame::kWallThicknessEdit, "0");
    planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "260");
    planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
    ASSERT_NE(scene->AddFloorFromOutline(slab), nullptr);
    ASSERT_NE(scene->AddCeilingFromOutline(slab), nullptr);
    ASSERT_NE(scene->AddWallFromOutline(slab), nullptr);
    planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "560");
    planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "300");
    ASSERT_NE(scene->AddFloorFromOutline(slab), nullptr);
    ASSERT_EQ(scene->GetStoreyIndex(), 1);

    AddBaseDrawing();
    // Floors, walls and ceilings are not in the three test colours, so only the base drawing shows
    // in the list.
    EXPECT_EQ(Drawn(), (std::vector<draw::COLORREF>{kBaseColour}));
    for (CDesignObject* member : scene->BaseDrawing().GetMembers()) {
        // After every member is given a level height of 400, none of them is drawn and no listed
        // colour is left.
        member->SetLevelHeight(400.0);
    }
    EXPECT_EQ(Drawn(), (std::vector<draw::COLORREF>{}));
}

TEST_F(PlanShapesImageTest, PrintingTheSelectionPrintsOnlySelectedBaseDrawingShapes) {
    AddBaseDrawing();
    AddRect({10, 10, 50, 50});
    // The selected member in a colour of its own.
    auto* selected = static_cast<C2DShape*>(scene->BaseDrawing().GetMembers()[1]);
    selected->SetColor(kSelectedColour);
    selected->SetSelected(1);
    struct Case {
        const char* what;
        bool printing;
        bool selectedOnly;
        std::vector<draw::COLORREF> shown;
    };
    const Case cases[] = {
        // On the screen a selected shape is red.
        {"screen", false, true, {kBaseColour, kShapeColour}},
        {"printer, everything", true, false, {kBaseColour, kSelectedColour, kShapeColour}},
        {"printer, the selection", true, true, {kSelectedColour}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Drawn(c.printing, c.selectedOnly), c.shown) << c.what;
    }
}

}  // namespace
