/*
 * Implements a placed light that ties together a device light under m_lightIndex, a glyph mesh
 * shared by all lights of its type, and a plan icon. Placement edits reach the device only through
 * UpdateLight or ApplyLight, which copy the position and the rotation's third row into m_light
 * before SetLight. Every device call is skipped while no device is set, so ResetDevice must run
 * before a light shows. The mesh slot points at the shared glyph without owning it, and undo
 * snapshots carry the light settings in a CLightSnapshot.
 */
#include "objects/LightObject.h"

#include "foundation/TextFormat.h"
#include "objects/2DLightIconShape.h"
#include "objects/HistoryRecord.h"
#include "objects/LightObjectShared.h"
#include "objects/LightObjectSnapshot.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/DrawTypes.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/MatrixMath.h"

CLightObject::CLightObject() {
    m_type = kLightObjectType;
    SelectGlyphMesh();
}

// The index and settings are copied, but position and direction are then recomputed from the
// copied placement, and the glyph is reselected for the copied type.
CLightObject::CLightObject(const CLightObject& other)
    : C3DObject(other), m_lightIndex(other.m_lightIndex), m_light(other.m_light) {
    PointAtGlyph(other.m_mesh.get());
    m_light.position = GetPosition();
    const gfx::Matrix rotation = GetRotationMatrix();
    m_light.direction = {rotation.m[2][0], rotation.m[2][1], rotation.m[2][2]};
    SelectGlyphMesh();
}

CLightObject::~CLightObject() {
    // The glyph belongs to every light of its type.
    (void)m_mesh.release();
    // The device light is switched off so the view stops lighting the room with it; nothing
    // happens without a device.
    Disable();
}

std::unique_ptr<CDesignObject> CLightObject::Clone() const {
    return std::make_unique<CLightObject>(*this);
}

void CLightObject::SetNumber(int number) {
    // The name is rebuilt from the index, so renumbering a light also renames it.
    m_lightIndex = number;
    m_name = FormatLightName();
}

std::string CLightObject::FormatLightName() const {
    return FormatString("光源-%d", m_lightIndex);
}

void CLightObject::SetLightType(int type) {
    m_light.type = static_cast<gfx::LightType>(type);
    SelectGlyphMesh();
}

void CLightObject::PointAtGlyph(gfx::Mesh* glyph) {
    (void)m_mesh.release();
    m_mesh.reset(glyph);
}

void CLightObject::SelectGlyphMesh() {
    const int type = GetLightType();
    // Only types 1 to 3 have a slot in the shared glyph table; other types keep their mesh, but
    // extents and scale are still recomputed.
    if (type >= 1 && type <= 3) {
        PointAtGlyph(GetGlyph(type));
    }
    ComputeExtents();
    SetUniformScale(1.0f);
}

gfx::Matrix CLightObject::GetRotationMatrix() const {
    // Heading and elevation are negated, roll is not; the matrix's third row is what UpdateLight
    // and the copy constructor take as the light's direction.
    return gfx::MatrixRotationYawPitchRoll(-m_heading, -m_elevation, m_roll);
}

void CLightObject::UpdateLight() {
    m_light.position = GetPosition();
    const gfx::Matrix rotation = GetRotationMatrix();
    m_light.direction = {rotation.m[2][0], rotation.m[2][1], rotation.m[2][2]};
    // SetLight comes before LightEnable, so the light is switched on with its new settings.
    ApplyLight();
    Enable();
}

// The index goes to the device's light set as it is: which GL light shows it
// is the set's choice.
void CLightObject::ApplyLight() {
    if (m_device != nullptr) {
        m_device->SetLight(static_cast<uint32_t>(m_lightIndex), m_light);
    }
}

void CLightObject::Enable() {
    if (m_device != nullptr) {
        m_device->LightEnable(static_cast<uint32_t>(m_lightIndex), true);
    }
}

void CLightObject::Disable() {
    if (m_device != nullptr) {
        m_device->LightEnable(static_cast<uint32_t>(m_lightIndex), false);
    }
}

void CLightObject::RebuildPlanIcon() {
    // The icon is cleared first, so a type outside 1 to 3 or one with no icon path leaves the
    // light with none.
    SetPlanIcon(nullptr);
    const int type = GetLightType();
    if (type < 1 || type > 3) {
        return;
    }
    const std::string& path = GetLightSharedResources().iconPaths[type - 1];
    if (path.empty()) {
        return;
    }
    auto icon = std::make_unique<C2DLightIconShape>();
    icon->LoadSymbolFile(path);
    icon->SetSize(20, 20);
    // Plan x and y come from the light's x and z, with its y as the level height.
    icon->SetLevelHeight(m_position[1]);
    icon->SetPosition(m_position[0], m_position[2]);
    SetPlanIcon(std::move(icon));
}

void CLightObject::ReloadPlanIconSymbol() {
    C2DPictureShape* icon = GetPlanIcon();
    const int type = GetLightType();
    if (icon == nullptr || type < 1 || type > 3) {
        return;
    }
    icon->SetLevelHeight(m_position[1]);
    icon->SetPosition(m_position[0], m_position[2]);
    const std::string& path = GetLightSharedResources().iconPaths[type - 1];
    if (!path.empty()) {
        icon->LoadSymbolFileAndRender(path);
    }
}

void CLightObject::Draw(draw::DrawContext& dc, int /*rop2*/) const {
    if (m_planIcon) {
        // Copy mode is used whatever rop2 asks for.
        m_planIcon->Draw(dc, draw::R2_COPYPEN);
    }
}

void CLightObject::MoveInPlan(double dx, double dy) {
    C3DObject::MoveInPlan(dx, dy);
    // Only the position follows a plan move; the device sees it at the next ApplyLight or
    // UpdateLight.
    m_light.position = GetPosition();
}

std::string CLightObject::GetDescription() const {
    return FormatLightName() + "   " + C3DObject::GetDescription();
}

void CLightObject::ResetDevice(gfx::Device* device, std::vector<TextureMove>& /*moves*/) {
    m_device = device;
    ApplyLight();
    Enable();
    // The device is stored first so ApplyLight and Enable reach it, then the glyph is reselected.
    SelectGlyphMesh();
}

void CLightObject::PushUndoSnapshot(std::vector<std::unique_ptr<HistoryRecord>>& list, int value,
                                    int groupCount, int type) {
    PushSnapshotRecord(list, value, groupCount, type, std::make_unique<CLightSnapshot>(*this));
}

void CLightObject::CommitUndoSnapshot(std::vector<std::unique_ptr<HistoryRecord>>& list,
                                      std::unique_ptr<HistoryRecord> record, int groupCount) {
    CommitSnapshotRecord(list, std::move(record), groupCount,
                         std::make_unique<CLightSnapshot>(*this));
}

void CLightObject::RestoreTransformFromSnapshot(const CObjectSnapshot& snapshot) {
    m_position = snapshot.position;
    m_roll = snapshot.roll;
    m_heading = snapshot.heading;
    m_elevation = snapshot.elevation;
    // A snapshot that is not a CLightSnapshot restores only the placement and keeps the current
    // light settings.
    if (const auto* light = dynamic_cast<const CLightSnapshot*>(&snapshot)) {
        m_light = light->light;
    }
    SelectGlyphMesh();
    // The view lights the room with what the device holds.
    ApplyLight();
}

void CLightObject::RestoreMaterialsFromSnapshot(const CObjectSnapshot& snapshot) {
    if (const auto* light = dynamic_cast<const CLightSnapshot*>(&snapshot)) {
        m_light = light->light;
    }
    // No Enable here: the light's on or off state is left as it was.
    ApplyLight();
}
