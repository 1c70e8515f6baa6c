#pragma once

#include <cstdint>
#include <string>

#include "output/DxfUtil.h"

class CDesignScene;
class CDesignObject;
class C2DCircleShape;
class C2DPictureShape;
class C2DShape;
class C3DObject;

// Fills a DXF drawing with the plan of the scene's current floor: the line
// types, layers and text style first, then what the display mask shows.
// Plan points (x, y) become drawing points (x, -y, 0).
class CDxfPlanWriter {
public:
    explicit CDxfPlanWriter(IDxfDrawing& drawing) : m_drawing(drawing) {}

    // Negative at the first table the drawing refuses.
    int WriteTables();
    // curveLevel: the subdivision of curves (the document's LEVEL).
    void WriteEntities(const CDesignScene& scene, uint32_t displayMask, int curveLevel);

    // The line type a pen style draws with.
    static const char* LineTypeOfPenStyle(int32_t penStyle);

    // ---- One object each (public for the tests of their geometry).
    void WriteCircleShape(const C2DCircleShape& shape);
    void WriteSurfaceOutline(const C3DObject& object);
    void WriteSymbolBlock(const C2DPictureShape& icon, const std::string& layer);
    void WriteOutlineBlock(const C3DObject& object, const std::string& layer);

private:
    void WriteShapes(const CDesignScene& scene, int curveLevel);
    void WriteTypeIf(const CDesignScene& scene, int type,
                     void (CDxfPlanWriter::*write)(const CDesignObject&));
    void WriteLineShape(const CDesignObject& object);
    void WriteOutlineShape(const CDesignObject& object, int curveLevel);
    void WriteTextNote(const CDesignObject& object);
    // A circle, or an ellipse with its major axis on the longer radius;
    // nothing for a radius that is not positive.
    void WriteRound(const C2DShape& shape, double cx, double cy, double rx, double ry);
    void WriteArcWithEnds(const C2DCircleShape& shape);
    void AddBlockAndInsert(DxfBlockRecord block, const std::string& layer);

    IDxfDrawing& m_drawing;
    int m_blockCount = 0;
};
