/*
 * Tracks the tick boxes of the object kind dialog against the mask of kinds the selection holds.
 * Every tick, and the state of "全選", counts only enabled kinds. GetKindMask ORs the bits of the
 * ticked kinds back into one mask.
 */
#include "plan2d/ObjectKindFilter.h"

const std::array<CObjectKindFilter::Kind, CObjectKindFilter::kKindCount>&
CObjectKindFilter::GetKinds() {
    // A kind may span several bits, such as lines with 0xF80; it is enabled when any of its bits
    // is in the given mask.
    static const std::array<Kind, kKindCount> kinds = {{
        {1418, "牆、樑、柱", 0x2},
        {1426, "3D文字", 0x8},
        {1419, "地板", 0x20},
        {1420, "天花板", 0x40},
        {1425, "線條", 0xF80},
        {1257, "文字註標", 0x2000},
        {1258, "尺寸註標", 0x1000},
        {1428, "DXF圖示", 0x4000},
        {1167, "圖片", 0x8000},
        {1421, "傢俱", 0x10001},
        {1423, "照片", 0x20000},
        {1424, "光源", 0x40000},
        {1429, "群組", 0x100000},
    }};
    return kinds;
}

CObjectKindFilter::CObjectKindFilter(uint32_t givenMask) : m_givenMask(givenMask) {
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        // Every enabled kind starts ticked, matching the initial true of m_allTicked.
        m_ticked[kind] = IsEnabled(kind);
    }
}

bool CObjectKindFilter::IsEnabled(std::size_t kind) const {
    return (m_givenMask & GetKinds().at(kind).bits) != 0;
}

void CObjectKindFilter::SetAll(bool ticked) {
    m_allTicked = ticked;
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        // Unticking all clears every box; ticking all ticks only the enabled kinds.
        m_ticked[kind] = ticked && IsEnabled(kind);
    }
}

void CObjectKindFilter::SetTicked(std::size_t kind, bool ticked) {
    // Boxes of kinds the selection lacks cannot change.
    if (!IsEnabled(kind)) {
        return;
    }
    m_ticked.at(kind) = ticked;
    // "全選" ends up ticked exactly when no enabled kind is unticked; with no enabled kinds it stays
    // true.
    m_allTicked = true;
    for (std::size_t other = 0; other < kKindCount; ++other) {
        if (IsEnabled(other) && !m_ticked[other]) {
            m_allTicked = false;
        }
    }
}

uint32_t CObjectKindFilter::GetKindMask() const {
    uint32_t mask = 0;
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        if (m_ticked[kind]) {
            mask |= GetKinds()[kind].bits;
        }
    }
    return mask;
}
