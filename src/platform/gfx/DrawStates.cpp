#include "platform/gfx/DrawStates.h"

#include "platform/gfx/Device.h"

namespace gfx {

void ApplySceneDrawStates(Device& device, uint32_t maxAnisotropy) {
    device.SetRenderState(RenderState::ZEnable, 1);
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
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
    device.SetSamplerState(0, SamplerState::MaxAnisotropy, maxAnisotropy);
}

}  // namespace gfx
