/*
 * Draws a 3D object's mesh through a graphics device in several passes: a normal pass that draws
 * opaque subsets and then translucent ones, a depth pass of translucent subsets only, a mirror
 * pass, reflected images of the object in mirror floors or walls, and a selection box. The helpers
 * in the anonymous namespace set texture stages and blending on the shared device. Most passes
 * finish with RestoreBlendAndStage, so the next draw starts from ordinary blending with stage 0
 * off. Reflections run RenderMirrorImages, then RenderMirrorImageIn for each mirror surface, then
 * RenderWithMatrix for each visible triangle of that surface. The box runs DrawSelectionBox, then
 * DrawBoxEdge for each of its twelve edges.
 */
#include "foundation/Point3Helpers.h"
#include "objects/3DObject.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/SceneServices.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/PlaneMath.h"
#include "platform/gfx/VectorMath.h"

namespace {

using gfx::RenderState;
using gfx::TextureStageState;

// A bit mask for ClipPlaneEnable: 7 is 1|2|4, which switches on planes 0, 1 and 2, the three that
// RenderMirrorImageIn sets for each triangle.
constexpr uint32_t kFirstThreeClipPlanes = 7;
// Map kinds of photos that change blending: light maps add their colour,
// shadow maps never write depth.
constexpr int kLightMapKind = 1;
constexpr int kShadowMapKind = 2;
constexpr uint32_t kOverlayShapeTriangles = 28;

void SetStage(gfx::Device& device, uint32_t stage, TextureStageState state, uint32_t value) {
    device.SetTextureStageState(stage, state, value);
}

// Stage 0 modulates the texture by the lit colour, alpha too.
void SetModulateStage(gfx::Device& device) {
    // Stage 1 is left as it was; callers that need it off go through SetPlainStages.
    SetStage(device, 0, TextureStageState::TexCoordIndex, 0);
    SetStage(device, 0, TextureStageState::ColorArg1, gfx::kTaTexture);
    SetStage(device, 0, TextureStageState::ColorOp, gfx::kTopModulate);
    SetStage(device, 0, TextureStageState::AlphaArg1, gfx::kTaTexture);
    SetStage(device, 0, TextureStageState::AlphaOp, gfx::kTopModulate);
}

// Relief shading: the normal map dotted with the light in stage 0, the
// texture laid over it in stage 1.
void SetBumpStages(gfx::Device& device) {
    SetStage(device, 0, TextureStageState::TexCoordIndex, 0);
    SetStage(device, 0, TextureStageState::ColorOp, gfx::kTopDotProduct3);
    SetStage(device, 0, TextureStageState::ColorArg1, gfx::kTaTexture);
    SetStage(device, 0, TextureStageState::ColorArg2, gfx::kTaDiffuse);
    SetStage(device, 0, TextureStageState::AlphaOp, gfx::kTopSelectArg1);
    SetStage(device, 0, TextureStageState::AlphaArg1, gfx::kTaTexture);
    SetStage(device, 0, TextureStageState::AlphaArg2, gfx::kTaDiffuse);
    // Stage 1 reads the same coordinate set as stage 0, so the normal map and the texture share
    // one mapping.
    SetStage(device, 1, TextureStageState::TexCoordIndex, 0);
    SetStage(device, 1, TextureStageState::ColorOp, gfx::kTopModulate);
    SetStage(device, 1, TextureStageState::ColorArg1, gfx::kTaTexture);
    SetStage(device, 1, TextureStageState::ColorArg2, gfx::kTaCurrent);
    SetStage(device, 1, TextureStageState::AlphaOp, gfx::kTopSelectArg1);
    SetStage(device, 1, TextureStageState::AlphaArg1, gfx::kTaTexture);
    SetStage(device, 1, TextureStageState::AlphaArg2, gfx::kTaCurrent);
    // Disabling stage 2 ends the cascade after the texture stage.
    SetStage(device, 2, TextureStageState::ColorOp, gfx::kTopDisable);
    SetStage(device, 2, TextureStageState::AlphaOp, gfx::kTopDisable);
}

// Turning stage 1 off stops a texture left bound there by an earlier relief subset from showing
// over a plain one.
void SetPlainStages(gfx::Device& device) {
    SetModulateStage(device);
    SetStage(device, 1, TextureStageState::ColorOp, gfx::kTopDisable);
    SetStage(device, 1, TextureStageState::AlphaOp, gfx::kTopDisable);
}

// For a light map, DestBlend One adds source times alpha to what is there; every other kind blends
// over it by 1 minus alpha. A source alpha of 0.25 keeps 75% of the background, unless the map is
// a light map.
void SetBlending(gfx::Device& device, int mapKind) {
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(RenderState::SrcBlend, gfx::kBlendSrcAlpha);
    device.SetRenderState(RenderState::DestBlend,
                          mapKind == kLightMapKind ? gfx::kBlendOne : gfx::kBlendInvSrcAlpha);
}

// What every pass leaves behind: ordinary blending factors and stage 0 off.
void RestoreBlendAndStage(gfx::Device& device) {
    // AlphaBlendEnable and stage 1 are left as they are.
    device.SetRenderState(RenderState::SrcBlend, gfx::kBlendSrcAlpha);
    device.SetRenderState(RenderState::DestBlend, gfx::kBlendInvSrcAlpha);
    SetStage(device, 0, TextureStageState::ColorOp, gfx::kTopDisable);
    SetStage(device, 0, TextureStageState::AlphaOp, gfx::kTopDisable);
}

// Opacity rests on the diffuse alpha alone: 1.0 or more counts as opaque, so 0.99 puts a subset in
// the translucent group.
bool IsOpaque(const gfx::Material& material) {
    return material.diffuse.a >= 1.0f;
}

}  // namespace

void C3DObject::Render() {
    // With no active document, device or mesh, nothing is drawn and no state changes.
    if (!GetDocumentServices().HasActiveDocument() || m_device == nullptr || !m_mesh) {
        return;
    }
    gfx::Device& device = *m_device;
    device.SetTransform(gfx::TransformType::World, m_world);
    // The depth pass draws only translucent subsets, with a default material and no texture, and
    // returns before any blending or stage setup, so it has nothing to restore.
    if (m_depthPass != 0) {
        for (int i = 0; i < m_materialCount; ++i) {
            if (!IsOpaque(m_materials[i])) {
                device.SetMaterial(gfx::Material{});
                device.SetTexture(0, nullptr);
                m_mesh->DrawSubset(static_cast<uint32_t>(i));
            }
        }
        return;
    }
    if (m_blend != 0) {
        SetBlending(device, GetMapKind());
    }
    SetModulateStage(device);
    // A shadow map stops depth writes even for its opaque subsets.
    if (GetMapKind() == kShadowMapKind) {
        device.SetRenderState(RenderState::ZWriteEnable, 0);
    }
    // Opaque subsets go first; here a relief subset also needs a normal map loaded, or it draws
    // plain.
    RenderSubsets(m_device, true, true);
    // Translucent subsets must not hide what lies behind them.
    if (GetType() != kFloorObjectType && IsMirror() == 0) {
        // Floors and mirrors skip this step and keep writing depth for their translucent subsets.
        device.SetRenderState(RenderState::ZWriteEnable, 0);
    }
    // In this pass the relief flag alone chooses relief stages, whether or not a normal map is
    // loaded.
    RenderSubsets(m_device, false, false);
    RestoreBlendAndStage(device);
    // Depth writes go back on whatever came before, so the next object starts out writing depth.
    device.SetRenderState(RenderState::ZWriteEnable, 1);
    // The box comes after the restore; it turns the depth test off for itself.
    if (IsSelected() != 0) {
        DrawSelectionBox(m_device);
    }
}

// Every subset is drawn in index order, whatever its opacity, with blending and depth writes off;
// blending is switched back on at the end.
void C3DObject::RenderMirrorPass() {
    if (!GetDocumentServices().HasActiveDocument() || m_device == nullptr || !m_mesh) {
        return;
    }
    gfx::Device& device = *m_device;
    device.SetTransform(gfx::TransformType::World, m_world);
    device.SetRenderState(RenderState::AlphaBlendEnable, 0);
    SetModulateStage(device);
    device.SetRenderState(RenderState::ZWriteEnable, 0);
    for (int i = 0; i < m_materialCount; ++i) {
        // The relief flag alone chooses here; DrawMaterialSubset still drops relief when textures
        // are hidden.
        DrawMaterialSubset(device, i, m_mappingRecords[i].bumpFlag != 0);
    }
    RestoreBlendAndStage(device);
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(RenderState::ZWriteEnable, 1);
}

// A subset is drawn only when its opacity equals opaque. When bumpNeedsNormalMap is true, a
// flagged subset whose m_bumpTextures entry is empty draws plain.
void C3DObject::RenderSubsets(gfx::Device* device, bool opaque, bool bumpNeedsNormalMap) {
    for (int i = 0; i < m_materialCount; ++i) {
        if (IsOpaque(m_materials[i]) != opaque) {
            continue;
        }
        const bool bump = m_mappingRecords[i].bumpFlag != 0 &&
                          (!bumpNeedsNormalMap || static_cast<bool>(m_bumpTextures[i]));
        DrawMaterialSubset(*device, i, bump);
    }
}

void C3DObject::DrawMaterialSubset(gfx::Device& device, int index, bool bump) {
    // The setting is read again for each subset, so every call follows the current document
    // choice.
    const bool showTexture = GetDocumentServices().GetShowTexture();
    // Without textures the relief stage would dot the light with nothing
    // and blacken the face: such a subset draws in its plain colours.
    bump = bump && showTexture;
    if (bump) {
        SetBumpStages(device);
    } else {
        SetPlainStages(device);
    }
    device.SetMaterial(m_materials[index]);
    // Each texture is set once, to what this subset needs: the device sends
    // nothing when it is already bound.
    if (!showTexture) {
        device.SetTexture(0, nullptr);
    } else if (bump) {
        device.SetTexture(0, m_bumpTextures[index].Get());
        device.SetTexture(1, m_textures[index].Get());
    } else {
        device.SetTexture(0, m_textures[index].Get());
    }
    m_mesh->DrawSubset(static_cast<uint32_t>(index));
}

// As in DrawBoxEdge's scale-rotate-translate product, the right-hand factor acts last, so extra
// acts on world positions; for mirrors it is the reflection.
void C3DObject::RenderWithMatrix(gfx::Device* device, const gfx::Matrix& extra) {
    if (!GetDocumentServices().HasActiveDocument() || device == nullptr || !m_mesh) {
        return;
    }
    device->SetTransform(gfx::TransformType::World, m_world * extra);
    const bool showTexture = GetDocumentServices().GetShowTexture();
    // Opaque subsets come first, then translucent ones. No stages or blending are set here and
    // relief is never used, so the caller's states apply.
    for (const bool opaque : {true, false}) {
        for (int i = 0; i < m_materialCount; ++i) {
            if (IsOpaque(m_materials[i]) != opaque) {
                continue;
            }
            device->SetMaterial(m_materials[i]);
            device->SetTexture(0, showTexture ? m_textures[i].Get() : nullptr);
            m_mesh->DrawSubset(static_cast<uint32_t>(i));
        }
    }
}

void C3DObject::RenderMirrorImages(gfx::Device* device, int storey, int floorsOnly,
                                   C3DObject* surface) {
    // Only objects on the requested storey are reflected.
    if (!GetDocumentServices().HasActiveDocument() || device == nullptr || storey != m_floorIndex) {
        return;
    }
    if (m_blend != 0) {
        SetBlending(*device, GetMapKind());
    }
    SetModulateStage(*device);
    auto renderIn = [&](C3DObject* candidate) {
        // The object is never reflected in itself, and surfaces without a mesh or without the
        // mirror setting are passed over.
        if (candidate != nullptr && candidate != this && candidate->GetMesh() != nullptr &&
            candidate->IsMirror() != 0) {
            RenderMirrorImageIn(device, *candidate);
        }
    };
    // A given surface is the only one used; otherwise every floor or every wall in the scene is
    // tried.
    if (surface != nullptr) {
        renderIn(surface);
    } else if (g_pCurrentScene != nullptr) {
        const int type = floorsOnly != 0 ? kFloorObjectType : kWallObjectType;
        for (CDesignObject* object : g_pCurrentScene->GetObjectList(type)) {
            renderIn(static_cast<C3DObject*>(object));
        }
    }
    // AlphaBlendEnable stays as SetBlending left it.
    RestoreBlendAndStage(*device);
}

void C3DObject::RenderMirrorImageIn(gfx::Device* device, C3DObject& surface) {
    const gfx::Mesh* mesh = surface.GetMirrorSurfaceMesh();
    // IndicesInRange guards the GetFace lookups below against a mesh with stray indices.
    if (mesh == nullptr || g_pCurrentScene == nullptr || !mesh->IndicesInRange()) {
        return;
    }
    gfx::Matrix savedWorld;
    // The world matrix is saved because RenderWithMatrix replaces it for each triangle.
    device->GetTransform(gfx::TransformType::World, &savedWorld);
    // A reflection reverses handedness, so front faces wind the other way; culling goes back to
    // counter-clockwise at the end.
    device->SetRenderState(RenderState::CullMode, gfx::kCullCw);
    device->SetRenderState(RenderState::ClipPlaneEnable, kFirstThreeClipPlanes);

    const gfx::Vector3 eye = GetDocumentServices().GetCameraEye();
    // Only triangles on the object's own storey mirror it.
    const int objectStorey =
        g_pCurrentScene->GetFloorOfHeight(static_cast<float>(GetLevelHeight()), GetType());
    const gfx::Matrix surfaceWorld = surface.BuildWorldMatrixDirect();
    for (uint32_t face = 0; face < mesh->GetNumFaces(); ++face) {
        const std::array<uint32_t, 3> corners = mesh->GetFace(face);
        const gfx::Vector3 q1 =
            gfx::Vec3TransformCoord(mesh->GetPosition(corners[0]), surfaceWorld);
        const gfx::Vector3 q2 =
            gfx::Vec3TransformCoord(mesh->GetPosition(corners[1]), surfaceWorld);
        const gfx::Vector3 q3 =
            gfx::Vec3TransformCoord(mesh->GetPosition(corners[2]), surfaceWorld);
        // The storey is judged by the first corner alone.
        if (g_pCurrentScene->GetFloorOfHeight(q1.y, kModelObjectType) != objectStorey) {
            continue;
        }
        const gfx::Vector3 normal = gfx::Vec3Cross(q2 - q1, q3 - q1);
        // The normal comes from (q2-q1)×(q3-q1); if the eye lies behind it as seen from any
        // corner, the triangle is skipped.
        if (gfx::Vec3Dot(eye - q1, normal) < 0.0f || gfx::Vec3Dot(eye - q2, normal) < 0.0f ||
            gfx::Vec3Dot(eye - q3, normal) < 0.0f) {
            continue;
        }
        const gfx::Plane plane = gfx::PlaneFromPoints(q1, q2, q3);
        const gfx::Matrix reflection = gfx::MatrixReflect(plane);
        // The scene decides from the plane, the reflection and the eye whether the reflected box
        // can show at all.
        if (g_pCurrentScene->IsBoxOutsidePlaneAndSphere(*this, plane, reflection, eye)) {
            continue;
        }
        // The image is cut to the triangle by the three planes through its
        // edges and the eye.
        device->SetClipPlane(0, gfx::PlaneFromPoints(q2, q1, eye));
        device->SetClipPlane(1, gfx::PlaneFromPoints(q3, q2, eye));
        device->SetClipPlane(2, gfx::PlaneFromPoints(q1, q3, eye));
        // Each visible triangle draws the whole object again, so the cost grows with the mirror's
        // face count.
        RenderWithMatrix(device, reflection);
    }
    device->SetTransform(gfx::TransformType::World, savedWorld);
    device->SetRenderState(RenderState::ClipPlaneEnable, 0);
    device->SetRenderState(RenderState::CullMode, gfx::kCullCcw);
}

void C3DObject::DrawSelectionBox(gfx::Device* device) {
    if (!GetDocumentServices().HasActiveDocument() || device == nullptr) {
        return;
    }
    // The corners go through BuildWorldMatrixDirect, not m_world.
    const gfx::Matrix world = BuildWorldMatrixDirect();
    std::array<gfx::Vector3, 8> points = gfx::BoxCorners(m_boxMin, m_boxMax);
    for (gfx::Vector3& point : points) {
        point = gfx::Vec3TransformCoord(point, world);
    }
    // The edges lie on the faces of the object, where depth tests would
    // hide them in stretches: the whole box shows over the scene.
    uint32_t depthTest = 0;
    // The caller's depth-test setting is saved and restored, not simply forced back on.
    device->GetRenderState(RenderState::ZEnable, &depthTest);
    device->SetRenderState(RenderState::ZEnable, 0);
    // Each corner with each neighbour that is larger on one axis.
    for (std::size_t corner = 0; corner < points.size(); ++corner) {
        // axisBit takes 1, 2 and 4 and stops at 8. Each corner pairs only with corners whose index
        // adds a bit it lacks, so each of the 12 edges is drawn once; for example, corner 5
        // (binary 101) pairs only with 7.
        for (std::size_t axisBit = 1; axisBit < points.size(); axisBit <<= 1) {
            if ((corner & axisBit) == 0) {
                DrawBoxEdge(device, points[corner], points[corner | axisBit]);
            }
        }
    }
    device->SetRenderState(RenderState::ZEnable, depthTest);
}

void C3DObject::DrawBoxEdge(gfx::Device* device, const gfx::Vector3& from, const gfx::Vector3& to) {
    const IDocumentServices& services = GetDocumentServices();
    const SelectionBoxStyle style = services.GetSelectionBoxStyle();
    const DirectionAngles edge = GetDirectionAngles(from, to);

    gfx::Material material;
    // The colour packs red in the low byte, then green, then blue: 0x00FF8000 gives red 0, green
    // about 0.5 and blue 1.
    material.emissive = {static_cast<float>(style.color & 0xFF) / 255.0f,
                         static_cast<float>((style.color >> 8) & 0xFF) / 255.0f,
                         static_cast<float>((style.color >> 16) & 0xFF) / 255.0f, 1.0f};
    // All alphas are 1, so the edge does not count as translucent for blending.
    material.diffuse.a = material.ambient.a = material.specular.a = 1.0f;
    device->SetMaterial(material);
    device->SetTexture(0, nullptr);

    gfx::Matrix savedWorld;
    device->GetTransform(gfx::TransformType::World, &savedWorld);
    const float halfThickness = static_cast<float>(style.thickness) / 2.0f;
    // The edge shape is stretched to the edge's length along x and to half the thickness across,
    // turned by heading and pitch, and moved to from.
    device->SetTransform(gfx::TransformType::World,
                         gfx::MatrixScaling(edge.length, halfThickness, halfThickness) *
                             gfx::MatrixRotationYawPitchRoll(-edge.heading, 0.0f, -edge.pitch) *
                             gfx::MatrixTranslation(from.x, from.y, from.z));
    // Any other style value, or a missing buffer, draws nothing, yet the material and texture have
    // still been changed.
    if (style.style == 1 && services.GetOverlayLineBuffer() != nullptr) {
        device->SetStreamSource(0, services.GetOverlayLineBuffer(), 0, 12);
        device->SetFVF(gfx::kFvfXyz);
        device->DrawPrimitive(gfx::PrimitiveType::LineList, 0, 1);
    } else if (style.style == 2 && services.GetOverlayShapeBuffer() != nullptr) {
        device->SetStreamSource(0, services.GetOverlayShapeBuffer(), 0, 32);
        device->SetFVF(0x112);
        device->DrawPrimitive(gfx::PrimitiveType::TriangleList, 0, kOverlayShapeTriangles);
    }
    // The caller's world matrix is put back, so DrawSelectionBox can call this twelve times in a
    // row.
    device->SetTransform(gfx::TransformType::World, savedWorld);
}
