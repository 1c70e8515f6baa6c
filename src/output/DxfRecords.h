#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The plain records the plan export fills and the DXF drawing keeps. Texts
// are UTF-8 here; the drawing encodes them when it writes the file.

struct DxfPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

enum DxfEntityKind : int32_t {
    kDxfArc = 40,
    kDxfCircle = 80,
    kDxfEllipse = 100,
    kDxfInsert = 140,
    kDxfLine = 170,
    kDxfPolyline = 180,
    kDxfText = 350,
    kDxfVertex = 390,
};

// The header every entity shares. The drawing keeps Clones, so a caller may
// free or reuse its records after handing them over.
class DxfEntityRecord {
public:
    virtual ~DxfEntityRecord() = default;

    // A new heap copy of the same kind, texts and vertices included.
    [[nodiscard]] virtual std::unique_ptr<DxfEntityRecord> Clone() const = 0;
    // Copies the header fields of another record.
    virtual void Assign(const DxfEntityRecord& other);

    int32_t kind;
    int32_t reserved = 0;
    std::string layer = "0";
    std::string lineType = "ByLayer";
    int32_t colour = 256;  // by layer
    int32_t lineWeight = -1;
    double lineTypeScale = 1.0;

protected:
    explicit DxfEntityRecord(int32_t entityKind) : kind(entityKind) {}
    DxfEntityRecord(const DxfEntityRecord&) = default;
    DxfEntityRecord& operator=(const DxfEntityRecord&) = default;
};

// Each kind's Clone is a plain copy of itself.
template <class Derived>
class DxfEntityKindRecord : public DxfEntityRecord {
public:
    [[nodiscard]] std::unique_ptr<DxfEntityRecord> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using DxfEntityRecord::DxfEntityRecord;
};

struct DxfArcRecord : DxfEntityKindRecord<DxfArcRecord> {
    DxfArcRecord() : DxfEntityKindRecord(kDxfArc) {}
    DxfPoint centre;
    double radius = 0.0;
    double startAngle = 0.0;  // degrees
    double endAngle = 360.0;  // degrees
    double reserved2 = 0.0;
};

struct DxfCircleRecord : DxfEntityKindRecord<DxfCircleRecord> {
    DxfCircleRecord() : DxfEntityKindRecord(kDxfCircle) {}
    DxfPoint centre;
    double radius = 0.0;
    double reserved2 = 0.0;
};

struct DxfEllipseRecord : DxfEntityKindRecord<DxfEllipseRecord> {
    DxfEllipseRecord() : DxfEntityKindRecord(kDxfEllipse) {}
    DxfPoint centre;
    DxfPoint majorAxis;  // end point relative to the centre
    double ratio = 1.0;  // minor / major
    double startParameter = 0.0;
    double endParameter = 6.283185307179586;
};

struct DxfInsertRecord : DxfEntityKindRecord<DxfInsertRecord> {
    DxfInsertRecord() : DxfEntityKindRecord(kDxfInsert) {}
    std::string blockName;
    DxfPoint point;
    DxfPoint scale{1.0, 1.0, 1.0};
    double rotation = 0.0;
    int32_t columns = 1;
    int32_t rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
};

struct DxfLineRecord : DxfEntityKindRecord<DxfLineRecord> {
    DxfLineRecord() : DxfEntityKindRecord(kDxfLine) {}
    DxfPoint start;
    DxfPoint end;
    std::array<int32_t, 2> reserved2{};
};

struct DxfVertexRecord : DxfEntityKindRecord<DxfVertexRecord> {
    DxfVertexRecord() : DxfEntityKindRecord(kDxfVertex) {}
    DxfPoint point;
    int32_t flags = 32;
    std::array<double, 3> reserved2{};
};

struct DxfPolylineRecord : DxfEntityKindRecord<DxfPolylineRecord> {
    DxfPolylineRecord() : DxfEntityKindRecord(kDxfPolyline) {}
    int32_t closed = 0;  // 1 = closed
    std::vector<DxfVertexRecord> vertices;
    std::array<int32_t, 3> reserved2{};
};

struct DxfTextRecord : DxfEntityKindRecord<DxfTextRecord> {
    DxfTextRecord() : DxfEntityKindRecord(kDxfText) {}
    std::string text;
    std::string styleName = "TextStyle1";
    DxfPoint firstAnchor;
    DxfPoint secondAnchor;
    double height = 0.0;
    double rotation = 0.0;
    double widthFactor = 1.0;
    double oblique = 0.0;
    int32_t justification = 3;
    int32_t reserved2 = 0;
};

// Table and block records.

struct DxfLineTypeRecord {
    static constexpr int kMaxElements = 30;
    int32_t reserved = 0;
    std::string name;
    int32_t reserved2 = 0;
    std::string description;
    int32_t elementCount = 0;
    // Positive: a dash of that length; negative: a gap; 0: a dot.
    std::array<double, kMaxElements> elements{};
    double totalLength = 0.0;
};

struct DxfLayerRecord {
    int32_t reserved = 0;
    std::string name;
    int32_t reserved2 = 0;
    std::string lineType = "Continuous";
    int32_t colour = 7;
    int32_t lineWeight = -3;
    int32_t flag = 1;  // 1: the layer is shown
};

struct DxfTextStyleRecord {
    int32_t reserved = 0;
    std::string name;
    int32_t reserved2 = 0;
    std::string fontFile;
    std::string bigFontFile;
    int32_t flags = 0;
    // Fixed height, width factor, last height used, oblique angle.
    std::array<double, 4> values{0.0, 1.0, 0.3, 0.0};
};

struct DxfBlockRecord {
    DxfBlockRecord() = default;
    DxfBlockRecord(const DxfBlockRecord& other);
    DxfBlockRecord& operator=(const DxfBlockRecord& other);
    DxfBlockRecord(DxfBlockRecord&&) = default;
    DxfBlockRecord& operator=(DxfBlockRecord&&) = default;

    std::array<int32_t, 2> reserved{};
    std::string name;
    std::string layer = "0";
    int32_t reserved2 = 0;
    DxfPoint basePoint;
    std::vector<std::unique_ptr<DxfEntityRecord>> entities;
};
