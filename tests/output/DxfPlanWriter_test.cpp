/*
 * Drives the plan writer against a drawing that only records what it is handed, checking each
 * circle kind's entities and the line-type and layer tables without writing a file. Entities
 * become one text line each, with coordinates rounded to thousandths; polylines and blocks are
 * kept as records. Circle shapes are built either from a bounding box or from a centre, a radius
 * and end points, each with a band mode and thickness.
 */
#include "output/DxfPlanWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/TextFormat.h"
#include "objects/2DCircleShape.h"
#include "objects/2DRectShape.h"

namespace {

// Keeps what the writer hands over, described one entity a line.
class RecordingDrawing : public IDxfDrawing {
public:
    void Release() override {}
    int Init() override { return 0; }
    int AddLayer(const DxfLayerRecord& layer) override {
        layers.push_back(layer.name);
        // With refuseTables set, every layer fails, which checks that the writer stops at the
        // first failure.
        return refuseTables ? -1 : 0;
    }
    int AddLineType(const DxfLineTypeRecord& lineType) override {
        std::string text = lineType.name;
        for (int i = 0; i < lineType.elementCount; ++i)
            text += FormatString(" %g", lineType.elements[i]);
        // The elements follow the name, and the total length comes last, as in "DASH2 25 -12.5 =
        // 37.5".
        lineTypes.push_back(text + FormatString(" = %g", lineType.totalLength));
        return 0;
    }
    int AddTextStyle(const DxfTextStyleRecord&) override { return 0; }
    void AddBlock(const DxfBlockRecord& block) override { blocks.push_back(block); }
    void AddArc(const DxfArcRecord& a) override {
        entities.push_back(FormatString("ARC %s %s r%s %s..%s", P(a.centre).c_str(),
                                        a.lineType.c_str(), N(a.radius).c_str(),
                                        N(a.startAngle).c_str(), N(a.endAngle).c_str()));
    }
    void AddCircle(const DxfCircleRecord& c) override {
        entities.push_back(FormatString("CIRCLE %s %s r%s", P(c.centre).c_str(), c.lineType.c_str(),
                                        N(c.radius).c_str()));
    }
    void AddEllipse(const DxfEllipseRecord& e) override {
        entities.push_back(FormatString("ELLIPSE %s major %s ratio %s", P(e.centre).c_str(),
                                        P(e.majorAxis).c_str(), N(e.ratio).c_str()));
    }
    void AddInsert(const DxfInsertRecord& i) override {
        entities.push_back("INSERT " + i.blockName + " " + i.layer);
    }
    void AddLine(const DxfLineRecord& l) override {
        entities.push_back(FormatString("LINE %s %s %s", P(l.start).c_str(), P(l.end).c_str(),
                                        l.lineType.c_str()));
    }
    void AddPolyline(const DxfPolylineRecord& p) override { polylines.push_back(p); }
    void AddText(const DxfTextRecord& t) override { entities.push_back("TEXT " + t.text); }
    void SetLowerExtent(double, double, double) override {}
    void SetUpperExtent(double, double, double) override {}
    int Save(const std::filesystem::path&) override { return 0; }

    static std::string N(double v) {
        // Rounds to three decimals. Adding 0.0 turns a rounded -0 into +0, so -0.0004 prints "0"
        // instead of "-0".
        return FormatString("%g", std::round(v * 1000.0) / 1000.0 + 0.0);
    }
    static std::string P(const DxfPoint& p) { return "(" + N(p.x) + "," + N(p.y) + ")"; }

    bool refuseTables = false;
    std::vector<std::string> layers;
    std::vector<std::string> lineTypes;
    std::vector<DxfBlockRecord> blocks;
    std::vector<DxfPolylineRecord> polylines;
    std::vector<std::string> entities;
};

// The cases below show mode 1 insetting the band, 2 setting it outward and 5 centring it on the
// outline.
std::unique_ptr<C2DCircleShape> Round(RECT box, int mode = 0, double thickness = 0.0) {
    auto shape = std::make_unique<C2DCircleShape>();
    shape->SetKind(C2DCircleShape::kCircle);
    shape->SetBox(box);
    shape->SetThicknessMode(mode);
    shape->SetThickness(thickness);
    return shape;
}

// A quarter-turn short of a full arc: from screen-up (90 degrees) round to
// the right (0 degrees), about the origin with radius 50.
std::unique_ptr<C2DCircleShape> Arc(int kind, int mode = 0, double thickness = 0.0) {
    auto shape = std::make_unique<C2DCircleShape>();
    shape->SetArc({0, 0}, 50, {50, 0}, {0, -50});
    shape->SetKind(kind);
    shape->SetThicknessMode(mode);
    shape->SetThickness(thickness);
    return shape;
}

TEST(DxfPlanWriterTest, CircleKindsBecomeTheirEntities) {
    // Box y values are negated: the 100 by 100 box centres at (50,-50) with radius 50. A 100 by 40
    // box has radii 50 and 20, giving ratio 0.4 on a horizontal major axis. The tall box turns the
    // major axis upright so the ratio stays below 1.
    const struct {
        const char* name;
        std::function<std::unique_ptr<C2DCircleShape>()> make;
        std::vector<std::string> entities;
    } cases[] = {
        {"circle",
         [] {
             return Round({0, 0, 100, 100});
         },
         {"CIRCLE (50,-50) Continuous r50"}},
        {"wide ellipse",
         [] {
             return Round({0, 0, 100, 40});
         },
         {"ELLIPSE (50,-20) major (50,0) ratio 0.4"}},
        {"tall ellipse keeps its ratio below 1",
         [] {
             return Round({0, 0, 40, 100});
         },
         {"ELLIPSE (20,-50) major (0,50) ratio 0.4"}},
        {"zero radius",
         [] {
             // A zero y radius writes nothing at all.
             return Round({0, 0, 100, 0});
         },
         {}},
        {"inward ring",
         [] {
             // An inward band subtracts from the radius: 20 from 50 leaves r30. In the next case,
             // 60 would pass the centre, so only the outer circle stays.
             return Round({0, 0, 100, 100}, 1, 20);
         },
         {"CIRCLE (50,-50) Continuous r50", "CIRCLE (50,-50) Continuous r30"}},
        {"inward ring as thick as the radius",
         [] {
             return Round({0, 0, 100, 100}, 1, 60);
         },
         {"CIRCLE (50,-50) Continuous r50"}},
        {"inward ellipse ring down to a zero radius",
         [] {
             // The 40-high box has y radius 20, which an inward band of 20 brings to 0, so no
             // inner ellipse is written.
             return Round({0, 0, 100, 40}, 1, 20);
         },
         {"ELLIPSE (50,-20) major (50,0) ratio 0.4"}},
        {"outward ring",
         [] {
             return Round({0, 0, 100, 100}, 2, 10);
         },
         {"CIRCLE (50,-50) Continuous r50", "CIRCLE (50,-50) Continuous r60"}},
        {"centred ring",
         [] {
             // A centred band of 10 lies half on each side, giving 45 and 55. The arc cases below
             // show an outward band adding a second arc at 60, with a radial line closing each
             // end.
             return Round({0, 0, 100, 100}, 5, 10);
         },
         {"CIRCLE (50,-50) Continuous r45", "CIRCLE (50,-50) Continuous r55"}},
        {"arc", [] { return Arc(C2DCircleShape::kArc); }, {"ARC (0,0) Continuous r50 90..0"}},
        {"arc with an outward ring",
         [] { return Arc(C2DCircleShape::kArc, 2, 10); },
         {"ARC (0,0) Continuous r50 90..0", "ARC (0,0) Continuous r60 90..0",
          "LINE (0,50) (0,60) Continuous", "LINE (50,0) (60,0) Continuous"}},
        {"arc whose inner ring would turn inside out",
         [] { return Arc(C2DCircleShape::kArc, 1, 60); },
         {"ARC (0,0) Continuous r50 90..0"}},
        {"sector",
         [] { return Arc(C2DCircleShape::kPie); },
         {"ARC (0,0) Continuous r50 90..0", "LINE (0,0) (0,50) Continuous",
          "LINE (0,0) (50,0) Continuous"}},
        {"segment",
         [] {
             // A segment joins the arc's two ends to each other, where the sector above joins each
             // end to the centre.
             auto shape = Arc(C2DCircleShape::kChord);
             // Pen style 3 switches both the arc and its chord to DASHDOT2.
             shape->SetPenStyle(3);
             return shape;
         },
         {"ARC (0,0) DASHDOT2 r50 90..0", "LINE (0,50) (50,0) DASHDOT2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDrawing drawing;
        // The shape returned by make lives until the end of this statement, long enough for the
        // writer to read it.
        CDxfPlanWriter(drawing).WriteCircleShape(*c.make());
        EXPECT_EQ(drawing.entities, c.entities);
    }
}

TEST(DxfPlanWriterTest, TablesDefineTheFivePatternsAndLayers) {
    RecordingDrawing drawing;
    ASSERT_EQ(CDxfPlanWriter(drawing).WriteTables(), 0);
    // Each total is the sum of the element magnitudes; for DASHDOT2, 25 + 12.5 + 0 + 12.5 = 50.
    EXPECT_EQ(drawing.lineTypes,
              (std::vector<std::string>{"Continuous = 0", "DASH2 25 -12.5 = 37.5",
                                        "DOT2 0 -15 = 15", "DASHDOT2 25 -12.5 0 -12.5 = 50",
                                        "DASHDOTDOT2 25 -12.5 0 -12.5 0 -12.5 = 62.5"}));
    EXPECT_EQ(drawing.layers, (std::vector<std::string>{"Layer_Line", "Layer_Ceiling", "Layer_Wall",
                                                        "Layer_Floor", "Layer_TextMarker"}));

    RecordingDrawing refusing;
    refusing.refuseTables = true;
    // The refused layer's failure comes back as a negative result from the whole table write.
    EXPECT_LT(CDxfPlanWriter(refusing).WriteTables(), 0);
    EXPECT_EQ(refusing.layers.size(), 1u);  // stopped at the first refusal
}

}  // namespace
