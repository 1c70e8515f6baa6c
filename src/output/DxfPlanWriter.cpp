/*
 * Turns the plan of the current floor into DXF records on the drawing it was given. WriteTables
 * comes first, defining the line types the pen styles map to, the layers and a text style.
 * WriteEntities then goes through the scene's object lists type by type, each gated by a bit of
 * the display mask and by the object being on the current floor. Surface outlines, curves and
 * rectangles go out as polylines, line shapes as lines, circles and arcs as their DXF kinds, notes
 * as text, and furniture, lights, symbols and 3D text as numbered blocks, each with an insert.
 */
#include "output/DxfPlanWriter.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "document/DesignScene.h"
#include "foundation/TextFormat.h"
#include "foundation/Vector2D.h"
#include "objects/2DCircleShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DNoteShape.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Display-mask bits of the plan's layers.
constexpr uint32_t kFurnitureBit = 0x1;
constexpr uint32_t kWallsBit = 0x2;
constexpr uint32_t kText3DBit = 0x8;
constexpr uint32_t kFloorsBit = 0x20;
constexpr uint32_t kCeilingsBit = 0x40;
constexpr uint32_t kShapesBit = 0x80;
constexpr uint32_t kTextNotesBit = 0x2000;
constexpr uint32_t kDxfSymbolsBit = 0x4000;
constexpr uint32_t kLightsBit = 0x40000;

constexpr const char* kLineLayer = "Layer_Line";
constexpr const char* kModelLayer = "Layer_Model";
constexpr const char* kShapeLayer = "Layer_Shape";

// Plan y grows downwards and drawing y upwards, so (100, 40) becomes (100, -40, 0).
DxfPoint ToDrawing(double x, double y) {
    return {x, -y, 0.0};
}

DxfLineRecord MakeLine(const DxfPoint& start, const DxfPoint& end) {
    DxfLineRecord line;
    line.start = start;
    line.end = end;
    return line;
}

// A point on a circle in drawing coordinates, at a counter-clockwise angle.
DxfPoint OnCircle(const DxfPoint& centre, double radius, double degrees) {
    // Degrees to radians; 90 degrees at radius 10 about (0, 0) gives (0, 10), up to rounding.
    const double a = degrees * std::numbers::pi / 180.0;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0.0};
}

// The counter-clockwise angle of a stored point about the centre, as the
// drawing (y up) sees it.
double DrawingAngle(const CVector2D& centre, POINT point) {
    return CVector2D(point.x - centre.x, point.y - centre.y).GetPositiveAngleDegrees();
}

// Dashes are positive, gaps negative and 0 a dot, and total is the sum of their sizes, e.g. 25 +
// 12.5 = 37.5 for DASH2.
struct LineTypeDefinition {
    const char* name;
    const char* description;
    std::vector<double> elements;
    double total;
};

// The second outline of a thickness mode: inward by the thickness in mode
// 1, outward in modes 2 and 5; 0 when there is none.
double RingOffset(const C2DShape& shape) {
    switch (shape.GetThicknessMode()) {
        case C2DShape::kInwardOutline:
            return -shape.GetThickness();
        case C2DShape::kOutwardOutline:
        case C2DShape::kCentredOutlines:
            return shape.GetThickness();
        default:
            return 0.0;
    }
}

// The three modes for which RingOffset gives the thickness rather than 0.
bool HasRing(const C2DShape& shape) {
    const int32_t mode = shape.GetThicknessMode();
    return mode == C2DShape::kInwardOutline || mode == C2DShape::kOutwardOutline ||
           mode == C2DShape::kCentredOutlines;
}

}  // namespace

// Pen styles 1 to 4 pick the dashed types WriteTables defines; every other style is drawn solid.
const char* CDxfPlanWriter::LineTypeOfPenStyle(int32_t penStyle) {
    switch (penStyle) {
        case 1:
            return "DASH2";
        case 2:
            return "DOT2";
        case 3:
            return "DASHDOT2";
        case 4:
            return "DASHDOTDOT2";
        default:
            return "Continuous";
    }
}

// Returns -1 at the first record the drawing refuses, with the earlier ones already added; returns
// 0 once all line types, layers and the text style are in.
int CDxfPlanWriter::WriteTables() {
    const LineTypeDefinition lineTypes[] = {
        {"Continuous", "Solid line", {}, 0.0},
        {"DASH2", "Dash (.5x) _ _._._._._._._._._._._._._._.", {25.0, -12.5}, 37.5},
        {"DOT2", "dot (15x) ", {0.0, -15.0}, 15.0},
        {"DASHDOT2",
         "Dash dot (.5x) _._._._._._._._._._._._._._._.",
         {25.0, -12.5, 0.0, -12.5},
         50.0},
        {"DASHDOTDOT2",
         "Dash dot dot(.5x) _.._.._.._.._.._",
         {25.0, -12.5, 0.0, -12.5, 0.0, -12.5},
         62.5},
    };
    for (const LineTypeDefinition& lineType : lineTypes) {
        DxfLineTypeRecord record;
        record.name = lineType.name;
        record.description = lineType.description;
        record.elementCount = static_cast<int32_t>(lineType.elements.size());
        std::copy(lineType.elements.begin(), lineType.elements.end(), record.elements.begin());
        record.totalLength = lineType.total;
        if (m_drawing.AddLineType(record) < 0)
            return -1;
    }
    // Pairs of layer name and DXF colour index.
    const std::pair<const char*, int32_t> layers[] = {
        {"Layer_Line", 7},  {"Layer_Ceiling", 1},    {"Layer_Wall", 7},
        {"Layer_Floor", 7}, {"Layer_TextMarker", 7},
    };
    for (const auto& [name, colour] : layers) {
        DxfLayerRecord record;
        record.name = name;
        record.colour = colour;
        if (m_drawing.AddLayer(record) < 0)
            return -1;
    }
    DxfTextStyleRecord style;
    style.name = "TextStyle1";
    style.fontFile = "TIMES.TTF";
    return m_drawing.AddTextStyle(style) < 0 ? -1 : 0;
}

void CDxfPlanWriter::WriteEntities(const CDesignScene& scene, uint32_t displayMask,
                                   int curveLevel) {
    auto objects = [&scene](int type) -> const std::vector<CDesignObject*>& {
        return scene.GetObjectList(type);
    };
    auto onFloor = [&scene](const CDesignObject* object) {
        return scene.IsOnCurrentFloor(*object);
    };

    // Walls, floors and ceilings go out in that order, each only when its own bit is set; the
    // outer test skips all three when none is.
    if ((displayMask & (kWallsBit | kFloorsBit | kCeilingsBit)) != 0) {
        const std::pair<uint32_t, int> surfaces[] = {{kWallsBit, kWallObjectType},
                                                     {kFloorsBit, kFloorObjectType},
                                                     {kCeilingsBit, kCeilingObjectType}};
        for (const auto& [bit, type] : surfaces) {
            if ((displayMask & bit) == 0)
                continue;
            for (const CDesignObject* object : objects(type)) {
                if (onFloor(object))
                    WriteSurfaceOutline(static_cast<const C3DObject&>(*object));
            }
        }
    }
    if ((displayMask & kFurnitureBit) != 0) {
        // Furniture is drawn once, either as its plan icon's symbol or as its own outline. Icons
        // count when the owning model shows its symbol but not its outline, models when they show
        // both, and an icon whose owner is not a C3DObject is skipped.
        for (const CDesignObject* object : objects(kModelIconShapeType)) {
            const auto& icon = static_cast<const C2DPictureShape&>(*object);
            const auto* model = dynamic_cast<const C3DObject*>(icon.GetOwnerObject());
            if (onFloor(object) && model != nullptr && model->GetPlanSymbolShown() != 0 &&
                model->GetPlanOutlineShown() == 0) {
                WriteSymbolBlock(icon, kModelLayer);
            }
        }
        for (const CDesignObject* object : objects(kModelObjectType)) {
            const auto& model = static_cast<const C3DObject&>(*object);
            if (onFloor(object) && model.GetPlanSymbolShown() != 0 &&
                model.GetPlanOutlineShown() != 0) {
                WriteOutlineBlock(model, kModelLayer);
            }
        }
    }
    // Light icons need only be on the current floor; no owner flags are checked.
    if ((displayMask & kLightsBit) != 0) {
        for (const CDesignObject* object : objects(kLightIconShapeType)) {
            if (onFloor(object))
                WriteSymbolBlock(static_cast<const C2DPictureShape&>(*object), kModelLayer);
        }
    }
    // The curve level is passed on to the outline points of curves and rectangles.
    if ((displayMask & kShapesBit) != 0)
        WriteShapes(scene, curveLevel);
    if ((displayMask & kTextNotesBit) != 0) {
        for (const CDesignObject* object : objects(kTextShapeType)) {
            if (onFloor(object))
                WriteTextNote(*object);
        }
    }
    if ((displayMask & kDxfSymbolsBit) != 0) {
        for (const CDesignObject* object : objects(kDxfIconShapeType)) {
            if (onFloor(object))
                WriteSymbolBlock(static_cast<const C2DPictureShape&>(*object), kModelLayer);
        }
    }
    if ((displayMask & kText3DBit) != 0) {
        // 3D text goes out only as an outline block on the shape layer, and only when it shows
        // both symbol and outline.
        for (const CDesignObject* object : objects(kText3DObjectType)) {
            const auto& text = static_cast<const C3DObject&>(*object);
            if (onFloor(object) && text.GetPlanSymbolShown() != 0 &&
                text.GetPlanOutlineShown() != 0) {
                WriteOutlineBlock(text, kShapeLayer);
            }
        }
    }
}

void CDxfPlanWriter::WriteShapes(const CDesignScene& scene, int curveLevel) {
    // Calls write for each object of one type on the current floor; the types go out as circles,
    // then lines, then curves, then rectangles.
    auto each = [&scene](int type, auto&& write) {
        for (const CDesignObject* object : scene.GetObjectList(type)) {
            if (scene.IsOnCurrentFloor(*object))
                write(*object);
        }
    };
    each(kCircleShapeType, [this](const CDesignObject& object) {
        WriteCircleShape(static_cast<const C2DCircleShape&>(object));
    });
    each(kLineShapeType, [this](const CDesignObject& object) { WriteLineShape(object); });
    each(kCurveShapeType,
         [&](const CDesignObject& object) { WriteOutlineShape(object, curveLevel); });
    each(kRectShapeType,
         [&](const CDesignObject& object) { WriteOutlineShape(object, curveLevel); });
}

void CDxfPlanWriter::WriteSurfaceOutline(const C3DObject& object) {
    // A wall's outline holds its foot, top and vertical edge per corner; the
    // foot's starts are its plan points.
    const std::vector<CSegment2F>& outline = object.GetPlanOutline();
    // With step 3, a wall of four corners and twelve segments gives vertices from segments 0, 3, 6
    // and 9.
    const std::size_t step = object.GetType() == kWallObjectType ? 3 : 1;
    DxfPolylineRecord polyline;
    polyline.layer = kLineLayer;
    // Closed, so the last vertex joins the first without repeating it.
    polyline.closed = 1;
    for (std::size_t i = 0; i < outline.size(); i += step) {
        DxfVertexRecord vertex;
        vertex.point = ToDrawing(outline[i].start.x, outline[i].start.y);
        polyline.vertices.push_back(vertex);
    }
    // An object without an outline yet has nothing to draw.
    if (polyline.vertices.size() >= 2)
        m_drawing.AddPolyline(polyline);
}

void CDxfPlanWriter::WriteLineShape(const CDesignObject& object) {
    const auto& shape = static_cast<const C2DShape&>(object);
    const POINT start = object.GetStartPoint();
    const POINT end = object.GetEndPoint();
    DxfLineRecord line = MakeLine(ToDrawing(start.x, start.y), ToDrawing(end.x, end.y));
    line.layer = kLineLayer;
    line.lineType = LineTypeOfPenStyle(shape.GetPenStyle());
    m_drawing.AddLine(line);
}

// Curves and rectangles: their outline points, already in drawing axes. A
// rectangle repeats its first point and stays open.
void CDxfPlanWriter::WriteOutlineShape(const CDesignObject& object, int curveLevel) {
    const auto& shape = static_cast<const C2DShape&>(object);
    std::vector<CVector2D> points;
    object.AppendOutlinePoints(points, curveLevel);
    const bool rectangle = object.GetType() == kRectShapeType;
    // Repeating the first point closes a rectangle by hand, so the flag below stays 0 for it;
    // other shapes are closed by the flag when IsClosed is non-zero.
    if (rectangle && !points.empty())
        points.push_back(points.front());
    DxfPolylineRecord polyline;
    polyline.layer = kLineLayer;
    polyline.lineType = LineTypeOfPenStyle(shape.GetPenStyle());
    polyline.closed = !rectangle && object.IsClosed() != 0 ? 1 : 0;
    for (const CVector2D& p : points) {
        DxfVertexRecord vertex;
        vertex.point = {p.x, p.y, 0.0};
        polyline.vertices.push_back(vertex);
    }
    m_drawing.AddPolyline(polyline);
}

void CDxfPlanWriter::WriteRound(const C2DShape& shape, double cx, double cy, double rx, double ry) {
    // A radius that is zero, negative or NaN draws nothing, which also drops a ring pulled inward
    // past the centre.
    if (!(rx > 0.0) || !(ry > 0.0))
        return;
    const DxfPoint centre = ToDrawing(cx, cy);
    if (rx == ry) {
        DxfCircleRecord circle;
        circle.layer = kLineLayer;
        circle.lineType = LineTypeOfPenStyle(shape.GetPenStyle());
        circle.centre = centre;
        circle.radius = rx;
        m_drawing.AddCircle(circle);
        return;
    }
    // Readers take a ratio above 1 for a circle: the longer radius is the
    // major axis.
    DxfEllipseRecord ellipse;
    ellipse.layer = kLineLayer;
    ellipse.lineType = LineTypeOfPenStyle(shape.GetPenStyle());
    ellipse.centre = centre;
    // For example, rx 40 and ry 20 give major axis (40, 0, 0) with ratio 0.5, and rx 20 and ry 40
    // give (0, 40, 0) with ratio 0.5.
    if (rx >= ry) {
        ellipse.majorAxis = {rx, 0.0, 0.0};
        ellipse.ratio = ry / rx;
    } else {
        ellipse.majorAxis = {0.0, ry, 0.0};
        ellipse.ratio = rx / ry;
    }
    m_drawing.AddEllipse(ellipse);
}

void CDxfPlanWriter::WriteCircleShape(const C2DCircleShape& shape) {
    const CVector2D centre = shape.GetCenter();
    const double rx = shape.GetRadiusX();
    const double ry = shape.GetRadiusY();
    // A full circle takes both radii, and a ring mode adds a second round offset on both: 50 and
    // 30 with an inward thickness of 5 give 45 and 25. Arcs, pies and chords go to
    // WriteArcWithEnds.
    if (shape.GetKind() == C2DCircleShape::kCircle) {
        WriteRound(shape, centre.x, centre.y, rx, ry);
        if (HasRing(shape)) {
            const double offset = RingOffset(shape);
            WriteRound(shape, centre.x, centre.y, rx + offset, ry + offset);
        }
        return;
    }
    WriteArcWithEnds(shape);
}

void CDxfPlanWriter::WriteArcWithEnds(const C2DCircleShape& shape) {
    const CVector2D stored = shape.GetCenter();
    const DxfPoint centre = ToDrawing(stored.x, stored.y);
    // The arc kinds use only the x radius.
    const double radius = shape.GetRadiusX();
    if (!(radius > 0.0))
        return;
    // The plan draws counter-clockwise from the end point to the start point.
    const double from = DrawingAngle(stored, shape.GetEndPoint());
    const double to = DrawingAngle(stored, shape.GetStartPoint());
    const char* lineType = LineTypeOfPenStyle(shape.GetPenStyle());
    // Both lambdas share the angles and line type, so a ring arc spans the same angles as the main
    // arc.
    auto addArc = [&](double r) {
        DxfArcRecord arc;
        arc.layer = kLineLayer;
        arc.lineType = lineType;
        arc.centre = centre;
        arc.radius = r;
        arc.startAngle = from;
        arc.endAngle = to;
        m_drawing.AddArc(arc);
    };
    auto addLine = [&](const DxfPoint& a, const DxfPoint& b) {
        DxfLineRecord line = MakeLine(a, b);
        line.layer = kLineLayer;
        line.lineType = lineType;
        m_drawing.AddLine(line);
    };
    addArc(radius);
    // The arc's end points in drawing axes, at angle from and at angle to.
    const DxfPoint first = OnCircle(centre, radius, from);
    const DxfPoint last = OnCircle(centre, radius, to);
    switch (shape.GetKind()) {
        case C2DCircleShape::kArc:
            if (HasRing(shape)) {
                // A ring that would turn inside out is left out with its
                // joining lines.
                const double ring = radius + RingOffset(shape);
                // Radius 30 with an inward thickness of 40 gives -10 and no ring; with a thickness
                // of 10 it gives 20, an inner arc joined to the outer one at both ends.
                if (ring > 0.0) {
                    addArc(ring);
                    addLine(first, OnCircle(centre, ring, from));
                    addLine(last, OnCircle(centre, ring, to));
                }
            }
            break;
        case C2DCircleShape::kPie:
            // A pie joins both ends to the centre and a chord joins them to each other; any other
            // kind keeps only the arc.
            addLine(centre, first);
            addLine(centre, last);
            break;
        case C2DCircleShape::kChord:
            addLine(first, last);
            break;
        default:
            break;
    }
}

void CDxfPlanWriter::WriteTextNote(const CDesignObject& object) {
    const auto& note = static_cast<const C2DNoteShape&>(object);
    DxfTextRecord text;
    text.text = note.GetText();
    // The anchors are flipped before the point conversion, so they go out
    // as stored.
    text.firstAnchor = {note.GetAnchorA().x, note.GetAnchorA().y, 0.0};
    text.secondAnchor = {note.GetAnchorB().x, note.GetAnchorB().y, 0.0};
    // Taken as a magnitude, so a negative stored height gives the same positive text size.
    text.height = std::abs(static_cast<double>(note.GetFont().height));
    text.justification = 3;
    m_drawing.AddText(text);
}

void CDxfPlanWriter::AddBlockAndInsert(DxfBlockRecord block, const std::string& layer) {
    // Block names count up per writer from Block_1, so each block one writer adds has its own
    // name; the insert places it at its base point on the given layer.
    block.name = FormatString("Block_%d", ++m_blockCount);
    DxfInsertRecord insert;
    insert.blockName = block.name;
    insert.point = block.basePoint;
    insert.layer = layer;
    // The block is added before the insert that names it.
    m_drawing.AddBlock(block);
    m_drawing.AddInsert(insert);
}

void CDxfPlanWriter::WriteSymbolBlock(const C2DPictureShape& icon, const std::string& layer) {
    DxfBlockRecord block;
    // The base point is the icon's position, and the symbol's placed lines are mirrored like other
    // plan points.
    block.basePoint = ToDrawing(icon.GetPosition().x, icon.GetPosition().y);
    for (const CDxfSymbol::Line& line : icon.GetPlacedSymbol().GetLines()) {
        block.entities.push_back(
            MakeLine(ToDrawing(line.start.x, line.start.y), ToDrawing(line.end.x, line.end.y))
                .Clone());
    }
    AddBlockAndInsert(std::move(block), layer);
}

void CDxfPlanWriter::WriteOutlineBlock(const C3DObject& object, const std::string& layer) {
    DxfBlockRecord block;
    // The plan's y is the scene's -z.
    const gfx::Vector3 position = object.GetPosition();
    // A model at (300, 0, 120) gets plan y -120 and so drawing point (300, 120, 0).
    block.basePoint = ToDrawing(position.x, -position.z);
    for (const CSegment2F& segment : object.GetPlanOutline()) {
        // Zero-length segments are dropped, since they would draw nothing.
        if (segment.start == segment.end)
            continue;
        block.entities.push_back(MakeLine(ToDrawing(segment.start.x, segment.start.y),
                                          ToDrawing(segment.end.x, segment.end.y))
                                     .Clone());
    }
    AddBlockAndInsert(std::move(block), layer);
}
