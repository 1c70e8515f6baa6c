#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/CompressFile.h"

// LZSS over a 4096-byte window: literals and copies of 2 to 17 bytes, window
// position 0 ending the stream.
class CLzssFile : public CCompressFile {
public:
    static constexpr int kWindowSize = 4096;
    static constexpr int kIndexBits = 12;
    static constexpr int kLengthBits = 4;
    static constexpr int kLookAhead = 17;
    static constexpr int kEndOfStream = 0;

    bool Open(const std::filesystem::path& path, int mode) override;
    std::size_t Read(void* buffer, std::size_t n) override;
    bool WriteBlock(const void* buffer, std::size_t n) override;
    bool Close() override;

private:
    struct TreeNode {
        int parent = 0;
        int smallerChild = 0;
        int largerChild = 0;
    };
    static constexpr int kTreeRoot = kWindowSize;
    static constexpr int kUnused = 0;

    void ResetModel();
    void Store(std::uint8_t byte);
    bool Encode();
    void InitTree(int r);
    void ContractNode(int oldNode, int newNode);
    void ReplaceNode(int oldNode, int newNode);
    int FindNextNode(int node) const;
    void DeleteString(int p);
    int AddString(int newNode, int& matchPosition);

    std::array<std::uint8_t, kWindowSize> m_window{};
    int m_currentPosition = 1;
    // Bytes of a copy that did not fit the last Read.
    std::array<std::uint8_t, kLookAhead> m_pending{};
    int m_pendingIndex = 0;
    int m_pendingCount = 0;
    bool m_ended = false;
    // The writer codes at Close: its look-ahead needs the bytes that follow.
    std::vector<std::uint8_t> m_input;
    std::array<TreeNode, kWindowSize + 1> m_tree{};
};
