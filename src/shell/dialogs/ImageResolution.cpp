/*
 * Derives the tiled image's width from the scale, its height from the view's proportions and a
 * 24-bit size estimate. The pass count skips 7.
 */
#include "shell/dialogs/ImageResolution.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kPassCountSkipped = 7;

}  // namespace

CImageResolution::CImageResolution(int viewWidth, int viewHeight)
    : m_viewWidth(viewWidth), m_viewHeight(viewHeight) {
    UpdateSize();
}

void CImageResolution::SetScale(int scale) {
    m_scale = std::clamp(scale, kMinScale, kMaxScale);
    UpdateSize();
}

void CImageResolution::UpdateSize() {
    m_width = kTileWidth * m_scale;
    if (m_viewWidth > 0) {
        // Widened to 64 bits before multiplying. View 800×600 at scale 2: width 2048, height
        // 600×2048/800 = 1536.
        const int64_t height = int64_t{m_viewHeight} * m_width / m_viewWidth;
        m_height =
            static_cast<int>(std::clamp<int64_t>(height, 0, std::numeric_limits<int>::max()));
    }
    // 2048×1536 gives (3145728+18)×3/1024 = 9216 KB.
    m_estimatedKBytes = (int64_t{m_width} * m_height + 18) * 3 / 1024;
}

int CImageResolution::GetPassCount() const {
    const int passes = m_antiAliasValue + 1;
    // Value 6 gives 7 plus 1, which is 8.
    return passes >= kPassCountSkipped ? passes + 1 : passes;
}

std::string CImageResolution::GetSizeText() const {
    return std::to_string(m_width) + " X " + std::to_string(m_height);
}
