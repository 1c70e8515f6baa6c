/*
 * A text object drawn as an extruded 3D mesh built from the glyph outlines of its font and text,
 * with one matte white material. Rebuild sets the materials first, then makes the mesh, centres
 * it, computes planar texture coordinates and builds the plan outline records from the glyphs.
 * Snapshots keep the text, the font bytes and the colour for undo, and two of them are equal only
 * when all three match along with the base snapshot. The name is always derived from the object's
 * number.
 */
#include "objects/Text3DObject.h"

#include <cmath>
#include <cstring>

#include "foundation/GeometryMath.h"
#include "foundation/MaterialPresets.h"
#include "foundation/MeshVertex.h"
#include "foundation/TextFormat.h"
#include "objects/HistoryRecord.h"
#include "objects/LogFontFields.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/TextEdgeRecords.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"
#include "platform/gfx/TextMesh.h"

namespace {

// The face the text starts with: height 20, width 12, weight 100, the
// default character set.
LogFontRecord DefaultTextFont() {
    LogFontRecord font;
    font.height = 20;
    font.width = 12;
    font.weight = 100;
    font.charSet = 1;  // DEFAULT_CHARSET
    std::memcpy(font.faceName, "Times New Roman", 15);
    return font;
}

// The drawing layer's font of a stored LOGFONT: its CP950 face name, weight
// and slant pick the face; the size does not matter for outlines.
draw::Font OutlineFont(const LogFontRecord& record) {
    draw::Font font;
    font.faceName = LogFontFaceName(record);
    font.weight = record.weight;
    font.italic = record.italic != 0;
    return font;
}

// A zero denominator gives 0 rather than infinity or NaN, so a degenerate extent yields texture
// coordinates of 0.
float Ratio(float numerator, float denominator) {
    return denominator != 0.0f ? numerator / denominator : 0.0f;
}

}  // namespace

CText3DSnapshot::CText3DSnapshot(const CText3DObject& object)
    : CObjectSnapshot(object),
      colour(object.GetColor()),
      text(object.GetText()),
      font(object.GetFont()) {}

// A snapshot of any other type never compares equal; the font is compared byte for byte over the
// whole record, face name included.
bool CText3DSnapshot::IsEqual(const CObjectSnapshot& other) const {
    const auto* text2 = dynamic_cast<const CText3DSnapshot*>(&other);
    return text2 != nullptr && CObjectSnapshot::IsEqual(other) && text == text2->text &&
           std::memcmp(&font, &text2->font, sizeof(LogFontRecord)) == 0 && colour == text2->colour;
}

CText3DObject::CText3DObject() : m_font(DefaultTextFont()) {
    m_type = kText3DObjectType;
    m_planOutlineShown = 1;
}

// The mesh is cloned, so the copy and the original never share one.
CText3DObject::CText3DObject(const CText3DObject& other)
    : C3DObject(other), m_text(other.m_text), m_font(other.m_font) {
    m_mesh = CloneMesh(other.m_mesh.get());
}

CText3DObject::~CText3DObject() = default;

std::unique_ptr<CDesignObject> CText3DObject::Clone() const {
    return std::make_unique<CText3DObject>(*this);
}

// Setting the number always renames the object, so any name given earlier is lost.
void CText3DObject::SetNumber(int number) {
    m_number = number;
    m_name = FormatTextName(m_number);
}

// The number is printed without decimals.
std::string CText3DObject::FormatTextName(double number) {
    return FormatString("文字-%.0f", number);
}

void CText3DObject::Draw(draw::DrawContext& dc, int rop2) const {
    // The outline is drawn only when both the plan symbol and the plan outline are shown.
    if (m_planSymbolShown == 0 || m_planOutlineShown == 0) {
        return;
    }
    DrawPlanOutline(dc, rop2);
}

void CText3DObject::PushUndoSnapshot(std::vector<std::unique_ptr<HistoryRecord>>& list, int value,
                                     int groupCount, int type) {
    PushSnapshotRecord(list, value, groupCount, type, std::make_unique<CText3DSnapshot>(*this));
}

void CText3DObject::CommitUndoSnapshot(std::vector<std::unique_ptr<HistoryRecord>>& list,
                                       std::unique_ptr<HistoryRecord> record, int groupCount) {
    CommitSnapshotRecord(list, std::move(record), groupCount,
                         std::make_unique<CText3DSnapshot>(*this));
}

// Materials come before the mesh, so a mesh that fails to build still leaves a valid first
// material.
void CText3DObject::Rebuild() {
    SetDefaultMaterials();
    CreateTextMesh();
}

// The same preset fills both the current and the source material, and only one base part is
// counted.
void CText3DObject::SetDefaultMaterials() {
    ResizeMaterials(1);
    m_materials[0] = *GetMatteWhiteMaterial();
    m_sourceMaterials[0] = *GetMatteWhiteMaterial();
    m_basePartCount = 1;
}

void CText3DObject::CreateTextMesh() {
    // The old mesh is dropped first, so a failed build leaves no mesh and, below, no outline
    // records.
    m_mesh.reset();
    const std::vector<gfx::PlacedTextGlyph> glyphs =
        gfx::LayOutTextGlyphs(OutlineFont(m_font), m_text, kDeviation, kExtrusion);
    constexpr uint32_t kTextFvf = gfx::kFvfXyz | gfx::kFvfNormal | gfx::kFvfTex1;
    if (gfx::Failed(gfx::CreateTextMesh(m_device, glyphs, kTextFvf, &m_mesh))) {
        m_outlineRecords.clear();
        m_planOutline.clear();
        return;
    }
    gfx::Vector3 min;
    gfx::Vector3 max;
    // Centring comes before the texture coordinates and the edge records, which both work on the
    // centred mesh.
    CentreMeshOnFloorWithExtents(min, max);
    ComputeTextTextureCoords();
    // As BuildMeshEdgeRecords gives them for the centred mesh, heights from
    // the middle of its box, with each glyph's records found only once.
    SetPointRecords(BuildTextEdgeRecords(
        glyphs, {(min.x + max.x) * 0.5f, min.y + (max.y - min.y) / 2.0f, (min.z + max.z) * 0.5f}));
}

// Each vertex is mapped by its normal. Front faces run u back from the box's maximum x and v from
// its maximum y, back faces run them up from the minimum, and all other faces take v from z scaled
// by depth over height. Example: width 40 and height 20 give ru = 2, so a front vertex 20 in from
// the maximum x gets u = 2 * 0.5 = 1.
void CText3DObject::ComputeTextTextureCoords() {
    if (!m_mesh) {
        return;
    }
    const float width = m_extent[0];
    const float depth = m_extent[1];
    const float height = m_extent[2];
    const float ru = Ratio(width, height);
    const float rv = Ratio(depth, height);
    for (MeshVertex& v : m_mesh->EditVerticesAs<MeshVertex>()) {
        // The normals are compared exactly, so only normals of exactly (0, 0, 1) or (0, 0, -1)
        // count as front or back.
        if (v.nx == 0.0f && v.ny == 0.0f && v.nz == 1.0f) {
            v.u = ru * Ratio(m_boxMax.x - v.x, width);
            v.v = Ratio(m_boxMax.y - v.y, height);
        } else if (v.nx == 0.0f && v.ny == 0.0f && v.nz == -1.0f) {
            v.u = ru * Ratio(v.x - m_boxMin.x, width);
            v.v = Ratio(v.y - m_boxMin.y, height);
        } else {
            v.v = rv * Ratio(v.z - m_boxMin.z, depth);
            // A side face whose normal leans more to y than to x runs u along x; otherwise u runs
            // along y, unscaled.
            v.u = std::abs(v.ny) > std::abs(v.nx) ? ru * Ratio(v.x - m_boxMin.x, width)
                                                  : Ratio(v.y - m_boxMin.y, height);
        }
    }
}
