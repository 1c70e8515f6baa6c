#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The decoded content of a package as the unpacker reads it: windows of
// header text, and ranges of file bytes copied into output files. A coded
// package is decoded into memory; a stored one is its own file, whose bytes
// go to the output files straight from it, never passing through memory.
class IPackageContent {
public:
    virtual ~IPackageContent() = default;

    virtual std::uint64_t Size() const = 0;

    // Up to length bytes from start, fewer at the end; empty past the end or
    // when the bytes cannot be read. Valid until the next call.
    virtual std::string_view Bytes(std::uint64_t start, std::size_t length) = 0;

    // Writes size bytes from start to the descriptor in pieces of at most
    // pieceSize, calling piece with the bytes done so far after each piece
    // but the last; a false from piece stops the copy. False when the copy
    // was stopped, or a read or write failed or fell short.
    virtual bool CopyTo(int fd, std::uint64_t start, std::uint64_t size, std::uint64_t pieceSize,
                        const std::function<bool(std::uint64_t done)>& piece) = 0;
};

// Content decoded into memory; the bytes must outlive the object.
std::unique_ptr<IPackageContent> MemoryPackageContent(std::span<const std::uint8_t> bytes);

// A stored package's file as its content; nothing when it is not a regular
// file of at most maxBytes.
std::unique_ptr<IPackageContent> StoredPackageContent(const std::string& path,
                                                      std::uint64_t maxBytes);
