/*
 * Compresses bytes with an adaptive Huffman tree that writer and reader grow the same way as the
 * stream goes. m_nodes holds the tree in one array in non-increasing weight, root at 0; an
 * internal node's child is the first of two adjacent siblings, a leaf's child is its symbol, and
 * m_leaf maps each symbol to its leaf or -1. Read and WriteBlock code each byte and then call
 * UpdateModel, which swaps nodes to keep the order and rebuilds at the weight limit; both sides
 * must see the same bytes in the same order or their trees part.
 */
#include "foundation/HuffmanFile.h"

#include <cstring>

namespace {
constexpr int kRoot = 0;
}

void CHuffmanFile::ResetModel() {
    m_nodes.fill(Node{});
    m_leaf.fill(-1);
    m_nodes[kRoot] = Node{2, -1, false, 1};
    m_nodes[1] = Node{1, kRoot, true, kEndOfStream};
    m_nodes[2] = Node{1, kRoot, true, kEscape};
    m_leaf[kEndOfStream] = 1;
    m_leaf[kEscape] = 2;
    // Each new byte takes two nodes from here, so 3 + 2 × 256 = 515 = kNodeCount fits every byte
    // value exactly.
    m_nextFreeNode = 3;
    m_ended = false;
}

bool CHuffmanFile::Open(const std::filesystem::path& path, int mode) {
    ResetModel();
    SetMethod(0);
    return CCompressFile::Open(path, mode);
}

bool CHuffmanFile::EncodeSymbol(int c) {
    int node = m_leaf[static_cast<std::size_t>(c)];
    if (node < 0) {
        node = m_leaf[kEscape];
    }
    // Bits are collected leaf first and written root first.
    std::array<std::uint8_t, kNodeCount> bits{};
    int count = 0;
    while (node != kRoot) {
        // First siblings sit at odd indices (1, 3, 5 ...) and second ones at even, so an even node
        // is reached by bit 1, matching child + bit in DecodeSymbol.
        bits[static_cast<std::size_t>(count++)] = (node & 1) == 0 ? 1 : 0;
        node = m_nodes[static_cast<std::size_t>(node)].parent;
    }
    bool ok = true;
    while (count > 0) {
        ok = WriteBit(bits[static_cast<std::size_t>(--count)]) && ok;
    }
    // An unseen byte follows its escape code with its own 8 bits and gets a leaf at once; the
    // caller's UpdateModel then counts it.
    if (m_leaf[static_cast<std::size_t>(c)] < 0) {
        ok = WriteBits(static_cast<std::uint32_t>(c), 8) && ok;
        AddNode(c);
    }
    return ok;
}

int CHuffmanFile::DecodeSymbol() {
    int node = kRoot;
    while (!m_nodes[static_cast<std::size_t>(node)].childIsLeaf) {
        const int bit = ReadBit();
        if (bit < 0) {
            return -1;
        }
        node = m_nodes[static_cast<std::size_t>(node)].child + bit;
    }
    int c = m_nodes[static_cast<std::size_t>(node)].child;
    if (c == kEscape) {
        c = ReadBits(8);
        // An escape for a byte that already has a leaf would add a second one,
        // and enough of them run past the node table.
        if (c < 0 || m_leaf[static_cast<std::size_t>(c)] >= 0 || !AddNode(c)) {
            return -1;
        }
    }
    return c;
}

bool CHuffmanFile::AddNode(int c) {
    if (m_nextFreeNode + 2 > kNodeCount) {
        return false;
    }
    // The last node is the lightest. It becomes internal, its first child a copy of it and its
    // second the new symbol at weight 0, so no weight above it changes.
    const int lightest = m_nextFreeNode - 1;
    const int newNode = m_nextFreeNode;
    const int zeroNode = m_nextFreeNode + 1;
    m_nextFreeNode += 2;

    Node& light = m_nodes[static_cast<std::size_t>(lightest)];
    m_nodes[static_cast<std::size_t>(newNode)] = light;
    m_nodes[static_cast<std::size_t>(newNode)].parent = lightest;
    m_leaf[static_cast<std::size_t>(light.child)] = newNode;

    light.child = newNode;
    light.childIsLeaf = false;

    m_nodes[static_cast<std::size_t>(zeroNode)] = Node{0, lightest, true, c};
    m_leaf[static_cast<std::size_t>(c)] = zeroNode;
    return true;
}

void CHuffmanFile::UpdateModel(int c) {
    if (m_nodes[kRoot].weight == kMaxWeight) {
        RebuildTree();
    }
    int current = m_leaf[static_cast<std::size_t>(c)];
    while (current != -1) {
        ++m_nodes[static_cast<std::size_t>(current)].weight;
        const std::uint32_t weight = m_nodes[static_cast<std::size_t>(current)].weight;
        int target = current;
        // With weights non-increasing, this finds the front of the run that held the old weight;
        // swapping there keeps the order, and the root is never a target.
        while (target > kRoot && m_nodes[static_cast<std::size_t>(target - 1)].weight < weight) {
            --target;
        }
        if (target != current) {
            SwapNodes(current, target);
            current = target;
        }
        // The parent is read at the node's new index, since parent fields stay with positions
        // while SwapNodes moves contents.
        current = m_nodes[static_cast<std::size_t>(current)].parent;
    }
}

void CHuffmanFile::SwapNodes(int i, int j) {
    // Children and m_leaf are pointed at the other index before the contents move, reading each
    // node at its old place.
    for (const int node : {i, j}) {
        const int other = node == i ? j : i;
        const Node& n = m_nodes[static_cast<std::size_t>(node)];
        if (n.childIsLeaf) {
            m_leaf[static_cast<std::size_t>(n.child)] = other;
        } else {
            m_nodes[static_cast<std::size_t>(n.child)].parent = other;
            m_nodes[static_cast<std::size_t>(n.child + 1)].parent = other;
        }
    }
    Node& a = m_nodes[static_cast<std::size_t>(i)];
    Node& b = m_nodes[static_cast<std::size_t>(j)];
    std::swap(a.weight, b.weight);
    std::swap(a.childIsLeaf, b.childIsLeaf);
    std::swap(a.child, b.child);
}

void CHuffmanFile::RebuildTree() {
    const int last = m_nextFreeNode - 1;
    int j = last;
    for (int i = last; i >= kRoot; --i) {
        if (m_nodes[static_cast<std::size_t>(i)].childIsLeaf) {
            m_nodes[static_cast<std::size_t>(j)] = m_nodes[static_cast<std::size_t>(i)];
            m_nodes[static_cast<std::size_t>(j)].weight =
                (m_nodes[static_cast<std::size_t>(j)].weight + 1) / 2;
            --j;
        }
    }
    // Pairs are taken from the end, the two lightest left, and each sum goes into the sorted part
    // after j; the memmove shifts the heavier nodes down one to free slot k.
    for (int i = m_nextFreeNode - 2; j >= kRoot; i -= 2, --j) {
        const std::uint32_t weight = m_nodes[static_cast<std::size_t>(i)].weight +
                                     m_nodes[static_cast<std::size_t>(i + 1)].weight;
        // The new node goes before every node of equal weight.
        int k = j + 1;
        while (k <= last && weight < m_nodes[static_cast<std::size_t>(k)].weight) {
            ++k;
        }
        --k;
        std::memmove(&m_nodes[static_cast<std::size_t>(j)],
                     &m_nodes[static_cast<std::size_t>(j + 1)],
                     static_cast<std::size_t>(k - j) * sizeof(Node));
        m_nodes[static_cast<std::size_t>(k)] = Node{weight, 0, false, i};
    }
    // Contents moved freely above, so every parent link and m_leaf entry is set again from the
    // child fields.
    for (int i = last; i >= kRoot; --i) {
        const Node& n = m_nodes[static_cast<std::size_t>(i)];
        if (n.childIsLeaf) {
            m_leaf[static_cast<std::size_t>(n.child)] = i;
        } else {
            m_nodes[static_cast<std::size_t>(n.child)].parent = i;
            m_nodes[static_cast<std::size_t>(n.child + 1)].parent = i;
        }
    }
    m_nodes[kRoot].parent = -1;
}

std::size_t CHuffmanFile::Read(void* buffer, std::size_t n) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t count = 0;
    while (count < n && !m_ended && CanRead()) {
        const int c = DecodeSymbol();
        // A bad code marks the file damaged; either case ends reading for good, and the end symbol
        // never reaches UpdateModel.
        if (c < 0 || c == kEndOfStream) {
            if (c < 0) {
                MarkDamaged();
            }
            m_ended = true;
            break;
        }
        out[count++] = static_cast<std::uint8_t>(c);
        UpdateModel(c);
    }
    return count;
}

bool CHuffmanFile::WriteBlock(const void* buffer, std::size_t n) {
    if (!CanWrite()) {
        return false;
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    bool ok = true;
    for (std::size_t i = 0; i < n; ++i) {
        ok = EncodeSymbol(in[i]) && ok;
        UpdateModel(in[i]);
    }
    AddUncompressed(n);
    return ok;
}

bool CHuffmanFile::Close() {
    // The end symbol always has a leaf, so it goes out without an escape; a file open for reading
    // writes nothing, and the base Close runs either way.
    const bool ok = !CanWrite() || EncodeSymbol(kEndOfStream);
    return CCompressFile::Close() && ok;
}
