/*
 * Renders a small design through CPlanPainter, into either a pixel image or a recording draw
 * context, and checks the output. The checks cover a golden image, which line colours are drawn
 * and in what order, the loaded title frame, selection-only printing, storeys, the outline tool's
 * XOR preview and grid limits. PlanDrawingTest replaces the fixture's document with one built on a
 * printer of known paper and reattaches the views and the scene. It also installs the services and
 * active-document accessor and resets the remembered crosshair and rubber-band state, which are
 * not tied to any document and would otherwise carry over between tests. Walls, floors and
 * ceilings each get their own pen colour so LineColourOrder can tell them apart in the records.
 * PlanPreviewTest adds a wall outline in progress on top of the built room.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "PlanGoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "../document/DocumentFixture.h"
#include "../document/FakeDesignFileView.h"
#include "../document/FakePrinterQueries.h"
#include "document/ActiveDocumentServices.h"
#include "document/ActiveDocumentValues.h"
#include "document/EditMode.h"
#include "foundation/ActiveDocument.h"
#include "foundation/BinaryWriter.h"
#include "foundation/RubberBand.h"
#include "objects/2DLineShape.h"
#include "objects/FloorObject.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanPainter.h"
#include "platform/draw/FontConfiguration.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"
#include "platform/fs/AtomicFileWriter.h"
#include "support/ImageBytes.h"

namespace {

// Three distinct pens, one per kind, so every record can be attributed to walls, floors or
// ceilings by colour alone.
constexpr draw::COLORREF kWallLine = draw::Rgb(200, 0, 0);
constexpr draw::COLORREF kFloorLine = draw::Rgb(0, 150, 0);
constexpr draw::COLORREF kCeilingLine = draw::Rgb(0, 0, 200);

// An L-shaped room in stored points (x, -y).
std::vector<CVector2D> LRoom() {
    // A 400 x 100 strip from x 100 to 500, with a 200 x 100 arm below it from x 100 to 300,
    // reaching y 300.
    return {{100, -100}, {100, -300}, {300, -300}, {300, -200}, {500, -200}, {500, -100}};
}

// A printer whose paper is 150 x 100 mm.
class FakePrinter : public FakePrinterQueries {
public:
    FakePrinter() {
        paperName = "Card";
        // The size is in tenths of a millimetre: 1500 x 1000 is the 150 x 100 mm paper.
        papers = {{"Card", {1500, 1000}}};
    }
};

// A small design on a 600 x 400 cm ground: walls, a floor and a ceiling of
// one L-shaped room, drawn by the plan's painter with the objects reaching
// the document as they do in the program.
class PlanDrawingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The paper frame needs a printer to know the paper.
        doc = std::make_unique<CHousDoc>(nullptr, &m_printer);
        // The new document has no views or scene attached yet, so both views are attached and the
        // scene is pointed at it.
        doc->Attach2DView(&planView);
        doc->Attach3DView(&view3D);
        scene->SetDocument(doc.get());
        draw::UseProgramFontConfiguration();
        m_previousServices = SetDocumentServices(&m_services);
        SetActiveHousDocAccessor([this] { return doc.get(); });
        HousSettings& settings = doc->Settings();
        settings.length = 600;
        settings.width = 400;
        settings.gridGap = 100;
        settings.wallColor = kWallLine;
        settings.floorColor = kFloorLine;
        settings.ceilingColor = kCeilingLine;
        // These wall-bar texts give top 260, bottom 0 and thickness 0. The storey test later sets
        // top 560 and bottom 300 before adding its upper floor.
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
        planView.frame.SetWallBarText(IPlanFrame::kWallThicknessEdit, "0");
        // Both are reset to defaults so no crosshair or rubber band left over from an earlier test
        // is XOR-erased into this test's drawing.
        CPlanOverlay::RememberedCrosshair() = CVector2D();
        GetRubberBandState() = RubberBandState();
    }
    void TearDown() override {
        scene.reset();
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
        SceneTest::TearDown();
    }

    void BuildRoom() {
        CFloorObject* floor = scene->AddFloorFromOutline(LRoom());
        ASSERT_NE(floor, nullptr);
        floor->SetFillMode(1);
        ASSERT_NE(scene->AddCeilingFromOutline(LRoom()), nullptr);
        ASSERT_NE(scene->AddWallFromOutline(LRoom()), nullptr);
    }

    // The first drawing call in each line colour, in the order drawn.
    static std::vector<draw::COLORREF> LineColourOrder(const draw::RecordingDrawContext& dc) {
        // Only the first record of each of the three colours counts. The result holds at most
        // three entries, in the order each kind first appears, and any other pen is ignored.
        std::vector<draw::COLORREF> order;
        for (const draw::DrawRecord& record : dc.Records()) {
            const draw::COLORREF colour = record.state.pen.color;
            if ((colour == kWallLine || colour == kFloorLine || colour == kCeilingLine) &&
                std::find(order.begin(), order.end(), colour) == order.end()) {
                order.push_back(colour);
            }
        }
        return order;
    }

private:
    FakePrinter m_printer;
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
};

TEST_F(PlanDrawingTest, LRoomPlanMatchesTheGoldenImage) {
    BuildRoom();
    doc->SetFramePaperShown(1);
    doc->SetPrintScale(2.5);  // 1 : 20, a tenth of a millimetre is a tenth of a pixel
    doc->SetPaperPosition(POINT{300, 300});
    doc->SetFrameOffset(POINT{100, 100});
    CPlanPainter painter(*doc);
    // The allowance passed below works out to 340 * 240 / 200 = 408.
    draw::ImageDrawContext image(340, 240);
    painter.DrawPlan(image, PlanSketch{});

    // Glyph edges may fall differently with another FreeType; the lines may not.
    ExpectMatchesPlanGolden(image, "l-room-plan", image.Width() * image.Height() / 200);
}

// A line of a colour used nowhere else is written into a design file. The plan shapes are removed,
// and the file is loaded back as the title frame. Its colour must appear only when the paper frame
// is shown.
TEST_F(PlanDrawingTest, ALoadedTitleFrameShowsWithThePaperFrame) {
    constexpr draw::COLORREF kFrameLine = 0x00123456;
    auto line = std::make_unique<C2DLineShape>();
    line->SetPoints({0, 0}, {500, 0});
    line->SetColor(kFrameLine);
    scene->AddObjectIfAbsent(kLineShapeType, line.release());
    const std::filesystem::path frame = PathOf("frame.dg6");
    {
        // The block closes the writer and sink before the file is loaded, and the commit must
        // succeed for the file to exist.
        FakeDesignFileView view;
        pfs::AtomicFileWriter sink(frame);
        CBinaryWriter writer(sink);
        ASSERT_TRUE(scene->WriteDesignFile(writer, view));
        ASSERT_TRUE(sink.Commit().Ok());
    }
    // With the plan shapes gone, the only source of kFrameLine in the drawing is the loaded frame.
    scene->DeletePlanShapes();
    doc->Load2DTitleFrame(frame.string());

    // Each call paints the whole plan afresh into a new recording and counts the records drawn
    // with the frame's pen.
    const auto framePens = [&](bool paperShown) {
        doc->SetFramePaperShown(paperShown ? 1 : 0);
        CPlanPainter painter(*doc);
        draw::RecordingDrawContext dc({400, 300});
        painter.DrawPlan(dc, PlanSketch{});
        return std::count_if(
            dc.Records().begin(), dc.Records().end(),
            [](const draw::DrawRecord& record) { return record.state.pen.color == kFrameLine; });
    };
    EXPECT_GT(framePens(true), 0);
    EXPECT_EQ(framePens(false), 0);
}

TEST_F(PlanDrawingTest, FloorsCeilingsAndWallsDrawInLayerOrderUnderTheDisplayMask) {
    BuildRoom();
    CPlanPainter painter(*doc);
    draw::RecordingDrawContext dc({400, 300});
    painter.DrawPlan(dc, PlanSketch{});
    EXPECT_EQ(LineColourOrder(dc),
              (std::vector<draw::COLORREF>{kFloorLine, kCeilingLine, kWallLine}));

    struct Case {
        int32_t mask;
        std::vector<draw::COLORREF> shown;
    };
    for (const Case& c : std::vector<Case>{
             {0x2, {kWallLine}}, {0x20 | 0x40, {kFloorLine, kCeilingLine}}, {0x0, {}}}) {
        // The mask is set straight in the settings. 0x2 leaves only walls, 0x20 | 0x40 only floors
        // and ceilings (kept in layer order), and 0 leaves nothing.
        doc->Settings().show2DState = c.mask;
        dc.ClearRecords();
        painter.DrawPlan(dc, PlanSketch{});
        EXPECT_EQ(LineColourOrder(dc), c.shown) << c.mask;
    }
}

TEST_F(PlanDrawingTest, PrintingTheSelectionOnlyLeavesTheRestOut) {
    BuildRoom();
    // The first wall is selected, so selection-only printing has exactly one object to keep.
    scene->SelectObject(kWallObjectType, scene->Objects(kWallObjectType).front());
    CPlanPainter painter(*doc);
    draw::RecordingDrawContext printer({4000, 4000}, 600, true);
    PlanSketch sketch;
    sketch.printSelectionOnly = true;
    // On the printing context only kWallLine is recorded, so the floor and ceiling are left out.
    painter.DrawPlan(printer, sketch);
    EXPECT_EQ(LineColourOrder(printer), (std::vector<draw::COLORREF>{kWallLine}));

    // On the screen the flag changes nothing.
    draw::RecordingDrawContext screen({400, 300});
    // The selected wall draws no kWallLine pen on the screen, so only floor and ceiling appear
    // there, in their usual order.
    painter.DrawPlan(screen, sketch);
    EXPECT_EQ(LineColourOrder(screen), (std::vector<draw::COLORREF>{kFloorLine, kCeilingLine}));
}

TEST_F(PlanDrawingTest, ObjectsOfAnotherStoreyAreNotDrawn) {
    BuildRoom();
    // A floor above the room's ceiling starts a second storey; the plan
    // shows the storey of the camera's eye, the ground one.
    constexpr draw::COLORREF kUpperFloorLine = draw::Rgb(90, 60, 30);
    // The floor colour is changed before the second floor is added, so only that floor carries
    // kUpperFloorLine.
    doc->Settings().floorColor = kUpperFloorLine;
    planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "560");
    planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "300");
    ASSERT_NE(scene->AddFloorFromOutline(LRoom()), nullptr);
    // With the bar at 300 to 560 the new floor lies above the 260 ceiling, and the scene counts it
    // as storey index 1.
    ASSERT_EQ(scene->GetStoreyIndex(), 1);

    CPlanPainter painter(*doc);
    draw::RecordingDrawContext dc({400, 300});
    painter.DrawPlan(dc, PlanSketch{});
    const bool upperDrawn = std::any_of(
        dc.Records().begin(), dc.Records().end(),
        [&](const draw::DrawRecord& r) { return r.state.pen.color == kUpperFloorLine; });
    // The upper floor's colour must never appear, while the ground storey still draws all three
    // kinds in layer order.
    EXPECT_FALSE(upperDrawn);
    EXPECT_EQ(LineColourOrder(dc),
              (std::vector<draw::COLORREF>{kFloorLine, kCeilingLine, kWallLine}));
}

// The outline tool in the middle of a wall, its pieces drawn over the plan.
class PlanPreviewTest : public PlanDrawingTest {
protected:
    // A one-segment wall outline from (100, -350) to (250, -350) with the cursor at (400, -380),
    // over the built room in wall-drawing mode.
    void SetUp() override {
        PlanDrawingTest::SetUp();
        BuildRoom();
        doc->SetEditMode(EditMode::kWallDrawing);
        m_outline = {{100, -350}, {250, -350}};
        sketch.outline = m_outline;
        sketch.cursor = CVector2D(400, -380);
        painter = std::make_unique<CPlanPainter>(*doc);
    }

    // What a mouse move does: each XOR piece goes from where it was to the
    // cursor.
    void MoveTo(draw::DrawContext& dc, const CVector2D& cursor) {
        // The crosshair is erased at its remembered place and drawn at the new one. The rubber
        // band from the outline's last point is erased and redrawn in the same way.
        painter->Overlay().DrawCrosshair(dc, cursor,
                                         CPlanOverlay::kDrawRemembered | CPlanOverlay::kDrawNew);
        DrawRubberBandLine(dc, &m_outline.back(), cursor, kRubberBandErase | kRubberBandDraw,
                           GetPlanDrawOrigin(&dc));
    }

    // A repaint with the XOR pieces remembered at the point.
    std::vector<uint8_t> RepaintRemembering(const CVector2D& remembered) {
        // Both remembered positions are set to one point before the repaint, so the repaint draws
        // the XOR pieces there for the next move to erase.
        CPlanOverlay::RememberedCrosshair() = remembered;
        GetRubberBandState().lineCursor = remembered;
        image = std::make_unique<draw::ImageDrawContext>(340, 240);
        painter->DrawPlan(*image, sketch);
        return ImageBytes(*image);
    }

    std::unique_ptr<CPlanPainter> painter;
    PlanSketch sketch;
    std::unique_ptr<draw::ImageDrawContext> image;

private:
    std::vector<CVector2D> m_outline;
};

// Moving away and back XORs the same pieces twice, so the image must return to the first repaint's
// bytes exactly.
TEST_F(PlanPreviewTest, APreviewDrawnAndUndrawnLeavesTheBufferByteForByte) {
    const std::vector<uint8_t> before = RepaintRemembering(CVector2D(400, -380));
    MoveTo(*image, CVector2D(520, -90));
    EXPECT_NE(ImageBytes(*image), before);
    MoveTo(*image, CVector2D(400, -380));
    EXPECT_EQ(ImageBytes(*image), before);
}

// A repaint at the start followed by one move must equal a direct repaint at the target. The
// repaint has to leave the pieces where the move expects to erase them.
TEST_F(PlanPreviewTest, ARepaintPutsThePiecesBackForTheNextMoveToErase) {
    const std::vector<uint8_t> atTarget = RepaintRemembering(CVector2D(520, -90));
    RepaintRemembering(CVector2D(400, -380));
    MoveTo(*image, CVector2D(520, -90));
    // No trace of the pieces at their old place, and none missing at the new.
    EXPECT_EQ(ImageBytes(*image), atTarget);
}

TEST_F(PlanPreviewTest, TheOutlineSoFarIsRedWithBlueVerticesAndALengthLabel) {
    draw::RecordingDrawContext dc({400, 300});
    painter->DrawPlan(dc, sketch);
    bool redSegment = false;
    bool label = false;
    int vertices = 0;
    for (const draw::DrawRecord& record : dc.Records()) {
        redSegment |= record.op == draw::DrawOp::Line &&
                      record.state.pen.color == draw::Rgb(255, 0, 0) &&
                      record.points[1] == draw::Point{250, 350};
        vertices +=
            record.op == draw::DrawOp::FillRect && record.brush.color == draw::Rgb(0, 0, 255);
        if (record.op == draw::DrawOp::TextOut && record.text == "1.53m") {
            label = true;
            EXPECT_EQ(record.state.font.faceName, "Comic San Ms");
            EXPECT_EQ(record.state.font.height, 30);  // 15 / 0.5
            EXPECT_EQ(record.points[0], (draw::Point{405, 350}));
        }
    }
    EXPECT_TRUE(redSegment);
    EXPECT_TRUE(label);
    EXPECT_EQ(vertices, 2);
}

// With a 3000 x 3000 ground, a gap of 2 gives 1500 lines each way, 3000 in all. A gap of 3000
// gives one each way, 2 in all. Gaps of 1, 0 or below draw nothing.
TEST_F(PlanDrawingTest, GridStepsThatWouldHangOrFloodDrawNothing) {
    doc->Settings().length = 3000;
    doc->Settings().width = 3000;
    doc->Settings().gridColor = draw::Rgb(1, 2, 3);
    CPlanPainter painter(*doc);
    draw::RecordingDrawContext dc({800, 600});
    // DrawGrid is called on its own, without DrawPlan, so the context is prepared once here
    // beforehand.
    painter.OnPrepareDC(dc);
    struct Case {
        int gap;
        size_t lines;
    };
    // 1 cm would draw 6000 lines over a 30 m ground.
    for (const Case& c : {Case{0, 0}, Case{-50, 0}, Case{1, 0}, Case{2, 3000}, Case{3000, 2}}) {
        doc->Settings().gridGap = c.gap;
        dc.ClearRecords();
        painter.DrawGrid(dc);
        EXPECT_EQ(dc.Records().size(), c.lines) << c.gap;
    }
}

}  // namespace
