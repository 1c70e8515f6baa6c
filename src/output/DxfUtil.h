#pragma once

#include <filesystem>

#include "output/DxfRecords.h"

// The DXF drawing the plan export fills, in the order the file is written:
// tables, blocks, entities. Every add keeps a copy of the record. Results
// are negative on failure.
class IDxfDrawing {
public:
    virtual ~IDxfDrawing() = default;

    // Forgets everything added; the drawing stays usable.
    virtual void Release() = 0;
    virtual int Init() = 0;
    virtual int AddLayer(const DxfLayerRecord& layer) = 0;
    virtual int AddLineType(const DxfLineTypeRecord& lineType) = 0;
    virtual int AddTextStyle(const DxfTextStyleRecord& style) = 0;
    virtual void AddBlock(const DxfBlockRecord& block) = 0;
    virtual void AddArc(const DxfArcRecord& arc) = 0;
    virtual void AddCircle(const DxfCircleRecord& circle) = 0;
    virtual void AddEllipse(const DxfEllipseRecord& ellipse) = 0;
    virtual void AddInsert(const DxfInsertRecord& insert) = 0;
    virtual void AddLine(const DxfLineRecord& line) = 0;
    virtual void AddPolyline(const DxfPolylineRecord& polyline) = 0;
    virtual void AddText(const DxfTextRecord& text) = 0;
    virtual void SetLowerExtent(double x, double y, double z) = 0;
    virtual void SetUpperExtent(double x, double y, double z) = 0;
    // Writes the file atomically: the old file stays when anything fails.
    virtual int Save(const std::filesystem::path& path) = 0;
};

class IDxfUtil {
public:
    virtual ~IDxfUtil() = default;
    // The utility's one drawing; null when it has none.
    virtual void GetDrawing(IDxfDrawing** drawing) = 0;
};

// Makes the utility; *util stays null when it cannot be made.
void CreateDXFUtil(IDxfUtil** util);
// Frees the utility with its drawing and clears *util.
void DeleteDXFUtil(IDxfUtil** util);
