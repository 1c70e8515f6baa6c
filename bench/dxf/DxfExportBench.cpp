// The plan's DXF export of 20,000 shapes of every kind it writes (walls,
// floors, ceilings, circles, ellipses, arcs, sectors, lines, curves,
// rectangles and text notes), against dxflib writing the same entities
// straight into a file. The ratio is what the export costs over the
// library's own writing; it should stay at most 1.5.
#include <benchmark/benchmark.h>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Interleaved.h"
#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/LogFontRecord.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/CeilingObject.h"
#include "objects/FloorObject.h"
#include "objects/WallObject.h"
#include "output/DxfPlanWriter.h"
#include "output/DxfUtil.h"
#include "platform/text/CLocale.h"
#include "platform/text/Cp950.h"

namespace {

// Laid out 200 per row at a 50-unit step, so there are 100 rows.
constexpr int kShapes = 20000;
// i % 11 picks the builder. Slots 5 and 6 both make arcs, and slot 10 falls to default. 20,000 =
// 11 × 1818 + 2, so slots 0 and 1 get 1819 shapes each and the rest 1818.
constexpr int kKinds = 11;
// Every bit set, passed as WriteEntities' mask both when capturing and when timing.
constexpr uint32_t kEverything = 0xFFFFFFFF;
// Both WriteEntities calls get the same value, so the captured entities match what the timed
// export writes.
constexpr int kCurveLevel = 3;

// After release() the unique_ptr no longer deletes the object; the scene gets the raw pointer,
// filed under the object's own type.
template <typename Object>
void Add(CDesignScene& scene, std::unique_ptr<Object> object) {
    Object* raw = object.release();
    scene.AddObjectIfAbsent(raw->GetType(), raw);
}

// Each wall, floor and ceiling gets a 15 by 300 outline at its grid point. The mesh is built from
// the outline before the plan outline is updated.
template <typename Surface>
void AddSurface(CDesignScene& scene, double x, double y) {
    auto surface = std::make_unique<Surface>();
    surface->SetOutline({{x, y}, {x, y + 300.0}, {x + 15.0, y + 300.0}, {x + 15.0, y}});
    surface->BuildMesh(1, 280.0f);
    surface->UpdatePlanOutline();
    Add(scene, std::move(surface));
}

// Each kind in turn across a grid, so that no two shapes coincide.
void FillScene(CDesignScene& scene) {
    for (int i = 0; i < kShapes; ++i) {
        // For example, i = 437 gives x = 37 × 50 = 1850, y = 2 × 50 = 100 and slot 437 − 429 = 8,
        // a curve.
        const int x = (i % 200) * 50;
        const int y = (i / 200) * 50;
        switch (i % kKinds) {
            case 0:
                AddSurface<CWallObject>(scene, x, y);
                break;
            case 1:
                AddSurface<CFloorObject>(scene, x, y);
                break;
            case 2:
                AddSurface<CCeilingObject>(scene, x, y);
                break;
            case 3: {
                auto ring = std::make_unique<C2DCircleShape>();
                ring->SetKind(C2DCircleShape::kCircle);
                ring->SetBox({x, y, x + 40, y + 40});
                // A ring with a thickness of 5 drawn outward from the outline.
                ring->SetThicknessMode(C2DShape::kOutwardOutline);
                ring->SetThickness(5);
                Add(scene, std::move(ring));
                break;
            }
            case 4: {
                auto ellipse = std::make_unique<C2DCircleShape>();
                ellipse->SetKind(C2DCircleShape::kCircle);
                ellipse->SetBox({x, y, x + 40, y + 20});
                Add(scene, std::move(ellipse));
                break;
            }
            case 5:
            case 6: {
                auto arc = std::make_unique<C2DCircleShape>();
                // Centre (x, y), radius 20, from a point due east to a point 20 units below in y.
                // Slot 5 makes an arc and slot 6 a pie, both with centred outlines of thickness 4.
                arc->SetArc({double(x), double(y)}, 20, {x + 20, y}, {x, y - 20});
                arc->SetKind(i % kKinds == 5 ? C2DCircleShape::kArc : C2DCircleShape::kPie);
                arc->SetThicknessMode(C2DShape::kCentredOutlines);
                arc->SetThickness(4);
                Add(scene, std::move(arc));
                break;
            }
            case 7: {
                auto line = std::make_unique<C2DLineShape>();
                line->SetPoints({x, y}, {x + 40, y + 20});
                line->SetPenStyle(1);
                Add(scene, std::move(line));
                break;
            }
            case 8: {
                auto curve = std::make_unique<C2DCurveShape>();
                // Four control points, closed as a full curve.
                const std::vector<CVector2D> points = {{double(x), double(y)},
                                                       {x + 10.0, y + 40.0},
                                                       {x + 30.0, y + 40.0},
                                                       {x + 40.0, double(y)}};
                curve->SetControlPoints(points);
                curve->SetCloseMode(C2DCurveShape::kClosedFullCurve);
                Add(scene, std::move(curve));
                break;
            }
            case 9: {
                auto rect = std::make_unique<C2DRectShape>();
                rect->SetRect({x, y, x + 40, y + 30});
                Add(scene, std::move(rect));
                break;
            }
            default: {
                auto note = std::make_unique<C2DTextShape>();
                note->SetAnchors({double(x), double(-y)}, {x + 40.0, double(-y)});
                // Non-ASCII text, so every note passes through the export's text encoding, and the
                // captured copy through Utf8ToCp950 in AddText.
                note->SetText("客廳");
                LogFontRecord font;
                font.height = -20;
                note->SetFont(font);
                Add(scene, std::move(note));
                break;
            }
        }
    }
}

// Keeps what the plan writer hands over, so that the baseline writes the
// very same tables and entities.
class CapturedDrawing final : public IDxfDrawing {
public:
    void Release() override {}
    int Init() override { return 0; }
    int AddLayer(const DxfLayerRecord& layer) override {
        layers.push_back(layer);
        return 0;
    }
    int AddLineType(const DxfLineTypeRecord& lineType) override {
        lineTypes.push_back(lineType);
        return 0;
    }
    int AddTextStyle(const DxfTextStyleRecord& style) override {
        styles.push_back(style);
        return 0;
    }
    void AddBlock(const DxfBlockRecord&) override {}
    void AddArc(const DxfArcRecord& arc) override { entities.push_back(arc.Clone()); }
    void AddCircle(const DxfCircleRecord& circle) override { entities.push_back(circle.Clone()); }
    void AddEllipse(const DxfEllipseRecord& ellipse) override {
        entities.push_back(ellipse.Clone());
    }
    void AddInsert(const DxfInsertRecord& insert) override { entities.push_back(insert.Clone()); }
    void AddLine(const DxfLineRecord& line) override { entities.push_back(line.Clone()); }
    void AddPolyline(const DxfPolylineRecord& polyline) override {
        entities.push_back(polyline.Clone());
    }
    void AddText(const DxfTextRecord& text) override {
        auto copy = std::make_unique<DxfTextRecord>(text);
        // The baseline gets its text already in the file's encoding.
        copy->text = text::Utf8ToCp950(text.text).value_or(std::string());
        entities.push_back(std::move(copy));
    }
    void SetLowerExtent(double, double, double) override {}
    void SetUpperExtent(double, double, double) override {}
    int Save(const std::filesystem::path&) override { return -1; }

    std::vector<DxfLayerRecord> layers;
    std::vector<DxfLineTypeRecord> lineTypes;
    std::vector<DxfTextStyleRecord> styles;
    // Each entity is a clone owned here, so the records outlive the writer that handed them over.
    std::vector<std::unique_ptr<DxfEntityRecord>> entities;
};

// One attribute set per entity is built from its layer, colour, weight, line type and scale. The
// record is cast by its kind field, so the kind must name the record's real type. Any kind not
// listed below writes nothing.
void WriteEntity(DL_Dxf& dxf, DL_WriterA& dw, const DxfEntityRecord& entity) {
    const DL_Attributes attributes(entity.layer, entity.colour, entity.lineWeight, entity.lineType,
                                   entity.lineTypeScale);
    switch (entity.kind) {
        case kDxfArc: {
            const auto& a = static_cast<const DxfArcRecord&>(entity);
            dxf.writeArc(
                dw,
                DL_ArcData(a.centre.x, a.centre.y, a.centre.z, a.radius, a.startAngle, a.endAngle),
                attributes);
            break;
        }
        case kDxfCircle: {
            const auto& c = static_cast<const DxfCircleRecord&>(entity);
            dxf.writeCircle(dw, DL_CircleData(c.centre.x, c.centre.y, c.centre.z, c.radius),
                            attributes);
            break;
        }
        case kDxfEllipse: {
            const auto& e = static_cast<const DxfEllipseRecord&>(entity);
            dxf.writeEllipse(
                dw,
                DL_EllipseData(e.centre.x, e.centre.y, e.centre.z, e.majorAxis.x, e.majorAxis.y,
                               e.majorAxis.z, e.ratio, e.startParameter, e.endParameter),
                attributes);
            break;
        }
        case kDxfLine: {
            const auto& l = static_cast<const DxfLineRecord&>(entity);
            dxf.writeLine(dw,
                          DL_LineData(l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z),
                          attributes);
            break;
        }
        case kDxfPolyline: {
            const auto& p = static_cast<const DxfPolylineRecord&>(entity);
            // dxflib needs this order: the header with the vertex count, each vertex, then the
            // end. A closed square gives a count of 4, four vertices and one end.
            dxf.writePolyline(dw,
                              DL_PolylineData(static_cast<int>(p.vertices.size()), 0, 0, p.closed),
                              attributes);
            for (const DxfVertexRecord& v : p.vertices)
                dxf.writeVertex(dw, DL_VertexData(v.point.x, v.point.y, v.point.z));
            dxf.writePolylineEnd(dw);
            break;
        }
        case kDxfText: {
            const auto& t = static_cast<const DxfTextRecord&>(entity);
            dxf.writeText(
                dw,
                DL_TextData(t.firstAnchor.x, t.firstAnchor.y, t.firstAnchor.z, t.secondAnchor.x,
                            t.secondAnchor.y, t.secondAnchor.z, t.height, t.widthFactor, 0, 0,
                            t.justification, t.text, t.styleName, t.rotation),
                attributes);
            break;
        }
        default:
            break;
    }
}

// The whole file as dxflib writes it: header, tables, blocks, entities.
bool WriteRaw(const CapturedDrawing& drawing, const std::string& file) {
    // Under the C locale, dxfReal writes a decimal point whatever the user's locale, as the
    // export's file must have.
    text::CScopedCLocale cLocale;
    DL_Dxf dxf;
    // out() returns null when the file cannot be opened; in that case nothing is written and the
    // caller's ok turns false.
    std::unique_ptr<DL_WriterA> dw(dxf.out(file.c_str(), DL_VERSION_2000));
    if (!dw)
        return false;
    dxf.writeHeader(*dw);
    // Declares code page 950, the encoding AddText converted the notes into.
    dw->dxfString(9, "$DWGCODEPAGE");
    dw->dxfString(3, "ANSI_950");
    // The same extents the timed export sets through SetLowerExtent and SetUpperExtent.
    for (const auto& [name, x, y] : {std::tuple{"$EXTMIN", 0.0, -480.0}, {"$EXTMAX", 640.0, 0.0}}) {
        dw->dxfString(9, name);
        dw->dxfReal(10, x);
        dw->dxfReal(20, y);
        dw->dxfReal(30, 0.0);
    }
    dw->sectionEnd();
    dw->sectionTables();
    dxf.writeVPort(*dw);
    // Each table is opened with its record count, filled with the captured records, then closed.
    dw->tableLinetypes(static_cast<int>(drawing.lineTypes.size()));
    for (const DxfLineTypeRecord& l : drawing.lineTypes) {
        // dxflib takes the pattern through a non-const pointer; it only reads it.
        dxf.writeLinetype(
            *dw,
            DL_LinetypeData(l.name, l.description, 0, l.elementCount, l.totalLength,
                            l.elementCount > 0 ? const_cast<double*>(l.elements.data()) : nullptr));
    }
    dw->tableEnd();
    dw->tableLayers(static_cast<int>(drawing.layers.size()));
    for (const DxfLayerRecord& l : drawing.layers) {
        dxf.writeLayer(*dw, DL_LayerData(l.name, 0),
                       DL_Attributes("", l.colour, l.lineWeight, l.lineType, 1.0));
    }
    dw->tableEnd();
    dw->tableStyle(static_cast<int>(drawing.styles.size()));
    for (const DxfTextStyleRecord& s : drawing.styles) {
        dxf.writeStyle(*dw, DL_StyleData(s.name, s.flags, s.values[0], s.values[1], s.values[3], 0,
                                         s.values[2], s.fontFile, s.bigFontFile));
    }
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dxf.writeDimStyle(*dw, 2.5, 0.625, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(*dw);
    dw->tableEnd();
    dw->sectionEnd();
    dw->sectionBlocks();
    // The three standard blocks, each with an empty body.
    for (const char* own : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(*dw, DL_BlockData(own, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, own);
    }
    dw->sectionEnd();
    dw->sectionEntities();
    for (const auto& entity : drawing.entities)
        WriteEntity(dxf, *dw, *entity);
    // The entities go out in the order the plan writer handed them over.
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
    return true;
}

void BM_PlanExportOverDxflib(benchmark::State& state) {
    CHousDoc doc;
    CDesignScene scene;
    scene.SetDocument(&doc);
    // The scene is built once, outside the timing, and both writers read it.
    FillScene(scene);

    CapturedDrawing captured;
    CDxfPlanWriter capture(captured);
    // Captured once, untimed, so the baseline writes the same tables and entities as each timed
    // export.
    capture.WriteTables();
    capture.WriteEntities(scene, kEverything, kCurveLevel);

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // Named after the process id, so runs at the same time do not write over each other's files.
    const std::filesystem::path exported = folder / ("bench-dxf-" + std::to_string(getpid()));
    const std::string raw = exported.string() + "-raw.dxf";

    IDxfUtil* util = nullptr;
    // One drawing serves every iteration: Init before each export and Release after it.
    CreateDXFUtil(&util);
    IDxfDrawing* drawing = nullptr;
    util->GetDrawing(&drawing);
    bool ok = true;
    // Once ok is false, the && skips every later WriteTables, Save and WriteRaw call, so a failure
    // stays recorded and is reported after the loop.
    const double ratio = bench::RunInterleaved(
                             state,
                             [&] {
                                 // What the export does once the user has named the file.
                                 drawing->Init();
                                 CDxfPlanWriter writer(*drawing);
                                 ok = ok && writer.WriteTables() >= 0;
                                 writer.WriteEntities(scene, kEverything, kCurveLevel);
                                 drawing->SetLowerExtent(0.0, -480.0, 0.0);
                                 drawing->SetUpperExtent(640.0, 0.0, 0.0);
                                 ok = ok && drawing->Save(exported.string() + ".dxf") >= 0;
                                 drawing->Release();
                             },
                             [&] { ok = ok && WriteRaw(captured, raw); })
                             .Report(state, "export", "dxflib");
    // The export must take at most 1.5 times dxflib's time.
    bench::ReportRatio("DXF export of 20,000 shapes", ratio, bench::AtMost(1.5));
    // The entity count and both file sizes are reported next to the times, so the two outputs can
    // be compared.
    state.counters["entities"] = static_cast<double>(captured.entities.size());
    state.counters["bytes_export"] =
        static_cast<double>(std::filesystem::file_size(exported.string() + ".dxf"));
    state.counters["bytes_dxflib"] = static_cast<double>(std::filesystem::file_size(raw));
    // The files are removed only after their sizes have been read.
    DeleteDXFUtil(&util);
    std::filesystem::remove(exported.string() + ".dxf");
    std::filesystem::remove(raw);
    if (!ok)
        state.SkipWithError("a file could not be written");
}

// Five seconds of real time, since each iteration writes two whole files.
BENCHMARK(BM_PlanExportOverDxflib)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
