/*
 * Manages a placed 3D object: a mesh with a position, three rotation angles and a real size, from
 * which a world matrix and its inverse are kept. Setters for position, rotation and scale all end
 * in UpdateWorldMatrix, which derives each axis's scale as real size over mesh extent and rebuilds
 * both matrices. Extents come from ComputeExtents, so the mesh's box must be measured before scale
 * setters mean anything. Picking turns a window pixel into a ray, carries it into mesh space
 * through an inverse matrix and intersects the mesh. UpdatePlanOutline and UpdatePlanIcon
 * recompute the plan outline segments and the optional picture icon from the current placement.
 */
#include "objects/3DObject.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>

#include "foundation/DCStateSaver.h"
#include "foundation/GeometryMath.h"
#include "foundation/MaterialPresets.h"
#include "foundation/MeshVertex.h"
#include "foundation/PathUtils.h"
#include "foundation/TextFormat.h"
#include "objects/2DPictureShape.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/SceneServices.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Pen.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/MeshIntersect.h"
#include "platform/gfx/VectorMath.h"

namespace {

// IntersectRay copies at most this many hits, so the caller's array must hold this many.
constexpr std::size_t kMaxPickHits = 16;
constexpr float kTurn = static_cast<float>(kTwoPi);

// One turn off an angle at or past a full turn, one on below zero; once.
float WrapOnce(float angle) {
    // Only one turn is removed: 7.0 becomes about 0.717, but 13.0 stays at about 6.717, still past
    // a full turn.
    if (angle >= kTurn) {
        return angle - kTurn;
    }
    if (angle < 0.0f) {
        return angle + kTurn;
    }
    return angle;
}

// An angle in [0, 2 pi); what lies within 0.0008 of zero is zero, so that
// turning a group back and forth does not leave crumbs of angle.
float NormaliseTurn(float angle) {
    constexpr float kCrumb = 0.0008f;
    if (std::fabs(angle) < kCrumb) {
        return 0.0f;
    }
    // fmod keeps the sign of its input, so -1.0 comes back as -1.0 and is lifted to about 5.283;
    // 6.2834 wraps to about 0.0002 and is then cleared.
    angle = std::fmod(angle, kTurn);
    if (angle < 0.0f) {
        angle += kTurn;
    }
    return angle < kCrumb ? 0.0f : angle;
}

template <typename Index>
void SwapLastTwoCorners(std::span<Index> indices) {
    // Only whole triangles are walked; a trailing one or two indices are left alone.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::swap(indices[i + 1], indices[i + 2]);
    }
}

}  // namespace

C3DObject::C3DObject()
    : m_objectMaterial(*GetDefaultMaterial()),
      m_world(gfx::MatrixIdentity()),
      m_inverseWorld(gfx::MatrixIdentity()) {}

// The two copy fields start from the source's current mirror and shadow settings.
C3DObject::C3DObject(const C3DObject& other)
    : CDesignObject(other),
      m_device(other.m_device),
      m_heading(other.m_heading),
      m_elevation(other.m_elevation),
      m_roll(other.m_roll),
      m_scale(other.m_scale),
      m_position(other.m_position),
      m_boxMax(other.m_boxMax),
      m_boxMin(other.m_boxMin),
      m_filePath(other.m_filePath),
      m_name(other.m_name),
      m_materialCount(other.m_materialCount),
      m_basePartCount(other.m_basePartCount),
      m_extent(other.m_extent),
      m_realSize(other.m_realSize),
      m_mirrorImages(other.m_mirrorImages),
      m_shadow(other.m_shadow),
      m_sourceTextureNames(other.m_sourceTextureNames),
      m_textureNames(other.m_textureNames),
      m_objectMaterial(other.m_objectMaterial),
      m_price(other.m_price),
      m_webLink(other.m_webLink),
      m_triggerSound(other.m_triggerSound),
      m_note(other.m_note),
      m_shadowParameters(other.m_shadowParameters),
      m_shadowLights(other.m_shadowLights),
      m_world(other.m_world),
      m_inverseWorld(other.m_inverseWorld),
      m_planSymbolShown(other.m_planSymbolShown),
      m_planOutlineShown(other.m_planOutlineShown),
      m_outlineRecords(other.m_outlineRecords),
      m_mirrorImagesCopy(other.m_mirrorImages),
      m_shadowCopy(other.m_shadow) {
    if (other.m_planIcon) {
        // The icon is cloned through the base interface and cast back, relying on Clone returning
        // the same dynamic type; SetPlanIcon then points it at this object.
        std::unique_ptr<CDesignObject> copy = other.m_planIcon->Clone();
        SetPlanIcon(
            std::unique_ptr<C2DPictureShape>(static_cast<C2DPictureShape*>(copy.release())));
        // When neither object is a light, the icon is placed from the box and the position copied
        // above.
        if (GetType() != kLightObjectType && other.GetType() != kLightObjectType) {
            UpdatePlanIcon();
        }
    }
    CopyMaterialsFrom(other);
}

C3DObject::~C3DObject() = default;

void C3DObject::SetPlanIcon(std::unique_ptr<C2DPictureShape> icon) {
    m_planIcon = std::move(icon);
    if (m_planIcon) {
        // The icon keeps a pointer back to its owner, so every new owner must set it, as the copy
        // constructor does.
        m_planIcon->SetOwnerObject(this);
    }
}

void C3DObject::ResizeMaterials(int count) {
    const auto size = static_cast<std::size_t>(count);
    // All per-material arrays are reset to count entries of defaults, discarding previous
    // materials, textures and names.
    m_materialCount = count;
    m_materials.assign(size, *GetDefaultMaterial());
    m_sourceMaterials.assign(size, *GetDefaultMaterial());
    m_textures.assign(size, {});
    m_sourceTextures.assign(size, {});
    m_bumpTextures.assign(size, {});
    m_mappingRecords.assign(size, {});
    m_textureNames.assign(size, kNoTextureName);
    m_sourceTextureNames.assign(size, kNoTextureName);
}

void C3DObject::SetMesh(std::unique_ptr<gfx::Mesh> mesh) {
    m_mesh = std::move(mesh);
    // Only the extents are measured again; the world matrix keeps its old scale until the next
    // setter runs UpdateWorldMatrix.
    ComputeExtents();
}

double C3DObject::GetLevelHeight() const {
    // Half the unscaled box height above the position: y 100 with a box from -10 to 30 gives 120.
    return m_position[1] + 0.5 * (m_boxMax.y - m_boxMin.y);
}

void C3DObject::SavePosition() {
    m_savedPosition = GetPosition();
}

CIntBoundingBox2D C3DObject::GetBoundingBox() const {
    // std::lround rounds halves away from zero.
    const auto x = static_cast<int32_t>(std::lround(m_position[0]));
    // Plan y is world z negated and the box is a single point: a position of (12.5, 0, 3.5) gives
    // (13, -4).
    const auto y = static_cast<int32_t>(std::lround(-m_position[2]));
    return {0, x, y, x, y};
}

CBoundingBox3D C3DObject::GetWorldBoundingBox() const {
    CBoundingBox3D box;
    if (!m_mesh) {
        return box;
    }
    gfx::Vector3 min;
    gfx::Vector3 max;
    // The mesh's cached bounds are used here, and all eight corners are transformed, so a rotated
    // box is still enclosed; without a mesh a default box is returned.
    m_mesh->GetCachedBounds(min, max);
    for (const gfx::Vector3& corner : gfx::BoxCorners(min, max)) {
        const gfx::Vector4 p = gfx::Vec3Transform(corner, m_world);
        box.AddPoint(p.x, p.y, p.z);
    }
    return box;
}

void C3DObject::RotateAroundPoint(const gfx::Vector3& pivot, const std::array<float, 6>& deltas) {
    // Applying inverseOld and then the new rotation carries the offset from pivot to position out
    // of the old orientation and into the new one, so the object swings about the pivot.
    const gfx::Matrix inverseOld = gfx::MatrixRotationY(m_heading) *
                                   gfx::MatrixRotationX(m_elevation) *
                                   gfx::MatrixRotationZ(-m_roll);
    // Deltas 3 to 5 are taken off heading, elevation and roll; deltas 0 to 2 translate after the
    // swing.
    m_heading = NormaliseTurn(m_heading - deltas[3]);
    m_elevation = NormaliseTurn(m_elevation - deltas[4]);
    m_roll = NormaliseTurn(m_roll - deltas[5]);
    const gfx::Matrix rotation = gfx::MatrixRotationYawPitchRoll(-m_heading, -m_elevation, m_roll);
    const gfx::Vector3 offset =
        gfx::Vec3TransformNormal(GetPosition() - pivot, inverseOld * rotation);
    SetPositionVector(pivot + offset + gfx::Vector3{deltas[0], deltas[1], deltas[2]});
    UpdateFloorIndex();
}

void C3DObject::UpdateFloorIndex() {
    if (g_pCurrentScene != nullptr) {
        // Without a current scene the floor index keeps its old value.
        m_floorIndex = g_pCurrentScene->GetFloorLevelOfHeight(m_position[1], GetType());
    }
}

void C3DObject::MoveInPlan(double dx, double dy) {
    if (IsSelected() == 0) {
        return;
    }
    // Mode 0 moves both axes, mode 1 only x, and mode 2 only plan y, which lowers world z by dy;
    // any other mode moves nothing. The world matrix is not rebuilt here.
    if (m_moveAxisMode == 0 || m_moveAxisMode == 1) {
        m_position[0] = static_cast<float>(m_position[0] + dx);
    }
    if (m_moveAxisMode == 0 || m_moveAxisMode == 2) {
        m_position[2] = static_cast<float>(m_position[2] - dy);
    }
}

std::string C3DObject::GetDescription() const {
    // Radians to degrees, 180 over pi.
    constexpr double kDegrees = 57.295776;
    // Plan position is x and negated z, height is y, and the three angles are converted from
    // radians.
    return FormatString("位置(%.1f, %.1f) 高度%.1f公分 方向角%.1f度 仰角%.1f度 側角%.1f度",
                        static_cast<double>(m_position[0]), static_cast<double>(-m_position[2]),
                        static_cast<double>(m_position[1]), m_heading * kDegrees,
                        m_elevation * kDegrees, m_roll * kDegrees);
}

void C3DObject::UpdatePlanOutline() {
    // Without records or with either plan flag off, the previous segments stay as they were.
    if (m_outlineRecords.empty() || m_planSymbolShown == 0 || m_planOutlineShown == 0) {
        return;
    }
    const gfx::Matrix world = BuildWorldMatrixDirect();
    m_planOutline.resize(m_outlineRecords.size());
    // Record points are measured from the box's vertical centre, so centreY is added before the
    // transform.
    const float centreY = (m_boxMin.y + m_boxMax.y) / 2.0f;
    for (std::size_t k = 0; k < m_outlineRecords.size(); ++k) {
        const OutlineRecord& record = m_outlineRecords[k];
        const gfx::Vector3 facing = gfx::Vec3TransformNormal(record.facing, world);
        CSegment2F& segment = m_planOutline[k];
        // A record whose facing points downward after the transform gets a zero segment.
        if (facing.y < 0.0f) {
            // A zero segment is not drawn.
            segment = CSegment2F();
            continue;
        }
        const gfx::Vector4 a = gfx::Vec3Transform(
            {record.pointA.x, centreY + record.pointA.y, record.pointA.z}, world);
        const gfx::Vector4 b = gfx::Vec3Transform(
            {record.pointB.x, centreY + record.pointB.y, record.pointB.z}, world);
        // Plan coordinates are world x and negated world z.
        segment = CSegment2F(CVector2F(a.x, -a.z), CVector2F(b.x, -b.z));
    }
}

void C3DObject::ShiftPlanOutline(float dx, float dy) {
    const CVector2F offset(dx, dy);
    for (CSegment2F& segment : m_planOutline) {
        // Zero segments are left at zero so that they stay hidden.
        if (!segment.IsZero()) {
            segment = CSegment2F(segment.start + offset, segment.end + offset);
        }
    }
}

void C3DObject::UpdateTranslucency() {
    // Any material with diffuse alpha below 1 makes the object translucent; with no materials the
    // result is 0.
    m_translucent = std::any_of(m_materials.begin(), m_materials.end(),
                                [](const gfx::Material& m) { return m.diffuse.a < 1.0f; })
                        ? 1
                        : 0;
}

std::string C3DObject::GetLibraryFolderName() const {
    std::string folder = GetPathFolder(m_filePath);
    // The trailing separator is dropped so that the file-name helper returns the last folder; a
    // folder part of lib/chairs/ gives chairs.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    return GetPathFileName(folder);
}

void C3DObject::UpdatePlanIcon() {
    if (!m_planIcon) {
        return;
    }
    // The box's horizontal centre at mesh height 0 goes through the full world transform; the icon
    // takes that point's x and z.
    const gfx::Vector3 centre = {(m_boxMin.x + m_boxMax.x) / 2.0f, 0.0f,
                                 (m_boxMin.z + m_boxMax.z) / 2.0f};
    const gfx::Vector4 p = gfx::Vec3Transform(centre, BuildWorldMatrixDirect());
    m_planIcon->SetAngle(m_heading);
    m_planIcon->SetPosition(p.x, p.z);
}

void C3DObject::SetPosition(float x, float y, float z) {
    m_position = {x, y, z};
    UpdateWorldMatrix();
}

void C3DObject::SetPositionVector(const gfx::Vector3& position) {
    SetPosition(position.x, position.y, position.z);
}

gfx::Vector3 C3DObject::GetPosition() const {
    return {m_position[0], m_position[1], m_position[2]};
}

void C3DObject::SetRotation(float heading, float elevation, float roll) {
    // Each angle is wrapped only once, so an input more than a turn outside [0, 2 pi) stays
    // outside; RotateAroundPoint normalises fully instead.
    m_heading = WrapOnce(heading);
    m_elevation = WrapOnce(elevation);
    m_roll = WrapOnce(roll);
    UpdateWorldMatrix();
}

void C3DObject::SetUniformScale(float factor) {
    SetScale(factor, factor, factor);
}

void C3DObject::SetScale(float fx, float fy, float fz) {
    // Extent and real size are stored as x, z, y, so fz scales slot 1 and fy slot 2: extent {2, 4,
    // 1} with factors (1, 3, 2) gives real size {2, 8, 3}.
    m_realSize = {fx * m_extent[0], fz * m_extent[1], fy * m_extent[2]};
    UpdateWorldMatrix();
}

void C3DObject::MoveCentreTo(const gfx::Vector3& target) {
    MoveAnchorTo(target, 0.5f);
}

void C3DObject::MoveAnchorTo(const gfx::Vector3& target, float fraction) {
    if (!m_mesh) {
        return;
    }
    gfx::Vector3 min;
    gfx::Vector3 max;
    m_mesh->ComputeBoundingBox(min, max);
    // Fraction 0 anchors the bottom centre, 1 the top centre and 0.5 the middle; the box is
    // measured afresh from the mesh, not taken from the cached box.
    const gfx::Vector3 anchor = {(min.x + max.x) / 2.0f, min.y + fraction * (max.y - min.y),
                                 (min.z + max.z) / 2.0f};
    // The position is chosen so that the scaled and rotated anchor lands exactly on target.
    SetPositionVector(target - ScaleRotatePoint(anchor));
}

std::array<float, 6> C3DObject::GetPlacement() const {
    // The angles come back as roll, elevation, heading, the reverse of the order
    // RotateAroundPoint's deltas use.
    return {m_position[0], m_position[1], m_position[2], m_roll, m_elevation, m_heading};
}

void C3DObject::UpdateWorldMatrix() {
    // An axis without extent keeps its scale, so a flat mesh keeps its size.
    if (m_extent[0] != 0.0f) {
        // Slot 2 of the size arrays is height and feeds scale[1], and slot 1 is depth and feeds
        // scale[2]; a height extent of 2 with a real height of 5 gives a y scale of 2.5.
        m_scale[0] = m_realSize[0] / m_extent[0];
    }
    if (m_extent[2] != 0.0f) {
        m_scale[1] = m_realSize[2] / m_extent[2];
    }
    if (m_extent[1] != 0.0f) {
        m_scale[2] = m_realSize[1] / m_extent[1];
    }
    SetWorldMatrix(BuildWorldMatrixDirect());
}

void C3DObject::SetWorldMatrix(const gfx::Matrix& world) {
    m_world = world;
    // The inverse is optional: a singular world matrix leaves it empty, and ToLocalRay then
    // returns a zero ray.
    m_inverseWorld = gfx::MatrixInverse(world);
}

gfx::Matrix C3DObject::BuildWorldMatrixDirect() const {
    // Scale, then rotation, then translation, in row-vector order.
    return GetScaleRotationMatrix() *
           gfx::MatrixTranslation(m_position[0], m_position[1], m_position[2]);
}

gfx::Matrix C3DObject::GetScaleRotationMatrix() const {
    return gfx::MatrixScaling(m_scale[0], m_scale[1], m_scale[2]) *
           gfx::MatrixRotationYawPitchRoll(-m_heading, -m_elevation, m_roll);
}

gfx::Vector3 C3DObject::ScaleRotatePoint(const gfx::Vector3& point) const {
    return gfx::Vec3TransformNormal(point, GetScaleRotationMatrix());
}

gfx::Vector3 C3DObject::LocalToWorld(const gfx::Vector3& point) const {
    const gfx::Vector4 p = gfx::Vec3Transform(point, BuildWorldMatrixDirect());
    return {p.x, p.y, p.z};
}

void C3DObject::ComputeExtents() {
    if (m_mesh) {
        ComputeExtentsOf(*m_mesh);
    }
}

void C3DObject::ComputeExtentsOf(const gfx::Mesh& mesh) {
    mesh.ComputeBoundingBox(m_boxMin, m_boxMax);
    // The extent is stored in x, z, y order to match the real size.
    m_extent = {m_boxMax.x - m_boxMin.x, m_boxMax.z - m_boxMin.z, m_boxMax.y - m_boxMin.y};
}

void C3DObject::SetThickness(int axis, float value) {
    // axis picks an x, z or y slot, and at() throws std::out_of_range outside 0 to 2; the extent
    // and real size are set equal, so this axis's scale becomes 1 at the next update.
    m_extent.at(static_cast<std::size_t>(axis)) = value;
    m_realSize.at(static_cast<std::size_t>(axis)) = value;
}

double C3DObject::GetMaxSquaredDistanceTo(const gfx::Vector3& point) const {
    // The result is the largest squared distance from point to any of the eight world-space
    // corners of the cached box, or 0 if all lie on it.
    double largest = 0.0;
    for (const gfx::Vector3& corner : gfx::BoxCorners(m_boxMin, m_boxMax)) {
        largest =
            std::max(largest, static_cast<double>(gfx::Vec3LengthSq(LocalToWorld(corner) - point)));
    }
    return largest;
}

void C3DObject::CentreMesh() {
    if (!m_mesh) {
        return;
    }
    gfx::Vector3 min;
    gfx::Vector3 max;
    m_mesh->ComputeBoundingBox(min, max);
    // Vertices are shifted so the box centre becomes the origin; the cached box and the extents
    // are left as they were.
    OffsetMeshPositions((min + max) * 0.5f);
}

void C3DObject::CentreMeshOnFloor() {
    if (!m_mesh) {
        return;
    }
    gfx::Vector3 min;
    gfx::Vector3 max;
    m_mesh->ComputeBoundingBox(min, max);
    OffsetMeshPositions({(min.x + max.x) * 0.5f, min.y, (min.z + max.z) * 0.5f});
}

void C3DObject::CentreMeshOnFloorWithExtents(gfx::Vector3& min, gfx::Vector3& max) {
    // Without vertices there is no box to carry over, so the plain path runs and then measures.
    if (!m_mesh || m_mesh->GetNumVertices() == 0) {
        CentreMeshOnFloor();
        ComputeExtents();
        return;
    }
    m_mesh->ComputeBoundingBox(min, max);
    const gfx::Vector3 offset{(min.x + max.x) * 0.5f, min.y, (min.z + max.z) * 0.5f};
    OffsetMeshPositions(offset);
    // Subtracting one value keeps the order of the coordinates, so the box
    // moves by exactly the offset; only a box with an infinity, where the
    // difference may be no number, is measured again.
    const bool finite = std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) &&
                        std::isfinite(max.x) && std::isfinite(max.y) && std::isfinite(max.z);
    if (!finite) {
        ComputeExtents();
        return;
    }
    // The cached box is shifted by the same offset instead of reading every vertex again.
    m_boxMin = {min.x - offset.x, min.y - offset.y, min.z - offset.z};
    m_boxMax = {max.x - offset.x, max.y - offset.y, max.z - offset.z};
    m_extent = {m_boxMax.x - m_boxMin.x, m_boxMax.z - m_boxMin.z, m_boxMax.y - m_boxMin.y};
}

void C3DObject::Mirror(int axis) {
    // Only axis 1, which mirrors x, and axis 2, which mirrors z, do anything; any other value
    // leaves the object unchanged.
    if (axis != 1 && axis != 2) {
        return;
    }
    if (m_mesh) {
        gfx::Vector3 min;
        gfx::Vector3 max;
        m_mesh->ComputeBoundingBox(min, max);
        const std::span<MeshVertex> vertices = m_mesh->EditVerticesAs<MeshVertex>();
        for (MeshVertex& v : vertices) {
            if (axis == 1) {
                // Reflecting about the box centre keeps the box in place: with x running from 0 to
                // 10, x 3 maps to 7, and the normal's component flips sign.
                v.x = (min.x + max.x) - v.x;
                v.nx = -v.nx;
            } else {
                v.z = (min.z + max.z) - v.z;
                v.nz = -v.nz;
            }
        }
        // Mirroring turns the winding round; swapping two corners keeps
        // the faces front-facing.
        if (m_mesh->Has32BitIndices()) {
            SwapLastTwoCorners(m_mesh->EditIndices32());
        } else {
            SwapLastTwoCorners(m_mesh->EditIndices16());
        }
    }
    for (OutlineRecord& record : m_outlineRecords) {
        if (axis == 1) {
            // Outline points are reflected about zero rather than about the box centre.
            record.pointA.x = -record.pointA.x;
            record.pointB.x = -record.pointB.x;
        } else {
            record.pointA.z = -record.pointA.z;
            record.pointB.z = -record.pointB.z;
        }
    }
    if (m_planIcon) {
        m_planIcon->MirrorSymbol(axis);
    }
}

namespace {

// The ray through the window point in view coordinates. A perspective ray
// starts at the eye; in an orthographic projection (no w from z) every ray
// runs straight ahead from its own point of the eye's plane.
struct ViewRay {
    gfx::Vector3 offset;
    gfx::Vector3 direction;
};

ViewRay PixelRayInView(const gfx::Matrix& projection, int x, int y, int width, int height) {
    // Pixel to device coordinates: x runs from -1 at the left edge to 1 at the right, and y from 1
    // at the top to -1 at the bottom; y 150 of 600 gives 0.5.
    const float ndcX = 2.0f * static_cast<float>(x) / static_cast<float>(width) - 1.0f;
    const float ndcY = -(2.0f * static_cast<float>(y) / static_cast<float>(height) - 1.0f);
    // In the orthographic case the projection's scale and offset are undone to find where the ray
    // starts on the eye plane.
    if (projection.m[2][3] == 0.0f) {
        return {{(ndcX - projection.m[3][0]) / projection.m[0][0],
                 (ndcY - projection.m[3][1]) / projection.m[1][1], 0.0f},
                {0.0f, 0.0f, 1.0f}};
    }
    // A perspective ray starts at the eye and passes through the pixel at depth 1.
    return {{}, {ndcX / projection.m[0][0], ndcY / projection.m[1][1], 1.0f}};
}

// The ray through the inverse of a view (or world and view) matrix.
void RayThroughInverse(const ViewRay& ray, const gfx::Matrix& inverse, gfx::Vector3* origin,
                       gfx::Vector3* direction) {
    *direction = gfx::Vec3TransformNormal(ray.direction, inverse);
    *origin = gfx::Vector3{inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]} +
              gfx::Vec3TransformNormal(ray.offset, inverse);
}

}  // namespace

bool ComputeWorldPickRay(const gfx::Matrix& projection, const gfx::Matrix& view, int x, int y,
                         int width, int height, gfx::Vector3* origin, gfx::Vector3* direction) {
    // A singular view matrix yields no ray, and the function returns false.
    const std::optional<gfx::Matrix> inverse = gfx::MatrixInverse(view);
    if (!inverse) {
        return false;
    }
    RayThroughInverse(PixelRayInView(projection, x, y, width, height), *inverse, origin, direction);
    return true;
}

void C3DObject::ComputePickRay(gfx::Vector3* direction, gfx::Vector3* origin,
                               const gfx::Matrix& projection, const gfx::Matrix& view, int x, int y,
                               int width, int height) const {
    // Inverting world times view gives the ray directly in mesh coordinates.
    const std::optional<gfx::Matrix> inverse = gfx::MatrixInverse(m_world * view);
    if (!inverse) {
        // A collapsed object (a zero scale) cannot be hit.
        *direction = {};
        *origin = {};
        return;
    }
    RayThroughInverse(PixelRayInView(projection, x, y, width, height), *inverse, origin, direction);
}

void C3DObject::ToLocalRay(const gfx::Vector3& worldOrigin, const gfx::Vector3& worldDirection,
                           gfx::Vector3* origin, gfx::Vector3* direction) const {
    if (!m_inverseWorld) {
        // A collapsed object (a zero scale) cannot be hit.
        *direction = {};
        *origin = {};
        return;
    }
    *origin = gfx::Vec3TransformCoord(worldOrigin, *m_inverseWorld);
    *direction = gfx::Vec3TransformNormal(worldDirection, *m_inverseWorld);
}

int C3DObject::IntersectRay(int nearestOnly, PickHit* hits, uint32_t* count,
                            const gfx::Vector3& origin, const gfx::Vector3& direction,
                            float* nearestDistance) const {
    *nearestDistance = 1e10f;
    if (!m_mesh) {
        return 0;
    }
    // In nearest mode a wall face turned away from the ray returns 1 with a count of 0, so callers
    // must check the count as well as the result.
    if (nearestOnly != 0) {
        const std::optional<gfx::MeshHit> hit = gfx::IntersectMesh(*m_mesh, origin, direction);
        if (!hit) {
            *count = 0;
            return 0;
        }
        if (!FacesRay(direction, hit->face)) {
            *count = 0;
            return 1;
        }
        *count = 1;
        hits[0] = {hit->face, hit->u, hit->v, hit->distance};
        *nearestDistance = std::min(*nearestDistance, hit->distance);
        return 1;
    }
    const std::vector<gfx::MeshHit> all = gfx::IntersectMeshAll(*m_mesh, origin, direction);
    *count = static_cast<uint32_t>(std::min<std::size_t>(all.size(), kMaxPickHits));
    for (uint32_t i = 0; i < *count; ++i) {
        hits[i] = {all[i].face, all[i].u, all[i].v, all[i].distance};
        *nearestDistance = std::min(*nearestDistance, all[i].distance);
    }
    // One backward pass brings the nearest hit to the front.
    for (uint32_t i = *count; i > 1; --i) {
        // A single pass only guarantees that the first entry is smallest: distances 5, 3, 1 become
        // 1, 5, 3.
        if (hits[i - 1].distance < hits[i - 2].distance) {
            std::swap(hits[i - 1], hits[i - 2]);
        }
    }
    // The result is 1 whenever the mesh was hit, even when more hits exist than were copied.
    return all.empty() ? 0 : 1;
}

bool C3DObject::FacesRay(const gfx::Vector3& direction, uint32_t face) const {
    // Only walls are tested; other types, a missing mesh, a face past the end or indices out of
    // range all count as facing.
    if (GetType() != kWallObjectType || !m_mesh || face >= m_mesh->GetNumFaces() ||
        !m_mesh->IndicesInRange()) {
        return true;
    }
    const std::array<uint32_t, 3> corners = m_mesh->GetFace(face);
    const gfx::Vector3 a = m_mesh->GetPosition(corners[0]);
    const gfx::Vector3 normal =
        gfx::Vec3Cross(m_mesh->GetPosition(corners[1]) - a, m_mesh->GetPosition(corners[2]) - a);
    const float lengths = gfx::Vec3Length(normal) * gfx::Vec3Length(direction);
    // A degenerate face or a zero direction counts as facing.
    if (lengths == 0.0f) {
        return true;
    }
    // The cosine is clamped so that rounding cannot push acos outside its domain.
    const double cosine = std::clamp(gfx::Vec3Dot(normal, direction) / lengths, -1.0f, 1.0f);
    // Along the normal, the ray meets the face from behind.
    return std::acos(cosine) >= kPi / 2.0;
}

int C3DObject::IsNotLamp() const {
    // The result is 1 when the library folder name does not contain the listed character.
    return GetLibraryFolderName().find("燈") == std::string::npos ? 1 : 0;
}

int C3DObject::CanHostPhoto(const C3DObject& photo) const {
    // Only a photo placed on a floor is restricted; every other pairing is allowed.
    if (GetType() != kFloorObjectType || photo.GetType() != kPhotoObjectType) {
        return 1;
    }
    static constexpr std::array<std::string_view, 5> kFloorPhotoFolders = {"光圖", "A02陰影圖",
                                                                           "窗簾", "地毯", "地磚"};
    const std::string folder = photo.GetLibraryFolderName();
    // A folder matches when any listed name occurs anywhere within it, not only as the whole name.
    return std::any_of(
               kFloorPhotoFolders.begin(), kFloorPhotoFolders.end(),
               [&](std::string_view name) { return folder.find(name) != std::string::npos; })
               ? 1
               : 0;
}

void C3DObject::SetPointRecords(std::vector<OutlineRecord> records) {
    m_outlineRecords = std::move(records);
}

std::unique_ptr<gfx::Mesh> C3DObject::CloneMesh(const gfx::Mesh* mesh) {
    // A null mesh and a failed clone both give null.
    if (mesh == nullptr) {
        return nullptr;
    }
    std::unique_ptr<gfx::Mesh> copy;
    if (gfx::Failed(mesh->Clone(mesh->GetOptions(), mesh->GetFvf(), mesh->GetDevice(), &copy))) {
        return nullptr;
    }
    return copy;
}

void C3DObject::OffsetMeshPositions(const gfx::Vector3& offset) {
    // m_mesh is used without a check, so callers must make sure a mesh exists first.
    for (MeshVertex& v : m_mesh->EditVerticesAs<MeshVertex>()) {
        v.x -= offset.x;
        v.y -= offset.y;
        v.z -= offset.z;
    }
}

int IsSurfaceObjectType(int type) {
    return type == kWallObjectType || type == kPhotoObjectType || type == kFloorObjectType ||
                   type == kCeilingObjectType
               ? 1
               : 0;
}

void C3DObject::DrawPlanOutline(draw::DrawContext& dc, int rop2) const {
    // A selected object draws red on screen but in its own colour when printing.
    const draw::COLORREF colour =
        IsSelected() != 0 && !dc.IsPrinting() ? draw::Rgb(255, 0, 0) : m_color;
    const PlanDrawOrigin origin = GetDocumentServices().GetPlanDrawOrigin(dc);
    CDCStateSaver saver(dc);
    saver.SelectPen(draw::Pen::Create(draw::PS_SOLID, 0, colour));
    saver.SetROP2(rop2);
    for (const CSegment2F& segment : m_planOutline) {
        // Zero-length segments, including those UpdatePlanOutline cleared, are skipped.
        if (segment.start == segment.end) {
            continue;
        }
        // Each end is rounded to whole units before the plan draw origin is subtracted.
        dc.MoveTo(RoundToInt(segment.start.x) - origin.x, RoundToInt(segment.start.y) - origin.y);
        dc.LineTo(RoundToInt(segment.end.x) - origin.x, RoundToInt(segment.end.y) - origin.y);
    }
}
