/*
 * Renders the 3D view into images for thumbnails and printing, outside the normal on-screen paint.
 * RenderFrameNoPresent draws a frame into the back buffer and ends the scene without presenting
 * it, so CopyBackBuffer can read the pixels back. SaveThumbnail then scales and saves them as a
 * BMP. For printing, OnBeginPrinting sets a scale from the printer's resolution. OnDraw captures
 * the frame once through CapturePrintImage and draws it on each printed page at the window's
 * shape.
 */
#include <cstddef>
#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/draw/DrawTypes.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/image/Image.h"
#include "view3d/HousViewRenderer.h"

namespace {

constexpr int kThumbnailWidth = 256;
constexpr int kThumbnailHeight = 192;
constexpr int kSmallThumbnailWidth = 100;
constexpr int kSmallThumbnailHeight = 80;
constexpr double kCentimetresPerInch = 0.39370078740157477;
constexpr double kPrintScalePerDotPerCentimetre = 0.02;

// The back buffer with its rows top-down, as the image class keeps them.
bool CopyBackBuffer(gfx::Device& device, const gfx::PresentParameters& params,
                    image::CImage* frame) {
    // GetBackBufferPixels fills this with 4 bytes per pixel; an empty or short read fails the size
    // check below.
    std::vector<uint8_t> pixels;
    if (gfx::Failed(device.GetBackBufferPixels(&pixels))) {
        return false;
    }
    const auto width = static_cast<int>(params.backBufferWidth);
    const auto height = static_cast<int>(params.backBufferHeight);
    // Rows are packed with no padding: for example, a 1024-pixel-wide buffer has a stride of 4096
    // bytes, and 768 rows must give exactly 3145728 bytes.
    const std::size_t stride = std::size_t{params.backBufferWidth} * 4;
    if (pixels.size() != stride * params.backBufferHeight) {
        return false;
    }
    return frame->CreateFromRows(pixels.data(), width, height, stride, image::PixelLayout::Bgrx32);
}

}  // namespace

bool CHousViewRenderer::RenderFrameNoPresent(float zoom, float offsetX, float offsetY) {
    // Only the entries set below are written: x and y are scaled by zoom, and the offsets go in
    // the translation row. A zoom of 1 with zero offsets leaves the frame as the view sees it.
    gfx::Matrix moveAndZoom;
    moveAndZoom.m[0][0] = zoom;
    moveAndZoom.m[1][1] = zoom;
    moveAndZoom.m[2][2] = 1.0f;
    moveAndZoom.m[3][3] = 1.0f;
    moveAndZoom.m[3][0] = offsetX;
    moveAndZoom.m[3][1] = offsetY;
    if (!BeginSceneFrame(moveAndZoom)) {
        return false;
    }
    // The scene is ended so that the next frame can begin one; only Present
    // is left out.
    m_engine.GetDevice()->EndScene();
    return true;
}

bool CHousViewRenderer::ShowBackBufferAgain() {
    gfx::Device* device = m_engine.GetDevice();
    return device != nullptr && gfx::Succeeded(device->Present());
}

// The capture happens between two ordinary frames. Because of the && chain, the back buffer is
// read only if the unpresented frame began.
bool CHousViewRenderer::SaveThumbnail(const std::string& path, bool small) {
    RenderFrame();
    image::CImage frame;
    const bool captured =
        RenderFrameNoPresent(1.0f, 0.0f, 0.0f) &&
        CopyBackBuffer(*m_engine.GetDevice(), m_engine.GetPresentParameters(), &frame);
    // The window gets its overlay back.
    RenderFrame();
    if (!captured) {
        return false;
    }
    const int width = small ? kSmallThumbnailWidth : kThumbnailWidth;
    const int height = small ? kSmallThumbnailHeight : kThumbnailHeight;
    // The frame is scaled to 256x192, or 100x80 when small is set, with an opaque black fill
    // colour, and written only if scaling succeeds.
    return frame.Thumbnail(width, height, image::Color{0, 0, 0, 255}) &&
           frame.Save(path, image::ImageFormat::Bmp);
}

void CHousViewRenderer::OnBeginPrinting(const draw::DrawContext& dc) {
    // Dots per inch times 0.3937 gives dots per centimetre, which is then multiplied by 0.02. For
    // example, 600 dpi gives about 236.2 dots per centimetre and a scale of about 4.72.
    m_printScale =
        dc.GetDeviceCaps(draw::LOGPIXELSY) * kCentimetresPerInch * kPrintScalePerDotPerCentimetre;
}

bool CHousViewRenderer::CapturePrintImage() {
    std::vector<uint8_t> bitmap;
    // Each step runs only if the one before it succeeded: render, save the back buffer as BMP
    // bytes, then load them into the print image.
    return RenderFrame() && gfx::Succeeded(m_engine.GetDevice()->SaveBackBufferToBmp(&bitmap)) &&
           m_printImage.LoadFromMemory(bitmap);
}

void CHousViewRenderer::OnDraw(draw::DrawContext& dc) {
    // Only printing draws here; the on-screen picture comes from the renderer, not from this
    // method.
    if (!dc.IsPrinting()) {
        return;
    }
    // A frame that cannot be drawn now is tried again on the next page.
    if (m_printImageCaptured == 0 && CapturePrintImage()) {
        m_printImageCaptured = 1;
    }
    const int windowWidth = m_camera.GetWindowWidth();
    const int windowHeight = m_camera.GetWindowHeight();
    const int pageWidth = dc.GetDeviceCaps(draw::HORZRES);
    const int pageHeight = dc.GetDeviceCaps(draw::VERTRES);
    const int dotsPerInchX = dc.GetDeviceCaps(draw::LOGPIXELSX);
    const int dotsPerInchY = dc.GetDeviceCaps(draw::LOGPIXELSY);
    // A zero size or resolution would make one of the divisions below meaningless, so nothing is
    // printed.
    if (windowWidth <= 0 || windowHeight <= 0 || pageWidth <= 0 || pageHeight <= 0 ||
        dotsPerInchX <= 0 || dotsPerInchY <= 0) {
        return;
    }
    const double windowAspect = static_cast<double>(windowWidth) / windowHeight;
    // The paper's own shape, in lengths rather than dots.
    const double pageAspect = (static_cast<double>(pageWidth) / dotsPerInchX) /
                              (static_cast<double>(pageHeight) / dotsPerInchY);
    // The image fills the page width unless the paper is wider than the window. For example, a
    // window of 800x600 (aspect 1.33) on a 4800x6600 page at 600 dpi (aspect 0.73) gives
    // 4800x3600. A 6600x4800 page (aspect 1.375) takes the full 4800 height and gives a width of
    // 6400.
    int width = pageWidth;
    int height = static_cast<int>(pageWidth / windowAspect);
    if (pageAspect > windowAspect) {
        height = pageHeight;
        width = static_cast<int>(windowAspect * pageHeight);
    }
    m_printImage.Draw(dc, width, height, false);
}
