// A lit mesh of 1,000,000 triangles drawn per frame through the device, and
// the same triangles drawn by a bare OpenGL loop on the same context, buffers
// and state (both give the same image): the device's own cost is the
// difference.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "platform/gfx/Adapter.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/EglOffscreenContext.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/VertexBuffer.h"

namespace gfx {
namespace {

// The context, the device's back buffer and both raw targets share this size, so each blit copies
// the whole image.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// 1000 x 500 cells of two triangles each.
constexpr uint32_t kColumns = 1000;
constexpr uint32_t kRows = 500;
// 1000 × 500 × 2 = 1,000,000 triangles over 1001 × 501 = 501,501 shared vertices.
constexpr uint32_t kTriangles = kColumns * kRows * 2;
constexpr uint32_t kVertices = (kColumns + 1) * (kRows + 1);

// The struct is 24 bytes: position at offset 0 and normal at offset 12. It matches kFvfXyz |
// kFvfNormal and the raw loop's pointers.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
};

// Only one Scene exists per process, so all three benchmarks draw from the same context, buffers
// and targets.
struct Scene {
    std::unique_ptr<EglOffscreenContext> context;
    std::unique_ptr<Adapter> adapter;
    std::unique_ptr<Device> device;
    PresentParameters params;
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    Matrix world, view, projection;
    Light light;
    Material material;
    // Multisampled target and resolve target of the raw loop.
    GLuint rawFramebuffers[2] = {};
    // Index 0 is the multisampled colour, 1 the multisampled depth-stencil, and 2 the
    // single-sample colour of the resolve target.
    GLuint rawRenderbuffers[3] = {};
};

void CreateRawTargets(Scene& s) {
    // This uses the sample count GetScene chose before calling here, so the raw targets match the
    // device's back buffer.
    const auto samples = static_cast<GLsizei>(s.params.multiSampleType);
    glGenFramebuffers(2, s.rawFramebuffers);
    glGenRenderbuffers(3, s.rawRenderbuffers);
    // The resolve framebuffer gets plain RGBA8 storage. Framebuffer 0 then gets colour and
    // depth-stencil with the same sample count, so the blit only resolves and does not scale.
    glBindFramebuffer(GL_FRAMEBUFFER, s.rawFramebuffers[1]);
    glBindRenderbuffer(GL_RENDERBUFFER, s.rawRenderbuffers[2]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              s.rawRenderbuffers[2]);
    glBindFramebuffer(GL_FRAMEBUFFER, s.rawFramebuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, s.rawRenderbuffers[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              s.rawRenderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, s.rawRenderbuffers[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, kWidth,
                                     kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              s.rawRenderbuffers[1]);
}

// A gently waved sheet facing the camera, wound clockwise as seen from it.
void FillMesh(Scene& scene) {
    void* data = nullptr;
    // Vertices are written row by row, column fastest, so vertex (row, column) sits at row × 1001
    // + column, which is the layout the index loop assumes.
    scene.vertices->Lock(0, 0, &data, 0);
    auto* v = static_cast<Vertex*>(data);
    for (uint32_t row = 0; row <= kRows; ++row) {
        for (uint32_t column = 0; column <= kColumns; ++column) {
            // The sheet spans x from -2 to 2 and y from -1.5 to 1.5, a 4:3 shape that matches the
            // projection's aspect.
            const float x = -2.0f + 4.0f * static_cast<float>(column) / kColumns;
            const float y = -1.5f + 3.0f * static_cast<float>(row) / kRows;
            // The height is z = 0.0125 sin(8x), so dz/dx = 0.1 cos(8x). The normal (slope, 0,
            // -1)/length points toward the camera at z = -3. At x = 0 it is about (0.0995, 0,
            // -0.995).
            const float slope = 0.1f * std::cos(8.0f * x);
            const float length = std::sqrt(slope * slope + 1.0f);
            *v++ = {x, y, 0.0125f * std::sin(8.0f * x), slope / length, 0.0f, -1.0f / length};
        }
    }
    scene.vertices->Unlock();
    scene.indices->Lock(0, 0, &data, 0);
    auto* index = static_cast<uint32_t*>(data);
    for (uint32_t row = 0; row < kRows; ++row) {
        for (uint32_t column = 0; column < kColumns; ++column) {
            const uint32_t bottomLeft = row * (kColumns + 1) + column;
            const uint32_t topLeft = bottomLeft + kColumns + 1;
            // For row 0, column 0 the triangles are {0, 1001, 1002} and {0, 1002, 1}.
            const uint32_t triangles[6] = {bottomLeft, topLeft,     topLeft + 1,
                                           bottomLeft, topLeft + 1, bottomLeft + 1};
            // Each cell writes 6 indices of 4 bytes. The 500,000 cells fill exactly the kTriangles
            // × 3 × 4 bytes allocated for the index buffer.
            std::memcpy(index, triangles, sizeof(triangles));
            index += 6;
        }
    }
    scene.indices->Unlock();
}

Scene& GetScene() {
    // Built on the first call and kept for the rest of the process. A missing context or device
    // ends the process, since no frame could be drawn.
    static Scene* scene = [] {
        auto* s = new Scene;
        std::string error;
        s->context = EglOffscreenContext::Create(kWidth, kHeight, &error);
        if (!s->context) {
            std::fprintf(stderr, "no offscreen context: %s\n", error.c_str());
            std::exit(1);
        }
        s->adapter = Adapter::Create(*s->context);
        s->params.backBufferWidth = kWidth;
        s->params.backBufferHeight = kHeight;
        s->params.backBufferFormat = Format::A8R8G8B8;
        s->params.enableAutoDepthStencil = true;
        s->params.autoDepthStencilFormat = Format::D24S8;
        // The highest supported count from 16 down to 2 is taken. If 8 is the highest the adapter
        // accepts, 16 and the counts between fail first and 8 is chosen.
        for (MultisampleType samples = 16; samples >= 2; --samples) {
            if (Succeeded(s->adapter->CheckDeviceMultiSampleType(DeviceType::Hal, Format::A8R8G8B8,
                                                                 true, samples, nullptr))) {
                s->params.multiSampleType = samples;
                break;
            }
        }
        if (Failed(s->adapter->CreateDevice(DeviceType::Hal, s->context.get(),
                                            kCreateHardwareVertexProcessing, &s->params,
                                            &s->device))) {
            std::fprintf(stderr, "no device\n");
            std::exit(1);
        }
        // That is 501,501 × 24 bytes of vertices and 3,000,000 × 4 bytes of 32-bit indices.
        s->device->CreateVertexBuffer(kVertices * sizeof(Vertex), 0, kFvfXyz | kFvfNormal,
                                      Pool::Managed, &s->vertices);
        s->device->CreateIndexBuffer(kTriangles * 3 * 4, 0, Format::Index32, Pool::Managed,
                                     &s->indices);
        // Both buffers must exist before this call, which writes through their locks.
        FillMesh(*s);
        s->world = MatrixIdentity();
        // A left-handed camera at z = -3 looking at the origin with y up, so the sheet at z ≈ 0
        // fills the view.
        s->view = MatrixLookAtLH({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        // Aspect 4/3 equals 1024/768. Near 1 and far 100 enclose the sheet, which lies about 3
        // units away.
        s->projection = MatrixPerspectiveFovLH(0.9f, 4.0f / 3.0f, 1.0f, 100.0f);
        s->light.type = LightType::Directional;
        s->light.diffuse = {1.0f, 1.0f, 0.9f, 1.0f};
        // This is the direction the light travels; the raw frame negates it for OpenGL.
        s->light.direction = {0.3f, -0.5f, 0.8f};
        s->material.diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
        s->material.ambient = {0.8f, 0.6f, 0.4f, 1.0f};
        CreateRawTargets(*s);
        return s;
    }();
    return *scene;
}

void DeviceFrame(Scene& s) {
    Device& device = *s.device;
    // ARGB FF, 96, 96, C8 is red 150, green 150, blue 200, the same colour the raw frame clears
    // to.
    device.Clear(kClearTarget | kClearZBuffer | kClearStencil, 0xFF9696C8, 1.0f, 0);
    device.BeginScene();
    // Channel 0x20 matches the 0x20/255 ambient the raw frame sets.
    device.SetRenderState(RenderState::Ambient, 0xFF202020);
    device.SetTransform(TransformType::View, s.view);
    device.SetTransform(TransformType::Projection, s.projection);
    device.SetTransform(TransformType::World, s.world);
    device.SetLight(0, s.light);
    device.LightEnable(0, true);
    device.SetMaterial(s.material);
    device.SetTexture(0, nullptr);
    device.SetFVF(kFvfXyz | kFvfNormal);
    device.SetStreamSource(0, s.vertices, 0, sizeof(Vertex));
    device.SetIndices(s.indices);
    device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, kVertices, 0, kTriangles);
    device.EndScene();
    device.Present();
    // Waits for the GPU, so each timed frame includes the drawing and not just the queued
    // commands.
    glFinish();
}

// The same frame in bare OpenGL: the same buffers, state, framebuffer layout
// and present blits, all set by hand each frame. The device keeps what it
// last sent to GL, so the frame leaves the states as it found them.
void RawFrame(Scene& s) {
    s.context->MakeCurrent();
    // Every attribute changed below is pushed here and popped at the end. The device's record of
    // what it last sent to GL therefore stays true for the next device frame.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glBindFramebuffer(GL_FRAMEBUFFER, s.rawFramebuffers[0]);
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glViewport(0, 0, kWidth, kHeight);
    // Clockwise front faces match the mesh's winding, so back-face culling keeps the side facing
    // the camera.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_MULTISAMPLE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    // 0x20/255 per channel matches the device frame's 0xFF202020 ambient render state.
    const GLfloat ambient[4] = {0x20 / 255.0f, 0x20 / 255.0f, 0x20 / 255.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glDisable(GL_COLOR_MATERIAL);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);

    glClearColor(150 / 255.0f, 150 / 255.0f, 200 / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    // The matrices are stored row-major for row vectors, which is the same memory layout GL reads
    // as column-major for column vectors, so they load unchanged.
    glLoadMatrixf(&s.projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&s.view.m[0][0]);
    // w = 0 makes the light directional, and OpenGL wants the direction toward the light, hence
    // the negation.
    const GLfloat towardsLight[4] = {-s.light.direction.x, -s.light.direction.y,
                                     -s.light.direction.z, 0.0f};
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, &s.light.ambient.r);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, &s.light.diffuse.r);
    glLightfv(GL_LIGHT0, GL_SPECULAR, &s.light.specular.r);
    // The position is set while the modelview holds only the view, so the light moves with the
    // camera and not with the world matrix multiplied in next.
    glLightfv(GL_LIGHT0, GL_POSITION, towardsLight);
    glMultMatrixf(&s.world.m[0][0]);
    const GLfloat zero[4] = {0, 0, 0, 0};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &s.material.diffuse.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &s.material.ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &s.material.emissive.r);
    // A zero specular leaves diffuse and ambient as the only lit terms.
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices->GLName());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices->GLName());
    glEnableClientState(GL_VERTEX_ARRAY);
    // Stride 24 with positions at offset 0 and normals at offset 12, the same layout as Vertex.
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), nullptr);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(12));
    // 1,000,000 triangles take 3,000,000 unsigned 32-bit indices from the bound element buffer.
    glDrawElements(GL_TRIANGLES, kTriangles * 3, GL_UNSIGNED_INT, nullptr);

    // The first blit resolves the multisampled image into framebuffer 1. The second copies it to
    // the window framebuffer, the two steps of the device's present.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.rawFramebuffers[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.rawFramebuffers[1]);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.rawFramebuffers[1]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.context->WindowFramebuffer());
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Client state is popped before server state, the reverse of the pushes.
    glPopClientAttrib();
    glPopAttrib();
    // Waits for the GPU, as the device frame does, so both timings include the same work.
    glFinish();
}

void BM_DeviceFrame(benchmark::State& state) {
    Scene& s = GetScene();
    for (auto _ : state) {
        // Device frames are timed alone here, with no raw frames in between.
        DeviceFrame(s);
    }
}

void BM_RawGLFrame(benchmark::State& state) {
    Scene& s = GetScene();
    for (auto _ : state) {
        RawFrame(s);
    }
}

// Frames of both kinds in turn; the ratio is the figure to watch (at most
// 1.1).
void BM_DeviceOverRawGL(benchmark::State& state) {
    Scene& s = GetScene();
    // Frames alternate between the two kinds, so drift in machine load affects both sides of the
    // ratio alike.
    const double ratio = bench::RunInterleaved(
                             state, [&s] { DeviceFrame(s); }, [&s] { RawFrame(s); })
                             .Report(state, "device", "raw");
    bench::ReportRatio("device frame of 1,000,000 triangles", ratio, bench::AtMost(1.1));
}

BENCHMARK(BM_DeviceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RawGLFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// Twice the minimum time of the single benchmarks, since each round draws two frames.
BENCHMARK(BM_DeviceOverRawGL)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

}  // namespace
}  // namespace gfx

BENCHMARK_MAIN();
