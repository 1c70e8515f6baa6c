/*
 * Exports a two-storey plan to DXF under different display masks and locales, and checks what a
 * separate DXF reader finds in the file. The fixture builds one plan holding every kind the export
 * writes, sets the mask in the document settings, supplies the chosen file name and collects the
 * messages the export reports. Further tests cover a banded rectangle's point order, how the
 * chosen name gets its extension, and what a cancel or a failed save does.
 */
#include "output/DxfExporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DxfReadBack.h"
#include "document/DocumentFixture.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"

namespace {

// A 3D object whose plan outline and plan flags the test sets.
class OutlinedObject : public CTest3DObject {
public:
    OutlinedObject(int type, float level) : CTest3DObject(type) {
        // A 100 by 1 by 100 box, moved to the given level on the y axis.
        MakeBox({0, 0, 0}, {100, 1, 100}, 1);
        SetPosition(0, level, 0);
    }
    // Each side is pushed segmentsPerCorner times, so 3 gives twelve segments over the same four
    // sides. The read-back expects the wall to come out the same as a floor's four-sided outline.
    void SetSquareOutline(float left, float top, float side, int segmentsPerCorner) {
        const CVector2F corners[] = {
            {left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
        m_planOutline.clear();
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < segmentsPerCorner; ++k)
                m_planOutline.emplace_back(corners[i], corners[(i + 1) % 4]);
        }
    }
    void SetPlanFlags(int symbol, int outline) {
        m_planSymbolShown = symbol;
        m_planOutlineShown = outline;
    }
};

class DxfExporterTest : public SceneTest {
protected:
    template <typename Object>
    Object* Add(std::unique_ptr<Object> object) {
        Object* raw = object.release();
        // Added under the object's own type code; the raw pointer comes back so the caller can
        // still reach the object.
        scene->AddObjectIfAbsent(raw->GetType(), raw);
        return raw;
    }

    // Two storeys (floors at 0 and 300 with a ceiling between); every kind
    // the export writes lies on the first, a floor and a line on the second.
    void BuildPlan() {
        for (const float level : {0.0f, 300.0f}) {
            auto floor = std::make_unique<OutlinedObject>(kFloorObjectType, level);
            floor->SetSquareOutline(0, 0, 400, 1);
            Add(std::move(floor));
        }
        Add(std::make_unique<OutlinedObject>(kCeilingObjectType, 280.0f));
        // Rebuilt once both floors and the ceiling are in, before any other object is added.
        scene->RebuildFloorLevels();

        auto wall = std::make_unique<OutlinedObject>(kWallObjectType, 0.0f);
        wall->SetSquareOutline(0, 0, 400, 3);
        Add(std::move(wall));
        auto model = std::make_unique<OutlinedObject>(kModelObjectType, 0.0f);
        model->SetSquareOutline(100, 100, 50, 1);
        model->SetPlanFlags(1, 1);
        Add(std::move(model));
        auto text3D = std::make_unique<OutlinedObject>(kText3DObjectType, 0.0f);
        text3D->SetSquareOutline(200, 100, 30, 1);
        text3D->SetPlanFlags(1, 1);
        Add(std::move(text3D));

        auto tall = std::make_unique<C2DCircleShape>();
        tall->SetKind(C2DCircleShape::kCircle);
        tall->SetBox({0, 0, 40, 100});  // ry > rx
        tall->SetThicknessMode(C2DShape::kInwardOutline);
        tall->SetThickness(20);  // the inner x radius is 0
        Add(std::move(tall));
        auto ring = std::make_unique<C2DCircleShape>();
        ring->SetKind(C2DCircleShape::kCircle);
        // Radius 50 with an outward band of 10 reads back as circles of 50 and 60.
        ring->SetBox({100, 0, 200, 100});
        ring->SetThicknessMode(C2DShape::kOutwardOutline);
        ring->SetThickness(10);
        Add(std::move(ring));
        auto arc = std::make_unique<C2DCircleShape>();
        arc->SetArc({300, 300}, 50, {350, 300}, {300, 250});
        arc->SetKind(C2DCircleShape::kArc);
        arc->SetThicknessMode(C2DShape::kInwardOutline);
        arc->SetThickness(50);  // as thick as the radius
        Add(std::move(arc));
        auto centred = std::make_unique<C2DCircleShape>();
        // Radius 50 with a centred band of 10 gives arcs of 45 and 55, joined at each end by a
        // line. These are the two Continuous lines the read-back counts.
        centred->SetArc({300, 0}, 50, {350, 0}, {300, -50});
        centred->SetKind(C2DCircleShape::kArc);
        centred->SetThicknessMode(C2DShape::kCentredOutlines);
        centred->SetThickness(10);
        Add(std::move(centred));

        auto line = std::make_unique<C2DLineShape>();
        line->SetPoints({0, 0}, {100, 50});
        // Pen style 1 reads back as the DASH2 line type.
        line->SetPenStyle(1);
        Add(std::move(line));
        auto upstairs = std::make_unique<C2DLineShape>();
        upstairs->SetPoints({0, 0}, {10, 10});
        // At level 300 this line sits on the second storey, so an export of the first leaves it
        // out.
        upstairs->SetLevelHeight(300.0);
        Add(std::move(upstairs));
        auto rect = std::make_unique<C2DRectShape>();
        rect->SetRect({-40, -30, 40, 30});
        rect->SetThicknessMode(C2DShape::kOutwardOutline);
        rect->SetThickness(10);
        Add(std::move(rect));
        auto curve = std::make_unique<C2DCurveShape>();
        const std::vector<CVector2D> points = {{0, 0}, {10, 40}, {60, 40}, {70, 0}};
        curve->SetControlPoints(points);
        curve->SetCloseMode(C2DCurveShape::kClosedFullCurve);
        Add(std::move(curve));
        auto note = std::make_unique<C2DTextShape>();
        note->SetAnchors({10, -10}, {90, -10});
        ASSERT_TRUE(note->SetText("客廳"));
        LogFontRecord font;
        font.height = -20;
        note->SetFont(font);
        Add(std::move(note));
    }

    DxfReadBack ExportWithMask(uint32_t mask) {
        doc->Settings().show2DState = static_cast<int32_t>(mask);
        const std::filesystem::path file = PathOf("plan.dxf");
        // Removed first, so a failed export cannot pass by reading back an earlier file.
        std::filesystem::remove(file);
        chosenFile = PathOf("plan").string();  // the extension is added
        messages.clear();
        EXPECT_EQ(CDxfExporter(doc.get()).Export(), 1);
        EXPECT_EQ(messages, std::vector<std::string>{"Writing dxf file done."});
        return ReadDxfBack(file);
    }
};

TEST_F(DxfExporterTest, WritesWhatTheDisplayMaskShowsOnTheCurrentFloor) {
    BuildPlan();
    // The extents come from this view corner rather than from the contents. A 640 by 480 corner
    // reads back as x 0..640 and y -480..0, for every mask, including 0.
    planView.clientCorner = {640, 480};
    // Each bit tested lets through one kind. 0x2 and 0x20 each yield one of the first storey's
    // four-sided outlines, 0x1 the model's insert, 0x8 the 3D text's insert on Layer_Shape, and
    // 0x2000 the 2D text. None of these masks shows the circles, lines, rectangle or curve.
    const struct {
        uint32_t mask;
        std::vector<std::string> kinds;  // the entity lines' starts, in order
    } cases[] = {
        {0, {}},
        {0x2, {"entity LWPOLYLINE Layer_Line ByLayer 4 1"}},
        {0x20, {"entity LWPOLYLINE Layer_Line ByLayer 4 1"}},
        {0x1, {"entity INSERT Layer_Model ByLayer Block_1"}},
        {0x8, {"entity INSERT Layer_Shape ByLayer Block_1"}},
        {0x2000, {"entity TEXT 0 ByLayer 客廳"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        const DxfReadBack back = ExportWithMask(c.mask);
        ASSERT_TRUE(back.ran);
        EXPECT_TRUE(back.Has("errors 0"));
        EXPECT_TRUE(back.Has("extmin 0 -480 0"));
        EXPECT_TRUE(back.Has("extmax 640 0 0"));
        std::vector<std::string> entities;
        for (const std::string& line : back.lines) {
            if (line.starts_with("entity "))
                entities.push_back(line);
        }
        EXPECT_EQ(entities, c.kinds);
    }
}

TEST_F(DxfExporterTest, EveryShapeReadsBackSoundInAnyLocale) {
    BuildPlan();
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        // The German locale formats C numbers with a decimal comma, so finding "37.5" and "0.4"
        // here checks that numbers reach the file with a point in either locale.
        ScopedNumericLocale numeric(locale);
        const DxfReadBack back = ExportWithMask(0xFFFFFFFF);
        ASSERT_TRUE(back.ran);
        EXPECT_TRUE(back.Has("errors 0"));
        EXPECT_TRUE(back.Has("codepage ANSI_950"));
        EXPECT_TRUE(back.Has("ltype DASH2 37.5 25 -12.5"));
        EXPECT_EQ(back.Count("undefined-layer"), 0);
        EXPECT_TRUE(back.Has("layer Layer_Model 7 on thawed"));
        EXPECT_TRUE(back.Has("layer Layer_Shape 7 on thawed"));
        // The tall ellipse lies on its longer radius; its inner ring, of x
        // radius 0, is left out.
        EXPECT_TRUE(back.Has("entity ELLIPSE Layer_Line Continuous 0 50 0.4"));
        EXPECT_EQ(back.Count("entity ELLIPSE"), 1);
        EXPECT_EQ(back.Count("entity CIRCLE Layer_Line Continuous 50"), 1);
        EXPECT_EQ(back.Count("entity CIRCLE Layer_Line Continuous 60"), 1);
        // The arc as thick as its radius keeps only its outer arc; the
        // centred one gets both arcs and their two joining lines.
        EXPECT_EQ(back.Count("entity ARC Layer_Line Continuous 50"), 1);
        EXPECT_EQ(back.Count("entity ARC Layer_Line Continuous 45"), 1);
        EXPECT_EQ(back.Count("entity ARC Layer_Line Continuous 55"), 1);
        // These two join the centred arc's ends; the line shape with pen style 1 is counted
        // separately as DASH2.
        EXPECT_EQ(back.Count("entity LINE Layer_Line Continuous"), 2);
        EXPECT_EQ(back.Count("entity LINE Layer_Line DASH2"), 1);           // not the upstairs line
        EXPECT_TRUE(back.Has("entity LWPOLYLINE Layer_Line ByLayer 4 1"));  // wall
        EXPECT_EQ(back.Count("entity LWPOLYLINE Layer_Line ByLayer 4 1"), 2);  // and one floor
        EXPECT_EQ(back.Count("entity LWPOLYLINE Layer_Line Continuous"), 2);   // rectangle, curve
        EXPECT_TRUE(back.Has("entity TEXT 0 ByLayer 客廳"));
        EXPECT_TRUE(back.Has("entity INSERT Layer_Model ByLayer Block_1"));
        // With both inserts shown, blocks are numbered in the order written, the model's first.
        // Under a single mask, each insert took Block_1.
        EXPECT_TRUE(back.Has("entity INSERT Layer_Shape ByLayer Block_2"));
        EXPECT_TRUE(back.Has("block Block_1 0 0 4"));
    }
}

TEST_F(DxfExporterTest, RectangleBandRepeatsItsFirstPointOpen) {
    auto rect = std::make_unique<C2DRectShape>();
    rect->SetRect({-40, -30, 40, 30});
    rect->SetThicknessMode(C2DShape::kOutwardOutline);
    rect->SetThickness(10);
    Add(std::move(rect));
    // Mask 0x80 shows this lone rectangle.
    const DxfReadBack back = ExportWithMask(0x80);
    ASSERT_TRUE(back.ran);
    // The y values are negated, so the top at -30 reads as 30. The inner rectangle runs clockwise
    // and closes on its first point. The outer one, 10 further out, runs the other way, and the
    // path then returns to the inner start. That makes 5 + 5 + 1 = 11 points in an open polyline.
    EXPECT_TRUE(back.Has("entity LWPOLYLINE Layer_Line Continuous 11 0"));
    EXPECT_TRUE(
        back.Has("points -40,30 40,30 40,-30 -40,-30 -40,30 "
                 "-50,40 -50,-40 50,-40 50,40 -50,40 -40,30"));
}

// The name chosen gets ".dxf" unless it ends with it, in any case: a dot
// within the name does not stand for the extension.
TEST_F(DxfExporterTest, TheChosenNameEndsWithTheDxfExtension) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // "plan.DXF" is kept as typed, so the suffix is matched regardless of case and never
    // rewritten.
    const Case cases[] = {
        {"plan v1.2", "plan v1.2.dxf"},   {"plan", "plan.dxf"},         {"plan.DXF", "plan.DXF"},
        {"plan.dxf.dxf", "plan.dxf.dxf"}, {"plan.txt", "plan.txt.dxf"},
    };
    for (const Case& c : cases) {
        chosenFile = PathOf(c.chosen).string();
        EXPECT_EQ(CDxfExporter(doc.get()).AskPath(), PathOf(c.written).string()) << c.chosen;
    }
}

TEST_F(DxfExporterTest, CancelWritesNothingAndAFailedSaveSaysSo) {
    // An unset choice stands for a cancelled dialog: nothing is written, nothing is reported, and
    // the export returns 0.
    chosenFile.reset();
    EXPECT_EQ(CDxfExporter(doc.get()).Export(), 0);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].title, "Save DXF File As");
    EXPECT_EQ(fileRequests[0].filter, "DXF file format(*.dxf) |*.dxf|All Files (*.*)|*.*||");
    EXPECT_TRUE(fileRequests[0].overwritePrompt);

    chosenFile = PathOf("missing/plan.dxf").string();
    // A failed save still returns 1; the failure shows only in the message.
    EXPECT_EQ(CDxfExporter(doc.get()).Export(), 1);
    EXPECT_EQ(messages, std::vector<std::string>{"Error while writing dxf file!"});
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
}

}  // namespace
