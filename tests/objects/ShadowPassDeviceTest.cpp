/*
 * Renders one shadow-volume pass per case and checks both the exact device calls it logs and the
 * render states it leaves behind. ExpectedCalls builds the expected log from three flags: whether
 * the device has two-sided stencil, whether the caster keeps a shadow light, and whether its
 * volume was built. The log is always a shared setup block, then one two-sided draw, two culled
 * draws or nothing, then a shared restore block. Each case first puts the device into non-default
 * states, so the final reads show that the pass itself resets them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "OffscreenDevice.h"
#include "ShadowMeshes.h"
#include "Test3DObject.h"
#include "objects/LightObject.h"
#include "objects/ShadowVolume.h"
#include "platform/gfx/DeviceCallLog.h"

namespace {

using gfx::DeviceCall;
using gfx::RenderState;

class ShadowPassDeviceTest : public OffscreenDeviceTest {};

std::vector<DeviceCall> ExpectedCalls(bool twoSided, bool lights, bool drawn) {
    std::vector<DeviceCall> calls = {
        DeviceCall::State(RenderState::ZWriteEnable, 0),
        DeviceCall::State(RenderState::StencilEnable, 1),
        DeviceCall::State(RenderState::ShadeMode, gfx::kShadeFlat),
        DeviceCall::State(RenderState::StencilFunc, gfx::kCmpAlways),
        DeviceCall::State(RenderState::StencilZFail, gfx::kStencilOpDecr),
        DeviceCall::State(RenderState::StencilFail, gfx::kStencilOpKeep),
        DeviceCall::State(RenderState::StencilRef, 1),
        DeviceCall::State(RenderState::StencilMask, 0xFFFFFFFFu),
        DeviceCall::State(RenderState::StencilWriteMask, 0xFFFFFFFFu),
        DeviceCall::State(RenderState::StencilPass, gfx::kStencilOpKeep),
        DeviceCall::State(RenderState::AlphaBlendEnable, 1),
        DeviceCall::State(RenderState::SrcBlend, gfx::kBlendZero),
        DeviceCall::State(RenderState::DestBlend, gfx::kBlendOne),
        DeviceCall::State(RenderState::DepthClipEnable, 0),
        DeviceCall::State(RenderState::DepthBias,
                          std::bit_cast<uint32_t>(CShadowVolume::kNearCapDepthBias)),
        DeviceCall::Texture(0, false),
    };
    // Each draw logs a world transform even when the volume is empty; the vertex format and the
    // draw follow only for a built volume, whose 36 vertices make the 12 triangles.
    auto draw = [&] {
        calls.push_back(DeviceCall::Transform(gfx::TransformType::World));
        if (drawn) {
            calls.push_back(DeviceCall::Fvf(gfx::kFvfXyz));
            // Four quads and the two faces' near and far caps.
            calls.push_back(DeviceCall::DrawUP(gfx::PrimitiveType::TriangleList, 12));
        }
    };
    // Counter-clockwise faces increment on depth fail while the base state decrements, so one
    // unculled draw covers both face kinds; two-sided mode is turned off right after it, since the
    // shared restore does not touch it.
    if (lights && twoSided) {
        calls.insert(calls.end(),
                     {DeviceCall::State(RenderState::TwoSidedStencilMode, 1),
                      DeviceCall::State(RenderState::CcwStencilFunc, gfx::kCmpAlways),
                      DeviceCall::State(RenderState::CcwStencilZFail, gfx::kStencilOpIncr),
                      DeviceCall::State(RenderState::CcwStencilFail, gfx::kStencilOpKeep),
                      DeviceCall::State(RenderState::CcwStencilPass, gfx::kStencilOpKeep),
                      DeviceCall::State(RenderState::CullMode, gfx::kCullNone)});
        draw();
        calls.push_back(DeviceCall::State(RenderState::TwoSidedStencilMode, 0));
    } else if (lights) {
        // Front faces behind the frame's depth decrement under the
        // renderer's own culling, then back faces increment.
        draw();
        calls.push_back(DeviceCall::State(RenderState::CullMode, gfx::kCullCw));
        calls.push_back(DeviceCall::State(RenderState::StencilZFail, gfx::kStencilOpIncr));
        draw();
    }
    // This block follows every branch, including the one with no lights, so the states come back
    // even when nothing was drawn.
    calls.insert(calls.end(), {DeviceCall::State(RenderState::ShadeMode, gfx::kShadeGouraud),
                               DeviceCall::State(RenderState::CullMode, gfx::kCullCcw),
                               DeviceCall::State(RenderState::ZWriteEnable, 1),
                               DeviceCall::State(RenderState::StencilEnable, 0),
                               DeviceCall::State(RenderState::AlphaBlendEnable, 0),
                               DeviceCall::State(RenderState::DepthClipEnable, 1),
                               DeviceCall::State(RenderState::DepthBias, 0)});
    return calls;
}

TEST_F(ShadowPassDeviceTest, PassesSetTheirStatesInOrderAndAlwaysRestore) {
    const struct {
        const char* name;
        bool twoSided;
        bool lights;
        bool built;
    } cases[] = {
        {"two-sided stencil", true, true, true},
        {"two passes", false, true, true},
        {"two-sided, volume never built", true, true, false},
        {"no shadow lights", true, false, true},
        {"no shadow lights, two-pass device", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLightObject light;
        light.SetPosition(0, 5, 0);
        CTest3DObject caster;
        caster.SetMesh(MakeGroundSquare());
        caster.SetUniformScale(1.0f);
        caster.SetShadow(1);
        caster.ShadowLights().push_back(&light);
        // The square lit from above gives four border quads of 6 vertices (24) plus near and far
        // caps for its two faces (4 triangles, 12 vertices): 36.
        if (c.built) {
            caster.BuildShadowVolume();
            ASSERT_EQ(caster.GetShadowVolume().GetVertexCount(), 36u);
        }
        // The lights are cleared after the build, so the volume exists but the pass has no light
        // to draw it for.
        if (!c.lights) {
            caster.ShadowLights().clear();
        }
        gfx::Caps caps;
        caps.stencilCaps = c.twoSided ? gfx::kStencilCapsTwoSided : 0;
        // What a pass leaves does not depend on what it found.
        m_device->SetRenderState(RenderState::ZWriteEnable, 0);
        m_device->SetRenderState(RenderState::StencilEnable, 1);
        m_device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        m_device->SetRenderState(RenderState::CullMode, gfx::kCullNone);
        m_device->SetRenderState(RenderState::ShadeMode, gfx::kShadeFlat);
        m_device->SetRenderState(RenderState::DepthClipEnable, 0);
        // A non-zero bias stored as float bits, so the final read of 0 shows the pass wrote the
        // reset itself.
        m_device->SetRenderState(RenderState::DepthBias, std::bit_cast<uint32_t>(1.0f));

        gfx::DeviceCallLog log;
        // The log is attached only around the render call, so the priming calls above never appear
        // in it.
        m_device->SetCallLog(&log);
        caster.RenderShadowVolume(m_device.get(), caps);
        m_device->SetCallLog(nullptr);
        EXPECT_EQ(log, ExpectedCalls(c.twoSided, c.lights, c.built));

        auto state = [this](RenderState s) {
            uint32_t value = 0;
            m_device->GetRenderState(s, &value);
            return value;
        };
        EXPECT_EQ(state(RenderState::ZWriteEnable), 1u);
        EXPECT_EQ(state(RenderState::StencilEnable), 0u);
        EXPECT_EQ(state(RenderState::AlphaBlendEnable), 0u);
        EXPECT_EQ(state(RenderState::CullMode), gfx::kCullCcw);
        EXPECT_EQ(state(RenderState::ShadeMode), gfx::kShadeGouraud);
        // Only the two-sided branch sets this state, and that branch clears it itself.
        EXPECT_EQ(state(RenderState::TwoSidedStencilMode), 0u);
        EXPECT_EQ(state(RenderState::DepthClipEnable), 1u);
        EXPECT_EQ(state(RenderState::DepthBias), 0u);
    }
}

}  // namespace
