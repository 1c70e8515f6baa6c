/*
 * Draws a light in 3D: its type's shared glyph at its placement and, when it is selected, a wire
 * gizmo of its reach. The gizmo shapes are vertex tables in the shared resources, drawn from
 * stream 0 with positions only. Each shape sets its own world matrix, scaling the tables by the
 * range, by the cone's radius and length, or by a fixed 10, before drawing.
 */
#include <cmath>

#include "objects/LightObject.h"
#include "objects/LightObjectShared.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/MatrixMath.h"

namespace {

constexpr uint32_t kGizmoStride = sizeof(gfx::Vector3);
constexpr uint32_t kRingSegments = 36;
constexpr uint32_t kGizmoLines = 12;

void DrawTable(gfx::Device& device, int table, gfx::PrimitiveType type, uint32_t count) {
    gfx::VertexBuffer* buffer = GetLightSharedResources().gizmoBuffers[table].Get();
    // A table that was never built or has been released is skipped rather than drawn.
    if (buffer == nullptr) {
        return;
    }
    device.SetStreamSource(0, buffer, 0, kGizmoStride);
    device.DrawPrimitive(type, 0, count);
}

void DrawRing(gfx::Device& device, int table) {
    DrawTable(device, table, gfx::PrimitiveType::LineStrip, kRingSegments);
}

void DrawLines(gfx::Device& device, int table) {
    DrawTable(device, table, gfx::PrimitiveType::LineList, kGizmoLines);
}

}  // namespace

void CLightObject::Render() {
    if (m_device == nullptr) {
        return;
    }
    gfx::Device& device = *m_device;
    gfx::Material material;
    material.diffuse = m_light.diffuse;
    material.ambient = m_light.ambient;
    material.specular = m_light.specular;
    // This material, made from the light's colours, stays in effect when no glyph is drawn; a
    // drawn glyph replaces it subset by subset.
    device.SetTexture(0, nullptr);
    device.SetMaterial(material);

    const gfx::Matrix translation =
        gfx::MatrixTranslation(m_position[0], m_position[1], m_position[2]);
    // The stored world matrix holds the translation alone, while the device draws with rotation
    // first and translation after.
    SetWorldMatrix(translation);
    device.SetTransform(gfx::TransformType::World, GetRotationMatrix() * translation);
    const int type = GetLightType();
    // A glyph left on another device is not drawn here.
    if (m_mesh && m_mesh->GetDevice() == m_device && type >= 1 && type <= 3) {
        // One subset is drawn per material of the type's glyph, in the same order.
        const std::vector<gfx::Material>& materials = SharedLightGlyph(type).materials;
        for (std::size_t k = 0; k < materials.size(); ++k) {
            device.SetMaterial(materials[k]);
            m_mesh->DrawSubset(static_cast<uint32_t>(k));
        }
    }
    if (IsSelected() != 0) {
        DrawSelectionBox(m_device);
        DrawGizmo(device);
    }
}

// The light's reach: three circles of its range for a point light, a
// cylinder along its direction for a directional one, and the inner and
// outer cones of a spot.
void CLightObject::DrawGizmo(gfx::Device& device) const {
    const LightSharedResources& shared = GetLightSharedResources();
    device.SetMaterial(shared.gizmoMaterial);
    device.SetTexture(0, nullptr);
    device.SetFVF(gfx::kFvfXyz);
    const gfx::Matrix translation =
        gfx::MatrixTranslation(m_position[0], m_position[1], m_position[2]);
    const gfx::Matrix turned = GetRotationMatrix() * translation;
    switch (m_light.type) {
        case gfx::LightType::Point: {
            // A point light has no direction, so rings 0 to 2 are scaled by its range around the
            // position without rotation.
            const float r = m_light.range;
            device.SetTransform(gfx::TransformType::World,
                                gfx::MatrixScaling(r, r, r) * translation);
            DrawRing(device, 0);
            DrawRing(device, 1);
            DrawRing(device, 2);
            break;
        }
        case gfx::LightType::Directional:
            // A directional light has no range, so its rings and lines are drawn at a fixed scale
            // of 10, turned along its direction.
            device.SetTransform(gfx::TransformType::World,
                                gfx::MatrixScaling(10.0f, 10.0f, 10.0f) * turned);
            DrawRing(device, 2);
            DrawRing(device, 3);
            DrawLines(device, 4);
            break;
        case gfx::LightType::Spot: {
            // The cone's length is a fifth of the range; its radius is the range times the tangent
            // of half the angle, so theta π/2 with range 100 gives tan(π/4) × 100 = 100.
            const float length = 0.2f * m_light.range;
            const float inner = std::fabs(std::tan(m_light.theta / 2.0f)) * m_light.range;
            device.SetTransform(gfx::TransformType::World,
                                gfx::MatrixScaling(inner, inner, length) * turned);
            DrawRing(device, 3);
            DrawLines(device, 5);
            const float outer = std::fabs(std::tan(m_light.phi / 2.0f)) * m_light.range;
            device.SetTransform(gfx::TransformType::World,
                                gfx::MatrixScaling(outer, outer, length) * turned);
            DrawRing(device, 3);
            break;
        }
    }
}
