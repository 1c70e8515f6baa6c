/*
 * Renders 128 x 96 preview bitmaps of .x meshes on an offscreen graphics device. Create sets up
 * the offscreen context, the adapter and then the device, in that order, and keeps all three for
 * every later Render call. Render loads the mesh and the textures its materials name and finds the
 * mesh's bounding box. It then places the camera to fit the box and sets one directional light
 * plus ambient light. Last, it draws each material's subset and saves the back buffer as a BMP.
 */
#include "FurniturePreview.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "objects/ModelPackage.h"
#include "platform/gfx/Adapter.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/EglOffscreenContext.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/ResourceRef.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/gfx/VectorMath.h"
#include "platform/gfx/XFileReader.h"

namespace {

constexpr gfx::Color kBackground = 0xFFF2F2EE;
constexpr gfx::Color kAmbient = 0xFF505050;
constexpr float kFieldOfView = std::numbers::pi_v<float> / 4.0f;
// From the front (-z), the left and above.
constexpr gfx::Vector3 kViewFrom{-0.75f, 0.6f, -1.0f};
// The light shines towards +x, downward and towards +z, so it falls from the upper left onto the
// front of the model.
constexpr gfx::Vector3 kLightTowards{0.5f, -0.8f, 0.35f};

// Render reads the loaded mesh's vertices through this struct, so the struct must match the stored
// vertex layout: position, normal and one texture coordinate pair.
struct MeshVertex {
    gfx::Vector3 position;
    gfx::Vector3 normal;
    float u, v;
};

// Stores the message only when error is given. It always returns false, so a caller can write
// return Fail(...).
bool Fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

void SetUpCamera(gfx::Device& device, const gfx::Vector3& min, const gfx::Vector3& max) {
    const gfx::Vector3 centre = (min + max) / 2.0f;
    // radius is half the bounding box's diagonal, at least 1, and the box fits inside a ball of
    // this radius.
    const float radius = std::max(gfx::Vec3Length(max - min) / 2.0f, 1.0f);
    // The bounding ball fits the narrower, vertical field.
    const float distance = radius / std::sin(kFieldOfView / 2.0f);
    // With a 45° field, sin 22.5° is about 0.383, so a radius of 100 puts the eye about 261 units
    // from the centre along kViewFrom.
    const gfx::Vector3 eye = centre + gfx::Vec3Normalize(kViewFrom) * distance;
    device.SetTransform(gfx::TransformType::World, gfx::MatrixIdentity());
    device.SetTransform(gfx::TransformType::View,
                        gfx::MatrixLookAtLH(eye, centre, gfx::Vector3{0.0f, 1.0f, 0.0f}));
    // The near and far planes sit 1.1 radius before and behind the centre, with the near plane no
    // closer than 1, so the whole ball falls between them. The aspect ratio is 128/96.
    device.SetTransform(gfx::TransformType::Projection,
                        gfx::MatrixPerspectiveFovLH(
                            kFieldOfView, static_cast<float>(kPreviewWidth) / kPreviewHeight,
                            std::max(distance - radius * 1.1f, 1.0f), distance + radius * 1.1f));
}

void SetUpLight(gfx::Device& device) {
    gfx::Light light;
    light.type = gfx::LightType::Directional;
    light.diffuse = {0.85f, 0.85f, 0.85f, 1.0f};
    light.direction = gfx::Vec3Normalize(kLightTowards);
    device.SetLight(0, light);
    device.LightEnable(0, true);
    device.SetRenderState(gfx::RenderState::Lighting, 1);
    device.SetRenderState(gfx::RenderState::Ambient, kAmbient);
    device.SetRenderState(gfx::RenderState::ZEnable, 1);
    // Culling is off, so box faces show whichever way their triangles wind.
    device.SetRenderState(gfx::RenderState::CullMode, gfx::kCullNone);
    device.SetRenderState(gfx::RenderState::NormalizeNormals, 1);
    // As the 3D view lays a texture: modulated by the lit material.
    device.SetTextureStageState(0, gfx::TextureStageState::ColorArg1, gfx::kTaTexture);
    device.SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::kTopModulate);
}

// The texture of each material, loaded from the image the package carries
// for it, as the program loads a model's textures.
bool LoadTextures(gfx::Device& device, const std::vector<gfx::MeshMaterial>& materials,
                  std::span<const PackagedTexture> textures,
                  std::vector<gfx::ResourceRef<gfx::Texture>>* loaded, std::string* error) {
    // Adds exactly one entry per material, with a null reference for a material that names no
    // texture. This keeps loaded[i] paired with subset i in Render.
    for (const gfx::MeshMaterial& material : materials) {
        gfx::Texture* texture = nullptr;
        if (!material.textureFile.empty()) {
            const auto image =
                std::ranges::find(textures, material.textureFile, &PackagedTexture::name);
            // The picture is found by name among the packaged textures. A missing or empty
            // picture, or one that fails to load, stops the whole load with the texture's name in
            // the message.
            if (image == textures.end() || image->Data().empty() ||
                gfx::Failed(gfx::CreateTextureFromFileInMemory(
                    &device, image->Data().data(), image->Data().size(), {}, &texture))) {
                return Fail(error, "無法載入貼圖「" + material.textureFile + "」。");
            }
        }
        // Adopt takes over the reference that CreateTextureFromFileInMemory returned, so the
        // texture is released with the vector.
        loaded->push_back(gfx::ResourceRef<gfx::Texture>::Adopt(texture));
    }
    return true;
}

}  // namespace

FurniturePreviewRenderer::~FurniturePreviewRenderer() = default;

std::unique_ptr<FurniturePreviewRenderer> FurniturePreviewRenderer::Create(std::string* error) {
    std::unique_ptr<FurniturePreviewRenderer> renderer(new FurniturePreviewRenderer());
    // The context's size matches the back buffer. Without a context, Create fails and the context
    // has already filled *error.
    renderer->m_context = gfx::EglOffscreenContext::Create(kPreviewWidth, kPreviewHeight, error);
    if (!renderer->m_context) {
        return nullptr;
    }
    renderer->m_adapter = gfx::Adapter::Create(*renderer->m_context);
    if (!renderer->m_adapter) {
        Fail(error, "無法使用繪圖裝置。");
        return nullptr;
    }
    gfx::PresentParameters params;
    params.backBufferWidth = kPreviewWidth;
    params.backBufferHeight = kPreviewHeight;
    params.backBufferFormat = gfx::Format::A8R8G8B8;
    // The offscreen context serves as the device window, with a 24-bit depth buffer for the z
    // test.
    params.deviceWindow = renderer->m_context.get();
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = gfx::Format::D24S8;
    if (gfx::Failed(renderer->m_adapter->CreateDevice(
            gfx::DeviceType::Hal, renderer->m_context.get(), gfx::kCreateHardwareVertexProcessing,
            &params, &renderer->m_device))) {
        Fail(error, "無法建立繪圖裝置。");
        return nullptr;
    }
    return renderer;
}

bool FurniturePreviewRenderer::Render(const std::vector<std::uint8_t>& xFile,
                                      std::span<const PackagedTexture> textures,
                                      std::vector<std::uint8_t>* bmp, std::string* error) {
    gfx::LoadedMesh loaded;
    if (gfx::Failed(gfx::LoadMeshFromXInMemory(xFile.data(), xFile.size(), gfx::kMeshManaged,
                                               m_device.get(), &loaded, error))) {
        return false;
    }
    std::span<const MeshVertex> vertices = loaded.mesh->VerticesAs<MeshVertex>();
    if (vertices.empty()) {
        return Fail(error, "模型沒有頂點。");
    }
    std::vector<gfx::ResourceRef<gfx::Texture>> loadedTextures;
    if (!LoadTextures(*m_device, loaded.materials, textures, &loadedTextures, error)) {
        return false;
    }
    // The bounding box starts at the first vertex. This relies on the empty check above.
    gfx::Vector3 min = vertices[0].position;
    gfx::Vector3 max = min;
    for (const MeshVertex& v : vertices) {
        min = gfx::Vec3Minimize(min, v.position);
        max = gfx::Vec3Maximize(max, v.position);
    }
    gfx::Device& device = *m_device;
    SetUpCamera(device, min, max);
    SetUpLight(device);
    device.Clear(gfx::kClearTarget | gfx::kClearZBuffer, kBackground, 1.0f, 0);
    device.BeginScene();
    // Subset i is drawn with material i and its texture, one subset per material.
    for (std::size_t i = 0; i < loaded.materials.size(); ++i) {
        device.SetMaterial(loaded.materials[i].material);
        device.SetTexture(0, loadedTextures[i].Get());
        loaded.mesh->DrawSubset(static_cast<std::uint32_t>(i));
    }
    device.EndScene();
    // The texture is unbound before loadedTextures is released at return, so the device no longer
    // points at it.
    device.SetTexture(0, nullptr);
    if (gfx::Failed(device.SaveBackBufferToBmp(bmp))) {
        return Fail(error, "無法讀取繪出的預覽圖。");
    }
    return true;
}
