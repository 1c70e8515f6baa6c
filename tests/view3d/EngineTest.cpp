/*
 * Drives the device engine against a scripted graphics adapter and a real offscreen rendering
 * context. It covers device creation and its fallback order, the vertex processing downgrade,
 * multisample probing, fatal failures, lost-device recovery, clears, the ground grid, overlay
 * buffers, device replacement, frame rate and the preview device. The scripted adapter records
 * every creation attempt. It can be set to refuse a number of attempts, and to offer chosen
 * formats and sample counts with or without a depth buffer. Fatal exits go to a recorder instead
 * of ending the test process, and user messages collect in the base fixture's list.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedAdapter.h"
#include "ViewTestSupport.h"
#include "platform/gfx/EglOffscreenContext.h"
#include "platform/gfx/VectorMath.h"
#include "platform/gfx/VertexBuffer.h"
#include "view3d/D3DEngine.h"
#include "view3d/FatalExit.h"

namespace {

using gfx::Format;

class EngineTest : public ViewDocumentTest {
protected:
    // One 64 by 48 context serves the whole suite. If creation fails it stays null, and each
    // test's setup reports the reason from s_error.
    static void SetUpTestSuite() { s_context = gfx::EglOffscreenContext::Create(64, 48, &s_error); }
    static void TearDownTestSuite() { s_context.reset(); }

    void SetUp() override {
        ViewDocumentTest::SetUp();
        ASSERT_TRUE(s_context) << s_error;
        // Records the exit status instead of ending the process, so fatal paths can be checked and
        // the test keeps running.
        SetFatalExitFunction([this](int status) { exitStatuses.push_back(status); });
    }
    void TearDown() override {
        // Restores default exit handling before the base teardown runs.
        SetFatalExitFunction({});
        ViewDocumentTest::TearDown();
    }

    // The back-buffer pixel at (x, y) as 0xRRGGBB.
    static uint32_t PixelAt(gfx::Device& device, int x, int y) {
        std::vector<uint8_t> pixels;
        EXPECT_EQ(gfx::kOk, device.GetBackBufferPixels(&pixels));
        // Rows are kBackBufferWidth pixels of 4 bytes each, stored blue, green, red, so byte 2 is
        // red.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * CD3DEngine::kBackBufferWidth +
                                    static_cast<size_t>(x)) *
                                   4];
        return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }

    static std::vector<gfx::Vector3> GridVertices(const CD3DEngine& engine) {
        gfx::VertexBuffer* buffer = engine.GetGridBuffer();
        // Each grid vertex is a bare xyz position, so the byte size divided by sizeof Vector3
        // gives the vertex count.
        std::vector<gfx::Vector3> vertices(buffer->GetSize() / sizeof(gfx::Vector3));
        void* data = nullptr;
        // The copy below reads GetSize bytes through this lock, so the lock has to cover the whole
        // buffer.
        EXPECT_EQ(gfx::kOk, buffer->Lock(0, 0, &data, gfx::kLockReadOnly));
        std::memcpy(vertices.data(), data, buffer->GetSize());
        buffer->Unlock();
        return vertices;
    }

    inline static std::unique_ptr<gfx::EglOffscreenContext> s_context;
    inline static std::string s_error;
    std::vector<int> exitStatuses;
};

TEST_F(EngineTest, CreationFallsBackThroughFiveAttempts) {
    // One back-buffer format, no depth format, 4 samples only: attempt 1
    // takes D16; attempt 2 gets the empty second format (which no driver
    // takes) with no multisampling.
    const AdapterScript::Attempt all[5] = {
        {gfx::DeviceType::Hal, 64, Format::X8R8G8B8, Format::D16, 4, 0},
        {gfx::DeviceType::Hal, 64, Format::Unknown, Format::D16, 0, 0},
        {gfx::DeviceType::Hal, 64, Format::X8R8G8B8, Format::D24S8, 0, 0},
        {gfx::DeviceType::Hal, 64, Format::X8R8G8B8, Format::D16, 0, 0},
        {gfx::DeviceType::Ref, 64, Format::X8R8G8B8, Format::D24S8, 0, 0},
    };
    struct Case {
        int failing;
        size_t attempts;
        bool created;
    };
    // failing sets how many of the first attempts are refused. Attempt 2 is always refused, so one
    // or two refusals both stop at attempt 3, and five refusals exhaust the list.
    for (const Case& c : {Case{0, 1, true}, Case{1, 3, true}, Case{2, 3, true}, Case{3, 4, true},
                          Case{4, 5, true}, Case{5, 5, false}}) {
        SCOPED_TRACE(c.failing);
        messages.clear();
        exitStatuses.clear();
        AdapterScript script;
        script.backBufferFormats = std::vector<Format>{Format::X8R8G8B8};
        script.depthFormats = std::vector<Format>{};
        script.sampleCounts = std::vector<gfx::MultisampleType>{4};
        script.failingAttempts = c.failing;
        CD3DEngine engine(ScriptedAdapterFactory(script));

        EXPECT_EQ(engine.CreateDevice(doc.get(), s_context.get()), c.created ? 1 : 0);
        EXPECT_EQ(engine.GetDevice() != nullptr, c.created);
        ASSERT_EQ(script.attempts.size(), c.attempts);
        for (size_t i = 0; i < c.attempts; ++i) {
            const AdapterScript::Attempt& got = script.attempts[i];
            EXPECT_EQ(got.type, all[i].type) << "attempt " << i + 1;
            EXPECT_EQ(got.behaviorFlags, all[i].behaviorFlags) << "attempt " << i + 1;
            EXPECT_EQ(got.format, all[i].format) << "attempt " << i + 1;
            EXPECT_EQ(got.depth, all[i].depth) << "attempt " << i + 1;
            EXPECT_EQ(got.samples, all[i].samples) << "attempt " << i + 1;
            // Every attempt asks for quality 0.
            EXPECT_EQ(got.quality, 0u) << "attempt " << i + 1;
        }
        if (c.created) {
            EXPECT_TRUE(messages.empty());
            EXPECT_TRUE(exitStatuses.empty());
            // A created device gets a 1024 by 768 back buffer, not the 64 by 48 context size.
            EXPECT_EQ(engine.GetPresentParameters().backBufferWidth, 1024u);
            EXPECT_EQ(engine.GetPresentParameters().backBufferHeight, 768u);
        } else {
            // Failure shows exactly one message and exits with a non-zero status.
            EXPECT_EQ(messages, std::vector<std::string>{"3D視窗顯示錯誤!"});
            ASSERT_EQ(exitStatuses.size(), 1u);
            EXPECT_NE(exitStatuses[0], 0);
        }
    }
}

TEST_F(EngineTest, DriverWithoutHardwareTransformForcesSoftwareProcessing) {
    struct Case {
        bool hardwareTransform;
        int requested;
        int supportedAfter, requestedAfter;
    };
    for (const Case& c :
         {Case{false, 64, 32, 32}, Case{true, 64, 64, 64}, Case{true, 32, 64, 32}}) {
        AdapterScript script;
        script.hardwareTransformAndLight = c.hardwareTransform;
        doc->Settings().hardware = c.requested;
        doc->SetDeviceCreationFlags(0);
        CD3DEngine engine(ScriptedAdapterFactory(script));
        ASSERT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 1);
        EXPECT_EQ(doc->GetDeviceCreationFlags(), c.supportedAfter);
        EXPECT_EQ(doc->Settings().hardware, c.requestedAfter);
        ASSERT_FALSE(script.attempts.empty());
        // The first attempt uses the request as it stands after any lowering.
        EXPECT_EQ(script.attempts[0].behaviorFlags, static_cast<uint32_t>(c.requestedAfter));
        // The real driver lists D24S8 first.
        EXPECT_EQ(script.attempts[0].depth, Format::D24S8);
    }
}

TEST_F(EngineTest, MultisampleProbeRunsFrom16DownTo2) {
    struct Case {
        std::vector<gfx::MultisampleType> supported;
        int chosen;
    };
    // The probe tries 16 down to 2 and keeps the first supported count. So {16, 8, 2} gives 16 and
    // {3, 8} gives 8, while 1 alone or an empty list gives 0, meaning none.
    const Case cases[] = {{{1}, 0}, {{2}, 2}, {{16, 8, 2}, 16}, {{3, 8}, 8}, {{}, 0}};
    for (const Case& c : cases) {
        AdapterScript script;
        script.sampleCounts = c.supported;
        CD3DEngine engine(ScriptedAdapterFactory(script));
        // Probing needs only the Direct3D object, not a device.
        ASSERT_TRUE(engine.CreateDirect3D(*s_context));
        EXPECT_EQ(engine.GetMultisampleType(Format::X8R8G8B8), c.chosen);
        EXPECT_EQ(engine.IsMultisampleAvailable(), c.chosen != 0);
    }
}

TEST_F(EngineTest, NoAdapterEndsTheProcessWithAFailureStatus) {
    // This factory returns no adapter.
    CD3DEngine engine([](gfx::RenderContext&) { return std::unique_ptr<IGraphicsAdapter>(); });
    EXPECT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"無法開啟 Direct3D 裝置!"});
    EXPECT_EQ(exitStatuses, std::vector<int>{kFatalDeviceExitStatus});
    EXPECT_NE(kFatalDeviceExitStatus, 0);
}

TEST_F(EngineTest, LostDeviceIsResetAndTheWarningShownOnce) {
    CD3DEngine engine;
    ASSERT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 1);
    gfx::Device& device = *engine.GetDevice();
    // The second argument is the ambient colour, which the check below shows being set again after
    // a reset.
    EXPECT_EQ(engine.CheckDevice(0, 0xFF102030), 1);

    // MarkLost(true) is a loss a reset recovers from: the check returns 1 and shows no message.
    device.MarkLost(true);
    EXPECT_EQ(engine.CheckDevice(0, 0xFF102030), 1);
    uint32_t ambient = 0;
    device.GetRenderState(gfx::RenderState::Ambient, &ambient);
    EXPECT_EQ(ambient, 0xFF102030u);
    EXPECT_TRUE(messages.empty());

    const std::vector<std::string> warning = {
        "3D裝置遺失, 請儘速將您的設計案存檔並重新啟動Velmora!"};
    // MarkLost(false) is a loss that cannot be reset. The check returns 0 and warns once; later
    // failures stay silent, and a recoverable loss afterwards adds nothing.
    device.MarkLost(false);
    EXPECT_EQ(engine.CheckDevice(0, 0xFF102030), 0);
    EXPECT_EQ(messages, warning);
    EXPECT_EQ(engine.CheckDevice(0, 0xFF102030), 0);
    EXPECT_EQ(messages, warning) << "one warning per run";

    device.MarkLost(true);
    EXPECT_EQ(engine.CheckDevice(0, 0xFF102030), 1);
    EXPECT_EQ(messages, warning);
}

TEST_F(EngineTest, ClearFallsBackToTheBuffersTheDeviceHas) {
    struct Case {
        const char* name;
        std::vector<Format> depth;
        bool withoutDepth;
        bool clearsWithoutColour;
    };
    const Case cases[] = {
        {"depth and stencil", {Format::D24S8}, false, true},
        {"depth only", {Format::D16}, false, true},
        {"no depth", {Format::D16}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdapterScript script;
        script.depthFormats = c.depth;
        script.withoutDepth = c.withoutDepth;
        CD3DEngine engine(ScriptedAdapterFactory(script));
        ASSERT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 1);
        gfx::Device& device = *engine.GetDevice();

        // 10, 20, 30 read back as 0x0A141E.
        engine.SetClearColor(10, 20, 30);
        EXPECT_EQ(engine.Clear(true), gfx::kOk);
        EXPECT_EQ(PixelAt(device, 5, 5), 0x0A141Eu);

        // Without colour the target is never touched, and without a depth
        // buffer there is nothing left to clear.
        engine.SetClearColor(200, 0, 0);
        // A clear without colour succeeds only when the device has a depth buffer, with or without
        // stencil.
        EXPECT_EQ(gfx::Succeeded(engine.Clear(false)), c.clearsWithoutColour);
        EXPECT_EQ(PixelAt(device, 5, 5), 0x0A141Eu);
    }
}

TEST_F(EngineTest, GridOf20By20Step2Has22Lines) {
    CD3DEngine engine;
    ASSERT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 1);
    ASSERT_EQ(engine.BuildGrid(20, 20, 2), 1);
    // Step 2 over 20 gives 11 lines each way, 22 in all, and 44 vertices of 12 bytes make 528
    // bytes.
    EXPECT_EQ(engine.GetGridLineCount(), 22);
    ASSERT_NE(engine.GetGridBuffer(), nullptr);
    EXPECT_EQ(engine.GetGridBuffer()->GetSize(), 528u);
    EXPECT_EQ(engine.GetGridBuffer()->GetFvf(), gfx::kFvfXyz);

    const std::vector<gfx::Vector3> v = GridVertices(engine);
    ASSERT_EQ(v.size(), 44u);
    // Lines along z at x = 0, 2 ... 20, then lines along x at z = 0, -2 ... -20.
    for (int k = 0; k <= 10; ++k) {
        const auto step = static_cast<float>(2 * k);
        EXPECT_TRUE((v[2 * k] == gfx::Vector3{step, 0, -20})) << k;
        EXPECT_TRUE((v[2 * k + 1] == gfx::Vector3{step, 0, 0})) << k;
        EXPECT_TRUE((v[22 + 2 * k] == gfx::Vector3{0, 0, -step})) << k;
        EXPECT_TRUE((v[22 + 2 * k + 1] == gfx::Vector3{20, 0, -step})) << k;
    }

    // Non-positive length and width keep the stored ones.
    ASSERT_EQ(engine.BuildGrid(0, -5, 4), 1);
    // Step 4 over the kept 20 gives 6 lines each way, 12 in all.
    EXPECT_EQ(engine.GetGridLineCount(), 12);
    GridSettings grid;
    engine.GetGridSettings(&grid);
    EXPECT_EQ(grid.length, 20.0f);
    EXPECT_EQ(grid.width, 20.0f);
    EXPECT_EQ(grid.step, 4.0f);
}

TEST_F(EngineTest, RefusedGridStepsKeepTheStoredGrid) {
    CD3DEngine engine;
    ASSERT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 1);
    ASSERT_EQ(engine.BuildGrid(20, 20, 2), 1);
    gfx::VertexBuffer* built = engine.GetGridBuffer();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float length, width, step;
    };
    // BuildGrid refuses a zero or negative step and any NaN or infinite value. It returns 0, keeps
    // the old buffer and settings, and shows no message.
    for (const Case& c : {Case{20, 20, 0}, Case{20, 20, -1}, Case{nan, 20, 2}, Case{20, inf, 2},
                          Case{20, 20, nan}, Case{20, 20, inf}}) {
        EXPECT_EQ(engine.BuildGrid(c.length, c.width, c.step), 0)
            << c.length << " " << c.width << " " << c.step;
        EXPECT_EQ(engine.GetGridBuffer(), built);
        EXPECT_EQ(engine.GetGridLineCount(), 22);
        GridSettings grid;
        engine.GetGridSettings(&grid);
        EXPECT_EQ(grid.length, 20.0f);
        EXPECT_EQ(grid.width, 20.0f);
        EXPECT_EQ(grid.step, 2.0f);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(EngineTest, TinyGridStepIsCappedPerDirection) {
    CD3DEngine engine;
    ASSERT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 1);
    // 3000 / 0.001 would mean millions of lines, so each direction is capped at
    // kMaxGridLinesPerDirection.
    ASSERT_EQ(engine.BuildGrid(3000, 1000, 0.001f), 1);
    EXPECT_EQ(engine.GetGridLineCount(), 2 * CD3DEngine::kMaxGridLinesPerDirection);
    // Each line is two 12-byte vertices, 24 bytes in all.
    EXPECT_EQ(engine.GetGridBuffer()->GetSize(), 2u * CD3DEngine::kMaxGridLinesPerDirection * 24u);
}

TEST_F(EngineTest, OverlayBuffersHoldTheAxisLineAndThePrism) {
    CD3DEngine engine;
    ASSERT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 1);
    engine.CreateOverlayBuffers();
    ASSERT_NE(engine.GetOverlayLineBuffer(), nullptr);
    ASSERT_NE(engine.GetOverlayShapeBuffer(), nullptr);
    // The line buffer holds a single line: two xyz vertices, 24 bytes.
    EXPECT_EQ(engine.GetOverlayLineBuffer()->GetSize(), 24u);
    EXPECT_EQ(engine.GetOverlayShapeBuffer()->GetSize(), 2688u);
    EXPECT_EQ(engine.GetOverlayShapeBuffer()->GetFvf(), 0x112u);
}

// The hardware switch: a new device of the other vertex processing with the
// same present parameters, published with the engine's own buffers on it;
// a refused one leaves the old device in use.
TEST_F(EngineTest, ReplacedDeviceTakesTheNewProcessingAndTheOverlayBuffers) {
    AdapterScript script;
    doc->Settings().hardware = 64;
    CD3DEngine engine(ScriptedAdapterFactory(script));
    ASSERT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 1);
    engine.CreateOverlayBuffers();
    ASSERT_EQ(engine.BuildGrid(200, 100, 50), 1);
    // Publishing the device through the global lets the test see the replacement update it.
    g_pD3DDevice = engine.GetDevice();
    const gfx::PresentParameters before = engine.GetPresentParameters();
    const gfx::Device* old = engine.GetDevice();
    const std::size_t attempts = script.attempts.size();

    // Switching to 32 makes exactly one new attempt with the old back-buffer and depth formats.
    ASSERT_TRUE(engine.ReplaceDevice(s_context.get(), 32));
    ASSERT_EQ(script.attempts.size(), attempts + 1);
    EXPECT_EQ(script.attempts.back().behaviorFlags, 32u);
    EXPECT_EQ(script.attempts.back().format, before.backBufferFormat);
    EXPECT_EQ(script.attempts.back().depth, before.autoDepthStencilFormat);
    gfx::Device* replaced = engine.GetDevice();
    EXPECT_NE(replaced, old);
    EXPECT_EQ(g_pD3DDevice, replaced);
    ASSERT_NE(engine.GetOverlayLineBuffer(), nullptr);
    EXPECT_EQ(engine.GetOverlayLineBuffer()->GetDevice(), replaced);
    EXPECT_EQ(engine.GetOverlayShapeBuffer()->GetDevice(), replaced);
    EXPECT_EQ(engine.GetGridBuffer(), nullptr) << "the grid is the caller's to make again";
    ASSERT_EQ(engine.BuildGrid(200, 100, 50), 1);
    EXPECT_EQ(engine.GetGridBuffer()->GetDevice(), replaced);

    // Refuses the very next attempt, so the replacement fails and the current device, the global
    // and the grid all stay.
    script.failingAttempts = static_cast<int>(script.attempts.size()) + 1;
    EXPECT_FALSE(engine.ReplaceDevice(s_context.get(), 64));
    EXPECT_EQ(engine.GetDevice(), replaced);
    EXPECT_EQ(g_pD3DDevice, replaced);
    EXPECT_NE(engine.GetGridBuffer(), nullptr);
    // Clears the global so it does not point at this engine's device after the test.
    g_pD3DDevice = nullptr;
}

// The status pane's frame rate comes from the two frames presented last:
// 40 ms or more between them is at most 25 frames a second.
TEST_F(EngineTest, FrameRateComesFromTheLastTwoPresentedFrames) {
    AdapterScript script;
    CD3DEngine engine(ScriptedAdapterFactory(script));
    ASSERT_EQ(engine.CreateDevice(doc.get(), s_context.get()), 1);
    for (int frame = 0; frame < 2; ++frame) {
        if (frame > 0) {
            // A gap of 40 ms or more between presents means at most 1000 / 40 = 25 frames a
            // second. The sleep can only lengthen the gap.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        engine.BeginFrame();
        ASSERT_EQ(engine.EndFrame(), gfx::kOk);
    }
    EXPECT_LE(engine.GetFrameRate(), 25u);
}

TEST_F(EngineTest, PreviewDeviceHasOneDimPointLight) {
    CD3DEngine engine;
    // CreateForWindow builds the preview device without a document.
    ASSERT_EQ(engine.CreateForWindow(s_context.get()), 1);
    gfx::Device& device = *engine.GetDevice();
    bool enabled = false;
    device.GetLightEnable(0, &enabled);
    EXPECT_TRUE(enabled);
    gfx::Light light;
    device.GetLight(0, &light);
    EXPECT_EQ(light.type, gfx::LightType::Point);
    EXPECT_EQ(light.position.y, 300.0f);
    EXPECT_EQ(light.range, 500.0f);
    uint32_t ambient = 0;
    device.GetRenderState(gfx::RenderState::Ambient, &ambient);
    // The preview uses a fixed ambient colour and a D16 depth buffer.
    EXPECT_EQ(ambient, 0xFF505050u);
    EXPECT_EQ(engine.GetPresentParameters().autoDepthStencilFormat, Format::D16);
}

}  // namespace
