/*
 * Holds the fixed states every scene is drawn with and the light for a single previewed model.
 * ApplySceneDrawStates writes each state straight to the given device, touching only texture stage
 * 0 and sampler 0, so any other stage keeps whatever it already had.
 */
#include "platform/gfx/DrawStates.h"

#include "platform/gfx/Device.h"

namespace gfx {

void ApplySceneDrawStates(Device& device, uint32_t maxAnisotropy) {
    device.SetRenderState(RenderState::ZEnable, 1);
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    // Selecting argument 1 for both colour and alpha passes the texel through as it is, so vertex
    // colour takes no part in stage 0's output.
    device.SetTextureStageState(0, TextureStageState::ColorArg1, kTaTexture);
    device.SetTextureStageState(0, TextureStageState::ColorOp, kTopSelectArg1);
    device.SetTextureStageState(0, TextureStageState::AlphaArg1, kTaTexture);
    device.SetTextureStageState(0, TextureStageState::AlphaOp, kTopSelectArg1);
    device.SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
    device.SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
    device.SetRenderState(RenderState::ShadeMode, kShadeGouraud);
    device.SetRenderState(RenderState::SpecularEnable, 1);
    device.SetSamplerState(0, SamplerState::AddressU, kAddressWrap);
    device.SetSamplerState(0, SamplerState::AddressV, kAddressWrap);
    device.SetSamplerState(0, SamplerState::MagFilter, kFilterAnisotropic);
    device.SetSamplerState(0, SamplerState::MinFilter, kFilterAnisotropic);
    device.SetSamplerState(0, SamplerState::MipFilter, kFilterLinear);
    // The caller's value goes through unchecked; Caps::maxAnisotropy from QueryContextCaps is
    // always at least 1.
    device.SetSamplerState(0, SamplerState::MaxAnisotropy, maxAnisotropy);
}

Light PreviewModelLight() {
    Light light;
    light.type = LightType::Point;
    light.diffuse = {0.2f, 0.2f, 0.2f, 1.0f};
    light.specular = {0.0f, 0.0f, 0.0f, 1.0f};
    light.ambient = {0.5f, 0.5f, 0.5f, 1.0f};
    // From 300 up the y axis and 100 along z, the origin lies about 316 away, well inside the
    // range of 500.
    light.position = {0.0f, 300.0f, 100.0f};
    light.range = 500.0f;
    light.attenuation0 = 1.0f;
    return light;
}

}  // namespace gfx
