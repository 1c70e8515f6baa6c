/*
 * Works out the cell size for a refinement level by halving the face's sides once per level, and
 * turns the result into the text the dialog shows or into a refusal.
 */
#include "shell/dialogs/RefineLevel.h"

#include <algorithm>

#include "foundation/TextFormat.h"

namespace {

constexpr int kMinCellSize = 4;

}  // namespace

CRefineLevel::CRefineLevel(int faceWidth, int faceHeight)
    : m_faceWidth(faceWidth), m_faceHeight(faceHeight) {}

void CRefineLevel::SetLevel(int level) {
    m_level = std::clamp(level, 0, kMaxLevel);
    m_cellWidth = m_faceWidth >> m_level;
    // Example: a 300 by 200 face at level 4 gives cells of 18 by 12, which is accepted; at level 6
    // it gives 4 by 3, which is refused.
    m_cellHeight = m_faceHeight >> m_level;
    m_accepted = m_cellWidth >= kMinCellSize && m_cellHeight >= kMinCellSize;
    if (!m_accepted) {
        m_cellText = "超過設定";
        return;
    }
    m_cellText = FormatString("每格寬約%d,長約%d", m_cellWidth, m_cellHeight);
}
