/*
 * Tests the DXF record types and the drawing writer behind IDxfUtil. The record tests check that
 * Clone, Assign and block copies copy layers, vertices and owned entities in depth, and that each
 * kind starts with its defaults. The fixture gets a utility from CreateDXFUtil, takes its drawing
 * and calls Init, then frees the utility in TearDown. Each test writes into its own temporary
 * folder. Saved files are read back by the external checker under both the C and a German numeric
 * locale, and failed saves are checked to leave existing files alone.
 */
#include "output/DxfUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DxfReadBack.h"

namespace {

namespace fs = std::filesystem;

TEST(DxfRecordsTest, CopiesOwnTheirTextsAndVertices) {
    DxfPolylineRecord polyline;
    polyline.layer = "Layer_Line";
    DxfVertexRecord vertex;
    vertex.point = {1.0, -2.0, 0.0};
    polyline.vertices.push_back(vertex);

    // Clone returns a base pointer. The static_cast below holds only because a polyline clones as
    // a polyline, which the kind check confirms.
    std::unique_ptr<DxfEntityRecord> copy = polyline.Clone();
    copy->layer = "Other";
    auto& copied = static_cast<DxfPolylineRecord&>(*copy);
    copied.vertices[0].point.x = 9.0;
    EXPECT_EQ(polyline.layer, "Layer_Line");
    EXPECT_EQ(polyline.vertices[0].point.x, 1.0);
    EXPECT_EQ(copied.kind, kDxfPolyline);
    // The vertex keeps its default flags through the clone.
    EXPECT_EQ(copied.vertices[0].flags, 32);

    // Cloning a polyline with no vertices gives an empty vertex list rather than failing.
    const std::unique_ptr<DxfEntityRecord> empty = DxfPolylineRecord().Clone();
    EXPECT_TRUE(static_cast<DxfPolylineRecord&>(*empty).vertices.empty());

    DxfLineRecord line;
    // Assign copies the base fields from another record, kind included, so this line record now
    // reports the polyline kind.
    line.Assign(polyline);
    EXPECT_EQ(line.kind, kDxfPolyline);
    EXPECT_EQ(line.layer, "Layer_Line");

    DxfBlockRecord block;
    block.entities.push_back(DxfLineRecord().Clone());
    // Copying a block copies its owned entities, so renaming the copy's entity leaves the original
    // on its default layer "0".
    DxfBlockRecord blockCopy = block;
    blockCopy.entities[0]->layer = "Changed";
    EXPECT_EQ(block.entities[0]->layer, "0");
}

// Each constructor sets its kind code and defaults. For example, an arc ends at 360 degrees and an
// ellipse's end parameter is 2π.
TEST(DxfRecordsTest, KindsStartWithTheirDefaults) {
    EXPECT_EQ(DxfArcRecord().kind, 40);
    EXPECT_EQ(DxfArcRecord().endAngle, 360.0);
    EXPECT_EQ(DxfCircleRecord().kind, 80);
    EXPECT_EQ(DxfEllipseRecord().kind, 100);
    EXPECT_DOUBLE_EQ(DxfEllipseRecord().endParameter, 2.0 * 3.14159265358979323846);
    EXPECT_EQ(DxfInsertRecord().kind, 140);
    EXPECT_EQ(DxfInsertRecord().scale.z, 1.0);
    EXPECT_EQ(DxfLineRecord().kind, 170);
    EXPECT_EQ(DxfTextRecord().kind, 350);
    EXPECT_EQ(DxfTextRecord().styleName, "TextStyle1");
    EXPECT_EQ(DxfVertexRecord().kind, 390);
    const DxfLineRecord line;
    EXPECT_EQ(line.layer, "0");
    EXPECT_EQ(line.lineType, "ByLayer");
    EXPECT_EQ(line.colour, 256);
    EXPECT_EQ(line.lineWeight, -1);
}

class DxfDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name in the folder name keep separate test processes and tests from
        // sharing a folder; TearDown removes it with everything inside.
        m_folder = fs::temp_directory_path() /
                   ("dxf-drawing-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
        // The utility comes back through an out parameter; DeleteDXFUtil must reset that pointer
        // to null, which TearDown checks.
        CreateDXFUtil(&m_util);
        ASSERT_NE(m_util, nullptr);
        m_util->GetDrawing(&m_drawing);
        ASSERT_NE(m_drawing, nullptr);
        // A negative return means failure; zero or more counts as success.
        ASSERT_GE(m_drawing->Init(), 0);
    }
    void TearDown() override {
        DeleteDXFUtil(&m_util);
        EXPECT_EQ(m_util, nullptr);
        fs::remove_all(m_folder);
    }

    // Defines one line type, one layer and one text style. The dash pattern draws 25 and then
    // leaves a gap of 12.5 (written as negative), so the total is 25 + 12.5 = 37.5.
    void AddTables() {
        DxfLineTypeRecord dash;
        dash.name = "DASH2";
        dash.description = "Dash (.5x)";
        dash.elementCount = 2;
        dash.elements[0] = 25.0;
        dash.elements[1] = -12.5;
        dash.totalLength = 37.5;
        ASSERT_GE(m_drawing->AddLineType(dash), 0);
        DxfLayerRecord layer;
        layer.name = "Layer_Line";
        ASSERT_GE(m_drawing->AddLayer(layer), 0);
        DxfTextStyleRecord style;
        style.name = "TextStyle1";
        style.fontFile = "TIMES.TTF";
        ASSERT_GE(m_drawing->AddTextStyle(style), 0);
    }

    fs::path m_folder;
    IDxfUtil* m_util = nullptr;
    IDxfDrawing* m_drawing = nullptr;
};

TEST_F(DxfDrawingTest, EveryKindReadsBackInAnyLocale) {
    // The German locale uses a comma as its decimal separator, yet the same lines are expected in
    // both passes, with points such as "12.5".
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        ScopedNumericLocale numeric(locale);
        // Each pass expects exactly 7 entities and the same tables, which relies on Init clearing
        // the drawing left by the previous pass.
        ASSERT_GE(m_drawing->Init(), 0);
        AddTables();

        DxfLineRecord line;
        line.layer = "Layer_Line";
        line.lineType = "DASH2";
        line.end = {100.5, -50.25, 0.0};
        m_drawing->AddLine(line);
        DxfCircleRecord circle;
        circle.radius = 12.5;
        circle.layer = "Layer_Line";
        m_drawing->AddCircle(circle);
        DxfEllipseRecord ellipse;
        ellipse.majorAxis = {0.0, 40.0, 0.0};
        ellipse.ratio = 0.5;
        m_drawing->AddEllipse(ellipse);
        DxfArcRecord arc;
        arc.radius = 5.0;
        arc.endAngle = 90.0;
        m_drawing->AddArc(arc);
        DxfPolylineRecord polyline;
        for (double x : {0.0, 10.0, 10.0}) {
            DxfVertexRecord vertex;
            vertex.point = {x, -x / 2.0, 0.0};
            polyline.vertices.push_back(vertex);
        }
        polyline.closed = 1;
        m_drawing->AddPolyline(polyline);
        DxfTextRecord note;
        note.text = "客廳 A&B";
        note.height = 20.0;
        m_drawing->AddText(note);

        DxfBlockRecord block;
        block.name = "Block_1";
        block.basePoint = {30.0, -40.0, 0.0};
        block.entities.push_back(line.Clone());
        // The block's copy is moved to layer 0, while the model-space line stays on Layer_Line.
        block.entities.back()->layer = "0";
        m_drawing->AddBlock(block);
        DxfInsertRecord insert;
        insert.blockName = "Block_1";
        insert.point = block.basePoint;
        // Layer_Model is expected back as a layer row (7, on, thawed), and no undefined-layer line
        // may appear, so the save has to add a layer used only by an entity.
        insert.layer = "Layer_Model";  // a layer no table step defined
        m_drawing->AddInsert(insert);
        m_drawing->SetLowerExtent(0.0, -300.5, 0.0);
        m_drawing->SetUpperExtent(400.0, 0.0, 0.0);

        const fs::path file = m_folder / "plan.dxf";
        ASSERT_GE(m_drawing->Save(file), 0);
        const DxfReadBack back = ReadDxfBack(file);
        ASSERT_TRUE(back.ran);
        EXPECT_TRUE(back.Has("errors 0"));
        EXPECT_TRUE(back.Has("version AC1015"));
        // The checker reports code page ANSI_950, and "客廳 A&B" must read back unchanged through
        // that encoding.
        EXPECT_TRUE(back.Has("codepage ANSI_950"));
        EXPECT_TRUE(back.Has("ltype DASH2 37.5 25 -12.5"));
        // The font file where every reader looks for it.
        EXPECT_TRUE(back.Has("style TextStyle1 TIMES.TTF"));
        EXPECT_TRUE(back.Has("layer Layer_Line 7 on thawed"));
        EXPECT_TRUE(back.Has("layer Layer_Model 7 on thawed"));
        EXPECT_TRUE(back.Has("extmin 0 -300.5 0"));
        EXPECT_TRUE(back.Has("extmax 400 0 0"));
        EXPECT_TRUE(back.Has("entity LINE Layer_Line DASH2 "));
        EXPECT_TRUE(back.Has("entity CIRCLE Layer_Line ByLayer 12.5"));
        EXPECT_TRUE(back.Has("entity ELLIPSE 0 ByLayer 0 40 0.5"));
        EXPECT_TRUE(back.Has("entity ARC 0 ByLayer 5"));
        EXPECT_TRUE(back.Has("entity LWPOLYLINE 0 ByLayer 3 1"));
        EXPECT_TRUE(back.Has("entity TEXT 0 ByLayer 客廳 A&B"));
        EXPECT_TRUE(back.Has("entity INSERT Layer_Model ByLayer Block_1"));
        EXPECT_TRUE(back.Has("block Block_1 30 -40 1"));
        EXPECT_EQ(back.Count("undefined-layer"), 0);
        // Seven entities: line, circle, ellipse, arc, polyline, text and insert. The line held
        // inside the block is not reported as an entity line.
        EXPECT_EQ(back.Count("entity "), 7);
    }
}

// Reads raw bytes; binary mode stops any newline translation.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DxfDrawingTest, AFailedSaveLeavesTheOldFile) {
    const fs::path file = m_folder / "plan.dxf";
    { std::ofstream(file) << "old drawing"; }
    AddTables();
    DxfTextRecord note;
    // A four-byte UTF-8 character with no form in the file's text encoding, so encoding the text
    // fails.
    note.text = "no Big5 form: \xF0\x9F\x98\x80";
    m_drawing->AddText(note);
    EXPECT_LT(m_drawing->Save(file), 0);
    // The old content survives, so a failed Save does not truncate or replace the target.
    EXPECT_EQ(ReadAll(file), "old drawing");

    // A missing parent folder makes Save fail, and no folder is created.
    EXPECT_LT(m_drawing->Save(m_folder / "missing" / "plan.dxf"), 0);
    EXPECT_FALSE(fs::exists(m_folder / "missing"));
}

TEST_F(DxfDrawingTest, RejectsUnnamedTablesAndOverlongPatterns) {
    // Default records have no name, and the drawing refuses them with a negative result.
    EXPECT_LT(m_drawing->AddLayer(DxfLayerRecord{}), 0);
    EXPECT_LT(m_drawing->AddTextStyle(DxfTextStyleRecord{}), 0);
    DxfLineTypeRecord lineType;
    lineType.name = "TOO_LONG";
    // An element count one past kMaxElements is refused.
    lineType.elementCount = DxfLineTypeRecord::kMaxElements + 1;
    EXPECT_LT(m_drawing->AddLineType(lineType), 0);
}

}  // namespace
