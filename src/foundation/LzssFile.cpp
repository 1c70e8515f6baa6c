/*
 * Compresses and expands through the base class's bit stream with LZSS. Read decodes items
 * straight into the caller's buffer, storing every byte in a 4096-byte window that copies refer
 * back to, and keeps the tail of a copy that does not fit for the next call. Writing only collects
 * bytes. Close runs Encode, which keeps a binary tree of window positions ordered by the 17 bytes
 * starting at each, to find the longest earlier match. Open resets everything and must come first.
 */
#include "foundation/LzssFile.h"

namespace {
int ModWindow(int position) {
    return position & (CLzssFile::kWindowSize - 1);
}
}  // namespace

void CLzssFile::ResetModel() {
    m_window.fill(0);
    m_tree.fill(TreeNode{});
    // Starting at 1 keeps position 0 out of the tree, since AddString refuses it; no copy can then
    // name 0, so it can mark the end.
    m_currentPosition = 1;
    m_pendingIndex = 0;
    m_pendingCount = 0;
    m_ended = false;
    m_input.clear();
}

bool CLzssFile::Open(const std::filesystem::path& path, int mode) {
    ResetModel();
    SetMethod(1);
    return CCompressFile::Open(path, mode);
}

void CLzssFile::Store(std::uint8_t byte) {
    m_window[static_cast<std::size_t>(m_currentPosition)] = byte;
    m_currentPosition = ModWindow(m_currentPosition + 1);
}

std::size_t CLzssFile::Read(void* buffer, std::size_t n) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t count = 0;
    while (count < n && m_pendingIndex < m_pendingCount) {
        out[count++] = m_pending[static_cast<std::size_t>(m_pendingIndex++)];
    }
    // Each item starts with a flag bit: 1 for an 8-bit literal, 0 for a 12-bit position and a
    // 4-bit length. A negative result from the base is passed on as -1, so the loop stops.
    while (count < n && !m_ended && CanRead()) {
        const int flag = ReadBit();
        if (flag == 1) {
            const std::int32_t c = ReadBits(8);
            if (c < 0) {
                break;
            }
            Store(static_cast<std::uint8_t>(c));
            out[count++] = static_cast<std::uint8_t>(c);
            continue;
        }
        const std::int32_t position = flag < 0 ? -1 : ReadBits(kIndexBits);
        if (position == kEndOfStream) {
            m_ended = true;
            break;
        }
        const std::int32_t length = position < 0 ? -1 : ReadBits(kLengthBits);
        if (length < 0) {
            break;
        }
        // Byte by byte, so a copy overlapping the current position repeats
        // what it has just produced.
        m_pendingIndex = 0;
        m_pendingCount = 0;
        // The coded length is 2 less than the copy, so the longest copy, 17 bytes, just fits
        // m_pending.
        for (int i = 0; i < length + 2; ++i) {
            const std::uint8_t c = m_window[static_cast<std::size_t>(ModWindow(position + i))];
            Store(c);
            if (count < n) {
                out[count++] = c;
            } else {
                m_pending[static_cast<std::size_t>(m_pendingCount++)] = c;
            }
        }
    }
    // Only a negative read result stops the loop while reading is still possible, room is left and
    // no end was seen.
    if (count < n && !m_ended && CanRead() && m_pendingIndex == m_pendingCount) {
        // The file ended before the end item.
        MarkDamaged();
        m_ended = true;
    }
    return count;
}

bool CLzssFile::WriteBlock(const void* buffer, std::size_t n) {
    if (!CanWrite()) {
        return false;
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    m_input.insert(m_input.end(), in, in + n);
    AddUncompressed(n);
    return true;
}

bool CLzssFile::Close() {
    // Encode runs only when writing; the base is closed even when coding failed, and either
    // failure gives false.
    const bool ok = !CanWrite() || Encode();
    return CCompressFile::Close() && ok;
}

bool CLzssFile::Encode() {
    std::size_t next = 0;
    int lookAheadBytes = 0;
    for (; lookAheadBytes < kLookAhead && next < m_input.size(); ++lookAheadBytes) {
        m_window[static_cast<std::size_t>(m_currentPosition + lookAheadBytes)] = m_input[next++];
    }
    InitTree(m_currentPosition);
    int matchLength = 0;
    int matchPosition = 0;
    bool ok = true;
    while (lookAheadBytes > 0) {
        if (matchLength > lookAheadBytes) {
            matchLength = lookAheadBytes;
        }
        int replaceCount = 1;
        // A literal costs 9 bits and a copy 17, so even a 2-byte copy saves one bit over two
        // literals.
        if (matchLength <= 1) {
            ok = WriteBit(1) && ok;
            ok = WriteBits(m_window[static_cast<std::size_t>(m_currentPosition)], 8) && ok;
        } else {
            ok = WriteBit(0) && ok;
            ok = WriteBits(static_cast<std::uint32_t>(matchPosition), kIndexBits) && ok;
            ok = WriteBits(static_cast<std::uint32_t>(matchLength - 2), kLengthBits) && ok;
            replaceCount = matchLength;
        }
        // Each consumed byte first drops from the tree the string 17 places ahead. Its slot then
        // takes the next input byte or, once input is used up, the look-ahead shrinks instead. The
        // string at the new position then enters the tree and yields the next match.
        for (int i = 0; i < replaceCount; ++i) {
            const int incoming = ModWindow(m_currentPosition + kLookAhead);
            DeleteString(incoming);
            if (next < m_input.size()) {
                m_window[static_cast<std::size_t>(incoming)] = m_input[next++];
            } else {
                --lookAheadBytes;
            }
            m_currentPosition = ModWindow(m_currentPosition + 1);
            if (lookAheadBytes > 0) {
                matchLength = AddString(m_currentPosition, matchPosition);
            }
        }
    }
    m_input.clear();
    // The end item: a copy flag and position 0.
    ok = WriteBit(0) && ok;
    ok = WriteBits(kEndOfStream, kIndexBits) && ok;
    return ok;
}

void CLzssFile::InitTree(int r) {
    m_tree[kTreeRoot].largerChild = r;
    m_tree[static_cast<std::size_t>(r)] = TreeNode{kTreeRoot, kUnused, kUnused};
}

void CLzssFile::ContractNode(int oldNode, int newNode) {
    const int parent = m_tree[static_cast<std::size_t>(oldNode)].parent;
    m_tree[static_cast<std::size_t>(newNode)].parent = parent;
    if (m_tree[static_cast<std::size_t>(parent)].largerChild == oldNode) {
        m_tree[static_cast<std::size_t>(parent)].largerChild = newNode;
    } else {
        m_tree[static_cast<std::size_t>(parent)].smallerChild = newNode;
    }
    m_tree[static_cast<std::size_t>(oldNode)].parent = kUnused;
}

void CLzssFile::ReplaceNode(int oldNode, int newNode) {
    const int parent = m_tree[static_cast<std::size_t>(oldNode)].parent;
    if (m_tree[static_cast<std::size_t>(parent)].smallerChild == oldNode) {
        m_tree[static_cast<std::size_t>(parent)].smallerChild = newNode;
    } else {
        m_tree[static_cast<std::size_t>(parent)].largerChild = newNode;
    }
    m_tree[static_cast<std::size_t>(newNode)] = m_tree[static_cast<std::size_t>(oldNode)];
    m_tree[static_cast<std::size_t>(m_tree[static_cast<std::size_t>(newNode)].smallerChild)]
        .parent = newNode;
    m_tree[static_cast<std::size_t>(m_tree[static_cast<std::size_t>(newNode)].largerChild)].parent =
        newNode;
    m_tree[static_cast<std::size_t>(oldNode)].parent = kUnused;
}

// The rightmost node of the smaller subtree: the largest string below node, which has no larger
// child.
int CLzssFile::FindNextNode(int node) const {
    int next = m_tree[static_cast<std::size_t>(node)].smallerChild;
    while (m_tree[static_cast<std::size_t>(next)].largerChild != kUnused) {
        next = m_tree[static_cast<std::size_t>(next)].largerChild;
    }
    return next;
}

// With two children, the predecessor is first cut from its own place, a single splice, then set in
// p's place, which keeps the order.
void CLzssFile::DeleteString(int p) {
    const TreeNode node = m_tree[static_cast<std::size_t>(p)];
    if (node.parent == kUnused) {
        return;
    }
    if (node.largerChild == kUnused) {
        ContractNode(p, node.smallerChild);
    } else if (node.smallerChild == kUnused) {
        ContractNode(p, node.largerChild);
    } else {
        const int replacement = FindNextNode(p);
        DeleteString(replacement);
        ReplaceNode(p, replacement);
    }
}

// Compares up to 17 bytes with each node on the way down and keeps the longest match, the deeper
// node winning a tie. A full match takes the old node's place, its bytes being the same. Otherwise
// the position hangs as a leaf on the side of the first differing byte.
int CLzssFile::AddString(int newNode, int& matchPosition) {
    if (newNode == kEndOfStream) {
        return 0;
    }
    int testNode = m_tree[kTreeRoot].largerChild;
    int matchLength = 0;
    for (;;) {
        int i = 0;
        int delta = 0;
        for (; i < kLookAhead; ++i) {
            delta = m_window[static_cast<std::size_t>(ModWindow(newNode + i))] -
                    m_window[static_cast<std::size_t>(ModWindow(testNode + i))];
            if (delta != 0) {
                break;
            }
        }
        if (i >= matchLength) {
            matchLength = i;
            matchPosition = testNode;
            if (matchLength >= kLookAhead) {
                ReplaceNode(testNode, newNode);
                return matchLength;
            }
        }
        int& child = delta >= 0 ? m_tree[static_cast<std::size_t>(testNode)].largerChild
                                : m_tree[static_cast<std::size_t>(testNode)].smallerChild;
        if (child == kUnused) {
            child = newNode;
            m_tree[static_cast<std::size_t>(newNode)] = TreeNode{testNode, kUnused, kUnused};
            return matchLength;
        }
        testNode = child;
    }
}
