/*
 * Draws the axis glyph's letters from one texture. Build renders x, y and z in white into a strip
 * of 32-pixel cells and stores each pixel's coverage as alpha. DrawLetter maps one cell onto a
 * screen-space quad tinted by its vertex colour, building the texture first when it is missing or
 * was made for another device. LabelStates sets blending, turns off depth and culling and keeps
 * stage 0 alone for that draw, then restores each state it changed when it goes out of scope.
 */
#include "view3d/AxisLabelAtlas.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/draw/DrawTypes.h"
#include "platform/draw/Font.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/gfx/Device.h"

namespace {

constexpr std::string_view kLetters = "xyz";
constexpr int kFontHeight = 30;
constexpr int kBold = 700;
// Four cells for three letters; the last cell stays empty.
constexpr int kAtlasWidth = CAxisLabelAtlas::kCellSize * 4;

// Pre-transformed vertex: x and y are back-buffer pixels with rhw 1, in the order kLabelFvf gives
// of position, diffuse colour and one texture coordinate pair.
struct LabelVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
constexpr uint32_t kLabelFvf = gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1;

// Puts the render and stage states the letters need, and back as they were.
class LabelStates {
public:
    // Each listed state is read before it is overridden, so the destructor puts back exactly what
    // the scene had.
    explicit LabelStates(gfx::Device& device) : m_device(device) {
        for (std::size_t i = 0; i < kStates.size(); ++i) {
            device.GetRenderState(kStates[i].first, &m_saved[i]);
            device.SetRenderState(kStates[i].first, kStates[i].second);
        }
        for (std::size_t i = 0; i < kStageStates.size(); ++i) {
            const StageState& state = kStageStates[i];
            device.GetTextureStageState(state.stage, state.type, &m_savedStage[i]);
            device.SetTextureStageState(state.stage, state.type, state.value);
        }
    }
    ~LabelStates() {
        for (std::size_t i = 0; i < kStates.size(); ++i) {
            m_device.SetRenderState(kStates[i].first, m_saved[i]);
        }
        for (std::size_t i = 0; i < kStageStates.size(); ++i) {
            m_device.SetTextureStageState(kStageStates[i].stage, kStageStates[i].type,
                                          m_savedStage[i]);
        }
        // Unbinds the atlas so later draws on stage 0 do not sample it.
        m_device.SetTexture(0, nullptr);
    }
    LabelStates(const LabelStates&) = delete;
    LabelStates& operator=(const LabelStates&) = delete;

private:
    using RenderState = std::pair<gfx::RenderState, uint32_t>;
    struct StageState {
        uint32_t stage;
        gfx::TextureStageState type;
        uint32_t value;
    };
    // Depth test off so letters lie over everything, blending by source alpha so coverage fades
    // the glyph's edges, and no culling so the quad shows whatever its winding.
    static constexpr std::array<RenderState, 5> kStates = {{
        {gfx::RenderState::ZEnable, 0},
        {gfx::RenderState::AlphaBlendEnable, 1},
        {gfx::RenderState::SrcBlend, gfx::kBlendSrcAlpha},
        {gfx::RenderState::DestBlend, gfx::kBlendInvSrcAlpha},
        {gfx::RenderState::CullMode, gfx::kCullNone},
    }};
    // The scene may leave its relief stage running over stage 1 with the
    // surface's texture: the letters take stage 0 alone.
    static constexpr std::array<StageState, 8> kStageStates = {{
        {0, gfx::TextureStageState::ColorOp, gfx::kTopModulate},
        {0, gfx::TextureStageState::ColorArg1, gfx::kTaTexture},
        {0, gfx::TextureStageState::ColorArg2, gfx::kTaDiffuse},
        {0, gfx::TextureStageState::AlphaOp, gfx::kTopModulate},
        {0, gfx::TextureStageState::AlphaArg1, gfx::kTaTexture},
        {0, gfx::TextureStageState::AlphaArg2, gfx::kTaDiffuse},
        {1, gfx::TextureStageState::ColorOp, gfx::kTopDisable},
        {1, gfx::TextureStageState::AlphaOp, gfx::kTopDisable},
    }};

    gfx::Device& m_device;
    std::array<uint32_t, kStates.size()> m_saved{};
    std::array<uint32_t, kStageStates.size()> m_savedStage{};
};

}  // namespace

bool CAxisLabelAtlas::IsBuiltFor(const gfx::Device& device) const {
    return m_texture && m_texture.Get()->GetDevice() == &device;
}

bool CAxisLabelAtlas::Build(gfx::Device& device) {
    // One cell high; letter i is written from x = i * 32 + 2 at y 0.
    draw::ImageDrawContext image(kAtlasWidth, kCellSize);
    draw::Font font;
    font.height = kFontHeight;
    font.weight = kBold;
    font.faceName = "Arial";
    image.SelectFont(font);
    image.SetBkMode(draw::TRANSPARENT);
    image.SetTextColor(draw::Rgb(255, 255, 255));
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        image.TextOut(static_cast<int32_t>(i) * kCellSize + kCellMargin, 0, kLetters.substr(i, 1));
    }
    std::vector<uint32_t> texels(std::size_t{kAtlasWidth} * kCellSize);
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kAtlasWidth; ++x) {
            // White on black: any channel is the glyph's coverage.
            const uint32_t coverage = draw::GreenOf(image.GetPixel(x, y));
            // Alpha carries coverage and RGB stays white, so the vertex colour alone tints the
            // letter; coverage 128 gives 0x80FFFFFF.
            texels[std::size_t(y) * kAtlasWidth + std::size_t(x)] = (coverage << 24) | 0x00FFFFFFu;
        }
    }
    gfx::Texture* texture = nullptr;
    if (gfx::Failed(device.CreateTextureFromPixels(kAtlasWidth, kCellSize, texels.data(), 1,
                                                   gfx::Format::A8R8G8B8, &texture))) {
        // m_texture keeps what it held, so IsBuiltFor stays false and the next DrawLetter tries
        // Build again.
        return false;
    }
    m_texture = gfx::ResourceRef<gfx::Texture>::Adopt(texture);
    return true;
}

void CAxisLabelAtlas::DrawLetter(gfx::Device& device, char letter, float left, float top,
                                 uint32_t colour) {
    const std::size_t cell = kLetters.find(letter);
    // Unknown letters return before any texture is built; a failed build draws nothing.
    if (cell == std::string_view::npos || (!IsBuiltFor(device) && !Build(device))) {
        return;
    }
    const float size = kCellSize;
    // The glyph sits kCellMargin into its cell, so the quad starts that far left to put the glyph
    // at left.
    left -= kCellMargin;
    // Cell i spans u from i * 32 / 128 to (i + 1) * 32 / 128; 'y', cell 1, gives 0.25 to 0.5.
    const float u0 = static_cast<float>(cell) * size / kAtlasWidth;
    const float u1 = u0 + size / kAtlasWidth;
    // Top-left, top-right, bottom-left, bottom-right: two strip triangles covering the whole 32 by
    // 32 cell.
    const LabelVertex quad[4] = {
        {left, top, 0.0f, 1.0f, colour, u0, 0.0f},
        {left + size, top, 0.0f, 1.0f, colour, u1, 0.0f},
        {left, top + size, 0.0f, 1.0f, colour, u0, 1.0f},
        {left + size, top + size, 0.0f, 1.0f, colour, u1, 1.0f},
    };
    // The states hold until this call returns, after the draw.
    const LabelStates states(device);
    device.SetTexture(0, m_texture.Get());
    device.SetFVF(kLabelFvf);
    device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(LabelVertex));
}
