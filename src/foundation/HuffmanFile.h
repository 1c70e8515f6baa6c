#pragma once

#include <array>
#include <cstdint>

#include "foundation/CompressFile.h"

// Adaptive Huffman coding of bytes, with an end-of-stream and an escape symbol
// that brings in each byte the first time it is seen.
class CHuffmanFile : public CCompressFile {
public:
    static constexpr int kEndOfStream = 256;
    static constexpr int kEscape = 257;
    static constexpr int kSymbolCount = 258;
    static constexpr int kNodeCount = kSymbolCount * 2 - 1;
    static constexpr std::uint32_t kMaxWeight = 0x8000;

    bool Open(const std::filesystem::path& path, int mode) override;
    std::size_t Read(void* buffer, std::size_t n) override;
    bool WriteBlock(const void* buffer, std::size_t n) override;
    bool Close() override;

private:
    struct Node {
        std::uint32_t weight = 0;
        int parent = 0;
        bool childIsLeaf = false;
        int child = 0;
    };

    void ResetModel();
    bool EncodeSymbol(int c);
    // The symbol, or -1 at the end of the file or on a code no writer makes.
    int DecodeSymbol();
    bool AddNode(int c);
    void UpdateModel(int c);
    void SwapNodes(int i, int j);
    void RebuildTree();

    std::array<int, kSymbolCount> m_leaf{};
    int m_nextFreeNode = 0;
    std::array<Node, kNodeCount> m_nodes{};
    bool m_ended = false;
};
