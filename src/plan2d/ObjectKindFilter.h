#pragma once

#include <array>
#include <cstdint>

// "請選擇物件種類": which kinds of a mixed plan selection stay selected. A
// kind the selection does not hold cannot be chosen; "全選" stands for every
// kind it holds. Bits are those of the plan display mask, with the extra
// bits the selection's kinds use.
class CObjectKindFilter {
public:
    struct Kind {
        int controlId;
        const char* label;
        uint32_t bits;
    };
    static constexpr std::size_t kKindCount = 13;
    static const std::array<Kind, kKindCount>& GetKinds();

    // The kinds the selection holds.
    explicit CObjectKindFilter(uint32_t givenMask);

    bool IsEnabled(std::size_t kind) const;
    bool IsTicked(std::size_t kind) const { return m_ticked.at(kind); }
    bool IsAllTicked() const { return m_allTicked; }

    // "全選" clicked to its new state.
    void SetAll(bool ticked);
    // A kind's box clicked to its new state.
    void SetTicked(std::size_t kind, bool ticked);

    // The bits of the ticked kinds.
    uint32_t GetKindMask() const;

private:
    uint32_t m_givenMask;
    std::array<bool, kKindCount> m_ticked{};
    bool m_allTicked = true;
};
