/*
 * Keeps in memory every record added to a DXF drawing and, on Save, writes them through dxflib as
 * an R2000 ASCII file in this order: the header with code page and extents, then the tables, the
 * blocks and the entities. Layer and line-type tables are filled out with plain records for any
 * names the entities use without defining them, and names are compared case-insensitively. Every
 * text is converted to CP950 as it is written, and one failed conversion fails the save. Save
 * writes to a scratch file, checks that it ends in the EOF group, and only then replaces the
 * target atomically. CDxfUtil owns the single drawing, and CreateDXFUtil and DeleteDXFUtil create
 * and free it on the heap.
 */
#include "output/DxfUtil.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/ScratchFile.h"
#include "platform/fs/ScratchNames.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/CLocale.h"
#include "platform/text/Cp950.h"

namespace {

// Layer and line-type names are case-insensitive in a drawing.
std::string Folded(const std::string& name) {
    return text::AsciiToLower(name);
}

// Texts go into the file as CP950; the first text without that form fails
// the save rather than writing a damaged string.
class Cp950Texts {
public:
    // A failed conversion returns an empty string so that writing can go on; the flag is read
    // once, at the end of WriteTo, and Save then discards the finished file.
    std::string operator()(const std::string& utf8) {
        std::optional<std::string> bytes = text::Utf8ToCp950(utf8);
        if (!bytes) {
            m_failed = true;
            return {};
        }
        return *bytes;
    }
    bool Failed() const { return m_failed; }

private:
    bool m_failed = false;
};

class CDxfDrawing final : public IDxfDrawing {
public:
    // Resets the extents to the origin along with the records, so the next export starts from
    // nothing.
    void Release() override {
        m_layers.clear();
        m_lineTypes.clear();
        m_styles.clear();
        m_blocks.clear();
        m_entities.clear();
        m_lower = {};
        m_upper = {};
    }
    // Nothing can fail here, so the result is always 0.
    int Init() override {
        Release();
        return 0;
    }
    // Only an empty name is refused. Duplicates are kept here, and AllLayers later drops every one
    // after the first.
    int AddLayer(const DxfLayerRecord& layer) override {
        if (layer.name.empty())
            return -1;
        m_layers.push_back(layer);
        return 0;
    }
    // WriteTables copies elementCount values out of the fixed array, so the count must lie in
    // 0..kMaxElements.
    int AddLineType(const DxfLineTypeRecord& lineType) override {
        if (lineType.name.empty() || lineType.elementCount < 0 ||
            lineType.elementCount > DxfLineTypeRecord::kMaxElements)
            return -1;
        m_lineTypes.push_back(lineType);
        return 0;
    }
    int AddTextStyle(const DxfTextStyleRecord& style) override {
        if (style.name.empty())
            return -1;
        m_styles.push_back(style);
        return 0;
    }
    // The copy constructor of DxfBlockRecord clones each entity, so the caller keeps its own
    // block.
    void AddBlock(const DxfBlockRecord& block) override { m_blocks.push_back(block); }
    // Each clone keeps its concrete type and its kind, which WriteEntity switches on; the vector
    // owns the clones and keeps them in the order they were added, which is the order they are
    // written in.
    void AddArc(const DxfArcRecord& arc) override { m_entities.push_back(arc.Clone()); }
    void AddCircle(const DxfCircleRecord& circle) override { m_entities.push_back(circle.Clone()); }
    void AddEllipse(const DxfEllipseRecord& ellipse) override {
        m_entities.push_back(ellipse.Clone());
    }
    void AddInsert(const DxfInsertRecord& insert) override { m_entities.push_back(insert.Clone()); }
    void AddLine(const DxfLineRecord& line) override { m_entities.push_back(line.Clone()); }
    void AddPolyline(const DxfPolylineRecord& polyline) override {
        m_entities.push_back(polyline.Clone());
    }
    void AddText(const DxfTextRecord& text) override { m_entities.push_back(text.Clone()); }
    // These values go into $EXTMIN and $EXTMAX exactly as given; they are not checked against the
    // entities.
    void SetLowerExtent(double x, double y, double z) override { m_lower = {x, y, z}; }
    void SetUpperExtent(double x, double y, double z) override { m_upper = {x, y, z}; }
    int Save(const std::filesystem::path& path) override;

private:
    bool WriteTo(const std::string& file);
    void WriteHeader(DL_Dxf& dxf, DL_WriterA& dw);
    void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, Cp950Texts& cp950);
    void WriteEntity(DL_Dxf& dxf, DL_WriterA& dw, const DxfEntityRecord& entity, Cp950Texts& cp950);
    std::vector<DxfLayerRecord> AllLayers() const;
    std::vector<DxfLineTypeRecord> AllLineTypes() const;

    std::vector<DxfLayerRecord> m_layers;
    std::vector<DxfLineTypeRecord> m_lineTypes;
    std::vector<DxfTextStyleRecord> m_styles;
    std::vector<DxfBlockRecord> m_blocks;
    // Top-level entities only; those of a block live in its DxfBlockRecord.
    std::vector<std::unique_ptr<DxfEntityRecord>> m_entities;
    DxfPoint m_lower;
    DxfPoint m_upper;
};

// The added layers, then a plain one for every layer an entity or block
// names without defining it, so that every reader finds each layer.
std::vector<DxfLayerRecord> CDxfDrawing::AllLayers() const {
    // Layer 0 is defined first, so an added layer named 0 (in any case) is skipped and the default
    // record is written for it. Between added layers, "Walls" followed by "WALLS" keeps only
    // "Walls". An undefined name used by a block or entity gets a default record: Continuous,
    // colour 7, shown.
    std::vector<DxfLayerRecord> layers;
    std::set<std::string> known;
    // The set holds folded names, so a name that differs only in case counts as already defined.
    auto define = [&](const std::string& name) {
        if (!known.insert(Folded(name)).second)
            return;
        DxfLayerRecord layer;
        layer.name = name;
        layers.push_back(layer);
    };
    define("0");
    for (const DxfLayerRecord& layer : m_layers) {
        if (known.insert(Folded(layer.name)).second)
            layers.push_back(layer);
    }
    for (const DxfBlockRecord& block : m_blocks) {
        define(block.layer);
        for (const auto& entity : block.entities)
            define(entity->layer);
    }
    for (const auto& entity : m_entities)
        define(entity->layer);
    return layers;
}

// Likewise for line types; ByBlock and ByLayer are the drawing's own.
std::vector<DxfLineTypeRecord> CDxfDrawing::AllLineTypes() const {
    // An added line type named ByLayer or ByBlock, in any case, is skipped. Names that are used
    // but not defined, such as a layer's default Continuous, get a record with no elements, which
    // draws a solid line.
    std::vector<DxfLineTypeRecord> lineTypes;
    std::set<std::string> known;
    auto define = [&](const std::string& name) {
        if (!known.insert(Folded(name)).second)
            return;
        DxfLineTypeRecord lineType;
        lineType.name = name;
        lineTypes.push_back(lineType);
    };
    define("ByBlock");
    define("ByLayer");
    for (const DxfLineTypeRecord& lineType : m_lineTypes) {
        if (known.insert(Folded(lineType.name)).second)
            lineTypes.push_back(lineType);
    }
    for (const DxfLayerRecord& layer : m_layers)
        define(layer.lineType);
    for (const DxfBlockRecord& block : m_blocks) {
        for (const auto& entity : block.entities)
            define(entity->lineType);
    }
    for (const auto& entity : m_entities)
        define(entity->lineType);
    return lineTypes;
}

// dxf.writeHeader opens the header section, and the variables written after it are appended before
// it closes. ANSI_950 declares the same code page that Cp950Texts produces.
void CDxfDrawing::WriteHeader(DL_Dxf& dxf, DL_WriterA& dw) {
    dxf.writeHeader(dw);
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, "ANSI_950");
    dw.dxfString(9, "$EXTMIN");
    dw.dxfReal(10, m_lower.x);
    dw.dxfReal(20, m_lower.y);
    dw.dxfReal(30, m_lower.z);
    dw.dxfString(9, "$EXTMAX");
    dw.dxfReal(10, m_upper.x);
    dw.dxfReal(20, m_upper.y);
    dw.dxfReal(30, m_upper.z);
    dw.sectionEnd();
}

// dxflib puts an R2000 text style's font only into extended data, leaving
// group 3 empty, where a strict reader then finds no font: the record is
// written here with the font file in group 3 as the format has it.
void WriteTextStyle(DL_WriterA& dw, const DxfTextStyleRecord& style, Cp950Texts& cp950) {
    // The group order is 40 for values[0], 41 for values[1], 50 for values[3] and 42 for
    // values[2], so the array's order is not the file's; the generation flags in group 71 are
    // always 0.
    dw.dxfString(0, "STYLE");
    dw.handle();
    dw.dxfString(100, "AcDbSymbolTableRecord");
    dw.dxfString(100, "AcDbTextStyleTableRecord");
    dw.dxfString(2, cp950(style.name));
    dw.dxfInt(70, style.flags);
    // Fixed height, width factor, oblique angle, generation flags, last height.
    dw.dxfReal(40, style.values[0]);
    dw.dxfReal(41, style.values[1]);
    dw.dxfReal(50, style.values[3]);
    dw.dxfInt(71, 0);
    dw.dxfReal(42, style.values[2]);
    dw.dxfString(3, cp950(style.fontFile));
    dw.dxfString(4, cp950(style.bigFontFile));
}

void CDxfDrawing::WriteTables(DL_Dxf& dxf, DL_WriterA& dw, Cp950Texts& cp950) {
    // Tables go in a fixed sequence: viewport, line types, layers, text styles, view, UCS,
    // application ids, dimension style, block records. Every count written before a table matches
    // the number of records that follow it.
    dw.sectionTables();
    dxf.writeVPort(dw);

    const std::vector<DxfLineTypeRecord> lineTypes = AllLineTypes();
    dw.tableLinetypes(static_cast<int>(lineTypes.size()));
    for (const DxfLineTypeRecord& lineType : lineTypes) {
        // Only the first elementCount entries are used, and an empty pattern such as that of
        // ByLayer is passed as null.
        std::vector<double> pattern(lineType.elements.begin(),
                                    lineType.elements.begin() + lineType.elementCount);
        dxf.writeLinetype(dw, DL_LinetypeData(cp950(lineType.name), cp950(lineType.description), 0,
                                              lineType.elementCount, lineType.totalLength,
                                              pattern.empty() ? nullptr : pattern.data()));
    }
    dw.tableEnd();

    const std::vector<DxfLayerRecord> layers = AllLayers();
    dw.tableLayers(static_cast<int>(layers.size()));
    // Only bit 1 counts: flag 1 or 3 writes the layer on, and 0 or 2 writes it off.
    for (const DxfLayerRecord& layer : layers) {
        // Flag bit 1 shows the layer; a hidden one is written switched off.
        dxf.writeLayer(
            dw, DL_LayerData(cp950(layer.name), 0, (layer.flag & 1) == 0),
            DL_Attributes("", layer.colour, layer.lineWeight, cp950(layer.lineType), 1.0));
    }
    dw.tableEnd();

    dw.tableStyle(static_cast<int>(m_styles.size()));
    for (const DxfTextStyleRecord& style : m_styles) {
        WriteTextStyle(dw, style, cp950);
    }
    dw.tableEnd();

    dxf.writeView(dw);
    dxf.writeUcs(dw);
    // The count of 1 matches the single ACAD id written next.
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 2.5, 0.625, 0.625, 0.625, 2.5);
    // The default block records come first, then one per added block, so that each block written
    // in the BLOCKS section has its record.
    dxf.writeBlockRecord(dw);
    for (const DxfBlockRecord& block : m_blocks)
        dxf.writeBlockRecord(dw, cp950(block.name));
    dw.tableEnd();
    dw.sectionEnd();
}

// Layer and line-type names are converted the same way as the table names, so the encoded
// references match.
DL_Attributes AttributesOf(const DxfEntityRecord& entity, Cp950Texts& cp950) {
    return DL_Attributes(cp950(entity.layer), entity.colour, entity.lineWeight,
                         cp950(entity.lineType), entity.lineTypeScale);
}

// The static_cast is correct only because each record's constructor fixes its own kind. Any other
// kind, such as kDxfVertex standing alone, writes nothing.
void CDxfDrawing::WriteEntity(DL_Dxf& dxf, DL_WriterA& dw, const DxfEntityRecord& entity,
                              Cp950Texts& cp950) {
    const DL_Attributes attributes = AttributesOf(entity, cp950);
    switch (entity.kind) {
        case kDxfArc: {
            const auto& arc = static_cast<const DxfArcRecord&>(entity);
            dxf.writeArc(dw,
                         DL_ArcData(arc.centre.x, arc.centre.y, arc.centre.z, arc.radius,
                                    arc.startAngle, arc.endAngle),
                         attributes);
            break;
        }
        case kDxfCircle: {
            const auto& circle = static_cast<const DxfCircleRecord&>(entity);
            dxf.writeCircle(
                dw, DL_CircleData(circle.centre.x, circle.centre.y, circle.centre.z, circle.radius),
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
        case kDxfInsert: {
            const auto& insert = static_cast<const DxfInsertRecord&>(entity);
            dxf.writeInsert(dw,
                            DL_InsertData(cp950(insert.blockName), insert.point.x, insert.point.y,
                                          insert.point.z, insert.scale.x, insert.scale.y,
                                          insert.scale.z, insert.rotation, insert.columns,
                                          insert.rows, insert.columnSpacing, insert.rowSpacing),
                            attributes);
            break;
        }
        case kDxfLine: {
            const auto& line = static_cast<const DxfLineRecord&>(entity);
            dxf.writeLine(dw,
                          DL_LineData(line.start.x, line.start.y, line.start.z, line.end.x,
                                      line.end.y, line.end.z),
                          attributes);
            break;
        }
        case kDxfPolyline: {
            const auto& polyline = static_cast<const DxfPolylineRecord&>(entity);
            dxf.writePolyline(dw,
                              DL_PolylineData(static_cast<int>(polyline.vertices.size()), 0, 0,
                                              polyline.closed == 1 ? 1 : 0),
                              attributes);
            for (const DxfVertexRecord& vertex : polyline.vertices) {
                // Only the point of each vertex is written; the vertex's own flags and header are
                // not used.
                dxf.writeVertex(dw, DL_VertexData(vertex.point.x, vertex.point.y, vertex.point.z));
            }
            dxf.writePolylineEnd(dw);
            break;
        }
        case kDxfText: {
            const auto& t = static_cast<const DxfTextRecord&>(entity);
            // The justification is the vertical alignment (3: the top) of a
            // left-aligned text, anchored at the second point.
            dxf.writeText(
                dw,
                DL_TextData(t.firstAnchor.x, t.firstAnchor.y, t.firstAnchor.z, t.secondAnchor.x,
                            t.secondAnchor.y, t.secondAnchor.z, t.height, t.widthFactor, 0, 0,
                            t.justification, cp950(t.text), cp950(t.styleName), t.rotation),
                attributes);
            break;
        }
        default:
            break;
    }
}

// The C locale keeps the decimal point a dot, so 1.5 is never printed as "1,5". dxf.out returns
// null when the file cannot be opened, and WriteTo then fails before anything is written.
bool CDxfDrawing::WriteTo(const std::string& file) {
    // dxflib prints numbers in the process locale.
    text::CScopedCLocale cLocale;
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(file.c_str(), DL_VERSION_2000));
    if (!dw)
        return false;
    Cp950Texts cp950;
    WriteHeader(dxf, *dw);
    WriteTables(dxf, *dw, cp950);

    dw->sectionBlocks();
    // The model and paper space blocks are written empty in every file, ahead of the added blocks.
    for (const char* own : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(*dw, DL_BlockData(own, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, own);
    }
    for (const DxfBlockRecord& block : m_blocks) {
        const std::string name = cp950(block.name);
        dxf.writeBlock(
            *dw, DL_BlockData(name, 0, block.basePoint.x, block.basePoint.y, block.basePoint.z));
        for (const auto& entity : block.entities)
            WriteEntity(dxf, *dw, *entity, cp950);
        dxf.writeEndBlock(*dw, name);
    }
    dw->sectionEnd();

    dw->sectionEntities();
    for (const auto& entity : m_entities)
        WriteEntity(dxf, *dw, *entity, cp950);
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
    // The file has been fully written by this point, but any text that failed to convert makes it
    // a failure, so Save leaves the target untouched.
    return !cp950.Failed();
}

// dxflib writes to a path and reports no write error, so it writes a
// scratch file; only a complete one replaces the target, atomically.
int CDxfDrawing::Save(const std::filesystem::path& path) {
    // A scratch file with an empty path, or a failed write, ends the save before the target is
    // touched.
    pfs::ScratchFile scratch(pfs::scratch_names::kDxf);
    if (scratch.Path().empty() || !WriteTo(scratch.Path()))
        return -1;
    std::ifstream in(scratch.Path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "  0" followed by "EOF" is the last group dxfEOF writes, so a file cut short lacks this
    // ending and is rejected.
    constexpr std::string_view kEnd = "\n  0\nEOF\n";
    if (in.bad() || bytes.size() < kEnd.size() ||
        bytes.compare(bytes.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
        return -1;
    // The target is replaced only by these verified bytes; any failure returns -1.
    return pfs::WriteFileAtomically(path, bytes) ? 0 : -1;
}

class CDxfUtil final : public IDxfUtil {
public:
    // Always hands out the member drawing; a null out-pointer is ignored.
    void GetDrawing(IDxfDrawing** drawing) override {
        if (drawing)
            *drawing = &m_drawing;
    }

private:
    // The drawing lives exactly as long as the utility, so a pointer taken from GetDrawing must
    // not be used after DeleteDXFUtil.
    CDxfDrawing m_drawing;
};

}  // namespace

// A null out-pointer is ignored, and nothing is allocated.
void CreateDXFUtil(IDxfUtil** util) {
    if (util)
        *util = new CDxfUtil;
}

// A null util is ignored; deleting a null *util does nothing, and *util is cleared in either case.
void DeleteDXFUtil(IDxfUtil** util) {
    if (!util)
        return;
    delete *util;
    *util = nullptr;
}
